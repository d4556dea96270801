#pragma once

#include <QPoint>
#include <QSize>

class QMouseEvent;
class QWidget;

// What the tool dialogs share: the scaling pass of a form laid out at its design size, and the
// drag of a frameless window by a strip along its top edge.

// Every child's size and position, then the window's design size, times UiScale (truncated).
void ScaleToolForm(QWidget *window, QSize designSize);

// A UiScale multiple of a design length, truncated to whole pixels.
int Scaled(double length);

class FramelessDrag
{
public:
    // True (and dragging from now on) for a left press less than `strip` pixels below the top.
    bool Press(QWidget *window, QMouseEvent *event, double strip);
    // Moves the window while dragging; true when it moved.
    bool Move(QWidget *window, QMouseEvent *event);
    void Release() { m_dragging = false; }
    bool IsDragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    QPoint m_offset;
};
