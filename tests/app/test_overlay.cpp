// The loading overlay: progress to its maximum, the fade, showing again, the watchdog.
#include "support/PrivateSettings.h"
#include "app/LoadDisplayDlg.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TimeScale.h"
#include "resources/Resources.h"
#include "widgets/QCustomProgressbar.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSettings>
#include <QtTest>

class TestOverlay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        QVERIFY(UsePrivateSettings(m_settingsDir));
        InitAllData();
        InitResources();
    }

    // Real time is the default here, so the watchdog does not hide an overlay while its steps are
    // being checked. The stall test shortens the time itself.
    void init()
    {
        UiScale = 1.0f;
        TimeScale::SetFactorForTests(1.0);
    }

    void progressToTheMaximum()
    {
        LoadDisplayDlg overlay;
        QVERIFY(overlay.isHidden());
        overlay.setMaxRange(40);
        QCOMPARE(overlay.Indicator()->Maximum(), 40);
        QSignalSpy over(&overlay, &LoadDisplayDlg::loadOver);
        // Set by hand to see who clears it: steps 1 to 39 must leave it alone, and the step that
        // reaches the maximum ends it.
        StatusHoldFlag = true;
        for (int step = 1; step < 40; ++step)
            overlay.setPersent(step);
        QVERIFY(overlay.isVisible());
        QCOMPARE(overlay.Indicator()->Value(), 39);
        QVERIFY(overlay.WatchdogActive());
        QCOMPARE(over.count(), 0);
        QVERIFY(StatusHoldFlag);

        // The signal, the end of the hold and the stopped watchdog are all due before this call
        // returns. Only hiding waits for the fade, hence the timed check after them.
        overlay.setPersent(40);
        QCOMPARE(over.count(), 1);
        QVERIFY(!StatusHoldFlag);
        QVERIFY(!overlay.WatchdogActive());
        QTRY_VERIFY_WITH_TIMEOUT(overlay.isHidden(), 1000);
        // The fade leaves the opacity at 0. The next step has to set it back to 1, or the overlay
        // would count as visible while nobody could see it.
        QCOMPARE(overlay.windowOpacity(), 0.0);

        // The next operation's first step shows it again, visibly.
        overlay.setPersent(1);
        QVERIFY(overlay.isVisible());
        QCOMPARE(overlay.windowOpacity(), 1.0);
    }

    void dimsThePictureOfTheWindowBelow()
    {
        // A window of one known colour stands in for the main window.
        QWidget below;
        below.setAutoFillBackground(true);
        QPalette palette = below.palette();
        palette.setColor(QPalette::Window, QColor(200, 100, 50));
        below.setPalette(palette);
        below.resize(300, 200);
        below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&below));

        LoadDisplayDlg overlay;
        // The source has to be known before the first step, because showing the overlay is what
        // takes the picture.
        overlay.SetBackdropSource(&below);
        // No translucent window: without a compositor that would be painted solid black.
        QVERIFY(!overlay.testAttribute(Qt::WA_TranslucentBackground));
        overlay.SetOverlayGeometry(QRect(below.pos(), below.size()));
        overlay.setMaxRange(10);
        overlay.setPersent(1);
        QVERIFY(overlay.isVisible());
        QVERIFY(!overlay.Backdrop().isNull());
        // The overlay is drawn into an image, so the check does not depend on what the screen
        // shows.
        const QImage shown = overlay.grab().toImage();
        // A corner far from the indicator: the window's colour at 40 % brightness.
        const QColor corner = shown.pixelColor(5, 5);
        // 40 % of (200, 100, 50) is (80, 40, 20). A difference of 3 per channel allows for
        // rounding in the blending.
        QVERIFY2(qAbs(corner.red() - 80) <= 3 && qAbs(corner.green() - 40) <= 3 && qAbs(corner.blue() - 20) <= 3,
                 qPrintable(corner.name()));
        overlay.hide();
    }

    // The end is recognised by equality with the maximum, so 11 of 10 does not finish. The
    // watchdog stays active and is what hides such an overlay in the end.
    void stepAboveTheMaximumDoesNotFinish()
    {
        LoadDisplayDlg overlay;
        overlay.setMaxRange(10);
        QSignalSpy over(&overlay, &LoadDisplayDlg::loadOver);
        overlay.setPersent(11);
        QCOMPARE(over.count(), 0);
        QVERIFY(overlay.isVisible());
        QVERIFY(overlay.WatchdogActive());
    }

    void watchdogHidesAStalledOverlay()
    {
        TimeScale::SetFactorForTests(0.01);
        LoadDisplayDlg overlay;
        overlay.setMaxRange(20);
        // Step 3 of 20 is the last one sent, so the overlay can disappear only through the
        // watchdog, whose wait is cut to a hundredth.
        overlay.setPersent(3);
        QVERIFY(overlay.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(overlay.isHidden(), 1000);
    }

    void indicatorCentredAndScaled_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("indicator");
        // Centred inside the overlay, so the overlay's own offset of (100, 50) plays no part:
        // (1280 - 200) / 2 = 540 and (730 - 200) / 2 = 265. At 1.5 the side is 300, and (1095 -
        // 300) / 2 = 397.5 is cut to 397.
        QTest::newRow("1.0") << 1.0f << QRect(100, 50, 1280, 730) << QRect(540, 265, 200, 200);
        QTest::newRow("1.5") << 1.5f << QRect(0, 0, 1920, 1095) << QRect(810, 397, 300, 300);
    }
    void indicatorCentredAndScaled()
    {
        QFETCH(float, scale);
        QFETCH(QRect, rect);
        QFETCH(QRect, indicator);
        UiScale = scale;
        LoadDisplayDlg overlay;
        // Until a geometry is given the rectangle is null, which tells "not placed yet" from a
        // real position.
        QCOMPARE(overlay.OverlayRect(), QRect());
        overlay.SetOverlayGeometry(rect);
        QCOMPARE(overlay.OverlayRect(), rect);
        QCOMPARE(overlay.Indicator()->geometry(), indicator);
        QCOMPARE(overlay.Indicator()->objectName(), QStringLiteral("QLoading_widget"));
    }
};

QTEST_MAIN(TestOverlay)
#include "test_overlay.moc"
