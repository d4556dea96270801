/*
 * Lays out the gain and polarity controls of the selected input and hands them to the shared
 * GainPanel, which works them. The base asks back through four hooks: which input is selected,
 * which gain scale applies, what the polarity is called and which mute button to refresh. The
 * selection comes from CurInputChannel, and the mute button is reached through the page's strips,
 * so this panel keeps no channel of its own.
 */
#include "pages/input/InPhaseGainForm.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/InputEQForm.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Cuts off the fraction: at a scale of 1.25, 74 becomes 92.5 and then 92.
int Scaled(int v) { return int(v * UiScale); }

} // namespace

// Holds bare pointers; the widgets themselves belong to the panel as their Qt parent.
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
};

InPhaseGainForm::InPhaseGainForm(QWidget *parent) : GainPanel(ChannelKindInput, parent), ui(new Form)
{
    setObjectName(QStringLiteral("InPhaseGainForm"));
    resize(383, 192);
    Form &f = *ui;

    auto *grid = new QGridLayout(this);
    // Replaces the bottom margin alone; the other three keep the style's values.
    grid->setContentsMargins(grid->contentsMargins().left(), grid->contentsMargins().top(),
                             grid->contentsMargins().right(), Scaled(6));

    auto *titleRow = new QHBoxLayout;
    f.Label_Name = new QLabel(this);
    f.Label_Name->setObjectName(QStringLiteral("Label_Name"));
    f.Label_Name->setStyleSheet(QStringLiteral("color:#ffffff;"));
    titleRow->addWidget(f.Label_Name);
    titleRow->addItem(new QSpacerItem(40, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(titleRow, 0, 0);
    // This spacer and its twin in row 3 expand alike, which keeps the controls in the middle of
    // the spare height.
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
        // The fixed width makes the controls column start at the same place whatever the language.
        l->setFixedWidth(Scaled(60));
        l->setMinimumHeight(Scaled(22));
        return l;
    };
    f.label_Gain_Title = label("label_Gain_Title");
    f.label_phase_Title = label("label_phase_Title");
    labels->addWidget(f.label_Gain_Title);
    labels->addWidget(f.label_phase_Title);

    auto stepButton = [this](const char *name) {
        auto *b = new CustomButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(Scaled(20), Scaled(12));
        return b;
    };
    f.QBtn_DelayRedu = stepButton("QBtn_DelayRedu");
    f.QBtn_DelayAdd = stepButton("QBtn_DelayAdd");
    f.QSlider_CH_Gain = new PixmapSlider(this);
    f.QSlider_CH_Gain->setObjectName(QStringLiteral("QSlider_CH_Gain"));
    // At scale 1 the gain row needs 20 + 11 + 112 + 11 + 20 = 174, the minimum width of the phase
    // slider below it.
    f.QSlider_CH_Gain->setMinimumSize(Scaled(112), Scaled(22));
    auto *gainRow = new QHBoxLayout;
    gainRow->setSpacing(Scaled(11));
    gainRow->addWidget(f.QBtn_DelayRedu);
    gainRow->addWidget(f.QSlider_CH_Gain, 1);
    gainRow->addWidget(f.QBtn_DelayAdd);
    // Inputs have no bass phase: the slider only holds the row's place.
    f.QSlider_Phase = new PixmapSlider(this);
    // It is also left out of AttachGainControls, so the base does not get to know it.
    f.QSlider_Phase->setObjectName(QStringLiteral("QSlider_Phase"));
    f.QSlider_Phase->setMinimumSize(Scaled(174), Scaled(22));
    controls->addLayout(gainRow);
    controls->addWidget(f.QSlider_Phase);

    f.spinBox_CH_Gain = new NumSpin(this);
    f.spinBox_CH_Gain->setObjectName(QStringLiteral("spinBox_CH_Gain"));
    f.spinBox_CH_Gain->setFixedSize(Scaled(74), Scaled(22));
    f.QBtn_Phase = new QPushButton(this);
    f.QBtn_Phase->setObjectName(QStringLiteral("QBtn_Phase"));
    f.QBtn_Phase->setFixedSize(Scaled(74), Scaled(22));
    entries->addWidget(f.spinBox_CH_Gain);
    entries->addWidget(f.QBtn_Phase);

    columns->addLayout(labels);
    columns->addLayout(controls, 1);
    columns->addLayout(entries);
    grid->addLayout(columns, 2, 0);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    // The pointers are passed by value and by position, so the widgets must exist by now.
    // RetranslateTexts follows because it reloads the attached controls.
    AttachGainControls({f.QBtn_DelayRedu, f.QBtn_DelayAdd, f.QSlider_CH_Gain, f.spinBox_CH_Gain,
                        f.QBtn_Phase});

    RetranslateTexts();
}

InPhaseGainForm::~InPhaseGainForm()
{
    // Frees the struct alone; the widgets go when the QWidget base deletes its children.
    delete ui;
}

int InPhaseGainForm::SelectedChannel() const
{
    const int c = CurInputChannel;
    // -1 tells the base that no valid input is selected.
    return c >= 0 && c < InputChannelCount ? c : -1;
}

// The digital inputs always use the dB scale; the others the positions of a subwoofer when
// their speaker type is one.
bool InPhaseGainForm::SubwooferScale() const
{
    const int c = CurInputChannel;
    // The speaker type is looked up by position among the non-digital inputs: the first high-level
    // input passes 0. The lower bound also turns away a selection of -1.
    return c >= InputHighLevelFirst && c < InputChannelCount
           && IsSubwooferType(c - InputHighLevelFirst, ChannelKindInput);
}

QString InPhaseGainForm::PolarityText(bool inverted) const
{
    return inverted ? tr("反相") : tr("正相");
}

void InPhaseGainForm::RefreshMute(int ch)
{
    // The page sets InputEqFormInstance before it builds this panel and adds the strips later, so
    // the list can still be empty here. The size test keeps such an early call from indexing it.
    if (InputEqFormInstance && ch >= 0 && ch < InputEqFormInstance->strips.size()
        && InputEqFormInstance->strips[ch])
        InputEqFormInstance->strips[ch]->RefreshMuteButton();
}

void InPhaseGainForm::RetranslateTexts()
{
    ui->Label_Name->setText(tr("通道设置"));
    ui->label_Gain_Title->setText(tr("增益"));
    ui->label_phase_Title->setText(tr("相位"));
    // QBtn_Phase gets no text above; its wording comes from PolarityText, which the base asks for.
    RefreshFromData();
}
