#pragma once

#include "pages/common/XoverPanel.h"

// One side (high-pass or low-pass) of the crossover of the selected input, on the input EQ
// page. Edits go straight into the edited data and follow the crossover link option.
class InHPFForm : public XoverPanel
{
    Q_OBJECT

public:
    explicit InHPFForm(QWidget *parent = nullptr);
    ~InHPFForm() override;

    void SetFilterSide(bool highPass);
    void RetranslateTexts();

    // Copies both crossover frequencies of one input (-1: all 17) from the edited data into
    // the frequencies the switches restore.
    static void SaveInputXoverFreqs(int channel);

protected:
    int SelectedChannel() const override;
    XoverTexts Texts() const override;
};

// The frequencies the input crossover switches return to, one per input.
extern int SavedInHpfFreq[17];
extern int SavedInLpfFreq[17];
