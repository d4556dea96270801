/*
 * Builds the crossover panel of the output page: one form that edits either the high-pass or the
 * low-pass filter of the selected output. The shared XoverPanel base supplies the widgets and the
 * editing, while this class lays them out and tells the base which channel kind, bands, saved
 * frequencies, channel and texts to use. SetFilterSide picks the filter, and the values shown are
 * then read again for that side.
 */
#include "pages/output/HPFForm.h"

#include "model/DataStore.h"
#include "pages/output/OutPanelsLinks.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace outpanels;

// One entry per output, zero until a frequency is saved. OutputSide hands both arrays to the base.
int SavedOutHpfFreq[OutputChannelCount] = {};
int SavedOutLpfFreq[OutputChannelCount] = {};

namespace {

// The crossover bands follow the 31 EQ bands, which take indexes 0 to 30.
constexpr int HighPassBand = 31;
constexpr int LowPassBand = 32;

const XoverSide OutputSide = {ChannelKindOutput, HighPassBand, LowPassBand, SavedOutHpfFreq, SavedOutLpfFreq, false};

} // namespace

HPFForm::HPFForm(QWidget *parent) : XoverPanel(OutputSide, parent)
{
    setObjectName(QStringLiteral("HPFForm"));
    SetScaledSizes(Scaled);
    // Without a focus policy, clicking these buttons leaves the keyboard focus where it was.
    ui.QBtn_type->setFocusPolicy(Qt::NoFocus);
    ui.QB_HiFreq_switch->setFocusPolicy(Qt::NoFocus);
    ui.spinBox_oct->setContextMenuPolicy(Qt::NoContextMenu);
    ui.QSlider_freq->SetFocusWidget(ui.QSP_HiFreq, true);
    ui.QSlider_oct->SetFocusWidget(ui.spinBox_oct, true);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, Scaled(6), 0, Scaled(4));
    grid->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(Scaled(2), 0, Scaled(8), 0);
    titleRow->addWidget(ui.Label_Name);
    titleRow->addItem(new QSpacerItem(Scaled(40), 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleRow->addWidget(ui.QB_HiFreq_switch);
    grid->addLayout(titleRow, 0, 0);
    // This expanding spacer and its twin in row 3 share the spare height, so the controls stay
    // centred below the title.
    grid->addItem(new QSpacerItem(10, Scaled(10), QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    auto *freqRow = new QHBoxLayout;
    freqRow->setSpacing(Scaled(5));
    freqRow->addWidget(ui.QBtn_DelayRedu);
    freqRow->addWidget(ui.QSlider_freq);
    freqRow->addWidget(ui.QBtn_DelayAdd);

    auto *body = new QGridLayout;
    body->setVerticalSpacing(Scaled(20));
    body->setHorizontalSpacing(Scaled(10));
    body->setContentsMargins(Scaled(6), 0, Scaled(8), 0);
    body->addWidget(ui.HiTypeName, 0, 0);
    body->addWidget(ui.HiFreqName, 1, 0);
    body->addWidget(ui.HiOctName, 2, 0);
    body->addWidget(ui.QSlider_type, 0, 1, Qt::AlignCenter);
    body->addLayout(freqRow, 1, 1, Qt::AlignCenter);
    body->addWidget(ui.QSlider_oct, 2, 1, Qt::AlignCenter);
    body->addWidget(ui.QBtn_type, 0, 2);
    body->addWidget(ui.QSP_HiFreq, 1, 2);
    body->addWidget(ui.spinBox_oct, 2, 2);
    // Only the slider column takes extra width; the names and value fields keep their own.
    body->setColumnStretch(1, 1);
    grid->addLayout(body, 2, 0);
    grid->addItem(new QSpacerItem(10, Scaled(10), QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    // Filled in here because a virtual call made from the base constructor would not reach this
    // class's overrides.
    RetranslateTexts();
    RefreshFromData(false);
}

HPFForm::~HPFForm() = default;

int HPFForm::SelectedChannel() const
{
    return SelectedOutput();
}

XoverTexts HPFForm::Texts() const
{
    // Translated on each call, so a language change takes effect the next time the texts are
    // shown.
    return {tr("高通滤波器"), tr("低通滤波器"), tr("类型"), tr("频率"), tr("斜率"),
            {tr("宁克-锐"), tr("巴特沃斯"), tr("贝塞尔")}, tr("空")};
}

// Choosing the side shows that side's values at once.
void HPFForm::SetFilterSide(bool highPass)
{
    ChooseSide(highPass);
    RefreshFromData(false);
}

// A language change renews only the texts, the type's included.
void HPFForm::RetranslateTexts()
{
    ShowTexts();
    RefreshTypeControls();
}

void HPFForm::SaveOutputXoverFreqs(int channel)
{
    // Takes the channel from the caller, so it need not be the selected output.
    SaveFreqs(OutputSide, channel);
}
