/*
 * Declares a one-switch dialog whose control pointers stay null until the constructor fills them
 * in.
 */
#pragma once

#include "tools/ToolForm.h"

#include <QDialog>

class QLabel;
class QPushButton;
class myPushButton;

// The built-in amplifier dialog: one switch for SysBlock6 byte 7.
class AMPDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AMPDialog(QWidget *parent = nullptr);

    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    QLabel *label_Noise_2 = nullptr;
    myPushButton *QBtn_NoiseSwitch = nullptr;

public slots:
    // These names must match the buttons' object names; renaming one side loses the connection
    // without a compile error.
    void on_QBtn_NoiseSwitch_clicked();
    void on_QB_CloseDlg_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    FramelessDrag m_drag;
};
