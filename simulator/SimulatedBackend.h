#pragma once

#include "platform/HidBackend.h"

#include <QList>

#include <memory>
#include <mutex>

namespace simulator {

class SimulatedProcessor;

// A HID backend that presents simulated processors as present devices, in the order they were
// added, followed by whatever the optional real backend finds.
class SimulatedBackend : public platform::HidBackend {
public:
    // `real` (not owned) is asked for everything that is not simulated; nullptr: nothing else.
    explicit SimulatedBackend(platform::HidBackend *real = nullptr);
    ~SimulatedBackend() override;

    // Adds a processor at "simulated:vxr-m70:<n>" (n counts from 1).
    std::shared_ptr<SimulatedProcessor> addProcessor();
    std::shared_ptr<SimulatedProcessor> processor(int index = 0) const;
    int processorCount() const;

    QList<platform::HidDeviceInfo> enumerate() override;
    std::unique_ptr<platform::HidDevice> open(const QString &path) override;

private:
    mutable std::mutex mutex_;
    QList<std::shared_ptr<SimulatedProcessor>> processors_;
    platform::HidBackend *real_;
};

// Start-up hook of the program: with VXR_SIMULATED_DEVICE=1 in the environment it installs a
// SimulatedBackend with one processor in front of the system's own backend and returns it;
// otherwise it does nothing and returns nullptr. The backend lives until the program ends.
SimulatedBackend *InstallFromEnvironment();

} // namespace simulator
