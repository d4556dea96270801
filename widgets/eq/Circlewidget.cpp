#include "widgets/eq/Circlewidget.h"

#include "model/DataStore.h"

#include <QPainter>

namespace {
constexpr int FrameMs = 60;
constexpr int RestartRadius = 5; // plain pixels, as the ring has always restarted
} // namespace

Circlewidget::Circlewidget(QWidget *parent)
    : QWidget(parent),
      m_radius(int(5 * UiScale)),
      m_fill(QStringLiteral("#22e5d2")),
      m_text(QStringLiteral("#031a17")),
      m_timer(this)
{
    connect(&m_timer, &QTimer::timeout, this, &Circlewidget::nextAnimationFrame);
    // The ring reaches well past the marker, over other markers and width handles. Moves without
    // a button are only delivered to widgets that track the mouse; we take none of them (nor the
    // presses), so each one goes on to the graph, whose hover rules pick what lies under the
    // pointer. Unlike a widget transparent to the mouse, we keep our own cursor.
    setMouseTracking(true);
}

void Circlewidget::SetAnimating(bool on)
{
    if (on)
        m_timer.start(FrameMs);
    else
        m_timer.stop();
}

void Circlewidget::SetLabel(const QString &text)
{
    m_label = text;
    UpdateCursor();
    update();
}

void Circlewidget::SetFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void Circlewidget::SetGraphicMode(bool graphic)
{
    m_graphic = graphic;
    UpdateCursor();
}

void Circlewidget::UpdateCursor()
{
    // Crossover labels ("H", "L") move sideways only; bands move up and down, and sideways too
    // unless the graph is in graphic-EQ mode.
    bool ok = false;
    const int number = m_label.toInt(&ok);
    if (!ok || number == 0)
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(m_graphic ? Qt::SizeVerCursor : Qt::SizeAllCursor);
}

void Circlewidget::nextAnimationFrame()
{
    const int half = width() / 2;
    int t;
    if (m_radius < half) {
        t = m_radius + 7;
        m_radius += 1;
    } else {
        m_radius = RestartRadius;
        t = 11;
    }
    if (t < half)
        m_level = 7;
    else
        m_level -= 1;
    update();
    // The graph hides us by giving us no size; then the ring has nothing left to show.
    if (width() <= 0 || height() <= 0)
        m_timer.stop();
}

void Circlewidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2, height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.setOpacity(m_level * 0.1);
    p.drawEllipse(QRectF(-m_radius, -m_radius, 2.0 * m_radius, 2.0 * m_radius));

    const int x1 = int(-8 * UiScale);
    const int x2 = x1 + int(16 * UiScale) - 1;
    const QRect disc(QPoint(x1, x1), QPoint(x2, x2));
    p.setOpacity(1.0);
    p.setBrush(m_fill);
    p.setPen(m_fill);
    p.drawEllipse(disc);
    if (!m_label.isEmpty()) {
        p.setPen(m_text);
        p.drawText(disc, Qt::AlignCenter, m_label);
    }
}
