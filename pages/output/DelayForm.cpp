#include "pages/output/DelayForm.h"

#include "model/DataStore.h"

DelayForm::DelayForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DelayForm"));
    DelayFormInstance = this;
}

void DelayForm::UpdatePairedCover(int) {}

void DelayForm::RefreshFromData() {}

void DelayForm::RefreshChannelDelay(int) {}

void DelayForm::RefreshSpeakerMute() {}

void DelayForm::RetranslateTexts() {}

void DelayForm::UpdateDelayGroupHighlight(int) {}

void DelayForm::ClearDelayGroupButtons() {}
