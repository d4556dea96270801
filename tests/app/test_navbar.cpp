// The navigation bar: the master-volume panel (echo between slider and box, unmute, status hold),
// the link button and the temperature display, and the status hold itself.
#include "support/PrivateSettings.h"
#include "app/MainGain_Dlg.h"
#include "app/SkinLoader.h"
#include "app/USBTempForm.h"
#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TimeScale.h"
#include "pages/input/HomeForm.h"
#include "resources/Resources.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/TempLightPack.h"
#include "widgets/WidgetHooks.h"
#include "widgets/myPushButton.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSettings>
#include <QtTest>

#include <cstring>

namespace {

// Counts how often the data error question was raised, so a test can prove that it was not.
int g_dataErrorBoxes = 0;

// Stands in for the data error box: it answers 0 at once, so no box waits for a click during a
// test.
int CountDataError(const QString &, const QString &)
{
    ++g_dataErrorBoxes;
    return 0;
}

} // namespace

class TestNavBar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        QVERIFY(UsePrivateSettings(m_settingsDir));
        InitResources();
        WidgetHooks::dataErrorChoice = &CountDataError;
    }

    // Runs before each test function and each data row. The store, the scale, the language and the
    // hold flag are globals, so what one test leaves behind would otherwise decide the next one's
    // result.
    void init()
    {
        InitAllData();
        LoadTheme(0);
        UiScale = 1.0f;
        LanguageId = 2;
        StatusHoldFlag = false;
        g_dataErrorBoxes = 0;
        // Timed holds run at a hundredth of their length here. Tests that depend on a particular
        // duration set their own factor afterwards.
        TimeScale::SetFactorForTests(0.01);
    }

    void sliderAndBoxEchoOnce()
    {
        // The window is built because the panel's link to the store and to the status hold is
        // tested as the window wires it.
        Zelvan w;
        MainGain_Dlg *panel = w.Form()->QMainGainWidget;
        QSignalSpy boxChanges(panel->Spin(), SIGNAL(spinValue_Changed(int, int)));
        // Every value the slider reports while dragged goes to the store and the box at once.
        for (int v : {20, 21, 22}) {
            // Cleared in each round so that each value has to start the hold itself; a flag left
            // from the round before would hide a missing one.
            StatusHoldFlag = false;
            panel->Slider()->SetValue(v, true);
            QCOMPARE(int(EditSystem.SysBlock5.masterVolume), v);
            QCOMPARE(panel->Spin()->value(), v);
            QVERIFY(StatusHoldFlag);
        }
        // The box followed three values without emitting its own change signal. If it did emit,
        // slider and box would answer each other in a loop.
        QCOMPARE(boxChanges.count(), 0);

        // The box's value goes to the slider without the slider reporting back.
        QSignalSpy sliderChanges(panel->Slider(), SIGNAL(valueChanged(int)));
        StatusHoldFlag = false;
        panel->SLOT_UpdateGainToSlider(30);
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), 30);
        QCOMPARE(panel->Slider()->Value(), 30);
        QCOMPARE(sliderChanges.count(), 0);
        QVERIFY(StatusHoldFlag);

        // The stored value again changes nothing and starts no hold.
        StatusHoldFlag = false;
        // 30 is already stored, so both directions are tried with an unchanged value.
        panel->SLOT_UpdateGainToSlider(30);
        panel->SLOT_UpdateGainToEdit(30);
        QVERIFY(!StatusHoldFlag);
    }

    void volumeChangeUnmutes()
    {
        Zelvan w;
        MainGain_Dlg *panel = w.Form()->QMainGainWidget;
        // The mute state is written straight to the store, so the refresh is needed to bring the
        // button in line. Selected means sound on, not muted.
        EditSystem.SysBlock5.masterOn = 0;
        w.RefreshMainGain();
        QVERIFY(!panel->MuteButton()->IsSelected());
        panel->SLOT_UpdateGainToEdit(12);
        QCOMPARE(int(EditSystem.SysBlock5.masterOn), 1);
        QVERIFY(panel->MuteButton()->IsSelected());
        // A second change with the sound already on must leave it on; this catches code that
        // toggles the state rather than setting it.
        panel->SLOT_UpdateGainToEdit(13);
        QCOMPARE(int(EditSystem.SysBlock5.masterOn), 1);
    }

    void muteClicksToggleAndHold()
    {
        Zelvan w;
        MainGain_Dlg *panel = w.Form()->QMainGainWidget;
        QCOMPARE(int(EditSystem.SysBlock5.masterOn), 1);
        QVERIFY(panel->MuteButton()->IsSelected());
        // Starting from on, the first click gives 0 and the second gives 1. The flag is cleared
        // before each click, so both clicks have to start a hold.
        for (int expected : {0, 1}) {
            StatusHoldFlag = false;
            panel->MuteButton()->click();
            QCOMPARE(int(EditSystem.SysBlock5.masterOn), expected);
            QCOMPARE(panel->MuteButton()->IsSelected(), expected == 1);
            QVERIFY(StatusHoldFlag);
        }
    }

    void refreshShowsWithoutHold()
    {
        Zelvan w;
        MainGain_Dlg *panel = w.Form()->QMainGainWidget;
        EditSystem.SysBlock5.masterVolume = 9;
        EditSystem.SysBlock5.masterOn = 0;
        StatusHoldFlag = false;
        // A refresh carries values from the store to the widgets. It must not look like a user's
        // change: no hold may start and the stored volume has to stay 9.
        w.RefreshMainGain();
        QCOMPARE(panel->Slider()->Value(), 9);
        QCOMPARE(panel->Spin()->value(), 9);
        QVERIFY(!panel->MuteButton()->IsSelected());
        QVERIFY(!StatusHoldFlag);
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), 9);
    }

    void holdEndsWithTheFirstTimer()
    {
        // Real time is used because the test measures when the hold ends; at a hundredth the two
        // timers would lie too close together to tell apart.
        TimeScale::SetFactorForTests(1.0);
        Zelvan w;
        QElapsedTimer clock;
        clock.start();
        w.HoldStatusSync(1200);
        QVERIFY(StatusHoldFlag);
        QTest::qWait(600);
        const qint64 secondAt = clock.elapsed();
        QVERIFY2(StatusHoldFlag, qPrintable(QString::number(secondAt)));
        // Called about 600 ms into a 1200 ms hold. The first timer should end it some 600 ms from
        // here, while a restarted one would need 1200 ms. The limit of 1140 ms lies between the
        // two and leaves room for a slow machine.
        w.HoldStatusSync(1200);
        QTRY_VERIFY_WITH_TIMEOUT(!StatusHoldFlag, 3000);
        // The second call did not extend the hold: it ended well before the second timer could.
        QVERIFY2(clock.elapsed() < secondAt + 1140, qPrintable(QString::number(clock.elapsed() - secondAt)));
    }

    void meterReplyTakesTheMainSourceUnlessHeld()
    {
        Zelvan w;
        EditSystem.SysBlock2.mainSource = 3;
        // The edited and the device copy start equal at 3, and the reply reports 1. An accepted
        // reply has to change both copies and the home page.
        DeviceSystem.SysBlock2.mainSource = 3;
        LampLevels[LampMainSource] = 1;
        // While the hold is on, a reply may still carry the state from before the user's change,
        // so it must not overwrite the edited source.
        StatusHoldFlag = true;
        w.SLOT_ReLampDataOver();
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), 3);
        StatusHoldFlag = false;
        w.SLOT_ReLampDataOver();
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), 1);
        QCOMPARE(int(DeviceSystem.SysBlock2.mainSource), 1);
        QCOMPARE(w.Home()->ShownSource(), 1);
        // A source number the program does not know is not taken over.
        LampLevels[LampMainSource] = 77;
        w.SLOT_ReLampDataOver();
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), 1);
    }

    void temperatureHold()
    {
        TimeScale::SetFactorForTests(0.02); // the 5 s hold lasts 100 ms
        USBTempForm temp;
        // The first unforced reading is shown and starts the hold, so 41 and 42 right after it are
        // dropped.
        temp.SetTemperature(40, false);
        QCOMPARE(temp.Temperature(), 40);
        temp.SetTemperature(41, false);
        temp.SetTemperature(42, false);
        QCOMPARE(temp.Temperature(), 40);
        // A forced value is shown even during the hold.
        temp.SetTemperature(0, true);
        QCOMPARE(temp.Temperature(), 0);
        QCOMPARE(temp.Lamp()->Value(), 0);
        // Once the hold is over a reading is shown again.
        const auto offer42 = [&] {
            temp.SetTemperature(42, false);
            return temp.Temperature();
        };
        // QTRY_COMPARE evaluates its expression again on each poll, so 42 is offered repeatedly
        // until it is accepted. Offering it once and waiting would not do, as a dropped reading is
        // not kept for later.
        QTRY_COMPARE(offer42(), 42);
    }

    // The number and the bar have different limits: the number goes up to 150, the bar stops at
    // 100. So 120 shows as 120 with a full bar, 151 shows as 150, and -5 gives 0 for both.
    void temperatureOutOfRangeClampsSilently_data()
    {
        QTest::addColumn<int>("reading");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("bar");
        QTest::newRow("120") << 120 << 120 << 100;
        QTest::newRow("150") << 150 << 150 << 100;
        QTest::newRow("151") << 151 << 150 << 100;
        QTest::newRow("255") << 255 << 150 << 100;
        QTest::newRow("negative") << -5 << 0 << 0;
    }
    void temperatureOutOfRangeClampsSilently()
    {
        QFETCH(int, reading);
        QFETCH(int, shown);
        QFETCH(int, bar);
        USBTempForm temp;
        // The link is marked as up just for this call, to show that even then a bad reading raises
        // no question and no reset request. It is taken down before the checks because a failed
        // check leaves the function at once.
        CommEnabled = true;
        temp.SetTemperature(reading, true);
        CommEnabled = false;
        QCOMPARE(temp.Temperature(), shown);
        QCOMPARE(temp.Lamp()->Value(), bar);
        QCOMPARE(g_dataErrorBoxes, 0);
        QVERIFY(!FactoryResetRequest);
    }

    void temperatureFromTheMeterReply()
    {
        Zelvan w;
        USBTempForm *temp = w.Form()->QTemp_widget;
        LampLevels[LampTemperature] = 55;
        w.SLOT_ReLampDataOver();
        QCOMPARE(temp->Temperature(), 55);
        // The second reply follows directly, inside the hold started by the first, so the window's
        // readings arrive unforced and 55 stays.
        LampLevels[LampTemperature] = 56;
        w.SLOT_ReLampDataOver();
        QCOMPARE(temp->Temperature(), 55);
    }

    // The click signal carries the state asked for, the opposite of the present one. The button
    // itself changes when SetLinkState reports the result, so a failed connection would not leave
    // it lit.
    void linkButtonOnlyAsks()
    {
        USBTempForm temp;
        QSignalSpy clicks(&temp, &USBTempForm::usbClick);
        temp.LinkButton()->click();
        QCOMPARE(clicks.takeFirst().first().toBool(), true);
        QVERIFY(!temp.LinkButton()->IsSelected());
        temp.SetLinkState(true);
        temp.LinkButton()->click();
        QCOMPARE(clicks.takeFirst().first().toBool(), false);
        QVERIFY(temp.LinkButton()->IsSelected());
    }

    void presetLabel_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("当前音效：自定义");
        QTest::newRow("custom") << QByteArray("Custom") << QStringLiteral("当前音效：自定义");
        QTest::newRow("named") << QByteArray("Rock") << QStringLiteral("当前音效：Rock");
    }
    void presetLabel()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, label);
        Zelvan w;
        // The whole field is zeroed first, so a shorter name ends in NUL and nothing of an earlier
        // name follows it. The names in the rows have to fit into the field.
        std::memset(EditBlock.header.name, 0, sizeof(EditBlock.header.name));
        std::memcpy(EditBlock.header.name, name.constData(), size_t(name.size()));
        w.SLOT_Show_CurEffName();
        QCOMPARE(w.Form()->QLabel_CurEffName->text(), label);
    }
};

QTEST_MAIN(TestNavBar)
#include "test_navbar.moc"
