/*
 * Fits a form laid out at its design size to UiScale, and moves a frameless window with the mouse.
 * Press stores the grab point relative to the frame's corner, and Move keeps that distance until
 * Release ends the drag.
 */
#include "tools/ToolForm.h"

#include "model/DataStore.h"

#include <QMouseEvent>
#include <QWidget>

void ScaleToolForm(QWidget *window, QSize designSize)
{
    const float s = UiScale;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Menus and dialogs owned by the window are windows too, with screen positions of their
        // own.
        if (w->isWindow())
            continue;
        w->resize(int(float(w->width()) * s), int(float(w->height()) * s));
        w->move(int(float(w->x()) * s), int(float(w->y()) * s));
    }
    window->resize(int(float(designSize.width()) * s), int(float(designSize.height()) * s));
}

int Scaled(double length)
{
    return int(length * double(UiScale));
}

bool FramelessDrag::Press(QWidget *window, QMouseEvent *event, double strip)
{
    if (event->button() != Qt::LeftButton || double(event->pos().y()) >= strip)
        return false;
    m_dragging = true;
    m_offset = event->globalPos() - window->frameGeometry().topLeft();
    return true;
}

bool FramelessDrag::Move(QWidget *window, QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return false;
    window->move(event->globalPos() - m_offset);
    return true;
}
