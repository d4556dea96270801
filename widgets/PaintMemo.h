#pragma once

#include <QImage>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QWidget>

class QPainter;

// What one widget's paint left in the window's backing store, kept with the pixels it was painted
// over. A later paint of the whole widget over the same pixels, with nothing changed in what the
// widget draws, copies the kept pixels back instead of drawing again: the result is the one the
// drawing would give, pixel for pixel, since it is that drawing's own output.
//
// The caller decides whether what the widget draws has changed (its look). The memo serves a
// paint of the same part of the widget as the kept one (the part its parents let it show, as a
// rule); a paint of another part, or to anything but a plain 32-bit image (a grab, a scaled
// window), draws and is kept in its place.
class PaintMemo
{
public:
    // Paints the widget through `draw` (which opens its own painter on the widget, as a paint
    // event does), or from the memo if `sameLook` and the pixels beneath are those of the kept
    // paint. Called from the widget's paint event, or a filter of it, with that event.
    template <class Draw> void Paint(QWidget *widget, const QPaintEvent *event, bool sameLook, Draw &&draw)
    {
        if (!Enabled()) {
            draw();
            return;
        }
        QImage *store = nullptr;
        QRect target;
        if (!Locate(widget, event, sameLook, store, target)) {
            Drop();
            draw();
            return;
        }
        if (!store)
            return;  // replayed
        m_beneath = store->copy(target);
        m_region = event->region().intersected(widget->rect());
        draw();
        m_painted = store->copy(target);
    }

    // Off, every widget draws itself on every paint, as without memos; the memos are kept.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Paints served from a memo since the program started.
    static quint64 Replays();

    void Drop()
    {
        m_beneath = QImage();
        m_painted = QImage();
    }
    bool Holds() const { return !m_painted.isNull(); }

private:
    // False where the memo cannot serve. Else true, and either the kept paint was copied back
    // (store stays null) or store and target are where the widget is about to be painted.
    bool Locate(QWidget *widget, const QPaintEvent *event, bool sameLook, QImage *&store, QRect &target) const;
    bool Replay(QPainter &p, const QImage &store, const QRect &target, const QRegion &region) const;

    QRegion m_region;  // of the kept paint, in the widget's coordinates
    QImage m_beneath;
    QImage m_painted;
};
