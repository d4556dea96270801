#pragma once

#include "pages/common/GainPanel.h"

// The "channel settings" panel of the input EQ page: gain and polarity of the selected input.
class InPhaseGainForm : public GainPanel
{
    Q_OBJECT

public:
    explicit InPhaseGainForm(QWidget *parent = nullptr);
    ~InPhaseGainForm() override;

    void RetranslateTexts();

protected:
    int SelectedChannel() const override;
    bool SubwooferScale() const override;
    QString PolarityText(bool inverted) const override;
    void RefreshMute(int ch) override;

private:
    struct Form;
    Form *ui;
};
