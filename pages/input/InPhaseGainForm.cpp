#include "pages/input/InPhaseGainForm.h"

#include "model/ChannelRules.h"
#include "model/Conversions.h"
#include "model/DataStore.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/InputEQForm.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int GainRawMax = 660;
constexpr int GainSliderMax = 66;   // ordinary scale: raw / 10
constexpr int SubPositionMax = 15;  // subwoofer scale: 16 positions

int Scaled(int v) { return int(v * UiScale); }

bool ValidInput(int ch) { return ch >= 0 && ch < InputChannelCount; }

// The inputs that follow an edit of input c under the given link option.
QList<int> LinkedInputs(int c, int option)
{
    QList<int> out;
    if (!ValidInput(c) || !InputLinkOptions[option])
        return out;
    const int group = InputLinkGroup[c];
    if (group == 0)
        return out;
    for (int i = 0; i < InputChannelCount; ++i)
        if (i != c && InputLinkGroup[i] == group)
            out.append(i);
    return out;
}

void RefreshStrip(int ch)
{
    if (InputEqFormInstance && ch >= 0 && ch < InputEqFormInstance->strips.size()
        && InputEqFormInstance->strips[ch])
        InputEqFormInstance->strips[ch]->RefreshMuteButton();
}

// Switches a muted input on after its gain moved; true when it was muted.
bool SwitchOn(int ch)
{
    StoreGuard guard;
    if (EditBlock.inputs[ch].ctrl.on != 0)
        return false;
    EditBlock.inputs[ch].ctrl.on = 1;
    return true;
}

} // namespace

struct InPhaseGainForm::Form {
    QLabel *Label_Name = nullptr;
    QLabel *label_Gain_Title = nullptr;
    QLabel *label_phase_Title = nullptr;
    CustomButton *QBtn_DelayRedu = nullptr;
    PixmapSlider *QSlider_CH_Gain = nullptr;
    CustomButton *QBtn_DelayAdd = nullptr;
    PixmapSlider *QSlider_Phase = nullptr;
    NumSpin *spinBox_CH_Gain = nullptr;
    QPushButton *QBtn_Phase = nullptr;
    bool subwoofer = false;
};

InPhaseGainForm::InPhaseGainForm(QWidget *parent) : QWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("InPhaseGainForm"));
    resize(383, 192);
    Form &f = *ui;

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(grid->contentsMargins().left(), grid->contentsMargins().top(),
                             grid->contentsMargins().right(), Scaled(6));

    auto *titleRow = new QHBoxLayout;
    f.Label_Name = new QLabel(this);
    f.Label_Name->setObjectName(QStringLiteral("Label_Name"));
    f.Label_Name->setStyleSheet(QStringLiteral("color:#ffffff;"));
    titleRow->addWidget(f.Label_Name);
    titleRow->addItem(new QSpacerItem(40, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(titleRow, 0, 0);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    auto *columns = new QHBoxLayout;
    auto *labels = new QVBoxLayout;
    auto *controls = new QVBoxLayout;
    auto *entries = new QVBoxLayout;
    for (QVBoxLayout *col : {labels, controls, entries})
        col->setSpacing(Scaled(20));

    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setFixedWidth(Scaled(60));
        l->setMinimumHeight(Scaled(22));
        return l;
    };
    f.label_Gain_Title = label("label_Gain_Title");
    f.label_phase_Title = label("label_phase_Title");
    labels->addWidget(f.label_Gain_Title);
    labels->addWidget(f.label_phase_Title);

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
    f.QSlider_CH_Gain = new PixmapSlider(this);
    f.QSlider_CH_Gain->setObjectName(QStringLiteral("QSlider_CH_Gain"));
    f.QSlider_CH_Gain->setMinimumSize(Scaled(112), Scaled(22));
    f.QSlider_CH_Gain->SetMargins(0, 2, 0, 0);
    f.QSlider_CH_Gain->SetGroovePixmaps(OutputIconPath + QStringLiteral("SLGAINBack2"),
                                        OutputIconPath + QStringLiteral("SLGAINBack"));
    f.QSlider_CH_Gain->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                                        OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
    auto *gainRow = new QHBoxLayout;
    gainRow->setSpacing(Scaled(11));
    gainRow->addWidget(f.QBtn_DelayRedu);
    gainRow->addWidget(f.QSlider_CH_Gain, 1);
    gainRow->addWidget(f.QBtn_DelayAdd);
    // Inputs have no bass phase: the slider only holds the row's place.
    f.QSlider_Phase = new PixmapSlider(this);
    f.QSlider_Phase->setObjectName(QStringLiteral("QSlider_Phase"));
    f.QSlider_Phase->setMinimumSize(Scaled(174), Scaled(22));
    controls->addLayout(gainRow);
    controls->addWidget(f.QSlider_Phase);

    f.spinBox_CH_Gain = new NumSpin(this);
    f.spinBox_CH_Gain->setObjectName(QStringLiteral("spinBox_CH_Gain"));
    f.spinBox_CH_Gain->setAlignment(Qt::AlignCenter);
    f.spinBox_CH_Gain->setButtonSymbols(QAbstractSpinBox::NoButtons);
    f.spinBox_CH_Gain->setFixedSize(Scaled(74), Scaled(22));
    f.spinBox_CH_Gain->SetOffset(60);
    f.QBtn_Phase = new QPushButton(this);
    f.QBtn_Phase->setObjectName(QStringLiteral("QBtn_Phase"));
    f.QBtn_Phase->setCheckable(true);
    f.QBtn_Phase->setCursor(Qt::PointingHandCursor);
    f.QBtn_Phase->setFixedSize(Scaled(74), Scaled(22));
    entries->addWidget(f.spinBox_CH_Gain);
    entries->addWidget(f.QBtn_Phase);

    columns->addLayout(labels);
    columns->addLayout(controls, 1);
    columns->addLayout(entries);
    grid->addLayout(columns, 2, 0);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    ApplyScale(false);

    connect(f.spinBox_CH_Gain, &NumSpin::spinValue_Changed, this, [this](int v) { CHGain_Changed(v); });
    connect(f.QSlider_CH_Gain, &PixmapSlider::valueChanged, this, &InPhaseGainForm::Slot_SliderGainChanged);
    connect(f.QBtn_DelayAdd, &CustomButton::mouseClicked, this, &InPhaseGainForm::SLOT_DelayAdd);
    connect(f.QBtn_DelayRedu, &CustomButton::mouseClicked, this, &InPhaseGainForm::SLOT_DelayRedu);
    connect(f.QBtn_Phase, &QPushButton::clicked, this, &InPhaseGainForm::on_QBtn_Phase_clicked);

    RetranslateTexts();
}

InPhaseGainForm::~InPhaseGainForm()
{
    delete ui;
}

// The digital inputs always use the dB scale; the others the positions of a subwoofer when
// their speaker type is one.
bool InPhaseGainForm::SubwooferScale() const
{
    const int c = CurInputChannel;
    return c >= InputHighLevelFirst && c < InputChannelCount
           && IsSubwooferType(c - InputHighLevelFirst, ChannelKindInput);
}

void InPhaseGainForm::ApplyScale(bool subwoofer)
{
    ui->subwoofer = subwoofer;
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
}

void InPhaseGainForm::ShowPolarity(bool inverted)
{
    ui->QBtn_Phase->setChecked(inverted);
    ui->QBtn_Phase->setText(inverted ? tr("反相") : tr("正相"));
}

void InPhaseGainForm::RefreshFromData()
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    const bool sub = SubwooferScale();
    ApplyScale(sub);
    if (DataLocked) {
        ui->QSlider_CH_Gain->SetValue(sub ? SubPositionMax : GainSliderMax, false);
        ui->spinBox_CH_Gain->SetCheckedValue(sub ? SubPositionMax : GainRawMax);
        ShowPolarity(false);
        return;
    }
    ChannelCtrl ctrl;
    {
        StoreGuard guard;
        ctrl = EditBlock.inputs[c].ctrl;
    }
    if (sub) {
        const int p = GainRawToSlider(ctrl.gain);
        ui->QSlider_CH_Gain->SetValue(p, false);
        ui->spinBox_CH_Gain->SetCheckedValue(p);
    } else {
        ui->QSlider_CH_Gain->SetValue(ctrl.gain / 10, false);
        ui->spinBox_CH_Gain->SetCheckedValue(ctrl.gain);
    }
    ShowPolarity(ctrl.polarity != 0);
}

void InPhaseGainForm::RetranslateTexts()
{
    ui->Label_Name->setText(tr("通道设置"));
    ui->label_Gain_Title->setText(tr("增益"));
    ui->label_phase_Title->setText(tr("相位"));
    RefreshFromData();
}

void InPhaseGainForm::ApplyGain(int value, bool fromSlider)
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    const bool sub = ui->subwoofer;
    const int newRaw = sub ? GainSliderToRaw(value) : (fromSlider ? value * 10 : value);
    if (newRaw < 0 || newRaw > GainRawMax)
        return;
    QList<int> switchedOn;
    {
        StoreGuard guard;
        uint16_t &gain = EditBlock.inputs[c].ctrl.gain;
        if (gain == newRaw)
            return;
        m_lastGainChange = sub ? value - GainRawToSlider(gain) : newRaw - gain;
        gain = uint16_t(newRaw);
        if (SwitchOn(c))
            switchedOn.append(c);
        for (int i : LinkedInputs(c, LinkGain)) {
            uint16_t &g = EditBlock.inputs[i].ctrl.gain;
            const int moved = sub ? GainSliderToRaw(qBound(0, GainRawToSlider(g) + m_lastGainChange, SubPositionMax))
                                  : g + m_lastGainChange;
            g = uint16_t(qBound(0, moved, GainRawMax));
            if (SwitchOn(i))
                switchedOn.append(i);
        }
    }
    for (int ch : switchedOn)
        RefreshStrip(ch);
    if (sub) {
        if (fromSlider)
            ui->spinBox_CH_Gain->SetCheckedValue(value);
        else
            ui->QSlider_CH_Gain->SetValue(value, false);
    } else if (fromSlider) {
        ui->spinBox_CH_Gain->SetCheckedValue(newRaw);
    } else {
        ui->QSlider_CH_Gain->SetValue(newRaw / 10, false);
    }
}

void InPhaseGainForm::CHGain_Changed(int mGain)
{
    ApplyGain(mGain, false);
}

void InPhaseGainForm::Slot_SliderGainChanged(int mGain)
{
    ApplyGain(mGain, true);
}

void InPhaseGainForm::SLOT_DelayAdd()
{
    ui->spinBox_CH_Gain->StepValueUp();
}

void InPhaseGainForm::SLOT_DelayRedu()
{
    ui->spinBox_CH_Gain->StepValueDown();
}

void InPhaseGainForm::on_QBtn_Phase_clicked(bool checked)
{
    const int c = CurInputChannel;
    if (!ValidInput(c))
        return;
    {
        StoreGuard guard;
        const uint8_t polarity = checked ? 1 : 0;
        EditBlock.inputs[c].ctrl.polarity = polarity;
        for (int i : LinkedInputs(c, LinkPolarity))
            EditBlock.inputs[i].ctrl.polarity = polarity;
    }
    ShowPolarity(checked);
}

void InPhaseGainForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 3, 3);
}
