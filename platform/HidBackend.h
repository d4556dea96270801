#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

// The program's own thin layer over the operating system's HID access: enumeration, exclusive
// open, report I/O with time-outs, purge, cancel, and arrival/removal notifications. The link
// code sees only this; the Linux backend (hidraw + libudev) and the simulated processor's
// backend implement it.
namespace platform {

// One HID report as the link sees it: report id 0 followed by 64 frame bytes.
constexpr int kReportSize = 65;
using Report = std::array<std::uint8_t, kReportSize>;

struct HidDeviceInfo {
    QString path;          // stays the same while the device restarts on the same port
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t releaseNumber = 0;
    QString productName;
};

enum class IoResult {
    Immediate,  // done at once (for a read: a report was already waiting)
    AfterWait,  // done after waiting, within the time-out
    TimedOut,   // not done within the time-out; a timed-out write stays pending
    Failed      // the device is gone, closed or cancelled
};

// An open device. write/read/waitWrite are called from one worker thread at a time;
// cancel() and close() may be called from any thread.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    virtual QString path() const = 0;

    // Writes one report (report[0] is the report id, 0).
    virtual IoResult write(const Report &report, int timeoutMs) = 0;
    // Waits for a write that timed out to complete.
    virtual IoResult waitWrite(int timeoutMs) = 0;
    // Reads one report into `report` (report[0] is always 0 afterwards).
    virtual IoResult read(Report &report, int timeoutMs) = 0;
    // Drops input reports that have not been read yet.
    virtual void purge() = 0;
    // Wakes a blocked read or write from another thread; it returns Failed, and so does every
    // later call until close().
    virtual void cancel() = 0;
    // Cancels, waits until no call is inside the device any more, then releases it.
    // Safe to call twice and from any thread.
    virtual void close() = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Every present HID interface, in a stable order.
    virtual QList<HidDeviceInfo> enumerate() = 0;
    // Opens the device exclusively; nullptr when it is absent or held by someone else.
    virtual std::unique_ptr<HidDevice> open(const QString &path) = 0;
};

// Arrival and removal of HID interfaces, delivered on the thread the notifier lives in
// (the user-interface thread).
class DeviceNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void deviceArrived(const QString &path);
    void deviceRemoved(const QString &path);
};

// The process-wide backend and notifier. Without an installed backend the Linux one is used.
// The notifier moves itself to the application's thread and starts the system's hot-plug
// watch on first use; simulated devices report to it as well.
HidBackend &Backend();
DeviceNotifier &Notifier();
// Installs `backend` (not owned; nullptr restores the Linux backend). Start-up installs the
// simulated processor's backend when VXR_SIMULATED_DEVICE=1; tests install their own.
void InstallBackend(HidBackend *backend);
// The operating system's own backend (hidraw + libudev), whatever is installed.
HidBackend &SystemBackend();

} // namespace platform
