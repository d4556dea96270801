/*
 * Adds focus handling to the stock slider: a left press puts the keyboard focus on the slider or
 * its partner, and the wheel acts only while the slider itself has the focus.
 */
#include "widgets/CustomSlider.h"

#include <QMouseEvent>
#include <QWheelEvent>

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{
    setCursor(Qt::PointingHandCursor);
    // ClickFocus leaves out the wheel, so turning it over the slider does not take the focus that
    // wheelEvent asks for.
    setFocusPolicy(Qt::ClickFocus);
}

void CustomSlider::SetValue(int value)
{
    m_value = value;
    setValue(value);
}

void CustomSlider::SetRange(int min, int max)
{
    m_minimum = min;
    m_maximum = max;
    setRange(min, max);
}

void CustomSlider::StepValueUp()
{
    setValue(value() + 1);
}

void CustomSlider::StepValueDown()
{
    setValue(value() - 1);
}

void CustomSlider::SetFocusWidget(QWidget *partner, bool toPartner)
{
    m_partner = partner;
    m_focusToPartner = toPartner;
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_focusToPartner && m_partner)
            m_partner->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
        // Sent before the base handles the press, so directly connected receivers still read the
        // old value.
        emit sliderClicked();
    }
    QSlider::mousePressEvent(event);
}

void CustomSlider::wheelEvent(QWheelEvent *event)
{
    // Without the focus the wheel belongs to the scrolling page beneath.
    if (hasFocus())
        QSlider::wheelEvent(event);
    else
        event->ignore();
}
