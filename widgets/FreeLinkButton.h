#pragma once

#include <QPushButton>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;
class QWidgetAction;

// The link-group button of a channel strip: shows the group (1..8, empty for none) and, shortly
// after a left press, offers the groups and "取消联调" in a menu.
class FreeLinkButton : public QPushButton
{
    Q_OBJECT
public:
    explicit FreeLinkButton(QWidget *parent = nullptr);

    static constexpr int MenuDelayMs = 220;
    static constexpr int EntryCount = 9;

    // The menu is made when it is first wanted: a window holds dozens of these buttons, and most
    // of their menus are never opened. A rebuild (a new language) remakes only a menu made.
    void BuildMenu();
    void RebuildMenu();
    void UpdateText();
    void SetChannel(int kind, int channel);

    QMenu *LinkMenu();
    QWidgetAction *Entry(int k);
    QLabel *EntryLabel(int k);
    bool MenuPending() const { return m_menuTimer.isActive(); }

    // Written directly by the strips: input record 0..16 with side 3, or output 0..13 with
    // side 4. Anything else is unbound and writes nothing.
    int mChannel = 0;
    int mKind = 0;

signals:
    void mouseClicked();
    void doubleClicked();
    void rightButtonClicked(QPoint);

public slots:
    void SLOT_Link_Changed(QAction *mAct);
    void slotTimerTimeOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool IsBound() const;

    QTimer m_menuTimer;
    QMenu *m_menu = nullptr;
    QWidgetAction *m_entries[EntryCount] = {};
    QLabel *m_labels[EntryCount] = {};
};
