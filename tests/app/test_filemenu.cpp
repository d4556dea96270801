// The sound-data file menu of the main window: its entries and shortcuts, opening and saving
// single and complete files with and without a linked processor, the names taken from files,
// refused files, the remembered folder, the two-step complete save, the question before a save
// replaces a file under the extension it added, and saves of what a load accepted.
#include "app/PresetFileBtn.h"
#include "app/SkinLoader.h"
#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TextFields.h"
#include "model/TimeScale.h"
#include "resources/Resources.h"
#include "widgets/QMsgBox.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <cstring>
#include <functional>

namespace {

// Copies the value's raw memory, padding included, into an array of its own, so a later change to
// the store leaves an earlier copy as it was. It suits plain structs only: a member that points
// elsewhere would be compared by address, not by content.
template <typename T>
QByteArray Bytes(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof(T)));
}

// Only the leading SystemFileBytes of the system block are taken, as the complete round trip
// compares just that part. No guard is taken here or in AllStoredGroups.
QByteArray SystemFilePart()
{
    return Bytes(EditSystem).left(SystemFileBytes);
}

// The groups are joined in index order, so two results can be compared as a whole and a swap of
// two differing groups shows up as a difference.
QByteArray AllStoredGroups()
{
    QByteArray out;
    for (const GroupData &g : StoredGroups)
        out += Bytes(g);
    return out;
}

// Everything a load may touch, to show that a refused file changed nothing.
QByteArray StoreSnapshot()
{
    // The guard lives until the return expression has been evaluated, so all five parts are copied
    // under one hold. AllStoredGroups relies on its caller for this.
    StoreGuard guard;
    return Bytes(EditBlock) + Bytes(DeviceBlock) + Bytes(EditSystem) + Bytes(DeviceSystem) + AllStoredGroups();
}

// A sound that differs from the start-up one in every part a file carries. Link groups stay 0:
// a load clears the output links anyway.
void MarkStore(int seed)
{
    StoreGuard guard;
    // Each input channel gets its mark in a different band until the bands run out and the modulo
    // wraps round. With seed 7, channel 2 gets a gain of 500 + 7 + 2 = 509 in band 2, given more
    // than two bands, so a load that mixes up channels is noticed.
    for (int ch = 0; ch < InputChannelCount; ++ch)
        EditBlock.inputs[ch].bands[ch % InputBandCount].gain = uint16_t(500 + seed + ch);
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        // The channel number serves as the band number without a modulo, so an output must have at
        // least as many bands as there are output channels. Seed 7 on channel 2 gives 1000 + 70 +
        // 2 = 1072.
        EditBlock.outputs[ch].bands[ch].freq = uint16_t(1000 + seed * 10 + ch);
        // The modulo 101 keeps the mix value within 0 to 100 for any seed that is not negative.
        EditBlock.outputs[ch].mix[ch % MixSourceCount] = uint8_t((seed + ch) % 101);
    }
    SetGbkName(EditBlock.header.name, 14, QStringLiteral("Sound%1").arg(seed));
    // The modulo 36 keeps the volume within 0 to 35: seed 11 gives 11, seed 40 gives 4. Two seeds
    // that are 36 apart would give the same volume, so a test that needs a visible change must not
    // pair them.
    EditSystem.SysBlock5.masterVolume = uint16_t(seed % 36);
    EditSystem.SysBlock6.powerOffDelay = uint8_t(seed);
    // The result lies between 1 and 6 and is never 0 for the seeds used. Tests can therefore tell
    // a preset number that a load has set to 0 from one that was left alone: seed 11 gives 1 + 11
    // % 6 = 6.
    EditSystem.SysBlock52.currentPreset = uint8_t(1 + seed % 6);
    for (int g = 0; g < StoredGroupCount; ++g) {
        // Each stored group starts as a copy of the edit block and then gets its own name and one
        // gain of its own. With seed 11 the first group is called "P1-11" and its gain is 480 + 11
        // + 0 = 491. Indexing the outputs by group needs at least as many outputs as stored
        // groups.
        StoredGroups[g] = EditBlock;
        SetGbkName(StoredGroups[g].header.name, 14, QStringLiteral("P%1-%2").arg(g + 1).arg(seed));
        StoredGroups[g].outputs[g].bands[3].gain = uint16_t(480 + seed + g);
    }
    // The device copies are made last, once every mark is in place, so both pairs start out equal.
    // A load that refreshed only the edit side would then leave the device side with the old
    // marks.
    DeviceBlock = EditBlock;
    DeviceSystem = EditSystem;
}

QString CurrentName()
{
    StoreGuard guard;
    return NameFieldToString(EditBlock.header.name, 16);
}

// Holds the arguments of one message box as the hook in initTestCase received them. The time is
// the requested one, so tests expect 2200 although the time scale is shortened.
struct Notice {
    QString text;
    int kind;
    int layout;
    int ms;
};

// Holds what one file dialog was asked to show. Its place in g_dialogs gives the order in which
// the dialogs were opened.
struct DialogCall {
    bool save;
    QString caption;
    QString folder;
    QString filter;
};

// Filled by the message hook and emptied by init. Tests also clear it between two phases, so that
// the next check sees only the notices of the later action.
QList<Notice> g_notices;
bool g_replaceAnswer = false; // what the user answers a question whether to replace a file
QList<DialogCall> g_dialogs;
QStringList g_answers;                // the files the dialogs "choose", in turn; "" cancels
std::function<void()> g_whileDialogOpen; // runs inside the dialog, before it returns

// Both lists describe the last menu shown. The enabled states are copied as values because the
// actions themselves change when the link state does.
QList<QAction *> g_menuActions;
QList<bool> g_menuEnabled;
// Null stands for a menu closed without a choice. A test that sets it must use an action of the
// current window, as cleanup deletes that window.
QAction *g_menuPick = nullptr;
// Takes the place of running the popup menu, which would wait for a user. It returns at once, so
// click() comes back with the entries recorded and the picked one, if there is one, carried out.
QAction *AnswerMenu(QMenu *menu, const QPoint &)
{
    g_menuActions = menu->actions();
    g_menuEnabled.clear();
    for (QAction *a : qAsConst(g_menuActions))
        g_menuEnabled.append(a->isEnabled());
    return g_menuPick;
}

} // namespace

// The store, the request flags and the hooks are globals shared by all tests, so init rebuilds
// everything before each test or data row and cleanup takes it down again. The hooks are installed
// once for the whole run. A test queues its dialog answers first, then calls a menu handler
// directly, and afterwards checks the notices, the flags, the store and the files.
class TestFileMenu : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // A plain pointer, because rememberedFolder deletes the window and builds a second one in the
    // middle of a test.
    Zelvan *m_window = nullptr;

    // Looked up at each call and not kept, so it is still right after a test has replaced the
    // window.
    PresetFileBtn *Menu() const { return m_window->Form()->QB_File_Menu; }
    QString Path(const QString &name) const { return m_dir->filePath(name); }
    QStringList NoticeTexts() const
    {
        QStringList out;
        for (const Notice &n : g_notices)
            out << n.text;
        return out;
    }
    // Has to be called before the action that opens the dialog. Each dialog uses up one answer,
    // and a dialog that finds none left counts as cancelled.
    void Answer(const QString &path) { g_answers << path; }
    // Besides init and cleanup, tests call this after their preparing saves, so that a flag found
    // set later comes from the action under test.
    void ResetFlags()
    {
        PresetOpRequest = false;
        DownloadAllRequest = false;
        DownloadCurrentRequest = false;
        ReadAllGroupsRequest = false;
        GroupNameRequest = false;
        StatusHoldFlag = false;
    }
    // Saves the store as it is now through the menu, unlinked, and returns the file's path.
    QString SaveSingle(const QString &name)
    {
        // CommEnabled is left as it is, so the caller has to be unlinked. The difference matters:
        // an unlinked save keeps the current sound's name.
        Answer(Path(name));
        Menu()->OnSaveSiglePreset();
        // The path is worked out, not looked up, so a returned path is no proof that a file was
        // written; tests check that themselves.
        return PresetFileBtn::WithExtension(Path(name), false);
    }
    // The two steps of a complete save while "linked".
    QString SaveComplete(const QString &name)
    {
        // The earlier link state is put back at the end, so this also serves tests that are
        // unlinked before and after. The second step is called directly in place of the link's
        // answer, which means that the groups written are the ones in the store at that moment. If
        // the question about replacing was declined, no path is pending and the second step writes
        // nothing.
        const bool linked = CommEnabled;
        CommEnabled = true;
        Answer(Path(name));
        Menu()->OnSaveAllPreset();
        Menu()->SaveAllPresetFile();
        CommEnabled = linked;
        return PresetFileBtn::WithExtension(Path(name), true);
    }

private slots:
    void initTestCase()
    {
        // Moves the writable standard locations to test folders. It comes first so that later code
        // asking for such a location does not get the user's own.
        QStandardPaths::setTestModeEnabled(true);
        InitResources();
        TimeScale::SetFactorForTests(0.01);
        SetMsgBoxAnswerHook([](const QString &text, int kind, int layout, int ms) {
            g_notices.append({text, kind, layout, ms});
            // The answer 1 goes only to a yes/no question, and only while g_replaceAnswer is set.
            // Any other notice gets 0, so setting the flag does not alter plain messages.
            return layout == MsgLayoutYesNo && g_replaceAnswer ? 1 : 0;
        });
        PresetFileBtn::SetFileDialogHookForTests(
            [](bool save, const QString &caption, const QString &folder, const QString &filter) {
                // The call is recorded first, then the side action runs, then the answer is taken.
                // That order lets a test drop the link while the dialog is open and still have a
                // file chosen. The empty check is needed because takeFirst must not be called on
                // an empty list.
                g_dialogs.append({save, caption, folder, filter});
                if (g_whileDialogOpen)
                    g_whileDialogOpen();
                return g_answers.isEmpty() ? QString() : g_answers.takeFirst();
            });
        WidgetHooks::execMenu = &AnswerMenu;
    }

    void cleanupTestCase()
    {
        // The hooks refer to code and globals of this test, so they are taken out again once the
        // last test is done.
        SetMsgBoxAnswerHook(nullptr);
        PresetFileBtn::SetFileDialogHookForTests(nullptr);
        WidgetHooks::execMenu = nullptr;
    }

    void init()
    {
        // The store is reset before the window is built, so that the window starts from default
        // data and not from the marks of the test before.
        InitAllData();
        LoadTheme(0);
        UiScale = 1.0f;
        // The tests compare captions and notices with Chinese literals, so the language is set
        // here, ahead of the window.
        LanguageId = 2;
        CommEnabled = false;
        ResetFlags();
        // A folder remembered by an earlier test would change where the dialogs start. The setting
        // must be gone before the window is created, because a new window reads it.
        QSettings(SettingsOrg, SettingsAppPcFile).clear();
        g_notices.clear();
        g_dialogs.clear();
        g_answers.clear();
        g_whileDialogOpen = nullptr;
        g_replaceAnswer = false;
        g_menuPick = nullptr;
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_window = new Zelvan;
    }

    void cleanup()
    {
        // The link is marked as down before the window goes, and the window goes before the folder
        // its files lie in. Clearing the pointers keeps them from referring to deleted objects.
        CommEnabled = false;
        delete m_window;
        m_window = nullptr;
        delete m_dir;
        m_dir = nullptr;
        ResetFlags();
    }

    void menuEntriesAndLinkState()
    {
        PresetFileBtn *menu = Menu();
        const QList<QAction *> expected = {menu->OpenSingleAction(), menu->SaveSingleAction(),
                                           menu->OpenCompleteAction(), menu->SaveCompleteAction()};
        // The order counts, not just the content: the four file entries come first and the device
        // presets follow.
        QCOMPARE(menu->Menu()->actions(), expected + menu->DevicePresetActions());
        QCOMPARE(menu->OpenSingleAction()->text(), QStringLiteral("加载电脑上场景文件"));
        QCOMPARE(menu->SaveSingleAction()->text(), QStringLiteral("另存为电脑上场景文件"));
        QCOMPARE(menu->OpenCompleteAction()->text(), QStringLiteral("加载整机场景"));
        QCOMPARE(menu->SaveCompleteAction()->text(), QStringLiteral("保存整机场景"));
        QVERIFY(!menu->OpenSingleAction()->icon().isNull());
        QVERIFY(!menu->SaveSingleAction()->icon().isNull());
        QVERIFY(menu->OpenCompleteAction()->icon().isNull());

        // The main window builds it unlinked: the complete entries are greyed out.
        menu->click();
        // Seven states in menu order: the two single-file entries, the two complete ones, and
        // three device presets. The single-file entries are the only ones that work without a
        // link.
        QCOMPARE(g_menuEnabled, (QList<bool>{true, true, false, false, false, false, false}));
        menu->EnableDeviceActions(true);
        menu->click();
        QCOMPARE(g_menuEnabled, (QList<bool>{true, true, true, true, true, true, true}));

        // A picked entry runs its action: the open dialog of the complete kind.
        g_menuPick = menu->OpenCompleteAction();
        menu->click();
        QCOMPARE(g_dialogs.size(), 1);
        QVERIFY(!g_dialogs[0].save);
        QCOMPARE(g_dialogs[0].caption, QStringLiteral("加载整机场景"));
        QCOMPARE(g_dialogs[0].filter, CompleteFileFilter);
    }

    // The locale codec belongs to the whole process, so the window that init has built is enough
    // for this check.
    void noGbkLocaleCodec()
    {
        // Building the file menu must not turn file paths into GBK.
        QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
    }

    void shortcutsRunTheSingleEntries_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("unlinked") << false;
        QTest::newRow("linked") << true;
    }
    void shortcutsRunTheSingleEntries()
    {
        QFETCH(bool, linked);
        CommEnabled = linked;
        // Being linked shows in two places, the CommEnabled flag and the menu's own enabled
        // entries. Tests that act as linked through the menu set both.
        Menu()->EnableDeviceActions(linked);
        m_window->show();
        QApplication::setActiveWindow(m_window);
        // Key shortcuts are delivered to the active window only, so the keys must wait until the
        // window is active. Both dialogs are cancelled for want of an answer.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(g_dialogs.size(), 2);
        QVERIFY(g_dialogs[0].save);
        QCOMPARE(g_dialogs[0].caption, QStringLiteral("另存为电脑上场景文件"));
        QCOMPARE(g_dialogs[0].filter, SingleFileFilter);
        QVERIFY(!g_dialogs[1].save);
        QCOMPARE(g_dialogs[1].caption, QStringLiteral("加载电脑上场景文件"));
        QCOMPARE(g_dialogs[1].filter, SingleFileFilter);
    }

    void singleRoundTripUnlinked()
    {
        MarkStore(7);
        const QByteArray saved = Bytes(EditBlock);
        const QString path = SaveSingle(QStringLiteral("tuned"));
        QCOMPARE(path, Path(QStringLiteral("tuned.vexi")));
        QVERIFY(QFile::exists(path));
        QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("保存场景成功")});
        QCOMPARE(g_notices[0].kind, int(MsgKindInfo));
        QCOMPARE(g_notices[0].layout, int(MsgLayoutNoButton));
        QCOMPARE(g_notices[0].ms, 2200);
        // Unlinked, a save does not rename the current sound.
        QCOMPARE(CurrentName(), QStringLiteral("Sound7"));

        // Other marks replace the saved ones, so the equality below can only come from the load:
        // the first input gain goes from 507 to 530 and has to return to 507.
        MarkStore(30);
        QSignalSpy named(Menu(), &PresetFileBtn::updateEffName);
        g_notices.clear();
        Answer(path);
        Menu()->OnOpenSiglePreset();
        QVERIFY(g_notices.isEmpty());
        QCOMPARE(Bytes(EditBlock), saved);
        // The load fills the device copy as well as the edit copy.
        QCOMPARE(Bytes(DeviceBlock), saved);
        // The name is the group name stored in the file; nothing asks the link for anything.
        QCOMPARE(CurrentName(), QStringLiteral("Sound7"));
        QCOMPARE(named.count(), 0);
        QVERIFY(!PresetOpRequest && !DownloadCurrentRequest && !GroupNameRequest);
    }

    void singleOpenLinkedNamesAndRequests()
    {
        MarkStore(3);
        {
            StoreGuard guard;
            // The link tables are not part of what MarkStore sets. They get values here so that
            // the zeros checked after the load show that it cleared them.
            OutputLinkGroup[2] = 1;
            OutputLinkGroup[3] = 1;
            DelayLinkGroup[5] = 2;
        }
        const QString path = SaveSingle(QStringLiteral("Evening.drive"));
        // The link comes up only after the save, so the file still holds the group name "Sound3".
        // The name checked later must then come from the file name.
        CommEnabled = true;
        {
            StoreGuard guard;
            // A single file does not carry the system block, so the 0 expected later is set by the
            // linked open itself. The value 4 equals what MarkStore(3) gives, 1 + 3 % 6, and only
            // needs to differ from 0.
            EditSystem.SysBlock52.currentPreset = 4;
            DeviceSystem.SysBlock52.currentPreset = 4;
            EditBlock.outputs[2].ctrl.linkGroup = 1;
        }
        QSignalSpy named(Menu(), &PresetFileBtn::updateEffName);
        Answer(path);
        Menu()->OnOpenSiglePreset();
        QVERIFY(PresetOpRequest);
        QVERIFY(DownloadCurrentRequest);
        QVERIFY(!DownloadAllRequest);
        QVERIFY(GroupNameRequest);
        QCOMPARE(named.count(), 1);
        // The name has exactly 13 characters, the longest that is kept whole, and its own dot is
        // not taken for the start of an extension.
        QCOMPARE(CurrentName(), QStringLiteral("Evening.drive"));
        QCOMPARE(int(EditSystem.SysBlock52.currentPreset), 0);
        QCOMPARE(int(DeviceSystem.SysBlock52.currentPreset), 0);
        QCOMPARE(int(EditBlock.outputs[2].ctrl.linkGroup), 0);
        QCOMPARE(OutputLinkGroup[2], 0);
        QCOMPARE(DelayLinkGroup[5], 0);
        // The main window shows the new name.
        QCOMPARE(m_window->Form()->QLabel_CurEffName->text(), QStringLiteral("当前音效：Evening.drive"));
    }

    void namesTakenFromFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("name");
        QTest::newRow("extension dropped") << "abc.vexi" << false << "abc";
        QTest::newRow("thirteen ASCII stay whole") << "ABCDEFGHIJKLM.vexi" << false << "ABCDEFGHIJKLM";
        QTest::newRow("fourteen ASCII cut to 13") << "ABCDEFGHIJKLMN.vexi" << false << "ABCDEFGHIJKLM";
        // In GBK each of these characters takes two bytes, so the seven make 14. A plain cut at 13
        // bytes would split the last one; the whole character is dropped instead, leaving six
        // characters in 12 bytes.
        QTest::newRow("GBK cut at a character border") << QStringLiteral("前左高频前左高.vexi") << false
                                                       << QStringLiteral("前左高频前左");
        QTest::newRow("upper-case extension") << "Loud.VEXI" << false << "Loud";
        QTest::newRow("no extension: nothing cut") << "plainname" << false << "plainname";
        // Only the extension of the kind being opened is removed; that of the other kind counts as
        // part of the name.
        QTest::newRow("other kind's extension stays") << "x.vexo" << false << "x.vexo";
        QTest::newRow("only the last extension") << "a.vexi.vexi" << false << "a.vexi";
        QTest::newRow("complete kind") << "whole.vexo" << true << "whole";
        QTest::newRow("complete, no extension") << "wholeset" << true << "wholeset";
    }
    void namesTakenFromFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, complete);
        QFETCH(QString, name);
        // Only the path text is examined, so none of these files has to exist.
        QCOMPARE(PresetFileBtn::PresetNameFromPath(Path(file), complete), name);
    }

    void savesAddTheirExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("written");
        QTest::newRow("single, bare") << "a" << false << "a.vexi";
        QTest::newRow("single, has it") << "a.vexi" << false << "a.vexi";
        QTest::newRow("single, upper case") << "a.VEXI" << false << "a.VEXI";
        // An extension of the other kind does not count as present, so the right one is added
        // behind it.
        QTest::newRow("single, other kind") << "a.vexo" << false << "a.vexo.vexi";
        QTest::newRow("single, dotted name") << "my.sound" << false << "my.sound.vexi";
        QTest::newRow("complete, bare") << "b" << true << "b.vexo";
        QTest::newRow("complete, has it") << "b.vexo" << true << "b.vexo";
    }
    void savesAddTheirExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, complete);
        QFETCH(QString, written);
        if (complete)
            SaveComplete(chosen);
        else
            SaveSingle(chosen);
        // The whole folder is compared, so a second file left under the typed name would fail the
        // test as well as a wrong name.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{written});
    }

    // The dialog asks about the name as typed; under the name the save adds its extension to, the
    // program asks itself, and a No leaves the old file exactly as it was.
    void replacingAsksAboutTheWrittenName_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::newRow("single, bare name, no") << false << "road.vexi" << "road" << true << false;
        QTest::newRow("single, bare name, yes") << false << "road.vexi" << "road" << true << true;
        QTest::newRow("single, dotted name, no") << false << "my.sound.vexi" << "my.sound" << true << false;
        // The typed name is already the written one, so a real dialog would have asked. The hook
        // does not ask, and the program must not ask a second time.
        QTest::newRow("single, full name: the dialog asked") << false << "road.vexi" << "road.vexi" << false << true;
        QTest::newRow("single, upper-case extension") << false << "road.VEXI" << "road.VEXI" << false << true;
        // The file in the folder is "road" but the save writes "road.vexi". Nothing is replaced,
        // so there is no question and the old file stays.
        QTest::newRow("single, only the bare name exists") << false << "road" << "road" << false << true;
        QTest::newRow("complete, bare name, no") << true << "road.vexo" << "road" << true << false;
        QTest::newRow("complete, bare name, yes") << true << "road.vexo" << "road" << true << true;
        QTest::newRow("complete, full name: the dialog asked") << true << "road.vexo" << "road.vexo" << false << true;
    }
    void replacingAsksAboutTheWrittenName()
    {
        QFETCH(bool, complete);
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QByteArray old("an older file, kept byte for byte\n");
        // A zero byte and 0xFF are added so that the comparison covers more than plain text and
        // does not end at the zero.
        old.append('\0').append('\xff');
        {
            QFile f(Path(existing));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), qint64(old.size()));
        }
        MarkStore(2);
        g_replaceAnswer = yes;
        const QString written = complete ? SaveComplete(typed) : SaveSingle(typed);

        QFile f(Path(existing));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const bool declined = asked && !yes;
        // The old file survives in two cases: the user said no, or the save went to another name.
        // For "road.vexi" typed in full neither holds, so its content must have changed.
        const bool kept = declined || written != Path(existing);
        QCOMPARE(f.readAll() == old, kept);
        QList<Notice> questions;
        for (const Notice &n : qAsConst(g_notices)) {
            if (n.layout == MsgLayoutYesNo)
                questions << n;
        }
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) {
            QVERIFY2(questions[0].text.contains(QFileInfo(written).fileName()), qPrintable(questions[0].text));
            QCOMPARE(questions[0].kind, int(MsgKindWarning));
        }
        if (declined) {
            // A No is a cancel: nothing written, asked for, nor remembered.
            QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{existing});
            // The question is the only notice, so a declined save reports neither success nor
            // failure.
            QCOMPARE(questions.size(), g_notices.size());
            QVERIFY(!ReadAllGroupsRequest);
            QVERIFY(!QSettings(SettingsOrg, SettingsAppPcFile).contains(SettingsKeyPresetPath));
        } else {
            // Loading the written file as its own kind shows that it is a valid sound file and not
            // just that something was written. The second argument is true for a single file.
            SoundDataFile reader;
            QVERIFY(reader.LoadFile(written, !complete));
        }
    }

    // Information texts travel from a loaded file into every later save; a save of what a load
    // accepted, even a complete one, must load again.
    void savesOfLoadedTextsLoadAgain_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("text at the bound") << SoundDataFile::MaxTextLength << true;
        // The 64 * 1024 = 65536 bytes left over make room for the rest of the document, so the
        // file stays within the size limit. The refusal must then come from the length of the
        // text, not from the size of the file.
        QTest::newRow("file just under the read limit") << int(SoundDataFile::MaxFileSize) - 64 * 1024 << false;
    }
    void savesOfLoadedTextsLoadAgain()
    {
        QFETCH(int, length);
        QFETCH(bool, accepted);
        MarkStore(6);
        QJsonObject doc = Menu()->File().BuildSingleDoc();
        // toObject gives a copy, so the changed object has to be put back into the document below;
        // otherwise the long name would be lost.
        QJsonObject info = doc.value(QStringLiteral("data_info")).toObject();
        info.insert(QStringLiteral("data_user_name"), QString(length, QLatin1Char('x')));
        doc.insert(QStringLiteral("data_info"), info);
        // Files are stored scrambled, so a document built by hand must go through the same step to
        // reach the text check at all.
        const QByteArray bytes = SoundDataFile::Scramble(QJsonDocument(doc).toJson(QJsonDocument::Compact));
        QVERIFY(bytes.size() <= SoundDataFile::MaxFileSize);
        const QString path = Path(QStringLiteral("long.vexi"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        // The document was built from seed 6. With seed 9 in the store, an accepted load changes
        // the snapshot and a refused one does not.
        MarkStore(9);
        const QByteArray before = StoreSnapshot();
        Answer(path);
        Menu()->OnOpenSiglePreset();
        // The results of the first open are kept here and checked at the end, because the notices
        // are cleared before the next phase. In this way the complete save and its reload are run
        // for the refused file too.
        const QStringList opened = NoticeTexts();
        const bool storeKept = StoreSnapshot() == before;

        g_notices.clear();
        const QString all = SaveComplete(QStringLiteral("all"));
        QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("保存整机场景成功")});
        g_notices.clear();
        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        Answer(all);
        Menu()->OnOpenAllPreset();
        QCOMPARE(NoticeTexts(), QStringList());

        QCOMPARE(opened, accepted ? QStringList() : QStringList{QStringLiteral("场景文件错误")});
        QCOMPARE(storeKept, !accepted);
        // This is checked after the second load. For the accepted text it shows that the name came
        // through load, complete save and reload at full length; for the refused one, that it was
        // never taken over.
        QCOMPARE(Menu()->File().dataInfo().userName.size() == length, accepted);
    }

    void completeRoundTrip()
    {
        MarkStore(11);
        const QByteArray edit = Bytes(EditBlock);
        const QByteArray system = SystemFilePart();
        const QByteArray groups = AllStoredGroups();

        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        Answer(Path(QStringLiteral("car")));
        Menu()->OnSaveAllPreset();
        // First step: only the read of the stored groups is requested; nothing is written yet.
        QVERIFY(ReadAllGroupsRequest);
        QCOMPARE(Menu()->PendingCompletePath(), Path(QStringLiteral("car.vexo")));
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
        // The folder is remembered in the first step, before the file exists.
        QCOMPARE(Menu()->RememberedFolder(), m_dir->path());

        // The link has read the groups.
        Menu()->SaveAllPresetFile();
        const QString path = Path(QStringLiteral("car.vexo"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("保存整机场景成功")});
        QCOMPARE(CurrentName(), QStringLiteral("car"));
        QVERIFY(Menu()->PendingCompletePath().isEmpty());

        MarkStore(40);
        // The first step left the group read requested, and the checks below should see only what
        // the open asks for.
        ResetFlags();
        g_notices.clear();
        Answer(path);
        Menu()->OnOpenAllPreset();
        QVERIFY(g_notices.isEmpty());
        QVERIFY(PresetOpRequest);
        QVERIFY(DownloadAllRequest);
        QVERIFY(StatusHoldFlag);
        // The comparison leaves out byte 80, the current preset. It was 1 + 11 % 6 = 6 when the
        // bytes were captured and is 0 after the open.
        QCOMPARE(SystemFilePart().mid(0, 80), system.mid(0, 80));
        // The preset number is the one thing the name-taking changes afterwards.
        QCOMPARE(SystemFilePart().mid(81), system.mid(81));
        QCOMPARE(int(EditSystem.SysBlock52.currentPreset), 0);
        QCOMPARE(AllStoredGroups(), groups);
        // The first 16 bytes hold the name, which was "Sound11" when captured and is "car" now, so
        // the comparison starts behind them.
        QCOMPARE(Bytes(EditBlock).mid(16), edit.mid(16));
        QCOMPARE(CurrentName(), QStringLiteral("car"));
        QCOMPARE(Bytes(DeviceSystem).left(SystemFileBytes), SystemFilePart());
        // The hold lets the meter reply take over the main source again 1200 ms later.
        QTRY_VERIFY_WITH_TIMEOUT(!StatusHoldFlag, 2000);
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("content"); // "single", "complete", "junk", "missing", "empty"
        QTest::addColumn<bool>("throughComplete");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete file as single") << "complete" << false << "场景文件错误";
        QTest::newRow("single file as complete") << "single" << true << "加载整机场景错误";
        QTest::newRow("junk as single") << "junk" << false << "场景文件错误";
        QTest::newRow("junk as complete") << "junk" << true << "加载整机场景错误";
        QTest::newRow("empty file") << "empty" << false << "场景文件错误";
        QTest::newRow("missing file") << "missing" << true << "加载整机场景错误";
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QString, content);
        QFETCH(bool, throughComplete);
        QFETCH(QString, message);
        MarkStore(5);
        QString path = Path(QStringLiteral("offered"));
        // The name "empty" reaches the last branch too, but nothing is written, so a file of zero
        // bytes remains. For "missing" no file is made and the path leads nowhere.
        if (content == QLatin1String("single")) {
            path = SaveSingle(QStringLiteral("offered"));
        } else if (content == QLatin1String("complete")) {
            path = SaveComplete(QStringLiteral("offered"));
        } else if (content != QLatin1String("missing")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The text is scrambled properly but ends in brackets where a brace is due. It gets
            // through the unscrambling and must be refused as broken JSON.
            if (content == QLatin1String("junk"))
                f.write(SoundDataFile::Scramble("{\"fileType\":\"single\"]]"));
        }
        // The offered files were saved from seed 5, so a load that wrongly took effect would show
        // against seed 9.
        MarkStore(9);
        ResetFlags();
        const QByteArray before = StoreSnapshot();
        const QString nameBefore = m_window->Form()->QLabel_CurEffName->text();
        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        QSignalSpy named(Menu(), &PresetFileBtn::updateEffName);
        g_notices.clear();
        Answer(path);
        if (throughComplete)
            Menu()->OnOpenAllPreset();
        else
            Menu()->OnOpenSiglePreset();
        QCOMPARE(NoticeTexts(), QStringList{message});
        QCOMPARE(g_notices[0].kind, int(MsgKindError));
        QCOMPARE(g_notices[0].ms, 2200);
        QVERIFY(StoreSnapshot() == before);
        QVERIFY(!PresetOpRequest);
        QVERIFY(!DownloadAllRequest);
        QVERIFY(!DownloadCurrentRequest);
        QVERIFY(!GroupNameRequest);
        QCOMPARE(named.count(), 0);
        QCOMPARE(m_window->Form()->QLabel_CurEffName->text(), nameBefore);
    }

    void cancelledDialogsDoNothing()
    {
        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        const QByteArray before = StoreSnapshot();
        Menu()->OnOpenSiglePreset();
        Menu()->OnOpenAllPreset();
        Menu()->OnSaveSiglePreset();
        Menu()->OnSaveAllPreset();
        // Four recorded dialogs prove that each handler got as far as asking for a file; without
        // this the unchanged store would prove little.
        QCOMPARE(g_dialogs.size(), 4);
        QVERIFY(g_notices.isEmpty());
        QVERIFY(StoreSnapshot() == before);
        QVERIFY(!PresetOpRequest && !ReadAllGroupsRequest && !StatusHoldFlag);
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QSettings(SettingsOrg, SettingsAppPcFile).contains(SettingsKeyPresetPath));
    }

    void failedSavesReportAndKeepTheFolder()
    {
        // The folder is never created, and opening a file for writing does not create missing
        // folders, so both saves must fail.
        const QString missingDir = Path(QStringLiteral("gone/inner"));
        Answer(missingDir + QStringLiteral("/one"));
        Menu()->OnSaveSiglePreset();
        QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("另存为电脑上场景保存错误")});
        // The folder is remembered before the write, whether or not it then succeeds.
        QCOMPARE(QSettings(SettingsOrg, SettingsAppPcFile).value(SettingsKeyPresetPath).toString(), missingDir);

        g_notices.clear();
        CommEnabled = true;
        Answer(missingDir + QStringLiteral("/all"));
        Menu()->OnSaveAllPreset();
        // The missing folder does not stop the first step; the error is reported when the second
        // step tries to write.
        Menu()->SaveAllPresetFile();
        QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("保存整机场景错误")});
        QCOMPARE(g_notices[0].kind, int(MsgKindError));
    }

    void rememberedFolder_data()
    {
        QTest::addColumn<QString>("setting"); // "none", "gone" or "dir"
        QTest::addColumn<bool>("startsThere");
        QTest::newRow("no setting") << "none" << false;
        QTest::newRow("folder no longer there") << "gone" << false;
        QTest::newRow("existing folder") << "dir" << true;
    }
    void rememberedFolder()
    {
        QFETCH(QString, setting);
        QFETCH(bool, startsThere);
        QSettings pcFile(SettingsOrg, SettingsAppPcFile);
        if (setting == QLatin1String("gone"))
            pcFile.setValue(SettingsKeyPresetPath, Path(QStringLiteral("removed")));
        else if (setting == QLatin1String("dir"))
            pcFile.setValue(SettingsKeyPresetPath, m_dir->path());
        // Writes the setting out now, so that the window built next finds it through its own
        // QSettings object.
        pcFile.sync();
        // A restart of the program reads the setting again.
        delete m_window;
        m_window = new Zelvan;
        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        // Without a setting, or with a folder that is gone, the dialogs start at the root.
        const QString start = startsThere ? m_dir->path() : QStringLiteral("/");
        Menu()->OnOpenSiglePreset();
        Menu()->OnOpenAllPreset();
        Menu()->OnSaveSiglePreset();
        Menu()->OnSaveAllPreset();
        QCOMPARE(g_dialogs.size(), 4);
        for (const DialogCall &call : qAsConst(g_dialogs))
            QCOMPARE(call.folder, start);
        // The check does not write the setting.
        QCOMPARE(QSettings(SettingsOrg, SettingsAppPcFile).contains(SettingsKeyPresetPath),
                 setting != QLatin1String("none"));
    }

    void saveMovesTheFolderOpenDoesNot()
    {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("a")));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("b")));
        const QString a = Path(QStringLiteral("a"));
        const QString b = Path(QStringLiteral("b"));
        // The subfolder goes through the dialog answer as part of the name, so the save itself
        // moves the remembered folder to "a".
        const QString file = SaveSingle(QStringLiteral("a/first"));
        QCOMPARE(Menu()->RememberedFolder(), a);
        // Copy it elsewhere and open it from there: the folder stays where the save left it.
        QVERIFY(QFile::copy(file, b + QStringLiteral("/copy.vexi")));
        Answer(b + QStringLiteral("/copy.vexi"));
        Menu()->OnOpenSiglePreset();
        QCOMPARE(Menu()->RememberedFolder(), a);
        QCOMPARE(QSettings(SettingsOrg, SettingsAppPcFile).value(SettingsKeyPresetPath).toString(), a);
        // The complete save moves it too.
        SaveComplete(QStringLiteral("b/all"));
        QCOMPARE(Menu()->RememberedFolder(), b);
        g_dialogs.clear();
        Menu()->OnOpenSiglePreset();
        // value(0) gives an empty entry if no dialog was opened, so the comparison fails cleanly
        // where an index would go out of range.
        QCOMPARE(g_dialogs.value(0).folder, b);
    }

    void pendingCompleteSaveDroppedWithTheLink()
    {
        MarkStore(2);
        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        Answer(Path(QStringLiteral("late")));
        Menu()->OnSaveAllPreset();
        QVERIFY(ReadAllGroupsRequest);

        // The link drops before the groups were read.
        CommEnabled = false;
        // Disabling the device actions is what drops the pending save: it clears the path and
        // takes back the group read.
        Menu()->EnableDeviceActions(false);
        QVERIFY(Menu()->PendingCompletePath().isEmpty());
        QVERIFY(!ReadAllGroupsRequest);
        // The notice comes once the unlink has returned, not in the middle of it.
        QVERIFY(g_notices.isEmpty());
        QTRY_COMPARE(NoticeTexts(), QStringList{QStringLiteral("保存整机场景错误")});
        QCOMPARE(g_notices[0].kind, int(MsgKindError));

        // A later link's read of the groups (a late signal, or anything else) writes nothing there.
        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        // With no path pending this call has no effect, neither a file nor a second notice.
        Menu()->SaveAllPresetFile();
        QVERIFY(!QFile::exists(Path(QStringLiteral("late.vexo"))));
        QCOMPARE(g_notices.size(), 1);
    }

    void linkLostWhileADialogIsOpen_data()
    {
        QTest::addColumn<int>("entry"); // 0 open single, 1 open complete, 2 save complete
        QTest::newRow("open single") << 0;
        QTest::newRow("open complete") << 1;
        QTest::newRow("save complete") << 2;
    }
    void linkLostWhileADialogIsOpen()
    {
        QFETCH(int, entry);
        MarkStore(4);
        const QString single = SaveSingle(QStringLiteral("s"));
        const QString complete = SaveComplete(QStringLiteral("c"));
        MarkStore(8);
        ResetFlags();
        g_notices.clear();
        const QByteArray before = StoreSnapshot();
        CommEnabled = true;
        Menu()->EnableDeviceActions(true);
        // Set only after the two preparing saves, which open dialogs themselves. It clears the
        // flag alone and leaves the menu entries enabled, as if the loss had not reached the menu
        // yet.
        g_whileDialogOpen = [] { CommEnabled = false; };
        const QString folderBefore = Menu()->RememberedFolder();
        switch (entry) {
        case 0:
            Answer(single);
            Menu()->OnOpenSiglePreset();
            // Loaded as an unlinked open: no request, the name from the file.
            QVERIFY(g_notices.isEmpty());
            // The file is called "s", so a linked open would have named the sound "s". "Sound4" is
            // the name stored inside the file, as in an unlinked open.
            QCOMPARE(CurrentName(), QStringLiteral("Sound4"));
            break;
        case 1:
            Answer(complete);
            Menu()->OnOpenAllPreset();
            QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("未连接设备")});
            QVERIFY(StoreSnapshot() == before);
            QVERIFY(!StatusHoldFlag);
            break;
        default:
            // The folder is made so that it could be both written to and remembered; the checks
            // below then show that the lost link prevented this, not a missing folder.
            QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("elsewhere")));
            Answer(Path(QStringLiteral("elsewhere/never")));
            Menu()->OnSaveAllPreset();
            QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("未连接设备")});
            QVERIFY(Menu()->PendingCompletePath().isEmpty());
            QCOMPARE(Menu()->RememberedFolder(), folderBefore);
            break;
        }
        // Whichever entry was used, a link lost during the dialog must leave no request behind
        // that a later link would carry out.
        QVERIFY(!PresetOpRequest);
        QVERIFY(!DownloadCurrentRequest);
        QVERIFY(!DownloadAllRequest);
        QVERIFY(!ReadAllGroupsRequest);
        QVERIFY(!GroupNameRequest);
    }
};

// Supplies main with an application object, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestFileMenu)
#include "test_filemenu.moc"
