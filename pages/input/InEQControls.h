#pragma once

#include "pages/common/BandControls.h"

// One band column of the input EQ page, for the selected input and the inputs linked to it.
class InEQControls : public BandControls
{
    Q_OBJECT

public:
    explicit InEQControls(QWidget *parent = nullptr);

signals:
    void checkByPass();

protected:
    void GainEdited() override;
    void BypassToggled() override;
};
