// Pictures of every page of the main window (linked to the simulated processor) and of every
// dialog, for looking at and for comparing two builds picture by picture. Only with VXR_SHOT_DIR
// set; VXR_SHOT_SCALE picks the scale (1.0 without it). Run on a real screen (xcb under Xvfb)
// for the program's look.
#include "app/test_linkctl_fixture.h"

#include "app/AboutDlg.h"
#include "app/LanguageSwitcher.h"
#include "app/MainGain_Dlg.h"
#include "pages/input/AudioMix.h"
#include "pages/input/AudioSetDlg.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/MCUPreset_Load_Save_Dlg.h"
#include "pages/input/SaveDlg.h"
#include "pages/common/ChannelCustomDlg.h"
#include "pages/output/SetLinkDlg.h"
#include "pages/output/SetOutputModeDlg.h"
#include "support/WidgetHelpers.h"
#include "tools/AMPDialog.h"
#include "tools/AdvDlg.h"
#include "tools/DelayOFFDlg.h"
#include "tools/EncryPwd_Dlg.h"
#include "tools/SignalGenDlg.h"
#include "tools/UpgradeDlg.h"
#include "tools/UpgradeProcessDlg.h"

#include <functional>

using namespace linkctl;

// One run per language: the window is rebuilt for that language and scale, its pages are taken in
// turn, then each dialog on its own.
class TestScreens : public QObject
{
    Q_OBJECT

    QString m_suffix;

    // Needs m_suffix, which screens() sets first. A failed check here ends only this helper, so
    // the remaining pictures are still taken.
    void Save(QWidget *w, const QString &name)
    {
        QVERIFY(widgethelpers::SaveShot(w->grab(), QStringLiteral("screen_") + name + m_suffix));
    }

private slots:
    void initTestCase() { SetUpProgram(); }

    // The row names zh and en are also used as the language part of the file names.
    void screens_data()
    {
        QTest::addColumn<int>("lang");
        QTest::newRow("zh") << int(LanguageChinese);
        QTest::newRow("en") << int(LanguageEnglish);
    }
    void screens()
    {
        if (qEnvironmentVariableIsEmpty("VXR_SHOT_DIR"))
            QSKIP("pictures only on request");
        QFETCH(int, lang);
        // Kept as text because it goes unchanged into the file name, as in screen_home_zh_1.0.png;
        // the number is derived from it further down.
        const QString scaleText = qEnvironmentVariable("VXR_SHOT_SCALE", QStringLiteral("1.0"));
        m_suffix = QStringLiteral("_%1_%2.png").arg(QLatin1String(QTest::currentDataTag()), scaleText);

        Fixture f(0.05);
        // The fixture's own window is dropped first and a new one made after scale, language and
        // theme are set, so that its widgets are built with these values.
        f.window.reset();
        UiScale = scaleText.toFloat();
        LanguageId = lang;
        SetLanguage::Instance()->ChangeLanguage(lang);
        // Must follow the setting of UiScale, since the theme's pixel sizes are multiplied by it.
        LoadTheme(0);
        f.window = std::make_unique<Zelvan>();
        Zelvan &w = f.w();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(f.link());
        QVERIFY(f.settle());

        // The names stand in the order of the page buttons; a changed button order would label the
        // pictures wrongly.
        const char *pages[] = {"home", "input", "output", "delay", "mixer"};
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(w.PageButtons().at(i), Qt::LeftButton);
            // Gives the page time to lay out and paint before it is grabbed.
            QTest::qWait(150);
            Save(&w, QLatin1String(pages[i]));
        }
        QTest::mouseClick(w.PageButtons().at(0), Qt::LeftButton);

        // Each dialog made, shown and taken on its own.
        using Make = std::function<QWidget *()>;
        // Holds functions, not finished dialogs, so each dialog is constructed only when its turn
        // comes and sees the program's state at that time.
        const QList<QPair<const char *, Make>> dialogs = {
            {"about", [] { return new AboutDlg(nullptr); }},
            {"maingain", [] { return new MainGain_Dlg(nullptr); }},
            {"msgbox", [] { return new QMsgBox(nullptr, QStringLiteral("未连接设备"), 0, MsgLayoutOkCancel, 0); }},
            {"mainsource", [] { return new AudioSetDlg(nullptr); }},
            {"mixsource", [] { return new AudioMix(nullptr); }},
            {"inlayout", [] { return new HiAUX_SelectDlg(nullptr); }},
            {"presets", [] { return new MCUPreset_Load_Save_Dlg(nullptr); }},
            {"presetname", [] { return new SaveDlg(nullptr); }},
            {"channelcount", [] { return new ChannelCustomDlg(nullptr); }},
            {"setlink", [] { return new SetLinkDlg(nullptr); }},
            {"outlayout", [] { return new SetOutputModeDlg(nullptr); }},
            {"amp", [] { return new AMPDialog(nullptr); }},
            {"advanced", [] { return new AdvDlg(nullptr); }},
            {"poweroff", [] { return new DelayOFFDlg(nullptr); }},
            {"lock", [] { return new EncryPwd_Dlg(nullptr); }},
            {"signalgen", [] { return new SignalGenDlg(nullptr); }},
            {"upgrade", [] { return new UpgradeDlg(nullptr); }},
            {"progress", [] { return new UpgradeProcessDlg(nullptr); }},
        };
        for (const auto &d : dialogs) {
            // The dialogs have no parent, so this pointer owns them and deletes each one before
            // the next is made.
            std::unique_ptr<QWidget> dlg(d.second());
            dlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
            QTest::qWait(100);
            Save(dlg.get(), QLatin1String(d.first));
        }

        // The window goes first, so that it does not have to follow the change back to Chinese and
        // scale 1.0, which leaves the globals ready for the next row.
        f.window.reset();
        SetLanguage::Instance()->ChangeLanguage(LanguageChinese);
        LanguageId = LanguageChinese;
        UiScale = 1.0f;
        LoadTheme(0);
    }
};

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
