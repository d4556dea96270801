// The main window's side of the device link: linking and unlinking, device changes, the
// firmware upgrade, the loading overlay for bulk operations, meter replies and the status hold.
//
// Every engine signal reaches us queued from its worker, possibly after the link it belongs to
// has ended. Each link therefore has a number, and what an older link still delivers is dropped.
#include "app/Zelvan.h"

#include "app/LoadDisplayDlg.h"
#include "app/PresetFileBtn.h"
#include "app/USBTempForm.h"
#include "app/ZelvanForm.h"
#include "link/DataCommunication.h"
#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "model/TextFields.h"
#include "model/TimeScale.h"
#include "pages/input/HomeForm.h"
#include "pages/input/InputEQForm.h"
#include "tools/RTADlg.h"
#include "tools/UpgradeProcessDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/QMsgBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int NotLinkedMs = 2000;
constexpr int DisconnectedMs = 2200;
constexpr int UpgradeDoneMs = 2000;
constexpr int UpgradeOpenDelayMs = 600;
constexpr int RelinkAfterUpgradeMs = 26000;
constexpr int OverlayFadeInMs = 300;
// Closing waits this long at most for a worker to leave; its own waits are sliced far shorter.
constexpr int WorkerExitLimitMs = 5000;
// Marks the meter reply's source entry as used, so that a later reply without it cannot
// bring an old source back.
constexpr int LampEntryTaken = -1;

} // namespace

DataCommunication *Zelvan::Engine() const
{
    return m_engine;
}

bool Zelvan::IsCurrentLink(quint64 link) const
{
    return link == m_linkNumber && m_engine;
}

void Zelvan::SLOT_AutoConnectUSB()
{
    ConnectDevice(true);
}

void Zelvan::SLOT_LinkUSB_Func(bool mFlag)
{
    if (mFlag) {
        ConnectDevice(false);
        return;
    }
    // Unlinked by hand: no relink planned before may link again behind the user's back.
    ++m_manualUnlinks;
    SLOT_USB_UnLink(true);
}

void Zelvan::SLOT_USB_UnLink()
{
    SLOT_USB_UnLink(true);
}

void Zelvan::RelinkLater(int nominalMs)
{
    const quint64 unlinks = m_manualUnlinks;
    QTimer::singleShot(TimeScale::Ms(nominalMs), this, [this, unlinks] {
        if (unlinks == m_manualUnlinks && !CommEnabled)
            ConnectDevice(false);
    });
}

void Zelvan::ConnectDevice(bool silent)
{
    if (CommEnabled || m_closing)
        return;
    if (m_hid.ConnectUsb()) {
        StartDataLink();
        return;
    }
    if (!silent)
        ShowMsgBox(tr("未连接设备"), MsgKindInfo, MsgLayoutNoButton, NotLinkedMs);
}

DataCommunication *Zelvan::CreateEngine()
{
    auto *engine = new DataCommunication(nullptr);
    m_engine = engine;
    ++m_linkNumber;
    // Deleting an engine waits for its worker, so it is deleted only once the worker is done.
    connect(engine, &QThread::finished, engine, &QObject::deleteLater);
    return engine;
}

void Zelvan::StartDataLink()
{
    CommEnabled = true;
    DataErrorSuppressed = false;
    ui->QB_File_Menu->EnableDeviceActions(true);
    ui->QTemp_widget->SetLinkState(true);

    DataCommunication *engine = CreateEngine();
    const quint64 link = m_linkNumber;
    PresetFileBtn *fileMenu = ui->QB_File_Menu;
    connect(engine, &DataCommunication::USB_Closed, this, [this, link] {
        if (IsCurrentLink(link))
            SLOT_USB_UnLink();
    });
    connect(engine, &DataCommunication::reDataOver, this, [this, link] {
        if (IsCurrentLink(link))
            SLOT_ReDataOver();
    });
    connect(engine, &DataCommunication::reLampDataOver, this, [this, link] {
        if (IsCurrentLink(link))
            SLOT_ReLampDataOver();
    });
    connect(engine, &DataCommunication::readOutAllData, fileMenu, [this, link, fileMenu] {
        if (IsCurrentLink(link))
            fileMenu->SaveAllPresetFile();
    });
    connect(engine, &DataCommunication::updateEffName, this, &Zelvan::SLOT_Show_CurEffName);
    if (m_homePage)
        connect(engine, &DataCommunication::updateEffName, m_homePage, &HomeForm::Slot_update_focus_PG);
    connect(
        engine, &DataCommunication::showProcessBar, this,
        [this, link] {
            if (IsCurrentLink(link))
                SLOT_showProcessBar();
        },
        Qt::QueuedConnection);
    connect(
        engine, &DataCommunication::submitPersent, m_loadDlg,
        [this, link](int step) {
            if (IsCurrentLink(link))
                m_loadDlg->setPersent(step);
        },
        Qt::QueuedConnection);
    connect(
        engine, &DataCommunication::sendDownPresetFile, this,
        [this, link](bool written) {
            if (IsCurrentLink(link))
                SLOT_PresetFile_Func(written);
        },
        Qt::QueuedConnection);

    engine->start(QThread::InheritPriority);
    if (engine->StartComm())
        m_loadDlg->setMaxRange(engine->GetRequestCount());
}

void Zelvan::StopDataThread()
{
    // From here on, whatever the old engine still has on its way to us is dropped.
    ++m_linkNumber;
    DataCommunication *engine = m_engine;
    m_engine = nullptr;
    if (!engine)
        return;
    engine->StopComm();
    // A running worker deletes its engine when it has finished; deleting it now would make this
    // thread wait for a worker that may itself be waiting for this thread (the upgrade's reopen).
    if (engine->isRunning()) {
        m_stoppedEngines.erase(std::remove_if(m_stoppedEngines.begin(), m_stoppedEngines.end(),
                                              [](const QPointer<DataCommunication> &e) { return e.isNull(); }),
                               m_stoppedEngines.end());
        m_stoppedEngines.append(engine);
    } else {
        engine->deleteLater();
    }
}

void Zelvan::FinishDataThread()
{
    StopDataThread();
    QElapsedTimer clock;
    clock.start();
    const QList<QPointer<DataCommunication>> engines = m_stoppedEngines;
    m_stoppedEngines.clear();
    for (const QPointer<DataCommunication> &engine : engines) {
        while (engine && engine->isRunning() && clock.elapsed() < WorkerExitLimitMs) {
            // A worker blocked in the reopen request waits for that call: deliver it (it is
            // dropped, being of a stopped link), so that the worker sees it has been stopped.
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
            engine->wait(10);
        }
        if (engine && !engine->isRunning())
            delete engine.data();
    }
}

void Zelvan::SLOT_USB_UnLink(bool mShowDlg)
{
    bool wasLinked = false;
    bool upgradeFailed = false;
    if (CommEnabled) {
        wasLinked = true;
        ui->QTemp_widget->SetLinkState(false);
        ui->QB_File_Menu->EnableDeviceActions(false);
        ui->QTemp_widget->SetTemperature(0, true);
        StopDataThread();
        if (UpgradeMode) {
            UpgradeMode = 0;
            UpgradeRunning = 0;
            upgradeFailed = true;
        }
        // Closed and unlinked before any notice: a nested event loop may deliver a removal or
        // another lost-link report, which must find nothing left to do.
        m_hid.CloseUsb();
        ui->QLabel_CurEffName->clear();
        m_loadDlg->hide();
        update();
    }
    if ((mShowDlg || upgradeFailed) && m_upgradeDlg)
        m_upgradeDlg->close();
    if (upgradeFailed)
        ShowMsgBox(tr("固件更新失败"), MsgKindUpgradeFailed, MsgLayoutOk, 0);
    else if (wasLinked && mShowDlg)
        ShowMsgBox(tr("USB连接已断开"), MsgKindUsbClosed, MsgLayoutNoButton, DisconnectedMs);
}

void Zelvan::OnHidDeviceArrived(const QString &path)
{
    Q_UNUSED(path)
    if (!CommEnabled && !UpgradeRunning)
        ConnectDevice(false);
}

void Zelvan::OnHidDeviceRemoved(const QString &path)
{
    if (path.compare(DevicePath, Qt::CaseInsensitive) != 0 || !DeviceOpen || !CommEnabled)
        return;
    if (UpgradeMode) {
        const int command = Upgrade.CurrentUpgradeCommand;
        // The processor restarts after the start command (the engine reopens it after the
        // restart wait) and after the finishing step (whose reply may still be on its way to
        // us): the engine decides how the upgrade ends.
        if (command == UpgEnter || command == UpgFinish) {
            DeviceOpen = false;
            return;
        }
        if (command == SyncBurst)
            return;
    }
    // Forgotten first, so that the next link enumerates again; the unlink's notice runs an
    // event loop in which that next link may already have begun.
    DevicePath.clear();
    SLOT_USB_UnLink(true);
}

// ---------------------------------------------------------------- firmware upgrade

void Zelvan::Show_UpgradeProcess_Dlg()
{
    if (m_upgradeDlg || m_closing)
        return;
    QTimer::singleShot(TimeScale::Ms(UpgradeOpenDelayMs), this, &Zelvan::OpenUpdateHex_Usb_Connect);
    m_upgradeDlg = new UpgradeProcessDlg(nullptr);
    connect(m_upgradeDlg, &UpgradeProcessDlg::closeUSB, this,
            static_cast<void (Zelvan::*)(bool)>(&Zelvan::SLOT_USB_UnLink));
    ModalHook::Run(m_upgradeDlg);
    m_upgradeDlg->deleteLater();
    m_upgradeDlg = nullptr;
}

void Zelvan::OpenUpdateHex_Usb_Connect()
{
    // Nothing to show the progress in: the window was closed before the device was opened.
    if (!m_upgradeDlg || m_closing)
        return;
    bool opened = false;
    if (!CommEnabled && ReopenPathIndex >= 0 && ReopenPathIndex < ReopenPaths.size()) {
        const QString path = ReopenPaths.at(ReopenPathIndex);
        if (m_hid.IsPathFree(path)) {
            DevicePath = path;
            opened = m_hid.OpenUsbDevice();
        }
    }
    if (!opened) {
        // The progress window has no button of its own: end it and say why.
        m_upgradeDlg->close();
        ShowMsgBox(tr("固件更新失败"), MsgKindUpgradeFailed, MsgLayoutOk, 0);
        return;
    }
    UpgradeMode = 1;
    UpgradeRunning = 1;
    CommEnabled = true;

    DataCommunication *engine = CreateEngine();
    const quint64 link = m_linkNumber;
    connect(engine, &DataCommunication::USB_Closed, this, [this, link] {
        if (IsCurrentLink(link))
            SLOT_USB_UnLink();
    });
    connect(engine, &DataCommunication::submitPersent, this, [this, link](int step) {
        if (IsCurrentLink(link))
            SLOT_SetHexPersent(step);
    });
    connect(engine, &DataCommunication::showHexProcess, this, [this, link](const QString &text) {
        if (IsCurrentLink(link))
            SLOT_SetHexProcess(text);
    });
    // The worker waits until the device is open again.
    connect(
        engine, &DataCommunication::ReOpenUSB, this,
        [this, link] {
            if (IsCurrentLink(link))
                SLOT_UpData_ReOpenUSB();
        },
        Qt::BlockingQueuedConnection);
    connect(engine, &DataCommunication::closeUpDateHex, this, [this, link] {
        if (IsCurrentLink(link))
            SLOT_Close_UpdateHex_Func();
    });
    engine->start(QThread::InheritPriority);
}

void Zelvan::SLOT_UpData_ReOpenUSB()
{
    if (m_hid.ReOpenUsbDevice())
        return;
    // The worker is blocked until this returns; the failure (and its notice, which waits for
    // its button) comes right after.
    const quint64 link = m_linkNumber;
    QTimer::singleShot(0, this, [this, link] {
        if (IsCurrentLink(link))
            SLOT_USB_UnLink(true);
    });
}

void Zelvan::SLOT_Close_UpdateHex_Func()
{
    UpgradeMode = 0;
    UpgradeRunning = 0;
    SLOT_USB_UnLink(false);
    if (m_upgradeDlg)
        m_upgradeDlg->close();
    ShowMsgBox(tr("固件更新完成"), MsgKindUpgradeDone, MsgLayoutNoButton, UpgradeDoneMs);
    RelinkLater(RelinkAfterUpgradeMs);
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

// ---------------------------------------------------------------- bulk operations

void Zelvan::SLOT_showProcessBar()
{
    if (!m_engine)
        return;
    m_loadDlg->setMaxRange(m_engine->GetRequestCount());
    // Already up for an earlier operation: it goes on with the new maximum.
    if (m_overlayRunning)
        return;
    m_loadDlg->SetOverlayGeometry(geometry());
    auto *fade = new QPropertyAnimation(m_loadDlg, "windowOpacity", m_loadDlg);
    fade->setDuration(OverlayFadeInMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_overlayRunning = true;
    ModalHook::Run(m_loadDlg);
    m_overlayRunning = false;
}

void Zelvan::SLOT_PresetFile_Func(bool mFlag)
{
    SLOT_showProcessBar();
    if (mFlag)
        RefreshAllPages(false);
}

// ---------------------------------------------------------------- replies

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
        if (!StatusHoldFlag) {
            const int reported = LampLevels[LampMainSource];
            // Only a source the program knows, and only from the reply that carried it.
            const bool known = reported >= SourceOptical && reported <= SourceLowLevel;
            if (known && EditSystem.SysBlock2.mainSource != reported) {
                EditSystem.SysBlock2.mainSource = uint8_t(reported);
                DeviceSystem.SysBlock2.mainSource = uint8_t(reported);
                sourceChanged = true;
            }
            LampLevels[LampMainSource] = LampEntryTaken;
        }
        temperature = LampLevels[LampTemperature];
    }
    if (sourceChanged && m_homePage)
        m_homePage->ShowInputSource();
    if (ui->QTemp_widget->Temperature() != temperature)
        ui->QTemp_widget->SetTemperature(temperature, false);
}

// ---------------------------------------------------------------- services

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
    if (m_engine)
        m_engine->MarkPresetCustom(true);
}
