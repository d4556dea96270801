#include "pages/input/CH_InRouteForm.h"

#include "model/DataStore.h"

CH_InRouteForm::CH_InRouteForm(int channel, QWidget *parent) : QWidget(parent), m_channel(channel)
{
    setObjectName(QStringLiteral("CH_InRouteForm"));
    hide();
}

void CH_InRouteForm::RefreshMuteButton()
{
    if (m_channel < 0 || m_channel >= InputChannelCount)
        return;
    m_muted = EditBlock.inputs[m_channel].ctrl.on == 0;
}
