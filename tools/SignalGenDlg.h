#pragma once

#include "tools/ToolForm.h"

#include <QDialog>
#include <QList>
#include <QVector>

class NumSpin;
class PixmapSlider;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class SignalCH_Form;

// The signal generator: a modeless frameless window of its own, created by the main window. It
// sets the test signal's type, level and sine frequency (SysBlock10 bytes 0..3) and mutes the
// outputs from one row each.
class SignalGenDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int TypeCount = 5;
    static constexpr int FreqSteps = 54;   // slider positions: the first 54 crossover frequencies

    explicit SignalGenDlg(QWidget *parent = nullptr);
    ~SignalGenDlg() override;

    void RefreshChannelMute(int ch);
    void RefreshFromData();
    void UpdatePairedChannels();
    void RetranslateTexts();

    SignalCH_Form *Row(int ch) const { return rows.value(ch); }
    QRadioButton *TypeButton(int type) const { return typeButtons.value(type); }
    int FreqIndex() const { return freqIndex; }

    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    QLabel *QSignalGen_Tie = nullptr;
    QRadioButton *QRB_SignalGen_1 = nullptr;
    QRadioButton *QRB_SignalGen_2 = nullptr;
    QRadioButton *QRB_SignalGen_3 = nullptr;
    QRadioButton *QRB_SignalGen_4 = nullptr;
    QRadioButton *QRB_SignalGen_5 = nullptr;
    QLabel *QSignalGen_Tie_2 = nullptr;
    NumSpin *QSP_SignalGen_Vol = nullptr;
    PixmapSlider *QSlider_Signal_SL = nullptr;
    QLabel *QSignalGen_Tie_3 = nullptr;
    NumSpin *QSP_SignalGen_Freq = nullptr;
    PixmapSlider *QSlider_Freq_SL = nullptr;
    QLabel *QSignalGen_Tie_4 = nullptr;
    QWidget *QSignal_Widget = nullptr;
    QLabel *Qlabel_Signal_Info = nullptr;

signals:
    // The row's output channel and 2, after the row's mute was toggled.
    void chMute_Clicked(int ch, int origin);
    void closeDlg();

public slots:
    void on_QB_CloseDlg_clicked();
    void On_QRB_Switch_Clicked();
    void On_GainSL_Changed(int pos);
    void On_FreqSL_Changed(int pos);
    void On_GainSP_Changed(int pos);
    void On_FreqSP_Changed(int pos);
    void On_CHMute_Clicked(int mRoute);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void SetFormTexts();
    void SetupSpin(NumSpin *spin);
    void ShowType(int type);
    // True while the data is locked: nothing is written then.
    bool RefuseWhileLocked();

    QVector<SignalCH_Form *> rows;
    QList<QRadioButton *> typeButtons;
    FramelessDrag m_drag;
    int freqIndex = 0;
};
