#pragma once

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPalette>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <utility>

class QPushButton;
class QStyle;

// What one widget's paint left in the window's backing store, kept with the pixels it was painted
// over. A later paint of the same part over the same pixels, with nothing changed in what the
// widget draws, copies the kept pixels back instead of drawing again: the result is the one the
// drawing would give, pixel for pixel, since it is that drawing's own output.
//
// The caller decides whether what the widget draws has changed (its look). The memo serves a
// paint of the same part of the widget as the kept one (the part its parents let it show, as a
// rule), at the same place in the image (a drawing shifted by whole pixels need not give the
// same pixels shifted: edges blended against a clip do not); a paint of another part, at
// another place, or to anything but a plain 32-bit image (a grab, a scaled window), draws and
// is kept in its place.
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
        const QRegion region = event->region().intersected(widget->rect());
        QImage *store = nullptr;
        QRect target;
        if (!Locate(widget, region, sameLook, store, target)) {
            Drop();
            draw();
            return;
        }
        if (!store)
            return;  // replayed
        m_beneath = store->copy(target);
        m_region = region;
        m_at = target.topLeft();
        draw();
        m_painted = store->copy(target);
    }

    // True for the changes after which a widget may draw otherwise with the same look (a new
    // style sheet, palette or font): its memos are dropped on them.
    static bool ChangesLook(const QEvent *event);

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
    // Where this memo was painted over the same pixels as `other`, the two keep one copy of
    // them (a widget that keeps a part of its paint on its own, under the whole).
    void ShareBeneath(const PaintMemo &other)
    {
        if (!m_beneath.isNull() && m_beneath.constBits() != other.m_beneath.constBits() && m_beneath == other.m_beneath)
            m_beneath = other.m_beneath;
    }

private:
    // False where the memo cannot serve. Else true, and either the kept paint was copied back
    // (store stays null) or store and target are where the widget is about to be painted.
    bool Locate(QWidget *widget, const QRegion &region, bool sameLook, QImage *&store, QRect &target) const;
    bool Replay(QImage &store, const QRect &target, const QRegion &region) const;

    QRegion m_region;  // of the kept paint, in the widget's coordinates
    QPoint m_at;       // the widget's place in the image it was painted into
    QImage m_beneath;
    QImage m_painted;
};

// A memo with the look it was painted with: the caller gives the look of each paint.
template <class Look> class LookMemo
{
public:
    template <class Draw> void Paint(QWidget *widget, const QPaintEvent *event, const Look &look, Draw &&draw)
    {
        const bool same = m_paint.Holds() && look == m_look;
        m_look = look;
        m_paint.Paint(widget, event, same, std::forward<Draw>(draw));
    }
    void Drop() { m_paint.Drop(); }
    PaintMemo &Memo() { return m_paint; }
    const PaintMemo &Memo() const { return m_paint; }
    // To be called with the widget's change events: drops the memo where the look may mislead.
    void Notice(const QEvent *event)
    {
        if (PaintMemo::ChangesLook(event))
            Drop();
    }

private:
    PaintMemo m_paint;
    Look m_look{};
};

// What a label or a push button painted as the framework paints it shows, as far as it
// changes its pixels.
struct PlainLook {
    QString text;
    QPalette palette;
    QFont font;
    QSize size;
    QSize iconSize;
    QMargins contents;
    const QStyle *style = nullptr;
    qint64 picture = 0;
    int flags = 0;
    int alignment = 0;
    int indent = 0;
    int margin = 0;
    int frame = 0;
    bool operator==(const PlainLook &o) const
    {
        return text == o.text && palette == o.palette && font == o.font && size == o.size && iconSize == o.iconSize
            && contents == o.contents && style == o.style && picture == o.picture && flags == o.flags
            && alignment == o.alignment && indent == o.indent && margin == o.margin && frame == o.frame;
    }
};

// What every widget's look holds: palette, font, size, style and the states (enabled, active
// window, mouse over, focus) that change what the style draws.
void WidgetLook(const QWidget *widget, PlainLook &look);

// The look of a push button as the framework paints it; false while its menu is open.
bool PushButtonLook(const QPushButton *button, PlainLook &look);

// Paint memos for the framework's own labels and push buttons, and for our classes that draw
// as they do (no paint of their own), across the whole program: the first call installs them
// on the application. Only plain-text labels without a movie, and buttons whose menu is closed,
// are served.
void InstallPaintMemos();
