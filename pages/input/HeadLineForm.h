#pragma once

#include "pages/common/CurveBar.h"

// The bar above the input EQ graph: the EQ gain step and one curve button per input, which
// adds that input's response to the graph.
class HeadLineForm : public CurveBar
{
    Q_OBJECT

public:
    explicit HeadLineForm(QWidget *parent = nullptr);

protected:
    QString StepLabelText() const override;
    int RetranslateQuietMs() const override;
    void TextsRetranslated() override;

private:
    void UpdateButtonTexts();
};
