// The options menu (refusals while locked, the factory reset, the language entries, the tool
// dialogs it opens) and the about box.
#include "support/PrivateSettings.h"
#include "app/AboutDlg.h"
#include "app/LanguageSwitcher.h"
#include "app/OptionsMenuBtn.h"
#include "app/SkinLoader.h"
#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TimeScale.h"
#include "resources/Resources.h"
#include "tools/UpgradeDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/QMsgBox.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// One recorded message box request, with the arguments in the order the answer hook receives them.
struct ShownBox {
    QString text;
    int kind;
    int layout;
    int autoCloseMs;
};

} // namespace

class TestOptionsAbout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

    QList<ShownBox> m_boxes;
    // What the hook answers to each box. 0 cancels the factory reset and 1 confirms it.
    int m_answer = 0;
    QStringList m_dialogs;

private slots:
    void initTestCase()
    {
        QVERIFY(UsePrivateSettings(m_settingsDir));
        InitResources();
        TimeScale::SetFactorForTests(0.01);
        // Records each message box and answers it at once. Without the hook a box would wait for a
        // user and the test would stall.
        SetMsgBoxAnswerHook([this](const QString &text, int kind, int layout, int ms) {
            m_boxes.append({text, kind, layout, ms});
            return m_answer;
        });
        // Modal dialogs are noted by class name and reported as rejected. This proves which dialog
        // an entry opens without running it.
        ModalHook::SetForTests([this](QDialog *d) {
            m_dialogs << QString::fromLatin1(d->metaObject()->className());
            return int(QDialog::Rejected);
        });
    }

    void init()
    {
        InitAllData();
        LoadTheme(0);
        UiScale = 1.0f;
        LanguageId = 2;
        m_boxes.clear();
        m_dialogs.clear();
        m_answer = 0;
        // The language entries write to these settings, so a stored language must not carry over
        // into the next test.
        QSettings(SettingsOrg, SettingsAppSetting).clear();
    }

    void menuEntriesInOrder()
    {
        OptionsMenuBtn button;
        QStringList texts;
        const QList<QAction *> actions = button.Menu()->actions();
        for (QAction *a : actions)
            texts << a->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("信号发生器"), QStringLiteral("输入联调设置"),
                                     QStringLiteral("输出联调设置"), QStringLiteral("内置功放"),
                                     QStringLiteral("固件更新"), QStringLiteral("恢复出厂设置"),
                                     QStringLiteral("关机延时"), QStringLiteral("语言"), QStringLiteral("关于")}));
        // The menu offers two languages, although a third one, 3, can be active.
        QCOMPARE(button.LanguageMenu()->actions().size(), 2);
    }

    void lockedRefusals()
    {
        Zelvan w;
        OptionsMenuBtn *menu = w.Form()->QB_Option_Menu;
        // The signal generator is announced by a signal rather than run through the modal hook, so
        // it needs a spy of its own.
        QSignalSpy generator(menu, &OptionsMenuBtn::showSignalGen_Dlg);
        DataLocked = true;
        menu->SignalGenAction()->trigger();
        menu->InputLinkAction()->trigger();
        menu->OutputLinkAction()->trigger();
        QCOMPARE(generator.count(), 0);
        QVERIFY(m_dialogs.isEmpty());
        // One refusal for each of the three triggers. A single shared box, or a missing one, would
        // change the count.
        QCOMPARE(m_boxes.size(), 3);
        for (const ShownBox &box : qAsConst(m_boxes)) {
            QCOMPARE(box.text, QStringLiteral("数据已加密!"));
            QCOMPARE(box.kind, 1);
            QCOMPARE(box.layout, 0);
            QCOMPARE(box.autoCloseMs, 2200);
        }
        // Checks the window as well as the menu: no generator may have been created while locked.
        QVERIFY(!w.SignalGen());

        // The other entries do not look at the lock.
        m_boxes.clear();
        menu->AmpAction()->trigger();
        menu->PowerOffDelayAction()->trigger();
        menu->AboutAction()->trigger();
        menu->UpgradeAction()->trigger();
        QCOMPARE(m_dialogs, (QStringList{QStringLiteral("AMPDialog"), QStringLiteral("DelayOFFDlg"),
                                         QStringLiteral("AboutDlg"), QStringLiteral("UpgradeDlg")}));
        QVERIFY(m_boxes.isEmpty());
    }

    void unlockedEntriesOpen()
    {
        Zelvan w;
        OptionsMenuBtn *menu = w.Form()->QB_Option_Menu;
        menu->SignalGenAction()->trigger();
        // The generator exists as soon as the trigger returns, which shows that the window acted
        // on the menu's signal.
        QVERIFY(w.SignalGen());
        menu->InputLinkAction()->trigger();
        menu->OutputLinkAction()->trigger();
        QCOMPARE(m_dialogs, (QStringList{QStringLiteral("SetLinkDlg"), QStringLiteral("SetLinkDlg")}));
    }

    // Cancelling ends after the question. Confirming without a link adds a second box and requests
    // nothing. Confirming with a link needs no further box and sets the request.
    void factoryReset_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("requested");
        QTest::newRow("cancelled") << 0 << true << 1 << false;
        QTest::newRow("no processor") << 1 << false << 2 << false;
        QTest::newRow("linked") << 1 << true << 1 << true;
    }
    void factoryReset()
    {
        QFETCH(int, answer);
        QFETCH(bool, linked);
        QFETCH(int, boxes);
        QFETCH(bool, requested);
        Zelvan w;
        // Two non-zero groups are set up first; otherwise the rows without a reset could not show
        // that the links survive.
        EditBlock.outputs[4].ctrl.linkGroup = 3;
        EditBlock.inputs[2].ctrl.linkGroup = 1;
        // The link group tables checked below are separate from the block just edited, so the
        // pages are refreshed before the reset is tried.
        w.RefreshAllPages(true);
        m_answer = answer;
        CommEnabled = linked;
        w.Form()->QB_Option_Menu->FactoryResetAction()->trigger();
        // Taken down before the checks, since a failed comparison returns at once and would leave
        // the link marked as up for later tests.
        CommEnabled = false;
        QCOMPARE(m_boxes.size(), boxes);
        QCOMPARE(m_boxes.first().text, QStringLiteral("确定恢复出厂设置？"));
        QCOMPARE(m_boxes.first().layout, 1);
        if (boxes == 2) {
            QCOMPARE(m_boxes.at(1).text, QStringLiteral("未连接设备"));
            QCOMPARE(m_boxes.at(1).kind, 2);
            QCOMPARE(m_boxes.at(1).layout, 7);
            QCOMPARE(m_boxes.at(1).autoCloseMs, 2200);
        }
        QCOMPARE(bool(FactoryResetRequest), requested);
        // A requested reset clears every channel link at once.
        QCOMPARE(OutputLinkGroup[4] == 0, requested);
        // The comparison works both ways: with a request the group must be 0, without one it must
        // still be set. An input and an output are both checked because they have separate tables.
        QCOMPARE(InputLinkGroup[2] == 0, requested);
        // The request is a global that stays set until someone clears it.
        FactoryResetRequest = false;
    }

    void languageEntries()
    {
        Zelvan w;
        OptionsMenuBtn *menu = w.Form()->QB_Option_Menu;
        // The entry of the active language is disabled, so it cannot be chosen twice.
        QVERIFY(!menu->ChineseAction()->isEnabled());
        QVERIFY(menu->EnglishAction()->isEnabled());
        menu->EnglishAction()->trigger();
        QCOMPARE(LanguageId, 1);
        // A new QSettings object reads the value back, so the choice must have been stored and not
        // just kept in LanguageId.
        QCOMPARE(QSettings(SettingsOrg, SettingsAppSetting).value(SettingsKeyLang).toInt(), 1);
        QVERIFY(menu->ChineseAction()->isEnabled());
        QVERIFY(!menu->EnglishAction()->isEnabled());
        // The window retranslated: the wider lock button of the other languages.
        QCOMPARE(w.Form()->QBtn_Encry->width(), 86);
        // The expected text comes from the loaded translation, so the test does not fix the
        // English wording. Back in Chinese it is compared with the source text itself.
        QCOMPARE(w.Form()->QBtn_home_gui->text(), QCoreApplication::translate("Zelvan", "主页"));

        menu->ChineseAction()->trigger();
        QCOMPARE(LanguageId, 2);
        QCOMPARE(QSettings(SettingsOrg, SettingsAppSetting).value(SettingsKeyLang).toInt(), 2);
        QVERIFY(!menu->ChineseAction()->isEnabled());
        QVERIFY(menu->EnglishAction()->isEnabled());
        QCOMPARE(w.Form()->QBtn_Encry->width(), 60);
        QCOMPARE(w.Form()->QBtn_home_gui->text(), QStringLiteral("主页"));

        // The menu has no entry for this language, so the number is set directly and the entries
        // are updated by hand. Neither entry is the active one, so both can be chosen.
        LanguageId = 3;
        menu->UpdateLanguageActions();
        QVERIFY(menu->ChineseAction()->isEnabled());
        QVERIFY(menu->EnglishAction()->isEnabled());
    }

    void upgradeStartClosesTheDialog()
    {
        OptionsMenuBtn menu;
        QSignalSpy progress(&menu, &OptionsMenuBtn::showUpdateProcess);
        bool closedLater = false;
        // Replaces the recording hook because this test has to act while the dialog is open. Other
        // dialogs are still rejected at once.
        ModalHook::SetForTests([&closedLater](QDialog *d) -> int {
            auto *dialog = qobject_cast<UpgradeDlg *>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            // Emitted from inside the hook, where the dialog is still alive. The loop that follows
            // lets queued events and timers run and gives up after about 3 s (300 waits of 10 ms),
            // so a dialog that stays open fails the test instead of hanging it.
            emit dialog->openProcess();
            // The queued start arrives while the dialog still runs; it closes a second later.
            for (int i = 0; i < 300 && dialog->isVisible(); ++i)
                QTest::qWait(10);
            closedLater = !dialog->isVisible();
            return int(QDialog::Rejected);
        });
        menu.UpgradeAction()->trigger();
        QVERIFY(closedLater);
        // One start must be passed on exactly once.
        QCOMPARE(progress.count(), 1);
        // Puts the recording hook back for the tests that follow. The hook above refers to a local
        // variable and must not outlive this function.
        ModalHook::SetForTests([this](QDialog *d) {
            m_dialogs << QString::fromLatin1(d->metaObject()->className());
            return int(QDialog::Rejected);
        });
    }

    // The serial number appears when the trimmed device text begins with the model name, upper and
    // lower case being distinct. Otherwise the line shows the model name alone, also for a text of
    // nothing but NUL bytes.
    void aboutProductLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("serial") << QByteArray("  VXR-M70 0123  ") << QStringLiteral("VXR-M70 (S/N: VXR-M70 0123)");
        QTest::newRow("other model") << QByteArray("XYZ-1 0007") << QStringLiteral("VXR-M70");
        QTest::newRow("all NUL") << QByteArray(40, '\0') << QStringLiteral("VXR-M70");
        QTest::newRow("case matters") << QByteArray("vxr-m70 1") << QStringLiteral("VXR-M70");
        // 8 characters and 32 digits make 40 bytes with no terminator, so the reader has to stop
        // at the length of the field instead of looking for a NUL.
        QTest::newRow("no NUL in 40 bytes") << QByteArray("VXR-M70 ").append(QByteArray(32, '9'))
                                            << QStringLiteral("VXR-M70 (S/N: VXR-M70 ") + QString(32, QLatin1Char('9'))
                                                   + QLatin1Char(')');
    }
    void aboutProductLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, line);
        // Clearing first gives shorter texts their NUL bytes, and the copy is cut to the size of
        // the field so that a long row cannot write past it.
        std::memset(EditSystem.SysBlock18.deviceText, 0, sizeof(EditSystem.SysBlock18.deviceText));
        std::memcpy(EditSystem.SysBlock18.deviceText, text.constData(),
                    size_t(qMin(text.size(), int(sizeof(EditSystem.SysBlock18.deviceText)))));
        // Built after the text is in place, since the label is checked without any refresh.
        AboutDlg about;
        QCOMPARE(about.ProductLabel()->text(), line);
    }

    void aboutVersionsAndSize()
    {
        UiScale = 1.5f;
        // An unknown device version must leave its label empty, not show a placeholder.
        DeviceVersion.clear();
        AboutDlg about;
        // At scale 1.5 this corresponds to 368 by 240 unscaled. The button's x of 517 below is not
        // a multiple of 1.5, so a change in how fractions are dropped would show there.
        QCOMPARE(about.size(), QSize(552, 360));
        QCOMPARE(about.SoftwareVersionLabel()->text(), QStringLiteral("PPKQ-KV1.00 (Release)"));
        QCOMPARE(about.DeviceVersionLabel()->text(), QString());
        QCOMPARE(about.findChild<QPushButton *>(QStringLiteral("QB_CloseDlg"))->geometry(), QRect(517, 9, 24, 24));
        UiScale = 1.0f;
    }
};

QTEST_MAIN(TestOptionsAbout)
#include "test_options_about.moc"
