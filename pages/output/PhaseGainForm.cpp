/*
 * Builds the settings panel of the selected output, hands its gain and polarity widgets to the
 * GainPanel base and handles the phase row itself. The phase slider and spin box both end in
 * ApplyPhase, which writes band 30 of the output and its linked outputs under the store lock,
 * copies the result to bridged partners and then updates the control that was not moved. Listeners
 * get bassPhaseChanged at once and updateEQMap when the delay timer runs out. In the other
 * direction RefreshOwnControls and RefreshPhase read the record back into the two controls.
 */
#include "pages/output/PhaseGainForm.h"

#include "model/ChannelRules.h"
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
#include <QPushButton>
#include <QTimer>

using namespace outpanels;

namespace {

// The stored value that stands for 0 degrees, and so also for "bass phase off": ApplyPhase takes
// it as the order to end the bass-phase use of band 30, not as a value to store.
constexpr int PhaseOff = 20;
constexpr int PhaseMax = 200;
// Starting a running QTimer restarts it, so a drag of the slider leads to one redraw, 500 ms after
// its last step, instead of one for each step.
constexpr int MapDelayMs = 500;

// Outputs whose phase row reads "bass phase": the subwoofers and the low-frequency types.
bool IsBassChannel(int ch)
{
    // The index is not checked here, so callers must pass a valid output; UpdatePhaseLabel does so
    // through SelectedOutput and holds the store lock during the read.
    switch (EditSystem.SysBlock6.outputTypes[ch]) {
    case 3: case 9: case 14: case 17: case 22: case 23: case 24:
        return true;
    default:
        return false;
    }
}

// The phase value band 30 stands for: 0 degrees unless it is the bass-phase filter.
int ShownPhase(const EqBand &band)
{
    // The mode decides what the frequency field means. With BassPhaseMode a field of 110 is phase
    // value 110; in a plain EQ band the same 110 is a real frequency and the phase row shows 20,
    // which is 0 degrees.
    return band.mode == BassPhaseMode ? band.freq : PhaseOff;
}

// Redraws the mute button of one output's strip. Does nothing while the EQ page does not exist,
// when ch lies outside the strip list or when its entry is null, so RefreshMute can pass ch + 1
// without a check.
void RefreshStripMute(int ch)
{
    if (!EqFormInstance || ch < 0 || ch >= EqFormInstance->strips.size())
        return;
    if (CH_OutRoute *strip = EqFormInstance->strips.at(ch))
        strip->RefreshMuteButton();
}

} // namespace

// Holds pointers to the panel's widgets. The widgets are children of the panel and are deleted
// with it; the struct itself belongs to PhaseGainForm.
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
        // Returns the widget with its concrete type, so one helper serves labels, buttons, sliders
        // and spin boxes without a cast.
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
        QBtn_Phase->setFocusPolicy(Qt::NoFocus);
        spinBox_Phase->setAlignment(Qt::AlignCenter);
        spinBox_Phase->setButtonSymbols(QAbstractSpinBox::NoButtons);
        for (NumSpin *s : {spinBox_CH_Gain, spinBox_Phase})
            s->setContextMenuPolicy(Qt::NoContextMenu);

        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(0, Scaled(9), Scaled(2), Scaled(4));
        grid->setSpacing(0);

        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(Scaled(9), 0, 0, 0);
        titleRow->addWidget(Label_Name);
        titleRow->addStretch(1);
        grid->addLayout(titleRow, 0, 0);
        // This spacer and the one in row 3 both expand, so spare height is split above and below
        // the body in row 2 and the title stays at the top.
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
        // Spare width goes to the slider column; titles and value boxes keep to the outer edges.
        body->setColumnStretch(1, 1);
        grid->addLayout(body, 2, 0);
        grid->addItem(new QSpacerItem(10, Scaled(10), QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    }
};

PhaseGainForm::PhaseGainForm(QWidget *parent) : GainPanel(ChannelKindOutput, parent), ui(new Form)
{
    setObjectName(QStringLiteral("PhaseGainForm"));
    ui->setupUi(this);

    ui->QBtn_DelayRedu->setFixedSize(Scaled(20), Scaled(12));
    ui->QBtn_DelayAdd->setFixedSize(Scaled(20), Scaled(12));
    ui->spinBox_CH_Gain->setFixedSize(Scaled(74), Scaled(22));
    ui->spinBox_Phase->setFixedSize(Scaled(74), Scaled(22));
    ui->QBtn_Phase->setFixedSize(Scaled(74), Scaled(22));
    ui->label->setFixedHeight(Scaled(22));

    ui->QSlider_CH_Gain->SetFocusWidget(ui->spinBox_CH_Gain, true);
    ui->QSlider_Phase->SetGroovePixmaps(OutputIconPath + QStringLiteral("HLP_Normal"),
                                        OutputIconPath + QStringLiteral("HLP_Focus"));
    ui->QSlider_Phase->SetHandlePixmaps(OutputIconPath + QStringLiteral("Out_Gain_Thumb"),
                                        OutputIconPath + QStringLiteral("Out_Gain_Thumb"));
    ui->QSlider_Phase->SetMargins(0, 2, 0, 0);
    // Slider and spin box share one range, so a value passes between them without conversion.
    ui->QSlider_Phase->SetRange(PhaseOff, PhaseMax);
    ui->QSlider_Phase->SetFocusWidget(ui->spinBox_Phase, true);

    ui->spinBox_Phase->SetValueType(NumSpin::KindBassPhase, false);
    ui->spinBox_Phase->SetRange(PhaseOff, PhaseMax);
    ui->spinBox_Phase->SetStep(1);
    ui->spinBox_Phase->SetOffset(PhaseOff);
    // The phase slider and phase spin box are not in this list: they stay with this class and are
    // connected below.
    AttachGainControls({ui->QBtn_DelayRedu, ui->QBtn_DelayAdd, ui->QSlider_CH_Gain, ui->spinBox_CH_Gain,
                        ui->QBtn_Phase});

    m_mapTimer = new QTimer(this);
    connect(ui->QSlider_Phase, &PixmapSlider::valueChanged, this, &PhaseGainForm::Slot_SliderPhaseChanged);
    connect(ui->spinBox_Phase, &NumSpin::spinValue_Changed, this,
            [this](int v) { SLOT_PhaseSpinvalueChanged(v); });
    connect(m_mapTimer, &QTimer::timeout, this, &PhaseGainForm::Slot_UpdateEQMap);

    // Comes last because RetranslateTexts also calls RefreshFromData, which needs the widgets
    // built, ranged and attached to the base.
    RetranslateTexts();
}

PhaseGainForm::~PhaseGainForm()
{
    // Frees just the struct; the widgets it points to go with the panel as its children.
    delete ui;
}

int PhaseGainForm::SelectedChannel() const
{
    return SelectedOutput();
}

bool PhaseGainForm::SubwooferScale() const
{
    return IsSubwooferType(SelectedOutput(), ChannelKindOutput);
}

// A gain edit reads the speaker type anew rather than the scale shown since the last refresh.
bool PhaseGainForm::EditScale() const
{
    return SubwooferScale();
}

QString PhaseGainForm::PolarityText(bool inverted) const
{
    return inverted ? tr("反相") : tr("正相");
}

// Called under the store lock, also when a gain edit changed nothing.
void PhaseGainForm::AfterEdit(int ch, const QVector<int> &linked)
{
    SyncEdited(ch, linked);
}

void PhaseGainForm::RefreshMute(int ch)
{
    RefreshStripMute(ch);
    // Outputs 8 and 10 are the left halves of the pairs that can be bridged. With 8 bridged, strip
    // 9 is redrawn too, since it must show the same mute state.
    if ((ch == 8 || ch == 10) && IsBtlMode(ch))
        RefreshStripMute(ch + 1);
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

// Writes a phase to the selected output and the outputs linked to it. For example 110 puts band 30
// of each target into BassPhaseMode with 110 in its frequency field, while 20 returns a band in
// that mode to the EQ with mode 0 and the default frequency.
void PhaseGainForm::ApplyPhase(int value, bool fromSlider)
{
    const int v = qBound(PhaseOff, value, PhaseMax);
    const int ch = SelectedOutput();
    // The bass phase has no link option of its own and follows the one for polarity.
    QVector<int> linked = LinkedOutputs(ch, LinkPolarity);
    {
        StoreGuard guard;
        // Confirming the phase shown (Return in the entry) is no edit.
        if (v == ShownPhase(EditBlock.outputs[ch].bands[BassPhaseBand]))
            return;
        const uint16_t defaultFreq = DefaultsBlock.outputs[ch].bands[BassPhaseBand].freq;
        QVector<int> targets = linked;
        targets.prepend(ch);
        for (int i : targets) {
            EqBand &band = EditBlock.outputs[i].bands[BassPhaseBand];
            if (v != PhaseOff) {
                band.mode = BassPhaseMode;
                band.freq = uint16_t(v);
                band.bwIndex = BassPhaseBwIndex;
            } else if (band.mode == BassPhaseMode) {
                // Only a phase that was on gives band 30 back to the EQ; a plain band keeps its
                // own frequency.
                band.mode = 0;
                band.freq = defaultFreq;
            }
        }
        m_mapTimer->start(MapDelayMs);
        // Still under the lock, so others who take it find both halves of a bridged pair already
        // equal.
        SyncEdited(ch, linked);
    }
    // The control that was moved already shows the value. Should updating the other one signal
    // back, ApplyPhase finds v already stored and returns, so the two cannot chase each other.
    if (fromSlider)
        ui->spinBox_Phase->SetCheckedValue(v);
    else
        ui->QSlider_Phase->SetValue(v, false);
    // Sent after the lock is released, and not at all when the early return found nothing to
    // change.
    emit bassPhaseChanged();
}

void PhaseGainForm::Slot_UpdateEQMap()
{
    // The timer is not single-shot; without this stop it would go on firing every 500 ms.
    m_mapTimer->stop();
    emit updateEQMap();
}

void PhaseGainForm::RefreshPhase()
{
    int phase;
    {
        StoreGuard guard;
        phase = ShownPhase(EditBlock.outputs[SelectedOutput()].bands[BassPhaseBand]);
    }
    ui->QSlider_Phase->SetValue(phase, false);
    ui->spinBox_Phase->SetCheckedValue(phase);
}

// ---------------------------------------------------------------- refresh

void PhaseGainForm::RefreshOwnControls(bool locked)
{
    // A locked output shows 0 degrees whatever its record holds.
    if (locked) {
        ui->QSlider_Phase->SetValue(PhaseOff, false);
        ui->spinBox_Phase->SetCheckedValue(PhaseOff);
    } else {
        RefreshPhase();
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
    // The phase title is not set here: its text depends on the speaker type, so UpdatePhaseLabel
    // chooses it during RefreshOwnControls.
    ui->Label_Name->setText(tr("通道设置"));
    ui->label_Gain_Title->setText(tr("增益"));
    RefreshFromData();
}
