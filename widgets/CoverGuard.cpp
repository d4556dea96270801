#include "widgets/CoverGuard.h"

#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

QSet<const QObject *> &CoveredHosts()
{
    static QSet<const QObject *> hosts;
    return hosts;
}

// What the user acts through; moves and hovers only draw.
bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

CoverGuard::CoverGuard(QWidget *host) : QObject(host), m_host(host) {}

CoverGuard::~CoverGuard()
{
    // The widgets go with the host; only the record of it is ours to drop.
    CoveredHosts().remove(m_host);
}

void CoverGuard::SetCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    if (covered)
        Engage();
    else
        Release();
}

bool CoverGuard::Covers(const QObject *object)
{
    const QSet<const QObject *> &hosts = CoveredHosts();
    if (hosts.isEmpty())
        return false;
    for (const QObject *o = object; o; o = o->parent()) {
        if (hosts.contains(o))
            return true;
    }
    return false;
}

void CoverGuard::Engage()
{
    CoveredHosts().insert(m_host);
    QList<QWidget *> widgets{m_host};
    widgets += m_host->findChildren<QWidget *>();
    for (QWidget *w : qAsConst(widgets)) {
        // Menus and other windows of the widgets have a focus chain of their own.
        if (w != m_host && w->isWindow())
            continue;
        m_keptPolicies.append({QPointer<QWidget>(w), w->focusPolicy()});
        w->setFocusPolicy(Qt::NoFocus);
        w->installEventFilter(this);
    }
    MoveFocusOut();
}

void CoverGuard::Release()
{
    CoveredHosts().remove(m_host);
    for (const auto &kept : qAsConst(m_keptPolicies)) {
        if (QWidget *w = kept.first) {
            w->removeEventFilter(this);
            w->setFocusPolicy(kept.second);
        }
    }
    m_keptPolicies.clear();
}

void CoverGuard::MoveFocusOut()
{
    if (!m_covered)
        return;
    QWidget *window = m_host->window();
    QWidget *focus = window->focusWidget();
    if (!focus || (focus != m_host && !m_host->isAncestorOf(focus)))
        return;
    // On to where Tab would go from there.
    for (QWidget *w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == window
            && w->isVisibleTo(window) && w->isEnabled() && !Covers(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    focus->clearFocus();
}

bool CoverGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        // Given to a covered widget by hand (setFocus ignores the policy); handed on once the
        // framework has finished with the change.
        QTimer::singleShot(0, this, &CoverGuard::MoveFocusOut);
        return false;
    }
    if (IsInputEvent(type)) {
        // Accepted, or the framework would offer it to the parents outside the cover.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
