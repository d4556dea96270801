#pragma once

#include <QWidget>

class QTimer;


// "Channel settings" panel of the output EQ page: gain, polarity and the bass phase (band 30)
// of the selected output.
class PhaseGainForm : public QWidget
{
    Q_OBJECT

public:
    explicit PhaseGainForm(QWidget *parent = nullptr);
    ~PhaseGainForm() override;

    // Loads every control for CurOutputChannel.
    void RefreshFromData();
    // Reloads only the phase controls, after band 30 was edited elsewhere.
    void RefreshPhase();
    void RetranslateTexts();

signals:
    // 500 ms after the last bass-phase change.
    void updateEQMap();

public slots:
    void CHGain_Changed(int mGain);
    void Slot_SliderGainChanged(int mGain);
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();
    void SLOT_PhaseSpinvalueChanged(int value);
    void Slot_SliderPhaseChanged(int mphase);
    void on_QBtn_Phase_clicked(bool checked);
    void Slot_UpdateEQMap();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ApplyGain(int value, bool fromSlider);
    void ApplyPhase(int value, bool fromSlider);
    void UpdatePhaseLabel();
    bool SubwooferScale() const;
    void SetGainScale(bool subwoofer);

    struct Form;
    Form *ui = nullptr;
    QTimer *m_mapTimer = nullptr;
    // Raw units on ordinary outputs, positions on subwoofer outputs.
    int m_lastGainChange = 0;
};
