// The main window's side of the device link: linking and unlinking, device changes, the
// firmware upgrade, the loading overlay for bulk operations, meter replies and the status hold.
#include "app/Zelvan.h"

#include "app/LoadDisplayDlg.h"
#include "app/USBTempForm.h"
#include "app/ZelvanForm.h"
#include "link/DataCommunication.h"
#include "model/DataStore.h"
#include "model/TextFields.h"
#include "model/TimeScale.h"
#include "pages/input/HomeForm.h"
#include "pages/input/InputEQForm.h"
#include "tools/RTADlg.h"
#include "tools/UpgradeProcessDlg.h"

#include <QLabel>
#include <QTimer>

#include <cstring>

void Zelvan::SLOT_AutoConnectUSB()
{
    ConnectDevice(true);
}

void Zelvan::SLOT_LinkUSB_Func(bool mFlag)
{
    if (mFlag)
        ConnectDevice(false);
    else
        SLOT_USB_UnLink(true);
}

void Zelvan::SLOT_USB_UnLink()
{
    SLOT_USB_UnLink(true);
}

// Linking, unlinking, device changes and the upgrade run are built on the protocol engine; until
// then the window stays unlinked and these do nothing.
void Zelvan::ConnectDevice(bool silent)
{
    Q_UNUSED(silent)
}

void Zelvan::StartDataLink() {}

void Zelvan::StopDataThread() {}

void Zelvan::SLOT_USB_UnLink(bool mShowDlg)
{
    Q_UNUSED(mShowDlg)
}

void Zelvan::OnHidDeviceArrived(const QString &path)
{
    Q_UNUSED(path)
}

void Zelvan::OnHidDeviceRemoved(const QString &path)
{
    Q_UNUSED(path)
}

void Zelvan::Show_UpgradeProcess_Dlg() {}

void Zelvan::OpenUpdateHex_Usb_Connect() {}

void Zelvan::SLOT_UpData_ReOpenUSB() {}

void Zelvan::SLOT_Close_UpdateHex_Func() {}

void Zelvan::SLOT_showProcessBar() {}

void Zelvan::SLOT_PresetFile_Func(bool mFlag)
{
    Q_UNUSED(mFlag)
}

void Zelvan::SLOT_SetHexPersent(int mPos)
{
    if (m_upgradeDlg)
        m_upgradeDlg->SetProgress(mPos);
}

void Zelvan::SLOT_SetHexProcess(QString str)
{
    if (m_upgradeDlg)
        m_upgradeDlg->SetProgressText(str);
}

void Zelvan::SLOT_ReDataOver()
{
    {
        StoreGuard guard;
        EqReferenceBlock = EditBlock;
        BypassStoreBlock = EditBlock;
        EditSystem.SysBlock6.guideClosed = 1;
    }
    RefreshAllPages(false);
    SLOT_Show_CurEffName();
}

void Zelvan::SLOT_ReLampDataOver()
{
    if (m_rtaDlg && !m_rtaDlg->isHidden())
        m_rtaDlg->UpdateLevelBars();
    if (m_inputEqPage)
        m_inputEqPage->UpdateSignalLamps();

    bool sourceChanged = false;
    int temperature = 0;
    {
        StoreGuard guard;
        const int reported = LampLevels[LampMainSource];
        // The byte comes from the processor: only a source the program knows is taken over.
        const bool known = reported >= SourceOptical && reported <= SourceLowLevel;
        if (known && EditSystem.SysBlock2.mainSource != reported && !StatusHoldFlag) {
            EditSystem.SysBlock2.mainSource = uint8_t(reported);
            DeviceSystem.SysBlock2.mainSource = uint8_t(reported);
            sourceChanged = true;
        }
        temperature = LampLevels[LampTemperature];
    }
    if (sourceChanged && m_homePage)
        m_homePage->ShowInputSource();
    if (ui->QTemp_widget->Temperature() != temperature)
        ui->QTemp_widget->SetTemperature(temperature, false);
}

void Zelvan::HoldStatusSync(int msec)
{
    StatusHoldFlag = true;
    // Every hold has its own timer; the first to expire ends the hold.
    QTimer::singleShot(TimeScale::Ms(msec), this, [] { StatusHoldFlag = false; });
}

void Zelvan::SetInputSource(int source)
{
    HoldStatusSync(1200);
    {
        StoreGuard guard;
        EditSystem.SysBlock2.mainSource = uint8_t(source);
    }
    if (m_homePage)
        m_homePage->ShowInputSource();
}

void Zelvan::SLOT_Show_CurEffName()
{
    QString name;
    {
        StoreGuard guard;
        name = NameFieldToString(EditBlock.header.name, int(sizeof(EditBlock.header.name)));
    }
    if (name.isEmpty() || name == CustomName)
        name = tr("自定义");
    ui->QLabel_CurEffName->setText(tr("当前音效：") + name);
}

void Zelvan::MarkPresetCustom()
{
    // Only a running protocol engine renames the current sound; without a link nothing happens.
    if (m_engine)
        m_engine->MarkPresetCustom(true);
}
