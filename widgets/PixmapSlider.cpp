/*
 * Turns mouse presses and drags into a value between two bounds and paints that value as a handle
 * on a groove. Painting maps the value to the handle's centre and the mouse maps a pixel back to a
 * value, so both directions must use the same margins and handle size. The groove picture sets the
 * widget's size and axis, so the geometry holds only once it is loaded. The pressed picture
 * follows focus rather than the mouse button.
 */
#include "widgets/PixmapSlider.h"

#include "model/DataStore.h"
#include "widgets/SkinPixmaps.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>

using SkinPixmaps::LoadFitted;
using SkinPixmaps::LoadScaled;

namespace {

// Halves upward.
int RoundHalfUp(double x)
{
    // Halves go toward the larger number below zero too: -2.5 gives -2, where std::lround would
    // give -3.
    return int(std::floor(x + 0.5));
}

} // namespace

PixmapSlider::PixmapSlider(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    QPixmapCache::setCacheLimit(1);
    m_grooveRect = QRect(QPoint(0, 0), size());
}

void PixmapSlider::SetGroovePixmaps(const QString &groove, const QString &filled)
{
    m_groove = LoadScaled(groove);
    // Fitted to the groove because paintEvent uses one rectangle both as the target and as the
    // source within this picture.
    m_filled = LoadFitted(filled, m_groove.size());
    m_grooveRect = QRect(0, 0, m_groove.width(), m_groove.height());
    setFixedSize(m_groove.size());
    m_vertical = m_groove.height() >= m_groove.width();
    update();
}

void PixmapSlider::SetHandlePixmaps(const QString &normal, const QString &pressed)
{
    m_handle = LoadScaled(normal);
    m_pressedHandle = LoadFitted(pressed, m_handle.size());
    m_handleHeight = m_handle.height();
    m_handleWidth = m_handle.width();
    update();
}

void PixmapSlider::SetMargins(int left, int top, int right, int bottom)
{
    m_leftMargin = int(std::lround(left * UiScale));
    m_topMargin = int(std::lround(top * UiScale));
    m_rightMargin = int(std::lround(right * UiScale));
    m_bottomMargin = int(std::lround(bottom * UiScale));
    update();
}

// Neither clamps the current value nor repaints; the next SetValue does both, so set the range
// before the value.
void PixmapSlider::SetRange(int min, int max)
{
    m_minimum = min;
    m_maximum = max;
}

void PixmapSlider::SetValue(int value, bool notify)
{
    // Not qBound: a range set upside down must not assert.
    if (value > m_maximum)
        value = m_maximum;
    // Checked last, so the minimum wins: with minimum 10 and maximum 0, a value of 5 becomes 0 and
    // then 10.
    if (value < m_minimum)
        value = m_minimum;
    m_value = value;
    // Sent even when the value is unchanged, and after it is stored, so a slot that reads Value()
    // gets the new one.
    if (notify)
        emit valueChanged(value);
    update();
}

void PixmapSlider::StepValueUp()
{
    SetValue(qMin(m_value + step, m_maximum), true);
}

void PixmapSlider::StepValueDown()
{
    SetValue(qMax(m_value - step, m_minimum), true);
}

void PixmapSlider::SetFocusWidget(QWidget *partner, bool toPartner)
{
    m_partner = partner;
    m_focusToPartner = toPartner;
}

int PixmapSlider::Length() const
{
    return m_vertical ? m_grooveRect.height() : m_grooveRect.width();
}

int PixmapSlider::StartMargin() const
{
    return m_vertical ? m_topMargin : m_leftMargin;
}

int PixmapSlider::EndMargin() const
{
    return m_vertical ? m_bottomMargin : m_rightMargin;
}

int PixmapSlider::HandleSize() const
{
    return m_vertical ? m_handleHeight : m_handleWidth;
}

// Gives the handle's centre for a value. With length 200, both margins 10, a handle of 20 and a
// range of 0 to 100, the travel is 160 and value 25 lands at 10 + 10 + 40 = 60; RawValueAt(60)
// gives 25 back.
int PixmapSlider::PixelOf(int v) const
{
    const int a = StartMargin();
    const int s = HandleSize();
    const int span = Length() - a - EndMargin() - s;
    const int range = m_maximum - m_minimum;
    // No travel or a range of one value: the handle rests at the start.
    if (span <= 0 || range == 0)
        return a + s / 2;
    return RoundHalfUp(a + s / 2 + double(v - m_minimum) / range * span);
}

int PixmapSlider::RawValueAt(int p) const
{
    const int a = StartMargin();
    const int s = HandleSize();
    const int span = Length() - a - EndMargin() - s;
    if (span <= 0)
        return m_minimum;
    return RoundHalfUp(m_minimum + double(p - a - s / 2) / span * (m_maximum - m_minimum));
}

// On a vertical slider the value is mirrored within the range, so larger values sit higher: in 0
// to 100, 25 is placed where 75 would otherwise be. ValueAtPixel mirrors the same way; change both
// together.
int PixmapSlider::HandleCenter() const
{
    return m_vertical ? PixelOf(m_maximum + m_minimum - m_value) : PixelOf(m_value);
}

int PixmapSlider::ValueAtPixel(int pixel) const
{
    return m_vertical ? m_maximum + m_minimum - RawValueAt(pixel) : RawValueAt(pixel);
}

int PixmapSlider::AxisOf(const QPointF &pos) const
{
    const QPoint p = pos.toPoint();
    return m_vertical ? p.y() : p.x();
}

int PixmapSlider::TargetOf(const QPointF &pos) const
{
    const int s = HandleSize();
    const int lo = StartMargin() + s / 2;
    const int hi = Length() - EndMargin() - s / 2;
    const int t = AxisOf(pos) - m_pressOffset;
    return qMax(lo, qMin(hi, t));
}

QRect PixmapSlider::HandleRect() const
{
    const int c = HandleCenter();
    if (m_vertical)
        return QRect(m_leftMargin, c - m_handleHeight / 2, m_handleWidth, m_handleHeight);
    return QRect(c - m_handleWidth / 2, m_topMargin, m_handleWidth, m_handleHeight);
}

// Ends one pixel before the handle's centre, so a vertical slider shows the filled picture above
// the handle. A centre at 0 gives an invalid rectangle, which paintEvent skips.
QRect PixmapSlider::FilledRect() const
{
    const int c = HandleCenter();
    if (m_vertical)
        return QRect(QPoint(m_grooveRect.left(), m_grooveRect.top()), QPoint(m_grooveRect.right(), c - 1));
    return QRect(QPoint(m_grooveRect.left(), m_grooveRect.top()), QPoint(c - 1, m_grooveRect.bottom()));
}

void PixmapSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    p.drawPixmap(m_grooveRect, m_groove);
    const QRect filled = FilledRect();
    if (filled.isValid() && !m_filled.isNull())
        p.drawPixmap(filled, m_filled, filled);
    const QPixmap &handle = m_pressedLook && !m_pressedHandle.isNull() ? m_pressedHandle : m_handle;
    p.drawPixmap(HandleRect(), handle);
}

void PixmapSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_mouseDown = true;
        const QPoint pos = event->localPos().toPoint();
        m_dragging = HandleRect().contains(pos);

        const int centre = HandleCenter();
        // A press on the handle keeps its distance from the centre, so the handle does not jump:
        // centre 100, press at 106, target 100, no step. With a handle of 20, a press at 150 is
        // off it and the offset becomes 0.
        m_pressOffset = AxisOf(event->localPos()) - centre;
        if (std::abs(m_pressOffset) > HandleSize() / 2)
            m_pressOffset = 0;

        // One step toward the pressed point; holding does not repeat.
        const int t = TargetOf(event->localPos());
        if (t != centre) {
            bool up;
            if (m_vertical)
                up = centre > t;
            else
                up = m_value <= ValueAtPixel(t);
            SetValue(up ? m_value + step : m_value - step, true);
        }

        m_pressedLook = true;
        if (m_focusToPartner) {
            if (m_partner && !m_partner->hasFocus()) {
                // The click focus arrived here first; handing it on keeps the pressed look.
                m_handingFocus = true;
                m_partner->setFocus(Qt::OtherFocusReason);
                m_handingFocus = false;
            }
        } else {
            setFocus(Qt::OtherFocusReason);
        }
        update();
        emit sliderClicked();
    }
    QWidget::mousePressEvent(event);
}

void PixmapSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        const int t = TargetOf(event->localPos());
        if (t != HandleCenter())
            SetValue(ValueAtPixel(t), true);
    }
    QWidget::mouseMoveEvent(event);
}

void PixmapSlider::mouseReleaseEvent(QMouseEvent *event)
{
    m_mouseDown = false;
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void PixmapSlider::focusOutEvent(QFocusEvent *event)
{
    // Releasing the button does not end the pressed look; losing focus does, except while
    // mousePressEvent passes the focus to the partner.
    if (!m_handingFocus)
        m_pressedLook = false;
    update();
    QWidget::focusOutEvent(event);
}
