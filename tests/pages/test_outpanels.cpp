// The output EQ page's gain and phase panel and its two crossover panels, driven with real
// events in the main window, and the link settings dialog opened from the options menu.
#include "app/test_linkctl_fixture.h"

#include "app/OptionsMenuBtn.h"
#include "model/Conversions.h"
#include "model/LinkRules.h"
#include "pages/input/InputEQForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/HPFForm.h"
#include "pages/output/PhaseGainForm.h"
#include "pages/output/SetLinkDlg.h"
#include "support/WidgetHelpers.h"
#include "widgets/CustomButton.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/EQFilter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace linkctl;

namespace {

// Returns a reference into EditBlock, so a test that assigns through it changes the edited data at
// once. The panels learn of such a write only through a refresh, which is why ShowOutput comes
// after the setup.
OutChannelData &Out(int ch) { return EditBlock.outputs[ch]; }

// Leaves exactly the listed output options on by clearing the whole array first, so options left
// over from an earlier test cannot link anything. The input side's options are not touched.
void SetOptions(std::initializer_list<int> on)
{
    for (bool &o : OutputLinkOptions)
        o = false;
    for (int i : on)
        OutputLinkOptions[i] = true;
}

// The group is held twice, in OutputLinkGroup and in the output's own record, and both are written
// so that they agree. Only output ch is written: a bridged right output differs from its left one
// after this until SyncBtlPartner runs.
void SetGroup(int ch, int group)
{
    OutputLinkGroup[ch] = group;
    Out(ch).ctrl.linkGroup = uint8_t(group);
}

// Types text into an entry as the user does: click, select all, type, Enter.
void Type(NumSpin *spin, const QString &text)
{
    // The click has to give the entry the focus before any key is sent, because the keys below go
    // to whichever widget holds it.
    QTest::mouseClick(spin->Editor(), Qt::LeftButton);
    // On a timeout this macro marks the test failed and returns from Type only, so the calling
    // test still runs on to its next line.
    QTRY_VERIFY(spin->hasFocus());
    // With the old text selected, the typed characters replace it. Without this, "3" would be
    // inserted into the number already shown.
    spin->Editor()->selectAll();
    // Keys go where the window system sends them: to the focus widget.
    QWidget *target = QApplication::focusWidget();
    QTest::keyClicks(target, text);
    // Enter ends the input. The tests compare the stored data right after this call, so the text
    // has to be taken over here and not at a later loss of focus.
    QTest::keyClick(target, Qt::Key_Return);
}

// Drags the slider's handle to where it shows `value`.
void DragTo(PixmapSlider *slider, int value)
{
    // The press lands on the middle of the handle where it stands now, so the gesture is a drag of
    // the handle and not a click on the groove.
    const QPoint start = slider->HandleRect().center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    int x = -1;
    // Starts above any distance a slider can give, so the first pixel is accepted and later ones
    // have to beat it.
    int best = 1 << 30;
    for (int px = 0; px < slider->width(); ++px) {
        const int d = std::abs(slider->ValueAtPixel(px) - value);
        // The strict comparison keeps the leftmost of several equally near pixels. If no pixel
        // maps exactly to the value, the nearest one is used, so a test must ask for values the
        // slider's width can resolve.
        if (d < best) {
            best = d;
            x = px;
        }
    }
    // The pointer keeps the height of the press and jumps to the target in a single move, so the
    // panel sees one change and no intermediate values.
    widgethelpers::Move(slider, QPoint(x, start.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, start.y()));
}

// Compares the raw bytes of two complete records, so bands, crossover, gain and link group all
// have to match, not just the field a test edited.
bool SameRecord(int a, int b)
{
    return std::memcmp(&Out(a), &Out(b), sizeof(OutChannelData)) == 0;
}


} // namespace

// Each test follows the same order: write EditBlock and the link globals, call ShowOutput, send
// real events to the widgets, then compare the widgets with the records. Tests with a processor
// also let the fixture settle before reading what it received. The link options are not reset by
// init, so a test that depends on them sets them itself.
class TestOutPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;

    // The page and its panels are looked up again at each call, because every test runs with a new
    // fixture and a kept pointer would refer to the window of an earlier one.
    EQForm *page() { return m_f->w().OutputEq(); }
    PhaseGainForm *gainPanel() { return page()->findChild<PhaseGainForm *>(QStringLiteral("QCH_GainPhase_Widget")); }
    // Both crossover panels are of the same class, so only the object name tells the high-pass
    // panel from the low-pass one.
    HPFForm *hiPanel() { return page()->findChild<HPFForm *>(QStringLiteral("QCH_Hi_Widget")); }
    HPFForm *loPanel() { return page()->findChild<HPFForm *>(QStringLiteral("QCH_Lo_Widget")); }
    // The search starts at one panel because the two crossover panels use the same child names,
    // such as QSP_HiFreq and QB_HiFreq_switch. A search from the page could find the wrong one. A
    // name that does not exist gives null, which the callers do not check for.
    template <typename T>
    T *in(QWidget *panel, const char *name) { return panel->findChild<T *>(QLatin1String(name)); }

    // Page 2 shown with output ch selected, after the data was set up.
    void ShowOutput(int ch)
    {
        // The page is opened first, then the output is selected, and the refresh comes last so
        // that the widgets take up what the test wrote straight into EditBlock.
        QTest::mouseClick(m_f->w().PageButtons().at(2), Qt::LeftButton);
        page()->SelectOutputChannel(ch);
        page()->RefreshFromData(false);
    }

private slots:
    void initTestCase() { SetUpProgram(); }

    // Runs before every test and before every data row, so each row starts with its own window. A
    // check that fails here keeps the test function itself from running.
    void init()
    {
        m_f = std::make_unique<Fixture>();
        // As at program start: the main window sees every key and wheel turn first.
        qApp->installEventFilter(&m_f->w());
        // The window has to be exposed and active before a test starts, since an entry in an
        // inactive window does not get the keyboard focus that Type waits for.
        m_f->w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_f->w()));
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
        // Stops here if an object name no longer matches, instead of crashing on a null panel
        // inside a test.
        QVERIFY(gainPanel() && hiPanel() && loPanel());
        // Takes all outputs out of their groups, so an edit spreads only to the outputs a test
        // links on purpose.
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            SetGroup(ch, 0);
    }
    // Runs after a failed test too. The modal hook, the lock and the scale are globals, and any of
    // them left set would change the behaviour of the tests that follow.
    void cleanup()
    {
        ModalHook::SetForTests({});
        DataLocked = false;
        UiScale = 1.0f;
        // Qt drops an event filter when the filtering object is destroyed, so the filter installed
        // in init does not have to be removed by hand.
        m_f.reset();
    }

    // ------------------------------------------------------------ gain and phase panel

    void gainMovesLinkedOutputsWithinRange_data()
    {
        QTest::addColumn<bool>("gainOption");
        QTest::newRow("gain option on") << true;
        QTest::newRow("gain option off") << false;
    }
    // Gain is stored in tenths of a dB with 600 as 0 dB, so a typed 3 becomes 630, a change of
    // +30. Linked outputs take the change and not the value: output 1 would reach 680 and stops at
    // 660, while output 2 goes from 0 to 30.
    void gainMovesLinkedOutputsWithinRange()
    {
        QFETCH(bool, gainOption);
        // The second row turns other options on instead of none, which shows that the EQ and
        // crossover options do not carry a gain edit along.
        SetOptions(gainOption ? std::initializer_list<int>{LinkGain} : std::initializer_list<int>{LinkEq, LinkXover});
        // Outputs 0 to 2 share group 1, and output 3 is put in group 2 to show that the change
        // stays inside one group.
        for (int ch : {0, 1, 2, 3})
            SetGroup(ch, ch == 3 ? 2 : 1);
        Out(0).ctrl.gain = 600;
        Out(0).ctrl.on = 0;
        Out(1).ctrl.gain = 650;
        Out(1).ctrl.on = 0;
        Out(2).ctrl.gain = 0;
        Out(3).ctrl.gain = 500;
        ShowOutput(0);

        Type(in<NumSpin>(gainPanel(), "spinBox_CH_Gain"), QStringLiteral("3"));
        QCOMPARE(int(Out(0).ctrl.gain), 630);
        QCOMPARE(int(Out(0).ctrl.on), 1);  // a gain edit switches a muted output on
        QCOMPARE(in<PixmapSlider>(gainPanel(), "QSlider_CH_Gain")->Value(), 63);
        QCOMPARE(int(Out(1).ctrl.gain), gainOption ? 660 : 650);
        QCOMPARE(int(Out(1).ctrl.on), gainOption ? 1 : 0);
        QCOMPARE(int(Out(2).ctrl.gain), gainOption ? 30 : 0);
        QCOMPARE(int(Out(3).ctrl.gain), 500);  // another group

        // The slider and the "+" button take the same road; the button steps 1 dB.
        DragTo(in<PixmapSlider>(gainPanel(), "QSlider_CH_Gain"), 50);
        // From 630 to 500 is a change of -130. Output 2 stood at 30 and would fall to -100, so it
        // stops at 0, the lower end of the range.
        QCOMPARE(int(Out(0).ctrl.gain), 500);
        QCOMPARE(in<NumSpin>(gainPanel(), "spinBox_CH_Gain")->value(), 500);
        QCOMPARE(int(Out(2).ctrl.gain), 0);
        QTest::mouseClick(in<CustomButton>(gainPanel(), "QBtn_DelayAdd"), Qt::LeftButton);
        QTRY_COMPARE(int(Out(0).ctrl.gain), 510);
        // Waits a little after the step has arrived, so that a second step from a repeating button
        // would show in the comparison below.
        QTest::qWait(300);
        QCOMPARE(int(Out(0).ctrl.gain), 510);  // one click, one step
    }

    // Positions up to 12 are worth 50 raw units each, so 5 gives 250 and 12 gives 600. Above 12
    // each position adds 20, so 13 gives 620 and the top position 15 gives 660.
    void subwooferGainUsesPositions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("raw");
        QTest::newRow("bottom") << 0 << 0;
        QTest::newRow("50 per position") << 5 << 250;
        QTest::newRow("0 dB") << 12 << 600;
        QTest::newRow("20 above") << 13 << 620;
        QTest::newRow("top") << 15 << 660;
    }
    // The linked output starts at position 2 and the selected one at 6. Dragging to 15 moves both
    // up by 9, so the linked one is expected at position 11, raw 550. Dragging to 0 asks for
    // position -4, where the expected value depends on how GainSliderToRaw handles a position
    // below the range.
    void subwooferGainUsesPositions()
    {
        QFETCH(int, position);
        QFETCH(int, raw);
        SetOptions({LinkGain});
        // Has to be set before ShowOutput. With this output type the entry is expected to count
        // positions from 0 to 15 instead of showing dB.
        EditSystem.SysBlock6.outputTypes[4] = 24;
        SetGroup(4, 3);
        SetGroup(5, 3);
        Out(4).ctrl.gain = 300;  // position 6
        Out(5).ctrl.gain = 100;  // position 2
        ShowOutput(4);
        NumSpin *spin = in<NumSpin>(gainPanel(), "spinBox_CH_Gain");
        QCOMPARE(spin->ValueType(), int(NumSpin::KindGainStep));
        QCOMPARE(spin->RangeMax(), 15);
        QCOMPARE(spin->value(), 6);
        QCOMPARE(in<QLabel>(gainPanel(), "label_phase_Title")->text(), QStringLiteral("低音相位"));

        DragTo(in<PixmapSlider>(gainPanel(), "QSlider_CH_Gain"), position);
        QCOMPARE(int(Out(4).ctrl.gain), raw);
        QCOMPARE(spin->value(), position);
        // The linked output moves by the same number of positions.
        QCOMPARE(int(Out(5).ctrl.gain), GainSliderToRaw(2 + position - 6));
    }

    void polarityAndBassPhaseFollowOption3_data()
    {
        QTest::addColumn<bool>("polarityOption");
        QTest::newRow("option 3 on") << true;
        QTest::newRow("option 3 off") << false;
    }
    // Phase value 20 is 0 degrees and each step is 2 degrees, so 90 degrees is 20 + 45 = 65. The
    // bass phase has no field of its own: it takes over one EQ band, with the phase value in that
    // band's frequency and a special mode marking it.
    void polarityAndBassPhaseFollowOption3()
    {
        QFETCH(bool, polarityOption);
        SetOptions(polarityOption ? std::initializer_list<int>{LinkPolarity} : std::initializer_list<int>{LinkGain});
        SetGroup(0, 1);
        SetGroup(6, 1);
        // A copy, not a reference, because the row with the option off later needs the linked
        // band's frequency as it was before the edits.
        const EqBand before = Out(6).bands[BassPhaseBand];
        ShowOutput(0);
        // The spy is created before the first edit, so a signal sent too early by any of the edits
        // below would be counted.
        QSignalSpy mapSpy(gainPanel(), &PhaseGainForm::updateEQMap);

        QPushButton *polarity = in<QPushButton>(gainPanel(), "QBtn_Phase");
        QTest::mouseClick(polarity, Qt::LeftButton);
        QCOMPARE(int(Out(0).ctrl.polarity), 1);
        QCOMPARE(polarity->text(), QStringLiteral("反相"));
        QCOMPARE(int(Out(6).ctrl.polarity), polarityOption ? 1 : 0);

        // 90 degrees as the entry shows them is phase value 65.
        Type(in<NumSpin>(gainPanel(), "spinBox_Phase"), QStringLiteral("90"));
        // A reference this time: the checks after the drag back to 0 degrees read the band's new
        // contents through it.
        const EqBand &b = Out(0).bands[BassPhaseBand];
        QCOMPARE(int(b.mode), int(BassPhaseMode));
        QCOMPARE(int(b.freq), 65);
        QCOMPARE(int(b.bwIndex), BassPhaseBwIndex);
        QCOMPARE(in<PixmapSlider>(gainPanel(), "QSlider_Phase")->Value(), 65);
        QCOMPARE(int(Out(6).bands[BassPhaseBand].freq), polarityOption ? 65 : int(before.freq));

        // Back to 0 degrees: an ordinary band again, at its default frequency, gain untouched.
        Out(0).bands[BassPhaseBand].gain = 612;
        DragTo(in<PixmapSlider>(gainPanel(), "QSlider_Phase"), 20);
        QCOMPARE(int(b.mode), 0);
        QCOMPARE(int(b.freq), int(DefaultsBlock.outputs[0].bands[BassPhaseBand].freq));
        QCOMPARE(int(b.gain), 612);
        // Holds for both rows: with the option on, the linked band has followed back to an
        // ordinary band, and with it off, it never became a bass phase band.
        QCOMPARE(int(Out(6).bands[BassPhaseBand].mode), 0);

        // The graph is told once, half a second after the last change.
        QCOMPARE(mapSpy.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(mapSpy.count(), 1, 2000);
        // Longer than the half second delay, so a second signal still on its way would arrive
        // before the count is checked again.
        QTest::qWait(700);
        QCOMPARE(mapSpy.count(), 1);
    }

    // A wheel turn over a focused entry passes the main window's wheel rule and steps once.
    void wheelStepsAFocusedEntryOnce_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("entry");
        QTest::newRow("gain") << QStringLiteral("QCH_GainPhase_Widget") << QStringLiteral("spinBox_CH_Gain");
        QTest::newRow("bass phase") << QStringLiteral("QCH_GainPhase_Widget") << QStringLiteral("spinBox_Phase");
        QTest::newRow("high-pass frequency") << QStringLiteral("QCH_Hi_Widget") << QStringLiteral("QSP_HiFreq");
        QTest::newRow("low-pass slope") << QStringLiteral("QCH_Lo_Widget") << QStringLiteral("spinBox_oct");
    }
    // The expected value comes from the entry's own StepUpFrom before the turn. If the main
    // window's filter and the entry both handled the event, the entry would be two steps on and
    // the comparison would fail.
    void wheelStepsAFocusedEntryOnce()
    {
        QFETCH(QString, panel);
        QFETCH(QString, entry);
        Out(0).ctrl.gain = 500;
        Out(0).xover = {100, 0, 3, 3000, 0, 3};
        ShowOutput(0);
        NumSpin *spin = page()->findChild<QWidget *>(panel)->findChild<NumSpin *>(entry);
        const int expected = spin->StepUpFrom(spin->value());
        // An entry already at its limit would not move at all, and the test would then pass
        // without a step having been made.
        QVERIFY(expected != spin->value());
        QTest::mouseClick(spin->Editor(), Qt::LeftButton);
        QTRY_VERIFY(spin->hasFocus());
        const QPoint at = spin->Editor()->rect().center();
        // An angle of 120 is one notch of an ordinary mouse wheel, so exactly one step is due.
        QWheelEvent wheel(at, spin->Editor()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin->Editor(), &wheel);
        QCOMPARE(spin->value(), expected);
        // Reads the field behind each entry, to show that the step reached the record and not just
        // the display. The bass phase is found in the frequency of its band.
        const int stored = entry == QLatin1String("spinBox_CH_Gain") ? Out(0).ctrl.gain
                         : entry == QLatin1String("spinBox_Phase")   ? Out(0).bands[BassPhaseBand].freq
                         : entry == QLatin1String("QSP_HiFreq")      ? Out(0).xover.hpfFreq
                                                                     : Out(0).xover.lpfSlope;
        QCOMPARE(stored, expected);
    }

    // Every stored value set up here differs from what a locked panel is expected to show, so a
    // panel that still reads the record is caught.
    void lockedPanelsShowFixedValuesAndDefaults()
    {
        Out(2).ctrl.gain = 420;
        Out(2).ctrl.polarity = 1;
        Out(2).bands[BassPhaseBand] = {90, 600, 249, 0, BassPhaseMode};
        Out(2).xover.hpfFreq = 300;
        DefaultsBlock.outputs[2].xover.hpfFreq = 20;
        DefaultsBlock.outputs[2].xover.lpfFreq = 5000;
        // The lock has to be on before ShowOutput, because the refresh in there decides what the
        // panels display.
        DataLocked = true;
        ShowOutput(2);
        // The locked gain is the top of the range, 660 or slider position 66, although the record
        // holds 420. The phase entry likewise shows 20, which is 0 degrees, and not the stored 90.
        QCOMPARE(in<NumSpin>(gainPanel(), "spinBox_CH_Gain")->value(), 660);
        QCOMPARE(in<PixmapSlider>(gainPanel(), "QSlider_CH_Gain")->Value(), 66);
        QCOMPARE(in<NumSpin>(gainPanel(), "spinBox_Phase")->value(), 20);
        QVERIFY(!in<QPushButton>(gainPanel(), "QBtn_Phase")->isChecked());
        // The crossover panels show the frequencies of the defaults block. A high-pass at 20
        // counts as off, and the switch is drawn selected when its filter is off, so the high-pass
        // switch is selected and the low-pass one at 5000 is not.
        QCOMPARE(in<NumSpin>(hiPanel(), "QSP_HiFreq")->value(), 20);
        QVERIFY(in<myPushButton>(hiPanel(), "QB_HiFreq_switch")->IsSelected());
        QCOMPARE(in<NumSpin>(loPanel(), "QSP_HiFreq")->value(), 5000);
        QVERIFY(!in<myPushButton>(loPanel(), "QB_HiFreq_switch")->IsSelected());
    }

    // ------------------------------------------------------------ crossover panels

    void frequencyStaysOnItsSideOfTheOtherFilter_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("high-pass above low-pass") << true << QStringLiteral("5000") << 3000;
        QTest::newRow("high-pass equal to low-pass") << true << QStringLiteral("3000") << 3000;
        QTest::newRow("high-pass below") << true << QStringLiteral("250") << 250;
        QTest::newRow("low-pass below high-pass") << false << QStringLiteral("50") << 100;
        QTest::newRow("low-pass above") << false << QStringLiteral("8000") << 8000;
    }
    // A frequency that would cross the other filter is set to that filter's frequency. With the
    // pair at 100 and 3000, a high-pass typed as 5000 is stored as 3000 and a low-pass typed as 50
    // is stored as 100. Equal frequencies are allowed.
    void frequencyStaysOnItsSideOfTheOtherFilter()
    {
        QFETCH(bool, highPass);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Out(0).xover = {100, 0, 3, 3000, 0, 3};
        ShowOutput(0);
        HPFForm *panel = highPass ? hiPanel() : loPanel();
        QSignalSpy spy(panel, &HPFForm::hlpChanged);
        Type(in<NumSpin>(panel, "QSP_HiFreq"), typed);
        QCOMPARE(int(highPass ? Out(0).xover.hpfFreq : Out(0).xover.lpfFreq), stored);
        QCOMPARE(in<NumSpin>(panel, "QSP_HiFreq")->value(), stored);
        QCOMPARE(in<PixmapSlider>(panel, "QSlider_freq")->Value(), XoverFreqIndex(stored));
        // What is remembered for a later switch-on is the limited frequency, not the one typed.
        QCOMPARE((highPass ? SavedOutHpfFreq : SavedOutLpfFreq)[0], stored);
        // One edit gives one signal, even when the value was limited and the entry had to be
        // corrected. Its argument tells the sides apart, 31 for the high-pass and 32 for the
        // low-pass.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), highPass ? 31 : 32);
    }

    // Off is not a flag but a frequency at the end of the range, 20 for the high-pass and 40000
    // for the low-pass. The switch therefore writes that end value to turn a filter off and the
    // frequency from SavedOutHpfFreq or SavedOutLpfFreq to turn it on.
    void switchOffAndOnRestoresSavedFrequency()
    {
        SetOptions({LinkXover});
        SetGroup(0, 1);
        SetGroup(1, 1);
        Out(0).xover = {20, 0, 3, 3000, 0, 3};
        Out(1).xover = {20, 0, 3, 40000, 0, 3};
        ShowOutput(0);
        myPushButton *hiSwitch = in<myPushButton>(hiPanel(), "QB_HiFreq_switch");
        myPushButton *loSwitch = in<myPushButton>(loPanel(), "QB_HiFreq_switch");
        QVERIFY(hiSwitch->IsSelected());

        // A frequency set through the slider is the one a later switch-on restores.
        DragTo(in<PixmapSlider>(hiPanel(), "QSlider_freq"), XoverFreqIndex(250));
        QCOMPARE(int(Out(0).xover.hpfFreq), 250);
        QCOMPARE(in<NumSpin>(hiPanel(), "QSP_HiFreq")->value(), 250);
        QVERIFY(!hiSwitch->IsSelected());
        // The linked output was off as well, and a frequency set on output 0 switches its filter
        // on along with the selected one.
        QCOMPARE(int(Out(1).xover.hpfFreq), 250);

        QTest::mouseClick(hiSwitch, Qt::LeftButton);
        QCOMPARE(int(Out(0).xover.hpfFreq), 20);
        QCOMPARE(int(Out(1).xover.hpfFreq), 20);
        QVERIFY(hiSwitch->IsSelected());
        QTest::mouseClick(hiSwitch, Qt::LeftButton);
        QCOMPARE(int(Out(0).xover.hpfFreq), 250);
        QCOMPARE(in<PixmapSlider>(hiPanel(), "QSlider_freq")->Value(), XoverFreqIndex(250));

        // Switching on never crosses the other filter.
        SavedOutHpfFreq[0] = 5000;
        // The first click turns the filter off and the second one on again. The result of 3000
        // also shows that switching off does not save the current 250 over the 5000 set above:
        // 5000 is restored and then limited to the low-pass.
        QTest::mouseClick(hiSwitch, Qt::LeftButton);
        QTest::mouseClick(hiSwitch, Qt::LeftButton);
        QCOMPARE(int(Out(0).xover.hpfFreq), 3000);

        // The low-pass was never edited in this test, so the 3000 that comes back is the frequency
        // the output was shown with.
        QTest::mouseClick(loSwitch, Qt::LeftButton);
        QCOMPARE(int(Out(0).xover.lpfFreq), 40000);
        QVERIFY(loSwitch->IsSelected());
        QTest::mouseClick(loSwitch, Qt::LeftButton);
        QCOMPARE(int(Out(0).xover.lpfFreq), 3000);
    }

    // A saved frequency the filter cannot take (0 before the first full refresh saved any)
    // leaves the filter off; it never writes 0 Hz or a frequency past the range.
    void savedFrequencyOutsideRangeKeepsFilterOff_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("saved");
        QTest::newRow("high-pass, nothing saved") << true << 0;
        QTest::newRow("high-pass, saved off value") << true << 20;
        QTest::newRow("high-pass, saved above range") << true << 45000;
        QTest::newRow("low-pass, nothing saved") << false << 0;
        QTest::newRow("low-pass, saved off value") << false << 40000;
        QTest::newRow("low-pass, saved negative") << false << -5;
    }
    // Both filters start in the off state, so a single click asks for a switch-on. The saved value
    // has to lie inside the range and differ from the off value, otherwise the click changes
    // nothing: not the record, not the switch, and no signal is sent.
    void savedFrequencyOutsideRangeKeepsFilterOff()
    {
        QFETCH(bool, highPass);
        QFETCH(int, saved);
        Out(3).xover = {20, 1, 3, 40000, 1, 3};
        // Comes before the saved frequency is written, because a full refresh saves frequencies
        // itself and would replace the test's value.
        ShowOutput(3);
        HPFForm *panel = highPass ? hiPanel() : loPanel();
        (highPass ? SavedOutHpfFreq : SavedOutLpfFreq)[3] = saved;
        QSignalSpy spy(panel, &HPFForm::hlpChanged);
        QTest::mouseClick(in<myPushButton>(panel, "QB_HiFreq_switch"), Qt::LeftButton);
        QCOMPARE(int(Out(3).xover.hpfFreq), 20);
        QCOMPARE(int(Out(3).xover.lpfFreq), 40000);
        QVERIFY(in<myPushButton>(panel, "QB_HiFreq_switch")->IsSelected());
        QCOMPARE(spy.count(), 0);
    }

    // With slope 0 the type controls are disabled and show an empty type, but the stored type
    // stays 2. That is why Bessel is back as soon as the slope rises to 5.
    void slopeZeroHasNoType()
    {
        Out(0).xover = {100, 2, 3, 3000, 0, 3};
        ShowOutput(0);
        QPushButton *typeButton = in<QPushButton>(hiPanel(), "QBtn_type");
        PixmapSlider *typeSlider = in<PixmapSlider>(hiPanel(), "QSlider_type");
        QCOMPARE(typeButton->text(), QStringLiteral("贝塞尔"));

        DragTo(in<PixmapSlider>(hiPanel(), "QSlider_oct"), 0);
        QCOMPARE(int(Out(0).xover.hpfSlope), 0);
        QCOMPARE(in<NumSpin>(hiPanel(), "spinBox_oct")->value(), 0);
        QCOMPARE(typeButton->text(), QStringLiteral("空"));
        QVERIFY(!typeButton->isEnabled());
        QVERIFY(!typeSlider->isEnabled());
        QCOMPARE(typeSlider->Value(), 0);
        QCOMPARE(int(Out(0).xover.hpfType), 2);  // the type byte is kept

        DragTo(in<PixmapSlider>(hiPanel(), "QSlider_oct"), 5);
        QCOMPARE(int(Out(0).xover.hpfSlope), 5);
        QVERIFY(typeButton->isEnabled());
        QCOMPARE(typeButton->text(), QStringLiteral("贝塞尔"));

        // The type button cycles Linkwitz-Riley, Butterworth, Bessel.
        QTest::mouseClick(typeButton, Qt::LeftButton);
        // Bessel is type 2, the last one, so the click wraps round to 0. The next click gives 1.
        QCOMPARE(int(Out(0).xover.hpfType), 0);
        QCOMPARE(typeButton->text(), QStringLiteral("宁克-锐"));
        QCOMPARE(typeSlider->Value(), 0);
        QTest::mouseClick(typeButton, Qt::LeftButton);
        QCOMPARE(int(Out(0).xover.hpfType), 1);
        QCOMPARE(int(Out(0).xover.lpfType), 0);  // the other side untouched
    }

    void crossoverFollowsLinksOnlyWithOption_data()
    {
        QTest::addColumn<bool>("xoverOption");
        QTest::newRow("crossover option on") << true;
        QTest::newRow("crossover option off") << false;
    }
    // Unlike the gain, a crossover edit passes the value itself to the linked output: output 7
    // goes from 50 straight to 2000.
    void crossoverFollowsLinksOnlyWithOption()
    {
        QFETCH(bool, xoverOption);
        // The row with the option off has the EQ and gain options on, so the test would notice if
        // one of those carried the crossover.
        SetOptions(xoverOption ? std::initializer_list<int>{LinkXover} : std::initializer_list<int>{LinkEq, LinkGain});
        SetGroup(0, 4);
        SetGroup(7, 4);
        // Output 0 has its low-pass at 20000, so the typed 2000 is not limited there. Output 7 has
        // its low-pass at 1000, below the value it is about to receive.
        Out(0).xover = {100, 0, 3, 20000, 0, 3};
        Out(7).xover = {50, 1, 1, 1000, 1, 1};
        ShowOutput(0);
        // Linked outputs take the value without a check against their own low-pass.
        Type(in<NumSpin>(hiPanel(), "QSP_HiFreq"), QStringLiteral("2000"));
        QCOMPARE(int(Out(7).xover.hpfFreq), xoverOption ? 2000 : 50);
        if (xoverOption)
            QCOMPARE(SavedOutHpfFreq[7], 2000);
        DragTo(in<PixmapSlider>(loPanel(), "QSlider_oct"), 7);
        QCOMPARE(int(Out(7).xover.lpfSlope), xoverOption ? 7 : 1);
    }

    // A slope typed beyond -48 dB/Oct, or a step up from it, stays at -48 dB/Oct: only the
    // switch turns a filter off. The input page's crossover panels share the code.
    void slopeStopsAtTheSteepest_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<bool>("typed"); // else Up at -48 dB/Oct
        QTest::newRow("output high-pass, -60 typed") << false << true << true;
        QTest::newRow("output low-pass, -60 typed") << false << false << true;
        QTest::newRow("output high-pass, Up at -48") << false << true << false;
        QTest::newRow("output low-pass, Up at -48") << false << false << false;
        QTest::newRow("input high-pass, -60 typed") << true << true << true;
        QTest::newRow("input low-pass, Up at -48") << true << false << false;
    }
    // Slope index 7 is -48 dB/Oct. The typed rows start at 3 and must end at 7 with one write. The
    // Up rows start at 7 already, so nothing may change and nothing may be sent.
    void slopeStopsAtTheSteepest()
    {
        QFETCH(bool, input);
        QFETCH(bool, highPass);
        QFETCH(bool, typed);
        QVERIFY(m_f->link());
        XoverData &x = input ? EditBlock.inputs[0].xover : Out(0).xover;
        x = {100, 1, uint8_t(typed ? 3 : 7), 5000, 1, uint8_t(typed ? 3 : 7)};
        QTest::mouseClick(input ? m_f->ui().QBtn_inputeq_gui : m_f->ui().QBtn_eq_gui, Qt::LeftButton);
        QWidget *page = input ? static_cast<QWidget *>(m_f->w().InputEq()) : static_cast<QWidget *>(this->page());
        // The record was written directly, so the page has to be refreshed for its entries to
        // start from the new slopes.
        if (input)
            m_f->w().InputEq()->RefreshFromData(false);
        else
            ShowOutput(0);
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
        // Everything caused by the setup has to reach the processor before the baseline is taken.
        // The two record checks below confirm that both sides hold the same data.
        QVERIFY(m_f->settle());
        const GroupData before = EditBlock;
        QVERIFY(m_f->proc->outputRecord(0, 0) == Bytes(before.outputs[0]));
        QVERIFY(m_f->proc->inputRecord(0, 0) == Bytes(before.inputs[0]));
        // Marks the place in the received frames after which writes count, so the transfers of the
        // setup are left out.
        const int from = m_f->proc->receivedFrameCount();

        NumSpin *spin = page->findChild<QWidget *>(highPass ? "QCH_Hi_Widget" : "QCH_Lo_Widget")
                            ->findChild<NumSpin *>(QStringLiteral("spinBox_oct"));
        if (typed) {
            Type(spin, QStringLiteral("-60"));
        } else {
            QCOMPARE(spin->text(), QStringLiteral("-48dB/Oct"));
            QTest::mouseClick(spin->Editor(), Qt::LeftButton);
            QTRY_VERIFY(spin->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        }
        QCOMPARE(spin->text(), QStringLiteral("-48dB/Oct"));

        // The expected state is the baseline with a single slope changed. Comparing all channels
        // with it shows that frequency, type and the other filter are untouched and that no other
        // channel was written.
        GroupData expected = before;
        XoverData &want = input ? expected.inputs[0].xover : expected.outputs[0].xover;
        (highPass ? want.hpfSlope : want.lpfSlope) = 7;
        QVERIFY(m_f->settle());
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            QVERIFY(Bytes(Out(ch)) == Bytes(expected.outputs[ch]));
            QVERIFY(m_f->proc->outputRecord(0, ch) == Bytes(expected.outputs[ch]));
        }
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            QVERIFY(Bytes(EditBlock.inputs[ch]) == Bytes(expected.inputs[ch]));
            QVERIFY(m_f->proc->inputRecord(0, ch) == Bytes(expected.inputs[ch]));
        }
        // A crossover item holds both filters, so the one write of a typed row carries the whole
        // XoverData. The list stays empty for the Up rows.
        QStringList writes;
        if (typed)
            writes << QStringLiteral("type %1 ch 0 item %2 %3")
                          .arg(input ? MusicData : OutputData)
                          .arg(input ? 11 : 32)
                          .arg(Hex(Bytes(want)));
        QCOMPARE(RecordWritesSince(*m_f->proc, from), writes);
    }

    // ------------------------------------------------------------ bridged outputs

    // Every kind of edit, on the selected left output of a pair and on a linked one, leaves the
    // pair's right output a copy of the left.
    void bridgedPartnerFollowsEveryEdit_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("gain entry") << 0;
        QTest::newRow("polarity") << 1;
        QTest::newRow("bass phase") << 2;
        QTest::newRow("crossover frequency") << 3;
        QTest::newRow("crossover type") << 4;
        QTest::newRow("crossover slope") << 5;
        QTest::newRow("crossover switch") << 6;
    }
    // All three options are on and the pairs 8+9 and 10+11 are in one group, so each edit on
    // output 8 has to travel to 9 as its partner, to 10 through the link and from there to 11.
    void bridgedPartnerFollowsEveryEdit()
    {
        QFETCH(int, edit);
        SetOptions({LinkXover, LinkPolarity, LinkGain});
        SetBtlMode(8, true);
        SetBtlMode(10, true);
        SyncBtlPartner(8);
        SyncBtlPartner(10);
        SetGroup(8, 2);
        SetGroup(10, 2);
        // Setup writes reach only the left output of a pair, so each pair is synchronised again
        // after its left record was changed. Without that the pairs would already differ before
        // the edit.
        SyncBtlPartner(10);
        Out(8).xover = {100, 0, 3, 8000, 0, 3};
        Out(10).xover = {200, 0, 3, 9000, 0, 3};
        SyncBtlPartner(8);
        SyncBtlPartner(10);
        ShowOutput(8);
        QCOMPARE(CurOutputChannel, 8);
        // Copies taken just before the edit, needed to tell whether the edit did anything.
        const OutChannelData before = Out(8);
        const OutChannelData linkedBefore = Out(10);
        switch (edit) {
        case 0: Type(in<NumSpin>(gainPanel(), "spinBox_CH_Gain"), QStringLiteral("-12")); break;
        case 1: QTest::mouseClick(in<QPushButton>(gainPanel(), "QBtn_Phase"), Qt::LeftButton); break;
        case 2: DragTo(in<PixmapSlider>(gainPanel(), "QSlider_Phase"), 120); break;
        case 3: Type(in<NumSpin>(hiPanel(), "QSP_HiFreq"), QStringLiteral("400")); break;
        case 4: QTest::mouseClick(in<QPushButton>(loPanel(), "QBtn_type"), Qt::LeftButton); break;
        case 5: DragTo(in<PixmapSlider>(hiPanel(), "QSlider_oct"), 6); break;
        case 6: QTest::mouseClick(in<myPushButton>(loPanel(), "QB_HiFreq_switch"), Qt::LeftButton); break;
        }
        // The pairs were equal before the edit, so an edit that had no effect would pass the
        // partner checks below. These two checks rule that out for the selected and for the linked
        // output.
        QVERIFY(std::memcmp(&Out(8), &before, sizeof(OutChannelData)) != 0);
        QVERIFY(std::memcmp(&Out(10), &linkedBefore, sizeof(OutChannelData)) != 0);
        QVERIFY2(SameRecord(8, 9), "selected bridged output");
        QVERIFY2(SameRecord(10, 11), "linked bridged output");
    }

    // The copy reaches the processor: its record of the right output equals the left one.
    void bridgedPartnerReachesProcessor()
    {
        QVERIFY(m_f->link());
        QVERIFY(m_f->settle());
        // Bridged only after the fixture has settled, so the change and the copy to output 9
        // happen while the processor is connected.
        SetBtlMode(8, true);
        SyncBtlPartner(8);
        ShowOutput(8);
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
        Type(in<NumSpin>(hiPanel(), "QSP_HiFreq"), QStringLiteral("630"));
        QCOMPARE(int(Out(8).xover.hpfFreq), 630);
        QVERIFY(m_f->settle());
        // Output 9 is compared with the edited record of output 8 and not with its own, which
        // proves both the copy and its transfer.
        QCOMPARE(m_f->proc->outputRecord(0, 9), Bytes(Out(8)));
        QCOMPARE(m_f->proc->outputRecord(0, 8), Bytes(Out(8)));
    }

    // CH-1 and CH-11 linked for the crossover only, 10+11 bridged: however CH-1's crossover is
    // edited, the processor gets the item of output 0, of its linked output 10 and of 10's
    // bridged partner 11, in that order, and keeps 11 a copy of 10.
    void crossoverEditsReachTheLinkedOutputsPartner_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("graph high-pass handle") << "graph hpf";
        QTest::newRow("graph low-pass handle") << "graph lpf";
        QTest::newRow("frequency entry") << "entry";
        QTest::newRow("slope slider") << "slope";
    }
    // The crossover can be edited on the graph, in an entry or with a slider, and each way has to
    // end in the same three writes. Output 10 starts with values different from output 0, so a
    // missed link is visible.
    void crossoverEditsReachTheLinkedOutputsPartner()
    {
        QFETCH(QString, how);
        constexpr int xoverItem = 32;
        QVERIFY(m_f->link());
        SetOptions({LinkXover});
        Out(0).xover = {200, 0, 3, 8000, 0, 3};
        Out(10).xover = {300, 1, 2, 9000, 1, 2};
        SetBtlMode(10, true);
        SyncBtlPartner(10);
        // Linked once bridged, as the strips' link buttons do: 11 stays out of the group.
        SetGroup(0, 3);
        SetGroup(10, 3);
        ShowOutput(0);
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
        QVERIFY(m_f->settle());
        // Items are 8 bytes long, so item 32 starts at byte 256 of the record. This confirms that
        // the processor's output 11 matches output 10 before the edit.
        QCOMPARE(m_f->proc->outputRecord(0, 11).mid(xoverItem * 8, 8), Bytes(Out(10).xover));
        const int from = m_f->proc->receivedFrameCount();
        const XoverData before = Out(10).xover;

        if (how.startsWith(QLatin1String("graph"))) {
            CCFStatic *graph = page()->QOutputEQ_Map;
            const EQFilter *model = graph->CurrentModel();
            const bool high = how.endsWith(QLatin1String("hpf"));
            const int item = high ? model->HighPassItem() : model->LowPassItem();
            const QPoint at = model->MarkerRect(item).center().toPoint();
            // The high-pass handle moves right and the low-pass handle left, so both frequencies
            // change towards the middle of the graph.
            const QPoint to = at + QPoint(high ? 60 : -60, 0);
            // A move without a button comes first so that the graph picks the marker under the
            // pointer. The check below makes sure the press will grab this handle and not a
            // neighbouring one.
            widgethelpers::Move(graph, at, Qt::NoButton);
            QCOMPARE(graph->SelectedItem(), item);
            QTest::mousePress(graph, Qt::LeftButton, {}, at);
            widgethelpers::Move(graph, to);
            QTest::mouseRelease(graph, Qt::LeftButton, {}, to);
        } else if (how == QLatin1String("entry")) {
            Type(in<NumSpin>(hiPanel(), "QSP_HiFreq"), QStringLiteral("450"));
        } else {
            DragTo(in<PixmapSlider>(loPanel(), "QSlider_oct"), 5);
        }
        // Outputs 10 and 11 were equal already, so output 10 has to be shown to have changed
        // before their equality means anything.
        QVERIFY(std::memcmp(&Out(10).xover, &before, sizeof before) != 0);
        QVERIFY(SameRecord(10, 11));

        QVERIFY(m_f->settle());
        // Each of the three outputs is written once, in this order, with its complete crossover
        // item. A repeated, missing or reordered frame makes the lists differ.
        QStringList expected;
        for (int ch : {0, 10, 11})
            expected << Hex(OutputItemFrame(ch, xoverItem, Bytes(Out(ch).xover)));
        QCOMPARE(OutputWritesSince(*m_f->proc, from, xoverItem), expected);
        QCOMPARE(m_f->proc->outputRecord(0, 11), Bytes(Out(10)));
    }

    // ------------------------------------------------------------ link settings dialog

    void linkDialogStoresTheSidesOptions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QString>("text");
        QTest::newRow("output EQ, crossover, gain") << 4 << QList<int>{0, 1, 4} << QStringLiteral("014");
        QTest::newRow("output nothing") << 4 << QList<int>{} << QString();
        QTest::newRow("input mute and polarity") << 3 << QList<int>{2, 3} << QStringLiteral("23");
    }
    // Each digit of a link text is the index of an option that is on, so "014" means options 0, 1
    // and 4. The test confirms one side and checks that the other side keeps its options and its
    // text.
    void linkDialogStoresTheSidesOptions()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, checked);
        QFETCH(QString, text);
        // The dialog's mode is the channel kind: 3 opens it for the inputs and 4 for the outputs.
        const bool input = mode == ChannelKindInput;
        {
            // Marks the settings as confirmed before, unlike the first start tested below. The
            // block ends the QSettings object, which writes the value out before the dialog is
            // opened.
            QSettings s(SettingsOrg, SettingsAppSetLink);
            s.setValue(SettingsKeyBoolSetLink, true);
        }
        // Text and options differ on purpose: polarity is on in the arrays but its digit 3 is
        // missing here. The untouched side must still be stored as "5", which shows that its text
        // is used and not rebuilt from the options.
        InputLinkText = QStringLiteral("5");
        OutputLinkText = QStringLiteral("5");
        for (bool *o : {InputLinkOptions, OutputLinkOptions}) {
            for (int i = 0; i < LinkOptionCount; ++i)
                o[i] = i == LinkDelay || i == LinkPolarity;
        }
        QString title;
        // The hook stands in for the modal loop, which would otherwise block the test. It works
        // the dialog and hands back its result as the modal call would.
        ModalHook::SetForTests([&](QDialog *d) {
            d->show();
            // Kept in a variable outside the hook, because the dialog may be gone by the time the
            // title is compared.
            title = d->findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"))->text();
            for (int i = 0; i < LinkOptionCount; ++i) {
                // Only boxes whose state differs from the wanted one are clicked, since a click
                // toggles. Hidden boxes are skipped, as a user cannot reach them.
                auto *box = d->findChild<QCheckBox *>(QStringLiteral("QCB_Config%1").arg(i));
                if (!box->isHidden() && box->isChecked() != checked.contains(i))
                    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
            }
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("QB_next")), Qt::LeftButton);
            return d->result();
        });
        OptionsMenuBtn *menu = m_f->ui().QB_Option_Menu;
        input ? menu->On_Open_InLinkSet_Dlg() : menu->On_Open_OutLinkSet_Dlg();
        QCOMPARE(title, input ? QStringLiteral("输入联调设置") : QStringLiteral("输出联调设置"));

        bool *options = input ? InputLinkOptions : OutputLinkOptions;
        // Stops before LinkDelay, whose box is hidden in the dialog and which is checked on its
        // own below.
        for (int i = 0; i < LinkDelay; ++i)
            QCOMPARE(options[i], checked.contains(i));
        QVERIFY(options[LinkDelay]);  // the hidden delay box keeps its option
        QSettings s(SettingsOrg, SettingsAppSetLink);
        // The side's digits; the hidden box adds the delay digit it keeps.
        QCOMPARE(s.value(input ? SettingsKeySetInputLink : SettingsKeySetOutputLink).toString(),
                 text + QStringLiteral("5"));
        QCOMPARE(s.value(input ? SettingsKeySetOutputLink : SettingsKeySetInputLink).toString(),
                 QStringLiteral("5"));
        QCOMPARE(s.value(SettingsKeyBoolSetLink).toBool(), true);
        // The side that was not opened still has polarity and delay on and EQ off, just as set at
        // the start.
        const bool *other = input ? OutputLinkOptions : InputLinkOptions;
        QVERIFY(other[LinkPolarity] && other[LinkDelay] && !other[LinkEq]);
    }

    // First start: nothing confirmed yet, so both sides run on "014" whatever the other side's
    // text was read as. Confirming one side stores the other as it runs, never an empty text
    // that would switch all its options off at the next start.
    void firstConfirmationKeepsTheOtherSideDefault()
    {
        {
            // An empty settings store stands for the first start: no link text and no confirmation
            // flag. The block writes the change out before the dialog reads.
            QSettings s(SettingsOrg, SettingsAppSetLink);
            s.clear();
        }
        // The input text is empty while the input options run on the default, which is the case
        // where storing the text would lose the options.
        InputLinkText.clear();
        bool defaults[LinkOptionCount] = {};
        LinkOptionsFromText(LinkTextDefault, defaults);
        std::copy(std::begin(defaults), std::end(defaults), InputLinkOptions);
        std::copy(std::begin(defaults), std::end(defaults), OutputLinkOptions);

        SetLinkDlg dialog;
        dialog.SetMode(4);
        dialog.show();
        auto *gain = dialog.findChild<QCheckBox *>(QStringLiteral("QCB_Config4"));
        QVERIFY(gain->isChecked());
        // The click goes near the left edge, where the check box has its indicator.
        QTest::mouseClick(gain, Qt::LeftButton, Qt::NoModifier, QPoint(5, gain->height() / 2));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("QB_next")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QSettings s(SettingsOrg, SettingsAppSetLink);
        // Gain was on by default and has been switched off, so "014" becomes "01". The input side,
        // which the dialog did not show, is stored as "014" from its running options.
        QCOMPARE(s.value(SettingsKeySetOutputLink).toString(), QStringLiteral("01"));
        QCOMPARE(s.value(SettingsKeySetInputLink).toString(), QStringLiteral("014"));

        // The next start reads them back.
        for (bool *o : {InputLinkOptions, OutputLinkOptions})
            std::fill(o, o + LinkOptionCount, false);
        // All options were cleared just before, so those found on afterwards can only come from
        // the stored texts.
        m_f->w().ReadStartSettings();
        QVERIFY(InputLinkOptions[LinkEq] && InputLinkOptions[LinkXover] && InputLinkOptions[LinkGain]);
        QVERIFY(OutputLinkOptions[LinkEq] && OutputLinkOptions[LinkXover] && !OutputLinkOptions[LinkGain]);
    }

    void linkDialogCancelChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << QStringLiteral("QB_skip");
        QTest::newRow("close button") << QStringLiteral("QB_CloseDlg");
        QTest::newRow("window closed") << QString();
    }
    // The mute box is toggled first, so there is a pending change to throw away. All three ways
    // out have to end as Rejected and leave options, text and confirmation flag as they were.
    void linkDialogCancelChangesNothing()
    {
        QFETCH(QString, button);
        OutputLinkText = QStringLiteral("014");
        SetOptions({LinkEq, LinkXover, LinkGain});
        SetLinkDlg dialog;
        dialog.SetMode(4);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QCheckBox *>(QStringLiteral("QCB_Config2")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 8));
        // An empty name selects the row that closes the window itself instead of clicking a
        // button.
        if (button.isEmpty())
            dialog.close();
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.isHidden());
        QVERIFY(!OutputLinkOptions[LinkMute]);
        QCOMPARE(OutputLinkText, QStringLiteral("014"));
        QSettings s(SettingsOrg, SettingsAppSetLink);
        QVERIFY(!s.contains(SettingsKeyBoolSetLink) || !s.value(SettingsKeyBoolSetLink).toBool());
        QCOMPARE(s.value(SettingsKeySetOutputLink).toString(), QStringLiteral("014"));
    }

    void linkDialogMovesOnlyFromTitleBand_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pressY");
        QTest::addColumn<bool>("moves");
        QTest::newRow("title band") << 1.0 << 12 << true;
        QTest::newRow("below the band") << 1.0 << 31 << false;
        QTest::newRow("scaled band") << 1.5 << 40 << true;
        QTest::newRow("below scaled band") << 1.5 << 46 << false;
    }
    // The results fit a band 30 pixels high that grows with the scale. At 1.0 a press at 12 drags
    // and one at 31 does not; at 1.5 the band reaches 45, so 40 drags and 46 does not.
    void linkDialogMovesOnlyFromTitleBand()
    {
        QFETCH(double, scale);
        QFETCH(int, pressY);
        QFETCH(bool, moves);
        // Set before the dialog is created, so that its size is worked out with the new scale: 318
        // x 210 becomes 477 x 315 at 1.5.
        UiScale = float(scale);
        SetLinkDlg dialog;
        dialog.SetMode(3);
        QCOMPARE(dialog.size(), QSize(qRound(318 * scale), qRound(210 * scale)));
        dialog.move(100, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint before = dialog.pos();
        QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(150, pressY));
        // From (150, pressY) to (190, pressY + 25) is a drag of 40 to the right and 25 down, which
        // is the distance the dialog has to move if the press was in the band.
        widgethelpers::Move(&dialog, QPoint(190, pressY + 25));
        QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(190, pressY + 25));
        QCOMPARE(dialog.pos(), moves ? before + QPoint(40, 25) : before);
    }
};

// Creates the application and runs the private slots in the order they are declared. The moc file
// is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestOutPanels)
#include "test_outpanels.moc"
