#pragma once

#include <QWidget>

class NumLabel;
class NumSpin;
class myPushButton;

// One band column of the output EQ page: band number, frequency, Q and gain entries and the
// band's bypass button, for the band `band` of output `channel`.
class OutEQControls : public QWidget
{
    Q_OBJECT

public:
    explicit OutEQControls(QWidget *parent = nullptr);

    void SetBand(int b);
    void Refresh();
    void SetPeqMode(bool parametric);
    void SetNumberHighlight(bool on);
    void FocusGainSpin();
    void RefreshBypassButton();

    int Band() const { return band; }
    bool IsActive() const { return active; }

    // The form.
    NumLabel *QLabel_EQ_Number = nullptr;
    NumSpin *QSpin_Freq = nullptr;
    NumSpin *QSpin_EQBW = nullptr;
    NumSpin *QSpin_EQDB = nullptr;
    myPushButton *QB_ByPass = nullptr;

    bool active = false;
    int band = 0;
    // The output whose band the row edits; the page sets it on every refresh.
    int channel = 0;

signals:
    void eqChanged(int band);
    void clearLastBGCol();
    void updateEQMap(int band);

public slots:
    void On_Change_EQFreq(int m_Freq);
    void On_Change_EditDB(int m_dB);
    void On_Change_EQBW(int m_BW);
    void ChangeBGCol();
    void ClearBGCol();
    void on_QB_ByPass_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool Graphic() const;
    bool ValidChannel() const;
};
