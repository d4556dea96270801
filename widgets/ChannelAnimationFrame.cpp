/*
 * Pulses by timer: each timeout steps a counter and requests a repaint, which turns the count into
 * the opacity of a single fill.
 */
#include "widgets/ChannelAnimationFrame.h"

#include <QPainter>
#include <QTimer>

ChannelAnimationFrame::ChannelAnimationFrame(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &ChannelAnimationFrame::nextAnimationFrame);
}

void ChannelAnimationFrame::SetAnimating(bool on)
{
    // Stopping leaves the count alone, so a restart continues from there.
    if (on)
        m_timer->start(FrameMs);
    else
        m_timer->stop();
}

bool ChannelAnimationFrame::IsAnimating() const
{
    return m_timer->isActive();
}

void ChannelAnimationFrame::nextAnimationFrame()
{
    m_counter.Step();
    update();
}

void ChannelAnimationFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::NoPen);
    // A count of 5, for instance, paints at opacity 0.5.
    p.setOpacity(m_counter.Count() * 0.1);
    p.fillRect(rect(), m_color);
}
