#pragma once

#include <QWidget>

// One input channel strip of the input EQ page.
class CH_InRouteForm : public QWidget
{
    Q_OBJECT

public:
    explicit CH_InRouteForm(int channel, QWidget *parent = nullptr);

    int Channel() const { return m_channel; }
    // Shows the strip's mute state from the on/mute byte of its input record.
    void RefreshMuteButton();
    bool ShowsMuted() const { return m_muted; }

private:
    int m_channel;
    bool m_muted = false;
};
