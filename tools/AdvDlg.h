#pragma once

#include "tools/ToolForm.h"

#include <QDialog>
#include <QList>

class NumSpin;
class QKeyEvent;
class QLabel;
class QPushButton;
class myPushButton;

// The noise-threshold dialog. Its values are shown and edited but stored nowhere; the three
// hidden entries stay in the key navigation list.
class AdvDlg : public QDialog
{
    Q_OBJECT

public:
    explicit AdvDlg(QWidget *parent = nullptr);
    ~AdvDlg() override;

    // True when the key moved the focus or stepped the focused spin box.
    bool HandleNavigationKey(QKeyEvent *event);
    const QList<NumSpin *> &Spins() const { return m_spins; }

    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    QLabel *label_Noise = nullptr;
    NumSpin *QSpin_noise = nullptr;
    QLabel *label_Noise_4 = nullptr;
    NumSpin *QSpin_MixerStart = nullptr;
    QLabel *label_Noise_3 = nullptr;
    NumSpin *QSpin_MainSourceDec = nullptr;
    QLabel *label_Noise_2 = nullptr;
    NumSpin *QSpin_MixDelayOpen = nullptr;
    myPushButton *QBtn_NoiseSwitch = nullptr;

public slots:
    void SLOT_InputNoiseFunc(int nNoise);
    void on_QB_CloseDlg_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    FramelessDrag m_drag;
    QList<NumSpin *> m_spins;
};
