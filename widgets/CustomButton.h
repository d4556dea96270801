#pragma once

#include <QPushButton>
#include <QTimer>

// The "+" / "-" button beside a slider: one step shortly after a left press, then more at a
// fixed rate while it is held.
class CustomButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CustomButton(QWidget *parent = nullptr);

    static constexpr int FirstStepMs = 100;
    static constexpr int RepeatMs = 200;

    // Draws the button from one picture shared by every button of the same name, size and
    // state, drawn once by the style: for pages that repaint hundreds of them at a time.
    void SetSharedLook(bool shared) { m_sharedLook = shared; }
    // The style state and button features of initStyleOption, worked out from the button's
    // own state without making the option; false where that cannot be done (a menu, or mouse
    // tracking with the mouse over the button).
    bool LookState(int &state, int &features) const;

signals:
    void mouseClicked();
    void doubleClicked();
    void rightButtonClicked(QPoint);

public slots:
    void slotTimerTimeOut();
    void SLOT_PressTimeOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QTimer m_firstStepTimer;
    QTimer m_repeatTimer;
    bool m_sharedLook = false;
};
