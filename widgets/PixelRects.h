#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include <utility>

// Outlines and straight lines of one pixel drawn as solid fills. The pixels are those of
// QPainter::drawRect / drawLine with a one-pixel solid pen, no antialiasing and no transform,
// but the raster engine strokes such a pen a pixel at a time through the clip, and the pages
// draw hundreds of them on every repaint. Only for opaque colours. Shapes that start left of or
// above the device, where the pen's clipping differs, and empty ones go through the pen as before.
namespace pixelrects {

// The shape drawn by `draw` through the pen, leaving the painter's pen and brush as they were.
template <class Draw> void WithPen(QPainter &p, const QColor &pen, const QBrush &brush, Draw draw)
{
    p.save();
    p.setPen(QPen(pen, 1));
    p.setBrush(brush);
    draw();
    p.restore();
}

// drawRect(r) with the pen `outline` and no brush: the outline covers r.x()..r.x() + r.width()
// and r.y()..r.y() + r.height().
inline void Frame(QPainter &p, const QRect &r, const QColor &outline)
{
    const int w = r.width();
    const int h = r.height();
    if (w < 1 || h < 1 || r.x() < 0 || r.y() < 0)
        return WithPen(p, outline, Qt::NoBrush, [&] { p.drawRect(r); });
    p.fillRect(r.x(), r.y(), w + 1, 1, outline);
    p.fillRect(r.x(), r.y() + h, w + 1, 1, outline);
    p.fillRect(r.x(), r.y() + 1, 1, h - 1, outline);
    p.fillRect(r.x() + w, r.y() + 1, 1, h - 1, outline);
}

// drawRect(r) with the pen `outline` and the brush `fill`.
inline void FramedRect(QPainter &p, const QRect &r, const QColor &outline, const QColor &fill)
{
    const int w = r.width();
    const int h = r.height();
    if (w < 1 || h < 1 || r.x() < 0 || r.y() < 0)
        return WithPen(p, outline, fill, [&] { p.drawRect(r); });
    p.fillRect(r.x(), r.y(), w + 1, h + 1, outline);
    if (w > 1 && h > 1)
        p.fillRect(r.x() + 1, r.y() + 1, w - 1, h - 1, fill);
}

// drawLine(x, y1, x, y2): both ends included.
inline void VLine(QPainter &p, int x, int y1, int y2, const QColor &c)
{
    if (y2 < y1)
        std::swap(y1, y2);
    if (x < 0 || y1 < 0)
        return WithPen(p, c, Qt::NoBrush, [&] { p.drawLine(x, y1, x, y2); });
    p.fillRect(x, y1, 1, y2 - y1 + 1, c);
}

// drawLine(x1, y, x2, y): both ends included.
inline void HLine(QPainter &p, int x1, int x2, int y, const QColor &c)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (x1 < 0 || y < 0)
        return WithPen(p, c, Qt::NoBrush, [&] { p.drawLine(x1, y, x2, y); });
    p.fillRect(x1, y, x2 - x1 + 1, 1, c);
}

} // namespace pixelrects
