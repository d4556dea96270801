// Report I/O of a hidraw handle, driven through a socket pair that keeps report boundaries the
// way a hidraw node does, and the call gate that makes closing safe while the worker is inside.

#include "platform/DeviceCallGate.h"
#include "platform/LinuxHidDevice.h"
#include "support/Joined.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform::IoResult;
using platform::LinuxHidDevice;
using platform::Report;

namespace {

struct Pair {
    std::unique_ptr<LinuxHidDevice> device;
    int deviceFd = -1;
    struct stat node {};
    int peer = -1;
    ~Pair()
    {
        if (peer >= 0)
            ::close(peer);
    }
};

std::unique_ptr<Pair> MakePair()
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0)
        return nullptr;
    auto pair = std::make_unique<Pair>();
    pair->deviceFd = fds[0];
    pair->peer = fds[1];
    ::fstat(fds[0], &pair->node);
    pair->device = std::make_unique<LinuxHidDevice>(fds[0], QStringLiteral("test:pair"));
    return pair;
}

Report Numbered(std::uint8_t seed)
{
    Report r{};
    for (int i = 1; i < platform::kReportSize; ++i)
        r[i] = static_cast<std::uint8_t>(seed + i);
    return r;
}

// Whether `fd` still refers to the file it referred to when `was` was taken; a number that was
// closed and handed out again for something else does not count.
bool StillOpen(int fd, const struct stat &was)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    return now.st_dev == was.st_dev && now.st_ino == was.st_ino;
}

} // namespace

class TestLinuxHidDevice : public QObject {
    Q_OBJECT

private slots:
    void storeInputReport_data();
    void storeInputReport();
    void readTellsImmediateWaitedAndTimedOut();
    void writeSendsTheWholeReportWithIdZero();
    void fullWriteStaysPendingUntilWaitWrite();
    void cancelWakesABlockedRead();
    void closeWhileReadingReleasesTheNodeAfterTheReadLeft();
    void gateReleasesOnlyAfterTheLastCallLeft();
    void secondOpenOfAHeldNodeFails();
};

void TestLinuxHidDevice::storeInputReport_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("firstPayloadByte"); // report byte 1
    QTest::addColumn<int>("lastPayloadByte");  // report byte 64
    // Source bytes are 0x80 + index.
    QTest::newRow("64 bytes without id") << 64 << 0x80 << 0x80 + 63;
    QTest::newRow("65 bytes with id") << 65 << 0x81 << 0x80 + 64;
    QTest::newRow("short report") << 10 << 0x80 << 0;
    QTest::newRow("longer than a report") << 70 << 0x81 << 0x80 + 64;
    QTest::newRow("nothing") << 0 << 0 << 0;
}

void TestLinuxHidDevice::storeInputReport()
{
    QFETCH(int, length);
    QFETCH(int, firstPayloadByte);
    QFETCH(int, lastPayloadByte);
    std::uint8_t source[80];
    for (int i = 0; i < 80; ++i)
        source[i] = static_cast<std::uint8_t>(0x80 + i);
    Report report;
    report.fill(0xEE);
    platform::StoreInputReport(source, length, report);
    QCOMPARE(int(report[0]), 0);
    QCOMPARE(int(report[1]), firstPayloadByte);
    QCOMPARE(int(report[64]), lastPayloadByte);
}

void TestLinuxHidDevice::readTellsImmediateWaitedAndTimedOut()
{
    auto pair = MakePair();
    QVERIFY(pair);
    Report r{};
    QCOMPARE(pair->device->read(r, 0), IoResult::TimedOut);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(pair->device->read(r, 30), IoResult::TimedOut);
    QVERIFY(timer.elapsed() >= 25);

    // What the kernel hands over for a device without numbered reports: 64 bytes, no id.
    const Report sent = Numbered(3);
    QCOMPARE(::write(pair->peer, sent.data() + 1, 64), ssize_t(64));
    QCOMPARE(pair->device->read(r, 1000), IoResult::Immediate);
    QCOMPARE(r, sent);

    // A report that comes while the read waits. On a busy machine this thread may get here only
    // after the writer has already written; then the read rightly says Immediate, so try again.
    IoResult waited = IoResult::Failed;
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::atomic<bool> written{false};
        Joined late([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const ssize_t n = ::write(pair->peer, sent.data() + 1, 64);
            (void)n;
            written = true;
        });
        const bool tooLate = written.load();
        r.fill(0);
        waited = pair->device->read(r, 2000);
        late.join();
        QCOMPARE(r, sent);
        if (!tooLate)
            break;
    }
    QCOMPARE(waited, IoResult::AfterWait);

    // The peer hanging up is a failure, not a time-out.
    ::close(pair->peer);
    pair->peer = -1;
    QCOMPARE(pair->device->read(r, 1000), IoResult::Failed);
}

void TestLinuxHidDevice::writeSendsTheWholeReportWithIdZero()
{
    auto pair = MakePair();
    Report report = Numbered(9);
    report[0] = 0x55; // the id is always written as 0
    QCOMPARE(pair->device->write(report, 20), IoResult::Immediate);
    std::uint8_t got[100];
    QCOMPARE(::read(pair->peer, got, sizeof got), ssize_t(65));
    QCOMPARE(int(got[0]), 0);
    QCOMPARE(int(got[64]), int(report[64]));
    QCOMPARE(pair->device->waitWrite(0), IoResult::Immediate); // nothing pending
}

void TestLinuxHidDevice::fullWriteStaysPendingUntilWaitWrite()
{
    auto pair = MakePair();
    int small = 4096;
    ::setsockopt(pair->deviceFd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    // Fill the pipe until a write has to wait.
    int accepted = 0;
    IoResult result = IoResult::Immediate;
    while (accepted < 10000 && (result = pair->device->write(Numbered(std::uint8_t(accepted)), 5)) == IoResult::Immediate)
        ++accepted;
    QCOMPARE(result, IoResult::TimedOut);
    QVERIFY(accepted > 0);
    QCOMPARE(pair->device->waitWrite(5), IoResult::TimedOut);

    // Drain on another thread; the pending report then goes out, in order, after the others.
    std::atomic<int> received{0};
    std::atomic<int> lastSeed{-1};
    Joined drain([&] {
        std::uint8_t got[100];
        for (int i = 0; i <= accepted; ++i) {
            if (::read(pair->peer, got, sizeof got) != 65)
                break;
            lastSeed = got[1] - 1;
            ++received;
        }
    });
    QCOMPARE(pair->device->waitWrite(5000), IoResult::AfterWait);
    drain.join();
    QCOMPARE(received.load(), accepted + 1);
    QCOMPARE(lastSeed.load(), accepted & 0xFF);
}

void TestLinuxHidDevice::cancelWakesABlockedRead()
{
    auto pair = MakePair();
    std::atomic<int> result{-1};
    QElapsedTimer timer;
    timer.start();
    Joined reader([&] {
        Report r{};
        result = static_cast<int>(pair->device->read(r, 5000));
    });
    QTest::qWait(30);
    pair->device->cancel();
    reader.join();
    QCOMPARE(result.load(), int(IoResult::Failed));
    QVERIFY(timer.elapsed() < 2000);

    // Cancelled stays cancelled, even with a report waiting.
    const Report sent = Numbered(1);
    QCOMPARE(::write(pair->peer, sent.data() + 1, 64), ssize_t(64));
    Report r{};
    QCOMPARE(pair->device->read(r, 100), IoResult::Failed);
    QCOMPARE(pair->device->write(sent, 100), IoResult::Failed);
    QVERIFY(StillOpen(pair->deviceFd, pair->node)); // cancel does not release; close does
    pair->device->close();
    QVERIFY(!StillOpen(pair->deviceFd, pair->node));
}

void TestLinuxHidDevice::closeWhileReadingReleasesTheNodeAfterTheReadLeft()
{
    auto pair = MakePair();
    std::atomic<bool> started{false};
    std::atomic<int> result{-1};
    Joined reader([&] {
        Report r{};
        started = true;
        result = static_cast<int>(pair->device->read(r, 5000));
    });
    QTRY_VERIFY(started.load());
    QTest::qWait(20);
    QElapsedTimer timer;
    timer.start();
    pair->device->close(); // from another thread than the reader
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!StillOpen(pair->deviceFd, pair->node));
    reader.join();
    QCOMPARE(result.load(), int(IoResult::Failed));

    // A descriptor handed out again after the close is never touched through the old handle.
    int fds[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
    Report r{};
    QCOMPARE(pair->device->read(r, 0), IoResult::Failed);
    QCOMPARE(pair->device->write(Numbered(2), 0), IoResult::Failed);
    pair->device->purge();
    pair->device->close();
    std::uint8_t got[100];
    QCOMPARE(::recv(fds[1], got, sizeof got, MSG_DONTWAIT), ssize_t(-1));
    ::close(fds[0]);
    ::close(fds[1]);
}

void TestLinuxHidDevice::gateReleasesOnlyAfterTheLastCallLeft()
{
    platform::DeviceCallGate gate;
    std::atomic<bool> inside{false};
    std::atomic<bool> leave{false};
    std::atomic<int> wakes{0};
    std::atomic<int> releases{0};
    Joined worker([&] {
        platform::DeviceCallGate::Call call(gate);
        inside = call.entered();
        while (!leave)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    QTRY_VERIFY(inside.load());
    Joined closer([&] { gate.close([&] { ++wakes; }, [&] { ++releases; }); });
    const auto letGo = qScopeGuard([&] { leave = true; }); // also when a check below fails
    QTRY_COMPARE(wakes.load(), 1);
    QTest::qWait(30);
    QCOMPARE(releases.load(), 0); // a call is still inside
    QCOMPARE(gate.callsInside(), 1);
    {
        platform::DeviceCallGate::Call late(gate);
        QVERIFY(!late.entered()); // nobody gets in once closing began
    }
    leave = true;
    worker.join();
    closer.join();
    QCOMPARE(releases.load(), 1);
    gate.close([&] { ++wakes; }, [&] { ++releases; });
    QVERIFY(!gate.cancel([&] { ++wakes; }));
    QCOMPARE(wakes.load(), 1);
    QCOMPARE(releases.load(), 1);
    QVERIFY(gate.isClosed());
}

void TestLinuxHidDevice::secondOpenOfAHeldNodeFails()
{
    QTemporaryFile node;
    QVERIFY(node.open());
    const QByteArray name = QFile::encodeName(node.fileName());
    auto first = LinuxHidDevice::OpenNode(name, QStringLiteral("p"));
    QVERIFY(first);
    QVERIFY(!LinuxHidDevice::OpenNode(name, QStringLiteral("p")));
    first->close();
    auto again = LinuxHidDevice::OpenNode(name, QStringLiteral("p"));
    QVERIFY(again);
    QCOMPARE(again->path(), QStringLiteral("p"));
    QVERIFY(!LinuxHidDevice::OpenNode("/nonexistent/hidraw9", QStringLiteral("q")));
}

QTEST_GUILESS_MAIN(TestLinuxHidDevice)
#include "test_linux_hid_device.moc"
