// The Linux backend on a machine without a processor, and the functions that turn udev's view of a
// hidraw node into what the link sees.

#include "platform/HidBackend.h"
#include "platform/LinuxHidBackend.h"

#include <QTest>

#include <atomic>

using platform::LinuxHidBackend;

namespace {

// Atomic because Qt may call a message handler from whichever thread logs. The tests share this
// counter, so a test that checks it sets it to zero first.
std::atomic<int> g_warnings{0};
// Stays null until initTestCase() has stored the handler that was installed before, hence the
// check before it is called.
QtMessageHandler g_previous = nullptr;

void CountWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Warning, critical and fatal messages all count; only debug and info pass uncounted.
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++g_warnings;
    // Hands each message on, so that installing the counter does not swallow the output of the
    // test run.
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

class TestLinuxBackend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { g_previous = qInstallMessageHandler(CountWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void findsNoProcessorAndFailsNowhere();
    void watchesWithoutErrors();
    void systemBackendIsTheDefault();
    void stablePathFromSyspath_data();
    void stablePathFromSyspath();
    void parseHidId_data();
    void parseHidId();
};

void TestLinuxBackend::findsNoProcessorAndFailsNowhere()
{
    g_warnings = 0;
    LinuxHidBackend backend;
    const QList<platform::HidDeviceInfo> devices = backend.enumerate();
    // The list may be empty or hold unrelated HID devices of the machine, so the checks apply to
    // whatever is found and no size is expected.
    for (const platform::HidDeviceInfo &info : devices) {
        QVERIFY(!info.path.isEmpty());
        // A path with this part would still carry the hidraw number, which is not stable across
        // restarts.
        QVERIFY(!info.path.contains(QLatin1String("/hidraw/")));
        // There is no processor on the machines that run these tests.
        QVERIFY(!(info.vendorId == 0x0483 && info.productId == 0x5750));
    }
    // Only the counts are compared, so a device plugged in or pulled between the two calls would
    // fail this line.
    QCOMPARE(backend.enumerate().size(), devices.size()); // stable
    QVERIFY(!backend.open(QString()));
    // Opening has to fail by returning null, without a warning, for an empty path, for a
    // well-formed USB interface path and for a node that exists but is no hidraw device.
    QVERIFY(!backend.open(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-9/1-9:1.0")));
    QVERIFY(!backend.open(QStringLiteral("/dev/null")));
    QCOMPARE(g_warnings.load(), 0);
}

void TestLinuxBackend::watchesWithoutErrors()
{
    // The inner block destroys the backend while watching may be on; the wait after it lets
    // messages that arrive late from the teardown still be counted.
    g_warnings = 0;
    {
        LinuxHidBackend backend;
        QTest::qWait(50);
        // Without a udev daemon there may be no monitor (isWatching() false); nothing complains.
        backend.startWatching(); // a second start does nothing
        QTest::qWait(20);
    }
    QTest::qWait(20);
    QCOMPARE(g_warnings.load(), 0);
    // The notifier has to belong to the main thread, since that decides where its queued
    // notifications are delivered.
    QCOMPARE(platform::Notifier().thread(), QCoreApplication::instance()->thread());
}

void TestLinuxBackend::systemBackendIsTheDefault()
{
    // Installing null brings back the default, so Backend() and SystemBackend() must then be the
    // same object, not just the same type.
    platform::InstallBackend(nullptr);
    QCOMPARE(&platform::Backend(), &platform::SystemBackend());
    QVERIFY(dynamic_cast<LinuxHidBackend *>(&platform::Backend()));
}

void TestLinuxBackend::stablePathFromSyspath_data()
{
    QTest::addColumn<QString>("syspath");
    QTest::addColumn<QString>("path");
    const QString usb = QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0");
    // The HID instance number and the hidraw number change on every restart; the port does not.
    QTest::newRow("usb") << usb + QStringLiteral("/0003:0483:5750.0007/hidraw/hidraw3") << usb;
    QTest::newRow("usb after restart") << usb + QStringLiteral("/0003:0483:5750.0008/hidraw/hidraw4") << usb;
    // The cut comes after the deepest port with its interface, 3-1.4.2:1.1, and not at one of the
    // hubs above it.
    QTest::newRow("behind a hub") << QStringLiteral("/sys/devices/pci0000:00/usb3/3-1/3-1.4/3-1.4.2/3-1.4.2:1.1/0003:046D:C52B.000A/hidraw/hidraw0")
                                  << QStringLiteral("/sys/devices/pci0000:00/usb3/3-1/3-1.4/3-1.4.2/3-1.4.2:1.1");
    // Without a USB interface to cut at, only /hidraw/hidraw1 goes; the HID instance .0001 stays
    // in the path.
    QTest::newRow("not on usb") << QStringLiteral("/sys/devices/virtual/misc/uhid/0005:054C:09CC.0001/hidraw/hidraw1")
                                << QStringLiteral("/sys/devices/virtual/misc/uhid/0005:054C:09CC.0001");
    QTest::newRow("already stable") << usb << usb;
}

void TestLinuxBackend::stablePathFromSyspath()
{
    QFETCH(QString, syspath);
    QFETCH(QString, path);
    QCOMPARE(platform::StablePathFromSyspath(syspath), path);
}

void TestLinuxBackend::parseHidId_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::newRow("processor") << QByteArray("0003:00000483:00005750") << true << 0x0483 << 0x5750;
    QTest::newRow("short fields") << QByteArray("0005:54C:9CC") << true << 0x054C << 0x09CC;
    // 0x10483 does not fit in 16 bits; cutting it down would give 0x0483 and pass for the
    // processor's vendor.
    QTest::newRow("vendor too large") << QByteArray("0003:00010483:00005750") << false << 0 << 0;
    QTest::newRow("two fields") << QByteArray("0003:00000483") << false << 0 << 0;
    QTest::newRow("not hex") << QByteArray("0003:zz:5750") << false << 0 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0;
}

void TestLinuxBackend::parseHidId()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, vendor);
    QFETCH(int, product);
    std::uint16_t v = 0;
    std::uint16_t p = 0;
    QCOMPARE(platform::ParseHidId(text, v, p), ok);
    // The numbers are compared only after success, so the zeros in the failing rows are
    // placeholders and say nothing about what the outputs hold then.
    if (ok) {
        QCOMPARE(int(v), vendor);
        QCOMPARE(int(p), product);
    }
}

QTEST_GUILESS_MAIN(TestLinuxBackend)
#include "test_linux_backend.moc"
