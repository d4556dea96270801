#include "pages/output/CH_OutRoute.h"

#include "model/DataStore.h"

CH_OutRoute::CH_OutRoute(int channel, QWidget *parent) : QWidget(parent), m_channel(channel)
{
    setObjectName(QStringLiteral("CH_OutRoute"));
    hide();
}

void CH_OutRoute::RefreshMuteButton()
{
    if (m_channel < 0 || m_channel >= OutputChannelCount)
        return;
    m_muted = EditBlock.outputs[m_channel].ctrl.on == 0;
}
