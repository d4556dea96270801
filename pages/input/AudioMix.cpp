#include "pages/input/AudioMix.h"

#include "app/Zelvan.h"
#include "model/DataStore.h"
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

constexpr int SourceHoldMs = 1200;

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
    auto *row = new QHBoxLayout;
    for (int i = 0; i < MixSourceChoiceCount; ++i) {
        const HomeSourceChoice &c = HomeSourceChoices[i];
        auto *column = new QVBoxLayout;
        column->setSpacing(Scaled(10));
        auto *b = new myPushButton(this);
        b->setObjectName(QLatin1String(c.button));
        QLabel *l = c.number == SourceNone ? new NumLabel(this) : new QLabel(this);
        l->setObjectName(QLatin1String(c.label));
        l->setAlignment(Qt::AlignCenter);
        column->addStretch(1);
        column->addWidget(b, 0, Qt::AlignHCenter);
        column->addStretch(1);
        column->addWidget(l, 0, Qt::AlignHCenter);
        row->addLayout(column);
        m_buttons.append(b);
        m_labels.append(l);
    }
    outer->addLayout(row, 9);
    grid->addLayout(outer, 0, 0);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    for (int i = 0; i < m_buttons.size(); ++i) {
        myPushButton *b = m_buttons[i];
        const QString picture = ThemePath + QLatin1String(HomeSourceChoices[i].picture);
        b->SetButtonPixmaps(picture, picture, picture, QString(), QString(), QString());
        b->setMinimumSize(Scaled(138), Scaled(88));
        b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->mUserValue = HomeSourceChoices[i].number;
        b->SetFrameVisible(true);
        connect(b, &QPushButton::clicked, this, &AudioMix::On_Source_Clicked);
        m_labels[i]->setFixedSize(Scaled(80), Scaled(20));
    }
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
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool chosen = m_buttons[i]->mUserValue.toInt() == mix;
        m_buttons[i]->setChecked(chosen);
        m_labels[i]->setEnabled(!chosen);
    }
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
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int number = m_buttons[i]->mUserValue.toInt();
        if (number == SourceNone)
            continue;   // "off" keeps the skin's look
        const bool clash = Clashes(number, mix, main);
        const QString label = m_labels[i]->objectName();
        const QString button = m_buttons[i]->objectName();
        if (clash) {
            m_labels[i]->setStyleSheet(QStringLiteral("#%1:disabled{color:#8a8d91;background-color:#3b444f;border-radius: 4px;}").arg(label));
            m_buttons[i]->setStyleSheet(QStringLiteral("#%1:checked{background-color:#171d24;border:2px solid #3b444f;}").arg(button));
            m_buttons[i]->mOpacity = 0.5;
        } else {
            m_labels[i]->setStyleSheet(QStringLiteral("#%1:disabled{color:#fff;background-color:#2c9afe;border-radius: 4px;}").arg(label));
            m_buttons[i]->setStyleSheet(QStringLiteral("#%1:checked{background-color:#1a2d3f;border:2px solid #2c9afe;}").arg(button));
            m_buttons[i]->mOpacity = 1.0;
        }
        m_buttons[i]->update();
    }
}

void AudioMix::RetranslateTexts()
{
    setWindowTitle(tr("辅助音源选择"));
    m_title->setText(tr("辅助音源选择"));
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(tr(HomeSourceChoices[i].text));
    for (myPushButton *b : qAsConst(m_buttons)) {
        if (b->mUserValue.toInt() == SourceNone)
            b->setText(QString());
    }
}

void AudioMix::On_Source_Clicked()
{
    auto *clicked = qobject_cast<myPushButton *>(sender());
    if (!clicked)
        return;
    const int number = clicked->mUserValue.toInt();
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->mUserValue.toInt() == number) {
            if (MainWindowInstance)
                MainWindowInstance->HoldStatusSync(SourceHoldMs);
            {
                StoreGuard guard;
                EditSystem.SysBlock2.mixSource = uint8_t(number);
            }
            m_buttons[i]->setChecked(true);
            m_labels[i]->setEnabled(false);
        } else {
            m_buttons[i]->setChecked(false);
            m_labels[i]->setEnabled(true);
        }
    }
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
