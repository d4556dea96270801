#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QTimer>

// Picture button with a normal and a muted picture set (the speakers of the delay page's car).
// Its click is delayed so that a double click can be told apart.
class MuteButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MuteButton(QWidget *parent = nullptr);

    void SetButtonPixmaps(const QString &normal, const QString &focus, const QString &selected,
                          const QString &normalMute, const QString &focusMute, const QString &selectedMute);
    void SetSelected(bool selected, bool notify);
    bool IsSelected() const { return m_selected; }
    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_highlight; }
    bool IsHovered() const { return m_hovered; }

    // The picture the current state draws.
    QPixmap CurrentPixmap() const;

    int mRoute = -1;  // the output this button stands for, kept by the owner

    static constexpr int ClickDelayMs = 200;

signals:
    void mouseClicked();
    void doubleClicked();
    void rightButtonClicked(QPoint);
    void mouseLeaved();
    void mouseEntered();

public slots:
    void slotTimerTimeOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
    bool m_selected = false;
    bool m_mutedSet = false;
    bool m_highlight = false;
    QPixmap m_normal, m_focus, m_selectedPix, m_normalMute, m_focusMute, m_selectedMute;
    QTimer m_clickTimer;
};
