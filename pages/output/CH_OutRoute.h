#pragma once

#include <QWidget>

// One output channel strip of the output EQ page.
class CH_OutRoute : public QWidget
{
    Q_OBJECT

public:
    explicit CH_OutRoute(int channel, QWidget *parent = nullptr);

    int Channel() const { return m_channel; }
    // Shows the strip's mute state from the on/mute byte of its output record.
    void RefreshMuteButton();
    // True while the strip shows its channel muted.
    bool ShowsMuted() const { return m_muted; }

private:
    int m_channel;
    bool m_muted = false;
};
