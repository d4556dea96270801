#include "pages/input/AudioMix.h"

#include "model/DataStore.h"
#include "pages/common/PageServices.h"
#include "pages/input/HomeSources.h"
#include "widgets/NumLabel.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

int Scaled(int v)
{
    return int(std::lround(v * UiScale));
}

} // namespace

AudioMix::AudioMix(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AudioMix"));
    resize(Scaled(1199), Scaled(198));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(Scaled(30), Scaled(9), Scaled(30), 0);
    auto *outer = new QVBoxLayout;
    outer->setContentsMargins(0, Scaled(10), 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("main_Title_Label"));
    outer->addWidget(m_title, 1);
    QHBoxLayout *row = m_choices.Build(this, MixSourceChoiceCount);
    outer->addLayout(row, 9);
    grid->addLayout(outer, 0, 0);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    for (myPushButton *b : qAsConst(m_choices.buttons))
        connect(b, &QPushButton::clicked, this, &AudioMix::On_Source_Clicked);
    RetranslateTexts();
}

bool AudioMix::Clashes(int choice, int mixSource, int mainSource)
{
    if (choice != mixSource)
        return false;
    switch (choice) {
    case SourceOptical:
    case SourceCoaxial:
        // Optical and coaxial share one digital input.
        return mainSource == SourceOptical || mainSource == SourceCoaxial;
    case SourceBluetooth:
    case SourceHighLevel:
    case SourceLowLevel:
        return mainSource == choice;
    default:
        return false;
    }
}

void AudioMix::RefreshFromData()
{
    int mix = SourceNone;
    {
        StoreGuard guard;
        mix = EditSystem.SysBlock2.mixSource;
    }
    m_choices.Show(mix);
    UpdateClashStyles();
}

void AudioMix::UpdateClashStyles()
{
    int mix = SourceNone;
    int main = SourceHighLevel;
    {
        StoreGuard guard;
        mix = EditSystem.SysBlock2.mixSource;
        main = EditSystem.SysBlock2.mainSource;
    }
    for (int i = 0; i < m_choices.buttons.size(); ++i) {
        const int number = m_choices.buttons[i]->mUserValue.toInt();
        if (number == SourceNone)
            continue;   // "off" keeps the skin's look
        const bool clash = Clashes(number, mix, main);
        const QString label = m_choices.labels[i]->objectName();
        const QString button = m_choices.buttons[i]->objectName();
        if (clash) {
            m_choices.labels[i]->setStyleSheet(QStringLiteral("#%1:disabled{color:#8a8d91;background-color:#3b444f;border-radius: 4px;}").arg(label));
            m_choices.buttons[i]->setStyleSheet(QStringLiteral("#%1:checked{background-color:#171d24;border:2px solid #3b444f;}").arg(button));
            m_choices.buttons[i]->mOpacity = 0.5;
        } else {
            m_choices.labels[i]->setStyleSheet(QStringLiteral("#%1:disabled{color:#fff;background-color:#2c9afe;border-radius: 4px;}").arg(label));
            m_choices.buttons[i]->setStyleSheet(QStringLiteral("#%1:checked{background-color:#1a2d3f;border:2px solid #2c9afe;}").arg(button));
            m_choices.buttons[i]->mOpacity = 1.0;
        }
        m_choices.buttons[i]->update();
    }
}

void AudioMix::RetranslateTexts()
{
    setWindowTitle(tr("辅助音源选择"));
    m_title->setText(tr("辅助音源选择"));
    for (int i = 0; i < m_choices.labels.size(); ++i)
        m_choices.labels[i]->setText(tr(HomeSourceChoices[i].text));
    for (myPushButton *b : qAsConst(m_choices.buttons)) {
        if (b->mUserValue.toInt() == SourceNone)
            b->setText(QString());
    }
}

void AudioMix::On_Source_Clicked()
{
    const int number = SourceChoiceRow::ChoiceOf(sender());
    if (number < 0)
        return;
    SourceChoiceRow::Store(number, true);
    m_choices.Show(number);
    UpdateClashStyles();
}

void AudioMix::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(rect(), 10, 10);
}
