#pragma once

#include "pages/common/CurveBar.h"

// The bar above the output EQ graph: the EQ gain step and one curve button per output, which
// chooses whether that output's response is drawn besides the selected output's.
class Channel_LineDlg : public CurveBar
{
    Q_OBJECT

public:
    explicit Channel_LineDlg(QWidget *parent = nullptr);

    using CurveBar::retranslating;
    // Index = output.
    using CurveBar::curveButtons;

    using CurveBar::Label_CurCHName;
    using CurveBar::comboBox_db_step;
    using CurveBar::QLineDlg_Widget;

protected:
    QString StepLabelText() const override;
    int RetranslateQuietMs() const override;
};
