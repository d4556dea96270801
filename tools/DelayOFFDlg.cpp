#include "tools/DelayOFFDlg.h"

#include "model/DataStore.h"

#include <QSpinBox>

DelayOFFDlg::DelayOFFDlg(QWidget *parent) : QDialog(parent), m_spin(new QSpinBox(this))
{
    setObjectName(QStringLiteral("DelayOFFDlg"));
    m_spin->setRange(0, 255);
    m_spin->setValue(EditSystem.SysBlock6.powerOffDelay);
    DelayOffDlgInstance = this;
}

DelayOFFDlg::~DelayOFFDlg()
{
    if (DelayOffDlgInstance == this)
        DelayOffDlgInstance = nullptr;
}

void DelayOFFDlg::StepUp()
{
    StoreGuard guard;
    uint8_t &delay = EditSystem.SysBlock6.powerOffDelay;
    if (delay > 254)
        return;
    ++delay;
    m_spin->setValue(delay);
}

void DelayOFFDlg::StepDown()
{
    StoreGuard guard;
    uint8_t &delay = EditSystem.SysBlock6.powerOffDelay;
    if (delay == 0)
        return;
    --delay;
    m_spin->setValue(delay);
}
