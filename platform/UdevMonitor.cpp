/*
 * Each constructor step needs the one before it; the first failure returns early and leaves
 * notifier_ null, which isActive() reports. After that the event loop calls onActivated() when the
 * netlink socket is readable, and each call takes one event and emits it through Notifier().
 */
#include "platform/UdevMonitor.h"

#include "platform/HidBackend.h"
#include "platform/LinuxHidBackend.h"

#include <QSocketNotifier>

#include <cstring>
#include <libudev.h>

namespace platform {

UdevMonitor::UdevMonitor(QObject *parent) : QObject(parent)
{
    udev_ = udev_new();
    if (!udev_)
        return;
    // The "udev" source delivers events after the udev daemon has run its rules, unlike "kernel".
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_)
        return;
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(monitor_) < 0)
        return;
    const int fd = udev_monitor_get_fd(monitor_);
    if (fd < 0)
        return;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UdevMonitor::onActivated);
}

UdevMonitor::~UdevMonitor()
{
    // The monitor owns the descriptor being watched, so the watcher goes first.
    delete notifier_;
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

void UdevMonitor::onActivated()
{
    struct udev_device *device = udev_monitor_receive_device(monitor_);
    if (!device)
        return;
    const char *action = udev_device_get_action(device);
    const char *syspath = udev_device_get_syspath(device);
    if (action && syspath) {
        const QString path = StablePathFromSyspath(QString::fromLocal8Bit(syspath));
        if (std::strcmp(action, "add") == 0)
            emit Notifier().deviceArrived(path);
        else if (std::strcmp(action, "remove") == 0)
            emit Notifier().deviceRemoved(path);
    }
    // The action and syspath strings belong to the device, so its release comes last.
    udev_device_unref(device);
}

} // namespace platform
