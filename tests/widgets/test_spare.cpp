/*
 * Tests a group of small widgets and helpers: a dial, a shadow effect, a ring spin box, delay
 * displays, a menu item, a slider and an icon helper. Several of them read global state such as
 * EditBlock, DelayDisplayUnit and DataLocked, which init() resets so that the tests do not depend
 * on their order. Tests set those globals directly and then read the widgets' text, sizes, signals
 * or grabbed pictures.
 */
#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "support/WidgetHelpers.h"
#include "widgets/CHGainSpin.h"
#include "widgets/CPFMenuItem.h"
#include "widgets/CustomDial.h"
#include "widgets/CustomShadowEffect.h"
#include "widgets/CustomSlider.h"
#include "widgets/DelayArrowWidget.h"
#include "widgets/DelayButton.h"
#include "widgets/IconHelper.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace widgethelpers;

class TestSpare : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and data row. Tests can therefore leave the
    // lock on or the unit changed, as delayButtonUnitsAndLock does, without clearing up after
    // themselves.
    void init()
    {
        InitAllData();
        UiScale = 1.0f;
        DelayDisplayUnit = DelayUnitMs;
        DataLocked = false;
    }

    // ---- dial ----

    void dialAngles_data()
    {
        // dx and dy are offsets from the centre with y growing downwards. Angles run clockwise
        // from straight down, and straight down itself gives 360, not 0.
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("angle");
        QTest::newRow("left") << -10 << 0 << 90;
        QTest::newRow("above") << 0 << -10 << 180;
        QTest::newRow("right") << 10 << 0 << 270;
        QTest::newRow("below") << 0 << 10 << 360;
        QTest::newRow("below right") << 10 << 10 << 315;
        QTest::newRow("above left") << -10 << -10 << 135;
        // A pi slightly too small makes 45 degrees come out a little above 45. Taken from 90 or
        // 270 and cut to a whole number, it gives 44 and 224, while added to 90 or 270 it still
        // gives 135 and 315. A more exact pi would change these results.
        QTest::newRow("below left, short pi") << -10 << 10 << 44;
        QTest::newRow("above right, short pi") << 10 << -10 << 224;
        QTest::newRow("just right of below") << 1 << 10 << 354;
        QTest::newRow("just left of below") << -1 << 10 << 5;
    }

    void dialAngles()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, angle);
        QCOMPARE(CustomDial::PointerAngle(dx, dy), angle);
    }

    void dialDragTurnsAndIgnoresTheJumpBelow()
    {
        CustomDial d(nullptr);
        d.resize(100, 100);
        QSignalSpy changed(&d, &CustomDial::valueChanged);
        d.SetValue(50);
        // Value 50 maps to half a turn.
        QCOMPARE(d.Angle(), 180);

        // From above-left (135) round to straight above (180)... in small moves.
        QTest::mousePress(&d, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));   // 135
        Move(&d, QPoint(43, 37));                                                // 151
        Move(&d, QPoint(47, 35));                                                // 168
        Move(&d, QPoint(50, 35));                                                // 180
        // The press only sets a reference direction; the dial turns by the differences between
        // moves, 16 + 17 + 12 = 45. The pointer ends at 180 while the dial stands at 225.
        QCOMPARE(d.Angle(), 180 + 45);
        // 225 of 360 degrees is 62.5 of 100, which is cut to 62.
        QCOMPARE(d.Value(), 62);
        QVERIFY(changed.count() >= 1);
        QTest::mouseRelease(&d, Qt::LeftButton, Qt::NoModifier, QPoint(50, 35));

        // Crossing straight below: about 350 degrees in one move, ignored.
        const int before = d.Angle();
        QTest::mousePress(&d, Qt::LeftButton, Qt::NoModifier, QPoint(49, 90));    // 5
        Move(&d, QPoint(51, 90));                                                // 354
        // The pointer's angle wraps between 360 and 0 here, so a tiny movement looks like nearly a
        // full turn. Following it would throw the dial from one end to the other.
        QCOMPARE(d.Angle(), before);
        QTest::mouseRelease(&d, Qt::LeftButton, Qt::NoModifier, QPoint(51, 90));
    }

    void dialRangesWithoutSpanStayDefined()
    {
        CustomDial d(nullptr);
        d.resize(50, 50);
        // An empty value range leaves nothing to divide by; the angle has to be a defined 0.
        d.SetValueRange(0, 0);
        d.SetValue(5);
        QCOMPARE(d.Angle(), 0);
        d.SetAngleRange(90, 90);
        QTest::mousePress(&d, Qt::LeftButton, Qt::NoModifier, QPoint(10, 25));
        // The pointer really turns here, from 90 to about 108 degrees around the centre (25, 25),
        // yet an angle range of one point must hold the dial at 90.
        Move(&d, QPoint(10, 20));
        QTest::mouseRelease(&d, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
        QCOMPARE(d.Angle(), 90);
        d.SetAngleRange(-5, 400);  // both refused
        QVERIFY(!d.grab().isNull());
    }

    // ---- shadow ----

    void shadowBoundingRect()
    {
        CustomShadowEffect e;
        // The effect needs 14 px more on every side, so the size grows by 28 each way: 100 x 50
        // becomes 128 x 78. Drawing outside this rectangle could be cut off or left behind on
        // repaint.
        QCOMPARE(e.boundingRectFor(QRectF(0, 0, 100, 50)), QRectF(-14, -14, 128, 78));
    }

    void blurSpreadsAlphaAndKeepsItsMass()
    {
        QImage src(60, 60, QImage::Format_ARGB32_Premultiplied);
        src.fill(Qt::transparent);
        // An opaque 10 x 10 square with 25 px of empty space around it. Alpha blurred past the
        // image edge would be missing from the sum compared below.
        for (int y = 25; y < 35; ++y)
            for (int x = 25; x < 35; ++x)
                src.setPixel(x, y, qRgba(0, 0, 0, 255));
        const QImage out = CustomShadowEffect::BlurAlpha(src, 10);
        QCOMPARE(out.size(), src.size());
        // This pixel is 3 px left of the square, so whatever alpha it has came from the blur.
        const int outside = qAlpha(out.pixel(22, 30));
        QVERIFY(outside > 0 && outside < 255);
        QVERIFY(qAlpha(out.pixel(30, 30)) < 255);
        QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
        long before = 0, after = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                before += qAlpha(src.pixel(x, y));
                after += qAlpha(out.pixel(x, y));
            }
        // The square holds 100 x 255 = 25500, so rounding may gain or lose less than 1275, or 5
        // percent.
        QVERIFY(qAbs(after - before) < before / 20);
        QVERIFY(CustomShadowEffect::BlurAlpha(QImage(), 10).isNull());
    }

    void shadowDrawsAHaloAroundItsWidget()
    {
        QWidget window;
        window.resize(120, 120);
        window.setStyleSheet(QStringLiteral("background:#ffffff;"));
        auto *box = new QLabel(&window);
        // The label needs its own background, since the window's style sheet also applies to its
        // children. On pure white, lightness 255, even a faint shadow shows up as a lower value.
        box->setStyleSheet(QStringLiteral("background:#3599ff;"));
        box->setGeometry(40, 40, 40, 40);
        // The label takes ownership of the effect and deletes it.
        box->setGraphicsEffect(new CustomShadowEffect(box));
        const QImage img = window.grab().toImage();
        QCOMPARE(img.pixelColor(60, 60), QColor(QStringLiteral("#3599ff")));
        QVERIFY(img.pixelColor(36, 60).lightness() < 255);   // just outside: darkened
        QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));   // far away: untouched
    }

    // ---- ring gain spin ----

    void ringSpinTextAndCommit()
    {
        CHGainSpin s(nullptr);
        s.SetRange(0, 100);
        s.SetValue(60, false);
        QCOMPARE(s.text(), QStringLiteral("60"));  // step unset counts as 1
        s.SetStep(10);
        s.SetOffset(2);
        s.SetValue(60, false);
        // The text is value / step - offset: 60 / 10 - 2 = 4.
        QCOMPARE(s.text(), QStringLiteral("4"));
        // The ring shows the share of the range, 60 of 100, as part of 360 degrees; step and
        // offset play no part.
        QCOMPARE(s.SweepAngle(), 216);
        QSignalSpy changed(&s, &CHGainSpin::spinValue_Changed);
        s.CommitText();
        // Committing reads the text back the other way, (4 + 2) * 10 = 60. The signal is sent even
        // though the value is the same.
        QCOMPARE(s.value(), 60);
        QCOMPARE(changed.count(), 1);
        s.absolute = true;
        s.StepValueUp();
        QCOMPARE(s.value(), 70);
        // The value moves by a whole step to 70, and in absolute mode the offset is left out: 70 /
        // 10 = 7.
        QCOMPARE(s.text(), QStringLiteral("7"));
        s.SetStep(0);  // ignored: a step of 0 would divide by zero
        QCOMPARE(s.text(), QStringLiteral("7"));
        s.SetRange(0, 0);
        // An empty range must give no sweep instead of a division by zero.
        QCOMPARE(s.SweepAngle(), 0);
        QVERIFY(!s.grab().isNull());
    }

    // ---- delay widgets ----

    void delayArrowShowsTheOtherTwoUnits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // The unit on display is left out, and the other two keep the order ms, cm, inch.
        QTest::newRow("ms") << int(DelayUnitMs) << int(DelayUnitCm) << int(DelayUnitInch);
        QTest::newRow("cm") << int(DelayUnitCm) << int(DelayUnitMs) << int(DelayUnitInch);
        QTest::newRow("inch") << int(DelayUnitInch) << int(DelayUnitMs) << int(DelayUnitCm);
    }

    void delayArrowShowsTheOtherTwoUnits()
    {
        QFETCH(int, unit);
        QFETCH(int, first);
        QFETCH(int, second);
        DelayDisplayUnit = unit;
        EditBlock.outputs[3].ctrl.delay = MaxDelayRaw;
        DelayArrowWidget w(nullptr);
        QCOMPARE(w.size(), QSize(85, 86));
        w.SetChannel(3);
        QCOMPARE(w.ShownUnits(), qMakePair(first, second));
        // ValueText takes the unit as an argument, so these texts are the same in every row
        // whatever DelayDisplayUnit is. 20 ms and 692 cm imply 34.6 cm per ms.
        QCOMPARE(w.ValueText(DelayUnitMs), QStringLiteral("20.000"));
        QCOMPARE(w.ValueText(DelayUnitCm), QStringLiteral("692"));
        QVERIFY(!w.grab().isNull());
    }

    void delayWidgetsReadNothingForABadChannel()
    {
        // Both a negative channel and one past the end must fall back to a zero text without
        // indexing the outputs.
        DelayArrowWidget w(nullptr);
        w.SetChannel(-1);
        QCOMPARE(w.ValueText(DelayUnitMs), QStringLiteral("0.000"));
        QVERIFY(w.SpeakerName().isEmpty());
        DelayButton b(nullptr);
        b.SetChannel(99);
        QCOMPARE(b.ValueText(), QStringLiteral("0.000"));
    }

    void delayButtonUnitsAndLock()
    {
        EditBlock.outputs[0].ctrl.delay = 192;
        DelayDisplayUnit = DelayUnitInch;
        DelayButton b(nullptr);
        b.SetChannel(0);
        QCOMPARE(b.UnitText(), QStringLiteral("inch"));
        QCOMPARE(b.UnitColumnWidth(), 20);
        DataLocked = true;
        // The stored delay is not 0, so this text comes from the lock. It also overrides the
        // chosen unit, and the same button shows it without another SetChannel, so the getters
        // must look at the globals on each call.
        QCOMPARE(b.ValueText(), QStringLiteral("0.000"));
        QCOMPARE(b.UnitText(), QStringLiteral("ms"));
        QCOMPARE(b.UnitColumnWidth(), 13);
    }

    // ---- menu item, slider, icons ----

    void menuItemSignals()
    {
        CPFMenuItem item(nullptr, QStringLiteral("Preset A"));
        item.resize(120, 30);
        QSignalSpy clicked(&item, &CPFMenuItem::clicked);
        QSignalSpy deleted(&item, &CPFMenuItem::delItem);
        // Only the left button selects an item; a right click must stay silent.
        QTest::mouseClick(&item, Qt::RightButton, Qt::NoModifier, QPoint(80, 15));
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(&item, Qt::LeftButton, Qt::NoModifier, QPoint(80, 15));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("Preset A"));
        QCOMPARE(deleted.count(), 0);
        item.DeleteButton()->click();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toString(), QStringLiteral("Preset A"));
        // Deleting must not count as a click on the item as well, or the preset would be chosen
        // while it is being removed.
        QCOMPARE(clicked.count(), 1);
    }

    void customSliderHandsFocusAndReports()
    {
        QWidget window;
        auto *s = new CustomSlider(&window);
        auto *partner = new QPushButton(&window);
        partner->move(0, 40);
        s->SetRange(0, 10);
        s->SetValue(4);
        s->StepValueUp();
        QCOMPARE(s->value(), 5);
        s->SetFocusWidget(partner, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The focus check below works only in an active window.
        QApplication::setActiveWindow(&window);
        QSignalSpy clicked(s, &CustomSlider::sliderClicked);
        QTest::mouseClick(s, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(partner->hasFocus());
    }

    void iconHelperWithoutItsFont()
    {
        IconHelper icons;
        QLabel label;
        icons.SetIcon(&label, QChar(0xf00c), 14);
        // Only the text and point size are checked, so the result does not depend on a font that
        // can draw the character.
        QCOMPARE(label.text(), QString(QChar(0xf00c)));
        QCOMPARE(label.font().pointSize(), 14);
        icons.SetIcon(static_cast<QLabel *>(nullptr), QChar('x'), 10);  // no crash
    }
};

// The widget tests need the application object that this main() creates.
QTEST_MAIN(TestSpare)
#include "test_spare.moc"
