#include "pages/output/PhaseGainForm.h"

#include "model/ChannelRules.h"
#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutPanelsLinks.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace outpanels;

namespace {

constexpr int GainRawMax = 660;
constexpr int GainSliderMax = 66;
constexpr int SubPositionMax = 15;
constexpr int PhaseOff = 20;
constexpr int PhaseMax = 200;
constexpr int MapDelayMs = 500;

// Outputs whose phase row reads "bass phase": the subwoofers and the low-frequency types.
bool IsBassChannel(int ch)
{
    switch (EditSystem.SysBlock6.outputTypes[ch]) {
    case 3: case 9: case 14: case 17: case 22: case 23: case 24:
        return true;
    default:
        return false;
    }
}

void RefreshStripMute(int ch)
{
    if (!EqFormInstance || ch < 0 || ch >= EqFormInstance->strips.size())
        return;
    if (CH_OutRoute *strip = EqFormInstance->strips.at(ch))
        strip->RefreshMuteButton();
}

} // namespace

struct PhaseGainForm::Form {
    QLabel *Label_Name = nullptr;
    QLabel *label_Gain_Title = nullptr;
    QLabel *label_phase_Title = nullptr;
    QLabel *label_phase2 = nullptr;
    CustomButton *QBtn_DelayRedu = nullptr;
    CustomButton *QBtn_DelayAdd = nullptr;
    PixmapSlider *QSlider_CH_Gain = nullptr;
    PixmapSlider *QSlider_Phase = nullptr;
    QLabel *label = nullptr;
    NumSpin *spinBox_CH_Gain = nullptr;
    NumSpin *spinBox_Phase = nullptr;
    QPushButton *QBtn_Phase = nullptr;

    void setupUi(QWidget *panel)
    {
        auto named = [panel](auto *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            w->setParent(panel);
            return w;
        };
        Label_Name = named(new QLabel, "Label_Name");
        label_Gain_Title = named(new QLabel, "label_Gain_Title");
        label_phase_Title = named(new QLabel, "label_phase_Title");
        label_phase2 = named(new QLabel, "label_phase2");
        QBtn_DelayRedu = named(new CustomButton, "QBtn_DelayRedu");
        QBtn_DelayAdd = named(new CustomButton, "QBtn_DelayAdd");
        QSlider_CH_Gain = named(new PixmapSlider, "QSlider_CH_Gain");
        QSlider_Phase = named(new PixmapSlider, "QSlider_Phase");
        label = named(new QLabel, "label");
        spinBox_CH_Gain = named(new NumSpin, "spinBox_CH_Gain");
        spinBox_Phase = named(new NumSpin, "spinBox_Phase");
        QBtn_Phase = named(new QPushButton, "QBtn_Phase");

        Label_Name->setStyleSheet(QStringLiteral("color:#ffffff;"));
        for (QLabel *l : {label_Gain_Title, label_phase_Title, label_phase2})
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QBtn_DelayRedu->setText(QStringLiteral("-"));
        QBtn_DelayAdd->setText(QStringLiteral("+"));
        QBtn_Phase->setCheckable(true);
        for (QPushButton *b : {static_cast<QPushButton *>(QBtn_DelayRedu),
                               static_cast<QPushButton *>(QBtn_DelayAdd), QBtn_Phase}) {
            b->setCursor(Qt::PointingHandCursor);
            b->setFocusPolicy(Qt::NoFocus);
        }
        for (NumSpin *s : {spinBox_CH_Gain, spinBox_Phase}) {
            s->setAlignment(Qt::AlignCenter);
            s->setButtonSymbols(QAbstractSpinBox::NoButtons);
            s->setContextMenuPolicy(Qt::NoContextMenu);
        }

        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(0, Scaled(9), Scaled(2), Scaled(4));
        grid->setSpacing(0);

        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(Scaled(9), 0, 0, 0);
        titleRow->addWidget(Label_Name);
        titleRow->addStretch(1);
        grid->addLayout(titleRow, 0, 0);
        grid->addItem(new QSpacerItem(10, Scaled(10), QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

        auto *gainRow = new QHBoxLayout;
        gainRow->setSpacing(Scaled(11));
        gainRow->addWidget(QBtn_DelayRedu);
        gainRow->addWidget(QSlider_CH_Gain);
        gainRow->addWidget(QBtn_DelayAdd);

        auto *body = new QGridLayout;
        body->setVerticalSpacing(Scaled(20));
        body->setHorizontalSpacing(Scaled(10));
        body->setContentsMargins(Scaled(12), 0, Scaled(8), 0);
        body->addWidget(label_Gain_Title, 0, 0);
        body->addWidget(label_phase_Title, 1, 0);
        body->addWidget(label_phase2, 2, 0);
        body->addLayout(gainRow, 0, 1, Qt::AlignCenter);
        body->addWidget(QSlider_Phase, 1, 1, Qt::AlignCenter);
        body->addWidget(label, 2, 1);
        body->addWidget(spinBox_CH_Gain, 0, 2);
        body->addWidget(spinBox_Phase, 1, 2);
        body->addWidget(QBtn_Phase, 2, 2);
        body->setColumnStretch(1, 1);
        grid->addLayout(body, 2, 0);
        grid->addItem(new QSpacerItem(10, Scaled(10), QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    }
};

PhaseGainForm::PhaseGainForm(QWidget *parent) : QWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("PhaseGainForm"));
    ui->setupUi(this);

    ui->QBtn_DelayRedu->setFixedSize(Scaled(20), Scaled(12));
    ui->QBtn_DelayAdd->setFixedSize(Scaled(20), Scaled(12));
    ui->spinBox_CH_Gain->setFixedSize(Scaled(74), Scaled(22));
    ui->spinBox_Phase->setFixedSize(Scaled(74), Scaled(22));
    ui->QBtn_Phase->setFixedSize(Scaled(74), Scaled(22));
    ui->label->setFixedHeight(Scaled(22));

    ui->QSlider_CH_Gain->SetGroovePixmaps(OutputIconPath + QStringLiteral("SLGAINBack2"),
                                          OutputIconPath + QStringLiteral("SLGAINBack"));
    ui->QSlider_CH_Gain->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                                          OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
    ui->QSlider_CH_Gain->SetMargins(0, 2, 0, 0);
    ui->QSlider_CH_Gain->SetFocusWidget(ui->spinBox_CH_Gain, true);
    ui->QSlider_Phase->SetGroovePixmaps(OutputIconPath + QStringLiteral("HLP_Normal"),
                                        OutputIconPath + QStringLiteral("HLP_Focus"));
    ui->QSlider_Phase->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                                        OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
    ui->QSlider_Phase->SetMargins(0, 2, 0, 0);
    ui->QSlider_Phase->SetRange(PhaseOff, PhaseMax);
    ui->QSlider_Phase->SetFocusWidget(ui->spinBox_Phase, true);

    ui->spinBox_Phase->SetValueType(NumSpin::KindBassPhase, false);
    ui->spinBox_Phase->SetRange(PhaseOff, PhaseMax);
    ui->spinBox_Phase->SetStep(1);
    ui->spinBox_Phase->SetOffset(PhaseOff);
    SetGainScale(false);

    m_mapTimer = new QTimer(this);
    connect(ui->spinBox_CH_Gain, &NumSpin::spinValue_Changed, this, [this](int v) { CHGain_Changed(v); });
    connect(ui->QSlider_CH_Gain, &PixmapSlider::valueChanged, this, &PhaseGainForm::Slot_SliderGainChanged);
    connect(ui->QBtn_DelayRedu, &CustomButton::mouseClicked, this, &PhaseGainForm::SLOT_DelayRedu);
    connect(ui->QBtn_DelayAdd, &CustomButton::mouseClicked, this, &PhaseGainForm::SLOT_DelayAdd);
    connect(ui->QSlider_Phase, &PixmapSlider::valueChanged, this, &PhaseGainForm::Slot_SliderPhaseChanged);
    connect(ui->spinBox_Phase, &NumSpin::spinValue_Changed, this,
            [this](int v) { SLOT_PhaseSpinvalueChanged(v); });
    connect(ui->QBtn_Phase, &QPushButton::clicked, this, &PhaseGainForm::on_QBtn_Phase_clicked);
    connect(m_mapTimer, &QTimer::timeout, this, &PhaseGainForm::Slot_UpdateEQMap);

    RetranslateTexts();
}

PhaseGainForm::~PhaseGainForm()
{
    delete ui;
}

bool PhaseGainForm::SubwooferScale() const
{
    return IsSubwooferType(SelectedOutput(), ChannelKindOutput);
}

void PhaseGainForm::SetGainScale(bool subwoofer)
{
    NumSpin *spin = ui->spinBox_CH_Gain;
    if (subwoofer) {
        spin->SetValueType(NumSpin::KindGainStep, false);
        spin->SetRange(0, SubPositionMax);
        spin->SetStep(1);
        ui->QSlider_CH_Gain->SetRange(0, SubPositionMax);
    } else {
        spin->SetValueType(NumSpin::KindGainDb, false);
        spin->SetRange(0, GainRawMax);
        spin->SetStep(10);
        ui->QSlider_CH_Gain->SetRange(0, GainSliderMax);
    }
    spin->SetOffset(60);
}

// ---------------------------------------------------------------- gain

void PhaseGainForm::CHGain_Changed(int mGain)
{
    ApplyGain(mGain, false);
}

void PhaseGainForm::Slot_SliderGainChanged(int mGain)
{
    ApplyGain(mGain, true);
}

void PhaseGainForm::SLOT_DelayAdd()
{
    ui->spinBox_CH_Gain->StepValueUp();
}

void PhaseGainForm::SLOT_DelayRedu()
{
    ui->spinBox_CH_Gain->StepValueDown();
}

void PhaseGainForm::ApplyGain(int value, bool fromSlider)
{
    const int ch = SelectedOutput();
    const bool sub = SubwooferScale();
    const QVector<int> linked = LinkedOutputs(ch, LinkGain);
    QVector<int> switchedOn;
    bool changed = false;
    {
        StoreGuard guard;
        ChannelCtrl &ctrl = EditBlock.outputs[ch].ctrl;
        int newRaw = sub ? GainSliderToRaw(value) : (fromSlider ? value * 10 : value);
        newRaw = qBound(0, newRaw, GainRawMax);
        if (newRaw != ctrl.gain) {
            changed = true;
            m_lastGainChange = sub ? value - GainRawToSlider(ctrl.gain) : newRaw - int(ctrl.gain);
            ctrl.gain = uint16_t(newRaw);
            if (ctrl.on == 0) {
                ctrl.on = 1;
                switchedOn.append(ch);
            }
            for (int i : linked) {
                ChannelCtrl &other = EditBlock.outputs[i].ctrl;
                const int moved = sub ? GainSliderToRaw(GainRawToSlider(other.gain) + m_lastGainChange)
                                      : int(other.gain) + m_lastGainChange;
                other.gain = uint16_t(qBound(0, moved, GainRawMax));
                if (other.on == 0) {
                    other.on = 1;
                    switchedOn.append(i);
                }
            }
        }
        SyncEdited(ch, changed ? linked : QVector<int>());
    }
    if (changed) {
        if (fromSlider)
            ui->spinBox_CH_Gain->SetCheckedValue(sub ? value : value * 10);
        else
            ui->QSlider_CH_Gain->SetValue(sub ? value : value / 10, false);
    }
    for (int i : switchedOn) {
        RefreshStripMute(i);
        if ((i == 8 || i == 10) && IsBtlMode(i))
            RefreshStripMute(i + 1);
    }
}

// ---------------------------------------------------------------- polarity

void PhaseGainForm::on_QBtn_Phase_clicked(bool checked)
{
    const int ch = SelectedOutput();
    const QVector<int> linked = LinkedOutputs(ch, LinkPolarity);
    {
        StoreGuard guard;
        EditBlock.outputs[ch].ctrl.polarity = checked ? 1 : 0;
        for (int i : linked)
            EditBlock.outputs[i].ctrl.polarity = checked ? 1 : 0;
        SyncEdited(ch, linked);
    }
    ui->QBtn_Phase->setText(checked ? tr("反相") : tr("正相"));
}

// ---------------------------------------------------------------- bass phase

void PhaseGainForm::SLOT_PhaseSpinvalueChanged(int value)
{
    ApplyPhase(value, false);
}

void PhaseGainForm::Slot_SliderPhaseChanged(int mphase)
{
    ApplyPhase(mphase, true);
}

void PhaseGainForm::ApplyPhase(int value, bool fromSlider)
{
    const int v = qBound(PhaseOff, value, PhaseMax);
    const int ch = SelectedOutput();
    QVector<int> linked = LinkedOutputs(ch, LinkPolarity);
    {
        StoreGuard guard;
        const uint16_t defaultFreq = DefaultsBlock.outputs[ch].bands[BassPhaseBand].freq;
        QVector<int> targets = linked;
        targets.prepend(ch);
        for (int i : targets) {
            EqBand &band = EditBlock.outputs[i].bands[BassPhaseBand];
            if (v != PhaseOff) {
                band.mode = BassPhaseMode;
                band.freq = uint16_t(v);
                band.bwIndex = BassPhaseBwIndex;
            } else {
                band.mode = 0;
                band.freq = defaultFreq;
            }
        }
        m_mapTimer->start(MapDelayMs);
        SyncEdited(ch, linked);
    }
    if (fromSlider)
        ui->spinBox_Phase->SetCheckedValue(v);
    else
        ui->QSlider_Phase->SetValue(v, false);
}

void PhaseGainForm::Slot_UpdateEQMap()
{
    m_mapTimer->stop();
    emit updateEQMap();
}

void PhaseGainForm::RefreshPhase()
{
    int phase = PhaseOff;
    {
        StoreGuard guard;
        const EqBand &band = EditBlock.outputs[SelectedOutput()].bands[BassPhaseBand];
        if (band.mode == BassPhaseMode)
            phase = band.freq;
    }
    ui->QSlider_Phase->SetValue(phase, false);
    ui->spinBox_Phase->SetCheckedValue(phase);
}

// ---------------------------------------------------------------- refresh

void PhaseGainForm::RefreshFromData()
{
    const int ch = SelectedOutput();
    const bool sub = SubwooferScale();
    SetGainScale(sub);
    if (DataLocked) {
        ui->QSlider_CH_Gain->SetValue(sub ? SubPositionMax : GainSliderMax, false);
        ui->spinBox_CH_Gain->SetCheckedValue(sub ? SubPositionMax : GainRawMax);
        ui->QSlider_Phase->SetValue(PhaseOff, false);
        ui->spinBox_Phase->SetCheckedValue(PhaseOff);
        ui->QBtn_Phase->setChecked(false);
        ui->QBtn_Phase->setText(tr("正相"));
    } else {
        int gain;
        bool inverted;
        {
            StoreGuard guard;
            gain = EditBlock.outputs[ch].ctrl.gain;
            inverted = EditBlock.outputs[ch].ctrl.polarity != 0;
        }
        ui->QSlider_CH_Gain->SetValue(sub ? GainRawToSlider(gain) : gain / 10, false);
        ui->spinBox_CH_Gain->SetCheckedValue(sub ? GainRawToSlider(gain) : gain);
        RefreshPhase();
        ui->QBtn_Phase->setChecked(inverted);
        ui->QBtn_Phase->setText(inverted ? tr("反相") : tr("正相"));
    }
    UpdatePhaseLabel();
}

void PhaseGainForm::UpdatePhaseLabel()
{
    bool bass;
    {
        StoreGuard guard;
        bass = IsBassChannel(SelectedOutput());
    }
    ui->label_phase_Title->setText(bass ? tr("低音相位") : tr("相位"));
}

void PhaseGainForm::RetranslateTexts()
{
    ui->Label_Name->setText(tr("通道设置"));
    ui->label_Gain_Title->setText(tr("增益"));
    RefreshFromData();
}

void PhaseGainForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#171d24")));
    painter.drawRoundedRect(rect(), 3, 3);
}
