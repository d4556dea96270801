// The input page's crossover, gain and polarity panels and the high-level input layout, driven
// as a user drives them in the real main window (not linked): typed entries, clicks, keys, and
// then the bytes of the edited data.
#include "app/test_linkctl_fixture.h"
#include "support/WidgetHelpers.h"

#include "app/LanguageSwitcher.h"
#include "model/ChannelRules.h"
#include "model/Conversions.h"
#include "model/LinkRules.h"
#include "pages/common/ChannelCustomDlg.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/InHPFForm.h"
#include "pages/input/InPhaseGainForm.h"
#include "pages/input/InputEQForm.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QPointer>
#include <QPushButton>

using namespace linkctl;

namespace {

// Searches the whole subtree below the parent by object name. A null parent gives null, so a
// lookup through Hi(), Lo() or Gain() before the page exists yields null instead of a crash.
// Callers that use the result directly still need the widget to exist.
template <typename T>
T *Child(QObject *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

// Types a value into an entry and commits it with Return, as the user does.
void Type(NumSpin *spin, const QString &text)
{
    // The focus comes first because the keys should meet the entry as they would after a mouse
    // click on it.
    spin->setFocus(Qt::MouseFocusReason);
    // With the old text selected, the typed digits replace it; otherwise they would be added to
    // the value already shown.
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

// Drags the slider's handle to where it shows `value`.
bool DragSlider(PixmapSlider *slider, int value)
{
    // Scans the pixels from the left and takes the first one that maps to the value. If no pixel
    // maps to it, for instance because it lies outside the slider's range, nothing is pressed and
    // the result is false.
    for (int x = 0; x < slider->width(); ++x) {
        if (slider->ValueAtPixel(x) == value) {
            // The drag starts at the handle's centre and keeps its y, so the pointer moves along
            // the slider only.
            const QPoint from = slider->HandleRect().center();
            QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
            widgethelpers::Move(slider, QPoint(x, from.y()));
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, from.y()));
            // The target pixel was found by calculation, so the value the slider really reached is
            // checked as well.
            return slider->Value() == value;
        }
    }
    return false;
}

// Bytes of the output records, taken before an edit and compared afterwards to show that editing
// an input left the outputs as they were.
QByteArray Outputs()
{
    return Bytes(EditBlock.outputs);
}

} // namespace

// Tests share one pattern. init() builds a new main window and shows the input page; the test
// writes its starting values into the global edit data, calls Select() so the panels load them,
// drives the widgets, and compares the data with what is expected. Values written after Select()
// are not shown until something refreshes the panels. Functions ending in _data supply the rows
// for the test of the same name. cleanup() removes the hook and the event filter before the window
// goes.
class TestInputPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Borrowed from the window that f holds. init() sets it again for each test, and it must not
    // be used once cleanup() has reset f.
    InputEQForm *page = nullptr;

    // Both crossover sides are the same class and use the same child names, such as QSP_HiFreq in
    // the low-pass panel too. A child must therefore be looked up from Hi() or Lo(), not from the
    // page.
    InHPFForm *Hi() { return Child<InHPFForm>(page, QStringLiteral("QCH_Hi_Widget")); }
    InHPFForm *Lo() { return Child<InHPFForm>(page, QStringLiteral("QCH_Lo_Widget")); }
    InPhaseGainForm *Gain() { return Child<InPhaseGainForm>(page, QStringLiteral("QCH_GainPhase_Widget")); }
    // Found by type, because the panel exists only while it is open. The result is null when there
    // is none, and a closed panel may still be found until its deletion has run, so tests wait for
    // it to go.
    HiAUX_SelectDlg *LayoutPanel() { return page->findChild<HiAUX_SelectDlg *>(); }
    QPushButton *InputTypeButton() { return Child<QPushButton>(page, QStringLiteral("QBtn_InputType")); }

    // Selects input ch on the page and shows its data, as a full refresh of the pages does.
    void Select(int ch)
    {
        page->SelectInputChannel(ch);
        page->RefreshFromData(false);
    }
    // Writes the group to both places that hold it, the InputLinkGroup table and the input's own
    // record, so the two agree. Group 0 means not linked, as the layout test expects after a
    // rebuild.
    void Link(std::initializer_list<int> inputs, int group)
    {
        for (int ch : inputs) {
            InputLinkGroup[ch] = group;
            EditBlock.inputs[ch].ctrl.linkGroup = uint8_t(group);
        }
    }
    HiAUX_SelectDlg *OpenLayoutPanel()
    {
        // The button is a toggle: a click while the panel is open closes it, so this may be called
        // only when no panel is open.
        QTest::mouseClick(InputTypeButton(), Qt::LeftButton);
        return LayoutPanel();
    }

private slots:
    // Runs once before the first test, while init() and cleanup() run around each test row.
    void initTestCase() { SetUpProgram(); }
    void init()
    {
        f = std::make_unique<Fixture>();
        // As a filter on the application object, the window sees events meant for other widgets
        // before those widgets do.
        qApp->installEventFilter(&f->w());
        f->w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f->w()));
        // Keyboard focus needs an active window; the typed entries and the hasFocus() checks
        // depend on it.
        f->w().activateWindow();
        page = f->w().InputEq();
        QVERIFY(page && Hi() && Lo() && Gain() && InputTypeButton());
        // The input page, as its button in the navigation bar shows it.
        auto *pageButton = f->w().findChild<QPushButton *>(QStringLiteral("QBtn_inputeq_gui"));
        QVERIFY(pageButton);
        QTest::mouseClick(pageButton, Qt::LeftButton);
        QTRY_VERIFY(page->isVisible());
        // Link options start off and the data unlocked, so a test switches on just what it is
        // about.
        for (bool &o : InputLinkOptions)
            o = false;
        DataLocked = false;
    }
    void cleanup()
    {
        // The hooks installed by tests capture local variables by reference, so a hook must not
        // stay in place after its test has returned.
        ModalHook::SetForTests({});
        DataLocked = false;
        // The filter is taken off while the window still exists; f.reset() then destroys it.
        qApp->removeEventFilter(&f->w());
        f.reset();
    }

    // ---- crossover panels ----

    void crossoverFrequencyBounds_data()
    {
        // hpf and lpf are the stored frequencies before the edit, and expected is what the edited
        // side holds afterwards. The other side must keep its value.
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("hpf");
        QTest::addColumn<int>("lpf");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        // The two sides may meet but not cross: 5000 typed against a low-pass of 3000 is stored as
        // 3000, and the low-pass does not move to make room.
        QTest::newRow("high-pass above the low-pass takes the low-pass") << true << 100 << 3000 << "5000" << 3000;
        QTest::newRow("high-pass may meet the low-pass") << true << 100 << 3000 << "3000" << 3000;
        QTest::newRow("low-pass below the high-pass takes the high-pass") << false << 800 << 5000 << "300" << 800;
        // 90000 does not fit in 16 bits and would wrap to 24464, so the result of 40000 also shows
        // that the limit is applied before the value is narrowed.
        QTest::newRow("low-pass above the entry's range is held at 40 kHz") << false << 800 << 5000 << "90000" << 40000;
        QTest::newRow("a plain edit") << false << 100 << 5000 << "2000" << 2000;
    }
    void crossoverFrequencyBounds()
    {
        QFETCH(bool, highPass);
        QFETCH(int, hpf);
        QFETCH(int, lpf);
        QFETCH(QString, typed);
        QFETCH(int, expected);

        const int ch = 4;
        EditBlock.inputs[ch].xover.hpfFreq = uint16_t(hpf);
        EditBlock.inputs[ch].xover.lpfFreq = uint16_t(lpf);
        Select(ch);
        InHPFForm *panel = highPass ? Hi() : Lo();
        // Attached after Select(), so signals from loading the data are not counted and the single
        // expected one comes from the typed entry.
        QSignalSpy changed(panel, &InHPFForm::hlpChanged);
        NumSpin *entry = Child<NumSpin>(panel, QStringLiteral("QSP_HiFreq"));
        Type(entry, typed);

        const XoverData &x = EditBlock.inputs[ch].xover;
        QCOMPARE(int(highPass ? x.hpfFreq : x.lpfFreq), expected);
        QCOMPARE(int(highPass ? x.lpfFreq : x.hpfFreq), highPass ? lpf : hpf);
        QCOMPARE(entry->value(), expected);
        // The frequency slider works on an index and not on hertz, so the expected frequency is
        // converted before the comparison.
        QCOMPARE(Child<PixmapSlider>(panel, QStringLiteral("QSlider_freq"))->Value(), XoverFreqIndex(expected));
        QCOMPARE(changed.count(), 1);
        // The signal says which side changed: 10 for the high-pass and 11 for the low-pass.
        // crossoverHandleFocus() passes the same numbers to SLOT_UpdateEQData().
        QCOMPARE(changed.at(0).at(0).toInt(), highPass ? 10 : 11);
        // A typed frequency is also remembered per input; it is what the on/off switch returns to
        // later.
        QCOMPARE((highPass ? SavedInHpfFreq : SavedInLpfFreq)[ch], expected);
    }

    // The crossover follows the link group only with the crossover option; outputs never.
    void crossoverLinks_data()
    {
        QTest::addColumn<bool>("option");
        QTest::newRow("crossover option on") << true;
        QTest::newRow("crossover option off") << false;
    }
    void crossoverLinks()
    {
        QFETCH(bool, option);
        InputLinkOptions[LinkXover] = option;
        // The other two options get the opposite state. The crossover must therefore follow its
        // own option: with it off, the gain and polarity options are on and still must not carry
        // the edit over.
        InputLinkOptions[LinkGain] = InputLinkOptions[LinkPolarity] = !option;
        Link({0, 1}, 2);
        // Input 5 sits in a different group and must stay unchanged in both rows.
        Link({5}, 3);
        // The values are, in order, high-pass frequency, type and slope, then low-pass frequency,
        // type and slope. Input 0 leaves room for 1000 Hz below its low-pass of 20000.
        EditBlock.inputs[0].xover = {100, 0, 3, 20000, 0, 3};
        EditBlock.inputs[1].xover = {50, 0, 3, 200, 0, 3}; // its own low-pass lies below
        const XoverData before1 = EditBlock.inputs[1].xover;
        const XoverData before5 = EditBlock.inputs[5].xover;
        const QByteArray outputs = Outputs();
        Select(0);

        // Three edits through three kinds of control: a typed frequency, a click that moves the
        // type from 0 to 1, and a slope dragged from 3 to 5.
        Type(Child<NumSpin>(Hi(), QStringLiteral("QSP_HiFreq")), QStringLiteral("1000"));
        QTest::mouseClick(Child<QPushButton>(Hi(), QStringLiteral("QBtn_type")), Qt::LeftButton);
        QVERIFY(DragSlider(Child<PixmapSlider>(Lo(), QStringLiteral("QSlider_oct")), 5));

        const XoverData &x0 = EditBlock.inputs[0].xover;
        QCOMPARE(int(x0.hpfFreq), 1000);
        QCOMPARE(int(x0.hpfType), 1);
        QCOMPARE(int(x0.lpfSlope), 5);
        // The value() of the slope entry is the stored slope index, not the dB figure shown in its
        // text.
        QCOMPARE(Child<NumSpin>(Lo(), QStringLiteral("spinBox_oct"))->value(), 5);
        const XoverData &x1 = EditBlock.inputs[1].xover;
        if (option) {
            // Copied without a check against the linked input's own low-pass.
            QCOMPARE(int(x1.hpfFreq), 1000);
            QCOMPARE(int(x1.hpfType), 1);
            QCOMPARE(int(x1.lpfSlope), 5);
            // Just the edited fields are copied, so the linked input ends with its high-pass at
            // 1000 above its own low-pass of 200.
            QCOMPARE(int(x1.lpfFreq), 200);
            // The remembered frequency goes along with the link too, so the linked input's switch
            // would return to 1000.
            QCOMPARE(SavedInHpfFreq[1], 1000);
        } else {
            QCOMPARE(Bytes(x1), Bytes(before1));
        }
        QCOMPARE(Bytes(EditBlock.inputs[5].xover), Bytes(before5));
        QCOMPARE(Outputs(), outputs);
    }

    void crossoverSwitch_data()
    {
        // There is no separate on/off flag. A side is off when its frequency stands at the end of
        // the range: 20 for the high-pass, 40000 for the low-pass.
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("freq");      // the side's frequency before the click
        QTest::addColumn<int>("other");     // the other side's frequency
        QTest::addColumn<int>("saved");     // what the switch returns to
        QTest::addColumn<int>("expected");
        // The saved 5000 lies above the low-pass of 3000, so switching on gives 3000. With a
        // low-pass of 8000, as in the next row, 5000 is restored in full.
        QTest::newRow("switching on is held at the low-pass") << true << 20 << 3000 << 5000 << 3000;
        QTest::newRow("switching on restores the saved frequency") << true << 20 << 8000 << 5000 << 5000;
        QTest::newRow("low-pass on is held at the high-pass") << false << 40000 << 900 << 500 << 900;
        QTest::newRow("switching off") << true << 700 << 8000 << 700 << 20;
        QTest::newRow("low-pass off") << false << 6000 << 100 << 6000 << 40000;
        // A saved value equal to the off position gives nothing to return to, so the click leaves
        // the side off.
        QTest::newRow("nothing saved: stays off") << true << 20 << 8000 << 20 << 20;
        QTest::newRow("nothing read yet: stays off") << true << 20 << 8000 << 0 << 20;
        // A saved value beyond the range is ignored and not cut to the limit, unlike one that
        // merely crosses the other side.
        QTest::newRow("saved value out of range: stays off") << false << 40000 << 100 << 65000 << 40000;
    }
    void crossoverSwitch()
    {
        QFETCH(bool, highPass);
        QFETCH(int, freq);
        QFETCH(int, other);
        QFETCH(int, saved);
        QFETCH(int, expected);

        const int ch = 9;
        // A reference into the edited data, so the checks after the click read the new values.
        XoverData &x = EditBlock.inputs[ch].xover;
        (highPass ? x.hpfFreq : x.lpfFreq) = uint16_t(freq);
        (highPass ? x.lpfFreq : x.hpfFreq) = uint16_t(other);
        // The refresh comes before the saved frequency is set, so that it cannot replace the row's
        // value.
        Select(ch);
        (highPass ? SavedInHpfFreq : SavedInLpfFreq)[ch] = saved;
        InHPFForm *panel = highPass ? Hi() : Lo();
        auto *sw = Child<myPushButton>(panel, QStringLiteral("QB_HiFreq_switch"));
        const int off = highPass ? 20 : 40000;
        // The switch button reads the other way round from its name: selected means the side is
        // off.
        QCOMPARE(sw->IsSelected(), freq == off);

        QTest::mouseClick(sw, Qt::LeftButton);
        QCOMPARE(int(highPass ? x.hpfFreq : x.lpfFreq), expected);
        QCOMPARE(sw->IsSelected(), expected == off);
        QCOMPARE(Child<NumSpin>(panel, QStringLiteral("QSP_HiFreq"))->value(), expected);
        // Switching in either direction leaves the remembered frequency alone. Even when 5000 was
        // held at 3000, 5000 stays saved and can return once the low-pass is raised.
        QCOMPARE((highPass ? SavedInHpfFreq : SavedInLpfFreq)[ch], saved);
    }

    // Off and on again returns to the last frequency set.
    void crossoverSwitchRoundTrip()
    {
        EditBlock.inputs[3].xover = {100, 0, 3, 8000, 0, 3};
        Select(3);
        NumSpin *entry = Child<NumSpin>(Lo(), QStringLiteral("QSP_HiFreq"));
        auto *sw = Child<myPushButton>(Lo(), QStringLiteral("QB_HiFreq_switch"));
        // Typing replaces the remembered frequency, so the second click below must give 4500 and
        // not the 8000 loaded at the start. The high-pass at 100 is too low to limit it.
        Type(entry, QStringLiteral("4500"));
        QTest::mouseClick(sw, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[3].xover.lpfFreq), 40000);
        QTest::mouseClick(sw, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[3].xover.lpfFreq), 4500);
        QVERIFY(!sw->IsSelected());
    }

    void crossoverTypeAndSlope()
    {
        const int ch = 2;
        EditBlock.inputs[ch].xover.hpfType = 1;
        // Slope index 0 is a first-order filter, for which the panel offers no type. The stored
        // type 1 stays in the data, but the button shows the empty text and both type controls are
        // disabled.
        EditBlock.inputs[ch].xover.hpfSlope = 0;
        Select(ch);
        auto *typeButton = Child<QPushButton>(Hi(), QStringLiteral("QBtn_type"));
        auto *typeSlider = Child<PixmapSlider>(Hi(), QStringLiteral("QSlider_type"));
        QCOMPARE(typeButton->text(), QStringLiteral("空"));
        QVERIFY(!typeButton->isEnabled() && !typeSlider->isEnabled());

        // A slope above first order brings the stored type back.
        Type(Child<NumSpin>(Hi(), QStringLiteral("spinBox_oct")), QStringLiteral("-18"));
        // The entry takes dB per octave while the record holds an index. At 6 dB per order, -18 is
        // third order, and as index 0 is first order it is stored as 2.
        QCOMPARE(int(EditBlock.inputs[ch].xover.hpfSlope), 2);
        QVERIFY(typeButton->isEnabled() && typeSlider->isEnabled());
        QCOMPARE(typeButton->text(), QStringLiteral("巴特沃斯"));
        QCOMPARE(typeSlider->Value(), 1);
        QCOMPARE(Child<PixmapSlider>(Hi(), QStringLiteral("QSlider_oct"))->Value(), 2);

        // The type button cycles; a type byte outside the three is written back as it is.
        QTest::mouseClick(typeButton, Qt::LeftButton);
        // The clicks step from 1 to 2 and then wrap round to 0.
        QCOMPARE(int(EditBlock.inputs[ch].xover.hpfType), 2);
        QTest::mouseClick(typeButton, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[ch].xover.hpfType), 0);
        QCOMPARE(typeButton->text(), QStringLiteral("宁克-锐"));
        // Written straight to the data without a refresh. The next click must read the byte from
        // the record, find that 7 is none of the known types, and leave it.
        EditBlock.inputs[ch].xover.hpfType = 7;
        QTest::mouseClick(typeButton, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[ch].xover.hpfType), 7);
        QCOMPARE(typeButton->text(), QStringLiteral("空"));
    }

    // Dragging the graph's low-pass handle hands the keyboard to the low-pass entry.
    void crossoverHandleFocus()
    {
        Select(6);
        // Calls the page's slot directly with the side's number instead of dragging in the graph.
        // The second call, for the high-pass, shows that the focus moves and was not simply there
        // already.
        page->SLOT_UpdateEQData(11, false);
        QTRY_VERIFY(Child<NumSpin>(Lo(), QStringLiteral("QSP_HiFreq"))->hasFocus());
        page->SLOT_UpdateEQData(10, false);
        QTRY_VERIFY(Child<NumSpin>(Hi(), QStringLiteral("QSP_HiFreq"))->hasFocus());
    }

    // ---- gain and polarity ----

    void gainEdits_data()
    {
        // Gains are stored in tenths of a dB with 600 as 0 dB, so the range 0 to 660 runs from -60
        // to +6 dB. Typing 3 gives 630, and -10 gives 500.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("type");      // speaker type of the high-level inputs used
        QTest::addColumn<bool>("option");   // the gain link option
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("linkedGain");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("expectedLinked");
        // The linked input moves by the same difference and not to the same value: 650 + 30 would
        // be 680 and is held at 660.
        QTest::newRow("+3 dB lifts the linked input only to +6 dB") << 3 << 6 << true << 600 << 650 << "3" << 630 << 660;
        QTest::newRow("+3 dB lifts the linked input from -60 dB") << 3 << 6 << true << 600 << 0 << "3" << 630 << 30;
        // The change is -100, and 50 - 100 would fall below zero, so the linked gain stops at 0
        // instead of wrapping round in its unsigned field.
        QTest::newRow("-10 dB moves the linked input down") << 4 << 6 << true << 600 << 50 << "-10" << 500 << 0;
        QTest::newRow("gain option off") << 3 << 6 << false << 600 << 650 << "3" << 630 << 650;
        // On this scale the linked input does not simply get the raw difference: the edited gain
        // rises by 20 and the linked one by 50, from 300 to 350.
        QTest::newRow("subwoofer positions") << 7 << 24 << true << 600 << 300 << "13" << 620 << 350;
        // Position 15 is the top and stands for 660. The linked input starts at 640 and stops at
        // the same limit.
        QTest::newRow("subwoofer top position") << 7 << 22 << true << 600 << 640 << "15" << 660 << 660;
    }
    void gainEdits()
    {
        QFETCH(int, ch);
        QFETCH(int, type);
        QFETCH(bool, option);
        QFETCH(int, gain);
        QFETCH(int, linkedGain);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        QFETCH(int, expectedLinked);

        // With ch at 3, 4 or 7 the partner is 8, 9 or 12, so both are past the three digital
        // inputs and have an entry in the type table.
        const int linked = ch + 5;
        InputLinkOptions[LinkGain] = option;
        // The other options are on in each row, so the row with the gain option off fails if one
        // of them carries the gain over.
        InputLinkOptions[LinkXover] = InputLinkOptions[LinkPolarity] = true;
        // The type table starts at input 3, hence the offset; the partner gets the same type so
        // that both use one gain scale.
        EditSystem.SysBlock6.inputTypes[ch - 3] = uint8_t(type);
        EditSystem.SysBlock6.inputTypes[linked - 3] = uint8_t(type);
        Link({ch, linked}, 4);
        EditBlock.inputs[ch].ctrl.gain = uint16_t(gain);
        EditBlock.inputs[linked].ctrl.gain = uint16_t(linkedGain);
        EditBlock.inputs[ch].ctrl.on = 0;
        EditBlock.inputs[linked].ctrl.on = 0;
        // The on bytes were written directly, so the strips are told to show them. Both must begin
        // as muted for the checks at the end to mean something.
        page->strips[ch]->RefreshMuteButton();
        page->strips[linked]->RefreshMuteButton();
        const QByteArray outputs = Outputs();
        Select(ch);

        NumSpin *entry = Child<NumSpin>(Gain(), QStringLiteral("spinBox_CH_Gain"));
        auto *slider = Child<PixmapSlider>(Gain(), QStringLiteral("QSlider_CH_Gain"));
        // Types 22 and 24 use the scale of positions up to 15. The other type in the rows, 6, uses
        // dB with one slider step per dB, up to 66.
        const bool sub = type == 22 || type == 24;
        QCOMPARE(entry->ValueType(), sub ? int(NumSpin::KindGainStep) : int(NumSpin::KindGainDb));
        QCOMPARE(slider->Maximum(), sub ? 15 : 66);
        Type(entry, typed);

        QCOMPARE(int(EditBlock.inputs[ch].ctrl.gain), expected);
        QCOMPARE(int(EditBlock.inputs[linked].ctrl.gain), expectedLinked);
        QCOMPARE(slider->Value(), sub ? GainRawToSlider(expected) : expected / 10);
        // A gain change switches the input on, and the linked inputs that followed it.
        QCOMPARE(int(EditBlock.inputs[ch].ctrl.on), 1);
        QVERIFY(!page->strips[ch]->ShowsMuted());
        // The partner is switched on only if it followed the gain; with the option off it stays
        // muted.
        QCOMPARE(int(EditBlock.inputs[linked].ctrl.on), option ? 1 : 0);
        QCOMPARE(page->strips[linked]->ShowsMuted(), !option);
        QCOMPARE(Outputs(), outputs);
    }

    // The slider and the step buttons; the digital inputs keep the dB scale whatever the types.
    void gainSliderAndSteps()
    {
        // Entry 0 of the type table belongs to input 3. Input 1, edited here, has no entry and
        // must not pick up the subwoofer scale from it.
        EditSystem.SysBlock6.inputTypes[0] = 24;
        EditBlock.inputs[1].ctrl.gain = 600;
        Select(1);
        NumSpin *entry = Child<NumSpin>(Gain(), QStringLiteral("spinBox_CH_Gain"));
        auto *slider = Child<PixmapSlider>(Gain(), QStringLiteral("QSlider_CH_Gain"));
        QCOMPARE(entry->ValueType(), int(NumSpin::KindGainDb));
        QVERIFY(DragSlider(slider, 40));
        QCOMPARE(int(EditBlock.inputs[1].ctrl.gain), 400);
        // The entry's value() is the raw gain, ten times the slider position.
        QCOMPARE(entry->value(), 400);
        // The last change is signed, new minus old: 400 - 600 is -200.
        QCOMPARE(Gain()->LastGainChange(), -200);
        auto *plus = Child<QWidget>(Gain(), QStringLiteral("QBtn_DelayAdd"));
        QTest::mousePress(plus, Qt::LeftButton);
        // The button is held briefly, and the result must still be a single step of 1 dB, from 400
        // to 410.
        QTest::qWait(150);
        QTest::mouseRelease(plus, Qt::LeftButton);
        QTRY_COMPARE(int(EditBlock.inputs[1].ctrl.gain), 410);
        QCOMPARE(slider->Value(), 41);
    }

    void polarity_data()
    {
        QTest::addColumn<bool>("option");
        QTest::newRow("polarity option on") << true;
        QTest::newRow("polarity option off") << false;
    }
    void polarity()
    {
        QFETCH(bool, option);
        InputLinkOptions[LinkPolarity] = option;
        // The gain option stays on in both rows, so the row with polarity off shows that it does
        // not carry the polarity.
        InputLinkOptions[LinkGain] = true;
        Link({15, 16}, 1);
        const QByteArray outputs = Outputs();
        Select(15);
        auto *button = Child<QPushButton>(Gain(), QStringLiteral("QBtn_Phase"));
        QCOMPARE(button->text(), QStringLiteral("正相"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[15].ctrl.polarity), 1);
        QCOMPARE(int(EditBlock.inputs[16].ctrl.polarity), option ? 1 : 0);
        QCOMPARE(button->text(), QStringLiteral("反相"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(int(EditBlock.inputs[15].ctrl.polarity), 0);
        QCOMPARE(button->text(), QStringLiteral("正相"));
        QCOMPARE(Outputs(), outputs);
    }

    // While locked the panels show the defaults or fixed values, whatever is edited.
    void lockedShowsDefaults()
    {
        const int ch = 7;
        EditSystem.SysBlock6.inputTypes[ch - 3] = 6;
        // Each edited value differs from the one expected on screen, so a panel that still read
        // the edited data would be noticed.
        EditBlock.inputs[ch].xover = {300, 1, 4, 900, 2, 5};
        EditBlock.inputs[ch].ctrl.gain = 100;
        EditBlock.inputs[ch].ctrl.polarity = 1;
        DefaultsBlock.inputs[ch].xover = {20, 0, 3, 12000, 1, 2};
        // Set before Select(), because the panels decide what to show when they are refreshed.
        DataLocked = true;
        Select(ch);
        QCOMPARE(Child<NumSpin>(Hi(), QStringLiteral("QSP_HiFreq"))->value(), 20);
        // The default high-pass of 20 is the off position, so the switch has to appear selected.
        QVERIFY(Child<myPushButton>(Hi(), QStringLiteral("QB_HiFreq_switch"))->IsSelected());
        QCOMPARE(Child<NumSpin>(Lo(), QStringLiteral("QSP_HiFreq"))->value(), 12000);
        QCOMPARE(Child<NumSpin>(Lo(), QStringLiteral("spinBox_oct"))->value(), 2);
        QCOMPARE(Child<QPushButton>(Lo(), QStringLiteral("QBtn_type"))->text(), QStringLiteral("巴特沃斯"));
        // The edited gain of 100 and the reversed polarity stay hidden; the view shows 660, the
        // top of the scale, and the normal polarity.
        QCOMPARE(Child<NumSpin>(Gain(), QStringLiteral("spinBox_CH_Gain"))->value(), 660);
        QCOMPARE(Child<PixmapSlider>(Gain(), QStringLiteral("QSlider_CH_Gain"))->Value(), 66);
        QVERIFY(!Child<QPushButton>(Gain(), QStringLiteral("QBtn_Phase"))->isChecked());
        QCOMPARE(Child<QPushButton>(Gain(), QStringLiteral("QBtn_Phase"))->text(), QStringLiteral("正相"));
        // Saved frequencies are not taken from a locked view.
        QVERIFY(SavedInLpfFreq[ch] != 12000);
    }

    // ---- high-level input layout ----

    void layoutPanelOpens_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("clearEnabled");
        // For a predefined layout the button text says that tuning starts; for the custom one it
        // announces a further step, the count dialog.
        QTest::newRow("layout 9") << 9 << 9 << "进入调音" << true;
        QTest::newRow("custom") << 0 << 0 << "下一步" << false;
        // The selection falls back to custom for an unknown byte, but the clear button still goes
        // by the stored byte: it is disabled at 0 and enabled at 200.
        QTest::newRow("unknown byte shows as custom") << 200 << 0 << "下一步" << true;
    }
    void layoutPanelOpens()
    {
        QFETCH(int, config);
        QFETCH(int, selected);
        QFETCH(QString, next);
        QFETCH(bool, clearEnabled);
        EditSystem.SysBlock5.inputConfig = uint8_t(config);
        HiAUX_SelectDlg *panel = OpenLayoutPanel();
        QVERIFY(panel && panel->isVisible());
        // The panel is a widget inside the page and not a window of its own, so the strips beside
        // it stay in view.
        QVERIFY(!panel->isWindow());
        QCOMPARE(panel->SelectedLayout(), selected);
        for (int n = 0; n < HiAUX_SelectDlg::LayoutCount; ++n) {
            auto *b = Child<myPushButton>(panel, QStringLiteral("HiLevelType%1").arg(n));
            QVERIFY(b);
            QCOMPARE(b->IsSelected(), n == selected);
        }
        QCOMPARE(Child<QPushButton>(panel, QStringLiteral("QB_next_B"))->text(), next);
        QCOMPARE(Child<QPushButton>(panel, QStringLiteral("QB_Mode_To_Custom"))->isEnabled(), clearEnabled);
        // It covers the EQ area and the panel row, not the strips.
        QVERIFY(panel->geometry().left() >= page->strips[0]->mapTo(page, QPoint(page->strips[0]->width(), 0)).x());
        // These checks compare geometries directly, which works as long as the panel and the forms
        // have the same parent coordinates.
        QVERIFY(panel->geometry().contains(Gain()->geometry().center()));
        QVERIFY(panel->geometry().contains(Lo()->geometry().center()));
    }

    // Choosing buttons writes nothing; the custom layout's "next" keeps the byte.
    void layoutSelectionWritesNothing()
    {
        EditSystem.SysBlock5.inputConfig = 2;
        // The snapshot is taken before the panel opens, so a write made by opening it would be
        // found as well.
        const QByteArray system = Bytes(EditSystem);
        HiAUX_SelectDlg *panel = OpenLayoutPanel();
        QTest::mouseClick(Child<myPushButton>(panel, QStringLiteral("HiLevelType4")), Qt::LeftButton);
        QCOMPARE(Child<QPushButton>(panel, QStringLiteral("QB_next_B"))->text(), QStringLiteral("进入调音"));
        QTest::mouseClick(Child<myPushButton>(panel, QStringLiteral("HiLevelType0")), Qt::LeftButton);
        for (int n = 0; n < HiAUX_SelectDlg::LayoutCount; ++n)
            QCOMPARE(Child<myPushButton>(panel, QStringLiteral("HiLevelType%1").arg(n))->IsSelected(), n == 0);
        QCOMPARE(Child<QPushButton>(panel, QStringLiteral("QB_next_B"))->text(), QStringLiteral("下一步"));
        QCOMPARE(Bytes(EditSystem), system);

        int runs = 0;
        // The hook stands in for running the dialog. It counts the call and returns 0, which is
        // QDialog::Rejected, as if the user had backed out.
        ModalHook::SetForTests([&runs](QDialog *) { ++runs; return 0; });
        QTest::mouseClick(Child<QPushButton>(panel, QStringLiteral("QB_next_B")), Qt::LeftButton);
        QCOMPARE(runs, 1);
        // The choice is noted even though the dialog was not accepted, while the stored
        // configuration byte stays at 2.
        QCOMPARE(InputLayoutChoice, 0);
        QCOMPARE(Bytes(EditSystem), system);
        QVERIFY(LayoutPanel());
    }

    // A predefined layout applies at once; the rebuild leaves the digital sources' sound alone.
    void layoutNextApplies_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QList<int>>("types");
        // Types begin at record 3: in layout 5, record 7 holds types[4], which is 22, and in
        // layout 17, record 14 holds types[11], which is 23.
        QTest::addColumn<int>("pairRecord");  // a record that forms a stereo pair afterwards
        QTest::newRow("layout 5") << 5 << QList<int>{6, 12, 15, 18, 22, 23} << 7;
        QTest::newRow("layout 17") << 17 << QList<int>{1, 7, 5, 11, 13, 16, 30, 31, 20, 29, 22, 23} << 14;
    }
    void layoutNextApplies()
    {
        QFETCH(int, layout);
        QFETCH(QList<int>, types);
        QFETCH(int, pairRecord);

        EditSystem.SysBlock5.inputConfig = 0;
        // The mixer mode, bands, gains, crossovers, links and mix values are all given odd
        // starting values, so that a part the rebuild skipped can be told from one it reset.
        EditSystem.SysBlock2.mixerMode = 1;
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            EditBlock.inputs[ch].bands[2].gain = 700;
            EditBlock.inputs[ch].ctrl.gain = 333;
            EditBlock.inputs[ch].xover.hpfFreq = 123;
        }
        Link({0, 1, 2, 3, 16}, 5);
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            EditBlock.outputs[ch].mix[MixHighLevelFirst] = 77;
        InputLinkOptions[LinkGain] = true;
        InChannelData digital[3];
        for (int ch = 0; ch < 3; ++ch) {
            // A copy of the digital inputs as they should look afterwards: everything kept except
            // the link group, which the rebuild clears for every input.
            digital[ch] = EditBlock.inputs[ch];
            digital[ch].ctrl.linkGroup = 0;
        }

        HiAUX_SelectDlg *panel = OpenLayoutPanel();
        // Becomes null by itself when the panel is deleted; the plain pointer must not be used
        // after the click on next.
        QPointer<HiAUX_SelectDlg> guard(panel);
        int runs = 0;
        ModalHook::SetForTests([&runs](QDialog *) { ++runs; return 0; });
        QTest::mouseClick(Child<myPushButton>(panel, QStringLiteral("HiLevelType%1").arg(layout)), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(panel, QStringLiteral("QB_next_B")), Qt::LeftButton);

        // A predefined layout needs no input count, so the dialog must not have been run.
        QCOMPARE(runs, 0);
        QCOMPARE(InputLayoutChoice, layout);
        QCOMPARE(int(EditSystem.SysBlock5.inputConfig), layout);
        for (int n = 0; n < HighLevelInputCount; ++n)
            QCOMPARE(int(EditSystem.SysBlock6.inputTypes[n]), n < types.size() ? types[n] : 0);
        QCOMPARE(int(EditSystem.SysBlock6.highLevelCount), types.size());
        QCOMPARE(int(EditSystem.SysBlock2.mixerMode), 0);
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            QCOMPARE(InputLinkGroup[ch], 0);
            QCOMPARE(int(EditBlock.inputs[ch].ctrl.linkGroup), 0);
        }
        for (int ch = 0; ch < 3; ++ch)
            QCOMPARE(Bytes(EditBlock.inputs[ch]), Bytes(digital[ch]));
        // Bands and level of the high- and low-level inputs come from the template again.
        for (int ch = 3; ch < InputChannelCount; ++ch) {
            // Just the bytes before xover are compared with the template, since the crossover
            // depends on the input's type. The cast to uint8_t keeps bytes above 127 from turning
            // negative where char is signed.
            const QByteArray rec = Bytes(EditBlock.inputs[ch]);
            for (int i = 0; i < int(offsetof(InChannelData, xover)); ++i)
                QCOMPARE(int(uint8_t(rec[i])), InputTemplate[i]);
        }
        // Crossovers follow the new types: a subwoofer is not a full-range input.
        QVERIFY(Bytes(EditBlock.inputs[3 + types.indexOf(22)].xover) != Bytes(EditBlock.inputs[3].xover));
        QVERIFY(IsInputStereoPair(pairRecord));
        // The mixer was laid out anew by position.
        bool mixChanged = false;
        // One changed output is enough, because the new layout may give some outputs the same
        // value as before.
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            mixChanged = mixChanged || EditBlock.outputs[ch].mix[MixHighLevelFirst] != 77;
        QVERIFY(mixChanged);
        // Nothing is left for the change detector, and without a link no bulk request.
        QCOMPARE(Bytes(DeviceBlock), Bytes(EditBlock));
        QCOMPARE(Bytes(DeviceSystem), Bytes(EditSystem));
        QVERIFY(!PresetOpRequest && !InputConfigRequest);
        // The panel is gone and its button released; the page shows the new data.
        QTRY_VERIFY(guard.isNull());
        QVERIFY(!InputTypeButton()->isChecked());
        QVERIFY(page->strips[3 + types.indexOf(22)]->TypeButton()->text() != page->strips[3]->TypeButton()->text());
    }

    // The custom layout runs the count dialog; only its "next" applies.
    void customLayoutCount_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("applied");
        QTest::newRow("next") << "QB_next" << true;
        QTest::newRow("back") << "QB_Prev" << false;
        QTest::newRow("close") << "QB_CloseDlg" << false;
    }
    void customLayoutCount()
    {
        QFETCH(QString, button);
        QFETCH(bool, applied);
        EditSystem.SysBlock5.inputConfig = 3;
        EditSystem.SysBlock6.highLevelCount = 6;
        // Builds the data for layout 3 first, so the snapshots below hold a finished state and
        // later differences come from the dialog alone.
        ApplyInputConfig();
        const QByteArray system = Bytes(EditSystem);
        const QByteArray block = Bytes(EditBlock);

        HiAUX_SelectDlg *panel = OpenLayoutPanel();
        // Plays the user inside the dialog: picks four inputs, then presses the row's button. The
        // count is changed in all three rows, so back and close also have to discard a choice
        // already made.
        ModalHook::SetForTests([&button](QDialog *dlg) {
            auto *combo = dlg->findChild<ComBoxBtn *>(QStringLiteral("QCombo_Hilevel_CH"));
            if (combo)
                combo->setCurrentIndex(combo->findText(QStringLiteral("4")));
            QTest::mouseClick(dlg->findChild<QPushButton *>(button), Qt::LeftButton);
            return dlg->result();
        });
        QTest::mouseClick(Child<myPushButton>(panel, QStringLiteral("HiLevelType0")), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(panel, QStringLiteral("QB_next_B")), Qt::LeftButton);
        // Whichever button ended the dialog, it must not be left behind as a child of the page.
        QVERIFY(!page->findChild<ChannelCustomDlg *>());

        if (applied) {
            QCOMPARE(int(EditSystem.SysBlock5.inputConfig), 0);
            QCOMPARE(int(EditSystem.SysBlock6.highLevelCount), 4);
            for (int n = 0; n < HighLevelInputCount; ++n)
                QCOMPARE(int(EditSystem.SysBlock6.inputTypes[n]), 0);
            QTRY_VERIFY(!LayoutPanel());
            QVERIFY(!InputTypeButton()->isChecked());
        } else {
            // Backing out returns to the open layout panel with its button still checked, so
            // another layout can be chosen.
            QCOMPARE(Bytes(EditSystem), system);
            QCOMPARE(Bytes(EditBlock), block);
            QVERIFY(LayoutPanel() && LayoutPanel()->isVisible());
            QVERIFY(InputTypeButton()->isChecked());
        }
    }

    // The clear button gives back all twelve inputs and keeps everything else.
    void clearButton()
    {
        EditSystem.SysBlock5.inputConfig = 9;
        // Fills in the types of layout 9; the link and the band gain that follow give the clear
        // button something it could wrongly reset.
        ApplyInputConfig();
        Link({4, 5}, 2);
        EditBlock.inputs[4].bands[0].gain = 650;
        const QByteArray block = Bytes(EditBlock);
        const QByteArray types = Bytes(EditSystem.SysBlock6.inputTypes);

        HiAUX_SelectDlg *panel = OpenLayoutPanel();
        auto *clear = Child<QPushButton>(panel, QStringLiteral("QB_Mode_To_Custom"));
        QSignalSpy clicked(panel, &HiAUX_SelectDlg::clickedType);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The panel reports the clear button through the same signal as its other choices, with 2
        // as the number.
        QCOMPARE(clicked.at(0).at(0).toInt(), 2);
        QCOMPARE(int(EditSystem.SysBlock5.inputConfig), 0);
        QCOMPARE(int(EditSystem.SysBlock6.highLevelCount), 12);
        QCOMPARE(int(CustomLayoutChosen), 0);
        // The types of layout 9 stay although the layout is now custom. This differs from the
        // count dialog, which sets them to 0.
        QCOMPARE(Bytes(EditSystem.SysBlock6.inputTypes), types);
        QCOMPARE(Bytes(EditBlock), block);
        QCOMPARE(InputLinkGroup[5], 2);
        QVERIFY(!PresetOpRequest && !InputConfigRequest);
        QTRY_VERIFY(!LayoutPanel());
    }

    void returnAndEnterAreNext_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // A real keypad Enter arrives with the keypad modifier set, so a check for keys without
        // modifiers would miss it.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void returnAndEnterAreNext()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        EditSystem.SysBlock5.inputConfig = 0;
        HiAUX_SelectDlg *panel = OpenLayoutPanel();
        QTest::mouseClick(Child<myPushButton>(panel, QStringLiteral("HiLevelType2")), Qt::LeftButton);
        // Attached after the layout button was clicked, so just the signal caused by the key is
        // counted.
        QSignalSpy clicked(panel, &HiAUX_SelectDlg::clickedType);
        // The key goes to the layout button that was just clicked, not to next, and must still act
        // as next.
        QTest::keyClick(Child<myPushButton>(panel, QStringLiteral("HiLevelType2")), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(clicked.count(), 1);
        // Waits on after the first signal to catch a second one, as would appear if the key were
        // handled both by the panel and by a button.
        QTest::qWait(200);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(int(EditSystem.SysBlock5.inputConfig), 2);
        QCOMPARE(int(EditSystem.SysBlock6.highLevelCount), 4);
    }

    // Unchecking closes and deletes the panel; checking again builds a new one from the data.
    void toggleRebuildsPanel()
    {
        EditSystem.SysBlock5.inputConfig = 4;
        QPointer<HiAUX_SelectDlg> first(OpenLayoutPanel());
        QVERIFY(first);
        // A selection that is not confirmed with next; it must be gone when the panel is opened
        // again.
        QTest::mouseClick(Child<myPushButton>(first, QStringLiteral("HiLevelType8")), Qt::LeftButton);
        QTest::mouseClick(InputTypeButton(), Qt::LeftButton);
        // The old panel has to be deleted before the next one is opened, because LayoutPanel()
        // searches by type and could return the old one.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(int(EditSystem.SysBlock5.inputConfig), 4);
        HiAUX_SelectDlg *second = OpenLayoutPanel();
        QVERIFY(second);
        // The new panel shows layout 4 from the data, not the 8 picked in the panel that was
        // closed.
        QCOMPARE(second->SelectedLayout(), 4);
        QVERIFY(Child<myPushButton>(second, QStringLiteral("HiLevelType4"))->IsSelected());
    }

    // An open panel follows a change of language with the page, as do the other panels.
    void retranslates()
    {
        EditSystem.SysBlock5.inputConfig = 9;
        HiAUX_SelectDlg *panel = OpenLayoutPanel();
        QVERIFY(panel);
        SetLanguage::Instance()->ChangeLanguage(LanguageEnglish);
        // Changing the language alone is not relied on to update the texts; the window is asked to
        // set them anew, including those of the open panel.
        f->w().RetranslateAll();
        QCOMPARE(Child<QLabel>(Hi(), QStringLiteral("Label_Name"))->text(), QStringLiteral("H.P.F."));
        QCOMPARE(Child<QLabel>(Lo(), QStringLiteral("Label_Name"))->text(), QStringLiteral("L.P.F."));
        QCOMPARE(Child<QLabel>(Gain(), QStringLiteral("Label_Name"))->text(), QStringLiteral("Channel settings"));
        QCOMPARE(Child<QPushButton>(Gain(), QStringLiteral("QBtn_Phase"))->text(), QStringLiteral("0°"));
        QCOMPARE(Child<myPushButton>(panel, QStringLiteral("HiLevelType9"))->CurrentText(),
                 QStringLiteral("Front 2way + Rear + \nL&R-SubW(8CH)"));
        QCOMPARE(Child<myPushButton>(panel, QStringLiteral("HiLevelType0"))->CurrentText(), QStringLiteral("Customized"));
        QCOMPARE(Child<QPushButton>(panel, QStringLiteral("QB_next_B"))->text(), QStringLiteral("Enter"));
        QCOMPARE(Child<QPushButton>(panel, QStringLiteral("QB_Mode_To_Custom"))->text(), QStringLiteral("Clear"));
        // The language is shared by the whole program, so it is set back for the tests that
        // follow. This also checks that the panel's texts change in both directions.
        SetLanguage::Instance()->ChangeLanguage(LanguageChinese);
        f->w().RetranslateAll();
        QCOMPARE(Child<QPushButton>(panel, QStringLiteral("QB_next_B"))->text(), QStringLiteral("进入调音"));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestInputPanels)
#include "test_inpanels.moc"
