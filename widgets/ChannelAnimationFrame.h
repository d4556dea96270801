#pragma once

#include <QColor>
#include <QWidget>

#include "widgets/SignalWidget.h"

class QTimer;

// A frame that pulses in one colour to draw the eye to a channel.
class ChannelAnimationFrame : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelAnimationFrame(QWidget *parent = nullptr);

    void SetAnimating(bool on);
    bool IsAnimating() const;
    int Brightness() const { return m_counter.Count(); }

    static constexpr int FrameMs = 120;

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PulseCounter m_counter{10};
    QColor m_color = QColor(QStringLiteral("#053154"));
    QTimer *m_timer = nullptr;
};
