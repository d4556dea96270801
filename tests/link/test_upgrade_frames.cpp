// The upgrade frames as the step machines build them, without a device: chunk boundaries, the
// 0xFF fill, the address bytes that survive in a short last DSP chunk, images shorter than
// their head, and a stopped engine that queues nothing.

#include "link/DataCommunication.h"
#include "link/FrameFormat.h"
#include "model/DataStore.h"

#include <QtTest>

namespace {

// Reaches the step machines of an engine whose thread never runs.
class Probe : public DataCommunication {
public:
    using DataCommunication::ChooseUpgradeFrames;

    // Runs the machines until they queue nothing more; every frame as "<sub-command>:<hex
    // payload>".
    QStringList Drain()
    {
        QStringList out;
        // The bound turns a machine that never goes quiet into a failed comparison instead of a
        // hang.
        for (int guard = 0; guard < 100; ++guard) {
            ChooseUpgradeFrames();
            // The list is a value of its own, so popping frames below does not disturb the loop
            // over it.
            const QList<QByteArray> frames = PendingFrames();
            if (frames.isEmpty())
                break;
            for (const QByteArray &f : frames) {
                // The length is stored low byte first. Without the casts a byte of 0x80 or more
                // could turn negative and spoil the sum.
                const int len = std::uint8_t(f[FrameLengthPos]) | (std::uint8_t(f[FrameLengthPos + 1]) << 8);
                out.append(QString(QChar::fromLatin1(f[FrameChannelPos])) + ':'
                           + QString::fromLatin1(f.mid(FrameHeadSize, len).toHex()));
                // One pop per listed frame empties the queue, so the next round shows only what
                // the machines add.
                PopFrame();
            }
        }
        return out;
    }
};

// Rising bytes make a shifted or repeated chunk visible in the hex: Bytes(3, 0x61) gives 61 62 63.
QByteArray Bytes(int n, int first)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(first + i);
    return b;
}

QString Hex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex());
}

// Two digits per byte, so Ff(47) is 94 characters long.
QString Ff(int n)
{
    return QString(n * 2, QLatin1Char('f'));
}

QString Zeros(int n)
{
    return QString(n * 2, QLatin1Char('0'));
}

// The transfer state is global and outlives a test. The two check bytes differ, so the hex tells
// which one a frame carries: a5 for the panel, 5a in the finishing step.
void Reset()
{
    StoreGuard guard;
    PanelImage.clear();
    DspImage.clear();
    McuImage.clear();
    Upgrade.SyncBurstPending = false;
    Upgrade.PanelStep = 0;
    Upgrade.DspStep = 0;
    Upgrade.McuStep = 0;
    Upgrade.DspAddress = 0;
    Upgrade.PanelCheckByte = 0xA5;
    Upgrade.McuCheckByte = 0x5A;
}

} // namespace

class TestUpgradeFrames : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row too, so each row starts from step 0 with empty
    // images.
    void init() { Reset(); }
    void chunks_data();
    void chunks();
    void stoppedEngineQueuesNothing();
};

void TestUpgradeFrames::chunks_data()
{
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<QByteArray>("dsp");
    QTest::addColumn<QByteArray>("mcu");
    QTest::addColumn<int>("dspStep");
    QTest::addColumn<int>("mcuStep");
    QTest::addColumn<uint>("dspAddress");
    QTest::addColumn<QStringList>("expected");

    const QByteArray none;
    const QString enter = "6:" + Zeros(16);
    // Rows without an MCU image expect this check byte as well.
    const QString finish = QStringLiteral("9:5a");
    const QByteArray b48 = Bytes(48, 0x10);
    const QByteArray b49 = Bytes(49, 0x10);

    // 4 head bytes and 48 data bytes: the full chunk must not be followed by one of pure fill.
    QTest::newRow("panel: exactly one chunk, no fill")
        << (Bytes(4, 1) + b48) << none << none << 0 << 0 << 0u
        << QStringList{enter, enter, "1:" + Hex(Bytes(4, 1)), "2:" + Hex(b48), "3:a5", finish};
    QTest::newRow("panel: one byte more than a chunk")
        << (Bytes(4, 1) + b49) << none << none << 0 << 0 << 0u
        << QStringList{enter, enter, "1:" + Hex(Bytes(4, 1)), "2:" + Hex(b48),
                       "2:" + Hex(b49.right(1)) + Ff(47), "3:a5", finish};
    // With no data behind the head, one chunk made entirely of fill is still expected.
    QTest::newRow("panel: head only")
        << Bytes(4, 1) << none << none << 0 << 0 << 0u
        << QStringList{enter, enter, "1:" + Hex(Bytes(4, 1)), "2:" + Ff(48), "3:a5", finish};
    // A head image cut short is refused before the transfer; the machines still never read
    // past its end.
    QTest::newRow("MCU: shorter than its head")
        << none << none << Bytes(2, 7) << 0 << 0 << 0u
        << QStringList{enter, "7:" + Hex(Bytes(2, 7)) + Zeros(2), "8:" + Ff(48), finish};

    // The last DSP chunk writes its bytes from payload byte 0 over the address; address bytes
    // behind fewer than four image bytes remain.
    const uint addr = 0x0A0B0C0D;
    // The address lies low byte first as 0d 0c 0b 0a. The single image byte 61 replaces 0d, and 44
    // zeros complete the 48 bytes.
    QTest::newRow("DSP: last chunk of 1 byte")
        << none << Bytes(1, 0x61) << none << 1 << 1 << addr
        << QStringList{";:61" + QStringLiteral("0c0b0a") + Zeros(44), finish};
    QTest::newRow("DSP: last chunk of 3 bytes")
        << none << Bytes(3, 0x61) << none << 1 << 1 << addr
        << QStringList{";:616263" + QStringLiteral("0a") + Zeros(44), finish};
    QTest::newRow("DSP: last chunk of 4 bytes")
        << none << Bytes(4, 0x61) << none << 1 << 1 << addr
        << QStringList{";:61626364" + Zeros(44), finish};
    // 44 bytes would fit behind an address, but as the last chunk they start at payload byte 0,
    // which leaves four zeros at the end.
    QTest::newRow("DSP: last chunk of 44 bytes")
        << none << Bytes(44, 0x20) << none << 1 << 1 << addr
        << QStringList{";:" + Hex(Bytes(44, 0x20)) + Zeros(4), finish};
    // The second address is 0x0A0B0C39. Image byte 4c covers its low byte, and as the addition
    // carries nothing over, 0c 0b 0a follow unchanged.
    QTest::newRow("DSP: 45 bytes, the address advances by 44")
        << none << Bytes(45, 0x20) << none << 1 << 1 << addr
        << QStringList{";:0d0c0b0a" + Hex(Bytes(44, 0x20)),
                       ";:" + Hex(Bytes(1, 0x20 + 44)) + QStringLiteral("0c0b0a") + Zeros(44), finish};
    // DspStep 0 begins with the start command, while McuStep 1 skips the MCU's own. In "::" the
    // first colon is the sub-command, the second the separator.
    QTest::newRow("DSP then MCU: the MCU finishes, without a start of its own")
        << none << Bytes(4, 0x61) << Bytes(5, 0x70) << 0 << 1 << 0u
        << QStringList{enter, "::" + Zeros(16), ";:61626364" + Zeros(44),
                       "7:" + Hex(Bytes(4, 0x70)), "8:" + Hex(Bytes(1, 0x74)) + Ff(47), finish};
}

void TestUpgradeFrames::chunks()
{
    QFETCH(QByteArray, panel);
    QFETCH(QByteArray, dsp);
    QFETCH(QByteArray, mcu);
    QFETCH(int, dspStep);
    QFETCH(int, mcuStep);
    QFETCH(uint, dspAddress);
    QFETCH(QStringList, expected);

    {
        // The inner block releases the store lock before Drain runs the machines.
        StoreGuard guard;
        PanelImage = panel;
        DspImage = dsp;
        McuImage = mcu;
    }
    Upgrade.DspStep = dspStep;
    Upgrade.McuStep = mcuStep;
    Upgrade.DspAddress = dspAddress;
    Probe probe;
    // Comparing the whole list also proves the order and that nothing follows the finishing step.
    QCOMPARE(probe.Drain(), expected);
    StoreGuard guard;
    QVERIFY(PanelImage.isEmpty() && DspImage.isEmpty() && McuImage.isEmpty());
}

void TestUpgradeFrames::stoppedEngineQueuesNothing()
{
    {
        StoreGuard guard;
        // A waiting image gives the engine something to send, so an empty queue can be put down to
        // the stop.
        McuImage = Bytes(100, 1);
    }
    Probe probe;
    probe.StopComm();
    probe.ChooseUpgradeFrames();
    QVERIFY(probe.PendingFrames().isEmpty());
}

QTEST_GUILESS_MAIN(TestUpgradeFrames)
#include "test_upgrade_frames.moc"
