#include "widgets/PaintMemo.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstring>

namespace {

bool g_enabled = true;
quint64 g_replays = 0;

} // namespace

void PaintMemo::SetEnabled(bool on)
{
    g_enabled = on;
}

bool PaintMemo::Enabled()
{
    return g_enabled;
}

quint64 PaintMemo::Replays()
{
    return g_replays;
}

bool PaintMemo::Locate(QWidget *widget, const QPaintEvent *event, bool sameLook, QImage *&store, QRect &target) const
{
    QPainter p(widget);
    QPaintEngine *engine = p.paintEngine();
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Only a plain shift from the widget to the image: a scale would draw other pixels.
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    const QRect own = widget->rect();
    target = own.translated(int(t.dx()), int(t.dy()));
    if (own.isEmpty() || !image->rect().contains(target))
        return false;
    if (!sameLook || !Replay(p, *image, target, event->region().intersected(own)))
        store = image;
    return true;
}

bool PaintMemo::Replay(QPainter &p, const QImage &store, const QRect &target, const QRegion &region) const
{
    if (m_painted.isNull() || m_beneath.size() != target.size() || m_beneath.format() != store.format()
        || region != m_region)
        return false;
    // Beyond the paint's region the image holds whatever was there before: only the pixels
    // inside it lie beneath this paint.
    for (const QRect &r : region) {
        const int bytes = r.width() * 4;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const uchar *now = store.constScanLine(target.top() + y) + (target.left() + r.left()) * 4;
            if (std::memcmp(now, m_beneath.constScanLine(y) + r.left() * 4, size_t(bytes)) != 0)
                return false;
        }
    }
    // A copy, not a blend: the kept pixels already hold the blend with what lies beneath. The
    // painter's clip is the paint's region.
    // The painter maps the widget's origin onto the target's corner (see Locate).
    const QPainter::CompositionMode mode = p.compositionMode();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), m_painted);
    p.setCompositionMode(mode);
    ++g_replays;
    return true;
}
