#include "pages/input/InputEQForm.h"

#include "model/DataStore.h"
#include "pages/input/CH_InRouteForm.h"

InputEQForm::InputEQForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InputEQForm"));
    InputEqFormInstance = this;
    for (int ch = 0; ch < InputChannelCount; ++ch)
        strips.append(new CH_InRouteForm(ch, this));
}

void InputEQForm::RebuildEQGraph() {}

void InputEQForm::UpdateLayout() {}

void InputEQForm::RefreshFromData(bool currentChannelOnly)
{
    if (currentChannelOnly)
        return;
    for (CH_InRouteForm *strip : qAsConst(strips))
        strip->RefreshMuteButton();
}

void InputEQForm::RetranslateTexts() {}

void InputEQForm::SelectInputChannel(int ch)
{
    if (ch < 0 || ch >= InputChannelCount)
        return;
    CurInputChannel = ch;
}

QList<NumSpin *> InputEQForm::FocusSpinList()
{
    return {};
}

void InputEQForm::UpdateSignalLamps() {}
