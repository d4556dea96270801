#pragma once

#include "tools/ToolForm.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The tuning-lock dialog. While the data is open it locks it with a six-character password of
// the user's; while it is locked it unlocks with that password or clears the output data, which
// unlocks without it. exec() is Accepted after a lock, an unlock or a clear. The password is
// never shown, and no copy of it is left in memory once the lock is gone.
class EncryPwd_Dlg : public QDialog
{
    Q_OBJECT

public:
    explicit EncryPwd_Dlg(QWidget *parent = nullptr);
    ~EncryPwd_Dlg() override;

    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    QWidget *layoutWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *Qlabel_PWD_Text = nullptr;
    QLineEdit *QEdit_Encry = nullptr;
    QPushButton *QB_skip = nullptr;
    QPushButton *QB_next = nullptr;

public slots:
    void on_QB_next_clicked();
    void on_QB_skip_clicked();
    void on_QB_CloseDlg_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void BuildForm();
    void ClearLockedData();

    FramelessDrag m_drag;
};
