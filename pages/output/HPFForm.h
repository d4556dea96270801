#pragma once

#include <QWidget>



// The frequency each output's filter returns to when switched back on; shared by both panels.
extern int SavedOutHpfFreq[14];
extern int SavedOutLpfFreq[14];

// Crossover panel of the output EQ page: one side (high-pass or low-pass) of the selected
// output's crossover.
class HPFForm : public QWidget
{
    Q_OBJECT

public:
    explicit HPFForm(QWidget *parent = nullptr);
    ~HPFForm() override;

    // false turns the panel into the low-pass panel.
    void SetFilterSide(bool highPass);
    bool IsHighPass() const { return m_highPass; }

    void RefreshFromData(bool saveFreqs);
    void RetranslateTexts();
    void FocusFrequency();

    // Remembers output channel's current frequencies for a later switch-on; -1 for all outputs.
    static void SaveOutputXoverFreqs(int channel);

signals:
    // 31 from the high-pass panel, 32 from the low-pass panel (the graph's handle numbers).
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
    QString TypeName(int type) const;
    void Emit();
    void ApplyType(int type, bool fromButton);
    void ApplySlope(int slope, bool fromSlider);
    void ApplyFrequency(int freq, bool fromSlider);
    void RefreshSwitch();
    void RefreshTypeControls();

    bool m_highPass = true;
    struct Form;
    Form *ui = nullptr;
};
