#include "pages/output/EQForm.h"

#include "model/DataStore.h"
#include "pages/output/CH_OutRoute.h"

EQForm::EQForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EQForm"));
    EqFormInstance = this;
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        strips.append(new CH_OutRoute(ch, this));
}

void EQForm::RebuildEQGraph() {}

void EQForm::UpdateLayout() {}

void EQForm::RefreshFromData(bool currentChannelOnly)
{
    if (currentChannelOnly)
        return;
    for (CH_OutRoute *strip : qAsConst(strips))
        strip->RefreshMuteButton();
}

void EQForm::RetranslateTexts() {}

void EQForm::SelectOutputChannel(int ch)
{
    if (ch < 0 || ch >= OutputChannelCount)
        return;
    CurOutputChannel = ch;
}

QList<NumSpin *> EQForm::FocusSpinList()
{
    return {};
}

void EQForm::ClearAllLinks()
{
    StoreGuard guard;
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        EditBlock.outputs[ch].ctrl.linkGroup = 0;
        OutputLinkGroup[ch] = 0;
        DelayLinkGroup[ch] = 0;
    }
}
