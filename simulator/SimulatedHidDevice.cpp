/*
 * Carries reports between a host and one simulated processor under an exclusive connection number.
 * write() puts a report in pending_ with a due time and flush() hands it over once that time has
 * come, while read() takes replies from the processor's own queue. I/O calls enter through gate_,
 * and cancel() and close() set cancelled_ and wake the processor's waiters so that a blocked call
 * returns.
 */
#include "simulator/SimulatedHidDevice.h"

#include "simulator/SimulatedProcessor.h"

namespace simulator {

using platform::IoResult;

std::unique_ptr<SimulatedHidDevice> SimulatedHidDevice::Open(const std::shared_ptr<SimulatedProcessor> &processor)
{
    if (!processor)
        return nullptr;
    const int connection = processor->attach();
    if (connection == 0)
        return nullptr;
    return std::unique_ptr<SimulatedHidDevice>(new SimulatedHidDevice(processor, connection, processor->path()));
}

SimulatedHidDevice::SimulatedHidDevice(std::shared_ptr<SimulatedProcessor> processor, int connection,
                                       const QString &path)
    : processor_(std::move(processor)), connection_(connection), path_(path)
{
}

SimulatedHidDevice::~SimulatedHidDevice()
{
    close();
}

void SimulatedHidDevice::cancel()
{
    gate_.cancel([this] {
        cancelled_ = true;
        processor_->wakeWaiters();
    });
}

void SimulatedHidDevice::close()
{
    gate_.close(
        [this] {
            cancelled_ = true;
            processor_->wakeWaiters();
        },
        [this] {
            pending_.clear();
            // Reports not yet delivered are lost with the handle. detach() ignores a connection
            // number that no longer holds the processor, so closing after an unplug does not
            // disturb a newer holder.
            processor_->detach(connection_);
        });
}

IoResult SimulatedHidDevice::flush(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    bool waited = false;
    while (!pending_.empty()) {
        const Pending &next = pending_.front();
        if (next.due > Clock::now()) {
            waited = true;
            // A report due after the deadline is slept on up to the deadline and stays queued.
            // With a write delay of 50 ms, write() with a 20 ms timeout returns TimedOut, and a
            // waitWrite() with 100 ms right after it sleeps the other 30 ms and delivers the
            // report.
            const bool inTime = next.due <= deadline;
            switch (processor_->sleepUntil(connection_, inTime ? next.due : deadline, cancelled_)) {
            case SimulatedProcessor::WaitEnd::Reached:
                break;
            case SimulatedProcessor::WaitEnd::Cancelled:
            case SimulatedProcessor::WaitEnd::Gone:
                return IoResult::Failed;
            }
            if (!inTime)
                return IoResult::TimedOut;
        }
        if (!processor_->receiveReport(connection_, pending_.front().report))
            return IoResult::Failed;
        pending_.pop_front();
    }
    return waited ? IoResult::AfterWait : IoResult::Immediate;
}

IoResult SimulatedHidDevice::write(const platform::Report &report, int timeoutMs)
{
    platform::DeviceCallGate::Call call(gate_);
    if (!call.entered())
        return IoResult::Failed;
    Pending next{report, Clock::now() + std::chrono::milliseconds(processor_->writeDelayMs())};
    next.report[0] = 0;
    pending_.push_back(next);
    return flush(timeoutMs);
}

IoResult SimulatedHidDevice::waitWrite(int timeoutMs)
{
    platform::DeviceCallGate::Call call(gate_);
    if (!call.entered())
        return IoResult::Failed;
    if (pending_.empty())
        return IoResult::Immediate;
    const IoResult result = flush(timeoutMs);
    // Something was pending on entry, so even a report that was already due counts as waited for;
    // Immediate is kept for an empty queue.
    return result == IoResult::Immediate ? IoResult::AfterWait : result;
}

IoResult SimulatedHidDevice::read(platform::Report &report, int timeoutMs)
{
    report.fill(0);
    platform::DeviceCallGate::Call call(gate_);
    if (!call.entered())
        return IoResult::Failed;
    return processor_->takeReport(connection_, report, timeoutMs, cancelled_);
}

void SimulatedHidDevice::purge()
{
    platform::DeviceCallGate::Call call(gate_);
    if (call.entered())
        processor_->dropPendingReplies(connection_);
}

} // namespace simulator
