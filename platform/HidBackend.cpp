#include "platform/HidBackend.h"

#include "platform/LinuxHidBackend.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<HidBackend *> g_installed{nullptr};

} // namespace

HidBackend &SystemBackend()
{
    static LinuxHidBackend linuxBackend;
    return linuxBackend;
}

HidBackend &Backend()
{
    if (HidBackend *installed = g_installed.load())
        return *installed;
    return SystemBackend();
}

DeviceNotifier &Notifier()
{
    static DeviceNotifier notifier;
    static std::once_flag placed;
    // Notifications belong to the user-interface thread, whoever asks first.
    std::call_once(placed, [] {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            if (notifier.thread() != app->thread())
                notifier.moveToThread(app->thread());
        }
    });
    // Whoever listens hears the system's devices too, also when start-up asked for the backend
    // before the application object existed.
    static_cast<LinuxHidBackend &>(SystemBackend()).startWatching();
    return notifier;
}

void InstallBackend(HidBackend *backend)
{
    g_installed.store(backend);
}

} // namespace platform
