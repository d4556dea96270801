#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>

class QWidget;
class Zelvan;

// A page's first showing costs many times its later ones: the first showing of each of
// its widgets, the first layout at the stack's size and the first paint (style sheet rules,
// glyphs, the paint memos). The warm-up does all of that before the page is first shown, with
// the page hidden: each page is laid out at the size the stack gives it, its widgets are shown
// within it (they stay invisible with their page) and it is painted once offscreen, over what
// the window draws beneath it.
//
// A page not yet shown that changes afterwards (the delayed style sheets of its buttons come due
// as the window is shown; a new size of the stack) is warmed again when the program is next
// idle, until it is first shown or the warm-up is deleted. Nothing is shown: the hidden pages
// stay hidden, and the page on show is only painted offscreen before the window is shown.
class PageWarmUp : public QObject
{
    Q_OBJECT

public:
    // A child of the window; it watches the window's pages until it is deleted.
    explicit PageWarmUp(Zelvan *window);
    ~PageWarmUp() override;

    // Every page not shown yet, now; before the window is shown, the window is laid out first
    // and the page on show is warmed too.
    void WarmAll();
    // Pages that changed since they were warmed and wait for the next idle moment.
    int Waiting() const { return int(m_changed.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WarmPage(QWidget *page);
    void Paint(QWidget *page);
    void WarmChanged();
    void Changed(QWidget *page);
    // The page not yet shown that `widget` lies on, or null.
    QWidget *UnseenPageOf(QObject *widget) const;

    Zelvan *m_window;
    QWidget *m_stack = nullptr;
    QList<QWidget *> m_unseen;  // pages not shown yet
    QList<QWidget *> m_changed; // of those, the ones to warm again
    QTimer m_idle;
    QImage m_picture;
    bool m_warming = false;
};
