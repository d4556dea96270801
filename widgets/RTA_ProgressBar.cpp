#include "widgets/RTA_ProgressBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

RTA_ProgressBar::RTA_ProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_peakTimer(new QTimer(this))
    , m_lineTimer(new QTimer(this))
{
    connect(m_peakTimer, &QTimer::timeout, this, &RTA_ProgressBar::RTA_Buffer);
    connect(m_lineTimer, &QTimer::timeout, this, &RTA_ProgressBar::RTALine_Buffer);
}

void RTA_ProgressBar::SetValue(int v)
{
    m_value = qBound(Minimum, v, Maximum);
    if (m_value > m_barLevel) {
        m_barLevel = m_value;
        if (m_value > 0)
            m_lineTimer->start(BarPeriod());
    }
    if (m_value > m_peakLevel) {
        m_peakLevel = m_value;
        if (m_value > 0)
            m_peakTimer->start(PeakPeriod());
    }
    update();
}

void RTA_ProgressBar::SetHoldType(int type)
{
    m_holdTime = type == 1 ? 100 : type == 2 ? 400 : 0;
    m_lineTimer->stop();
    m_peakTimer->stop();
    if (m_barLevel > 0)
        m_lineTimer->start(BarPeriod());
    if (m_peakLevel > 0)
        m_peakTimer->start(PeakPeriod());
}

void RTA_ProgressBar::RTALine_Buffer()
{
    if (m_barLevel > 0)
        --m_barLevel;
    if (m_barLevel <= 0)
        m_lineTimer->stop();
    update();
}

void RTA_ProgressBar::RTA_Buffer()
{
    if (m_peakLevel > 0)
        --m_peakLevel;
    if (m_peakLevel <= 0)
        m_peakTimer->stop();
    update();
}

void RTA_ProgressBar::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const double unit = double(h) / Maximum;
    const int bar = int(m_barLevel * unit);
    const int peak = int(m_peakLevel * unit);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0.0, QColor(QStringLiteral("#f80000")));
    g.setColorAt(0.5, QColor(QStringLiteral("#f6ff07")));
    g.setColorAt(1.0, QColor(QStringLiteral("#01ff00")));
    p.fillRect(QRect(0, h - bar, w, bar), g);

    if (peak > bar)
        p.fillRect(QRect(0, h - peak, w, 2), QColor(QStringLiteral("#fff")));
}
