/*
 * Carries reports over a non-blocking hidraw descriptor, with poll() supplying the time-outs.
 * Outgoing reports pass through the pending_ queue, which flushWrites() drains for both write()
 * and waitWrite(); read() tries the descriptor first and waits only if it is empty. Each of these
 * calls holds a place in gate_ while it runs. cancel() and close() signal an eventfd that
 * waitFor() polls beside the node, so a blocked call returns, and close() releases both
 * descriptors once the last call has left.
 */
#include "platform/LinuxHidDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative time-out as "wait for ever".
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

// With 65 bytes or more the first byte counts as the report id and is dropped. Anything shorter is
// taken as frame bytes without an id: 64 bytes fill indexes 1 to 64, while 10 bytes fill 1 to 10
// and leave the rest zero.
void StoreInputReport(const std::uint8_t *data, ssize_t length, Report &report)
{
    report.fill(0);
    if (!data || length <= 0)
        return;
    if (length >= kReportSize) {
        std::memcpy(report.data() + 1, data + 1, kReportSize - 1);
        return;
    }
    std::memcpy(report.data() + 1, data, static_cast<size_t>(length));
}

std::unique_ptr<LinuxHidDevice> LinuxHidDevice::OpenNode(const QByteArray &node, const QString &path)
{
    if (node.isEmpty())
        return nullptr;
    const int fd = ::open(node.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    // Another program (or another instance of ours) holding the lock owns the device.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    // The device owns the descriptor from here on, so an early return closes it, and thereby drops
    // the lock, through the destructor.
    auto device = std::make_unique<LinuxHidDevice>(fd, path);
    if (!device->isValid())
        return nullptr;
    return device;
}

LinuxHidDevice::LinuxHidDevice(int fd, const QString &path) : fd_(fd), path_(path)
{
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Covers a descriptor that was opened without O_NONBLOCK. A blocking ::read would sit outside
    // poll(), where the eventfd cannot wake it.
    if (fd_ >= 0) {
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0 && !(flags & O_NONBLOCK))
            ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    }
}

LinuxHidDevice::~LinuxHidDevice()
{
    // Does nothing more after an explicit close(), since the gate runs the release once.
    close();
}

void LinuxHidDevice::wake()
{
    if (wakeFd_ < 0)
        return;
    // The counter is never drained: every later poll sees the device as cancelled at once.
    const std::uint64_t one = 1;
    const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    (void)written;
}

void LinuxHidDevice::cancel()
{
    gate_.cancel([this] { wake(); });
}

void LinuxHidDevice::close()
{
    gate_.close([this] { wake(); },
                [this] {
                    if (fd_ >= 0)
                        ::close(fd_);
                    if (wakeFd_ >= 0)
                        ::close(wakeFd_);
                    fd_ = -1;
                    wakeFd_ = -1;
                    pending_.clear();
                });
}

// Waits for the node or a wake-up, whichever comes first. The deadline is fixed at the start, so
// signals that interrupt poll() do not lengthen the wait; a time-out of 0 or less checks once.
LinuxHidDevice::Wait LinuxHidDevice::waitFor(short events, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        pollfd fds[2] = {{fd_, events, 0}, {wakeFd_, POLLIN, 0}};
        const int n = ::poll(fds, 2, RemainingMs(deadline));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Wait::Error;
        }
        // Tested before the node, so a cancelled device reports Woken even when data is ready too.
        if (fds[1].revents)
            return Wait::Woken;
        if (n == 0)
            return Wait::TimedOut;
        // Ready wins over a hang-up reported in the same poll, so the caller gets to try the
        // descriptor before giving up.
        if (fds[0].revents & events)
            return Wait::Ready;
        // POLLHUP, POLLERR or POLLNVAL: the node went away under us.
        return Wait::Error;
    }
}

// How a call ends when its wait did not end with the node ready: a wake-up is a cancel or close.
IoResult LinuxHidDevice::UnreadyResult(Wait wait)
{
    return wait == Wait::TimedOut ? IoResult::TimedOut : IoResult::Failed;
}

// Sends the oldest report first and removes it only once ::write has taken it. If report A timed
// out, a following write(B) sends A and then B within B's single time-out, and a further time-out
// leaves whatever remains in the queue.
IoResult LinuxHidDevice::flushWrites(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    bool waited = false;
    while (!pending_.empty()) {
        const ssize_t n = ::write(fd_, pending_.front().data(), kReportSize);
        if (n >= 0) {
            pending_.pop_front();
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return IoResult::Failed;
        waited = true;
        const Wait wait = waitFor(POLLOUT, RemainingMs(deadline));
        if (wait != Wait::Ready)
            return UnreadyResult(wait);
    }
    return waited ? IoResult::AfterWait : IoResult::Immediate;
}

IoResult LinuxHidDevice::write(const Report &report, int timeoutMs)
{
    DeviceCallGate::Call call(gate_);
    if (!call.entered() || fd_ < 0)
        return IoResult::Failed;
    // Queued as a copy because it may outlast the caller's report after a time-out. hidraw expects
    // 0 in the first byte for devices without numbered reports.
    Report out = report;
    out[0] = 0;
    pending_.push_back(out);
    return flushWrites(timeoutMs);
}

IoResult LinuxHidDevice::waitWrite(int timeoutMs)
{
    DeviceCallGate::Call call(gate_);
    if (!call.entered() || fd_ < 0)
        return IoResult::Failed;
    // Also the case when a later write() has already flushed the report that timed out.
    if (pending_.empty())
        return IoResult::Immediate;
    const IoResult result = flushWrites(timeoutMs);
    // Waiting was the caller's purpose; a write that completes now completed "after waiting".
    return result == IoResult::Immediate ? IoResult::AfterWait : result;
}

IoResult LinuxHidDevice::read(Report &report, int timeoutMs)
{
    // Cleared before the gate check, so the caller finds zeros after a failure or time-out as
    // well.
    report.fill(0);
    DeviceCallGate::Call call(gate_);
    if (!call.entered() || fd_ < 0)
        return IoResult::Failed;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    bool waited = false;
    std::uint8_t buffer[kReportSize + 1];
    for (;;) {
        // Reading before polling returns a waiting report as Immediate, even with a time-out of 0.
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            StoreInputReport(buffer, n, report);
            return waited ? IoResult::AfterWait : IoResult::Immediate;
        }
        if (n == 0)
            return IoResult::Failed; // end of file: the device is gone
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return IoResult::Failed;
        if (gate_.isCancelled())
            return IoResult::Failed;
        waited = true;
        const Wait wait = waitFor(POLLIN, RemainingMs(deadline));
        if (wait != Wait::Ready)
            return UnreadyResult(wait);
    }
}

// Each ::read discards one report until the descriptor has none left or fails. Interrupted reads
// count towards the bound too, and unsent reports in pending_ are not touched.
void LinuxHidDevice::purge()
{
    DeviceCallGate::Call call(gate_);
    if (!call.entered() || fd_ < 0)
        return;
    std::uint8_t buffer[kReportSize + 1];
    // Bounded, so that a device that never stops sending cannot keep us here.
    for (int i = 0; i < 4096; ++i) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

} // namespace platform
