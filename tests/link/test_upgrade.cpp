// The firmware transfer against the simulated processor: the frames of every kind of file,
// chunks, addresses and check bytes, the restarts and reopens at the same path, progress, and
// the failure and stop paths (a clear failure, no hang, nothing sent afterwards).

#include "LinkFixture.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>

using namespace linktest;

namespace {

constexpr double kTimeFactor = 0.05;

QByteArray Pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

// The simulated processor's check of an image: 0x12 XOR every byte after the head.
int CheckOf(const QByteArray &image)
{
    std::uint8_t x = 0x12;
    for (int i = 4; i < image.size(); ++i)
        x ^= std::uint8_t(image[i]);
    return x;
}

QByteArray Padded(const QByteArray &data, int chunk)
{
    QByteArray out = data;
    const int rest = data.size() % chunk;
    if (rest != 0 || data.isEmpty())
        out.append(chunk - rest, char(0xFF));
    return out;
}

// Payload length of each sub-command on the wire.
int LengthOf(char sub)
{
    switch (sub) {
    case '6': case ':': return 16;
    case '1': case '7': return 4;
    case '3': case '9': return 1;
    default: return 48;
    }
}

enum Images { PanelDspMcu, McuOnly, DspOnly, PanelOnly, PanelMcu, PanelDsp, DspMcu, ShortPanel, NoImage };

// The images the tests send: a panel of 4 + 100 bytes, a DSP image of 100 bytes, an MCU image
// of 4 + 60 bytes.
const QByteArray kPanel = Pattern(104, 3);
const QByteArray kDsp = Pattern(100, 50);
const QByteArray kMcu = Pattern(64, 101);
constexpr int kStepTotal = 77;

// Fills the transfer state as the upgrade dialog leaves it.
void Prepare(Images kind, LinkFixture &fx)
{
    // The processor comes back long before the engine's restart wait is over.
    fx.proc->setRestartMs(500);
    const bool panel = kind == PanelDspMcu || kind == PanelOnly || kind == PanelMcu || kind == PanelDsp;
    const bool dsp = kind == PanelDspMcu || kind == DspOnly || kind == PanelDsp || kind == DspMcu;
    const bool mcu = kind == PanelDspMcu || kind == McuOnly || kind == PanelMcu || kind == DspMcu;
    {
        StoreGuard guard;
        PanelImage = panel ? kPanel : kind == ShortPanel ? QByteArray("\x01\x02\x03", 3) : QByteArray();
        DspImage = dsp ? kDsp : QByteArray();
        McuImage = mcu ? kMcu : QByteArray();
    }
    Upgrade.SyncBurstPending = true;
    Upgrade.PanelStep = 0;
    Upgrade.DspStep = 0;
    Upgrade.McuStep = (dsp || (mcu && panel)) ? 1 : 0;
    Upgrade.DspAddress = 0;
    Upgrade.PanelCheckByte = CheckOf(kPanel);
    Upgrade.McuCheckByte = CheckOf(kMcu);
    Upgrade.UpgradeStepTotal = kStepTotal;
    ReopenPaths = QStringList{fx.proc->path()};
    ReopenPathIndex = 0;
}

// A HID device that spoils the first reply to one sub-command: drops it or changes its echo.
struct Tamper {
    char sub = 0;        // 0: nothing
    char echo = 0;       // 0: drop the reply, else the sub-command it is made to carry
    std::atomic<bool> used{false};
};

class TamperingDevice : public platform::HidDevice {
public:
    TamperingDevice(std::unique_ptr<platform::HidDevice> inner, Tamper &t)
        : m_inner(std::move(inner)), m_tamper(t) {}
    QString path() const override { return m_inner->path(); }
    platform::IoResult write(const platform::Report &r, int t) override
    {
        return m_inner->write(r, t);
    }
    platform::IoResult waitWrite(int t) override { return m_inner->waitWrite(t); }
    platform::IoResult read(platform::Report &r, int t) override
    {
        const platform::IoResult res = m_inner->read(r, t);
        if (res != platform::IoResult::Immediate && res != platform::IoResult::AfterWait)
            return res;
        // A reply frame starts at report byte 1: 7C 7C 7C EE status addr group type channel.
        if (m_tamper.sub == 0 || r[4] != 0xEE || r[9] != std::uint8_t(m_tamper.sub)
            || m_tamper.used.exchange(true))
            return res;
        if (m_tamper.echo == 0) {
            r.fill(0);
            return platform::IoResult::TimedOut;
        }
        r[9] = std::uint8_t(m_tamper.echo);
        const int len = r[13] | (r[14] << 8);
        std::uint8_t x = 0;
        for (int i = 5; i < 15 + len; ++i)
            x ^= r[i];
        r[15 + len] = x;
        return res;
    }
    void purge() override { m_inner->purge(); }
    void cancel() override { m_inner->cancel(); }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<platform::HidDevice> m_inner;
    Tamper &m_tamper;
};

class TamperingBackend : public platform::HidBackend {
public:
    explicit TamperingBackend(platform::HidBackend &inner) : m_inner(inner) {}
    QList<platform::HidDeviceInfo> enumerate() override { return m_inner.enumerate(); }
    std::unique_ptr<platform::HidDevice> open(const QString &path) override
    {
        auto dev = m_inner.open(path);
        if (!dev)
            return nullptr;
        return std::make_unique<TamperingDevice>(std::move(dev), tamper);
    }
    Tamper tamper;

private:
    platform::HidBackend &m_inner;
};

// Plays the main window's part: opens the chosen processor, starts the engine in upgrade mode,
// answers the reopen request (blocking, as the window's connection is) and ends the upgrade.
// A removal while the processor restarts as told (start command, finishing step) only marks
// the device closed; the engine decides from the replies whether the step succeeded.
class UpgradeHost : public QObject {
public:
    explicit UpgradeHost(HID_UsbTool &usb) : m_usb(usb)
    {
        connect(&platform::Notifier(), &platform::DeviceNotifier::deviceRemoved, this,
                &UpgradeHost::removed);
    }
    ~UpgradeHost() override { destroy(); }

    bool start()
    {
        DevicePath = ReopenPaths.value(ReopenPathIndex);
        if (!m_usb.IsPathFree(DevicePath) || !m_usb.OpenUsbDevice())
            return false;
        UpgradeMode = 1;
        UpgradeRunning = 1;
        CommEnabled = true;
        running = true;
        engine = std::make_unique<DataCommunication>();
        if (beforeConnect)
            beforeConnect(engine.get());
        DataCommunication *e = engine.get();
        connect(e, &DataCommunication::USB_Closed, this, [this] {
            ++closed;
            if (stopOnClosed)
                finish(false);
        });
        connect(e, &DataCommunication::submitPersent, this, [this](int v) { progress.append(v); });
        connect(e, &DataCommunication::showHexProcess, this, [this](const QString &s) { texts.append(s); });
        connect(e, &DataCommunication::ReOpenUSB, this, [this] {
            ++reopens;
            if (!running)
                return;   // the link is already down
            reopenedPaths.append(ReopenPaths.value(ReopenPathIndex));
            if (!m_usb.ReOpenUsbDevice() && stopOnReopenFailure)
                finish(false);
        }, Qt::BlockingQueuedConnection);
        connect(e, &DataCommunication::closeUpDateHex, this, [this] {
            ++done;
            if (stopOnDone)
                finish(true);
        });
        engine->start();
        return true;
    }

    // Waits for success or failure.
    bool waitForEnd(int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (done == 0 && closed == 0 && failed == 0 && t.elapsed() < ms)
            QTest::qWait(5);
        return done + closed + failed > 0;
    }

    void finish(bool ok)
    {
        if (!running)
            return;
        running = false;
        UpgradeMode = 0;
        UpgradeRunning = 0;
        if (engine)
            engine->StopComm();
        m_usb.CloseUsb();
        if (!ok)
            ++failed;
    }

    // Stops and deletes the engine; returns how long the deletion took.
    qint64 destroy()
    {
        finish(true);
        QElapsedTimer t;
        t.start();
        engine.reset();
        return t.elapsed();
    }

    std::unique_ptr<DataCommunication> engine;
    std::function<void(DataCommunication *)> beforeConnect;
    std::function<void()> onRestart;
    bool stopOnClosed = true;
    bool stopOnDone = true;
    bool stopOnReopenFailure = true;
    bool running = false;
    int closed = 0, done = 0, failed = 0, reopens = 0;
    QList<int> progress;
    QStringList texts;
    QStringList reopenedPaths;

private:
    void removed(const QString &path)
    {
        if (!running || path.compare(DevicePath, Qt::CaseInsensitive) != 0 || !DeviceOpen)
            return;
        const int cmd = Upgrade.CurrentUpgradeCommand.load();
        if (cmd == UpgEnter || cmd == UpgFinish) {
            DeviceOpen = false;
            if (cmd == UpgEnter && onRestart)
                onRestart();
            return;
        }
        if (cmd == SyncBurst)
            return;
        finish(false);
    }

    HID_UsbTool &m_usb;
};

QByteArray SubCommands(const QList<simulator::ReceivedFrame> &frames)
{
    QByteArray out;
    for (const simulator::ReceivedFrame &f : frames)
        out.append(char(f.channel));
    return out;
}

QList<int> Counting(int n)
{
    QList<int> out;
    for (int i = 1; i <= n; ++i)
        out.append(i);
    return out;
}

// Waits `ms` and tells whether the processor received anything meanwhile.
bool QuietFor(const LinkFixture &fx, int ms)
{
    const int before = fx.proc->receivedFrameCount();
    const int syncBefore = fx.proc->syncReportCount();
    QTest::qWait(ms);
    return fx.proc->receivedFrameCount() == before && fx.proc->syncReportCount() == syncBefore;
}

} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT

private slots:
    void transfer_data();
    void transfer();
    void faults_data();
    void faults();
    void secondTransferStartsClean();
    void stopDuringTheRestartWait();
    void deleteWhileTheReopenIsPending();
};

void TestUpgrade::transfer_data()
{
    QTest::addColumn<int>("images");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("panel, DSP and MCU") << int(PanelDspMcu) << QByteArray("66122236:;;;7889");
    QTest::newRow("MCU only") << int(McuOnly) << QByteArray("67889");
    QTest::newRow("DSP only") << int(DspOnly) << QByteArray("6:;;;9");
    QTest::newRow("panel only") << int(PanelOnly) << QByteArray("66122239");
    QTest::newRow("panel and MCU") << int(PanelMcu) << QByteArray("66122237889");
    QTest::newRow("panel and DSP") << int(PanelDsp) << QByteArray("66122236:;;;9");
    QTest::newRow("DSP and MCU") << int(DspMcu) << QByteArray("6:;;;7889");
}

void TestUpgrade::transfer()
{
    QFETCH(int, images);
    QFETCH(QByteArray, expected);

    LinkFixture fx(kTimeFactor);
    const QString path = fx.proc->path();
    Prepare(Images(images), fx);
    UpgradeHost host(fx.usb);
    host.stopOnDone = false;   // the engine alone must find nothing more to send
    // A request left in the queue by an earlier use must not be sent with a sub-command.
    host.beforeConnect = [](DataCommunication *e) { e->QueueReadCmd(SYSData, SysPollMeter, 0, 0, 0); };
    QVERIFY(host.start());
    QVERIFY(host.waitForEnd());
    QCOMPARE(host.closed, 0);
    QCOMPARE(host.done, 1);
    QVERIFY(QuietFor(fx, 300));

    const QList<simulator::ReceivedFrame> frames = fx.frames();
    QCOMPARE(SubCommands(frames), expected);
    for (const simulator::ReceivedFrame &f : frames) {
        QVERIFY(f.valid);
        const Req got{f.command, f.dataType, 0, f.item, f.group, f.length};
        const Req want{CmdWrite, SYSData, 0, 0, 0, LengthOf(char(f.channel))};
        QCOMPARE(got, want);
        if (f.channel == '6' || f.channel == ':')
            QCOMPARE(f.payload, QByteArray(16, '\0'));
    }
    QVERIFY(fx.proc->syncReportCount() > 0);
    QCOMPARE(host.texts.count(QStringLiteral("连接Usb")), 1);
    QCOMPARE(host.texts.count(QStringLiteral("擦除中...")), int(expected.contains(':')));

    // What the processor made of it.
    const simulator::UpgradeRecord rec = fx.proc->upgradeRecord();
    const int enters = int(expected.count('6'));
    QCOMPARE(rec.enterCount, enters);
    QVERIFY(rec.finished);
    QVERIFY(rec.finishCheckOk);
    QCOMPARE(rec.finishCheck, Upgrade.McuCheckByte);
    if (expected.contains('1')) {
        QCOMPARE(rec.panelHead, kPanel.left(4));
        // 100 bytes: chunks of 48, 48 and 4, the last one filled up with 44 bytes 0xFF.
        QCOMPARE(rec.panelData, Padded(kPanel.mid(4), 48));
        QCOMPARE(rec.panelData.right(44), QByteArray(44, char(0xFF)));
        QVERIFY(rec.panelCheckOk);
        QCOMPARE(rec.panelCheck, Upgrade.PanelCheckByte);
    }
    if (expected.contains(';')) {
        // Addressed chunks at 0 and 44, then the last 12 bytes from payload byte 0.
        QCOMPARE(rec.dspChunks.size(), 3);
        QCOMPARE(rec.dspChunks[0], QByteArray(4, '\0') + kDsp.mid(0, 44));
        QCOMPARE(rec.dspChunks[1], QByteArray("\x2c\0\0\0", 4) + kDsp.mid(44, 44));
        QCOMPARE(rec.dspChunks[2], kDsp.mid(88) + QByteArray(36, '\0'));
    }
    if (expected.contains('7')) {
        QCOMPARE(rec.mcuHead, kMcu.left(4));
        QCOMPARE(rec.mcuData, Padded(kMcu.mid(4), 48));
    }
    {
        StoreGuard guard;
        QVERIFY(PanelImage.isEmpty() && DspImage.isEmpty() && McuImage.isEmpty());
    }

    // Every start command: a restart, then the reopen of the same processor.
    QCOMPARE(host.reopens, enters);
    QCOMPARE(host.reopenedPaths, QStringList(QVector<QString>(enters, path).toList()));
    QCOMPARE(DevicePath, path);

    // One progress step per reply, then the total with the reply to the finishing step.
    QCOMPARE(host.progress, Counting(expected.size()) << kStepTotal);
}

void TestUpgrade::faults_data()
{
    QTest::addColumn<int>("images");
    QTest::addColumn<char>("tamperSub");
    QTest::addColumn<char>("tamperEcho");
    QTest::addColumn<bool>("wrongCheck");
    QTest::addColumn<bool>("unplugOnRestart");
    QTest::addColumn<bool>("windowDropsOnReopenFailure");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("reply to a chunk carries the head's sub-command")
        << int(McuOnly) << '8' << '7' << false << false << false << QByteArray("678") << false;
    QTest::newRow("reply to a panel chunk carries '1'")
        << int(PanelOnly) << '2' << '1' << false << false << false << QByteArray("6612") << false;
    QTest::newRow("no reply to a chunk")
        << int(McuOnly) << '8' << '\0' << false << false << false << QByteArray("678") << false;
    QTest::newRow("no reply to the finishing step")
        << int(DspOnly) << '9' << '\0' << false << false << false << QByteArray("6:;;;9") << false;
    QTest::newRow("processor refuses the image")
        << int(McuOnly) << '\0' << '\0' << true << false << false << QByteArray("67889") << false;
    QTest::newRow("unplugged while restarting, the window drops the link")
        << int(McuOnly) << '\0' << '\0' << false << true << true << QByteArray("6") << false;
    QTest::newRow("unplugged while restarting, the reopen just fails")
        << int(McuOnly) << '\0' << '\0' << false << true << false << QByteArray("6") << false;
    QTest::newRow("panel image shorter than its head")
        << int(ShortPanel) << '\0' << '\0' << false << false << false << QByteArray() << false;
    QTest::newRow("no image at all")
        << int(NoImage) << '\0' << '\0' << false << false << false << QByteArray() << false;
    // The processor may restart before its answer to the start command is read.
    QTest::newRow("no reply to the start command")
        << int(McuOnly) << '6' << '\0' << false << false << false << QByteArray("67889") << true;
}

void TestUpgrade::faults()
{
    QFETCH(int, images);
    QFETCH(char, tamperSub);
    QFETCH(char, tamperEcho);
    QFETCH(bool, wrongCheck);
    QFETCH(bool, unplugOnRestart);
    QFETCH(bool, windowDropsOnReopenFailure);
    QFETCH(QByteArray, expected);
    QFETCH(bool, succeeds);

    LinkFixture fx(kTimeFactor);
    TamperingBackend tampering(*fx.backend);
    tampering.tamper.sub = tamperSub;
    tampering.tamper.echo = tamperEcho;
    platform::InstallBackend(&tampering);
    Prepare(Images(images), fx);
    if (wrongCheck)
        Upgrade.McuCheckByte ^= 0x5A;

    UpgradeHost host(fx.usb);
    // Left running after a failure: the engine itself must send nothing more.
    host.stopOnClosed = false;
    host.stopOnReopenFailure = windowDropsOnReopenFailure;
    if (unplugOnRestart)
        host.onRestart = [&fx] { fx.proc->unplug(); };
    QVERIFY(host.start());
    QVERIFY(host.waitForEnd());
    QVERIFY(QuietFor(fx, 400));

    QCOMPARE(SubCommands(fx.frames()), expected);
    QCOMPARE(host.done, int(succeeds));
    if (succeeds) {
        QCOMPARE(host.closed, 0);
    } else if (windowDropsOnReopenFailure) {
        QCOMPARE(host.failed, 1);
        QCOMPARE(host.closed, 0);   // a stopped engine reports nothing
    } else {
        QCOMPARE(host.closed, 1);
        QVERIFY(host.engine->IsHalted());
        QVERIFY(host.engine->PendingFrames().isEmpty());
    }
    if (expected.isEmpty())
        QCOMPARE(fx.proc->syncReportCount(), 0);   // refused before the processor saw anything
    QVERIFY(host.destroy() < 2000);
    platform::InstallBackend(nullptr);
}

void TestUpgrade::secondTransferStartsClean()
{
    // Two upgrades in one run against the same processor: what the first one sent must not
    // decide whether the second one finishes.
    LinkFixture fx(kTimeFactor);
    Prepare(McuOnly, fx);
    {
        UpgradeHost first(fx.usb);
        QVERIFY(first.start());
        QVERIFY(first.waitForEnd());
        QCOMPARE(first.done, 1);
    }
    QTRY_VERIFY(fx.proc->isPresent() && !fx.proc->inUpgradeMode());
    Prepare(DspOnly, fx);
    Upgrade.McuCheckByte = CheckOf(QByteArray());   // a file without an MCU image
    UpgradeHost second(fx.usb);
    QVERIFY(second.start());
    QVERIFY(second.waitForEnd());
    QCOMPARE(second.closed, 0);
    QCOMPARE(second.done, 1);
    const simulator::UpgradeRecord rec = fx.proc->upgradeRecord();
    QVERIFY(rec.finished);
    QCOMPARE(rec.enterCount, 1);
    QVERIFY(rec.mcuHead.isEmpty() && rec.mcuData.isEmpty());
    QCOMPARE(rec.dspChunks.size(), 3);
}

void TestUpgrade::stopDuringTheRestartWait()
{
    // A restart wait of 6.75 s, to be cut short.
    LinkFixture fx(0.5);
    Prepare(McuOnly, fx);
    UpgradeHost host(fx.usb);
    QVERIFY(host.start());
    QTRY_COMPARE_WITH_TIMEOUT(host.progress, QList<int>{1}, 10000);
    QTest::qWait(100);

    host.finish(false);
    QVERIFY(host.engine->PendingFrames().isEmpty());
    QVERIFY(host.destroy() < 2000);
    QCOMPARE(host.reopens, 0);   // no reopen request once stopping
    QCOMPARE(SubCommands(fx.frames()), QByteArray("6"));
}

void TestUpgrade::deleteWhileTheReopenIsPending()
{
    // The worker is blocked in the reopen request while the user-interface thread, before it
    // gets back to its event loop, stops the engine and deletes it at once.
    LinkFixture fx(kTimeFactor);
    Prepare(McuOnly, fx);
    UpgradeHost host(fx.usb);
    std::atomic<bool> asked{false};
    host.beforeConnect = [&asked](DataCommunication *e) {
        QObject::connect(e, &DataCommunication::ReOpenUSB, e, [&asked] { asked = true; },
                         Qt::DirectConnection);
    };
    QVERIFY(host.start());
    QTRY_COMPARE_WITH_TIMEOUT(host.progress, QList<int>{1}, 10000);
    QElapsedTimer t;
    t.start();
    while (!asked && t.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));   // no events processed
    QVERIFY(asked);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    host.finish(false);
    QVERIFY(host.destroy() < 5000);
    QCOMPARE(host.reopens, 1);   // answered, and found the link down
    QVERIFY(host.reopenedPaths.isEmpty());
    QVERIFY(!fx.proc->isOpen());
    QVERIFY(QuietFor(fx, 200));
    QCOMPARE(SubCommands(fx.frames()), QByteArray("6"));
}

QTEST_GUILESS_MAIN(TestUpgrade)
#include "test_upgrade.moc"
