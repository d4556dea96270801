/*
 * Drives the level, temperature, pulse and progress indicators through their setters and compares
 * the levels, timer periods, fill widths, angles and grabbed pixels that result. Checks that
 * depend on time pair a lower bound, which catches a fall that is too fast, with a generous
 * timeout for slow machines. Several tests work on exact arithmetic at scale 1.0, so the shared
 * UiScale is put back before each test. Zero maximum and empty range are covered next to ordinary
 * values.
 */
#include "model/DataStore.h"
#include "widgets/QCustomProgressbar.h"
#include "widgets/RTA_ProgressBar.h"
#include "widgets/RadiusProgressBar.h"
#include "widgets/SignalWidget.h"
#include "widgets/TempLightPack.h"

#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestIndicators : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. roundProgressTextSize changes
    // UiScale and relies on this to undo it.
    void init()
    {
        UiScale = 1.0f;
    }

    // ---- analyser bar ----

    void analyserBarClampsItsInput()
    {
        // The range is 0 to 60: 75 becomes 60 and -3 becomes 0. The lower value changes only
        // Value(); bar and peak come down by timer, and no event loop runs here.
        RTA_ProgressBar bar(nullptr);
        bar.SetValue(75);
        QCOMPARE(bar.Value(), 60);
        QCOMPARE(bar.BarLevel(), 60);
        bar.SetValue(-3);
        QCOMPARE(bar.Value(), 0);
        QCOMPARE(bar.BarLevel(), 60);
        QCOMPARE(bar.PeakLevel(), 60);
    }

    void analyserBarDecays()
    {
        // With one level per tick, 30 levels take 30 x 20 = 600 ms for the bar and 30 x 100 = 3000
        // ms for the peak. The floors of 590 and 2950 leave a little room for timer rounding. Both
        // timers must stop at zero.
        RTA_ProgressBar bar(nullptr);
        bar.resize(10, 60);
        bar.SetValue(30);
        QCOMPARE(bar.LineTimer()->interval(), 20);
        QCOMPARE(bar.PeakTimer()->interval(), 100);
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(bar.BarLevel(), 0, 3000);
        QVERIFY(clock.elapsed() >= 590);
        QVERIFY(!bar.LineTimer()->isActive());
        QVERIFY(bar.PeakLevel() > 0);

        // Only the peak line is left: white across the width, two pixels high.
        const int top = 60 - bar.PeakLevel();
        const QImage img = bar.grab().toImage();
        QCOMPARE(img.pixelColor(5, top), QColor(Qt::white));

        QTRY_COMPARE_WITH_TIMEOUT(bar.PeakLevel(), 0, 8000);
        QVERIFY(clock.elapsed() >= 2950);
        QVERIFY(!bar.PeakTimer()->isActive());
    }

    void higherValueRestartsTheFall()
    {
        RTA_ProgressBar bar(nullptr);
        bar.SetHoldType(2);
        bar.SetValue(35);
        QTest::qWait(150);  // well inside the 420 ms step even on a slow machine
        QCOMPARE(bar.BarLevel(), 35);
        bar.SetValue(40);
        QCOMPARE(bar.BarLevel(), 40);
        // Had the timer not been restarted, about 420 - 150 = 270 ms would remain, so more than
        // 300 proves that the higher value began a new period.
        QVERIFY(bar.LineTimer()->remainingTime() > 300);
        bar.SetValue(20);  // below both levels: nothing restarts
        QCOMPARE(bar.BarLevel(), 40);
    }

    void holdTypeSetsThePeriods_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("barMs");
        QTest::addColumn<int>("peakMs");
        QTest::newRow("0") << 0 << 20 << 100;
        QTest::newRow("1") << 1 << 120 << 300;
        QTest::newRow("2") << 2 << 420 << 900;
        QTest::newRow("other") << 7 << 20 << 100;
    }

    void holdTypeSetsThePeriods()
    {
        QFETCH(int, type);
        QFETCH(int, barMs);
        QFETCH(int, peakMs);
        RTA_ProgressBar bar(nullptr);
        // The type is set once while the bar is empty, which must not start the timer, and again
        // with a level present. The unknown type 7 gets the periods of type 0.
        bar.SetHoldType(type);
        QVERIFY(!bar.LineTimer()->isActive());  // nothing to fall yet
        bar.SetValue(10);
        bar.SetHoldType(type);
        QVERIFY(bar.LineTimer()->isActive());
        QCOMPARE(bar.LineTimer()->interval(), barMs);
        QCOMPARE(bar.PeakTimer()->interval(), peakMs);
    }

    // ---- temperature bar ----

    void temperatureBarFill_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("filled");
        QTest::newRow("half") << 100 << 50 << 50;
        QTest::newRow("clamped") << 100 << 150 << 100;
        QTest::newRow("below range") << 100 << -5 << 0;
        QTest::newRow("narrow") << 30 << 50 << 15;
    }

    void temperatureBarFill()
    {
        QFETCH(int, width);
        QFETCH(int, value);
        QFETCH(int, filled);
        TempLightPack t(nullptr);
        t.resize(width, 6);
        t.SetRange(0, 100);
        t.SetValue(value);
        // Width times the clamped value over 100: 30 x 50 / 100 = 15, and 150 counts as 100.
        QCOMPARE(t.FilledWidth(), filled);
    }

    void temperatureBarStripesAndEmptyRange()
    {
        TempLightPack t(nullptr);
        t.resize(10, 4);
        t.SetValue(100);
        const QImage img = t.grab().toImage();
        const QColor dark(QStringLiteral("#171d24"));
        // Even columns are dark gaps even on a full bar; odd ones carry the colour.
        for (int x = 0; x < 10; x += 2)
            QCOMPARE(img.pixelColor(x, 2), dark);
        QVERIFY(img.pixelColor(1, 2) != dark);

        // An empty range forces the value to 0 and must neither fill anything nor break painting.
        t.SetRange(0, 0);
        t.SetValue(40);
        QCOMPARE(t.Value(), 0);
        QCOMPARE(t.FilledWidth(), 0);
        QVERIFY(!t.grab().isNull());
    }

    // ---- signal dot ----

    void pulseSwingsBetweenTwoAndTen()
    {
        // The first rise starts at 1; after that the count swings between 2 and 10 and shows each
        // end twice.
        PulseCounter c;
        QList<int> seen;
        for (int i = 0; i < 23; ++i) {
            c.Step();
            seen << c.Count();
        }
        QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 3, 4, 5}));
    }

    void signalDotPulsesAndFreezes()
    {
        SignalWidget dot(nullptr);
        QElapsedTimer clock;
        clock.start();
        dot.SetBlinking(true);
        QCOMPARE(dot.Brightness(), 0);
        QTest::qWait(100);
        // No frame before the first period (a coarse timer fires 5% early at most); a machine
        // that stalled past it proves nothing either way.
        if (clock.elapsed() < SignalWidget::FrameMs * 95 / 100)
            QCOMPARE(dot.Brightness(), 0);
        QTRY_VERIFY(dot.Brightness() >= 2);
        dot.SetBlinking(false);
        const int frozen = dot.Brightness();
        QTest::qWait(400);
        QCOMPARE(dot.Brightness(), frozen);
        QVERIFY(!dot.IsBlinking());
    }

    // ---- round progress ----

    void roundProgressAngle_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("angle");
        QTest::newRow("quarter") << 10 << 40 << 90;
        QTest::newRow("no maximum") << 10 << 0 << 0;
        QTest::newRow("truncated") << 1 << 7 << 51;
    }

    void roundProgressAngle()
    {
        QFETCH(int, value);
        QFETCH(int, maximum);
        QFETCH(int, angle);
        QCustomProgressbar p(nullptr);
        p.SetMaximum(maximum);
        p.SetPersent(value);
        // The angle is 360 x value / maximum, cut to an integer: 360 / 7 = 51.4 gives 51. A
        // maximum of 0 gives 0.
        QCOMPARE(p.FilledAngle(), angle);
        p.resize(100, 100);
        QVERIFY(!p.grab().isNull());
    }

    void roundProgressEmptiesAfterFull()
    {
        QCustomProgressbar p(nullptr);
        p.SetMaximum(40);
        QElapsedTimer clock;
        clock.start();
        p.SetPersent(40);
        QCOMPARE(p.FilledAngle(), 360);
        QTest::qWait(20);
        // Still full while the hold lasts (unless a stalled machine let it pass already).
        if (clock.elapsed() < QCustomProgressbar::FullHoldMs)
            QCOMPARE(p.Value(), 40);
        QTRY_COMPARE(p.Value(), 0);
    }

    void roundProgressTextSize_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("points");
        QTest::newRow("1.0") << 1.0f << 11;
        QTest::newRow("1.2") << 1.2f << 12;
        QTest::newRow("1.5") << 1.5f << 15;
    }

    void roundProgressTextSize()
    {
        // The larger scales give ten times the scale, while 1.0 gives 11 instead of 10.
        QFETCH(float, scale);
        QFETCH(int, points);
        UiScale = scale;
        QCOMPARE(QCustomProgressbar::TextPointSize(), points);
    }

    void roundProgressCircleSitsTopLeft()
    {
        QCustomProgressbar p(nullptr);
        p.resize(260, 200);
        p.SetMaximum(40);
        // 39 of 40 is nearly a full circle without starting the reset to 0 that follows a full
        // one.
        p.SetPersent(39);
        const QImage img = p.grab().toImage();
        const QColor inside = img.pixelColor(60, 40);
        const QColor outside = img.pixelColor(230, 100);
        QVERIFY(inside != outside);
    }

    // ---- picture progress bar ----

    void radiusBarQuarter()
    {
        RadiusProgressBar bar(nullptr);
        bar.resize(200, 10);
        bar.SetMaximum(200);
        bar.SetPosition(50);
        QCOMPARE(bar.FilledWidth(), 50);
        // The spy is attached after the position is set, so the signal it counts comes from
        // painting in grab(). 50 of 200 is 25.00% and fills 50 of 200 pixels.
        QSignalSpy shown(&bar, &RadiusProgressBar::showCurPos);
        bar.grab();
        QVERIFY(shown.count() >= 1);
        QCOMPARE(shown.last().at(0).toString(), QStringLiteral("25.00%"));

        bar.SetMaximum(0);
        QCOMPARE(bar.FilledWidth(), 0);
        QCOMPARE(bar.PercentText(), QStringLiteral("0.00%"));
    }
};

QTEST_MAIN(TestIndicators)
#include "test_indicators.moc"
