#include "app/PageWarmUp.h"

#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "pages/input/InputEQForm.h"
#include "pages/output/EQForm.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QTabWidget>

namespace {

// A page's first showing shows each of its widgets for the first time, one by one (the
// framework's full showing of a widget, which also makes the widget's accessible interface),
// where later showings only pass the page's showing on. Shown here, within the hidden page, a
// widget is no more visible than before: it becomes visible with its page, as it would have.
// `withPage`: the widgets here become visible with the page (no hidden widget lies between).
void ShowWithinHiddenPage(QWidget *parent, bool withPage)
{
    const QObjectList children = parent->children();
    for (QObject *o : children) {
        if (!o->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(o);
        if (w->isWindow())
            continue;
        if (!w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
        const bool shown = withPage && !w->isHidden();
        if (shown)
            QAccessible::queryAccessibleInterface(w);
        ShowWithinHiddenPage(w, shown);
    }
}

// The layouts of a hidden page, which the framework leaves to the page's showing. Each layout
// places the widgets within it, so the outer ones go first; but each one done tells the layout
// around it to be done again (its widget may want another size now), so the outer ones go
// once more, last, and find nothing to move: every layout of the page is then done.
void LayOut(QWidget *widget, bool outerFirst)
{
    QLayout *layout = widget->layout();
    if (layout && outerFirst)
        layout->activate();
    const QObjectList children = widget->children();
    for (QObject *o : children) {
        if (o->isWidgetType() && !static_cast<QWidget *>(o)->isWindow())
            LayOut(static_cast<QWidget *>(o), outerFirst);
    }
    if (layout && !outerFirst)
        layout->activate();
}

void LayOut(QWidget *page)
{
    LayOut(page, true);
    LayOut(page, false);
}

// What undoes a warm-up: a layout to be redone, a new look.
bool Unsettles(QEvent::Type type)
{
    return type == QEvent::LayoutRequest || type == QEvent::StyleChange || type == QEvent::FontChange
        || type == QEvent::PaletteChange;
}

} // namespace

PageWarmUp::PageWarmUp(Zelvan *window)
    : QObject(window), m_window(window)
{
    const QTabWidget *tabs = window->Form()->mainTabWidget;
    m_stack = tabs->widget(0)->parentWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isHidden())
            m_unseen.append(tabs->widget(i));
    }
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &PageWarmUp::WarmChanged);
    qApp->installEventFilter(this);
}

PageWarmUp::~PageWarmUp()
{
    qApp->removeEventFilter(this);
}

void PageWarmUp::WarmAll()
{
    QWidget *shown = m_window->Form()->mainTabWidget->currentWidget();
    if (!m_window->isVisible()) {
        // Any paint lays out the whole window first, the page stack with it: the page on show
        // then has the geometry each page gets when it is shown. One pixel is enough.
        m_warming = true;
        QImage pixel(1, 1, QImage::Format_RGB32);
        m_window->render(&pixel, QPoint(), QRegion(0, 0, 1, 1), QWidget::RenderFlags());
        m_warming = false;
        WarmPage(shown);
    }
    const QList<QWidget *> pages = m_unseen;
    for (QWidget *page : pages)
        WarmPage(page);
    m_changed.clear();
}

void PageWarmUp::WarmPage(QWidget *page)
{
    // A page on the screen is painted there.
    if (page->isVisible())
        return;
    m_warming = true;
    QWidget *shown = m_window->Form()->mainTabWidget->currentWidget();
    if (page != shown)
        page->setGeometry(shown->geometry());
    ShowWithinHiddenPage(page, true);
    LayOut(page);
    // The window places the graphs of the EQ pages on each showing, in the laid-out page;
    // placed now, the paint below finds them where the showing will.
    if (page == m_window->OutputEq())
        m_window->OutputEq()->UpdateLayout();
    else if (page == m_window->InputEq())
        m_window->InputEq()->UpdateLayout();
    Paint(page);
    // What the paint set going (widgets that place their own children as they paint) is laid
    // out again, and the layout requests of the warm-up reach the page now, not as changes
    // after it.
    LayOut(page, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_warming = false;
    m_changed.removeAll(page);
}

void PageWarmUp::Paint(QWidget *page)
{
    // Painted where it lies in the window, over what lies beneath it there, as the window draws
    // it (each parent without its children): the paint memos it fills then hold the pixels the
    // page's first showing draws over, and what it draws there, and serve that showing.
    if (m_picture.size() != m_window->size())
        m_picture = QImage(m_window->size(), QImage::Format_RGB32);
    const QPoint at = page->mapTo(m_window, QPoint());
    QList<QWidget *> beneath;
    for (QWidget *w = page->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        beneath.prepend(w);
    for (QWidget *w : qAsConst(beneath)) {
        const QRect area(page->mapTo(w, QPoint()), page->size());
        const QWidget::RenderFlags flags = w->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
        w->render(&m_picture, at, QRegion(area), flags);
    }
    page->render(&m_picture, at, QRegion(), QWidget::DrawChildren);
}

void PageWarmUp::WarmChanged()
{
    // One page at a time, so that a click meanwhile waits for one page at the most.
    if (m_changed.isEmpty())
        return;
    WarmPage(m_changed.takeFirst());
    if (!m_changed.isEmpty())
        m_idle.start();
}

void PageWarmUp::Changed(QWidget *page)
{
    if (!m_changed.contains(page))
        m_changed.append(page);
    m_idle.start();
}

QWidget *PageWarmUp::UnseenPageOf(QObject *widget) const
{
    auto *w = static_cast<QWidget *>(widget);
    while (w && w->parentWidget() != m_stack)
        w = w->isWindow() ? nullptr : w->parentWidget();
    return w && m_unseen.contains(w) ? w : nullptr;
}

bool PageWarmUp::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_warming || !watched->isWidgetType())
        return false;
    if (type == QEvent::Show && m_unseen.contains(static_cast<QWidget *>(watched))) {
        // Shown at last: from here on the page is painted on the screen.
        auto *page = static_cast<QWidget *>(watched);
        m_unseen.removeAll(page);
        m_changed.removeAll(page);
        if (m_unseen.isEmpty())
            qApp->removeEventFilter(this);
        return false;
    }
    if (type == QEvent::Resize && watched == m_stack) {
        // The pages are shown at the stack's new size.
        for (QWidget *page : qAsConst(m_unseen))
            Changed(page);
        return false;
    }
    if (Unsettles(type)) {
        if (QWidget *page = UnseenPageOf(watched))
            Changed(page);
    }
    return false;
}
