/*
 * Keeps two falling levels, a bar and its peak line, apart from the pair last shown, and repaints
 * just the rows in which the two pairs differ. SetValue raises the levels at once and starts their
 * timers, whose slots take off one unit a tick until 0. Each move goes through Moved, which shows
 * it or, when frame-paced, emits levelsMoved and leaves ShowMoves to the owner. Painting reads the
 * shown pair alone, so a repaint from outside cannot bring up a level early.
 */
#include "widgets/RTA_ProgressBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int PeakLineRows = 2;

// Pixel rows of a level on a bar h pixels high: cut toward zero.
int Rows(int level, int h)
{
    // On a bar 100 pixels high level 31 gives 51.67, so 51 rows.
    return int(level * (double(h) / RTA_ProgressBar::Maximum));
}

} // namespace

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
    bool moved = false;
    // A lower value leaves the bar alone; only the timer brings it down. Starting the timer anew
    // gives a new high a full period before its first step.
    if (m_value > m_barLevel) {
        m_barLevel = m_value;
        moved = true;
        if (m_value > 0)
            m_lineTimer->start(BarPeriod());
    }
    if (m_value > m_peakLevel) {
        m_peakLevel = m_value;
        moved = true;
        if (m_value > 0)
            m_peakTimer->start(PeakPeriod());
    }
    if (moved)
        Moved();
}

void RTA_ProgressBar::SetHoldType(int type)
{
    // Type 1 gives periods of 120 ms for the bar and 300 ms for the peak, type 2 gives 420 and
    // 900, others 20 and 100.
    m_holdTime = type == 1 ? 100 : type == 2 ? 400 : 0;
    m_lineTimer->stop();
    m_peakTimer->stop();
    if (m_barLevel > 0)
        m_lineTimer->start(BarPeriod());
    if (m_peakLevel > 0)
        m_peakTimer->start(PeakPeriod());
}

void RTA_ProgressBar::SetFramePaced(bool paced)
{
    m_paced = paced;
    // Moves announced but not yet shown would otherwise wait for the next change of level.
    if (!paced)
        ShowMoves();
}

void RTA_ProgressBar::RTALine_Buffer()
{
    if (m_barLevel > 0)
        --m_barLevel;
    if (m_barLevel <= 0)
        m_lineTimer->stop();
    Moved();
}

void RTA_ProgressBar::RTA_Buffer()
{
    if (m_peakLevel > 0)
        --m_peakLevel;
    if (m_peakLevel <= 0)
        m_peakTimer->stop();
    Moved();
}

void RTA_ProgressBar::Moved()
{
    if (m_paced)
        emit levelsMoved();
    else
        ShowMoves();
}

void RTA_ProgressBar::ShowMoves()
{
    if (m_barLevel == m_shownBar && m_peakLevel == m_shownPeak)
        return;
    const QRegion rows = ChangedRows(m_shownBar, m_shownPeak, m_barLevel, m_peakLevel);
    // Taken over even when no row changes, since both pairs then give the same picture.
    m_shownBar = m_barLevel;
    m_shownPeak = m_peakLevel;
    if (!rows.isEmpty())
        update(rows);
}

QRegion RTA_ProgressBar::ChangedRows(int bar, int peak, int newBar, int newPeak) const
{
    const int w = width();
    const int h = height();
    const int b0 = Rows(bar, h);
    const int b1 = Rows(newBar, h);
    const int p0 = Rows(peak, h);
    const int p1 = Rows(newPeak, h);
    if (b0 == b1 && p0 == p1)
        return QRegion();
    // One spare row on either side of every band, so that the edges are redrawn whole.
    QRegion rows;
    // With h = 120 a bar going from 10 to 12 grows from 20 to 24 rows: the band starts at y = 95
    // and is 6 rows high.
    if (b0 != b1)
        rows += QRect(0, h - std::max(b0, b1) - 1, w, std::abs(b0 - b1) + 2);
    // The peak line is painted only above the bar, so its old and new places count only there.
    if (p0 > b0)
        rows += QRect(0, h - p0 - 1, w, PeakLineRows + 2);
    if (p1 > b1)
        rows += QRect(0, h - p1 - 1, w, PeakLineRows + 2);
    return rows;
}

void RTA_ProgressBar::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const int bar = Rows(m_shownBar, h);
    const int peak = Rows(m_shownPeak, h);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // The gradient spans the whole height, not the bar: a row keeps its colour at any level, which
    // lets a move repaint only the changed rows.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0.0, QColor(QStringLiteral("#f80000")));
    g.setColorAt(0.5, QColor(QStringLiteral("#f6ff07")));
    g.setColorAt(1.0, QColor(QStringLiteral("#01ff00")));
    p.fillRect(QRect(0, h - bar, w, bar), g);

    if (peak > bar)
        p.fillRect(QRect(0, h - peak, w, PeakLineRows), QColor(QStringLiteral("#fff")));
}
