#pragma once

#include <QPainter>
#include <QPixmap>
#include <QWidget>

// A transparent picture of the widget's size holding what `draw` paints, with the painter set
// up as a paint event's painter on the widget itself (font, pen and brush of the widget). Drawn
// at the widget's origin it gives the pixels the paint event would have given.
template <class Draw> QPixmap LookPixmap(const QWidget *widget, Draw &&draw)
{
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap look(widget->size() * ratio);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    QPainter p(&look);
    p.setFont(widget->font());
    p.setPen(widget->palette().color(widget->foregroundRole()));
    p.setBrush(widget->palette().brush(widget->backgroundRole()));
    draw(p);
    return look;
}
