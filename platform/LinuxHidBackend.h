#pragma once

#include "platform/HidBackend.h"

#include <QByteArray>
#include <QPointer>

#include <memory>
#include <mutex>

struct udev;

namespace platform {

class UdevMonitor;

// The interface path we hand out for a hidraw node, taken from its sysfs path: the USB interface
// the HID device hangs off (".../1-2/1-2:1.0"), which stays the same while the processor
// restarts on the same port, whereas the hidraw number and the HID instance number count up.
// Devices that are not on USB keep the HID device's own sysfs path.
QString StablePathFromSyspath(const QString &syspath);

// Parses udev's HID_ID property ("0003:00000483:00005750": bus, vendor, product).
bool ParseHidId(const QByteArray &hidId, std::uint16_t &vendorId, std::uint16_t &productId);

// HID access on Linux: hidraw nodes found through libudev, hot-plug from a udev monitor.
class LinuxHidBackend : public HidBackend {
public:
    LinuxHidBackend();
    ~LinuxHidBackend() override;

    LinuxHidBackend(const LinuxHidBackend &) = delete;
    LinuxHidBackend &operator=(const LinuxHidBackend &) = delete;

    QList<HidDeviceInfo> enumerate() override;
    std::unique_ptr<HidDevice> open(const QString &path) override;

    // True once the udev monitor runs and reports to Notifier(). Without a udev daemon or a
    // running application object there are simply no notifications.
    bool isWatching() const;
    // Starts the monitor on the application's thread if that has not happened yet and an
    // application object exists. Notifier() calls it for the system backend.
    void startWatching();

private:
    struct Node {
        HidDeviceInfo info;
        QByteArray devnode;
    };
    QList<Node> scan();

    std::mutex mutex_;
    struct udev *udev_ = nullptr;
    // Shared with the start-up call queued to the application thread, which may run late.
    std::shared_ptr<QPointer<UdevMonitor>> monitor_ = std::make_shared<QPointer<UdevMonitor>>();
    bool monitorRequested_ = false;
};

} // namespace platform
