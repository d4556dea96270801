/*
 * Lets the user choose the main source and its attenuation, and keeps both in the shared edited
 * system data. A click or value change writes the store under a StoreGuard, then updates the other
 * widgets after the guard's scope has ended. RefreshFromData goes the opposite way, from store to
 * widgets. The slider and spin box mirror each other, and their slots stop when the stored byte
 * already equals the new value, which ends any echo between them.
 */
#include "pages/input/AudioSetDlg.h"

#include "model/DataStore.h"
#include "pages/common/PageServices.h"
#include "pages/input/HomeForm.h"
#include "pages/input/HomeSources.h"
#include "pages/input/MixerForm.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int AttenuationMax = 100;

// Rounds to the nearest pixel: at a UiScale of 1.5, 61 becomes 91.5 and then 92.
int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

} // namespace

AudioSetDlg::AudioSetDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AudioSetDlg"));
    resize(Scaled(1381), Scaled(195));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(Scaled(80));
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(Scaled(30), 0, Scaled(15), 0);

    auto *sources = new QVBoxLayout;
    sources->setContentsMargins(0, Scaled(15), 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("main_Title_Label"));
    m_title->setMinimumWidth(Scaled(200));
    sources->addWidget(m_title);
    // The row stops at the inputs that can be a main source; the mix panel's row has an off choice
    // as well.
    QHBoxLayout *row = m_choices.Build(this, MainSourceChoiceCount);
    sources->addLayout(row);
    grid->addLayout(sources, 0, 0);

    auto *gain = new QVBoxLayout;
    gain->setContentsMargins(0, Scaled(15), 0, 0);
    m_gainTitle = new QLabel(this);
    m_gainTitle->setObjectName(QStringLiteral("QLabel_MainGainWeeken"));
    m_gainTitle->setMinimumWidth(Scaled(200));
    gain->addWidget(m_gainTitle);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(Scaled(20));
    controls->setContentsMargins(0, 0, 0, Scaled(15));
    m_slider = new PixmapSlider(this);
    m_slider->setObjectName(QStringLiteral("QSlider_attenuation"));
    m_slider->setMinimumWidth(Scaled(230));
    m_spin = new NumSpin(this);
    m_spin->setObjectName(QStringLiteral("QSp_attenuation"));
    m_spin->setMinimumHeight(Scaled(25));
    m_spin->setMaximumWidth(Scaled(61));
    controls->addWidget(m_slider);
    controls->addWidget(m_spin);
    gain->addStretch(1);
    gain->addLayout(controls);
    gain->addStretch(1);
    grid->addLayout(gain, 0, 1);

    // These flags replace the ones QDialog sets and leave out the window type, so with a parent
    // the panel is embedded in it instead of opening as a separate window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    for (myPushButton *b : qAsConst(m_choices.buttons))
        connect(b, &QPushButton::clicked, this, &AudioSetDlg::On_Source_Clicked);

    m_slider->SetGroovePixmaps(ThemePath + QStringLiteral("AudioMix/slider_normal"),
                               ThemePath + QStringLiteral("AudioMix/slider_focus"));
    m_slider->SetHandlePixmaps(ThemePath + QStringLiteral("AudioMix/m_Thumb"),
                               ThemePath + QStringLiteral("AudioMix/m_Thumb"));
    m_slider->SetRange(0, AttenuationMax);
    m_spin->SetValueType(NumSpin::KindPercent, false);
    m_spin->SetRange(0, AttenuationMax);
    m_spin->setFixedHeight(Scaled(25));

    // Connected after the ranges are set, so that setting up the controls cannot reach the slots
    // and write to the store.
    connect(m_slider, &PixmapSlider::valueChanged, this, &AudioSetDlg::Slot_SliderChanged);
    connect(m_spin, &NumSpin::spinValue_Changed, this, [this](int v) { Slot_SpinChanged(v); });

    RetranslateTexts();
}

// Copies both values out under one guard, so they belong to the same state of the data, and
// touches the widgets after it is released.
void AudioSetDlg::RefreshFromData()
{
    int value = 0;
    int source = 0;
    {
        StoreGuard guard;
        value = EditSystem.SysBlock5.sourceAttenuation;
        source = EditSystem.SysBlock2.mainSource;
    }
    m_slider->SetValue(value, false);
    m_spin->SetCheckedValue(value);
    ShowInputSource(source);
}

// Changes the display and leaves the stored source alone; storing is done in On_Source_Clicked.
void AudioSetDlg::ShowInputSource(int source)
{
    m_choices.Show(source);
}

void AudioSetDlg::RetranslateTexts()
{
    setWindowTitle(tr("主音源选择"));
    m_gainTitle->setText(tr("主音源衰减量"));
    m_title->setText(tr("主音源选择"));
    // Labels follow the order of HomeSourceChoices, so label i has to belong to choice i.
    for (int i = 0; i < m_choices.labels.size(); ++i)
        m_choices.labels[i]->setText(tr(HomeSourceChoices[i].text));
}

void AudioSetDlg::On_Source_Clicked()
{
    // A negative number means the sender is not one of the choices, and nothing is stored.
    const int number = SourceChoiceRow::ChoiceOf(sender());
    if (number < 0)
        return;
    // Stored before the clash update and the mixer call, neither of which is handed the new
    // source.
    SourceChoiceRow::Store(number, false);
    m_choices.Show(number);
    if (auto *page = qobject_cast<HomeForm *>(parentWidget()))
        page->UpdateMixClash();
    if (MainWindowInstance && MainWindowInstance->Mixer())
        MainWindowInstance->Mixer()->ApplyMainSource();
}

// The early return inside the guarded block also skips the spin box, which keeps a repeated value
// from going round again.
void AudioSetDlg::Slot_SliderChanged(int value)
{
    {
        StoreGuard guard;
        if (EditSystem.SysBlock5.sourceAttenuation == value)
            return;
        EditSystem.SysBlock5.sourceAttenuation = uint8_t(value);
    }
    m_spin->SetCheckedValue(value);
}

void AudioSetDlg::Slot_SpinChanged(int value)
{
    {
        StoreGuard guard;
        if (EditSystem.SysBlock5.sourceAttenuation == value)
            return;
        // Bounded before narrowing, because a byte would wrap: 300 would become 44, while the
        // bound gives 100.
        EditSystem.SysBlock5.sourceAttenuation = uint8_t(qBound(0, value, AttenuationMax));
    }
    m_slider->SetValue(value, false);
}

void AudioSetDlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 10, 10);
    // Antialiasing serves the rounded corners; switched off, the divider stays a sharp line.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(QStringLiteral("#2d373d")));
    // The divider is placed from the slider and falls in the gap between the columns: at scale 1
    // the gap is 80 wide, so 50 left of the slider is 30 right of the sources.
    const int x = m_slider->geometry().left() - Scaled(50);
    p.drawLine(x, 20, x, height() - 20);
}
