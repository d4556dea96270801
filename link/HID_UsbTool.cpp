#include "link/HID_UsbTool.h"

#include "link/UsbValues.h"
#include "model/DataStore.h"
#include "platform/HidBackend.h"

#include <QLoggingCategory>
#include <QSettings>

namespace {
Q_LOGGING_CATEGORY(lcUsb, "vxr.link.usb", QtWarningMsg)

bool IsProcessor(const platform::HidDeviceInfo &info)
{
    return info.vendorId == UsbVendorId && info.productId == UsbProductId
           && info.releaseNumber == UsbVersionNumber;
}
} // namespace

HID_UsbTool::HID_UsbTool(QObject *parent) : QObject(parent) {}

platform::DeviceNotifier &HID_UsbTool::RegisterUsbNotify()
{
    return platform::Notifier();
}

bool HID_UsbTool::IsPathFree(const QString &path)
{
    QSettings settings(SettingsOrg, SettingsAppUsb);
    if (settings.status() != QSettings::NoError) {
        // A settings store we cannot use must not keep us from linking.
        settings.setValue(SettingsKeyPath, path);
        return true;
    }
    return settings.value(SettingsKeyPath).toString() != path;
}

bool HID_UsbTool::EnumHidDevices()
{
    HidPaths.clear();
    const QList<platform::HidDeviceInfo> present = platform::Backend().enumerate();
    for (const platform::HidDeviceInfo &info : present) {
        if (IsProcessor(info) && !info.path.isEmpty())
            HidPaths.append(info.path);
    }
    if (HidPaths.isEmpty()) {
        SaveUsbName();
        DeviceOpen = false;
        return false;
    }
    return true;
}

bool HID_UsbTool::HeldPathFree()
{
    return !DevicePath.isEmpty() && IsPathFree(DevicePath);
}

bool HID_UsbTool::FindUsbDevice()
{
    if (HeldPathFree())
        return true;   // the device used last, without an enumeration
    if (!EnumHidDevices())
        return false;
    for (const QString &path : qAsConst(HidPaths)) {
        if (IsPathFree(path)) {
            DevicePath = path;
            return true;
        }
    }
    DevicePath.clear();
    return false;
}

bool HID_UsbTool::OpenUsbDevice()
{
    if (DevicePath.isEmpty())
        return false;
    // Never hold two devices: a handle still open here would keep its device locked.
    releaseHandle();
    std::unique_ptr<platform::HidDevice> device = platform::Backend().open(DevicePath);
    if (!device)
        return false;
    device->purge();
    SetUsbHandle(std::shared_ptr<platform::HidDevice>(std::move(device)));
    DeviceOpen = true;
    SaveUsbPath();
    return true;
}

bool HID_UsbTool::ConnectUsb()
{
    // FindUsbDevice takes the device used last without an enumeration when it is free.
    const bool heldPathFirst = HeldPathFree();
    if (FindUsbDevice() && OpenUsbDevice())
        return true;
    // That device may be gone (pulled after a link lost to silence, say), and a processor
    // plugged in since is in no earlier enumeration: look afresh before giving up.
    if (heldPathFirst)
        EnumHidDevices();
    const QStringList candidates = HidPaths;
    for (const QString &path : candidates) {
        if (!IsPathFree(path))
            continue;
        DevicePath = path;
        if (OpenUsbDevice())
            return true;
    }
    DevicePath.clear();
    return false;
}

void HID_UsbTool::releaseHandle()
{
    std::shared_ptr<platform::HidDevice> device = UsbHandle();
    if (!device)
        return;
    SetUsbHandle(nullptr);
    // close() wakes and waits out a call the worker may still be making on it.
    device->close();
    qCDebug(lcUsb) << "CloseUSB";
}

bool HID_UsbTool::CloseUsb()
{
    releaseHandle();
    CommEnabled = false;
    DeviceOpen = false;
    ClearUsbPath();
    return true;
}

bool HID_UsbTool::ReOpenUsbDevice()
{
    ClearUsbPath();
    releaseHandle();
    if (ReopenPathIndex < 0 || ReopenPathIndex >= ReopenPaths.size())
        return false;
    DevicePath = ReopenPaths.at(ReopenPathIndex);
    return OpenUsbDevice();
}

void HID_UsbTool::SaveUsbPath()
{
    QSettings settings(SettingsOrg, SettingsAppUsb);
    if (settings.status() == QSettings::NoError)
        settings.setValue(SettingsKeyPath, DevicePath);
}

void HID_UsbTool::ClearUsbPath()
{
    QSettings settings(SettingsOrg, SettingsAppUsb);
    if (!settings.value(SettingsKeyPath).toString().isEmpty())
        settings.remove(SettingsKeyPath);
}

void HID_UsbTool::SaveUsbName()
{
    QSettings settings(SettingsOrg, SettingsAppUsb);
    settings.clear();
    settings.setValue(SettingsKeyName, ProductName);
}
