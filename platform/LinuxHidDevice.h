#pragma once

#include "platform/DeviceCallGate.h"
#include "platform/HidBackend.h"

#include <QByteArray>

#include <deque>
#include <memory>
#include <sys/types.h>

namespace platform {

// Copies what one read() of a hidraw node returned into a report with id 0 in front. The kernel
// leaves the id byte out for devices without numbered reports (64 bytes arrive); a full 65-byte
// read keeps its payload. Short reads are filled up with zeros, longer ones cut.
void StoreInputReport(const std::uint8_t *data, ssize_t length, Report &report);

// An open hidraw node. Reads and writes wait with poll() on the node and on an eventfd that
// cancel() and close() signal, so a blocked call returns at once when the device is let go.
class LinuxHidDevice : public HidDevice {
public:
    // Opens `node` for reading and writing and takes an exclusive flock on it; nullptr when the
    // node is missing, not accessible or held by someone else.
    static std::unique_ptr<LinuxHidDevice> OpenNode(const QByteArray &node, const QString &path);

    // Takes ownership of `fd`, which must be open for reading and writing.
    LinuxHidDevice(int fd, const QString &path);
    ~LinuxHidDevice() override;

    LinuxHidDevice(const LinuxHidDevice &) = delete;
    LinuxHidDevice &operator=(const LinuxHidDevice &) = delete;

    bool isValid() const { return wakeFd_ >= 0; }

    QString path() const override { return path_; }
    IoResult write(const Report &report, int timeoutMs) override;
    IoResult waitWrite(int timeoutMs) override;
    IoResult read(Report &report, int timeoutMs) override;
    void purge() override;
    void cancel() override;
    void close() override;

private:
    enum class Wait { Ready, TimedOut, Woken, Error };
    Wait waitFor(short events, int timeoutMs);
    static IoResult UnreadyResult(Wait wait);
    IoResult flushWrites(int timeoutMs);
    void wake();

    int fd_ = -1;
    int wakeFd_ = -1;
    QString path_;
    DeviceCallGate gate_;
    // Reports whose write timed out; they go out, in order, before anything written later.
    std::deque<Report> pending_;
};

} // namespace platform
