#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class CustomButton;
class NumSpin;
class PixmapSlider;
class myPushButton;

// One side (high-pass or low-pass) of the crossover of the selected input, on the input EQ
// page. Edits go straight into the edited data and follow the crossover link option.
class InHPFForm : public QWidget
{
    Q_OBJECT

public:
    explicit InHPFForm(QWidget *parent = nullptr);
    ~InHPFForm() override;

    void SetFilterSide(bool highPass);
    bool IsHighPass() const { return m_highPass; }
    void RefreshFromData(bool saveFreqs);
    void RetranslateTexts();
    void FocusFrequency();

    // Copies both crossover frequencies of one input (-1: all 17) from the edited data into
    // the frequencies the switches restore.
    static void SaveInputXoverFreqs(int channel);

signals:
    void hlpChanged(int band);

public slots:
    void SLOT_HiFreq_SpinChanged(int mHifreq);
    void on_QB_HiFreq_switch_clicked();
    void Slot_slidertype_Changed(int type);
    void Slot_sliderfreq_Changed(int m_freq);
    void Slot_sliderOct_Changed(int m_oct);
    void Slot_spinOct_Changed(int m_oct);
    void on_QBtn_type_clicked();
    void SLOT_HLP_Add();
    void SLOT_HLP_Redu();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Form;
    void RefreshSwitch();
    void RefreshTypeControls();
    void ApplySlope(int slope, bool fromSlider);
    void ApplyFrequency(int hz, bool fromSlider);

    Form *ui;
    bool m_highPass = true;
};

// The frequencies the input crossover switches return to, one per input.
extern int SavedInHpfFreq[17];
extern int SavedInLpfFreq[17];
