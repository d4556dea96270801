/*
 * Merges simulated processors with the devices of an optional real backend behind one HID
 * interface. enumerate() lists the simulated ones that are on the bus and then the real ones,
 * while open() looks a path up among the simulated ones first and passes an unknown path on.
 * mutex_ guards the processor list alone, and calls into the real backend run without it.
 */
#include "simulator/SimulatedBackend.h"

#include "simulator/SimulatedHidDevice.h"
#include "simulator/SimulatedProcessor.h"

namespace simulator {

SimulatedBackend::SimulatedBackend(platform::HidBackend *real) : real_(real) {}

SimulatedBackend::~SimulatedBackend() = default;

std::shared_ptr<SimulatedProcessor> SimulatedBackend::addProcessor()
{
    std::lock_guard<std::mutex> lock(mutex_);
    const QString path = QStringLiteral("simulated:vxr-m70:%1").arg(processors_.size() + 1);
    auto processor = std::make_shared<SimulatedProcessor>(path);
    processors_.append(processor);
    return processor;
}

std::shared_ptr<SimulatedProcessor> SimulatedBackend::processor(int index) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return index >= 0 && index < processors_.size() ? processors_.at(index) : nullptr;
}

int SimulatedBackend::processorCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return processors_.size();
}

QList<platform::HidDeviceInfo> SimulatedBackend::enumerate()
{
    QList<platform::HidDeviceInfo> devices;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &processor : processors_) {
            if (processor->isPresent())
                devices.append(processor->info());
        }
    }
    if (real_)
        devices.append(real_->enumerate());
    return devices;
}

std::unique_ptr<platform::HidDevice> SimulatedBackend::open(const QString &path)
{
    std::shared_ptr<SimulatedProcessor> match;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &processor : processors_) {
            if (processor->path() == path)
                match = processor;
        }
    }
    // Attaching happens after the lock is released; the shared_ptr in match keeps the processor
    // alive meanwhile. A simulated path is not passed on to the real backend, even when opening it
    // fails.
    if (match)
        return SimulatedHidDevice::Open(match);
    return real_ ? real_->open(path) : nullptr;
}

SimulatedBackend *InstallFromEnvironment()
{
    if (qgetenv("VXR_SIMULATED_DEVICE") != "1")
        return nullptr;
    // Open devices keep their processor alive, so the backend may go with the other statics.
    static SimulatedBackend backend(&platform::SystemBackend());
    // The initializer of a function-local static runs once, so a repeated call adds no second
    // processor and installs nothing again.
    static const bool installed = [] {
        backend.addProcessor()->setReplyDelayMs(2);
        platform::InstallBackend(&backend);
        return true;
    }();
    (void)installed;
    return &backend;
}

} // namespace simulator
