/*
 * Ties a slider, a number entry and a polarity button to the selected channel's record in
 * EditBlock. Slider and entry changes both end in ApplyGain, which converts to raw gain, writes it
 * and the linked channels under one lock, then updates only the control that did not start the
 * edit. RefreshFromData goes the other way, from the record to the controls. AttachGainControls
 * must run before either, as the controls are used unchecked.
 */
#include "pages/common/GainPanel.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QPainter>
#include <QPushButton>

namespace {

constexpr int GainRawMax = 660;
constexpr int GainSliderMax = 66;   // ordinary scale: raw / 10
constexpr int SubPositionMax = 15;  // subwoofer scale: 16 positions
constexpr int GainEntryOffset = 60;

// The result refers into EditBlock itself, so callers hold StoreGuard for as long as they use it,
// and ch must be a valid channel of that side.
ChannelCtrl &Ctrl(int kind, int ch)
{
    return kind == ChannelKindInput ? EditBlock.inputs[ch].ctrl : EditBlock.outputs[ch].ctrl;
}

} // namespace

GainPanel::GainPanel(int kind, QWidget *parent) : QWidget(parent), m_kind(kind) {}

GainPanel::~GainPanel() = default;

void GainPanel::AttachGainControls(const GainControls &controls)
{
    m_controls = controls;
    const GainControls &c = m_controls;
    c.down->setText(QStringLiteral("-"));
    c.up->setText(QStringLiteral("+"));
    for (CustomButton *b : {c.down, c.up}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
    }
    c.slider->SetMargins(0, 2, 0, 0);
    c.slider->SetGroovePixmaps(OutputIconPath + QStringLiteral("SLGAINBack2"),
                               OutputIconPath + QStringLiteral("SLGAINBack"));
    c.slider->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                               OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
    c.entry->setAlignment(Qt::AlignCenter);
    c.entry->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c.polarity->setCheckable(true);
    c.polarity->setCursor(Qt::PointingHandCursor);
    // The ranges are set before the signals are connected, so setting them cannot come back as a
    // gain edit.
    ApplyScale(false);

    connect(c.entry, &NumSpin::spinValue_Changed, this, [this](int v) { CHGain_Changed(v); });
    connect(c.slider, &PixmapSlider::valueChanged, this, &GainPanel::Slot_SliderGainChanged);
    connect(c.down, &CustomButton::mouseClicked, this, &GainPanel::SLOT_DelayRedu);
    connect(c.up, &CustomButton::mouseClicked, this, &GainPanel::SLOT_DelayAdd);
    connect(c.polarity, &QPushButton::clicked, this, &GainPanel::on_QBtn_Phase_clicked);
}

void GainPanel::AfterEdit(int, const QVector<int> &) {}

void GainPanel::RefreshOwnControls(bool) {}

void GainPanel::ApplyScale(bool subwoofer)
{
    m_subwoofer = subwoofer;
    NumSpin *spin = m_controls.entry;
    if (subwoofer) {
        spin->SetValueType(NumSpin::KindGainStep, false);
        spin->SetRange(0, SubPositionMax);
        spin->SetStep(1);
        m_controls.slider->SetRange(0, SubPositionMax);
    } else {
        spin->SetValueType(NumSpin::KindGainDb, false);
        spin->SetRange(0, GainRawMax);
        // One step of the entry is 10 raw units, the same as one slider position. On the subwoofer
        // scale both controls count positions directly.
        spin->SetStep(10);
        m_controls.slider->SetRange(0, GainSliderMax);
    }
    spin->SetOffset(GainEntryOffset);
}

void GainPanel::ShowPolarity(bool inverted)
{
    // setChecked does not emit clicked, so showing a state never runs on_QBtn_Phase_clicked.
    m_controls.polarity->setChecked(inverted);
    m_controls.polarity->setText(PolarityText(inverted));
}

void GainPanel::RefreshFromData()
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    const bool sub = SubwooferScale();
    ApplyScale(sub);
    // While the data is locked the controls show the top of the scale and normal polarity instead
    // of the stored values, and the record is not read.
    if (DataLocked) {
        m_controls.slider->SetValue(sub ? SubPositionMax : GainSliderMax, false);
        m_controls.entry->SetCheckedValue(sub ? SubPositionMax : GainRawMax);
        ShowPolarity(false);
        RefreshOwnControls(true);
        return;
    }
    ChannelCtrl ctrl;
    {
        StoreGuard guard;
        // The record is copied so that the lock can go before the widgets are updated from it.
        ctrl = Ctrl(m_kind, ch);
    }
    const int shown = sub ? GainRawToSlider(ctrl.gain) : ctrl.gain;
    // A raw gain of 605 puts the ordinary slider on 60 while the entry keeps 605; on the subwoofer
    // scale both show the same position.
    m_controls.slider->SetValue(sub ? shown : shown / 10, false);
    m_controls.entry->SetCheckedValue(shown);
    ShowPolarity(ctrl.polarity != 0);
    RefreshOwnControls(false);
}

void GainPanel::ApplyGain(int value, bool fromSlider)
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    const bool sub = EditScale();
    // On the ordinary scale slider position 45 means raw 450, while an entry of 455 is raw
    // already. The bound keeps either within 0 to 660.
    const int newRaw = qBound(0, sub ? GainSliderToRaw(value) : (fromSlider ? value * 10 : value), GainRawMax);
    const QVector<int> linked = LinkedChannels(m_kind, ch, LinkGain);
    QVector<int> switchedOn;
    auto setGain = [&switchedOn](ChannelCtrl &c, int i, int raw) {
        // Each channel is bounded on its own, so level differences can shrink at the ends: a
        // linked channel at 655 raised by 10 stops at 660, and lowering it by 10 again gives 650.
        c.gain = uint16_t(qBound(0, raw, GainRawMax));
        // Changing the gain also unmutes a channel, linked ones included. They are collected so
        // that their mute displays can be refreshed after the lock is released.
        if (c.on == 0) {
            c.on = 1;
            switchedOn.append(i);
        }
    };
    bool changed = false;
    {
        StoreGuard guard;
        ChannelCtrl &ctrl = Ctrl(m_kind, ch);
        if (newRaw != ctrl.gain) {
            changed = true;
            // The difference must be taken before setGain overwrites the old gain. Going from 400
            // to 450 gives 50 raw; on the subwoofer scale, going from position 12 to 9 gives -3.
            m_lastGainChange = sub ? value - GainRawToSlider(ctrl.gain) : newRaw - int(ctrl.gain);
            setGain(ctrl, ch, newRaw);
            // Linked channels move by the same step, in positions on the subwoofer scale
            // (GainSliderToRaw keeps a position past either end on the end).
            for (int i : linked) {
                ChannelCtrl &c = Ctrl(m_kind, i);
                setGain(c, i, sub ? GainSliderToRaw(GainRawToSlider(c.gain) + m_lastGainChange)
                                  : int(c.gain) + m_lastGainChange);
            }
        }
        // The hook runs inside the lock, even when the gain stayed the same; the empty list then
        // tells it that no linked channel moved.
        AfterEdit(ch, changed ? linked : QVector<int>());
    }
    if (!changed)
        return;
    // Only the other control is set. A raw entry of 455 moves the slider to 45, and writing that
    // back would cut the entry to 450.
    if (fromSlider)
        m_controls.entry->SetCheckedValue(sub ? value : newRaw);
    else
        m_controls.slider->SetValue(sub ? value : newRaw / 10, false);
    for (int i : switchedOn)
        RefreshMute(i);
}

void GainPanel::CHGain_Changed(int mGain)
{
    ApplyGain(mGain, false);
}

void GainPanel::Slot_SliderGainChanged(int mGain)
{
    ApplyGain(mGain, true);
}

void GainPanel::SLOT_DelayAdd()
{
    // This steps the gain entry by its current step, so the size of a click follows the scale
    // chosen in ApplyScale.
    m_controls.entry->StepValueUp();
}

void GainPanel::SLOT_DelayRedu()
{
    m_controls.entry->StepValueDown();
}

void GainPanel::on_QBtn_Phase_clicked(bool checked)
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    const QVector<int> linked = LinkedChannels(m_kind, ch, LinkPolarity);
    {
        StoreGuard guard;
        const uint8_t polarity = checked ? 1 : 0;
        // Linked channels take the same polarity rather than being flipped one by one, so channels
        // that differed before agree afterwards.
        Ctrl(m_kind, ch).polarity = polarity;
        for (int i : linked)
            Ctrl(m_kind, i).polarity = polarity;
        AfterEdit(ch, linked);
    }
    ShowPolarity(checked);
}

void GainPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 3, 3);
}
