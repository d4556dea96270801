// The simulated backend as the link sees it: opening, holding, unplugging and restarting the
// processor, waking blocked calls, the device side of a firmware upgrade, and the start-up hook.

#include "SimWire.h"
#include "SimulatedBench.h"

#include "model/TimeScale.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"
#include "support/Joined.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

using platform::IoResult;
using platform::Report;
using simulator::SimulatedBackend;
using simulator::SimulatedProcessor;
using namespace simwire;

namespace {

QByteArray Upgrade(char sub, const QByteArray &payload)
{
    return Write(0, 9, static_cast<std::uint8_t>(sub), 0, payload);
}

std::uint8_t ImageCheck(const QByteArray &image)
{
    std::uint8_t check = 0x12;
    for (int i = 4; i < image.size(); ++i)
        check ^= static_cast<std::uint8_t>(image.at(i));
    return check;
}

// Chunks of `size` bytes; the last one filled up with 0xFF.
QList<QByteArray> Chunks(const QByteArray &data, int size)
{
    QList<QByteArray> chunks;
    for (int at = 0; at < data.size(); at += size)
        chunks.append(data.mid(at, size).leftJustified(size, '\xFF'));
    return chunks;
}

} // namespace

class TestSimulatedDevice : public SimulatedBench {
    Q_OBJECT

private slots:
    void initTestCase() { TimeScale::SetFactorForTests(0.01); }
    void init();
    void cleanup();

    void heldPathFailsToOpen();
    void unplugAndReplugAreAnnounced();
    void restartComesBackAtTheSamePath();
    void unplugWakesABlockedRead();
    void cancelWakesABlockedCallAndStaysFailed();
    void closeReleasesOnlyAfterTheCallLeft();
    void upgradeRunsThroughRestartsToTheEnd();
    void upgradeWithBadCheckByteNeverFinishes();
    void startUpHookInstallsOnlyWhenAsked();

private:
    void reopen();
};

void TestSimulatedDevice::init()
{
    setUpBench();
}

void TestSimulatedDevice::cleanup()
{
    tearDownBench();
}

void TestSimulatedDevice::reopen()
{
    device_.reset();
    QTRY_VERIFY_WITH_TIMEOUT((device_ = backend_->open(proc_->path())) != nullptr, 2000);
}

void TestSimulatedDevice::heldPathFailsToOpen()
{
    device_ = backend_->open(proc_->path());
    QVERIFY(device_);
    QVERIFY(proc_->isOpen());
    QVERIFY(!backend_->open(proc_->path()));
    QVERIFY(!backend_->open(QStringLiteral("simulated:vxr-m70:9")));

    device_->close();
    device_->close(); // twice is harmless
    QVERIFY(!proc_->isOpen());
    auto again = backend_->open(proc_->path());
    QVERIFY(again);
    again.reset();

    // Another program holds it: listed, but it does not open.
    proc_->setHeldElsewhere(true);
    QCOMPARE(backend_->enumerate().size(), 1);
    QVERIFY(!backend_->open(proc_->path()));
    proc_->setHeldElsewhere(false);
    QVERIFY(backend_->open(proc_->path()));
}

void TestSimulatedDevice::unplugAndReplugAreAnnounced()
{
    QSignalSpy removed(&platform::Notifier(), &platform::DeviceNotifier::deviceRemoved);
    QSignalSpy arrived(&platform::Notifier(), &platform::DeviceNotifier::deviceArrived);
    device_ = backend_->open(proc_->path());
    QVERIFY(device_);
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).status, std::uint8_t('S'));

    proc_->unplug();
    // Delivered on the notifier's thread, not inside unplug().
    QCOMPARE(removed.size(), 0);
    QTRY_COMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toString(), proc_->path());
    Report r{};
    QCOMPARE(device_->read(r, 0), IoResult::Failed);
    QCOMPARE(device_->write(Reports(Read(0, 9, 4)).first(), 10), IoResult::Failed);
    QVERIFY(backend_->enumerate().isEmpty());
    QVERIFY(!backend_->open(proc_->path()));

    proc_->replug();
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(arrived.first().first().toString(), proc_->path());
    // The old handle stays dead; a new open of the same path works.
    QCOMPARE(device_->read(r, 0), IoResult::Failed);
    reopen();
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).status, std::uint8_t('S'));
    QCOMPARE(removed.size(), 1);
}

void TestSimulatedDevice::restartComesBackAtTheSamePath()
{
    QSignalSpy arrived(&platform::Notifier(), &platform::DeviceNotifier::deviceArrived);
    device_ = backend_->open(proc_->path());
    proc_->restart(3000); // 30 ms at this time scale
    QVERIFY(!proc_->isPresent());
    QTRY_VERIFY(proc_->isPresent());
    QTRY_COMPARE(arrived.size(), 1);
    reopen();
    QCOMPARE(device_->path(), proc_->path());
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).status, std::uint8_t('S'));

    // A manual replug in the middle of a restart wins; the scheduled one does nothing more.
    proc_->restart(5000);
    proc_->replug();
    proc_->unplug();
    QTest::qWait(100);
    QVERIFY(!proc_->isPresent());
    proc_->replug();
}

void TestSimulatedDevice::unplugWakesABlockedRead()
{
    device_ = backend_->open(proc_->path());
    std::atomic<int> result{-1};
    QElapsedTimer timer;
    timer.start();
    Joined reader([&] {
        Report r{};
        result = static_cast<int>(device_->read(r, 5000));
    });
    QTest::qWait(20);
    proc_->unplug();
    reader.join();
    QCOMPARE(result.load(), int(IoResult::Failed));
    QVERIFY(timer.elapsed() < 2000);
}

void TestSimulatedDevice::cancelWakesABlockedCallAndStaysFailed()
{
    device_ = backend_->open(proc_->path());
    std::atomic<int> readResult{-1};
    Joined reader([&] {
        Report r{};
        readResult = static_cast<int>(device_->read(r, 5000));
    });
    QTest::qWait(20);
    device_->cancel();
    reader.join();
    QCOMPARE(readResult.load(), int(IoResult::Failed));

    // Every later call fails until close(); a slow write is woken the same way.
    Report r{};
    QCOMPARE(device_->read(r, 0), IoResult::Failed);
    QCOMPARE(device_->write(Reports(Read(0, 9, 4)).first(), 10), IoResult::Failed);
    QCOMPARE(proc_->receivedFrameCount(), 0);
    device_->close();

    reopen();
    proc_->setWriteDelayMs(5000);
    std::atomic<int> writeResult{-1};
    Joined writer([&] { writeResult = static_cast<int>(device_->write(Reports(Read(0, 9, 4)).first(), 5000)); });
    QTest::qWait(20);
    device_->cancel();
    writer.join();
    QCOMPARE(writeResult.load(), int(IoResult::Failed));
}

void TestSimulatedDevice::closeReleasesOnlyAfterTheCallLeft()
{
    device_ = backend_->open(proc_->path());
    std::atomic<bool> inside{false};
    std::atomic<int> result{-1};
    Joined reader([&] {
        Report r{};
        inside = true;
        result = static_cast<int>(device_->read(r, 5000));
    });
    QTRY_VERIFY(inside.load());
    QTest::qWait(10);
    QVERIFY(proc_->isOpen());
    QElapsedTimer timer;
    timer.start();
    // close() from this thread while the reader is blocked: it wakes the reader, waits for it
    // and only then lets the processor go.
    device_->close();
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!proc_->isOpen());
    reader.join();
    QCOMPARE(result.load(), int(IoResult::Failed));

    // Two closes racing each other both return once the device is released.
    reopen();
    Joined other([&] { device_->close(); });
    device_->close();
    other.join();
    QVERIFY(!proc_->isOpen());
}

void TestSimulatedDevice::upgradeRunsThroughRestartsToTheEnd()
{
    QSignalSpy removed(&platform::Notifier(), &platform::DeviceNotifier::deviceRemoved);
    QSignalSpy arrived(&platform::Notifier(), &platform::DeviceNotifier::deviceArrived);
    device_ = backend_->open(proc_->path());

    // The synchronisation burst is recognised and not answered.
    Report burst{};
    for (int i = 1; i < platform::kReportSize; i += 2) {
        burst[i] = 0x43;
        burst[i + 1] = 0x11;
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(device_->write(burst, 20), IoResult::Immediate);
    QCOMPARE(proc_->syncReportCount(), 3);
    Report r{};
    QCOMPARE(device_->read(r, 10), IoResult::TimedOut);

    // Two start commands, each answered, then off the bus and back at the same path.
    for (int enter = 1; enter <= 2; ++enter) {
        const Reply reply = Exchange(*device_, Upgrade('6', QByteArray(16, '\0')));
        QCOMPARE(reply.status, std::uint8_t('Q'));
        QCOMPARE(reply.channel, std::uint8_t('6'));
        QTRY_COMPARE(removed.size(), enter);
        QTRY_COMPARE(arrived.size(), enter);
        QCOMPARE(arrived.last().first().toString(), proc_->path());
        QVERIFY(proc_->inUpgradeMode());
        reopen();
    }
    QCOMPARE(proc_->upgradeRecord().enterCount, 2);
    // The boot loader answers nothing but upgrade frames.
    QVERIFY(Send(*device_, Read(0, 9, 4)));
    QCOMPARE(device_->read(r, 20), IoResult::TimedOut);

    // Panel: head, 48-byte chunks (the last one padded with 0xFF), end with its check byte.
    const QByteArray panel = QByteArray("PNL!") + QByteArray(100, '\x5A') + QByteArray("xyz\x01", 4);
    QCOMPARE(Exchange(*device_, Upgrade('1', panel.left(4))).channel, std::uint8_t('1'));
    for (const QByteArray &chunk : Chunks(panel.mid(4), 48))
        QCOMPARE(Exchange(*device_, Upgrade('2', chunk)).status, std::uint8_t('Q'));
    const Reply panelEnd = Exchange(*device_, Upgrade('3', QByteArray(1, static_cast<char>(ImageCheck(panel)))));
    QCOMPARE(panelEnd.status, std::uint8_t('Q'));
    QCOMPARE(panelEnd.channel, std::uint8_t('3'));

    // DSP: erase (its reply takes a while), addressed chunks.
    // At a tenth of the time the erase takes 200 ms: long enough that a stalled test thread
    // still finds the reply on its way.
    QElapsedTimer timer;
    timer.start();
    TimeScale::SetFactorForTests(0.1);
    const bool sent = Send(*device_, Upgrade(':', QByteArray(16, '\0')));
    TimeScale::SetFactorForTests(0.01);
    QVERIFY(sent);
    QCOMPARE(device_->read(r, 5), IoResult::TimedOut);
    const QList<Reply> erased = Parse(Collect(*device_, 1, 2000));
    QCOMPARE(erased.size(), 1);
    QCOMPARE(erased.first().channel, std::uint8_t(':'));
    QVERIFY2(timer.elapsed() >= 195, qPrintable(QString::number(timer.elapsed())));
    QByteArray chunk0(48, '\x11');
    chunk0.replace(0, 4, QByteArray("\x00\x00\x00\x00", 4));
    QByteArray chunk1(48, '\x22');
    chunk1.replace(0, 4, QByteArray("\x2C\x00\x00\x00", 4));
    QCOMPARE(Exchange(*device_, Upgrade(';', chunk0)).channel, std::uint8_t(';'));
    QCOMPARE(Exchange(*device_, Upgrade(';', chunk1)).channel, std::uint8_t(';'));

    // MCU: head, chunks, then the finishing step with the MCU check byte.
    const QByteArray mcu = QByteArray("MCU0") + QByteArray(51, '\x33');
    QCOMPARE(Exchange(*device_, Upgrade('7', mcu.left(4))).status, std::uint8_t('Q'));
    for (const QByteArray &part : Chunks(mcu.mid(4), 48))
        QCOMPARE(Exchange(*device_, Upgrade('8', part)).status, std::uint8_t('Q'));
    const int removedBefore = removed.size();
    const Reply finish = Exchange(*device_, Upgrade('9', QByteArray(1, static_cast<char>(ImageCheck(mcu)))));
    QCOMPARE(finish.status, std::uint8_t('Q'));
    QCOMPARE(finish.channel, std::uint8_t('9'));

    const simulator::UpgradeRecord record = proc_->upgradeRecord();
    QCOMPARE(record.panelHead, QByteArray("PNL!"));
    QCOMPARE(record.panelData.size(), 144);
    QCOMPARE(record.panelData.left(104), panel.mid(4));
    QVERIFY(record.panelCheckOk);
    QVERIFY(record.erased);
    QCOMPARE(record.dspChunks.size(), 2);
    QCOMPARE(record.dspChunks.at(1), chunk1);
    QCOMPARE(record.mcuHead, QByteArray("MCU0"));
    QVERIFY(record.finishCheckOk);
    QVERIFY(record.finished);

    // It restarts into its normal firmware.
    QTRY_COMPARE(removed.size(), removedBefore + 1);
    QTRY_VERIFY(proc_->isPresent());
    QVERIFY(!proc_->inUpgradeMode());
    reopen();
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).payload, QByteArray("MPKQ-KV1.00"));
}

void TestSimulatedDevice::upgradeWithBadCheckByteNeverFinishes()
{
    device_ = backend_->open(proc_->path());
    QCOMPARE(Exchange(*device_, Upgrade('6', QByteArray(16, '\0'))).status, std::uint8_t('Q'));
    QTRY_VERIFY(!proc_->isPresent());
    reopen();
    const QByteArray panel = QByteArray("HEAD") + QByteArray(48, '\x01');
    Exchange(*device_, Upgrade('1', panel.left(4)));
    Exchange(*device_, Upgrade('2', panel.mid(4)));
    const std::uint8_t wrong = ImageCheck(panel) ^ 0x40;
    const Reply reply = Exchange(*device_, Upgrade('3', QByteArray(1, static_cast<char>(wrong))));
    QCOMPARE(reply.status, std::uint8_t('R'));
    QCOMPARE(reply.channel, std::uint8_t('3'));
    QVERIFY(!proc_->upgradeRecord().panelCheckOk);

    // A finishing step whose MCU check is wrong is refused the same way and no restart follows.
    Exchange(*device_, Upgrade('7', QByteArray("MCU1")));
    Exchange(*device_, Upgrade('8', QByteArray(48, '\x07')));
    QCOMPARE(Exchange(*device_, Upgrade('9', QByteArray(1, '\x00'))).status, std::uint8_t('R'));
    QTest::qWait(50);
    QVERIFY(proc_->isPresent());
    QVERIFY(!proc_->upgradeRecord().finished);
    QVERIFY(proc_->inUpgradeMode());
}

void TestSimulatedDevice::startUpHookInstallsOnlyWhenAsked()
{
    qunsetenv("VXR_SIMULATED_DEVICE");
    QVERIFY(!simulator::InstallFromEnvironment());
    QCOMPARE(&platform::Backend(), &platform::SystemBackend());
    qputenv("VXR_SIMULATED_DEVICE", "0");
    QVERIFY(!simulator::InstallFromEnvironment());

    qputenv("VXR_SIMULATED_DEVICE", "1");
    SimulatedBackend *installed = simulator::InstallFromEnvironment();
    QVERIFY(installed);
    QCOMPARE(&platform::Backend(), static_cast<platform::HidBackend *>(installed));
    QCOMPARE(simulator::InstallFromEnvironment(), installed);
    const QList<platform::HidDeviceInfo> devices = platform::Backend().enumerate();
    QVERIFY(!devices.isEmpty());
    QCOMPARE(devices.first().vendorId, std::uint16_t(0x0483));
    QCOMPARE(devices.first().productId, std::uint16_t(0x5750));
    QCOMPARE(devices.first().releaseNumber, std::uint16_t(0x0200));
    auto device = platform::Backend().open(devices.first().path);
    QVERIFY(device);
    QCOMPARE(Exchange(*device, Read(0, 9, 4)).payload, QByteArray("MPKQ-KV1.00"));
    device.reset();

    platform::InstallBackend(nullptr);
    qunsetenv("VXR_SIMULATED_DEVICE");
    QCOMPARE(&platform::Backend(), &platform::SystemBackend());
}

QTEST_GUILESS_MAIN(TestSimulatedDevice)
#include "test_simulated_device.moc"
