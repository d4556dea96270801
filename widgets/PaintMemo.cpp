#include "widgets/PaintMemo.h"

#include "widgets/CH_Map_Button.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/NumLabel.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QPaintEvent>
#include <QWidget>

#include <cstring>

namespace {

bool g_enabled = true;
quint64 g_replays = 0;

} // namespace

void PaintMemo::SetEnabled(bool on)
{
    g_enabled = on;
}

bool PaintMemo::ChangesLook(const QEvent *event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::StyleChange || type == QEvent::PaletteChange || type == QEvent::FontChange
        || type == QEvent::ReadOnlyChange;
}

bool PaintMemo::Enabled()
{
    return g_enabled;
}

quint64 PaintMemo::Replays()
{
    return g_replays;
}

namespace {

// The device a widget's paint goes to now, with the widget's place in it (the framework sets
// it for each paint event): QWidget::redirected, which is protected.
struct RedirectedAccess : QWidget {
    using QWidget::redirected;
};
using Redirected = QPaintDevice *(QWidget::*)(QPoint *) const;
constexpr Redirected PaintTarget()
{
    return &RedirectedAccess::redirected;
}

} // namespace

bool PaintMemo::Locate(QWidget *widget, const QRegion &region, bool sameLook, QImage *&store, QRect &target) const
{
    // Where this paint goes: in a window's repaint, the window's backing store image, with the
    // widget's place in it. A grab or a render goes elsewhere.
    QPoint offset;
    QPaintDevice *device = (widget->*PaintTarget())(&offset);
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *image = static_cast<QImage *>(device);
    // Only a plain shift from the widget to the image (a scale would draw other pixels), and an
    // image of its own: the replay writes into it.
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        || image->devicePixelRatio() != 1.0 || !image->isDetached())
        return false;
    const QRect own = widget->rect();
    target = own.translated(-offset);
    if (own.isEmpty() || !image->rect().contains(target))
        return false;
    if (!sameLook || !Replay(*image, target, region))
        store = image;
    return true;
}

bool PaintMemo::Replay(QImage &store, const QRect &target, const QRegion &region) const
{
    if (m_painted.isNull() || m_beneath.size() != target.size() || m_beneath.format() != store.format()
        || region != m_region || target.topLeft() != m_at)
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
    // A copy, not a blend: the kept pixels already hold the blend with what lies beneath. Only
    // the paint's region is written, as the paint's own clip would allow.
    const int stride = int(store.bytesPerLine());
    uchar *bits = store.bits();  // detached (see Locate): no copy is made
    for (const QRect &r : region) {
        const size_t bytes = size_t(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(bits + qsizetype(target.top() + y) * stride + (target.left() + r.left()) * 4,
                        m_painted.constScanLine(y) + r.left() * 4, bytes);
    }
    ++g_replays;
    return true;
}

namespace {

int WidgetFlags(const QWidget *w)
{
    return (w->isEnabled() ? 1 : 0) | (w->isActiveWindow() ? 2 : 0) | (w->underMouse() ? 4 : 0)
        | (w->hasFocus() ? 8 : 0) | (w->window()->testAttribute(Qt::WA_KeyboardFocusChange) ? 16 : 0)
        | (w->isRightToLeft() ? 32 : 0);
}

// False where the look cannot be told from outside the widget.
bool LabelLook(const QLabel *label, PlainLook &look)
{
    if (label->movie() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))
        || (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)))
        return false;
    look.text = label->text();
    look.picture = label->pixmap(Qt::ReturnByValue).cacheKey();
    look.alignment = int(label->alignment()) | (label->wordWrap() ? 1 << 20 : 0) | (label->hasScaledContents() ? 1 << 21 : 0)
        | (int(label->textFormat()) << 22);
    look.indent = label->indent();
    look.margin = label->margin();
    look.frame = label->frameStyle() | (label->lineWidth() << 16) | (label->midLineWidth() << 24);
    look.contents = label->contentsMargins();
    WidgetLook(label, look);
    return true;
}

} // namespace

void WidgetLook(const QWidget *widget, PlainLook &look)
{
    look.palette = widget->palette();
    look.font = widget->font();
    look.size = widget->size();
    look.style = widget->style();
    look.flags = WidgetFlags(widget);
}

bool PushButtonLook(const QPushButton *button, PlainLook &look)
{
    if (button->menu() && button->menu()->isVisible())
        return false;
    look.text = button->text();
    look.picture = button->icon().cacheKey();
    look.iconSize = button->iconSize();
    look.alignment = (button->isDown() ? 1 : 0) | (button->isChecked() ? 2 : 0) | (button->isFlat() ? 4 : 0)
        | (button->isDefault() ? 8 : 0) | (button->autoDefault() ? 16 : 0) | (button->menu() ? 32 : 0)
        | (button->isCheckable() ? 64 : 0);
    WidgetLook(button, look);
    return true;
}

namespace {

class PaintMemos : public QObject
{
public:
    explicit PaintMemos(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Paint && !PaintMemo::ChangesLook(event))
            return false;
        if (watched == m_painting || !watched->isWidgetType())
            return false;
        const QMetaObject *kind = watched->metaObject();
        const bool label = kind == &QLabel::staticMetaObject || kind == &NumLabel::staticMetaObject;
        const bool button = !label
            && (kind == &QPushButton::staticMetaObject || kind == &FreeLinkButton::staticMetaObject
                || kind == &CH_Map_Button::staticMetaObject);
        if (!label && !button)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (type != QEvent::Paint) {
            m_memos.remove(widget);
            return false;
        }
        PlainLook look;
        const bool known = label ? LabelLook(static_cast<QLabel *>(widget), look)
                                 : PushButtonLook(static_cast<QPushButton *>(widget), look);
        if (!known) {
            m_memos.remove(widget);
            return false;
        }
        auto found = m_memos.find(widget);
        if (found == m_memos.end()) {
            found = m_memos.insert(widget, LookMemo<PlainLook>());
            connect(widget, &QObject::destroyed, this, [this, widget] { m_memos.remove(widget); });
        }
        found->Paint(widget, static_cast<QPaintEvent *>(event), look, [&] {
            QObject *outer = m_painting;
            m_painting = widget;
            QCoreApplication::sendEvent(widget, event);
            m_painting = outer;
        });
        return true;
    }

private:
    QHash<const QWidget *, LookMemo<PlainLook>> m_memos;
    QObject *m_painting = nullptr;
};

} // namespace

void InstallPaintMemos()
{
    static QPointer<PaintMemos> installed;
    if (installed || !qApp)
        return;
    installed = new PaintMemos(qApp);
    qApp->installEventFilter(installed);
}
