// The tool windows as the user sees them, in Chinese, English and Japanese, each built at the
// scale VXR_SHOT_SCALE gives (1.0 without it). Set VXR_SHOT_DIR to a folder to keep the
// pictures; run on a real screen (xcb under Xvfb) for the program's look.
#include "app/LanguageSwitcher.h"
#include "app/SkinLoader.h"
#include "link/DataCommunication.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "resources/Resources.h"
#include "support/WidgetHelpers.h"
#include "tools/AMPDialog.h"
#include "tools/DelayOFFDlg.h"
#include "tools/EncryPwd_Dlg.h"
#include "tools/RTADlg.h"
#include "tools/SignalGenDlg.h"
#include "tools/UpgradeDlg.h"
#include "tools/UpgradeProcessDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

using widgethelpers::SaveShot;

class TestToolShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sends the writable standard paths to Qt's test folders before anything asks for one, so
        // a run leaves the user's own alone.
        QStandardPaths::setTestModeEnabled(true);
        InitResources();
    }
    void windows_data();
    void windows();
};

void TestToolShots::windows_data()
{
    QTest::addColumn<int>("lang");
    QTest::newRow("zh") << int(LanguageChinese);
    QTest::newRow("en") << int(LanguageEnglish);
    QTest::newRow("ja") << int(LanguageJapanese);
}

void TestToolShots::windows()
{
    QFETCH(int, lang);
    InitAllData();
    bool ok = false;
    const float scale = qEnvironmentVariable("VXR_SHOT_SCALE").toFloat(&ok);
    // An unset, unreadable, zero or negative value falls back to 1.0, so UiScale is above zero
    // when the dialogs are built.
    UiScale = ok && scale > 0.0f ? scale : 1.0f;
    LanguageId = lang;
    SetLanguage::Instance()->ChangeLanguage(lang);
    LoadTheme(0);
    // The row tag and the scale with one decimal: at 1.5 the English upgrade dialog is saved as
    // tools_upgrade_en_1.5.png.
    const QString suffix = QStringLiteral("_%1_%2.png")
                               .arg(QLatin1String(QTest::currentDataTag()))
                               .arg(double(UiScale), 0, 'f', 1);

    // A failed check here leaves only this lambda: the failure is recorded and the next window is
    // still tried.
    auto shoot = [&](QWidget *w, const QString &name) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(120);
        const QPixmap shot = w->grab();
        QVERIFY(!shot.isNull());
        QVERIFY(SaveShot(shot, QStringLiteral("tools_") + name + suffix));
        w->close();
    };

    FirmwareFilePath = QStringLiteral("/home/user/固件/VXR-M70_V1.02.bin");
    UpgradeDlg upgrade;
    shoot(&upgrade, QStringLiteral("upgrade"));

    // The total has to lie above the 87 steps fed below, since the window closes itself on
    // reaching it; 87 of 200 shows as 43.50%.
    Upgrade.UpgradeStepTotal = 200;
    UpgradeProcessDlg progress;
    for (int step = 1; step <= 87; ++step)
        progress.SetProgress(step);
    shoot(&progress, QStringLiteral("progress"));

    {
        EncryPwd_Dlg lock;
        QTest::keyClicks(lock.QEdit_Encry, QStringLiteral("ab12"));
        shoot(&lock, QStringLiteral("lock"));
    }
    // Set before the second dialog is built, and cleared again below so that the windows after it
    // see the flag off.
    DataLocked = true;
    {
        EncryPwd_Dlg unlock;
        shoot(&unlock, QStringLiteral("unlock"));
    }
    DataLocked = false;

    // Levels spread between 70 and 119 (band 1 gets 107, band 2 gets 94); the second round below,
    // from 60 to 99, gives the bars a change to show, not just a first value.
    for (int i = 0; i < RTADlg::BandCount; ++i)
        LampLevels[i] = 70 + (i * 37) % 50;
    RTADlg rta;
    rta.UpdateLevelBars();
    QTest::qWait(60);
    for (int i = 0; i < RTADlg::BandCount; ++i)
        LampLevels[i] = 60 + (i * 23) % 40;
    rta.UpdateLevelBars();
    shoot(&rta, QStringLiteral("analyser"));

    EditSystem.SysBlock10.signalType = 3;
    EditBlock.outputs[2].ctrl.on = 0;
    EditSystem.SysBlock10.bridgeBits = 1;
    SignalGenDlg gen;
    shoot(&gen, QStringLiteral("signalgen"));

    DelayOFFDlg delay;
    shoot(&delay, QStringLiteral("poweroff"));
    AMPDialog amp;
    shoot(&amp, QStringLiteral("amp"));
}

QTEST_MAIN(TestToolShots)
#include "test_tool_shots.moc"
