#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

class QWidget;

// Keeps the user off a widget while a cover is drawn over it. The cover only stops the mouse
// where it lies; the guard also takes the widget and everything in it out of the focus chain (their
// own focus policies come back with the cover gone), moves a focus found inside out, and lets no
// key, shortcut, wheel turn or mouse button reach them, whoever sends it. Nothing is disabled,
// so the covered widget looks as it did.
class CoverGuard : public QObject
{
    Q_OBJECT

public:
    // `host` is the covered widget; the guard lives as its child.
    explicit CoverGuard(QWidget *host);
    ~CoverGuard() override;

    // Follows the cover: true while it is shown.
    void SetCovered(bool covered);
    bool IsCovered() const { return m_covered; }

    // Whether the object is a covered widget or belongs to one (its widgets, menus, actions).
    static bool Covers(const QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Engage();
    void Release();
    void MoveFocusOut();

    QWidget *const m_host;
    bool m_covered = false;
    QList<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> m_keptPolicies;
};
