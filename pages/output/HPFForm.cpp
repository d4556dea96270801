#include "pages/output/HPFForm.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "pages/output/OutPanelsLinks.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace outpanels;

int SavedOutHpfFreq[OutputChannelCount] = {};
int SavedOutLpfFreq[OutputChannelCount] = {};

namespace {

constexpr int HpfOff = 20;
constexpr int LpfOff = 40000;
constexpr int SlopeMax = 7;
constexpr int TypeMax = 2;
constexpr int HighPassBand = 31;
constexpr int LowPassBand = 32;

// One side of a crossover item, so that both panels share every step.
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

int *SavedArray(bool highPass)
{
    return highPass ? SavedOutHpfFreq : SavedOutLpfFreq;
}

// The crossover the panels show: the defaults while the data is locked.
XoverData ShownXover(int ch)
{
    StoreGuard guard;
    return DataLocked ? DefaultsBlock.outputs[ch].xover : EditBlock.outputs[ch].xover;
}

void SaveFreqsOf(int ch)
{
    const XoverData &x = EditBlock.outputs[ch].xover;
    SavedOutHpfFreq[ch] = x.hpfFreq;
    SavedOutLpfFreq[ch] = x.lpfFreq;
}

} // namespace

struct HPFForm::Form {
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

    void setupUi(QWidget *panel)
    {
        auto named = [panel](auto *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            w->setParent(panel);
            return w;
        };
        Label_Name = named(new QLabel, "Label_Name");
        QB_HiFreq_switch = named(new myPushButton, "QB_HiFreq_switch");
        HiTypeName = named(new QLabel, "HiTypeName");
        HiFreqName = named(new QLabel, "HiFreqName");
        HiOctName = named(new QLabel, "HiOctName");
        QSlider_type = named(new PixmapSlider, "QSlider_type");
        QBtn_DelayRedu = named(new CustomButton, "QBtn_DelayRedu");
        QSlider_freq = named(new PixmapSlider, "QSlider_freq");
        QBtn_DelayAdd = named(new CustomButton, "QBtn_DelayAdd");
        QSlider_oct = named(new PixmapSlider, "QSlider_oct");
        QBtn_type = named(new QPushButton, "QBtn_type");
        QSP_HiFreq = named(new NumSpin, "QSP_HiFreq");
        spinBox_oct = named(new NumSpin, "spinBox_oct");

        Label_Name->setStyleSheet(QStringLiteral("color:#ffffff;"));
        Label_Name->setMaximumHeight(Scaled(18));
        for (QLabel *l : {HiTypeName, HiFreqName, HiOctName})
            l->setAlignment(Qt::AlignCenter);
        QBtn_DelayRedu->setText(QStringLiteral("-"));
        QBtn_DelayAdd->setText(QStringLiteral("+"));
        for (QPushButton *b : {static_cast<QPushButton *>(QBtn_DelayRedu),
                               static_cast<QPushButton *>(QBtn_DelayAdd), QBtn_type}) {
            b->setCursor(Qt::PointingHandCursor);
            b->setFocusPolicy(Qt::NoFocus);
        }
        QB_HiFreq_switch->setFocusPolicy(Qt::NoFocus);
        QB_HiFreq_switch->setMinimumSize(13, 13);
        for (NumSpin *s : {QSP_HiFreq, spinBox_oct}) {
            s->setAlignment(Qt::AlignCenter);
            s->setButtonSymbols(QAbstractSpinBox::NoButtons);
            s->setContextMenuPolicy(Qt::NoContextMenu);
        }

        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(0, Scaled(6), 0, Scaled(4));
        grid->setSpacing(0);

        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(Scaled(2), 0, Scaled(8), 0);
        titleRow->addWidget(Label_Name);
        titleRow->addItem(new QSpacerItem(Scaled(40), 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
        titleRow->addWidget(QB_HiFreq_switch);
        grid->addLayout(titleRow, 0, 0);
        grid->addItem(new QSpacerItem(10, Scaled(10), QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

        auto *freqRow = new QHBoxLayout;
        freqRow->setSpacing(Scaled(5));
        freqRow->addWidget(QBtn_DelayRedu);
        freqRow->addWidget(QSlider_freq);
        freqRow->addWidget(QBtn_DelayAdd);

        auto *body = new QGridLayout;
        body->setVerticalSpacing(Scaled(20));
        body->setHorizontalSpacing(Scaled(10));
        body->setContentsMargins(Scaled(6), 0, Scaled(8), 0);
        body->addWidget(HiTypeName, 0, 0);
        body->addWidget(HiFreqName, 1, 0);
        body->addWidget(HiOctName, 2, 0);
        body->addWidget(QSlider_type, 0, 1, Qt::AlignCenter);
        body->addLayout(freqRow, 1, 1, Qt::AlignCenter);
        body->addWidget(QSlider_oct, 2, 1, Qt::AlignCenter);
        body->addWidget(QBtn_type, 0, 2);
        body->addWidget(QSP_HiFreq, 1, 2);
        body->addWidget(spinBox_oct, 2, 2);
        body->setColumnStretch(1, 1);
        grid->addLayout(body, 2, 0);
        grid->addItem(new QSpacerItem(10, Scaled(10), QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    }
};

HPFForm::HPFForm(QWidget *parent) : QWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("HPFForm"));
    ui->setupUi(this);

    ui->QBtn_DelayRedu->setFixedSize(Scaled(20), Scaled(12));
    ui->QBtn_DelayAdd->setFixedSize(Scaled(20), Scaled(12));
    ui->QBtn_type->setFixedSize(Scaled(74), Scaled(22));
    ui->QSP_HiFreq->setFixedSize(Scaled(74), Scaled(22));
    ui->spinBox_oct->setFixedSize(Scaled(74), Scaled(22));

    ui->QSP_HiFreq->SetValueType(NumSpin::KindFreqHz, false);
    ui->QSP_HiFreq->SetRange(HpfOff, LpfOff);
    ui->spinBox_oct->SetValueType(NumSpin::KindSlope, false);
    ui->spinBox_oct->SetRange(0, SlopeMax);

    const QString thumb = OutputIconPath + QStringLiteral("Out_Gain_Thumb");
    for (PixmapSlider *s : {ui->QSlider_type, ui->QSlider_oct}) {
        s->SetGroovePixmaps(OutputIconPath + QStringLiteral("HLP_Normal"), OutputIconPath + QStringLiteral("HLP_Focus"));
        s->SetHandlePixmaps(thumb, thumb);
        s->SetMargins(0, 2, 0, 0);
    }
    ui->QSlider_freq->SetGroovePixmaps(OutputIconPath + QStringLiteral("SLGAINBack2"),
                                       OutputIconPath + QStringLiteral("SLGAINBack"));
    ui->QSlider_freq->SetHandlePixmaps(thumb, thumb);
    ui->QSlider_freq->SetMargins(0, 2, 0, 0);
    ui->QSlider_type->SetRange(0, TypeMax);
    ui->QSlider_freq->SetRange(0, XoverFreqCount - 1);
    ui->QSlider_oct->SetRange(0, SlopeMax);
    ui->QSlider_freq->SetFocusWidget(ui->QSP_HiFreq, true);
    ui->QSlider_oct->SetFocusWidget(ui->spinBox_oct, true);

    const QString open = PublicIconPath + QStringLiteral("EQ/HLPFreq_Open");
    const QString close = PublicIconPath + QStringLiteral("EQ/HLPFreq_Close");
    ui->QB_HiFreq_switch->SetButtonPixmaps(open, open, close, close, QString(), QString());

    connect(ui->QSP_HiFreq, &NumSpin::spinValue_Changed, this, [this](int v) { SLOT_HiFreq_SpinChanged(v); });
    connect(ui->spinBox_oct, &NumSpin::spinValue_Changed, this, [this](int v) { Slot_spinOct_Changed(v); });
    connect(ui->QSlider_type, &PixmapSlider::valueChanged, this, &HPFForm::Slot_slidertype_Changed);
    connect(ui->QSlider_freq, &PixmapSlider::valueChanged, this, &HPFForm::Slot_sliderfreq_Changed);
    connect(ui->QSlider_oct, &PixmapSlider::valueChanged, this, &HPFForm::Slot_sliderOct_Changed);
    connect(ui->QBtn_DelayAdd, &CustomButton::mouseClicked, this, &HPFForm::SLOT_HLP_Add);
    connect(ui->QBtn_DelayRedu, &CustomButton::mouseClicked, this, &HPFForm::SLOT_HLP_Redu);
    connect(ui->QBtn_type, &QPushButton::clicked, this, &HPFForm::on_QBtn_type_clicked);
    connect(ui->QB_HiFreq_switch, &QPushButton::clicked, this, &HPFForm::on_QB_HiFreq_switch_clicked);

    RetranslateTexts();
    RefreshFromData(false);
}

HPFForm::~HPFForm()
{
    delete ui;
}

QString HPFForm::TypeName(int type) const
{
    switch (type) {
    case 0: return tr("宁克-锐");
    case 1: return tr("巴特沃斯");
    case 2: return tr("贝塞尔");
    default: return tr("空");
    }
}

void HPFForm::SetFilterSide(bool highPass)
{
    m_highPass = highPass;
    if (!highPass)
        ui->Label_Name->setText(tr("低通滤波器"));
    RefreshFromData(false);
}

void HPFForm::RetranslateTexts()
{
    ui->Label_Name->setText(m_highPass ? tr("高通滤波器") : tr("低通滤波器"));
    ui->HiTypeName->setText(tr("类型"));
    ui->HiFreqName->setText(tr("频率"));
    ui->HiOctName->setText(tr("斜率"));
    RefreshTypeControls();
}

void HPFForm::FocusFrequency()
{
    ui->QSP_HiFreq->setFocus(Qt::OtherFocusReason);
}

void HPFForm::SaveOutputXoverFreqs(int channel)
{
    StoreGuard guard;
    if (channel == -1) {
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            SaveFreqsOf(ch);
    } else if (channel >= 0 && channel < OutputChannelCount) {
        SaveFreqsOf(channel);
    }
}

void HPFForm::Emit()
{
    emit hlpChanged(m_highPass ? HighPassBand : LowPassBand);
}

// ---------------------------------------------------------------- type

void HPFForm::on_QBtn_type_clicked()
{
    int type;
    {
        StoreGuard guard;
        type = SideOf(EditBlock.outputs[SelectedOutput()].xover, m_highPass).type;
    }
    // A type byte outside the known three is written back as it is.
    if (type >= 0 && type <= TypeMax)
        type = (type + 1) % (TypeMax + 1);
    ApplyType(type, true);
}

void HPFForm::Slot_slidertype_Changed(int type)
{
    int stored;
    {
        StoreGuard guard;
        stored = SideOf(EditBlock.outputs[SelectedOutput()].xover, m_highPass).type;
    }
    if (type == stored)
        return;
    ApplyType(type, false);
}

void HPFForm::ApplyType(int type, bool fromButton)
{
    const int ch = SelectedOutput();
    const QVector<int> linked = LinkedOutputs(ch, LinkXover);
    {
        StoreGuard guard;
        SideOf(EditBlock.outputs[ch].xover, m_highPass).type = uint8_t(type);
        for (int i : linked)
            SideOf(EditBlock.outputs[i].xover, m_highPass).type = uint8_t(type);
        SyncEdited(ch, linked);
    }
    if (fromButton)
        ui->QSlider_type->SetValue(type, false);
    ui->QBtn_type->setText(TypeName(type));
    Emit();
}

// ---------------------------------------------------------------- slope

void HPFForm::Slot_sliderOct_Changed(int m_oct)
{
    ApplySlope(m_oct, true);
}

void HPFForm::Slot_spinOct_Changed(int m_oct)
{
    ApplySlope(m_oct, false);
}

void HPFForm::ApplySlope(int slope, bool fromSlider)
{
    const int ch = SelectedOutput();
    const QVector<int> linked = LinkedOutputs(ch, LinkXover);
    {
        StoreGuard guard;
        uint8_t &stored = SideOf(EditBlock.outputs[ch].xover, m_highPass).slope;
        if (slope == stored)
            return;
        stored = uint8_t(slope);
    }
    RefreshTypeControls();
    {
        StoreGuard guard;
        for (int i : linked)
            SideOf(EditBlock.outputs[i].xover, m_highPass).slope = uint8_t(slope);
        SyncEdited(ch, linked);
    }
    Emit();
    if (fromSlider)
        ui->spinBox_oct->SetCheckedValue(slope);
    else
        ui->QSlider_oct->SetValue(slope, false);
}

// ---------------------------------------------------------------- frequency

void HPFForm::Slot_sliderfreq_Changed(int m_freq)
{
    ApplyFrequency(XoverFreqList[qBound(0, m_freq, XoverFreqCount - 1)], true);
}

void HPFForm::SLOT_HiFreq_SpinChanged(int mHifreq)
{
    ApplyFrequency(qBound(HpfOff, mHifreq, LpfOff), false);
}

void HPFForm::ApplyFrequency(int freq, bool fromSlider)
{
    const int ch = SelectedOutput();
    const QVector<int> linked = LinkedOutputs(ch, LinkXover);
    bool bounded = false;
    {
        StoreGuard guard;
        XoverData &x = EditBlock.outputs[ch].xover;
        if (freq == SideOf(x, m_highPass).freq)
            return;
        // The high-pass may not pass the low-pass, nor the low-pass the high-pass.
        if (m_highPass && freq > x.lpfFreq) {
            freq = x.lpfFreq;
            bounded = true;
        } else if (!m_highPass && freq < x.hpfFreq) {
            freq = x.hpfFreq;
            bounded = true;
        }
        int *saved = SavedArray(m_highPass);
        saved[ch] = freq;
        SideOf(x, m_highPass).freq = uint16_t(freq);
        for (int i : linked) {
            SideOf(EditBlock.outputs[i].xover, m_highPass).freq = uint16_t(freq);
            saved[i] = freq;
        }
        SyncEdited(ch, linked);
    }
    if (bounded) {
        ui->QSP_HiFreq->SetCheckedValue(freq);
        ui->QSlider_freq->SetValue(XoverFreqIndex(freq), false);
    }
    RefreshSwitch();
    Emit();
    if (fromSlider)
        ui->QSP_HiFreq->SetCheckedValue(freq);
    else
        ui->QSlider_freq->SetValue(XoverFreqIndex(freq), false);
}

void HPFForm::SLOT_HLP_Add()
{
    if (ui->QSlider_freq->Value() < ui->QSlider_freq->Maximum())
        ui->QSlider_freq->StepValueUp();
}

void HPFForm::SLOT_HLP_Redu()
{
    if (ui->QSlider_freq->Value() > ui->QSlider_freq->Minimum())
        ui->QSlider_freq->StepValueDown();
}

// ---------------------------------------------------------------- on/off

void HPFForm::on_QB_HiFreq_switch_clicked()
{
    const int ch = SelectedOutput();
    const int off = m_highPass ? HpfOff : LpfOff;
    const bool isOff = ui->QB_HiFreq_switch->IsSelected();
    // A saved frequency the filter cannot take (0 before the first refresh saved one) counts as
    // off, so switching on never writes a frequency outside 20..40000 Hz.
    int saved = SavedArray(m_highPass)[ch];
    if (saved < HpfOff || saved > LpfOff)
        saved = off;
    if (isOff && saved == off)
        return;

    const QVector<int> linked = LinkedOutputs(ch, LinkXover);
    int freq;
    {
        StoreGuard guard;
        XoverData &x = EditBlock.outputs[ch].xover;
        if (isOff)
            freq = m_highPass ? qMin<int>(saved, x.lpfFreq) : qMax<int>(saved, x.hpfFreq);
        else
            freq = off;
        SideOf(x, m_highPass).freq = uint16_t(freq);
        for (int i : linked)
            SideOf(EditBlock.outputs[i].xover, m_highPass).freq = uint16_t(freq);
        SyncEdited(ch, linked);
    }
    ui->QB_HiFreq_switch->SetSelected(!isOff, false);
    ui->QSP_HiFreq->SetCheckedValue(freq);
    ui->QSlider_freq->SetValue(XoverFreqIndex(freq), false);
    Emit();
}

// ---------------------------------------------------------------- refresh

void HPFForm::RefreshSwitch()
{
    const XoverData x = ShownXover(SelectedOutput());
    const bool off = m_highPass ? x.hpfFreq == HpfOff : x.lpfFreq == LpfOff;
    ui->QB_HiFreq_switch->SetSelected(off, false);
}

void HPFForm::RefreshTypeControls()
{
    XoverData x = ShownXover(SelectedOutput());
    const Side side = SideOf(x, m_highPass);
    const bool hasType = side.slope != 0;
    ui->QBtn_type->setText(hasType ? TypeName(side.type) : tr("空"));
    ui->QSlider_type->SetValue(hasType ? side.type : 0, false);
    ui->QBtn_type->setEnabled(hasType);
    ui->QSlider_type->setEnabled(hasType);
}

void HPFForm::RefreshFromData(bool saveFreqs)
{
    const int ch = SelectedOutput();
    XoverData x = ShownXover(ch);
    const Side side = SideOf(x, m_highPass);
    ui->QSP_HiFreq->SetCheckedValue(side.freq);
    ui->QSlider_freq->SetValue(XoverFreqIndex(side.freq), false);
    ui->QBtn_type->setText(TypeName(side.type));
    ui->QSlider_type->SetValue(side.type, false);
    ui->QSlider_oct->SetValue(side.slope, false);
    ui->spinBox_oct->SetCheckedValue(side.slope);
    if (!DataLocked && saveFreqs) {
        StoreGuard guard;
        SaveFreqsOf(ch);
        for (int i : LinkedOutputs(ch, LinkXover))
            SaveFreqsOf(i);
    }
    RefreshTypeControls();
    RefreshSwitch();
}

void HPFForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#171d24")));
    painter.drawRoundedRect(rect(), 3, 3);
}
