#pragma once

#include <QObject>
#include <QString>

namespace platform {
class DeviceNotifier;
}

// Finds the processor among the present HID interfaces, opens it exclusively, closes it and
// reopens it while a firmware upgrade restarts the processor. All state is process-wide
// (model/DataStore.h, link/UsbValues.h), so every instance works on the same device. Runs on
// the user-interface thread only.
class HID_UsbTool : public QObject {
    Q_OBJECT
public:
    explicit HID_UsbTool(QObject *parent = nullptr);

    // The arrival and removal notifications of HID interfaces; the main window connects to
    // them once, on its own thread.
    platform::DeviceNotifier &RegisterUsbNotify();

    // True when this program does not already hold `path` (the settings key "Path").
    bool IsPathFree(const QString &path);
    // Fills HidPaths with the matching interfaces, in enumeration order.
    bool EnumHidDevices();
    // Chooses DevicePath: the one used last when it is free, else the first free one found.
    bool FindUsbDevice();
    // Opens DevicePath exclusively and purges its input.
    bool OpenUsbDevice();
    // Finds and opens a processor; when the device used last does not open, enumerates afresh.
    bool ConnectUsb();
    // Closes the device (if open), clears CommEnabled and DeviceOpen and the held path.
    bool CloseUsb();
    // Closes and reopens the processor chosen for an upgrade (ReopenPaths[ReopenPathIndex]).
    bool ReOpenUsbDevice();

    void SaveUsbPath();
    void ClearUsbPath();
    void SaveUsbName();

private:
    // The device used last is known and not already held: it is tried without an enumeration.
    bool HeldPathFree();
    void releaseHandle();
};
