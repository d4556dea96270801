// Services of the main window to the pages: key and wheel rules, the focus list, mute
// propagation, the channel strips' copy/paste menu and the tool windows.
#include "support/PrivateSettings.h"
#include "app/MainGain_Dlg.h"
#include "app/SkinLoader.h"
#include "app/USBTempForm.h"
#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "model/TimeScale.h"
#include "pages/input/MixerForm.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/EQForm.h"
#include "pages/output/SetLinkDlg.h"
#include "resources/Resources.h"
#include "support/WidgetHelpers.h"
#include "tools/DelayOFFDlg.h"
#include "tools/RTADlg.h"
#include "tools/SignalGenDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/QMsgBox.h"
#include "widgets/WidgetHooks.h"
#include "widgets/myPushButton.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSettings>
#include <QtTest>

using widgethelpers::PlatformWheel;

namespace {

// Builds the event for a direct call of HandleKeyPress. Nothing is posted or sent, so neither
// focus nor an event filter takes part, and the return value is that of the key rule alone.
QKeyEvent Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, mods);
}

// Delivers one wheel event to the target synchronously. It goes through the application object, so
// a filter installed on qApp sees it first. A delta of 120 is one notch in Qt's units of an eighth
// of a degree, and a negative delta turns the other way.
bool SendWheel(QWidget *target, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(target->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(target, &event);
}

// Focus tests need an active window, because QApplication::focusWidget() is null without one. A
// failed wait marks the test as failed but returns only from this helper.
void Activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The menu hook of the widget library takes a plain function: these record what it saw.
QList<bool> g_menuEnabled;
// The enabled flags and the data strings run in parallel, one entry for each action in menu order.
QStringList g_menuData;
// Index of the action to pick in the next menu; -1 answers as if the menu had been dismissed.
int g_menuChoice = -1;

// Stands in for running a popup menu. It notes the state of each action and returns at once, so a
// test neither blocks nor needs a mouse.
QAction *AnswerMenu(QMenu *menu, const QPoint &)
{
    // Cleared on each call, so the lists describe the latest menu and do not grow over several.
    g_menuEnabled.clear();
    g_menuData.clear();
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        g_menuEnabled << a->isEnabled();
        g_menuData << a->data().toString();
    }
    // An index past the end also answers null, so a menu shorter than a test expects picks nothing
    // instead of reading outside the list.
    return g_menuChoice >= 0 && g_menuChoice < actions.size() ? actions.at(g_menuChoice) : nullptr;
}

} // namespace

// The tests work on program-wide data such as EditBlock, EditSystem and the current channel
// numbers, which the window and its pages read and write. Each test makes its own Zelvan after
// init has reset that data, then compares the data with what the widgets show.
class TestPageServices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    // Runs once before all tests. The menu hook stays replaced for the whole run, and the settings
    // directory is a member so that it lasts until the test object is gone.
    void initTestCase()
    {
        QVERIFY(UsePrivateSettings(m_settingsDir));
        InitResources();
        TimeScale::SetFactorForTests(0.01);
        WidgetHooks::execMenu = &AnswerMenu;
    }

    // Qt Test calls this before each test function and again before each data row, so no row
    // starts from values that the row before it left behind.
    void init()
    {
        InitAllData();
        LoadTheme(0);
        UiScale = 1.0f;
        LanguageId = 2;
        // The mute tests read on == 0 as muted, so all outputs must begin at 1 for a muted channel
        // to mean something.
        for (OutChannelData &out : EditBlock.outputs)
            out.ctrl.on = 1;
        // A choice left by an earlier test would otherwise pick an action in the next menu.
        g_menuChoice = -1;
        // copyPasteMenu installs a hook that refers to one of its local variables. Replacing it
        // here keeps it from being called after that variable is gone.
        ModalHook::SetForTests({});
    }

    void tabSelectsTheNextChannel()
    {
        Zelvan w;
        // The page buttons are indexed 0 home, 1 input, 2 output, 3 delay and 4 mixer. The page
        // shown decides which channel number the Tab key moves.
        w.PageButtons().at(2)->click();
        CurOutputChannel = 12;
        QKeyEvent tab = Key(Qt::Key_Tab);
        QVERIFY(w.HandleKeyPress(&tab));
        QCOMPARE(CurOutputChannel, 13);
        // Output 13 is the last one: from 12 the first Tab gives 13 and the second wraps to 0.
        QVERIFY(w.HandleKeyPress(&tab));
        QCOMPARE(CurOutputChannel, 0);

        w.PageButtons().at(1)->click();
        // Input 16 is the last one, so a single Tab is enough to wrap.
        CurInputChannel = 16;
        QVERIFY(w.HandleKeyPress(&tab));
        QCOMPARE(CurInputChannel, 0);

        // Other pages take the Tab and do nothing with it.
        w.PageButtons().at(3)->click();
        // True only says that the key was consumed; the unchanged channel numbers below show that
        // it had no effect.
        QVERIFY(w.HandleKeyPress(&tab));
        QCOMPARE(CurOutputChannel, 0);
        QCOMPARE(CurInputChannel, 0);
    }

    // With locked data the Tab is not consumed, the channel stays, and the focus list shrinks to
    // the master volume box, the one value that can still be reached by key.
    void lockedDataLeavesTabAndTheFocusListAlone()
    {
        Zelvan w;
        SetLockMarks(true);
        // The marks are set before the refresh, so the pages are brought up to date with the lock
        // already in force when the focus list is read.
        w.RefreshAllPages(false);
        w.PageButtons().at(2)->click();
        CurOutputChannel = 4;
        QKeyEvent tab = Key(Qt::Key_Tab);
        QVERIFY(!w.HandleKeyPress(&tab));
        QCOMPARE(CurOutputChannel, 4);
        QCOMPARE(w.FocusList(), QList<NumSpin *>{w.Form()->QMainGainWidget->Spin()});
    }

    // Inside the block a move may jump a whole band, which is three boxes: from 10 to 13 or back
    // to 7. With inBlock false the same position moves by one, from 10 to 11.
    void focusMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("inBlock");
        QTest::addColumn<int>("to");
        // One master-volume box, then 10 input bands (indexes 1..30), then 4 panel boxes.
        QTest::newRow("right, next band") << 10 << true << true << 13;
        QTest::newRow("left, previous band") << 10 << false << true << 7;
        QTest::newRow("right, graphic mode") << 10 << true << false << 11;
        // A jump of three from index 2 would give -1, so the move ends on the entry just before
        // the block.
        QTest::newRow("left from the first band leaves the block") << 2 << false << true << 0;
        // A jump from 29 would give 32 and skip a panel box; the move stops at 31, the first entry
        // after the block.
        QTest::newRow("right from the last band leaves the block") << 29 << true << true << 31;
        // The list has 1 + 30 + 4 = 35 entries, so 34 is the last one and its right neighbour is
        // 0.
        QTest::newRow("right from the last entry wraps") << 34 << true << false << 0;
        QTest::newRow("left from the first entry wraps") << 0 << false << false << 34;
        QTest::newRow("outside the block one step") << 32 << true << true << 33;
    }
    void focusMoves()
    {
        QFETCH(int, from);
        QFETCH(bool, forward);
        QFETCH(bool, inBlock);
        QFETCH(int, to);
        FocusIndexes idx;
        // The block starts at 1, and 31 is the first index after it. 2 and 3 lie in the first band
        // (1 to 3), 28 and 29 in the last (28 to 30).
        idx = {1, 31, 2, 3, 28, 29};
        // The target is worked out from plain numbers through a static function, so no window or
        // widget is needed here.
        QCOMPARE(Zelvan::FocusMoveTarget(from, 35, forward, idx, inBlock), to);
    }

    void focusListKeys()
    {
        Zelvan w;
        Activate(&w);
        // Three boxes of a known range after the mixer page's own, so that the steps are ours.
        QList<NumSpin *> ours;
        for (int i = 0; i < 3; ++i) {
            // The mixer page is the parent: it owns the box and deletes it, and being below that
            // page is what brings the box into the list.
            auto *spin = new NumSpin(w.Mixer());
            spin->SetRange(0, 100);
            spin->SetValueType(NumSpin::KindPlain, false);
            spin->SetCheckedValue(50);
            ours << spin;
        }
        // A box that cannot be edited must be left out of the list, or the arrow keys would stop
        // at it.
        auto *disabled = new NumSpin(w.Mixer());
        disabled->setEnabled(false);
        // The list depends on the page shown, so the mixer page is opened before the list is read.
        w.PageButtons().at(4)->click();
        const QList<NumSpin *> list = w.FocusList();
        QVERIFY(!list.contains(disabled));
        QVERIFY(list.size() >= 4);
        QCOMPARE(list.first(), w.Form()->QMainGainWidget->Spin());

        // Must be above 0 because the master volume box holds the first place.
        const int at = list.indexOf(ours.first());
        QVERIFY(at > 0);
        // The three boxes must follow each other in the order they were made, since the Left and
        // Right checks below rely on at and at + 1 being neighbours.
        QCOMPARE(list.mid(at, 3), ours);
        NumSpin *second = list.at(at);
        second->setFocus();
        QVERIFY(second->hasFocus());
        QKeyEvent up = Key(Qt::Key_Up);
        QVERIFY(w.HandleKeyPress(&up));
        // The box started at 50, so one Up gives 51.
        QCOMPARE(second->value(), 51);
        QKeyEvent right = Key(Qt::Key_Right);
        QVERIFY(w.HandleKeyPress(&right));
        QVERIFY(list.at(at + 1)->hasFocus());
        QKeyEvent left = Key(Qt::Key_Left);
        QVERIFY(w.HandleKeyPress(&left));
        QVERIFY(second->hasFocus());

        // Return on the last entry commits it and goes round to the first.
        NumSpin *last = list.last();
        last->setFocus();
        // The text is put straight into the box's inner line edit, as if typed and not yet
        // confirmed.
        last->findChild<QLineEdit *>()->setText(QStringLiteral("77"));
        // The overload is named by its signature text, and its first argument is read below as the
        // new value.
        QSignalSpy committed(last, SIGNAL(spinValue_Changed(int, int)));
        QKeyEvent enter = Key(Qt::Key_Return);
        QVERIFY(w.HandleKeyPress(&enter));
        // Committed by the key (and once more as it loses the focus).
        QVERIFY(committed.count() >= 1);
        // Looks at the first emission, the one made by the key, so that a second one from the loss
        // of focus does not matter.
        QCOMPARE(committed.first().first().toInt(), 77);
        QCOMPARE(last->value(), 77);
        QVERIFY(list.first()->hasFocus());
    }

    // With the slider focused, Up and Down change the master volume by one and are consumed, while
    // Left returns false and stays free for others.
    void focusedSliderTakesUpAndDown()
    {
        Zelvan w;
        Activate(&w);
        EditSystem.SysBlock5.masterVolume = 20;
        // The value was written straight into the data, so the widgets must be refreshed or the
        // step would start from their old position.
        w.RefreshMainGain();
        PixmapSlider *slider = w.Form()->QMainGainWidget->Slider();
        slider->setFocus();
        QKeyEvent up = Key(Qt::Key_Up);
        QVERIFY(w.HandleKeyPress(&up));
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), 21);
        QKeyEvent down = Key(Qt::Key_Down);
        QVERIFY(w.HandleKeyPress(&down));
        QVERIFY(w.HandleKeyPress(&down));
        // Two Downs from 21 give 20 and then 19.
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), 19);
        QKeyEvent other = Key(Qt::Key_Left);
        QVERIFY(!w.HandleKeyPress(&other));
    }

    void returnAndEscapeStopAtTheFilterExceptInFileDialogs()
    {
        Zelvan w;
        // Installed on the application, not on one widget, so that the window also sees keys meant
        // for dialogs that are not its children.
        qApp->installEventFilter(&w);
        QDialog dialog;
        auto *edit = new QLineEdit(&dialog);
        Activate(&dialog);
        edit->setFocus();
        // A plain QDialog rejects itself on Escape, so its staying open shows that the key was
        // stopped before it arrived.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());

        // The framework's own file dialog keeps its Escape (and Return).
        QFileDialog files(nullptr, QStringLiteral("open"), QDir::tempPath());
        // A native dialog is not built from Qt widgets: it would give no focus widget to send the
        // key to and would not pass the filter.
        files.setOption(QFileDialog::DontUseNativeDialog);
        Activate(&files);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!files.isVisible());
        QCOMPARE(files.result(), int(QDialog::Rejected));

        // An open signal generator changes nothing for the other windows.
        w.SLOT_Show_SignalGenDlg();
        Activate(&dialog);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // Taken off while the dialogs still exist, so that the events of their destruction no
        // longer pass through the window.
        qApp->removeEventFilter(&w);
    }

    void escapeNeverClosesTheMainWindow()
    {
        Zelvan w;
        qApp->installEventFilter(&w);
        Activate(&w);
        w.SLOT_Show_SignalGenDlg();
        QVERIFY(w.SignalGen());
        // The generator may have taken the activation when it opened, so the main window is made
        // active again before the keys are sent.
        Activate(&w);
        // Falls back to the window when no child has the focus, since the key needs a widget to go
        // to.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(focus, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        // Once the generator is gone the main window is still the program's window.
        w.SLOT_CloseSignalGenDlg();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        qApp->removeEventFilter(&w);
    }

    // Qt offers a wheel event that nobody accepts to the parent widget next, and a filter on the
    // application sees each of these deliveries. A notch counted per delivery would move the value
    // further the deeper the widget lies.
    void oneWheelNotchIsOneStepWhereverThePointerIs()
    {
        Zelvan w;
        qApp->installEventFilter(&w);
        Activate(&w);
        EditSystem.SysBlock5.masterVolume = 20;
        w.RefreshMainGain();
        PixmapSlider *slider = w.Form()->QMainGainWidget->Slider();
        slider->setFocus();
        QVERIFY(slider->hasFocus());
        // Widgets at different depths below the window: each notch must act once.
        const QList<QWidget *> targets = {slider, w.Form()->QBtn_RTA_gui, w.Mixer(), w.Form()->QTemp_widget->LinkButton(), &w};
        // Each target goes one notch up and one down, 20 to 21 and back, so the next target starts
        // from the same value and a double step shows at once.
        int expected = 20;
        for (QWidget *target : targets) {
            PlatformWheel(target, 120);
            ++expected;
            QCOMPARE(int(EditSystem.SysBlock5.masterVolume), expected);
            PlatformWheel(target, -120);
            --expected;
            QCOMPARE(int(EditSystem.SysBlock5.masterVolume), expected);
        }
        qApp->removeEventFilter(&w);
    }

    void returnOnTheLinkButtonStartsNoLink_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("active window") << true;
        // Without a window manager the framework never makes the window active: the key still
        // goes to the window's focus widget, while the application knows no focus widget.
        QTest::newRow("no active window") << false;
    }

    // Each row runs the same keys with a different view of the focus: with an active window both
    // the window and the application know the focused button, without one only the window does.
    void returnOnTheLinkButtonStartsNoLink()
    {
        QFETCH(bool, active);
        Zelvan w;
        qApp->installEventFilter(&w);
        if (active) {
            Activate(&w);
        } else {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Clears the application's idea of an active window even if the platform made it
            // active on showing.
            QApplication::setActiveWindow(nullptr);
        }
        myPushButton *link = w.Form()->QTemp_widget->LinkButton();
        QSignalSpy clicks(link, &QPushButton::clicked);
        QSignalSpy asks(w.Form()->QTemp_widget, &USBTempForm::usbClick);
        link->setFocus();
        // The next two checks secure the precondition of the row; without them the keys could pass
        // for the wrong reason.
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(link));
        QCOMPARE(QApplication::focusWidget() == nullptr, !active);
        QTest::keyClick(link, Qt::Key_Return);
        // The keypad key has its own code, Key_Enter, so a rule written for Key_Return alone would
        // miss it.
        QTest::keyClick(link, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks.count(), 0);
        // Counted apart from the clicks, because the form could ask for a link by a way other than
        // the button's own signal.
        QCOMPARE(asks.count(), 0);
        qApp->removeEventFilter(&w);
    }

    // Escape must be stopped while Return still closes the box. Qt looks for a matching shortcut
    // before it delivers the key press, so a shortcut can act on a key that the filter would stop.
    void messageBoxKeepsReturnThroughItsShortcut()
    {
        Zelvan w;
        qApp->installEventFilter(&w);
        QMsgBox box(nullptr, QStringLiteral("text"), MsgKindInfo, MsgLayoutOk, 0);
        Activate(&box);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(box.isVisible());
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
        qApp->removeEventFilter(&w);
    }

    // The handler returns false for copy and paste even when they act, so the result is read from
    // the copied flags and the channel data.
    void ctrlCopyAndPasteOnTheEqPages()
    {
        Zelvan w;
        w.PageButtons().at(2)->click();
        CurOutputChannel = 3;
        EditBlock.outputs[3].ctrl.gain = 555;
        QKeyEvent paste = Key(Qt::Key_V, Qt::ControlModifier);
        // Tried before anything was copied, which must be harmless.
        QVERIFY(!w.HandleKeyPress(&paste));
        QKeyEvent copy = Key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w.HandleKeyPress(&copy));
        QVERIFY(w.OutputCopied());
        QVERIFY(!w.InputCopied());
        CurOutputChannel = 6;
        QVERIFY(!w.HandleKeyPress(&paste));
        // The copy taken from output 3 carries its gain of 555 over to output 6.
        QCOMPARE(int(EditBlock.outputs[6].ctrl.gain), 555);

        // The home page copies nothing.
        w.PageButtons().at(0)->click();
        EditBlock.inputs[0].ctrl.gain = 444;
        // The return value is of no interest here; the input copy staying unset is what counts.
        w.HandleKeyPress(&copy);
        QVERIFY(!w.InputCopied());
    }

    void wheelStepsTheFocusedBoxWherever()
    {
        Zelvan w;
        qApp->installEventFilter(&w);
        Activate(&w);
        EditSystem.SysBlock5.masterVolume = 10;
        w.RefreshMainGain();
        NumSpin *master = w.Form()->QMainGainWidget->Spin();
        master->setFocus();
        // The pointer is over the mixer page, but the focused master volume box takes the step.
        QVERIFY(SendWheel(w.Mixer(), 120));
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), 11);
        SendWheel(w.Form()->QBtn_RTA_gui, -120);
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), 10);

        // The power-off delay dialog's box while it has the focus.
        EditSystem.SysBlock6.powerOffDelay = 5;
        DelayOFFDlg delay;
        Activate(&delay);
        QSpinBox *box = delay.findChild<QSpinBox *>();
        box->setFocus();
        // Sent to the dialog and not to the box, which proves that the focus and not the target
        // picks the box: 5 goes to 6, then two notches down give 4.
        SendWheel(&delay, 120);
        QCOMPARE(int(EditSystem.SysBlock6.powerOffDelay), 6);
        SendWheel(&delay, -120);
        SendWheel(&delay, -120);
        QCOMPARE(int(EditSystem.SysBlock6.powerOffDelay), 4);
        qApp->removeEventFilter(&w);
    }

    // Each row lists groups as flat pairs, so 2, 1, 5, 1 puts outputs 2 and 5 into group 1. The
    // clicked output is 2 in all rows and is therefore in each expected list.
    void mutePropagation_data()
    {
        QTest::addColumn<QVector<int>>("groups"); // output, group pairs
        QTest::addColumn<bool>("muteOption");
        QTest::addColumn<bool>("bridge8");
        QTest::addColumn<QVector<int>>("muted");
        QTest::newRow("link group follows") << QVector<int>{2, 1, 5, 1, 9, 1} << true << false
                                            << QVector<int>{2, 5, 9};
        QTest::newRow("mute option off") << QVector<int>{2, 1, 5, 1, 9, 1} << false << false << QVector<int>{2};
        QTest::newRow("other group untouched") << QVector<int>{2, 1, 5, 2} << true << false << QVector<int>{2};
        // Output 5 has a group but output 2 was given none, so there is nobody to follow it.
        QTest::newRow("unlinked channel") << QVector<int>{5, 1} << true << false << QVector<int>{2};
        // Output 9 is in no group here. It is muted because 8 follows 2 through the link and 9 is
        // bridged with 8.
        QTest::newRow("bridged partner follows") << QVector<int>{2, 1, 8, 1} << true << true
                                                 << QVector<int>{2, 8, 9};
        QTest::newRow("partner of an unbridged pair") << QVector<int>{2, 1, 8, 1} << true << false
                                                      << QVector<int>{2, 8};
    }
    void mutePropagation()
    {
        QFETCH(QVector<int>, groups);
        QFETCH(bool, muteOption);
        QFETCH(bool, bridge8);
        QFETCH(QVector<int>, muted);
        Zelvan w;
        // Takes two entries at a time; the bound i + 1 keeps an incomplete pair from being read.
        for (int i = 0; i + 1 < groups.size(); i += 2)
            EditBlock.outputs[groups.at(i)].ctrl.linkGroup = uint8_t(groups.at(i + 1));
        w.RefreshAllPages(true);
        OutputLinkOptions[LinkMute] = muteOption;
        SetBtlMode(8, bridge8);
        EditBlock.outputs[2].ctrl.on = 0; // the strip wrote its own channel
        // Called directly, as the strip's signal would do it, after the strip has written its own
        // channel.
        w.SLOT_CHMute_Clicked(2, 0);
        // Goes over all outputs, not just the expected ones, so a channel muted by mistake fails
        // as well.
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            const bool expectMuted = muted.contains(ch);
            QCOMPARE(EditBlock.outputs[ch].ctrl.on == 0, expectMuted);
            // The clicked strip refreshes itself; the window refreshes the others.
            if (ch != 2)
                QCOMPARE(w.OutputEq()->strips.at(ch)->ShowsMuted(), expectMuted);
        }
        // No real click happened, so strip 2 still shows the state of the earlier refresh. This
        // proves that the window leaves the clicked strip alone.
        QVERIFY(!w.OutputEq()->strips.at(2)->ShowsMuted());
    }

    // Here the change comes from the generator, so no strip has refreshed itself and the window
    // must refresh channel 10 as well, together with its bridged partner 11.
    void muteFromTheGeneratorRefreshesTheStrip()
    {
        Zelvan w;
        w.SLOT_Show_SignalGenDlg();
        SignalGenDlg *gen = w.SignalGen();
        QVERIFY(gen);
        SetBtlMode(10, true);
        // Both data values are set by the test itself, so only the refreshing of the strips is
        // checked; strip 9 serves as the untouched neighbour.
        EditBlock.outputs[10].ctrl.on = 0;
        EditBlock.outputs[11].ctrl.on = 0;
        emit gen->chMute_Clicked(10, 2);
        QVERIFY(w.OutputEq()->strips.at(10)->ShowsMuted());
        QVERIFY(w.OutputEq()->strips.at(11)->ShowsMuted());
        QVERIFY(!w.OutputEq()->strips.at(9)->ShowsMuted());
    }

    void copyPasteMenu()
    {
        Zelvan w;
        // Nothing copied yet: paste is disabled on both sides.
        w.ShowCopyPasteMenu(ChannelKindOutput, 3, QPoint(10, 10));
        // The entries are copy, paste and link; only paste depends on an earlier copy.
        QCOMPARE(g_menuEnabled, (QList<bool>{true, false, true}));
        // Each string begins with the index of its entry and ends with the channel the menu was
        // opened for, here 3.
        QCOMPARE(g_menuData, (QStringList{QStringLiteral("0_4_3"), QStringLiteral("1_4_3"), QStringLiteral("2_4_3")}));

        EditBlock.outputs[3].xover.hpfFreq = 123;
        g_menuChoice = 0;
        w.ShowCopyPasteMenu(ChannelKindOutput, 3, QPoint(10, 10));
        QVERIFY(w.OutputCopied());
        g_menuChoice = -1;
        // Inputs and outputs keep separate copies, so a copied output must not enable paste on the
        // input side.
        w.ShowCopyPasteMenu(ChannelKindInput, 0, QPoint(10, 10));
        QCOMPARE(g_menuEnabled, (QList<bool>{true, false, true}));
        w.ShowCopyPasteMenu(ChannelKindOutput, 7, QPoint(10, 10));
        QCOMPARE(g_menuEnabled, (QList<bool>{true, true, true}));

        g_menuChoice = 1;
        w.ShowCopyPasteMenu(ChannelKindOutput, 7, QPoint(10, 10));
        // The value 123 was copied from output 3 and pasted into output 7, the channel of the
        // second menu.
        QCOMPARE(int(EditBlock.outputs[7].xover.hpfFreq), 123);

        int mode = 0;
        // The hook gets the dialog while it is alive, notes its mode and answers Rejected, as if
        // the user had cancelled.
        ModalHook::SetForTests([&mode](QDialog *d) {
            if (auto *link = qobject_cast<SetLinkDlg *>(d))
                mode = link->Mode();
            return int(QDialog::Rejected);
        });
        g_menuChoice = 2;
        w.ShowCopyPasteMenu(ChannelKindInput, 5, QPoint(10, 10));
        QCOMPARE(mode, ChannelKindInput);
    }

    void analyserClosedFromItsOwnSignal()
    {
        Zelvan w;
        w.on_QBtn_RTA_gui_clicked();
        // A QPointer turns null by itself when the window is deleted, so the test can tell a
        // forgotten window from a deleted one.
        QPointer<RTADlg> first = w.Analyser();
        QVERIFY(first);
        w.on_QBtn_RTA_gui_clicked();
        // A second click while the window is open must keep the existing one and not make another.
        QCOMPARE(w.Analyser(), first.data());
        // The window's close signal runs while the window is still inside its own close handling.
        first->close();
        // The main window forgets the analyser at once, so a new click can open a fresh one even
        // before the old one is deleted.
        QVERIFY(!w.Analyser());
        // The object must still exist at this point: deleting it inside its own close handling
        // would destroy it under the running code.
        QVERIFY(first);
        // The deletion waits for the event loop, which this check runs until the pointer is null.
        QTRY_VERIFY(!first);
        w.on_QBtn_RTA_gui_clicked();
        QVERIFY(w.Analyser());
    }

    // Same life cycle as the analyser: opened once, forgotten as soon as it closes, and deleted
    // later from the event loop.
    void generatorWindowOpensOnceAndClears()
    {
        Zelvan w;
        w.SLOT_Show_SignalGenDlg();
        QPointer<SignalGenDlg> gen = w.SignalGen();
        w.SLOT_Show_SignalGenDlg();
        QCOMPARE(w.SignalGen(), gen.data());
        gen->close();
        QVERIFY(!w.SignalGen());
        QTRY_VERIFY(!gen);
    }
};

// Makes the QApplication and runs the private slots. The moc file is included after it because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPageServices)
#include "test_page_services.moc"
