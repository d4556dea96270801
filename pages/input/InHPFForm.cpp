/*
 * Arranges the widgets of the shared crossover panel for the input EQ page and supplies what
 * differs for inputs: the channel, the texts and the handle numbers. The base makes the widgets
 * and handles the edits; this class places them in a grid. InputSide describes the input crossover
 * both to the constructor and to SaveInputXoverFreqs, so they work on the same saved frequencies.
 */
#include "pages/input/InHPFForm.h"

#include "model/DataStore.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Globals rather than members, so they outlive a panel; they hold 0 until SaveInputXoverFreqs
// fills them.
int SavedInHpfFreq[InputChannelCount] = {};
int SavedInLpfFreq[InputChannelCount] = {};

namespace {

// Cuts off the fraction: at a scale of 1.25, 22 becomes 27.5 and then 27.
int Scaled(int v) { return int(v * UiScale); }

// The graph's handle numbers of the input crossover.
constexpr int BandHighPass = 10;
// The ten bands count from 0 to 9, so 10 and 11 do not clash with a band number.
constexpr int BandLowPass = 11;

const XoverSide InputSide = {ChannelKindInput, BandHighPass, BandLowPass, SavedInHpfFreq, SavedInLpfFreq, true};

} // namespace

InHPFForm::InHPFForm(QWidget *parent) : XoverPanel(InputSide, parent)
{
    setObjectName(QStringLiteral("InHPFForm"));
    resize(363, 205);
    SetScaledSizes(Scaled);

    auto *gridLayout = new QGridLayout(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(ui.Label_Name);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleRow->addWidget(ui.QB_HiFreq_switch);
    titleRow->setContentsMargins(Scaled(2), 0, Scaled(8), 0);
    gridLayout->addLayout(titleRow, 0, 0);
    gridLayout->addItem(new QSpacerItem(20, Scaled(14), QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);

    auto *columns = new QHBoxLayout;
    auto *labels = new QVBoxLayout;
    auto *sliders = new QVBoxLayout;
    auto *entries = new QVBoxLayout;
    for (QVBoxLayout *col : {labels, sliders, entries})
        col->setSpacing(Scaled(20));

    // Labels and sliders share a minimum height of 22 and a spacing of 20, which keeps the three
    // rows level across the columns.
    for (QLabel *l : {ui.HiTypeName, ui.HiFreqName, ui.HiOctName}) {
        l->setMinimumHeight(Scaled(22));
        labels->addWidget(l);
    }
    for (PixmapSlider *s : {ui.QSlider_type, ui.QSlider_oct})
        s->setMinimumSize(Scaled(174), Scaled(22));
    auto *freqRow = new QHBoxLayout;
    freqRow->setSpacing(Scaled(5));
    freqRow->addWidget(ui.QBtn_DelayRedu);
    freqRow->addWidget(ui.QSlider_freq);
    freqRow->addWidget(ui.QBtn_DelayAdd);
    sliders->addWidget(ui.QSlider_type);
    sliders->addLayout(freqRow);
    sliders->addWidget(ui.QSlider_oct);
    entries->addWidget(ui.QBtn_type);
    entries->addWidget(ui.QSP_HiFreq);
    entries->addWidget(ui.spinBox_oct);

    columns->addLayout(labels);
    columns->addLayout(sliders, 1);
    columns->addLayout(entries);
    gridLayout->addLayout(columns, 2, 0);
    gridLayout->addItem(new QSpacerItem(20, Scaled(13), QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);

    ui.QB_HiFreq_switch->setCursor(Qt::PointingHandCursor);

    // The first fill waits until here because this class's overrides of SelectedChannel and Texts
    // are not yet in force while the base constructor runs.
    RetranslateTexts();
}

InHPFForm::~InHPFForm() = default;

int InHPFForm::SelectedChannel() const
{
    // An index outside the inputs gives -1, whereas the page's own SelectedInput falls back to
    // input 0.
    return CurInputChannel >= 0 && CurInputChannel < InputChannelCount ? CurInputChannel : -1;
}

XoverTexts InHPFForm::Texts() const
{
    // The values fill XoverTexts by position, so their order must match its members; the inner
    // list names the filter types.
    return {tr("高通滤波器"), tr("低通滤波器"), tr("类型"), tr("频率"), tr("斜率"),
            {tr("宁克-锐"), tr("巴特沃斯"), tr("贝塞尔")}, tr("空")};
}

// Unlike the output panel, choosing the side leaves the shown values to the page's next refresh.
void InHPFForm::SetFilterSide(bool highPass)
{
    ChooseSide(highPass);
}

// A language change also reloads every control from the data.
void InHPFForm::RetranslateTexts()
{
    ShowTexts();
    RefreshFromData(false);
}

void InHPFForm::SaveInputXoverFreqs(int channel)
{
    SaveFreqs(InputSide, channel);
}
