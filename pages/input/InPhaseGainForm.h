#pragma once

#include <QWidget>

// The "channel settings" panel of the input EQ page: gain and polarity of the selected input.
// Edits go straight into the edited data, follow the gain and polarity link options, and a gain
// change switches a muted input on.
class InPhaseGainForm : public QWidget
{
    Q_OBJECT

public:
    explicit InPhaseGainForm(QWidget *parent = nullptr);
    ~InPhaseGainForm() override;

    void RefreshFromData();
    void RetranslateTexts();

    // The last gain change: raw units on ordinary inputs, positions on subwoofer inputs.
    int LastGainChange() const { return m_lastGainChange; }

public slots:
    void CHGain_Changed(int mGain);
    void Slot_SliderGainChanged(int mGain);
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();
    void on_QBtn_Phase_clicked(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Form;
    bool SubwooferScale() const;
    void ApplyScale(bool subwoofer);
    void ApplyGain(int value, bool fromSlider);
    void ShowPolarity(bool inverted);

    Form *ui;
    int m_lastGainChange = 0;
};
