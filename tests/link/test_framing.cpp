// Request frames on the wire, their cutting into reports, and the reply assembler.

#include "link/BufDataProce.h"
#include "link/FrameAssembler.h"
#include "link/FrameFormat.h"
#include "model/DataStore.h"
#include "model/Defaults.h"

#include <QtTest>

#include <cstring>

namespace {

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Fills in the length field with RequestPayloadLength, so the golden frames below also pin that
// rule: single items and reads declare 8 bytes, even a read of a whole record.
FrameHeader Request(std::uint8_t cmd, int type, int channel, int item, int group, bool whole)
{
    FrameHeader h;
    h.cmd = cmd;
    h.group = std::uint8_t(group);
    h.dataType = std::uint8_t(type);
    h.channel = std::uint8_t(channel);
    h.item = std::uint8_t(item);
    h.length = std::uint16_t(RequestPayloadLength(cmd, type, channel, whole));
    return h;
}

// A reply frame written out byte by byte, apart from the program's own builder.
QByteArray Reply(std::uint8_t status, int group, int type, int channel, int item,
                 const QByteArray &payload)
{
    // The four start bytes lie outside the check, so the XOR begins at index 4, the status byte.
    // The length goes low byte first: a 296-byte payload (0x0128) is written as 28 01. With the
    // check and the closing AA, a frame is 16 bytes longer than its payload.
    QByteArray f = Hex("7C7C7CEE");
    const QByteArray head = QByteArray(1, char(status)) + char(0x01) + char(group) + char(type)
                            + char(channel) + char(item) + char(0) + char(0)
                            + char(payload.size() & 0xFF) + char(payload.size() >> 8);
    f += head + payload;
    char check = 0;
    for (int i = 4; i < f.size(); ++i)
        check ^= f[i];
    f += check;
    f += char(0xAA);
    return f;
}

// Drives the cutter as a sender would: load once, then take reports until NextReport returns
// false. Each report is copied into its own array, report id included. A refused frame yields an
// empty list.
QList<QByteArray> Reports(const QByteArray &frame)
{
    BufDataProce cutter;
    if (!cutter.LoadFrame(frame))
        return {};
    QList<QByteArray> out;
    while (cutter.NextReport())
        out.append(QByteArray(reinterpret_cast<const char *>(cutter.OutReport().data()),
                              platform::kReportSize));
    return out;
}

// Splits a byte stream into 64-byte report bodies, zero-padding the last.
QList<QByteArray> Bodies(const QByteArray &stream)
{
    QList<QByteArray> out;
    // A 312-byte frame gives four full bodies and a fifth with 56 frame bytes and 8 zeros; an
    // empty stream gives no bodies.
    for (int i = 0; i < stream.size(); i += 64)
        out.append(stream.mid(i, 64).leftJustified(64, '\0'));
    return out;
}

} // namespace

// BuildFrame takes its payload from the global data store, so the building tests depend on the
// values initTestCase plants there once for the whole run. The assembler tests use hand-made
// replies and don't touch the store.
class TestFraming : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void goldenFrames_data();
    void goldenFrames();
    void namesTravelFromTheEditedCopy();
    void reportCutting_data();
    void reportCutting();
    void oversizedFrameIsRefused();
    void assembler_data();
    void assembler();
    void assemblerKeepsPayloadOfLongReply();
};

void TestFraming::initTestCase()
{
    // The defaults are loaded first and then partly overwritten. In the other order they would
    // replace the planted bytes and the golden frames would no longer match.
    InitAllData();
    std::memset(&DeviceBlock, 0, sizeof DeviceBlock);
    std::memset(&DeviceSystem, 0, sizeof DeviceSystem);
    ChannelCtrl &ctrl = DeviceBlock.inputs[3].ctrl;
    ctrl.on = 1;
    ctrl.gain = 600;   // 58 02
    for (int i = 0; i < 136; ++i)
        reinterpret_cast<std::uint8_t *>(&DeviceSystem)[i] = std::uint8_t(i);
    // Each byte is i * 7 cut to 8 bits, so neighbouring bytes differ and a shifted or truncated
    // record shows up in reportCutting.
    auto *out5 = reinterpret_cast<std::uint8_t *>(&DeviceBlock.outputs[5]);
    for (int i = 0; i < 296; ++i)
        out5[i] = std::uint8_t(i * 7);
}

void TestFraming::goldenFrames_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QByteArray>("expected");

    // The payload is the control item of input 3 as planted: on = 1 gives 01 00, gain 600 = 0x0258
    // gives 58 02. The XOR from A1 through the payload is F9.
    QTest::newRow("gain item of input 3")
        << int(CmdWrite) << MusicData << 3 << 10 << 0 << false
        << Hex("7C7C7CEE A1 01 00 03 03 0A 0000 0800 01 00 58 02 00 00 00 00 F9 AA");
    QTest::newRow("identification read")
        << int(CmdRead) << SYSData << SysFirmwareId << 0 << 0 << false
        << Hex("7C7C7CEE A2 01 00 09 04 00 0000 0800 0000000000000000 A6 AA");
    // A read carries no record, so whole stays false and eight zero bytes travel; item 0x77 is
    // what asks for the complete record.
    QTest::newRow("whole-record read of output 13, group 6")
        << int(CmdRead) << OutputData << 13 << WholeRecordItem << 6 << false
        << Hex("7C7C7CEE A2 01 06 04 0D 77 0000 0800 0000000000000000 D3 AA");
    // Block 10 carries only its first 8 bytes (system bytes 64..71).
    QTest::newRow("block 10 write")
        << int(CmdWrite) << SYSData << SysIdBlock10 << 0 << 0 << false
        << Hex("7C7C7CEE A1 01 00 09 0A 00 0000 0800 4041424344454647 AB AA");
    QTest::newRow("factory reset carries zeros")
        << int(CmdWrite) << SYSData << SysFactoryReset << 0 << 0 << false
        << Hex("7C7C7CEE A1 01 00 09 60 00 0000 0800 0000000000000000 C1 AA");
}

void TestFraming::goldenFrames()
{
    QFETCH(int, cmd);
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(int, item);
    QFETCH(int, group);
    QFETCH(bool, whole);
    QFETCH(QByteArray, expected);
    const QByteArray frame =
        BufDataProce::BuildFrame(Request(std::uint8_t(cmd), type, channel, item, group, whole));
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestFraming::namesTravelFromTheEditedCopy()
{
    // The two copies get different names, so the frame shows which one was used. For group 0 it
    // must be EditBlock, with the 16th byte sent as zero: the X at the end of the edited name
    // doesn't travel.
    std::memset(DeviceBlock.header.name, 'D', 16);
    std::memcpy(EditBlock.header.name, "Edited name____X", 16);
    const QByteArray frame =
        BufDataProce::BuildFrame(Request(CmdWrite, SYSData, SysGroupName, 0, 0, false));
    QCOMPARE(frame.size(), 32);
    QCOMPARE(frame.mid(14, 16), QByteArray("Edited name____") + char(0));

    // Group numbers start at 1 for stored groups, so group 3 is StoredGroups[2]. The size 16 is
    // passed explicitly because the name contains zeros that would otherwise end the text early.
    std::memcpy(StoredGroups[2].header.name, "Preset three\0\0\0\0", 16);
    const QByteArray stored =
        BufDataProce::BuildFrame(Request(CmdWrite, SYSData, SysGroupName, 0, 3, false));
    QCOMPARE(stored.mid(14, 16), QByteArray("Preset three\0\0\0\0", 16));
}

void TestFraming::reportCutting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("lastReportBytes");

    // Frame size is the payload plus 16, and each report carries 64 of those bytes. A whole output
    // record is 296 + 16 = 312 bytes, which needs five reports, the last holding 312 - 4 * 64 =
    // 56.
    QTest::newRow("item write") << MusicData << 3 << false << 24 << 1 << 24;
    QTest::newRow("whole input record") << MusicData << 4 << true << 128 << 2 << 64;
    QTest::newRow("whole output record") << OutputData << 5 << true << 312 << 5 << 56;
    QTest::newRow("block 6") << SYSData << SysIdBlock6 << false << 64 << 1 << 64;
}

void TestFraming::reportCutting()
{
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(bool, whole);
    QFETCH(int, frameSize);
    QFETCH(int, reports);
    QFETCH(int, lastReportBytes);

    const QByteArray frame =
        BufDataProce::BuildFrame(Request(CmdWrite, type, channel, 0, 0, whole));
    QCOMPARE(frame.size(), frameSize);
    const QList<QByteArray> out = Reports(frame);
    QCOMPARE(out.size(), reports);
    QByteArray joined;
    for (const QByteArray &r : out) {
        QCOMPARE(r.size(), 65);
        QCOMPARE(r.at(0), '\0');   // report id
        joined += r.mid(1);
    }
    // The joined bytes still include the padding of the last report, so only the first frameSize
    // bytes are compared here.
    QCOMPARE(joined.left(frameSize), frame);
    // The last report is padded with zeros after the frame's end.
    const QByteArray tail = out.last().mid(1 + lastReportBytes);
    QCOMPARE(tail, QByteArray(64 - lastReportBytes, '\0'));
    // The payload starts at byte 14, after the start bytes and header, and must equal the device
    // copy of output 5 byte for byte.
    if (type == OutputData && whole)
        QCOMPARE(frame.mid(14, 296),
                 QByteArray(reinterpret_cast<const char *>(&DeviceBlock.outputs[5]), 296));
}

void TestFraming::oversizedFrameIsRefused()
{
    BufDataProce cutter;
    QVERIFY(!cutter.LoadFrame(QByteArray(BufDataProce::kSendBufferSize + 1, 'x')));
    // A refused load must leave nothing to send, otherwise part of the frame would go out.
    QVERIFY(!cutter.NextReport());
    // Exactly kSendBufferSize bytes are still accepted, and the cutter doesn't look for a valid
    // frame in them. At 64 bytes a report, seven reports fit a size from 385 to 448.
    QVERIFY(cutter.LoadFrame(QByteArray(BufDataProce::kSendBufferSize, 'x')));
    int n = 0;
    while (cutter.NextReport())
        ++n;
    QCOMPARE(n, 7);
}

void TestFraming::assembler_data()
{
    QTest::addColumn<QList<QByteArray>>("reports");   // 64-byte report bodies
    QTest::addColumn<QList<int>>("completesAt");      // report indices that complete a frame
    QTest::addColumn<int>("lastChannel");

    // The two replies differ in channel, 2 and 52, so lastChannel tells which of them the
    // assembler completed.
    const QByteArray a = Reply('Q', 0, 9, 2, 0, QByteArray(8, '\0'));
    const QByteArray b = Reply('S', 0, 9, 52, 0, Hex("0300000000000000"));
    QByteArray badCheck = a;
    // The check is the second byte from the end. Flipping one bit spoils it while the closing AA
    // stays right, so this row and the bad end row each test one condition.
    badCheck[badCheck.size() - 2] = char(badCheck.at(badCheck.size() - 2) ^ 0x01);
    QByteArray badEnd = a;
    badEnd[badEnd.size() - 1] = char(0xAB);

    // The junk in the next row holds two 7C bytes followed by EE, one short of a start, and must
    // not be taken for a header.
    QTest::newRow("one report") << Bodies(a) << QList<int>{0} << 2;
    QTest::newRow("junk before the sync")
        << Bodies(Hex("00 13 7C 7C EE 55 AA 01") + a) << QList<int>{0} << 2;
    {
        // Three sync bytes close one report, the mark opens the next.
        QByteArray first = QByteArray(61, '\x11') + Hex("7C7C7C");
        // Dropping three bytes makes this report begin with EE, so the frame is found only if the
        // assembler remembers the 7C run from the previous report.
        QByteArray second = a.mid(3).leftJustified(64, '\0');
        QTest::newRow("sync carried across reports")
            << QList<QByteArray>{first, second} << QList<int>{1} << 2;
    }
    // An extra 7C before the start makes the assembler miss the frame in report 0; the regular
    // frame in report 1 is the one completed.
    QTest::newRow("four sync bytes then the mark")
        << QList<QByteArray>{QByteArray(Hex("7C") + a).leftJustified(64, '\0'),
                             b.leftJustified(64, '\0')}
        << QList<int>{1} << 52;
    QTest::newRow("bad check dropped, next frame taken")
        << QList<QByteArray>{badCheck.leftJustified(64, '\0'), b.leftJustified(64, '\0')}
        << QList<int>{1} << 52;
    QTest::newRow("bad end dropped, next frame taken")
        << QList<QByteArray>{badEnd.leftJustified(64, '\0'), b.leftJustified(64, '\0')}
        << QList<int>{1} << 52;
    // Whatever follows a finished frame in the same report goes with the reset.
    QTest::newRow("second frame in the same report is dropped")
        << Bodies(a + b) << QList<int>{0} << 2;
    {
        // Length bytes FF 7F read low byte first as 0x7FFF. The header has to be dropped at once:
        // waiting for that many bytes would swallow the good frame in the next report.
        QByteArray huge = Hex("7C7C7CEE 53 01 00 04 00 77 0000 FF7F");   // 32767 bytes
        QTest::newRow("declared length beyond the buffer")
            << QList<QByteArray>{huge.leftJustified(64, '\0'), a.leftJustified(64, '\0')}
            << QList<int>{1} << 2;
    }
    QTest::newRow("zeros are no frame") << QList<QByteArray>{QByteArray(64, '\0')} << QList<int>{}
                                        << -1;
}

void TestFraming::assembler()
{
    QFETCH(QList<QByteArray>, reports);
    QFETCH(QList<int>, completesAt);
    QFETCH(int, lastChannel);

    FrameAssembler assembler;
    QList<int> completed;
    // Stays -1 when no frame completes, which is what the row of zeros expects.
    int channel = -1;
    for (int i = 0; i < reports.size(); ++i) {
        QCOMPARE(reports[i].size(), 64);
        if (assembler.feed(reinterpret_cast<const std::uint8_t *>(reports[i].constData()), 64)) {
            completed.append(i);
            channel = assembler.header().channel;
        }
    }
    QCOMPARE(completed, completesAt);
    QCOMPARE(channel, lastChannel);
}

void TestFraming::assemblerKeepsPayloadOfLongReply()
{
    QByteArray record(296, '\0');
    for (int i = 0; i < record.size(); ++i)
        record[i] = char(i * 13 + 1);
    // 296 payload bytes make a 312-byte frame, hence five bodies. feed must return true on the
    // fifth alone, and header and payload are read after that.
    const QByteArray frame = Reply('S', 0, OutputData, 13, WholeRecordItem, record);
    FrameAssembler assembler;
    const QList<QByteArray> bodies = Bodies(frame);
    QCOMPARE(bodies.size(), 5);
    for (int i = 0; i < bodies.size(); ++i) {
        const bool done =
            assembler.feed(reinterpret_cast<const std::uint8_t *>(bodies[i].constData()), 64);
        QCOMPARE(done, i == bodies.size() - 1);
    }
    QCOMPARE(assembler.header().cmd, std::uint8_t('S'));
    QCOMPARE(assembler.header().item, std::uint8_t(WholeRecordItem));
    QCOMPARE(assembler.payloadLength(), 296);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(assembler.payload()), 296), record);
}

QTEST_GUILESS_MAIN(TestFraming)
#include "test_framing.moc"
