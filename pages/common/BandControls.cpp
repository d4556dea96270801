/*
 * Ties the entries of one EQ band column to the shared data blocks in both directions. An edit in
 * a spin box reaches EditFreq, EditQ or EditGain, which writes the row's own channel and its
 * EQ-linked channels in EditBlock under a StoreGuard, then sets lastChange and only afterwards
 * signals or calls the side's hook, so a receiver can ask what changed. The way back is
 * ShowRecord, which copies the values out under the guard and then sets the entries. SetBand and
 * SetChannel have to come before the first refresh: until a valid channel is set, edits and
 * refreshes return without doing anything.
 */
#include "pages/common/BandControls.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "widgets/NumLabel.h"
#include "widgets/NumSpin.h"
#include "widgets/myPushButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Raw gain limits, used both as the range of the gain entry and as the clamp for linked channels
// in EditGain.
constexpr int GainMin = 480;
constexpr int GainMax = 720;
const QString NumberColor = QStringLiteral("#6e7c89");

// The fraction is cut off, not rounded: 25 at a UiScale of 1.5 gives 37.
int Scaled(int v)
{
    return int(v * UiScale);
}

} // namespace

BandControls::BandControls(int kind, const char *freqName, const char *qName, const char *gainName,
                           QWidget *parent)
    : QWidget(parent), kind(kind)
{
    column = new QVBoxLayout(this);

    numberLabel = new NumLabel(this);
    numberLabel->setObjectName(QStringLiteral("QLabel_EQ_Number"));
    numberLabel->setAlignment(Qt::AlignCenter);
    numberLabel->setFixedHeight(Scaled(20));
    numberLabel->SetTextColor(NumberColor);
    column->addWidget(numberLabel);

    struct Entry {
        // A reference to the member pointer, so the assignment in the loop fills freqSpin, qSpin
        // and gainSpin themselves.
        NumSpin *&spin;
        const char *name;
        int kind, min, max;
        double factor, offset;
    };
    // The order here is the order of the entries from top to bottom in the column.
    const Entry entries[] = {
        {freqSpin, freqName, NumSpin::KindEqFreq, 20, 40000, 1, 0},
        {qSpin, qName, NumSpin::KindQ, 0, BandwidthIndexCount - 1, 1, 0},
        {gainSpin, gainName, NumSpin::KindEqGain, GainMin, GainMax, 10, GainZeroRaw},
    };
    for (const Entry &e : entries) {
        e.spin = new NumSpin(this);
        e.spin->setObjectName(QString::fromLatin1(e.name));
        e.spin->setFrame(true);
        e.spin->setAlignment(Qt::AlignCenter);
        e.spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e.spin->setFixedHeight(Scaled(20));
        e.spin->SetValueType(e.kind, false);
        e.spin->SetRange(e.min, e.max);
        e.spin->SetStep(e.factor);
        e.spin->SetOffset(e.offset);
        e.spin->SetTextColor(BandEditColor);
        column->addWidget(e.spin);
        connect(e.spin, &NumSpin::spinClicked, this, &BandControls::ChangeBGCol);
        connect(e.spin, &NumSpin::spinFocusOut, this, &BandControls::ClearBGCol);
    }
    // EditFreq is virtual: the connection reaches the side's own version.
    connect(freqSpin, &NumSpin::spinValue_Changed, this, &BandControls::EditFreq);
    connect(qSpin, &NumSpin::spinValue_Changed, this, &BandControls::EditQ);
    connect(gainSpin, &NumSpin::spinValue_Changed, this, &BandControls::EditGain);

    bypassRow = new QHBoxLayout;
    bypassRow->setContentsMargins(0, 0, 0, 0);
    // Equal expanding spacers on both sides of the button keep it centred under the entries.
    bypassRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bypassButton = new myPushButton(this);
    bypassButton->setObjectName(QStringLiteral("QB_ByPass"));
    const QString sel = PublicIconPath + QStringLiteral("EQ/EQByPass_Sel");
    bypassButton->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/EQByPass_Normal"),
                                   PublicIconPath + QStringLiteral("EQ/EQByPass_Focus"), sel, sel, QString(),
                                   QString());
    bypassButton->setFixedSize(Scaled(16), Scaled(16));
    // A press on the button gives the gain entry the keyboard focus.
    bypassButton->mFocusPartner = gainSpin;
    bypassRow->addWidget(bypassButton);
    bypassRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(bypassRow);
    connect(bypassButton, &QPushButton::clicked, this, &BandControls::ToggleBypass);
}

// Has to hold before BandIn is used with the row's own channel, because BandIn indexes without a
// check. The limits differ between inputs and outputs, and the initial channel of -1 fails here.
bool BandControls::HasRecord() const
{
    const bool input = kind == ChannelKindInput;
    return channel >= 0 && channel < (input ? InputChannelCount : OutputChannelCount) && band >= 0 &&
           band < (input ? InputBandCount : OutputBandCount);
}

// Returns a reference into the block itself, so callers keep a StoreGuard for as long as they use
// it.
EqBand &BandControls::BandIn(GroupData &block, int ch) const
{
    return kind == ChannelKindInput ? block.inputs[ch].bands[band] : block.outputs[ch].bands[band];
}

// The edit methods treat the row's own channel separately and use this list for the others.
QVector<int> BandControls::EqLinked() const
{
    return LinkedChannels(kind, channel, LinkEq);
}

void BandControls::SetBand(int b)
{
    // Stored from 0 but shown from 1: band 0 reads "1". The entries keep their values until the
    // next refresh.
    band = b;
    numberLabel->setText(QString::number(b + 1));
}

void BandControls::SetChannel(int ch)
{
    // Only stored here; the next ShowRecord notices the change by comparing it with shownChannel.
    channel = ch;
}

void BandControls::Refresh()
{
    ShowRecord(true);
}

void BandControls::RefreshOverTyping()
{
    ShowRecord(false);
}

void BandControls::ShowRecord(bool keepTyping)
{
    if (!HasRecord())
        return;
    int freq, q, gain;
    {
        StoreGuard guard;
        // While the data is locked the row shows the defaults, not the edited values.
        const EqBand &shown = BandIn(DataLocked ? DefaultsBlock : EditBlock, channel);
        freq = ShownFreq(shown);
        q = shown.bwIndex;
        gain = shown.gain;
    }
    // A refresh (the phase panel's delayed one, a paste) leaves alone what the user is typing,
    // so that Return commits it, but takes the value on: a step must start from the data now
    // shown, not write back what was there before. Typing meant for the record of another
    // channel goes.
    keepTyping = keepTyping && channel == shownChannel;
    // Has to follow the comparison above; set earlier, the two would always be equal and typing
    // meant for the old channel would be kept.
    shownChannel = channel;
    const auto show = [keepTyping](NumSpin *spin, int value) {
        if (keepTyping)
            spin->SetCheckedValueKeepingTyping(value);
        else
            spin->SetCheckedValue(value);
    };
    show(freqSpin, freq);
    show(qSpin, q);
    show(gainSpin, gain);
    if (DataLocked)
        bypassButton->SetSelected(false, true);
    else
        RefreshBypassButton();
}

// The button is selected when the gain differs from GainZeroRaw. No separate bypass flag is read,
// so a band set to zero by hand looks the same as a bypassed one.
void BandControls::RefreshBypassButton()
{
    if (!HasRecord())
        return;
    bool acts;
    {
        StoreGuard guard;
        acts = BandIn(EditBlock, channel).gain != GainZeroRaw;
    }
    bypassButton->SetSelected(acts, true);
}

// The gain entry is not touched: it stays usable whether or not frequency and Q can be edited.
void BandControls::SetPeqMode(bool parametric)
{
    for (NumSpin *spin : {freqSpin, qSpin}) {
        spin->setEnabled(parametric);
        spin->SetTextColor(parametric ? BandEditColor : BandFixedColor);
    }
}

void BandControls::EditFreq(int freq)
{
    if (!HasRecord())
        return;
    {
        StoreGuard guard;
        EqBand &own = BandIn(EditBlock, channel);
        // An unchanged value ends here, with no write to linked channels and no signal.
        if (own.freq == freq)
            return;
        own.freq = uint16_t(freq);
        for (int i : EqLinked())
            BandIn(EditBlock, i).freq = uint16_t(freq);
    }
    // The guard's block has ended, so receivers of the signal do not run under the guard taken
    // here.
    lastChange = BandChange::Shape;
    emit eqChanged(band);
}

void BandControls::EditQ(int q)
{
    if (!HasRecord())
        return;
    {
        StoreGuard guard;
        EqBand &own = BandIn(EditBlock, channel);
        if (own.bwIndex == q)
            return;
        // Called before the index is overwritten, so that a side's override still sees the old Q
        // of the record.
        BeforeQEdit(own);
        own.bwIndex = uint16_t(q);
        for (int i : EqLinked()) {
            EqBand &linked = BandIn(EditBlock, i);
            BeforeQEdit(linked);
            linked.bwIndex = uint16_t(q);
        }
    }
    lastChange = BandChange::Shape;
    emit eqChanged(band);
}

void BandControls::EditGain(int gain)
{
    if (!HasRecord())
        return;
    {
        StoreGuard guard;
        EqBand &own = BandIn(EditBlock, channel);
        if (own.gain == gain)
            return;
        // Taken before the own gain is overwritten. Going from 600 to 630 gives 30; a linked
        // channel at 700 then stops at 720, and stepping back by 30 leaves it at 690, so a
        // distance lost at the limit does not return.
        const int d = gain - int(own.gain);
        own.gain = uint16_t(gain);
        // Linked channels move by the same amount, each within the band gain range.
        for (int i : EqLinked()) {
            uint16_t &g = BandIn(EditBlock, i).gain;
            g = uint16_t(qBound(GainMin, int(g) + d, GainMax));
        }
    }
    lastChange = BandChange::Gain;
    // Unlike frequency and Q edits, no eqChanged is emitted here; what follows a gain edit is left
    // to the side.
    GainEdited();
}

// The button's selected state when the slot runs decides the direction for the own and the linked
// channels alike: selected saves the gains and sets them to GainZeroRaw, unselected copies the
// saved gains back.
void BandControls::ToggleBypass()
{
    if (!HasRecord())
        return;
    active = true;
    const bool bypass = bypassButton->IsSelected();
    int shown;
    {
        StoreGuard guard;
        QVector<int> touched = EqLinked();
        touched.prepend(channel);
        for (int i : qAsConst(touched)) {
            uint16_t &g = BandIn(EditBlock, i).gain;
            uint16_t &saved = BandIn(BypassStoreBlock, i).gain;
            if (bypass) {
                // The gain must be saved before it is overwritten, since BypassStoreBlock is where
                // the other direction reads it from.
                saved = g;
                g = GainZeroRaw;
                BandBypassed(i);
            } else {
                g = saved;
            }
        }
        shown = BandIn(EditBlock, channel).gain;
    }
    // The record already holds this value, so an EditGain set off by this call would return at its
    // equality test.
    gainSpin->SetCheckedValue(shown);
    RefreshBypassButton();
    lastChange = BandChange::Gain;
    BypassToggled();
}

void BandControls::ChangeBGCol()
{
    // Emitted before the row is marked active: should a receiver clear this very row, the lines
    // below light it again.
    emit clearLastBGCol();
    active = true;
    // The page tells a click, which only selects the band, from an edit.
    lastChange = BandChange::Select;
    emit eqChanged(band);
    const bool fixed = FixedFields();
    for (NumSpin *spin : {gainSpin, freqSpin, qSpin}) {
        if (fixed && spin != gainSpin)
            spin->SetTextColor(BandFixedColor);
        else
            spin->SetTextColor(spin->hasFocus() ? BandFocusColor : BandEditColor);
    }
    numberLabel->SetTextColor(BandFocusColor);
    update();
}

void BandControls::ClearBGCol()
{
    active = false;
    const QString shape = FixedFields() ? BandFixedColor : BandEditColor;
    freqSpin->SetTextColor(shape);
    qSpin->SetTextColor(shape);
    gainSpin->SetTextColor(BandEditColor);
    numberLabel->SetTextColor(BandEditColor);
    update();
}

void BandControls::SetNumberHighlight(bool on)
{
    numberLabel->SetTextColor(on ? BandFocusColor : NumberColor);
}

void BandControls::FocusGainSpin()
{
    gainSpin->setFocus(Qt::OtherFocusReason);
}

// Tints the lit row below its number. Both corner points belong to the QRect, hence width() - 1;
// at a height of 200 the tint covers rows 25 to 175.
void BandControls::paintEvent(QPaintEvent *)
{
    if (!active)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(BandFocusColor));
    p.setOpacity(0.2);
    p.drawRect(QRect(QPoint(0, 25), QPoint(width() - 1, height() - 25)));
}
