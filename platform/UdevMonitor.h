#pragma once

#include <QObject>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace platform {

// Watches udev for hidraw nodes coming and going and passes them on as arrival and removal of
// the stable interface path (see StablePathFromSyspath). Lives on the thread of the notifier.
class UdevMonitor : public QObject {
    Q_OBJECT
public:
    explicit UdevMonitor(QObject *parent = nullptr);
    ~UdevMonitor() override;

    bool isActive() const { return notifier_ != nullptr; }

private:
    void onActivated();

    struct udev *udev_ = nullptr;
    struct udev_monitor *monitor_ = nullptr;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace platform
