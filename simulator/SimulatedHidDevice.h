#pragma once

#include "platform/DeviceCallGate.h"
#include "platform/HidBackend.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>

namespace simulator {

class SimulatedProcessor;

// An open handle on a simulated processor. It behaves like a hidraw handle: exclusive, dead once
// the processor drops off the bus (a later replug needs a new open), and cancel()/close() wake a
// call blocked inside it and wait for it to leave.
class SimulatedHidDevice : public platform::HidDevice {
public:
    // nullptr when the processor is absent or already held.
    static std::unique_ptr<SimulatedHidDevice> Open(const std::shared_ptr<SimulatedProcessor> &processor);
    ~SimulatedHidDevice() override;

    QString path() const override { return path_; }
    platform::IoResult write(const platform::Report &report, int timeoutMs) override;
    platform::IoResult waitWrite(int timeoutMs) override;
    platform::IoResult read(platform::Report &report, int timeoutMs) override;
    void purge() override;
    void cancel() override;
    void close() override;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        platform::Report report;
        Clock::time_point due;
    };

    SimulatedHidDevice(std::shared_ptr<SimulatedProcessor> processor, int connection, const QString &path);
    platform::IoResult flush(int timeoutMs);

    std::shared_ptr<SimulatedProcessor> processor_;
    int connection_;
    QString path_;
    std::atomic<bool> cancelled_{false};
    platform::DeviceCallGate gate_;
    // Reports still "on the wire" while a write delay is set.
    std::deque<Pending> pending_;
};

} // namespace simulator
