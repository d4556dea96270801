#pragma once

#include "pages/common/XoverPanel.h"

// The frequency each output's filter returns to when switched back on; shared by both panels.
extern int SavedOutHpfFreq[14];
extern int SavedOutLpfFreq[14];

// Crossover panel of the output EQ page: one side (high-pass or low-pass) of the selected
// output's crossover. hlpChanged sends 31 from the high-pass panel, 32 from the low-pass panel
// (the graph's handle numbers).
class HPFForm : public XoverPanel
{
    Q_OBJECT

public:
    explicit HPFForm(QWidget *parent = nullptr);
    ~HPFForm() override;

    // false turns the panel into the low-pass panel.
    void SetFilterSide(bool highPass);
    void RetranslateTexts();

    // Remembers output channel's current frequencies for a later switch-on; -1 for all outputs.
    static void SaveOutputXoverFreqs(int channel);

protected:
    int SelectedChannel() const override;
    XoverTexts Texts() const override;
};
