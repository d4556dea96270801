#pragma once

#include "tools/ToolForm.h"

#include <QDialog>

class CustomButton;
class NumSpin;
class PixmapSlider;
class QLabel;
class QPushButton;

// The power-off delay dialog (SysBlock6 byte 5, seconds 0..255). While it exists
// DelayOffDlgInstance points to it, so that the main window can pass it the wheel.
class DelayOFFDlg : public QDialog
{
    Q_OBJECT

public:
    explicit DelayOFFDlg(QWidget *parent = nullptr);
    ~DelayOFFDlg() override;

    void StepUp();
    void StepDown();

    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    NumSpin *QSP_DelayOff = nullptr;
    PixmapSlider *QSlider_DelayOFF = nullptr;
    CustomButton *QBtn_DelayRedu = nullptr;
    CustomButton *QBtn_DelayAdd = nullptr;

public slots:
    void On_Spin_Changed(int nPos);
    void SLOT_SliderChanged(int nOffDelay);
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();
    void on_QB_CloseDlg_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    FramelessDrag m_drag;
};
