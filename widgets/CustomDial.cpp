/*
 * A rotary knob that keeps an angle and a value in step. SetValue derives the angle from the
 * value, while dragging adds the pointer's angular movement to the angle and derives the value
 * from that. Only dragging emits valueChanged. Angles are whole degrees clockwise from straight
 * below the centre, both for the pointer and for the drawn knob.
 */
#include "widgets/CustomDial.h"

#include "model/Helpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double Pi = 3.1415926;
}

CustomDial::CustomDial(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void CustomDial::SetAngleRange(int min, int max)
{
    // Each end is checked on its own: (-10, 300) keeps the old minimum and takes 300, while a
    // reversed pair changes neither.
    if (max >= min && min >= 0)
        m_minAngle = min;
    if (max >= min && max <= 360)
        m_maxAngle = max;
}

void CustomDial::SetValueRange(int min, int max)
{
    m_minValue = min;
    m_maxValue = max;
}

void CustomDial::SetValue(int value)
{
    m_value = value;
    // A value range topping at 0 has no angle to map to: stay at the start.
    if (m_maxValue != 0)
        m_angle = m_minAngle + value * (m_maxAngle - m_minAngle) / m_maxValue;
    else
        m_angle = m_minAngle;
    update();
}

void CustomDial::SetBackgroundPixmap(const QString &path)
{
    m_backgroundPath = path;
    m_background = LoadPlainPixmap(path);
    setFixedSize(m_background.size());
}

void CustomDial::SetKnobPixmap(const QString &path)
{
    m_knobPath = path;
    m_knob = LoadPlainPixmap(path);
    // A background, once set, decides the widget's size; the knob picture is then stretched to fit
    // it.
    if (m_backgroundPath.isEmpty())
        setFixedSize(m_knob.size());
}

void CustomDial::SetFocusWidget(QWidget *widget)
{
    m_focusWidget = widget;
}

int CustomDial::PointerAngle(int dx, int dy)
{
    // Handled apart because the division below needs a nonzero dx.
    if (dx == 0)
        return dy <= 0 ? 180 : 360;
    double g = std::atan(double(dy) / double(dx)) * 180.0 / Pi;
    if (dx > 0)
        g += 180.0;
    else if (dy > 0)
        g += 360.0;
    const int a = int(g);
    // Moves the zero to straight below: a pointer directly right has g = 180 and returns 270,
    // directly left has 0 and returns 90.
    return a > 270 ? a - 270 : a + 90;
}

int CustomDial::AngleAt(const QPointF &pos) const
{
    const QPoint p = pos.toPoint();
    return PointerAngle(p.x() - width() / 2, p.y() - height() / 2);
}

void CustomDial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_lastPointerAngle = AngleAt(event->localPos());
    if (m_focusWidget)
        m_focusWidget->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void CustomDial::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without our press (another button held) leave the knob alone.
    if (!m_dragging)
        return;
    const int a = AngleAt(event->localPos());
    const int step = a - m_lastPointerAngle;
    // Stored before the jump test, so after a crossing such as 359 to 2 only that one step is
    // dropped and the next is measured from 2.
    m_lastPointerAngle = a;
    // A jump this large is the pointer crossing straight below the centre.
    if (step > 20 || step < -20)
        return;
    // Movement is added rather than the pointer's angle taken over, so a press away from the
    // knob's mark does not make it leap.
    m_angle = qBound(m_minAngle, m_angle + step, m_maxAngle);
    const int span = m_maxAngle - m_minAngle;
    int v = span != 0 ? (m_angle - m_minAngle) * m_maxValue / span : m_minValue;
    if (m_minValue <= m_maxValue)
        v = qBound(m_minValue, v, m_maxValue);
    if (v != m_value) {
        m_value = v;
        emit valueChanged(v);
    }
    update();
}

void CustomDial::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void CustomDial::paintEvent(QPaintEvent *)
{
    // SetValue does not limit its result, so a value beyond the range is held at the end stop
    // here.
    m_angle = qBound(m_minAngle, m_angle, m_maxAngle);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_backgroundPath.isEmpty())
        p.drawPixmap(rect(), m_background);

    const QPointF c(width() / 2.0, height() / 2.0);
    // Moves the origin to the centre and back so the rotation turns about it; the background is
    // already drawn and stays still.
    p.translate(c);
    p.rotate(m_angle);
    p.translate(-c);
    if (!m_knobPath.isEmpty()) {
        p.drawPixmap(rect(), m_knob);
    } else {
        QPen pen(QColor(QStringLiteral("#44888b")), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        p.setPen(pen);
        p.setBrush(QColor(QStringLiteral("#fff")));
        // Unrotated, the bar reaches 14 pixels below the centre, matching the zero of
        // PointerAngle.
        p.drawRoundedRect(QRectF(c.x() - 2, c.y() - 2, 4, 16), 120, 90, Qt::RelativeSize);
    }
}
