/*
 * Builds the widgets of one channel and keeps their mute and selection look in step with shared
 * state. The mute state comes from the channel's on byte in EditBlock, read under StoreGuard, and
 * goes to the button once the lock is released. The selection shows in two independent ways:
 * SetHighlight works through the name label's enabled flag, while the frame is drawn at paint time
 * from the current-channel globals. A change of those globals therefore shows only after a
 * repaint.
 */
#include "pages/common/ChannelStrip.h"

#include "model/DataStore.h"
#include "pages/common/PageServices.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/myPushButton.h"
#include "widgets/PixelRects.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

// The product is cut, not rounded: with a UiScale of 1.5, 29 becomes 43.
int Scaled(int v)
{
    return int(v * UiScale);
}

} // namespace

ChannelStrip::ChannelStrip(int kind, QWidget *parent) : QWidget(parent), kind(kind)
{
    setCursor(Qt::PointingHandCursor);
    grid = new QGridLayout(this);

    iconLabel = new QLabel(this);
    iconLabel->setFixedSize(Scaled(29), Scaled(29));
    grid->addWidget(iconLabel, 0, 0);

    nameLabel = new QLabel(this);
    grid->addWidget(nameLabel, 0, 1);

    QB_CH_TypeName = new CH_Map_Button(this);
    QB_CH_TypeName->setObjectName(QStringLiteral("QB_CH_TypeName"));
    QB_CH_TypeName->setCursor(Qt::PointingHandCursor);
    grid->addWidget(QB_CH_TypeName, 0, 2);

    QCH_B_Mute = new myPushButton(this);
    QCH_B_Mute->setObjectName(QStringLiteral("QCH_B_Mute"));
    QCH_B_Mute->setMinimumSize(24, 24);
    QCH_B_Mute->setFocusPolicy(Qt::NoFocus);
    const QString mutedPicture = OutputIconPath + QStringLiteral("MUTESel");
    QCH_B_Mute->SetButtonPixmaps(OutputIconPath + QStringLiteral("MUTENormal"),
                                 OutputIconPath + QStringLiteral("MUTEFocus"), mutedPicture, mutedPicture,
                                 OutputIconPath + QStringLiteral("Mute_Disabled"), QString());
    grid->addWidget(QCH_B_Mute, 0, 3);

    QB_Link = new FreeLinkButton(this);
    QB_Link->setObjectName(QStringLiteral("QB_Link"));
    QB_Link->setCheckable(true);
    QB_Link->setCursor(Qt::PointingHandCursor);
    QB_Link->setFocusPolicy(Qt::NoFocus);
    QB_Link->setFixedSize(Scaled(20), Scaled(20));
    grid->addWidget(QB_Link, 0, 4);
}

bool ChannelStrip::ValidChannel() const
{
    return channel >= 0 && channel < (kind == ChannelKindInput ? InputChannelCount : OutputChannelCount);
}

void ChannelStrip::RefreshMuteButton()
{
    if (!ValidChannel())
        return;
    bool muted;
    {
        // The guard's scope ends before the button is touched, so the lock covers the read alone.
        StoreGuard guard;
        const uint8_t on =
            kind == ChannelKindInput ? EditBlock.inputs[channel].ctrl.on : EditBlock.outputs[channel].ctrl.on;
        muted = on == 0;
    }
    QCH_B_Mute->SetSelected(muted, true);
}

bool ChannelStrip::ShowsMuted() const
{
    return QCH_B_Mute->IsSelected();
}

void ChannelStrip::SetHighlight(bool on)
{
    // The disabled colour of the name marks the selected channel and its link group.
    nameLabel->setEnabled(!on);
    update();
}

bool ChannelStrip::IsHighlighted() const
{
    return !nameLabel->isEnabled();
}

// Finds the right-hand type in LrTypePairs, then counts how many channels hold it already. No
// holder or one gives that type; with two the choice would be ambiguous and the result is -1.
int ChannelStrip::PartnerType(int type, const uint8_t *types, int count)
{
    int right = -1;
    for (const auto &pair : LrTypePairs) {
        if (pair[0] == type) {
            right = pair[1];
            break;
        }
    }
    if (right < 0)
        return -1;
    int holders = 0;
    for (int i = 0; i < count; ++i)
        if (types[i] == right)
            ++holders;
    return holders > 1 ? -1 : right;
}

void ChannelStrip::Slot_RightBtn_Clicked(QPoint mpos)
{
    if (MainWindowInstance)
        MainWindowInstance->ShowCopyPasteMenu(kind, channel, mpos);
}

void ChannelStrip::paintEvent(QPaintEvent *)
{
    if (channel != (kind == ChannelKindInput ? CurInputChannel : CurOutputChannel))
        return;
    QPainter p(this);
    // The corner points are inclusive, so a strip 100 pixels wide gets a frame from 0 to 97, 98
    // pixels wide.
    pixelrects::FramedRect(p, QRect(QPoint(0, 0), QPoint(width() - 3, height() - 3)), QColor(QStringLiteral("#3798f2")),
                           QColor(QStringLiteral("#1a2a39")));
}
