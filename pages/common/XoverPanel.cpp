#include "pages/common/XoverPanel.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/StyleSheet.h"
#include "widgets/TextFit.h"
#include "widgets/myPushButton.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

constexpr int HpfOff = 20;
constexpr int LpfOff = 40000;
constexpr int TypeMax = 2;
// Slopes 0..7 are 6..48 dB/Oct. SlopeOff, a filter switched off, comes only from the processor
// or a file: the entry shows it, but typing and steps stop at SlopeMax.
constexpr int SlopeMax = 7;
constexpr int SmallestTypeFont = 8; // at scale 1.0

// One side of a crossover item, so that both filters share every step.
struct Side {
    uint16_t &freq;
    uint8_t &type;
    uint8_t &slope;
};

Side SideOf(XoverData &x, bool highPass)
{
    if (highPass)
        return {x.hpfFreq, x.hpfType, x.hpfSlope};
    return {x.lpfFreq, x.lpfType, x.lpfSlope};
}

XoverData &XoverIn(GroupData &block, int kind, int ch)
{
    return kind == ChannelKindInput ? block.inputs[ch].xover : block.outputs[ch].xover;
}

int ChannelCount(int kind) { return kind == ChannelKindInput ? InputChannelCount : OutputChannelCount; }

// A saved frequency the switch may return to; anything else (the zeros before the first
// refresh, say) counts as "off", so the switch never writes a frequency out of range.
bool UsableFreq(int hz) { return hz >= HpfOff && hz <= LpfOff; }

// Call with the store held.
void KeepFreqsOf(const XoverSide &side, int ch)
{
    const XoverData &x = XoverIn(EditBlock, side.kind, ch);
    side.savedHpf[ch] = x.hpfFreq;
    side.savedLpf[ch] = x.lpfFreq;
}

} // namespace

XoverPanel::XoverPanel(const XoverSide &side, QWidget *parent) : QWidget(parent), m_side(side)
{
    ui.Label_Name = new QLabel(this);
    ui.QB_HiFreq_switch = new myPushButton(this);
    ui.HiTypeName = new QLabel(this);
    ui.HiFreqName = new QLabel(this);
    ui.HiOctName = new QLabel(this);
    ui.QSlider_type = new PixmapSlider(this);
    ui.QBtn_DelayRedu = new CustomButton(this);
    ui.QSlider_freq = new PixmapSlider(this);
    ui.QBtn_DelayAdd = new CustomButton(this);
    ui.QSlider_oct = new PixmapSlider(this);
    ui.QBtn_type = new QPushButton(this);
    ui.QSP_HiFreq = new NumSpin(this);
    ui.spinBox_oct = new NumSpin(this);
    ui.Label_Name->setObjectName(QStringLiteral("Label_Name"));
    ui.QB_HiFreq_switch->setObjectName(QStringLiteral("QB_HiFreq_switch"));
    ui.HiTypeName->setObjectName(QStringLiteral("HiTypeName"));
    ui.HiFreqName->setObjectName(QStringLiteral("HiFreqName"));
    ui.HiOctName->setObjectName(QStringLiteral("HiOctName"));
    ui.QSlider_type->setObjectName(QStringLiteral("QSlider_type"));
    ui.QBtn_DelayRedu->setObjectName(QStringLiteral("QBtn_DelayRedu"));
    ui.QSlider_freq->setObjectName(QStringLiteral("QSlider_freq"));
    ui.QBtn_DelayAdd->setObjectName(QStringLiteral("QBtn_DelayAdd"));
    ui.QSlider_oct->setObjectName(QStringLiteral("QSlider_oct"));
    ui.QBtn_type->setObjectName(QStringLiteral("QBtn_type"));
    ui.QSP_HiFreq->setObjectName(QStringLiteral("QSP_HiFreq"));
    ui.spinBox_oct->setObjectName(QStringLiteral("spinBox_oct"));

    ui.Label_Name->setStyleSheet(QStringLiteral("color:#ffffff;"));
    for (QLabel *l : {ui.HiTypeName, ui.HiFreqName, ui.HiOctName})
        l->setAlignment(Qt::AlignCenter);

    const QString thumb = OutputIconPath + QStringLiteral("Out_Gain_Thumb");
    for (PixmapSlider *s : {ui.QSlider_type, ui.QSlider_oct})
        s->SetGroovePixmaps(OutputIconPath + QStringLiteral("HLP_Normal"), OutputIconPath + QStringLiteral("HLP_Focus"));
    ui.QSlider_freq->SetGroovePixmaps(OutputIconPath + QStringLiteral("SLGAINBack2"),
                                      OutputIconPath + QStringLiteral("SLGAINBack"));
    for (PixmapSlider *s : {ui.QSlider_type, ui.QSlider_freq, ui.QSlider_oct}) {
        s->SetHandlePixmaps(thumb, thumb);
        s->SetMargins(0, 2, 0, 0);
    }
    ui.QSlider_type->SetRange(0, TypeMax);
    ui.QSlider_freq->SetRange(0, XoverFreqCount - 1);
    ui.QSlider_oct->SetRange(0, SlopeMax);

    ui.QBtn_DelayRedu->setText(QStringLiteral("-"));
    ui.QBtn_DelayAdd->setText(QStringLiteral("+"));
    for (CustomButton *b : {ui.QBtn_DelayRedu, ui.QBtn_DelayAdd}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
    }
    ui.QBtn_type->setCursor(Qt::PointingHandCursor);

    for (NumSpin *s : {ui.QSP_HiFreq, ui.spinBox_oct}) {
        s->setAlignment(Qt::AlignCenter);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    ui.QSP_HiFreq->setContextMenuPolicy(Qt::NoContextMenu);
    ui.QSP_HiFreq->SetValueType(NumSpin::KindFreqHz, false);
    ui.QSP_HiFreq->SetRange(HpfOff, LpfOff);
    ui.spinBox_oct->SetValueType(NumSpin::KindSlope, false);
    ui.spinBox_oct->SetRange(0, SlopeMax);

    // The switch is "selected" while the filter is off.
    const QString open = PublicIconPath + QStringLiteral("EQ/HLPFreq_Open");
    const QString close = PublicIconPath + QStringLiteral("EQ/HLPFreq_Close");
    ui.QB_HiFreq_switch->SetButtonPixmaps(open, open, close, close, QString(), QString());
    ui.QB_HiFreq_switch->setMinimumSize(13, 13);

    connect(ui.QSP_HiFreq, &NumSpin::spinValue_Changed, this, [this](int v) { SLOT_HiFreq_SpinChanged(v); });
    connect(ui.spinBox_oct, &NumSpin::spinValue_Changed, this, [this](int v) { Slot_spinOct_Changed(v); });
    connect(ui.QSlider_type, &PixmapSlider::valueChanged, this, &XoverPanel::Slot_slidertype_Changed);
    connect(ui.QSlider_freq, &PixmapSlider::valueChanged, this, &XoverPanel::Slot_sliderfreq_Changed);
    connect(ui.QSlider_oct, &PixmapSlider::valueChanged, this, &XoverPanel::Slot_sliderOct_Changed);
    connect(ui.QBtn_DelayAdd, &CustomButton::mouseClicked, this, &XoverPanel::SLOT_HLP_Add);
    connect(ui.QBtn_DelayRedu, &CustomButton::mouseClicked, this, &XoverPanel::SLOT_HLP_Redu);
    connect(ui.QBtn_type, &QPushButton::clicked, this, &XoverPanel::on_QBtn_type_clicked);
    connect(ui.QB_HiFreq_switch, &QPushButton::clicked, this, &XoverPanel::on_QB_HiFreq_switch_clicked);
}

XoverPanel::~XoverPanel() = default;

void XoverPanel::SetScaledSizes(int (*scaled)(int))
{
    ui.Label_Name->setMaximumHeight(scaled(18));
    for (CustomButton *b : {ui.QBtn_DelayRedu, ui.QBtn_DelayAdd})
        b->setFixedSize(scaled(20), scaled(12));
    ui.QBtn_type->setFixedSize(scaled(74), scaled(22));
    for (NumSpin *s : {ui.QSP_HiFreq, ui.spinBox_oct})
        s->setFixedSize(scaled(74), scaled(22));
}

// ---- texts ----

QString XoverPanel::TypeName(int type) const
{
    const XoverTexts t = Texts();
    return type >= 0 && type <= TypeMax ? t.typeNames[type] : t.none;
}

void XoverPanel::ChooseSide(bool highPass)
{
    m_highPass = highPass;
    if (!highPass)
        ui.Label_Name->setText(Texts().lowPass);
}

void XoverPanel::ShowTexts()
{
    const XoverTexts t = Texts();
    ui.Label_Name->setText(m_highPass ? t.highPass : t.lowPass);
    ui.HiTypeName->setText(t.type);
    ui.HiFreqName->setText(t.frequency);
    ui.HiOctName->setText(t.slope);
    FitTypeFont();
}

// The type button is as wide as the entries below it. Where the longest type name would not
// fit it (Japanese), all the names are drawn a little smaller, so that the size does not
// change from type to type.
void XoverPanel::FitTypeFont()
{
    QPushButton *b = ui.QBtn_type;
    SetStyleSheetIfChanged(b, QString());
    b->ensurePolished();
    QStyleOptionButton opt;
    opt.initFrom(b);
    const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    const XoverTexts t = Texts();
    const int own = QFontInfo(b->font()).pixelSize();
    const int px = FontPixelsToFit(b->font(), {t.typeNames[0], t.typeNames[1], t.typeNames[2], t.none}, room,
                                   qMax(1, int(SmallestTypeFont * UiScale)));
    if (px < own)
        SetStyleSheetIfChanged(b, QStringLiteral("font-size:%1px;").arg(px));
}

void XoverPanel::FocusFrequency()
{
    ui.QSP_HiFreq->setFocus(Qt::OtherFocusReason);
}

// ---- data ----

XoverData &XoverPanel::XoverOf(GroupData &block, int ch) const
{
    return XoverIn(block, m_side.kind, ch);
}

// What the panel shows: the defaults while the data is locked.
XoverData XoverPanel::ShownXover(int ch) const
{
    StoreGuard guard;
    return XoverOf(DataLocked ? DefaultsBlock : EditBlock, ch);
}

int XoverPanel::StoredType(int ch) const
{
    StoreGuard guard;
    return SideOf(XoverOf(EditBlock, ch), m_highPass).type;
}

void XoverPanel::SaveFreqs(const XoverSide &side, int channel)
{
    StoreGuard guard;
    for (int ch = 0; ch < ChannelCount(side.kind); ++ch)
        if (channel == -1 || ch == channel)
            KeepFreqsOf(side, ch);
}

// Linked channels take the value as it is, without a check against their own other filter.
template <typename Write>
void XoverPanel::WriteWithLinks(int ch, Write write)
{
    EditCrossover(m_side.kind, ch, [this, &write](XoverData &x, int c) { write(SideOf(x, m_highPass), c); });
}

void XoverPanel::EmitChanged()
{
    emit hlpChanged(m_highPass ? m_side.highPassBand : m_side.lowPassBand);
}

// ---- refreshes ----

void XoverPanel::RefreshSwitch()
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    XoverData x = ShownXover(ch);
    ui.QB_HiFreq_switch->SetSelected(SideOf(x, m_highPass).freq == (m_highPass ? HpfOff : LpfOff), false);
}

void XoverPanel::RefreshTypeControls()
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    XoverData x = ShownXover(ch);
    const Side s = SideOf(x, m_highPass);
    // A first-order filter has no type.
    const bool typed = s.slope != 0;
    ui.QBtn_type->setText(typed ? TypeName(s.type) : Texts().none);
    ui.QSlider_type->SetValue(typed ? s.type : 0, false);
    ui.QBtn_type->setEnabled(typed);
    ui.QSlider_type->setEnabled(typed);
}

void XoverPanel::RefreshFromData(bool saveFreqs)
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    XoverData x = ShownXover(ch);
    const Side s = SideOf(x, m_highPass);
    ui.QSP_HiFreq->SetCheckedValue(s.freq);
    ui.QSlider_freq->SetValue(XoverFreqIndex(s.freq), false);
    ui.QBtn_type->setText(TypeName(s.type));
    ui.QSlider_type->SetValue(s.type, false);
    ui.QSlider_oct->SetValue(s.slope, false);
    ShowSlope(s.slope);
    // Saved frequencies are never taken from a locked view.
    if (!DataLocked && saveFreqs) {
        StoreGuard guard;
        KeepFreqsOf(m_side, ch);
        for (int i : LinkedChannels(m_side.kind, ch, LinkXover))
            KeepFreqsOf(m_side, i);
    }
    RefreshTypeControls();
    RefreshSwitch();
}

// ---- type ----

void XoverPanel::on_QBtn_type_clicked()
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    int type = StoredType(ch);
    // A type byte outside the known three is written back as it is.
    if (type >= 0 && type <= TypeMax)
        type = (type + 1) % (TypeMax + 1);
    ApplyType(type, true);
}

void XoverPanel::Slot_slidertype_Changed(int type)
{
    const int ch = SelectedChannel();
    if (ch < 0 || type < 0 || type > TypeMax || StoredType(ch) == type)
        return;
    ApplyType(type, false);
}

void XoverPanel::ApplyType(int type, bool fromButton)
{
    WriteWithLinks(SelectedChannel(), [type](Side s, int) { s.type = uint8_t(type); });
    if (fromButton)
        ui.QSlider_type->SetValue(type, false);
    ui.QBtn_type->setText(TypeName(type));
    EmitChanged();
}

// ---- slope ----

void XoverPanel::Slot_sliderOct_Changed(int m_oct)
{
    ApplySlope(m_oct, true);
}

void XoverPanel::Slot_spinOct_Changed(int m_oct)
{
    ApplySlope(m_oct, false);
}

// The entry reaches the off value only while it shows a filter that is off, so that Return on
// "OFF" keeps it off and a step up stays there; any other slope keeps the entry to SlopeMax.
void XoverPanel::ShowSlope(int slope)
{
    ui.spinBox_oct->SetRange(0, slope >= SlopeOff ? SlopeOff : SlopeMax);
    ui.spinBox_oct->SetCheckedValue(slope);
}

void XoverPanel::ApplySlope(int slope, bool fromSlider)
{
    const int ch = SelectedChannel();
    if (ch < 0 || slope < 0)
        return;
    bool steepestAlready = false;
    {
        StoreGuard guard;
        uint8_t &stored = SideOf(XoverOf(EditBlock, ch), m_highPass).slope;
        if (stored == slope)
            return;
        // No edit switches a filter off through its slope: that is the switch's job.
        slope = qMin(slope, SlopeMax);
        steepestAlready = stored == slope;
        if (!steepestAlready)
            stored = uint8_t(slope);
    }
    if (steepestAlready) {
        ShowSlope(slope);
        return;
    }
    RefreshTypeControls();
    WriteWithLinks(ch, [slope](Side s, int) { s.slope = uint8_t(slope); });
    EmitChanged();
    if (fromSlider) {
        ShowSlope(slope);
    } else {
        ui.QSlider_oct->SetValue(slope, false);
        // Off the off value, the entry no longer reaches it.
        ui.spinBox_oct->SetRange(0, SlopeMax);
    }
}

// ---- frequency ----

void XoverPanel::Slot_sliderfreq_Changed(int m_freq)
{
    if (m_freq < 0 || m_freq >= XoverFreqCount)
        return;
    ApplyFrequency(XoverFreqList[m_freq], true);
}

void XoverPanel::SLOT_HiFreq_SpinChanged(int mHifreq)
{
    if (!UsableFreq(mHifreq))
        return;
    ApplyFrequency(mHifreq, false);
}

void XoverPanel::ApplyFrequency(int hz, bool fromSlider)
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    int applied = hz;
    {
        StoreGuard guard;
        const XoverData &x = XoverOf(EditBlock, ch);
        if ((m_highPass ? x.hpfFreq : x.lpfFreq) == hz)
            return;
        // Neither filter may cross the other; meeting it is allowed.
        if (m_highPass && applied > x.lpfFreq)
            applied = x.lpfFreq;
        if (!m_highPass && applied < x.hpfFreq)
            applied = x.hpfFreq;
    }
    if (applied != hz) {
        ui.QSP_HiFreq->SetCheckedValue(applied);
        ui.QSlider_freq->SetValue(XoverFreqIndex(applied), false);
    }
    int *saved = m_highPass ? m_side.savedHpf : m_side.savedLpf;
    WriteWithLinks(ch, [applied, saved](Side s, int c) {
        s.freq = uint16_t(applied);
        saved[c] = applied;
    });
    RefreshSwitch();
    EmitChanged();
    if (fromSlider)
        ui.QSP_HiFreq->SetCheckedValue(applied);
    else
        ui.QSlider_freq->SetValue(XoverFreqIndex(applied), false);
}

void XoverPanel::SLOT_HLP_Add()
{
    if (m_side.stepsApplyAtEnds || ui.QSlider_freq->Value() < ui.QSlider_freq->Maximum())
        ui.QSlider_freq->StepValueUp();
}

void XoverPanel::SLOT_HLP_Redu()
{
    if (m_side.stepsApplyAtEnds || ui.QSlider_freq->Value() > ui.QSlider_freq->Minimum())
        ui.QSlider_freq->StepValueDown();
}

// ---- on/off ----

void XoverPanel::on_QB_HiFreq_switch_clicked()
{
    const int ch = SelectedChannel();
    if (ch < 0)
        return;
    const int off = m_highPass ? HpfOff : LpfOff;
    int saved = (m_highPass ? m_side.savedHpf : m_side.savedLpf)[ch];
    if (!UsableFreq(saved))
        saved = off;
    const bool filterOff = ui.QB_HiFreq_switch->IsSelected();
    if (filterOff && saved == off)
        return;
    int hz = off;
    if (filterOff) {
        // Switching on never crosses the other filter.
        StoreGuard guard;
        const XoverData &x = XoverOf(EditBlock, ch);
        hz = m_highPass ? qMin<int>(saved, x.lpfFreq) : qMax<int>(saved, x.hpfFreq);
    }
    WriteWithLinks(ch, [hz](Side s, int) { s.freq = uint16_t(hz); });
    ui.QB_HiFreq_switch->SetSelected(!filterOff, false);
    ui.QSP_HiFreq->SetCheckedValue(hz);
    ui.QSlider_freq->SetValue(XoverFreqIndex(hz), false);
    EmitChanged();
}

void XoverPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 3, 3);
}
