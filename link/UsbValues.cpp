#include "link/UsbValues.h"

#include <QMutex>
#include <QMutexLocker>

std::atomic<bool> DeviceOpen{false};
int ReopenPathIndex = 0;

namespace {
QMutex &HandleLock()
{
    static QMutex lock;
    return lock;
}
std::shared_ptr<platform::HidDevice> &HandleSlot()
{
    static std::shared_ptr<platform::HidDevice> handle;
    return handle;
}
} // namespace

std::shared_ptr<platform::HidDevice> UsbHandle()
{
    QMutexLocker locker(&HandleLock());
    return HandleSlot();
}

void SetUsbHandle(std::shared_ptr<platform::HidDevice> device)
{
    std::shared_ptr<platform::HidDevice> old;
    {
        QMutexLocker locker(&HandleLock());
        old = std::move(HandleSlot());
        HandleSlot() = std::move(device);
    }
    // `old` is released outside the lock: its destructor may wait for a call in progress.
}
