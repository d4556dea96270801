#include "pages/input/MixerForm.h"

#include "model/DataStore.h"

MixerForm::MixerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MixerForm"));
    MixerFormInstance = this;
}

void MixerForm::UpdatePairedCover(int) {}

void MixerForm::RetranslateTexts() {}

void MixerForm::InitMixData() {}
