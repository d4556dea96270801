#pragma once

#include <QWidget>

class NumLabel;
class NumSpin;
class myPushButton;

// One band column of the input EQ page: the band number, its frequency, Q and gain entries
// and the band's bypass button. Edits go straight into the edited data of the selected input
// and of the inputs linked to it.
class InEQControls : public QWidget
{
    Q_OBJECT

public:
    explicit InEQControls(QWidget *parent = nullptr);

    void SetBand(int b);
    void SetChannel(int ch);
    void Refresh();
    void SetPeqMode(bool parametric);
    void SetNumberHighlight(bool on);
    void FocusGainSpin();
    void RefreshBypassButton();

    int Band() const { return band; }
    int Channel() const { return channel; }
    bool IsActive() const { return active; }

signals:
    void eqChanged(int band);
    void clearLastBGCol();
    void checkByPass();

public slots:
    void Freq_ValueChanged(int mFreq);
    void Q_ValueChanged(int mQ);
    void DB_ValueChanged(int mDB);
    void ChangeBGCol();
    void ClearBGCol();
    void on_QB_ByPass_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasRecord() const;

    NumLabel *QLabel_EQ_Number = nullptr;
    NumSpin *QSP_Freq = nullptr;
    NumSpin *QSP_Q = nullptr;
    NumSpin *QSP_dB = nullptr;
    myPushButton *QB_ByPass = nullptr;

    int band = 0;
    int channel = -1;
    bool active = false;
};
