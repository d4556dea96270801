/*
 * Checks how the start language is chosen, how a running program switches language, and what the
 * English and Japanese translation files contain. Two routes lead to the texts: the switching case
 * asks the application, so it sees whichever translators ChangeLanguage has installed, while the
 * file checks load a QTranslator of their own and never install it. Those file checks therefore do
 * not depend on the language left active by the switching case. They do need the language
 * resources registered, which is why the switching case puts them back after dropping them.
 */
#include "app/LanguageSwitcher.h"
#include "resources/Resources.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

// Q_CLEANUP_RESOURCE / Q_INIT_RESOURCE declare functions: they must live at global scope.
static void DropLanguageResources()
{
    // Unregisters the compiled-in resource set, so a later load from it fails as if the file were
    // missing.
    Q_CLEANUP_RESOURCE(language);
}
static void RestoreLanguageResources()
{
    Q_INIT_RESOURCE(language);
}

// Asks the application, not one translator, so the result reflects what is installed at this
// moment. When no installed translator has the text, Qt returns the source itself, which is how
// the checks below recognise a missing translation.
static QString Tr(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the other test functions, so the resources are ready for
    // the first load.
    void initTestCase()
    {
        InitResources();
    }

    void localeChoice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("expected");

        // A stored 0 means no choice yet, so the locale decides: zh_CN and zh_TW both give 2,
        // ja_JP gives 3, and the rest, including the plain C locale, give 1. A nonzero stored
        // value is returned whatever the locale, even 9, which matches no known language.
        QTest::newRow("missing, mainland") << 0 << "zh_CN" << 2;
        QTest::newRow("missing, Taiwan") << 0 << "zh_TW" << 2;
        QTest::newRow("missing, Japan") << 0 << "ja_JP" << 3;
        QTest::newRow("missing, US") << 0 << "en_US" << 1;
        QTest::newRow("missing, Germany") << 0 << "de_DE" << 1;
        QTest::newRow("missing, C") << 0 << "C" << 1;
        QTest::newRow("stored Chinese wins") << 2 << "ja_JP" << 2;
        QTest::newRow("stored English wins") << 1 << "zh_CN" << 1;
        QTest::newRow("stored Japanese wins") << 3 << "en_US" << 3;
        QTest::newRow("odd value kept") << 9 << "zh_CN" << 9;
    }

    void localeChoice()
    {
        // The name and type of each fetch must match a column declared in localeChoice_data, or
        // the test aborts.
        QFETCH(int, stored);
        QFETCH(QString, locale);
        QFETCH(int, expected);
        QCOMPARE(ChooseStartLanguage(stored, QLocale(locale)), expected);
    }

    // The instance is process-wide, so the switching cases run in order in one function.
    void switching()
    {
        SetLanguage *lang = SetLanguage::Instance();
        QCOMPARE(lang, SetLanguage::Instance());
        // The spy is never cleared, so each count below is a running total. Adding or removing a
        // switch shifts all the later numbers.
        QSignalSpy spy(lang, &SetLanguage::LanguageChaned);
        // Holds only while nothing earlier in the process has called ChangeLanguage.
        QCOMPARE(lang->CurrentLanguage(), 0);

        // Chinese right after start still announces itself: the current language was 0.
        lang->ChangeLanguage(2);
        QCOMPARE(spy.count(), 1);
        // The source texts are themselves Chinese, so getting the source back is the correct
        // result here.
        QCOMPARE(Tr("QMsgBox", "确定"), QStringLiteral("确定"));
        // The framework's own dialogs speak the interface's language too.
        const QString lookIn = QStringLiteral("Look in:");
        // Kept for later: Japanese must differ from it, and the return to Chinese must reproduce
        // it exactly.
        const QString lookInZh = Tr("QFileDialog", "Look in:");
        QVERIFY2(lookInZh != lookIn, "no Chinese file dialog texts");
        QCOMPARE(Tr("QPlatformTheme", "Cancel"), QStringLiteral("取消"));

        lang->ChangeLanguage(1);
        // Repeating the current language emits nothing: two calls raise the total only from 1 to
        // 2.
        lang->ChangeLanguage(1);
        QCOMPARE(Tr("QFileDialog", "Look in:"), lookIn);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(Tr("QMsgBox", "确定"), QStringLiteral("OK"));

        lang->ChangeLanguage(3);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(Tr("QMsgBox", "确定"), QStringLiteral("OK"));
        // The Japanese and English texts for the previous source are both OK, so this second text
        // is what proves the Japanese file is active.
        QCOMPARE(Tr("QMsgBox", "取消"), QStringLiteral("キャンセル"));
        QCOMPARE(Tr("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        QVERIFY(Tr("QFileDialog", "Look in:") != lookIn && Tr("QFileDialog", "Look in:") != lookInZh);
        // Texts the Japanese files leave out stay Chinese.
        QCOMPARE(Tr("EQForm", "没有这条"), QStringLiteral("没有这条"));

        // Japanese to English replaces the file in the one translator.
        lang->ChangeLanguage(1);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(Tr("QMsgBox", "取消"), QStringLiteral("Cancel"));
        QCOMPARE(Tr("EQForm", "重置均衡"), QStringLiteral("Reset EQ"));
        QCOMPARE(Tr("QMsgBox", "没有这条"), QStringLiteral("没有这条"));

        // Shows that the framework's Japanese texts went away too, not just the program's own.
        QCOMPARE(Tr("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

        lang->ChangeLanguage(2);
        QCOMPARE(spy.count(), 5);
        QCOMPARE(Tr("EQForm", "重置均衡"), QStringLiteral("重置均衡"));
        QCOMPARE(Tr("QFileDialog", "Look in:"), lookInZh);

        // An unknown code drops the translator and is kept as given.
        lang->ChangeLanguage(1);
        lang->ChangeLanguage(7);
        // Two switches since the last count, to 1 and then to 7, take the total from 5 to 7. The
        // unknown code signals like any other.
        QCOMPARE(spy.count(), 7);
        QCOMPARE(lang->CurrentLanguage(), 7);
        QCOMPARE(Tr("QMsgBox", "确定"), QStringLiteral("确定"));

        // A file that cannot be loaded: no translator, language unchanged, no signal.
        lang->ChangeLanguage(1);
        QCOMPARE(spy.count(), 8);
        DropLanguageResources();
        lang->ChangeLanguage(3);
        QCOMPARE(spy.count(), 8);
        QCOMPARE(lang->CurrentLanguage(), 1);
        // The recorded language is still 1, yet the English text is gone: after a failed load the
        // source text shows through.
        QCOMPARE(Tr("QMsgBox", "确定"), QStringLiteral("确定"));
        RestoreLanguageResources();
        // The retry works because the failure did not record 3. Had it done so, this call would
        // count as a repeat and emit nothing.
        lang->ChangeLanguage(3);
        QCOMPARE(spy.count(), 9);
        QCOMPARE(Tr("QMsgBox", "确定"), QStringLiteral("OK"));
        lang->ChangeLanguage(2);
    }

    // Each row is compared exactly, so trailing blanks, double blanks and line breaks in both
    // source and rendering matter. The context is part of the lookup key: 确定 is Store in SaveDlg
    // but Yes in SetLinkDlg.
    void englishRenderings_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("english");

        // A sample across the contexts, with the renderings the program's texts call for.
        QTest::newRow("msgbox spaced cancel") << "QMsgBox" << "取消 " << "Cancel";
        QTest::newRow("msgbox usb") << "QMsgBox" << "USB连接已断开" << "USB disconnected! ";
        // Qt widgets read a single ampersand in a caption as a shortcut marker; the doubled one
        // displays as one literal ampersand.
        QTest::newRow("zelvan ampersand") << "Zelvan" << "前左中高" << "F/L-M && T";
        QTest::newRow("zelvan preset") << "Zelvan" << "当前音效：" << "Current preset: ";
        QTest::newRow("options reset") << "OptionsMenuBtn" << "确定恢复出厂设置？"
                                       << "Are you sure you wan't to restore the Factory settings?";
        QTest::newRow("file menu") << "PresetFileBtn" << "保存整机场景成功" << "Save All Presets Success";
        QTest::newRow("eq question") << "EQForm" << "确定参量均衡转为图示均衡？\n（所有设置将会丢失）"
                                     << "Are you sure you wan't to switch from P.EQ\nto G.EQ? (All settings will be lost)";
        QTest::newRow("input eq reset") << "InputEQForm" << "确认重置所有均衡？"
                                        << "Resetting the EQ will erase all settings. \nDo you want to continue?";
        QTest::newRow("layout caption") << "SetOutputModeDlg" << "前主动二分频+后全频\n+超低(7CH)"
                                        << "Front 2way + Rear +\nSubW(7CH)";
        QTest::newRow("input layout caption") << "HiAUX_SelectDlg" << "前主动二分频+后全频\n+超低(7CH)"
                                              << "Front 2way + Rear + \nSubW(7CH)";
        QTest::newRow("custom differs by context") << "HiAUX_SelectDlg" << "自定义" << "Customized";
        QTest::newRow("mix source two blanks") << "AudioMix" << "辅助音源选择" << "Mix  source selection";
        QTest::newRow("preset prefix blank") << "MCUPreset_Load_Save_Dlg" << "预置" << "Preset ";
        QTest::newRow("save store") << "SaveDlg" << "确定" << "Store";
        QTest::newRow("link yes") << "SetLinkDlg" << "确定" << "Yes";
        QTest::newRow("link volume blank") << "SetLinkDlg" << "通道音量" << "Channel volume ";
        QTest::newRow("crossover") << "HPFForm" << "宁克-锐" << "Link-Ril";
        QTest::newRow("polarity") << "PhaseGainForm" << "反相" << "180°";
        QTest::newRow("mixer row") << "MixerForm" << "高电平12" << "Hi.Level 12";
        QTest::newRow("mixer tooltip") << "MixRouteWidget" << "蓝牙右" << "BT-R";
        QTest::newRow("switch") << "SwitchButton" << "主动输入" << "Active input";
        // The placeholder has to survive translation, since QString::arg fills in the number
        // there.
        QTest::newRow("progress") << "UpgradeProcessDlg" << "固件升级中，当前进度：%1" << "Firmware is being updated : %1";
        QTest::newRow("lock") << "EncryPwd_Dlg" << "请输入六位密码" << "Please input the password of 6 numbers";
        QTest::newRow("analyser") << "RTADlg" << " RTA" << "RTA";
        QTest::newRow("generator") << "SignalGenDlg" << "正弦波(正半周)" << "Sinusoid\n(positive half-cycle)";
        QTest::newRow("noise") << "AdvDlg" << "混音启动阀值：" << "Boot theshold:";
        QTest::newRow("delay group") << "SingleDelayForm" << "延时群组" << "Delay group";
        QTest::newRow("volume") << "MainGain_Dlg" << "总音量" << "Master Vol";
        QTest::newRow("temperature") << "USBTempForm" << "温度" << "Temperature";
        QTest::newRow("about") << "AboutDlg" << "软件版本：" << "Software version:";
        QTest::newRow("loading") << "LoadDisplayDlg" << "数据加载中" << "Loading data";
        QTest::newRow("step") << "Channel_LineDlg" << "EQ增益步径" << "EQ Gain step";
        QTest::newRow("link menu") << "FreeLinkButton" << "联调 " << "Link ";
    }

    void englishRenderings()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, english);
        QTranslator en;
        QVERIFY(en.load(TranslationFile(1)));
        // A translator asked directly returns an empty string for an unknown text, not the source,
        // so a missing entry fails the row instead of passing as untranslated Chinese.
        QCOMPARE(en.translate(context.toUtf8().constData(), source.toUtf8().constData()), english);
    }

    void japaneseLeavesOutWhatItShould()
    {
        QTranslator ja;
        QVERIFY(ja.load(TranslationFile(3)));
        QCOMPARE(ja.translate("QMsgBox", "取消 "), QStringLiteral("キャンセル"));
        // Empty means the file has no entry. Through the application the same lookup would fall
        // back to the Chinese source.
        QVERIFY(ja.translate("Zelvan", "光纤").isEmpty());
        QCOMPARE(ja.translate("Zelvan", "前左全频"), QStringLiteral("F/L-Full range"));
        // Chinese needs no file of its own because the source texts already serve as its
        // translation.
        QVERIFY(TranslationFile(2).isEmpty());
    }
};

// Creates the application object that translators are installed on, then runs the private slots in
// declaration order. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file, not a header.
QTEST_MAIN(TestLanguage)
#include "test_language.moc"
