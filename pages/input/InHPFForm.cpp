#include "pages/input/InHPFForm.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

int SavedInHpfFreq[InputChannelCount] = {};
int SavedInLpfFreq[InputChannelCount] = {};

namespace {

constexpr int HpfOff = 20;
constexpr int LpfOff = 40000;
constexpr int BandHighPass = 10;
constexpr int BandLowPass = 11;

int Scaled(int v) { return int(v * UiScale); }

bool ValidInput(int ch) { return ch >= 0 && ch < InputChannelCount; }

// A saved frequency the switch may return to; anything else (the zeros before the first
// refresh, say) counts as "off", so the switch never writes a frequency out of range.
bool UsableFreq(int hz) { return hz >= HpfOff && hz <= LpfOff; }

// The inputs that follow an edit of input c under the crossover link option.
QList<int> LinkedInputs(int c)
{
    QList<int> out;
    if (!ValidInput(c) || !InputLinkOptions[LinkXover])
        return out;
    const int group = InputLinkGroup[c];
    if (group == 0)
        return out;
    for (int i = 0; i < InputChannelCount; ++i)
        if (i != c && InputLinkGroup[i] == group)
            out.append(i);
    return out;
}

} // namespace

struct InHPFForm::Form {
    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *titleRow = nullptr;
    QLabel *Label_Name = nullptr;
    myPushButton *QB_HiFreq_switch = nullptr;
    QLabel *HiTypeName = nullptr;
    QLabel *HiFreqName = nullptr;
    QLabel *HiOctName = nullptr;
    PixmapSlider *QSlider_type = nullptr;
    CustomButton *QBtn_DelayRedu = nullptr;
    PixmapSlider *QSlider_freq = nullptr;
    CustomButton *QBtn_DelayAdd = nullptr;
    PixmapSlider *QSlider_oct = nullptr;
    QPushButton *QBtn_type = nullptr;
    NumSpin *QSP_HiFreq = nullptr;
    NumSpin *spinBox_oct = nullptr;
};

InHPFForm::InHPFForm(QWidget *parent) : QWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("InHPFForm"));
    resize(363, 205);

    Form &f = *ui;
    f.gridLayout = new QGridLayout(this);

    f.titleRow = new QHBoxLayout;
    f.Label_Name = new QLabel(this);
    f.Label_Name->setObjectName(QStringLiteral("Label_Name"));
    f.Label_Name->setMaximumHeight(Scaled(18));
    f.Label_Name->setStyleSheet(QStringLiteral("color:#ffffff;"));
    f.QB_HiFreq_switch = new myPushButton(this);
    f.QB_HiFreq_switch->setObjectName(QStringLiteral("QB_HiFreq_switch"));
    f.QB_HiFreq_switch->setMinimumSize(13, 13);
    f.titleRow->addWidget(f.Label_Name);
    f.titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.titleRow->addWidget(f.QB_HiFreq_switch);
    f.titleRow->setContentsMargins(Scaled(2), 0, Scaled(8), 0);
    f.gridLayout->addLayout(f.titleRow, 0, 0);
    f.gridLayout->addItem(new QSpacerItem(20, Scaled(14), QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);

    auto *columns = new QHBoxLayout;
    auto *labels = new QVBoxLayout;
    auto *sliders = new QVBoxLayout;
    auto *entries = new QVBoxLayout;
    for (QVBoxLayout *col : {labels, sliders, entries})
        col->setSpacing(Scaled(20));

    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(Scaled(22));
        return l;
    };
    f.HiTypeName = label("HiTypeName");
    f.HiFreqName = label("HiFreqName");
    f.HiOctName = label("HiOctName");
    labels->addWidget(f.HiTypeName);
    labels->addWidget(f.HiFreqName);
    labels->addWidget(f.HiOctName);

    auto slider = [this](const char *name) {
        auto *s = new PixmapSlider(this);
        s->setObjectName(QLatin1String(name));
        s->SetMargins(0, 2, 0, 0);
        s->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                            OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
        return s;
    };
    f.QSlider_type = slider("QSlider_type");
    f.QSlider_type->SetGroovePixmaps(OutputIconPath + QStringLiteral("HLP_Normal"),
                                     OutputIconPath + QStringLiteral("HLP_Focus"));
    f.QSlider_type->setMinimumSize(Scaled(174), Scaled(22));
    f.QSlider_type->SetRange(0, 2);
    f.QSlider_freq = slider("QSlider_freq");
    f.QSlider_freq->SetGroovePixmaps(OutputIconPath + QStringLiteral("SLGAINBack2"),
                                     OutputIconPath + QStringLiteral("SLGAINBack"));
    f.QSlider_freq->SetRange(0, XoverFreqCount - 1);
    f.QSlider_oct = slider("QSlider_oct");
    f.QSlider_oct->SetGroovePixmaps(OutputIconPath + QStringLiteral("HLP_Normal"),
                                    OutputIconPath + QStringLiteral("HLP_Focus"));
    f.QSlider_oct->setMinimumSize(Scaled(174), Scaled(22));
    f.QSlider_oct->SetRange(0, 7);

    auto stepButton = [this](const char *name, const char *text) {
        auto *b = new CustomButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setFixedSize(Scaled(20), Scaled(12));
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    f.QBtn_DelayRedu = stepButton("QBtn_DelayRedu", "-");
    f.QBtn_DelayAdd = stepButton("QBtn_DelayAdd", "+");
    auto *freqRow = new QHBoxLayout;
    freqRow->setSpacing(Scaled(5));
    freqRow->addWidget(f.QBtn_DelayRedu);
    freqRow->addWidget(f.QSlider_freq);
    freqRow->addWidget(f.QBtn_DelayAdd);
    sliders->addWidget(f.QSlider_type);
    sliders->addLayout(freqRow);
    sliders->addWidget(f.QSlider_oct);

    f.QBtn_type = new QPushButton(this);
    f.QBtn_type->setObjectName(QStringLiteral("QBtn_type"));
    f.QBtn_type->setFixedSize(Scaled(74), Scaled(22));
    f.QBtn_type->setCursor(Qt::PointingHandCursor);
    f.QSP_HiFreq = new NumSpin(this);
    f.QSP_HiFreq->setObjectName(QStringLiteral("QSP_HiFreq"));
    f.QSP_HiFreq->setContextMenuPolicy(Qt::NoContextMenu);
    f.QSP_HiFreq->setAlignment(Qt::AlignCenter);
    f.QSP_HiFreq->setButtonSymbols(QAbstractSpinBox::NoButtons);
    f.QSP_HiFreq->setFixedSize(Scaled(74), Scaled(22));
    f.QSP_HiFreq->SetValueType(NumSpin::KindFreqHz, false);
    f.QSP_HiFreq->SetRange(HpfOff, LpfOff);
    f.spinBox_oct = new NumSpin(this);
    f.spinBox_oct->setObjectName(QStringLiteral("spinBox_oct"));
    f.spinBox_oct->setAlignment(Qt::AlignCenter);
    f.spinBox_oct->setButtonSymbols(QAbstractSpinBox::NoButtons);
    f.spinBox_oct->setFixedSize(Scaled(74), Scaled(22));
    f.spinBox_oct->SetValueType(NumSpin::KindSlope, false);
    f.spinBox_oct->SetRange(0, 7);
    entries->addWidget(f.QBtn_type);
    entries->addWidget(f.QSP_HiFreq);
    entries->addWidget(f.spinBox_oct);

    columns->addLayout(labels);
    columns->addLayout(sliders, 1);
    columns->addLayout(entries);
    f.gridLayout->addLayout(columns, 2, 0);
    f.gridLayout->addItem(new QSpacerItem(20, Scaled(13), QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);

    // The switch is "selected" while the filter is off.
    f.QB_HiFreq_switch->SetButtonPixmaps(PublicIconPath + QStringLiteral("EQ/HLPFreq_Open"),
                                         PublicIconPath + QStringLiteral("EQ/HLPFreq_Open"),
                                         PublicIconPath + QStringLiteral("EQ/HLPFreq_Close"),
                                         PublicIconPath + QStringLiteral("EQ/HLPFreq_Close"),
                                         QString(), QString());
    f.QB_HiFreq_switch->setCursor(Qt::PointingHandCursor);

    connect(f.QSP_HiFreq, &NumSpin::spinValue_Changed, this, [this](int v) { SLOT_HiFreq_SpinChanged(v); });
    connect(f.spinBox_oct, &NumSpin::spinValue_Changed, this, [this](int v) { Slot_spinOct_Changed(v); });
    connect(f.QSlider_type, &PixmapSlider::valueChanged, this, &InHPFForm::Slot_slidertype_Changed);
    connect(f.QSlider_freq, &PixmapSlider::valueChanged, this, &InHPFForm::Slot_sliderfreq_Changed);
    connect(f.QSlider_oct, &PixmapSlider::valueChanged, this, &InHPFForm::Slot_sliderOct_Changed);
    connect(f.QBtn_DelayAdd, &CustomButton::mouseClicked, this, &InHPFForm::SLOT_HLP_Add);
    connect(f.QBtn_DelayRedu, &CustomButton::mouseClicked, this, &InHPFForm::SLOT_HLP_Redu);
    connect(f.QBtn_type, &QPushButton::clicked, this, &InHPFForm::on_QBtn_type_clicked);
    connect(f.QB_HiFreq_switch, &QPushButton::clicked, this, &InHPFForm::on_QB_HiFreq_switch_clicked);

    RetranslateTexts();
}

InHPFForm::~InHPFForm()
{
    delete ui;
}

void InHPFForm::SetFilterSide(bool highPass)
{
    m_highPass = highPass;
    if (!highPass)
        ui->Label_Name->setText(tr("低通滤波器"));
}

// ---- fields of this side ----

namespace {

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

// What the panel shows: the defaults while the data is locked.
XoverData ShownXover(int ch)
{
    StoreGuard guard;
    return (DataLocked ? DefaultsBlock : EditBlock).inputs[ch].xover;
}

int *SavedArray(bool highPass) { return highPass ? SavedInHpfFreq : SavedInLpfFreq; }

QString TypeName(int type)
{
    switch (type) {
    case 0: return InHPFForm::tr("宁克-锐");
    case 1: return InHPFForm::tr("巴特沃斯");
    case 2: return InHPFForm::tr("贝塞尔");
    default: return InHPFForm::tr("空");
    }
}

} // namespace

void InHPFForm::RetranslateTexts()
{
    ui->Label_Name->setText(m_highPass ? tr("高通滤波器") : tr("低通滤波器"));
    ui->HiTypeName->setText(tr("类型"));
    ui->HiFreqName->setText(tr("频率"));
    ui->HiOctName->setText(tr("斜率"));
    RefreshFromData(false);
}

void InHPFForm::FocusFrequency()
{
    ui->QSP_HiFreq->setFocus(Qt::OtherFocusReason);
}

void InHPFForm::SaveInputXoverFreqs(int channel)
{
    StoreGuard guard;
    for (int ch = 0; ch < InputChannelCount; ++ch) {
        if (channel != -1 && ch != channel)
            continue;
        SavedInHpfFreq[ch] = EditBlock.inputs[ch].xover.hpfFreq;
        SavedInLpfFreq[ch] = EditBlock.inputs[ch].xover.lpfFreq;
    }
}

// ---- refreshes ----

void InHPFForm::RefreshSwitch()
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    XoverData x = ShownXover(c);
    const Side s = SideOf(x, m_highPass);
    ui->QB_HiFreq_switch->SetSelected(s.freq == (m_highPass ? HpfOff : LpfOff), false);
}

void InHPFForm::RefreshTypeControls()
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    XoverData x = ShownXover(c);
    const Side s = SideOf(x, m_highPass);
    // A first-order filter has no type.
    const bool typed = s.slope != 0;
    ui->QBtn_type->setText(typed ? TypeName(s.type) : tr("空"));
    ui->QSlider_type->SetValue(typed ? s.type : 0, false);
    ui->QBtn_type->setEnabled(typed);
    ui->QSlider_type->setEnabled(typed);
}

void InHPFForm::RefreshFromData(bool saveFreqs)
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    XoverData x = ShownXover(c);
    const Side s = SideOf(x, m_highPass);
    ui->QSP_HiFreq->SetCheckedValue(s.freq);
    ui->QSlider_freq->SetValue(XoverFreqIndex(s.freq), false);
    ui->QBtn_type->setText(TypeName(s.type));
    ui->QSlider_type->SetValue(s.type, false);
    ui->QSlider_oct->SetValue(s.slope, false);
    ui->spinBox_oct->SetCheckedValue(s.slope);
    if (!DataLocked && saveFreqs) {
        StoreGuard guard;
        QList<int> chans = LinkedInputs(c);
        chans.prepend(c);
        for (int ch : chans) {
            SavedInHpfFreq[ch] = EditBlock.inputs[ch].xover.hpfFreq;
            SavedInLpfFreq[ch] = EditBlock.inputs[ch].xover.lpfFreq;
        }
    }
    RefreshTypeControls();
    RefreshSwitch();
}

// ---- edits ----

template <typename Write>
static void WriteWithLinks(int c, bool highPass, Write write)
{
    StoreGuard guard;
    write(SideOf(EditBlock.inputs[c].xover, highPass), c);
    for (int i : LinkedInputs(c))
        write(SideOf(EditBlock.inputs[i].xover, highPass), i);
}

void InHPFForm::on_QBtn_type_clicked()
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    int type;
    {
        StoreGuard guard;
        type = SideOf(EditBlock.inputs[c].xover, m_highPass).type;
    }
    if (type >= 0 && type <= 2)
        type = (type + 1) % 3;
    WriteWithLinks(c, m_highPass, [type](Side s, int) { s.type = uint8_t(type); });
    ui->QSlider_type->SetValue(type, false);
    ui->QBtn_type->setText(TypeName(type));
    emit hlpChanged(m_highPass ? BandHighPass : BandLowPass);
}

void InHPFForm::Slot_slidertype_Changed(int type)
{
    const int c = CurInputChannel;
    if (!ValidInput(c) || type < 0 || type > 2)
        return;
    {
        StoreGuard guard;
        if (SideOf(EditBlock.inputs[c].xover, m_highPass).type == type)
            return;
    }
    WriteWithLinks(c, m_highPass, [type](Side s, int) { s.type = uint8_t(type); });
    ui->QBtn_type->setText(TypeName(type));
    emit hlpChanged(m_highPass ? BandHighPass : BandLowPass);
}

void InHPFForm::ApplySlope(int slope, bool fromSlider)
{
    const int c = CurInputChannel;
    if (!ValidInput(c) || slope < 0 || slope > 7)
        return;
    {
        StoreGuard guard;
        if (SideOf(EditBlock.inputs[c].xover, m_highPass).slope == slope)
            return;
        SideOf(EditBlock.inputs[c].xover, m_highPass).slope = uint8_t(slope);
    }
    RefreshTypeControls();
    WriteWithLinks(c, m_highPass, [slope](Side s, int) { s.slope = uint8_t(slope); });
    emit hlpChanged(m_highPass ? BandHighPass : BandLowPass);
    if (fromSlider)
        ui->spinBox_oct->SetCheckedValue(slope);
    else
        ui->QSlider_oct->SetValue(slope, false);
}

void InHPFForm::Slot_sliderOct_Changed(int m_oct)
{
    ApplySlope(m_oct, true);
}

void InHPFForm::Slot_spinOct_Changed(int m_oct)
{
    ApplySlope(m_oct, false);
}

void InHPFForm::ApplyFrequency(int hz, bool fromSlider)
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    int applied = hz;
    {
        StoreGuard guard;
        const XoverData &x = EditBlock.inputs[c].xover;
        if ((m_highPass ? x.hpfFreq : x.lpfFreq) == hz)
            return;
        // Neither filter may cross the other; meeting it is allowed.
        if (m_highPass && applied > x.lpfFreq)
            applied = x.lpfFreq;
        if (!m_highPass && applied < x.hpfFreq)
            applied = x.hpfFreq;
    }
    if (applied != hz) {
        ui->QSP_HiFreq->SetCheckedValue(applied);
        ui->QSlider_freq->SetValue(XoverFreqIndex(applied), false);
    }
    int *saved = SavedArray(m_highPass);
    WriteWithLinks(c, m_highPass, [applied, saved](Side s, int ch) {
        s.freq = uint16_t(applied);
        saved[ch] = applied;
    });
    RefreshSwitch();
    emit hlpChanged(m_highPass ? BandHighPass : BandLowPass);
    if (fromSlider)
        ui->QSP_HiFreq->SetCheckedValue(applied);
    else
        ui->QSlider_freq->SetValue(XoverFreqIndex(applied), false);
}

void InHPFForm::Slot_sliderfreq_Changed(int m_freq)
{
    if (m_freq < 0 || m_freq >= XoverFreqCount)
        return;
    ApplyFrequency(XoverFreqList[m_freq], true);
}

void InHPFForm::SLOT_HiFreq_SpinChanged(int mHifreq)
{
    if (mHifreq < HpfOff || mHifreq > LpfOff)
        return;
    ApplyFrequency(mHifreq, false);
}

void InHPFForm::SLOT_HLP_Add()
{
    ui->QSlider_freq->StepValueUp();
}

void InHPFForm::SLOT_HLP_Redu()
{
    ui->QSlider_freq->StepValueDown();
}

void InHPFForm::on_QB_HiFreq_switch_clicked()
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    const int off = m_highPass ? HpfOff : LpfOff;
    int saved = SavedArray(m_highPass)[c];
    if (!UsableFreq(saved))
        saved = off;
    const bool filterOff = ui->QB_HiFreq_switch->IsSelected();
    if (filterOff && saved == off)
        return;
    int hz = off;
    if (filterOff) {
        StoreGuard guard;
        const XoverData &x = EditBlock.inputs[c].xover;
        hz = m_highPass ? qMin<int>(saved, x.lpfFreq) : qMax<int>(saved, x.hpfFreq);
    }
    WriteWithLinks(c, m_highPass, [hz](Side s, int) { s.freq = uint16_t(hz); });
    ui->QB_HiFreq_switch->SetSelected(!filterOff, false);
    ui->QSP_HiFreq->SetCheckedValue(hz);
    ui->QSlider_freq->SetValue(XoverFreqIndex(hz), false);
    emit hlpChanged(m_highPass ? BandHighPass : BandLowPass);
}

void InHPFForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 3, 3);
}
