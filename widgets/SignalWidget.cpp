/*
 * Swings a count up and down on a timer and paints a green dot whose opacity is that count in
 * tenths.
 */
#include "widgets/SignalWidget.h"

#include <QPainter>
#include <QTimer>

void PulseCounter::Step()
{
    if (!m_falling) {
        // At 10 the tick only turns the direction, so the count runs 9, 10, 10, 9; at the low end
        // it runs 3, 2, 2, 3.
        if (m_count > 9)
            m_falling = true;
        else
            ++m_count;
    } else {
        if (m_count > 2)
            --m_count;
        else
            m_falling = false;
    }
}

SignalWidget::SignalWidget(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &SignalWidget::nextAnimationFrame);
}

void SignalWidget::SetBlinking(bool on)
{
    // The brightness is kept: a stopped dot stays as it was.
    if (on)
        m_timer->start(FrameMs);
    else
        m_timer->stop();
}

bool SignalWidget::IsBlinking() const
{
    return m_timer->isActive();
}

void SignalWidget::nextAnimationFrame()
{
    m_counter.Step();
    update();
}

void SignalWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#05ff01")));
    // Until the first step the count is 0 and the dot cannot be seen.
    p.setOpacity(m_counter.Count() * 0.1);
    p.drawEllipse(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}
