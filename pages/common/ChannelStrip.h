#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>

class CH_Map_Button;
class FreeLinkButton;
class QGridLayout;
class QLabel;
class myPushButton;

// One channel strip of an EQ page: icon, name, speaker type, mute and link group of one channel
// of one side (inputs or outputs), framed while the channel is the selected one. The pages'
// strips derive from it, size and name its parts and add what only their side does.
class ChannelStrip : public QWidget
{
    Q_OBJECT

public:
    // Shows the strip's mute state from the on/mute byte of its channel's record.
    void RefreshMuteButton();
    void SetHighlight(bool on);

    int Channel() const { return channel; }
    // True while the strip shows its channel muted.
    bool ShowsMuted() const;
    bool IsHighlighted() const;

public slots:
    void Slot_RightBtn_Clicked(QPoint mpos);

protected:
    // kind: ChannelKindInput or ChannelKindOutput.
    ChannelStrip(int kind, QWidget *parent);

    bool ValidChannel() const;
    // The right-hand type that goes with a left-hand type, for the partner of a left channel:
    // -1 when the type has no right-hand one or more than one of the `count` types holds it.
    static int PartnerType(int type, const uint8_t *types, int count);

    void paintEvent(QPaintEvent *event) override;

    QGridLayout *grid = nullptr;
    QLabel *iconLabel = nullptr;
    QLabel *nameLabel = nullptr;
    CH_Map_Button *QB_CH_TypeName = nullptr;
    myPushButton *QCH_B_Mute = nullptr;
    FreeLinkButton *QB_Link = nullptr;

    const int kind;
    int channel = 0;
};
