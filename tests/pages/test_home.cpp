// The home page as the user drives it: the main source and its attenuation, the mixed-in
// source and its clash looks, the preset name dialog's limits, and the preset panel unlinked.
#include "app/LanguageSwitcher.h"
#include "app/OptionsMenuBtn.h"
#include "app/test_linkctl_fixture.h"
#include "pages/input/AudioMix.h"
#include "pages/input/AudioSetDlg.h"
#include "pages/input/HomeForm.h"
#include "pages/input/MCUPreset_Load_Save_Dlg.h"
#include "pages/input/SaveDlg.h"
#include "tools/RTADlg.h"
#include "tools/SignalGenDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>

using namespace linkctl;

namespace {

// Enters text one UTF-16 unit at a time, so a length limit is tested per character rather than on
// the whole string. Characters below 0x80 go in as key presses; the rest arrive as input method
// commits, the way Chinese text does, because QTest's key simulation only covers Latin characters.
void Type(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // Each commit carries a single character. Sent as one string, the nine characters of
            // the "Chinese kept whole" row could be refused together instead of stopping after the
            // sixth.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(edit, &commit);
        }
    }
}

// The options menu as the user answers it: the signal generator's entry.
QAction *PickSignalGenerator(QMenu *menu, const QPoint &)
{
    // The match is on the visible text, so it depends on the program running in Chinese. With no
    // match the result is null, the same as a menu dismissed without a choice.
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("信号发生器"))
            return a;
    return nullptr;
}

} // namespace

// Each test drives the real main window through a Fixture that is built anew for every test and
// every data row. Tests click or type into widgets, then compare three things: the widgets' look,
// the global edit data (EditSystem, StoredGroups, PresetNameBuffer) and the request flags. Where a
// link is needed, link() comes first and settle() then lets pending traffic finish before the
// simulated processor is inspected. Modal dialogs, menus and notices are reached through hooks or
// records, so no test waits for a person.
class TestHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    // Looked up through m_f on every call, since a test may replace the Fixture. A pointer kept
    // from before such a replacement would dangle.
    HomeForm *Home() { return m_f->w().Home(); }
    // The search starts at a given panel because both source panels contain a button named
    // QB_SPDIF. An unknown name gives null, which must not be passed on to a click.
    myPushButton *Button(QWidget *panel, const char *name)
    {
        return panel->findChild<myPushButton *>(QLatin1String(name));
    }

private slots:
    void initTestCase() { SetUpProgram(); }
    // Qt Test calls init and cleanup around each data row as well as each test function, so no row
    // inherits another row's window.
    void init() { m_f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // A hook may capture locals of the test that set it, as the counter in presetPanelUnlinked
        // is captured by reference. It is dropped here even when a failed check left the test
        // early.
        ModalHook::SetForTests(nullptr);
        m_f.reset();
    }

    void pageLayout()
    {
        QCOMPARE(Home()->findChild<AudioSetDlg *>(QStringLiteral("widget_inputsource")), Home()->SourcePanel());
        QCOMPARE(Home()->findChild<AudioMix *>(QStringLiteral("widget_audiomix")), Home()->MixPanel());
        QCOMPARE(Home()->findChild<MCUPreset_Load_Save_Dlg *>(QStringLiteral("widget_PG")), Home()->PresetPanel());
        m_f->w().resize(1280, 900);
        m_f->w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_f->w()));
        // The three panels must share one height; one pixel of difference is allowed for the
        // layout's rounding.
        const int h = Home()->SourcePanel()->height();
        QVERIFY(qAbs(Home()->MixPanel()->height() - h) <= 1);
        QVERIFY(qAbs(Home()->PresetPanel()->height() - h) <= 1);
    }

    // Clicks on the source buttons write the byte, mark the choice and start the status hold;
    // a meter reply meanwhile does not take the processor's old source back.
    void mainSourceWithTheHold()
    {
        // The hold at its real length: a slow machine must not see it end before the write.
        m_f.reset();
        // The reset above destroys the old Fixture first. Assignment alone would construct the
        // second one while the first was still alive.
        m_f = std::make_unique<Fixture>(1.0);
        QVERIFY(m_f->link());
        QVERIFY(m_f->settle());
        AudioSetDlg *panel = Home()->SourcePanel();
        // QB_AUX appears twice on purpose: clicking the source that is already chosen must still
        // start the hold and must leave its button checked.
        const struct { const char *button; int source; } clicks[] = {
            {"QB_SPDIF", 0}, {"QB_BLE", 2}, {"QB_Coa", 1}, {"QB_AUX", 4}, {"QB_AUX", 4}, {"QB_Hilevel", 3}};
        for (const auto &c : clicks) {
            // Cleared before each click, so that a hold left from the previous click cannot
            // satisfy the check below.
            StatusHoldFlag = false;
            QTest::mouseClick(Button(panel, c.button), Qt::LeftButton);
            QCOMPARE(int(EditSystem.SysBlock2.mainSource), c.source);
            QVERIFY(StatusHoldFlag);
            // Buttons and labels are parallel lists: index i in one belongs to index i in the
            // other. The chosen source has its button checked and its label disabled.
            for (int i = 0; i < panel->SourceButtons().size(); ++i) {
                const bool chosen = panel->SourceButtons()[i]->mUserValue.toInt() == c.source;
                QCOMPARE(panel->SourceButtons()[i]->isChecked(), chosen);
                QCOMPARE(panel->SourceLabels()[i]->isEnabled(), !chosen);
            }
            QCOMPARE(Home()->ShownSource(), c.source);
        }
        // Held: the processor's report of another source is ignored.
        QTest::mouseClick(Button(panel, "QB_BLE"), Qt::LeftButton);
        // Plants source 4 in the meter data and delivers it by calling the slot directly. The byte
        // must stay at 2 from the click just made.
        LampLevels[LampMainSource] = 4;
        m_f->w().SLOT_ReLampDataOver();
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), 2);
        QVERIFY(m_f->settle());
        // Polls until the processor's own copy holds the new source, since the write arrives
        // asynchronously. The uint8_t cast keeps a byte above 127 from turning negative.
        QTRY_COMPARE(int(uint8_t(m_f->proc->systemBytes().at(0))), 2);
        QVERIFY(!PresetOpRequest);

        // A refresh with a byte no button stands for checks nothing and enables every label.
        EditSystem.SysBlock2.mainSource = 9;
        Home()->RefreshFromData();
        for (int i = 0; i < panel->SourceButtons().size(); ++i) {
            QVERIFY(!panel->SourceButtons()[i]->isChecked());
            QVERIFY(panel->SourceLabels()[i]->isEnabled());
        }
    }

    void attenuation()
    {
        AudioSetDlg *panel = Home()->SourcePanel();
        NumSpin *spin = panel->findChild<NumSpin *>(QStringLiteral("QSp_attenuation"));
        PixmapSlider *slider = panel->findChild<PixmapSlider *>(QStringLiteral("QSlider_attenuation"));
        QVERIFY(spin && slider);
        Home()->RefreshFromData();
        QCOMPARE(slider->Value(), 100);
        // Selecting everything first makes the typed digits replace the old entry instead of being
        // added to it. Return then commits the value.
        spin->Editor()->selectAll();
        QTest::keyClicks(spin, QStringLiteral("35"));
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(int(EditSystem.SysBlock5.sourceAttenuation), 35);
        QCOMPARE(slider->Value(), 35);
        QCOMPARE(spin->text(), QStringLiteral("35%"));
        // Unlike a click on a source button, an attenuation change does not start the status hold.
        QVERIFY(!StatusHoldFlag);

        // The slider back to the stored value writes nothing; another value writes and moves
        // the entry.
        EditSystem.SysBlock5.sourceAttenuation = 40;
        slider->SetValue(40, true);
        QCOMPARE(int(EditSystem.SysBlock5.sourceAttenuation), 40);
        QCOMPARE(spin->text(), QStringLiteral("35%"));
        slider->SetValue(70, true);
        QCOMPARE(int(EditSystem.SysBlock5.sourceAttenuation), 70);
        QCOMPARE(spin->value(), 70);
    }

    // The program's key rules hold whatever tool window is open beside the main window: Escape
    // in the attenuation entry leaves the main source panel on the page, and Return on a preset
    // button recalls nothing.
    void keyRulesWithAToolWindowOpen_data()
    {
        QTest::addColumn<bool>("generator");
        QTest::newRow("signal generator") << true;
        QTest::newRow("analyser") << false;
    }
    void keyRulesWithAToolWindowOpen()
    {
        QFETCH(bool, generator);
        Zelvan &w = m_f->w();
        // With the filter on the application, the main window sees each key before the widget it
        // is meant for, which is where the key rules apply.
        qApp->installEventFilter(&w);
        // Runs on every way out, including a failed check that returns early. The menu hook is
        // global and would otherwise still answer menus in later tests.
        auto unfilter = qScopeGuard([&w] {
            qApp->removeEventFilter(&w);
            WidgetHooks::execMenu = nullptr;
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(m_f->link());
        QVERIFY(m_f->settle());
        // Preset 2 is current, while the button tried below has index 4 and so stands for preset
        // 5. An unwanted recall would therefore be visible in the byte.
        EditSystem.SysBlock52.currentPreset = 2;
        Home()->RefreshFromData();
        QVERIFY(m_f->settle());

        if (generator) {
            // The hook answers in place of the menu's own event loop, which would block until
            // somebody picked an entry. It must be set before the click.
            WidgetHooks::execMenu = &PickSignalGenerator;
            QTest::mouseClick(m_f->ui().QB_Option_Menu, Qt::LeftButton);
            QVERIFY(w.SignalGen() && w.SignalGen()->isVisible());
        } else {
            QTest::mouseClick(m_f->ui().QBtn_RTA_gui, Qt::LeftButton);
            QVERIFY(w.Analyser() && w.Analyser()->isVisible());
        }
        // Back to the main window, the tool window stays open.
        QApplication::setActiveWindow(&w);
        // Key focus needs an active window, so the focus checks below cannot hold until the main
        // window is active again.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.CurrentPage(), 0);

        AudioSetDlg *sources = Home()->SourcePanel();
        NumSpin *spin = sources->findChild<NumSpin *>(QStringLiteral("QSp_attenuation"));
        QTest::mouseClick(spin, Qt::LeftButton);
        QTRY_VERIFY(spin->hasFocus());
        // Sent to whichever widget really holds the focus, which may be a child of the spin box,
        // so the key takes the same path as a real one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(sources->isVisible());
        QVERIFY(spin->isVisible());

        // Remembers how many frames had arrived, so that only traffic caused after this point is
        // judged below.
        const int before = m_f->proc->receivedFrameCount();
        myPushButton *preset = Home()->PresetPanel()->PresetButton(4);
        // Focus is set directly because a mouse click would itself ask for a recall.
        preset->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(preset));
        QTest::keyClick(preset, Qt::Key_Return);
        // The keypad's Enter has a key code of its own, separate from Return, so both are tried.
        QTest::keyClick(preset, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!McuRecallRequest && !PresetOpRequest);
        QCOMPARE(int(EditSystem.SysBlock52.currentPreset), 2);
        QVERIFY(!preset->isChecked());
        QVERIFY(m_f->settle());
        // The regular meter poll goes on while linked and is the one kind of frame accepted here.
        // Any other read, or any write, fails the test.
        for (const simulator::ReceivedFrame &fr : m_f->proc->receivedFrames().mid(before))
            QVERIFY(fr.command == CmdRead && fr.dataType == SYSData && fr.channel == SysPollMeter);
        QVERIFY(generator ? w.SignalGen() != nullptr : w.Analyser() != nullptr);
    }

    // The rows spell out the clash rule. A mixed source clashes when it equals the main source, or
    // when the two are optical (0) and coaxial (1) in either order. Main 2 with mixed 0 does not
    // clash, and neither does 255, which means off.
    void clashStyles_data()
    {
        QTest::addColumn<int>("mainSource");
        QTest::addColumn<int>("mixSource");
        QTest::addColumn<bool>("clash");
        QTest::newRow("coaxial main, optical mixed") << 1 << 0 << true;
        QTest::newRow("optical main, coaxial mixed") << 0 << 1 << true;
        QTest::newRow("optical both") << 0 << 0 << true;
        QTest::newRow("Bluetooth main, optical mixed") << 2 << 0 << false;
        QTest::newRow("Bluetooth both") << 2 << 2 << true;
        QTest::newRow("high level both") << 3 << 3 << true;
        QTest::newRow("low level both") << 4 << 4 << true;
        QTest::newRow("high level main, low level mixed") << 3 << 4 << false;
        QTest::newRow("off") << 0 << 255 << false;
    }
    void clashStyles()
    {
        QFETCH(int, mainSource);
        QFETCH(int, mixSource);
        QFETCH(bool, clash);
        EditSystem.SysBlock2.mainSource = uint8_t(mainSource);
        // For the off row the byte starts at 3, so the click has to change it to 255. In the other
        // rows it already holds the clicked value, and the click must start the hold all the same.
        EditSystem.SysBlock2.mixSource = uint8_t(mixSource == 255 ? 3 : mixSource);
        Home()->RefreshFromData();
        AudioMix *mix = Home()->MixPanel();
        myPushButton *chosen = nullptr;
        for (myPushButton *b : mix->ChoiceButtons())
            if (b->mUserValue.toInt() == mixSource)
                chosen = b;
        // Stops here if no button carries the wanted byte; the click below needs a real widget.
        QVERIFY(chosen);
        StatusHoldFlag = false;
        QTest::mouseClick(chosen, Qt::LeftButton);   // chosen by the user
        QCOMPARE(int(EditSystem.SysBlock2.mixSource), mixSource);
        QVERIFY(StatusHoldFlag);
        for (int i = 0; i < mix->ChoiceButtons().size(); ++i) {
            myPushButton *b = mix->ChoiceButtons()[i];
            QLabel *l = mix->ChoiceLabels()[i];
            QCOMPARE(b->isChecked(), b == chosen);
            QCOMPARE(l->isEnabled(), b != chosen);
            // The off button never gets a style sheet or a dimmed look, whether it is chosen or
            // not, so the sheet checks below do not apply to it.
            if (b->mUserValue.toInt() == 255) {
                QCOMPARE(b->mOpacity, 1.0);
                QVERIFY(b->styleSheet().isEmpty());
                continue;
            }
            // Only the chosen button can turn grey. The others keep the blue sheets, which stay
            // invisible on them because the rules apply only to a checked button and a disabled
            // label.
            const bool grey = clash && b == chosen;
            QCOMPARE(b->mOpacity, grey ? 0.5 : 1.0);
            const QString labelSheet = grey
                ? QStringLiteral("#%1:disabled{color:#8a8d91;background-color:#3b444f;border-radius: 4px;}")
                : QStringLiteral("#%1:disabled{color:#fff;background-color:#2c9afe;border-radius: 4px;}");
            const QString buttonSheet = grey
                ? QStringLiteral("#%1:checked{background-color:#171d24;border:2px solid #3b444f;}")
                : QStringLiteral("#%1:checked{background-color:#1a2d3f;border:2px solid #2c9afe;}");
            // The sheets select by object name, so %1 is filled with the name of the widget that
            // carries the sheet.
            QCOMPARE(l->styleSheet(), labelSheet.arg(l->objectName()));
            QCOMPARE(b->styleSheet(), buttonSheet.arg(b->objectName()));
        }
    }

    // A main-source click restyles the mixed-in panel at once.
    void mainSourceClickRestylesTheMix()
    {
        EditSystem.SysBlock2.mainSource = 0;
        EditSystem.SysBlock2.mixSource = 0;
        Home()->RefreshFromData();
        myPushButton *optical = Button(Home()->MixPanel(), "QB_SPDIF");
        // Optical is mixed in throughout, and only the main source moves: 0 clashes (0.5),
        // Bluetooth 2 does not (1.0), coaxial 1 clashes again (0.5). The mixed-in byte itself must
        // stay 0.
        QCOMPARE(optical->mOpacity, 0.5);
        QTest::mouseClick(Button(Home()->SourcePanel(), "QB_BLE"), Qt::LeftButton);
        QCOMPARE(optical->mOpacity, 1.0);
        QTest::mouseClick(Button(Home()->SourcePanel(), "QB_Coa"), Qt::LeftButton);
        QCOMPARE(optical->mOpacity, 0.5);
        QCOMPARE(int(EditSystem.SysBlock2.mixSource), 0);
    }

    // The limit is 13 bytes in GBK, where a letter takes one byte and a Chinese character two. A
    // character that does not fit is refused whole and the cursor stays where it was.
    void nameLimit_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCursor");
        QTest::newRow("fourteenth letter") << "abcdefghijklm" << 13 << "n" << "abcdefghijklm" << 13;
        QTest::newRow("letter typed inside a full name") << "abcdefghijklm" << 3 << "X" << "abcdefghijklm" << 3;
        // Six characters take 12 bytes and a seventh would make 14, so the rest are refused and
        // one byte stays free.
        QTest::newRow("Chinese kept whole") << "" << 0 << "前左高频低音炮调音" << "前左高频低音" << 6;
        QTest::newRow("double byte into one free byte") << "abcdefghijkl" << 12 << "中" << "abcdefghijkl" << 12;
        // Eleven letters plus one Chinese character make exactly 13 bytes, which leaves no room
        // for the X.
        QTest::newRow("typed at the front") << "abcdefghijk" << 0 << "中X" << "中abcdefghijk" << 1;
        // Six Chinese characters take 12 bytes, so x fills the last one and y is refused. The
        // cursor moves from 2 to 3.
        QTest::newRow("room for one letter") << "中中中中中中" << 2 << "xy" << "中中x中中中中" << 3;
    }
    void nameLimit()
    {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        // Preset numbers start at 1 and the array at 0, so index 1 is the preset 2 given to the
        // dialog. The name must be in place before the dialog reads it.
        SetGbkName(StoredGroups[1].header.name, 14, start);
        SaveDlg dlg;
        dlg.SetPresetNumber(2);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("序号2："));
        QLineEdit *edit = dlg.findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
        QCOMPARE(edit->text(), start);
        edit->setCursorPosition(cursor);
        int changes = 0;
        // Connected after the stored name has been loaded, so only changes caused by typing are
        // counted.
        connect(edit, &QLineEdit::textChanged, this, [&] { ++changes; });
        Type(edit, typed);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->cursorPosition(), expectedCursor);
        QVERIFY(StringToGbk(edit->text()).size() <= 13);
        // KeptText stays empty until the text has changed once. Counting the signals lets the
        // check hold whether or not a refused character briefly alters the field.
        QCOMPARE(dlg.KeptText(), changes ? expected : QString());
    }

    void nameConfirmation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");     // empty: confirmed as offered
        QTest::addColumn<QString>("notice");    // empty: accepted
        QTest::newRow("blanks only") << "" << "   " << "名称不能为空";
        // Over-long names come from the stored field and are confirmed unedited, because typing
        // could not get past 13 bytes. This one has 14 bytes; the next has seven Chinese
        // characters and a letter, 15 bytes.
        QTest::newRow("stored 14 bytes, unedited") << "abcdefghijklmn" << "" << "字符长度错误";
        QTest::newRow("stored 15 Chinese bytes, unedited") << "前左高频低音炮a" << "" << "字符长度错误";
        QTest::newRow("trimmed name") << "" << "  night  " << "";
        QTest::newRow("thirteen bytes") << "" << "abcdefghijklm" << "";
    }
    void nameConfirmation()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        // A long stored name is put into the field as the processor would have it.
        QByteArray field = StringToGbk(stored);
        // Zeros fill the field up to 16 bytes, so nothing of an earlier name remains behind the
        // new one.
        field.append(QByteArray(16 - field.size(), '\0'));
        std::memcpy(StoredGroups[0].header.name, field.constData(), 16);
        // The buffer is global; clearing it lets the refused rows prove that nothing was written.
        std::memset(PresetNameBuffer, 0, sizeof PresetNameBuffer);
        SaveDlg dlg;
        dlg.SetPresetNumber(1);
        QLineEdit *edit = dlg.findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
        QCOMPARE(edit->text(), stored);
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::keyClick(edit, Qt::Key_Enter);
        if (notice.isEmpty()) {
            QVERIFY(Shown().shown.isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dlg.AcceptedName(), typed.trimmed());
            // All 16 bytes are compared: "night" must be followed by eleven zeros, so leftovers
            // after the name would fail too.
            QByteArray want = StringToGbk(typed.trimmed());
            want.append(QByteArray(16 - want.size(), '\0'));
            QCOMPARE(Bytes(PresetNameBuffer), want);
        } else {
            QCOMPARE(Shown().texts(), QStringList{notice});
            // The two refusals differ in kind: 2 for an empty name, 3 for a wrong length. Both
            // leave the dialog open for another try.
            QCOMPARE(Shown().shown[0].kind, notice == QStringLiteral("名称不能为空") ? 2 : 3);
            QCOMPARE(Shown().shown[0].ms, 2200);
            QVERIFY(dlg.isVisible());
            QCOMPARE(Bytes(PresetNameBuffer), QByteArray(16, '\0'));
        }
    }

    void nameDialogKeysAndClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Return") << "return" << true;
        QTest::newRow("store button") << "next" << true;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("cancel button") << "skip" << false;
        QTest::newRow("close button") << "close" << false;
    }
    void nameDialogKeysAndClose()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        // As in the program: the main window filters every key first.
        qApp->installEventFilter(&m_f->w());
        // m_f is still alive when this runs, because cleanup destroys it only after the test
        // function has returned.
        auto unfilter = qScopeGuard([this] { qApp->removeEventFilter(&m_f->w()); });
        std::memset(PresetNameBuffer, 0, sizeof PresetNameBuffer);
        SaveDlg dlg;
        dlg.SetPresetNumber(3);
        QLineEdit *edit = dlg.NameEdit();
        QTest::keyClicks(edit, QStringLiteral("evening"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        int finished = 0;
        connect(&dlg, &QDialog::finished, this, [&] { ++finished; });
        if (how == QLatin1String("return"))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            QTest::mouseClick(dlg.findChild<QPushButton *>(how == QLatin1String("next") ? QStringLiteral("QB_next")
                                                           : how == QLatin1String("skip") ? QStringLiteral("QB_skip")
                                                                                          : QStringLiteral("QB_CloseDlg")),
                              Qt::LeftButton);
        // Counts the signal, since a way of closing that finished the dialog twice would go
        // unnoticed if only the result were checked.
        QCOMPARE(finished, 1);
        QCOMPARE(dlg.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Only the accepting ways may fill the buffer; after a rejection it must still be empty
        // although a name had been typed.
        QCOMPARE(NameFieldToString(PresetNameBuffer, 16), accepted ? QStringLiteral("evening") : QString());
    }

    void nameDialogDrag()
    {
        SaveDlg dlg;
        dlg.SetPresetNumber(1);
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Read after showing, because the window system may place the dialog somewhere other than
        // requested.
        const QPoint start = dlg.pos();
        // Below the title band: no move.
        QTest::mousePress(&dlg, Qt::LeftButton, Qt::NoModifier, QPoint(150, 60));
        // Built by hand so that the left button counts as held during the move, which is what
        // makes it a drag. The travel, 40 right and 30 down, is the same as in the second attempt;
        // only the height of the press differs, 60 against 10.
        QMouseEvent move1(QEvent::MouseMove, QPoint(190, 90), dlg.mapToGlobal(QPoint(190, 90)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &move1);
        QTest::mouseRelease(&dlg, Qt::LeftButton, Qt::NoModifier, QPoint(190, 90));
        QCOMPARE(dlg.pos(), start);
        // In it: the dialog follows.
        QTest::mousePress(&dlg, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
        // Taken before the event is sent, while the dialog is still at its starting place;
        // afterwards the same local point would map elsewhere.
        const QPoint global = dlg.mapToGlobal(QPoint(190, 40));
        QMouseEvent move2(QEvent::MouseMove, QPoint(190, 40), global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &move2);
        QCOMPARE(dlg.pos(), start + QPoint(40, 30));
    }

    void presetPanelUnlinked()
    {
        MCUPreset_Load_Save_Dlg *panel = Home()->PresetPanel();
        // Preset 1 has a stored name, yet without a link its button must show the numbered default
        // like the others.
        SetGbkName(StoredGroups[0].header.name, 14, QStringLiteral("kept"));
        EditSystem.SysBlock52.currentPreset = 0;
        Home()->RefreshFromData();
        for (int i = 0; i < StoredGroupCount; ++i)
            QCOMPARE(panel->PresetButton(i)->CurrentText(), QStringLiteral("预置%1").arg(i + 1));
        // A byte copy of the header, the system data and the stored groups, compared at the end to
        // show that none of the refused actions touched them.
        const QByteArray before = Bytes(EditBlock.header) + Bytes(EditSystem) + Bytes(StoredGroups);
        int runs = 0;
        // Answers any modal dialog with Accepted and counts it. If a name dialog opened in spite
        // of the missing link, it would go through and the count would show it.
        ModalHook::SetForTests([&](QDialog *) { ++runs; return int(QDialog::Accepted); });
        for (bool load : {true, false}) {
            panel->ShowMode(load);
            // Emptied on each pass, so loading and storing must each produce exactly one notice.
            Shown().shown.clear();
            QTest::mouseClick(panel->PresetButton(2), Qt::LeftButton);
            QVERIFY(!panel->PresetButton(2)->isChecked());
            QCOMPARE(Shown().texts(), QStringList{QStringLiteral("未连接设备")});
            QCOMPARE(Shown().shown[0].ms, 2200);
        }
        Shown().answer = 1;
        Shown().shown.clear();
        panel->DeletePreset(1);
        // The order matters: the question comes first, and the missing link is reported only after
        // it has been answered.
        QCOMPARE(Shown().texts(), (QStringList{QStringLiteral("确定删除预置1？"), QStringLiteral("未连接设备")}));
        QCOMPARE(runs, 0);
        QCOMPARE(Bytes(EditBlock.header) + Bytes(EditSystem) + Bytes(StoredGroups), before);
        QVERIFY(!PresetOpRequest && !McuRecallRequest && !McuStoreRequest);
        QCOMPARE(DeleteGroupRequest.load(), 0);
    }

    // The link's signal of a changed current preset moves the highlight; 0 selects none.
    void highlightFollowsTheCurrentPreset()
    {
        MCUPreset_Load_Save_Dlg *panel = Home()->PresetPanel();
        // 4 comes first so that 0 has a highlight to remove. 9 lies beyond the last preset and
        // must select none either, and 6 then shows that the highlight returns.
        for (int current : {4, 0, 9, 6}) {
            EditSystem.SysBlock52.currentPreset = uint8_t(current);
            Home()->Slot_update_focus_PG();
            for (int i = 0; i < StoredGroupCount; ++i)
                QCOMPARE(panel->PresetButton(i)->IsSelected(), current >= 1 && current <= 6 && i == current - 1);
        }
    }

    void languages()
    {
        QVERIFY(m_f->link());
        QVERIFY(m_f->settle());
        // Linked this time, so button 2 shows its stored name, which must survive every language
        // change, while the unnamed button 1 follows the language.
        SetGbkName(StoredGroups[1].header.name, 14, QStringLiteral("kept"));
        // The language object is shared by the whole program. Ending on 2 leaves it in Chinese,
        // which the texts in the other tests expect.
        for (int id : {1, 3, 2}) {
            SetLanguage::Instance()->ChangeLanguage(id);
            QCOMPARE(SetLanguage::Instance()->CurrentLanguage(), id);
            m_f->w().RetranslateAll();
            MCUPreset_Load_Save_Dlg *panel = Home()->PresetPanel();
            QCOMPARE(panel->PresetButton(1)->CurrentText(), QStringLiteral("kept"));
            const QString prefix = id == 1 ? QStringLiteral("Preset ") : id == 3 ? QStringLiteral("プリセット") : QStringLiteral("预置");
            QCOMPARE(panel->PresetButton(0)->CurrentText(), prefix + QStringLiteral("1"));
            const QString mix = Home()->MixPanel()->findChild<QLabel *>(QStringLiteral("main_Title_Label"))->text();
            QCOMPARE(mix, id == 1 ? QStringLiteral("Mix  source selection") : id == 3 ? QStringLiteral("ミックスソース選択") : QStringLiteral("辅助音源选择"));
        }
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The moc file included
// after it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestHome)
#include "test_home.moc"
