// The small settings dialogs: the power-off delay (spin box, slider, step buttons, the main
// window's wheel steps) at its limits, the amplifier switch, and the noise-threshold dialog
// that stores nothing.
#include "app/test_linkctl_fixture.h"

#include "tools/AMPDialog.h"
#include "tools/AdvDlg.h"
#include "tools/DelayOFFDlg.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"

#include <QKeyEvent>

using namespace linkctl;

// Every test puts its values into EditSystem before it builds a dialog, because the dialogs show
// the stored bytes from construction on. Later checks compare the stored byte with what the
// controls show, so a control that falls out of step with the store fails the test.
class TestSettingsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }

    void powerOffDelayLimits_data();
    void powerOffDelayLimits();
    void powerOffDelayEdits();
    void amplifierSwitch();
    void noiseThresholdStoresNothing();
};

// The delay is a single byte, so a step past a limit would wrap: 255 + 1 stored in a uint8_t gives
// 0. Two rows start on a limit and two start one step short of it.
void TestSettingsDialogs::powerOffDelayLimits_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("after");
    QTest::newRow("255 up") << 255 << true << 255;
    QTest::newRow("0 down") << 0 << false << 0;
    QTest::newRow("254 up") << 254 << true << 255;
    QTest::newRow("1 down") << 1 << false << 0;
}

void TestSettingsDialogs::powerOffDelayLimits()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, after);
    Fixture f;
    EditSystem.SysBlock6.powerOffDelay = uint8_t(start);
    DelayOFFDlg dlg;
    QCOMPARE(DelayOffDlgInstance, &dlg);
    QCOMPARE(dlg.QSP_DelayOff->text(), QStringLiteral("+%1秒").arg(start));
    up ? dlg.StepUp() : dlg.StepDown();
    QCOMPARE(int(EditSystem.SysBlock6.powerOffDelay), after);
    QCOMPARE(dlg.QSlider_DelayOFF->Value(), after);
    // The step buttons stop at the same limits.
    up ? dlg.SLOT_DelayAdd() : dlg.SLOT_DelayRedu();
    // The first step has already brought each row to its limit, for example 254 up to 255, so this
    // second step must leave the value there.
    const int limit = up ? 255 : 0;
    QCOMPARE(int(EditSystem.SysBlock6.powerOffDelay), limit);
    QCOMPARE(dlg.QSlider_DelayOFF->Value(), limit);
    QCOMPARE(dlg.QSP_DelayOff->value(), limit);
}

void TestSettingsDialogs::powerOffDelayEdits()
{
    Fixture f;
    EditSystem.SysBlock6.powerOffDelay = 10;
    {
        // The inner scope destroys the dialog before the test ends, so that the cleared instance
        // pointer can be checked afterwards.
        DelayOFFDlg dlg;
        dlg.QSP_DelayOff->setValue(42);
        QCOMPARE(int(EditSystem.SysBlock6.powerOffDelay), 42);
        QCOMPARE(dlg.QSlider_DelayOFF->Value(), 42);
        dlg.QSlider_DelayOFF->SetValue(100, true);
        QCOMPARE(int(EditSystem.SysBlock6.powerOffDelay), 100);
        QCOMPARE(dlg.QSP_DelayOff->value(), 100);
        // Held "+" repeats.
        QTest::mousePress(dlg.QBtn_DelayAdd, Qt::LeftButton);
        // The count starts at 100, so 102 needs a second step beyond the first. The macro keeps
        // events running while it waits, and the comparison is >= because more repeats may arrive
        // between two polls.
        QTRY_VERIFY(EditSystem.SysBlock6.powerOffDelay >= 102);
        QTest::mouseRelease(dlg.QBtn_DelayAdd, Qt::LeftButton);
    }
    QVERIFY(!DelayOffDlgInstance);
}

void TestSettingsDialogs::amplifierSwitch()
{
    Fixture f;
    // Any value other than 0 or 1 would do to show that 2 also counts as on. Two clicks then store
    // 0 and 1, so the 2 does not come back.
    EditSystem.SysBlock6.ampSwitch = 2;
    AMPDialog dlg;
    QVERIFY(dlg.QBtn_NoiseSwitch->IsSelected());
    QTest::mouseClick(dlg.QBtn_NoiseSwitch, Qt::LeftButton);
    QCOMPARE(int(EditSystem.SysBlock6.ampSwitch), 0);
    QVERIFY(!dlg.QBtn_NoiseSwitch->IsSelected());
    QTest::mouseClick(dlg.QBtn_NoiseSwitch, Qt::LeftButton);
    QCOMPARE(int(EditSystem.SysBlock6.ampSwitch), 1);
}

void TestSettingsDialogs::noiseThresholdStoresNothing()
{
    Fixture f;
    const SystemData before = EditSystem;
    AdvDlg dlg;
    dlg.show();
    // A widget gets the keyboard focus only in an active window, so this wait must come before
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(dlg.QSpin_noise->text(), QStringLiteral("关闭"));
    dlg.QSpin_noise->setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The result tells whether the dialog used the key: true for Up, false for the letter below.
    QVERIFY(dlg.HandleNavigationKey(&up));
    QCOMPARE(dlg.QSpin_noise->text(), QStringLiteral("-119dBu"));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QVERIFY(!dlg.HandleNavigationKey(&other));
    QCOMPARE(dlg.Spins().size(), 4);
    QCOMPARE(dlg.Spins().last(), dlg.QSpin_noise);
    // The dialog itself is on screen here, so a false result means that this spin box is hidden.
    QVERIFY(!dlg.QSpin_MixerStart->isVisible());
    QCOMPARE(Bytes(EditSystem), Bytes(before));
}

QTEST_MAIN(TestSettingsDialogs)
#include "test_settings_dialogs.moc"
