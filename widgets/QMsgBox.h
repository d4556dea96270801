#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <functional>

namespace Ui {
class QMsgBox;
}
class QMouseEvent;

// Message kinds: they choose the title and the icon. Anything not listed is a warning.
enum MsgKind {
    MsgKindWarning = 1,
    MsgKindInfo = 2,
    MsgKindError = 3,
    MsgKindUpgradeFailed = 4,
    MsgKindUpgradeDone = 5,
    MsgKindUsbClosed = 6,
};

// Button layouts: which of skip / cancel / next are shown and what they say.
enum MsgLayout {
    MsgLayoutOk = 0,
    MsgLayoutOkCancel = 1,
    MsgLayoutIgnoreCancelOk = 3,
    MsgLayoutYesNo = 4,
    MsgLayoutCancelClearDefault = 5,
    MsgLayoutQuit = 6,
    MsgLayoutNoButton = 7,
    MsgLayoutOkCancelPlain = 16,
};

// The program's own modal message box: frameless, a title strip with a close button, an icon,
// a centred text and up to three buttons. Everything is fixed at construction.
class QMsgBox : public QDialog {
    Q_OBJECT

public:
    QMsgBox(QWidget *parent, const QString &text, int kind, int layout, int autoCloseMs);
    ~QMsgBox() override;

    // 0 skip, 1 cancel, 2 next; 0 until a button sets it.
    int Result() const { return m_result; }
    int Kind() const { return m_kind; }
    int Layout() const { return m_layout; }
    QString Text() const { return m_text; }

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_skip_clicked();
    void on_QB_cancel_clicked();
    void on_QB_next_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void ApplyKind();
    void ApplyLayout();
    void ApplyScale();

    int m_result = 0;
    Ui::QMsgBox *ui = nullptr;
    int m_layout = 0;
    int m_autoCloseMs = 0;
    int m_kind = 0;
    QString m_text;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

// Shows a box and waits for it. Layout 5 returns the box's result (0 cancel or closed,
// 1 clear, 2 default); every other layout returns 1 when accepted, 0 otherwise.
// A non-zero autoCloseMs closes the box by itself (through the time scale).
int ShowMsgBox(const QString &text, int kind, int layout, int autoCloseMs);

// Test seam: while set, ShowMsgBox builds no box and returns what the hook answers.
using MsgBoxAnswerHook = std::function<int(const QString &text, int kind, int layout, int autoCloseMs)>;
void SetMsgBoxAnswerHook(MsgBoxAnswerHook hook);
