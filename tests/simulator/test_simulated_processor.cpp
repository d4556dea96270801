// The simulated processor seen through raw report exchanges: frames built by hand go in, the
// reply reports are taken apart byte by byte.

#include "SimWire.h"
#include "SimulatedBench.h"

#include "model/TimeScale.h"
#include "simulator/FactoryDefaults.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using platform::IoResult;
using platform::Report;
using simulator::SimulatedBackend;
using simulator::SimulatedProcessor;
using namespace simwire;

namespace {

// Fills byte i with (i * 7 + seed) mod 256, so Pattern(8, 99) starts 99, 106, 113. Because 7 is
// odd, a value returns only after 256 bytes, and a slice taken at a slightly wrong offset does not
// match. Expected values in the tests are rebuilt from the same size and seed, so changing the
// formula changes both sides together.
QByteArray Pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return bytes;
}

} // namespace

// Each test talks to one simulated processor through device_: it sends a request built by Read or
// Write, takes the reply apart, and often checks the processor's own state through proc_ as well.
// backend_, proc_ and device_ come from the base class and are renewed around every test, so
// settings and faults made in one test are not meant to reach the next.
class TestSimulatedProcessor : public SimulatedBench {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, whereas init() and cleanup() run around each
    // test function and each data row. Reply delays are still expected in real milliseconds, as
    // replyDelayMakesTheReadWait measures.
    void initTestCase() { TimeScale::SetFactorForTests(0.01); }
    void init();
    void cleanup();

    void enumeratesWithTheProcessorsIdentifiers();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // per row, so the two must be renamed together.
    void readsAreAnsweredWithData_data();
    void readsAreAnsweredWithData();
    void unknownReadsAreAnsweredDone();
    void writesAreAcknowledgedAndStored_data();
    void writesAreAcknowledgedAndStored();
    void oversizedOrMisplacedWritesStayInsideTheRecord();
    void itemZeroReadRecallsTheStoredGroup();
    void factoryResetRestoresDefaultsAndRestarts();
    void identificationCanBeWrongOrShort_data();
    void identificationCanBeWrongOrShort();
    void logsEveryFrameWithItsExactBytes();
    void invalidFramesAreLoggedButNotAnswered();

    // The tests from here on switch on faults and delays at the processor and check what the host
    // side then gets from read and write.
    void busyRepliesComeFirst();
    void faultCountsRunOut();
    void replyDelayMakesTheReadWait();
    void noReplyLeavesTheReadTimingOut();
    void badCheckCopyPrecedesTheGoodReply();
    void junkPrecedesTheFrameInTheSameReport();
    void splitFrameStartsAtAReportBoundary();
    void writeDelayLeavesTheWritePending();
    void purgeDropsWaitingReplies();
};

void TestSimulatedProcessor::init()
{
    // The bench has to be set up first, since backend_ and proc_ are used on the next line. If the
    // open fails, QVERIFY marks init() as failed and Qt Test skips the test body, so the tests can
    // use device_ without checking it.
    setUpBench();
    device_ = backend_->open(proc_->path());
    QVERIFY(device_);
}

void TestSimulatedProcessor::cleanup()
{
    tearDownBench();
}

void TestSimulatedProcessor::enumeratesWithTheProcessorsIdentifiers()
{
    // The added processor is expected after the bench's own one in the enumeration. Only its
    // release number is changed, so the two entries can be told apart by that and by their paths.
    auto second = backend_->addProcessor();
    second->setReleaseNumber(0x0201);
    QList<platform::HidDeviceInfo> devices = backend_->enumerate();
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.at(0).path, proc_->path());
    QCOMPARE(devices.at(0).vendorId, std::uint16_t(0x0483));
    QCOMPARE(devices.at(0).productId, std::uint16_t(0x5750));
    QCOMPARE(devices.at(0).releaseNumber, std::uint16_t(0x0200));
    QCOMPARE(devices.at(0).productName, QStringLiteral("VXR-M70"));
    QCOMPARE(devices.at(1).releaseNumber, std::uint16_t(0x0201));
    QVERIFY(devices.at(0).path != devices.at(1).path);

    // An unplugged processor must vanish from the list at once, leaving the other entry and its
    // path as they were.
    second->unplug();
    devices = backend_->enumerate();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.at(0).path, proc_->path());
}

void TestSimulatedProcessor::readsAreAnsweredWithData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("group");
    QTest::addColumn<QByteArray>("expected");

    // The processor's data is made recognisable first (see the test body).
    const QByteArray sys = Pattern(136, 3);
    // The 136 system bytes are read in three parts: id 7 gives 0..79, id 52 gives 80..87 and id 18
    // gives 88..135. Blocks 2, 5, 6 and 10 are pieces of the id 7 range: 8 + 8 + 48 + 16 = 80
    // bytes.
    QTest::newRow("system bytes, id 7") << 9 << 7 << 0 << 0 << sys.mid(0, 80);
    QTest::newRow("device information, id 18") << 9 << 18 << 0 << 0 << sys.mid(88, 48);
    QTest::newRow("current preset, id 52") << 9 << 52 << 0 << 0 << sys.mid(80, 8);
    QTest::newRow("block 2") << 9 << 2 << 0 << 0 << sys.mid(0, 8);
    QTest::newRow("block 5") << 9 << 5 << 0 << 0 << sys.mid(8, 8);
    QTest::newRow("block 6") << 9 << 6 << 0 << 0 << sys.mid(16, 48);
    QTest::newRow("block 10") << 9 << 10 << 0 << 0 << sys.mid(64, 16);
    QTest::newRow("firmware id") << 9 << 4 << 0 << 0 << QByteArray("MPKQ-KV1.00");
    // The explicit length 16 is needed because the literal holds NULs, at which a QByteArray built
    // from a plain C string would stop. The 11 letters plus 5 NULs fill the fixed name field.
    QTest::newRow("current name") << 9 << 0 << 0 << 0 << QByteArray("Now playing\0\0\0\0\0", 16);
    QTest::newRow("stored name 6") << 9 << 0 << 0 << 6 << QByteArray("Group six\0\0\0\0\0\0\0", 16);
    // Item 'w' asks for the whole record, 112 bytes for an input (type 3) and 296 for an output
    // (type 4). The seed is the channel plus 10 times the group, so input 2 of group 4 expects
    // seed 42.
    QTest::newRow("input 16, whole") << 3 << 16 << int('w') << 0 << Pattern(112, 16);
    QTest::newRow("input 2 of group 4, whole") << 3 << 2 << int('w') << 4 << Pattern(112, 42);
    QTest::newRow("output 13, whole") << 4 << 13 << int('w') << 0 << Pattern(296, 13);
    QTest::newRow("output 0 of group 1, whole") << 4 << 0 << int('w') << 1 << Pattern(296, 10);
    // A single item is 8 bytes at item * 8, so item 10 begins at byte 80. Item 36 in the next row
    // begins at 288 and is the last one in a 296-byte output record.
    QTest::newRow("input 3, item 10") << 3 << 3 << 10 << 0 << Pattern(112, 3).mid(80, 8);
    QTest::newRow("output 5, item 36") << 4 << 5 << 36 << 0 << Pattern(296, 5).mid(288, 8);
}

void TestSimulatedProcessor::readsAreAnsweredWithData()
{
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(int, item);
    QFETCH(int, group);
    QFETCH(QByteArray, expected);

    // These seeds must agree with the expected values in the _data function. Group 0 is the
    // current sound and groups 1 to 6 are the stored ones; each has inputs 0..16 and outputs
    // 0..13.
    proc_->setSystemBytes(Pattern(136, 3));
    proc_->setGroupName(0, "Now playing");
    proc_->setGroupName(6, "Group six");
    for (int g = 0; g <= 6; ++g) {
        for (int i = 0; i < 17; ++i)
            proc_->setInputRecord(g, i, Pattern(112, i + 10 * g));
        for (int o = 0; o < 14; ++o)
            proc_->setOutputRecord(g, o, Pattern(296, o + 10 * g));
    }

    const Reply reply = Exchange(*device_, Read(group, type, channel, item));
    QVERIFY(reply.ok);
    QVERIFY(reply.checkOk);
    QCOMPARE(reply.status, std::uint8_t('S'));
    // The reply echoes what it answers.
    QCOMPARE(int(reply.group), group);
    QCOMPARE(int(reply.type), type);
    QCOMPARE(int(reply.channel), channel);
    QCOMPARE(int(reply.item), item);
    QCOMPARE(reply.payload, expected);
}

void TestSimulatedProcessor::unknownReadsAreAnsweredDone()
{
    // The meter reply always reports the current main source in byte 51.
    proc_->setSystemByte(0, 1);
    // Level 50 must come back in payload byte 50, just before the source byte, which is taken from
    // system byte 0 set above.
    proc_->setMeterLevel(50, 41);
    Reply reply = Exchange(*device_, Read(0, 9, 3));
    QCOMPARE(reply.status, std::uint8_t('S'));
    QCOMPARE(reply.payload.size(), 52);
    QCOMPARE(int(reply.payload.at(51)), 1);
    QCOMPARE(int(reply.payload.at(50)), 41);

    // Most of these miss the valid range by one: id 53, group 7, input 17, output 14, and output
    // item 37, which would start at 37 * 8 = 296, the record's end. The last uses type 10, which
    // has no data. All get status 'Q' with an empty payload, the same status that acknowledges a
    // write.
    const QList<QByteArray> requests = {Read(0, 9, 53), Read(7, 9, 0), Read(0, 3, 17, 'w'), Read(0, 4, 14, 'w'),
                                        Read(0, 4, 2, 37), Read(0, 10, 0)};
    for (const QByteArray &request : requests) {
        reply = Exchange(*device_, request);
        QVERIFY(reply.ok);
        QCOMPARE(reply.status, std::uint8_t('Q'));
        QCOMPARE(reply.payload.size(), 0);
    }
}

void TestSimulatedProcessor::writesAreAcknowledgedAndStored_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("readType");
    QTest::addColumn<int>("readChannel");
    QTest::addColumn<int>("readGroup");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored");

    const QByteArray item = Pattern(8, 99);
    // The offset column says where the written bytes must show up in the reply to the read-back.
    // For a single item it is item * 8: 80 for item 10 and 264 for item 33.
    QTest::newRow("input 3, item 10") << Write(0, 3, 3, 10, item) << 3 << 3 << 0 << 80 << item;
    QTest::newRow("output 7, item 33") << Write(0, 4, 7, 33, item) << 4 << 7 << 0 << 264 << item;
    // A write with item 0 and a full-length payload replaces the whole record; the read-back asks
    // for it with 'w'.
    QTest::newRow("whole input of group 2") << Write(2, 3, 9, 0, Pattern(112, 1)) << 3 << 9 << 2 << 0 << Pattern(112, 1);
    QTest::newRow("whole output of group 0") << Write(0, 4, 13, 0, Pattern(296, 2)) << 4 << 13 << 0 << 0
                                             << Pattern(296, 2);
    // Blocks 2, 5, 6 and 10 are read back through id 7 rather than through their own ids, which
    // also proves that each landed at the right place among the system bytes.
    QTest::newRow("block 2") << Write(0, 9, 2, 0, item) << 9 << 7 << 0 << 0 << item;
    QTest::newRow("block 5") << Write(0, 9, 5, 0, item) << 9 << 7 << 0 << 8 << item;
    QTest::newRow("block 6") << Write(0, 9, 6, 0, Pattern(48, 4)) << 9 << 7 << 0 << 16 << Pattern(48, 4);
    QTest::newRow("block 10") << Write(0, 9, 10, 0, item) << 9 << 7 << 0 << 64 << item;
    QTest::newRow("block 52") << Write(0, 9, 52, 0, item) << 9 << 52 << 0 << 0 << item;
    // Bytes 0..14 of the name are taken, byte 15 is always NUL.
    QTest::newRow("name of group 4") << Write(4, 9, 0, 0, QByteArray("Fifteen chars!!X")) << 9 << 0 << 4 << 0
                                     << QByteArray("Fifteen chars!!\0", 16);
}

void TestSimulatedProcessor::writesAreAcknowledgedAndStored()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, readType);
    QFETCH(int, readChannel);
    QFETCH(int, readGroup);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);

    const Reply ack = Exchange(*device_, frame);
    QVERIFY(ack.ok);
    QCOMPARE(ack.status, std::uint8_t('Q'));
    // Byte 8 of a frame is the channel, after three sync bytes, the mark, the command, the
    // address, the group and the type.
    QCOMPARE(ack.channel, std::uint8_t(frame.at(8)));

    // Records are read with 'w' because item 0 would recall a stored group into the current sound.
    // Type 9 has no such recall here and is read with item 0.
    const Reply back = Exchange(*device_, Read(readGroup, readType, readChannel, readType == 9 ? 0 : 'w'));
    QCOMPARE(back.status, std::uint8_t('S'));
    QCOMPARE(back.payload.mid(offset, stored.size()), stored);
}

void TestSimulatedProcessor::oversizedOrMisplacedWritesStayInsideTheRecord()
{
    // The state is saved before the writes so that the bytes outside the permitted places can be
    // compared afterwards.
    const QByteArray before = proc_->inputRecord(0, 5);
    const QByteArray systemBefore = proc_->systemBytes();
    // An item past the end, an item whose 16 bytes would run over the end, an over-long block,
    // a channel and a group that do not exist, the read-only device information.
    const QList<QByteArray> writes = {Write(0, 3, 5, 14, Pattern(8, 1)), Write(0, 3, 5, 13, Pattern(16, 1)),
                                      Write(0, 9, 52, 0, Pattern(60, 1)), Write(0, 3, 17, 0, Pattern(112, 1)),
                                      Write(9, 3, 5, 0, Pattern(112, 1)), Write(0, 9, 18, 0, Pattern(48, 1))};
    // Even a write that is cut short or ignored is acknowledged with 'Q', so the status alone does
    // not tell the host whether its data was stored.
    for (const QByteArray &frame : writes)
        QCOMPARE(Exchange(*device_, frame).status, std::uint8_t('Q'));

    const QByteArray after = proc_->inputRecord(0, 5);
    QCOMPARE(after.size(), 112);
    QCOMPARE(after.left(104), before.left(104));
    QCOMPARE(after.mid(104), Pattern(16, 1).left(8)); // the part of item 13 that fits
    const QByteArray systemAfter = proc_->systemBytes();
    QCOMPARE(systemAfter.size(), 136);
    // Block 52 holds 8 bytes at offset 80, so only the first 8 of the 60 are taken. The two
    // comparisons below prove that the surplus did not spill into the device information behind
    // it.
    QCOMPARE(systemAfter.mid(80, 8), Pattern(60, 1).left(8));
    QCOMPARE(systemAfter.left(80), systemBefore.left(80));
    QCOMPARE(systemAfter.mid(88), systemBefore.mid(88));
}

void TestSimulatedProcessor::itemZeroReadRecallsTheStoredGroup()
{
    proc_->setInputRecord(3, 5, Pattern(112, 77));
    proc_->setOutputRecord(3, 13, Pattern(296, 78));
    const QByteArray storedInput = proc_->inputRecord(3, 5);

    // For types 3 and 4, a read of item 0 in a stored group has a side effect: besides returning
    // the whole record, it copies it over the same channel of group 0.
    Reply reply = Exchange(*device_, Read(3, 3, 5, 0));
    QCOMPARE(reply.status, std::uint8_t('S'));
    QCOMPARE(reply.payload, storedInput);
    reply = Exchange(*device_, Read(3, 4, 13, 0));
    QCOMPARE(reply.payload, Pattern(296, 78));

    QCOMPARE(proc_->inputRecord(0, 5), storedInput);
    QCOMPARE(proc_->outputRecord(0, 13), Pattern(296, 78));
    // The recall is a copy, so the stored group must still hold its record.
    QCOMPARE(proc_->inputRecord(3, 5), storedInput);
    // Whole-record reads ('w') of a stored group leave the current sound alone.
    proc_->setOutputRecord(0, 2, Pattern(296, 1));
    Exchange(*device_, Read(3, 4, 2, 'w'));
    QCOMPARE(proc_->outputRecord(0, 2), Pattern(296, 1));
}

void TestSimulatedProcessor::factoryResetRestoresDefaultsAndRestarts()
{
    // Both spies have to be connected before the reset is sent, or an early removal or arrival
    // would be missed.
    QSignalSpy removed(&platform::Notifier(), &platform::DeviceNotifier::deviceRemoved);
    QSignalSpy arrived(&platform::Notifier(), &platform::DeviceNotifier::deviceArrived);
    // Taken before anything is changed, so it serves as the expected factory state of all 136
    // system bytes.
    const QByteArray factorySystem = proc_->systemBytes();
    // 88 bytes end just where the read-only device information begins.
    proc_->setSystemBytes(Pattern(88, 5));
    proc_->setInputRecord(0, 0, Pattern(112, 5));
    proc_->setOutputRecord(2, 4, Pattern(296, 5));
    proc_->setGroupName(2, "Mine");

    // A write to id 96 triggers the reset. The changes above cover system bytes, the current
    // sound, a stored group and a name, so each kind of data is seen to return to its default.
    const Reply reply = Exchange(*device_, Write(0, 9, 96, 0, QByteArray(8, '\0')));
    QCOMPARE(reply.status, std::uint8_t('Q'));
    QCOMPARE(proc_->systemBytes(), factorySystem);
    QCOMPARE(proc_->inputRecord(0, 0), simulator::FactoryDefaults::InputRecord(0));
    QCOMPARE(proc_->outputRecord(2, 4), simulator::FactoryDefaults::OutputRecord(4));
    QCOMPARE(proc_->groupName(2), simulator::FactoryDefaults::StoredName());

    // Once the reply was read the processor restarts: off the bus, then back at the same path.
    QVERIFY(removed.wait(1000) || removed.size() == 1);
    QCOMPARE(removed.first().first().toString(), proc_->path());
    Report r{};
    // The old handle does not survive the restart: reading from it fails rather than timing out,
    // and the device has to be opened again after its arrival, although the path is the same.
    QCOMPARE(device_->read(r, 0), IoResult::Failed);
    QVERIFY(arrived.wait(2000) || arrived.size() == 1);
    QCOMPARE(arrived.first().first().toString(), proc_->path());
    device_ = backend_->open(proc_->path());
    QVERIFY(device_);
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).status, std::uint8_t('S'));

    // Without the restart the handle stays good.
    proc_->setRestartOnFactoryReset(false);
    // The spy still holds the removal from the first reset and must be emptied for the count below
    // to mean anything.
    removed.clear();
    QCOMPARE(Exchange(*device_, Write(0, 9, 96, 0, QByteArray(8, '\0'))).status, std::uint8_t('Q'));
    // Runs the event loop for a while so that an unwanted restart would have time to show up.
    QTest::qWait(50);
    QCOMPARE(removed.size(), 0);
    QVERIFY(proc_->isPresent());
}

void TestSimulatedProcessor::identificationCanBeWrongOrShort_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("payload");
    // The reply always carries 11 bytes here: "MPKQ" is filled up with 7 NULs, and the 17-byte id
    // is cut after its eleventh.
    QTest::newRow("other version") << QByteArray("MPKQ-KV1.07") << QByteArray("MPKQ-KV1.07");
    QTest::newRow("wrong") << QByteArray("XYZW-KV1.00") << QByteArray("XYZW-KV1.00");
    QTest::newRow("short") << QByteArray("MPKQ") << QByteArray("MPKQ\0\0\0\0\0\0\0", 11);
    QTest::newRow("over-long is cut") << QByteArray("MPKQ-KV1.00-EXTRA") << QByteArray("MPKQ-KV1.00");
}

void TestSimulatedProcessor::identificationCanBeWrongOrShort()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, payload);
    proc_->setFirmwareId(id);
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).payload, payload);
}

void TestSimulatedProcessor::logsEveryFrameWithItsExactBytes()
{
    // The gain item of input 3: 7C 7C 7C EE A1 01 00 03 03 0A 00 00 08 00, payload, check, AA.
    const QByteArray payload("\x01\x00\x58\x02\x00\x00\x00\x00", 8);
    // The frame is put together without the Write helper, so the log is compared with bytes that
    // do not depend on it. Bytes 12 and 13 hold the payload length, low byte first: 08 00 is 8.
    QByteArray frame = QByteArray::fromHex("7C7C7CEEA1010003030A00000800") + payload;
    // The check is the XOR of everything after the mark, from the command in byte 4 to the end of
    // the payload. Here the header gives A2 and the payload 5B, so the check is F9.
    std::uint8_t check = 0;
    for (int i = 4; i < frame.size(); ++i)
        check ^= static_cast<std::uint8_t>(frame.at(i));
    frame.append(static_cast<char>(check));
    frame.append('\xAA');
    // 14 header bytes, 8 of payload, the check and the end byte make 24.
    QCOMPARE(frame.size(), 24);
    QCOMPARE(Exchange(*device_, frame).status, std::uint8_t('Q'));
    // A whole output record: 312 bytes in 5 reports.
    QCOMPARE(Exchange(*device_, Write(0, 4, 1, 0, Pattern(296, 8))).status, std::uint8_t('Q'));

    const QList<simulator::ReceivedFrame> log = proc_->receivedFrames();
    // The log counts frames, not reports: the output record sent in 5 reports is a single entry.
    QCOMPARE(log.size(), 2);
    const simulator::ReceivedFrame &first = log.at(0);
    QVERIFY(first.valid);
    QCOMPARE(first.bytes, frame);
    QCOMPARE(first.command, std::uint8_t(0xA1));
    QCOMPARE(first.address, std::uint8_t(1));
    QCOMPARE(first.group, std::uint8_t(0));
    QCOMPARE(first.dataType, std::uint8_t(3));
    QCOMPARE(first.channel, std::uint8_t(3));
    QCOMPARE(first.item, std::uint8_t(10));
    QCOMPARE(first.length, std::uint16_t(8));
    QCOMPARE(first.payload, payload);
    QCOMPARE(log.at(1).bytes.size(), 312);
    QCOMPARE(log.at(1).payload, Pattern(296, 8));

    proc_->clearLog();
    QCOMPARE(proc_->receivedFrameCount(), 0);
}

void TestSimulatedProcessor::invalidFramesAreLoggedButNotAnswered()
{
    QByteArray badCheck = Read(0, 9, 4);
    // The check is the last byte but one, and flipping a single bit of it is enough to spoil the
    // frame. badEnd keeps the right check and spoils only the closing AA.
    badCheck[badCheck.size() - 2] = static_cast<char>(badCheck.at(badCheck.size() - 2) ^ 1);
    QByteArray badEnd = Read(0, 9, 4);
    badEnd[badEnd.size() - 1] = '\x55';
    // Four sync bytes before the mark are no frame start at all.
    const QByteArray fourSync = QByteArray("\x7C", 1) + Read(0, 9, 4);
    for (const QByteArray &frame : {badCheck, badEnd}) {
        QVERIFY(Send(*device_, frame));
        Report r{};
        QCOMPARE(device_->read(r, 30), IoResult::TimedOut);
    }
    QVERIFY(Send(*device_, fourSync));
    Report r{};
    QCOMPARE(device_->read(r, 30), IoResult::TimedOut);

    const QList<simulator::ReceivedFrame> log = proc_->receivedFrames();
    // Only the two spoilt frames are logged. The one with four sync bytes leaves no entry, as it
    // was never recognised as a frame.
    QCOMPARE(log.size(), 2);
    QVERIFY(!log.at(0).valid);
    QVERIFY(!log.at(1).valid);
    // The header of a rejected frame is still taken apart for the log.
    QCOMPARE(log.at(0).channel, std::uint8_t(4));

    // Sync bytes split across two reports still start a frame.
    Report a{};
    Report b{};
    const QByteArray frame = Read(0, 9, 4);
    // Byte 0 of a report is not part of the data stream, so 62..64 are its last three data bytes.
    // The rest of the frame, from the mark in frame byte 3, goes on at byte 1 of the next report.
    a[62] = a[63] = a[64] = 0x7C;
    for (int i = 3; i < frame.size(); ++i)
        b[1 + i - 3] = static_cast<std::uint8_t>(frame.at(i));
    QVERIFY(device_->write(a, 10) != IoResult::Failed);
    QVERIFY(device_->write(b, 10) != IoResult::Failed);
    const QList<Reply> replies = Parse(Collect(*device_, 1));
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies.first().payload, QByteArray("MPKQ-KV1.00"));
}

void TestSimulatedProcessor::busyRepliesComeFirst()
{
    // All three busy replies belong to the one request sent below. Each echoes its channel and has
    // a good check, so only status 'R' sets it apart from the answer.
    proc_->setBusyReplies(3);
    QVERIFY(Send(*device_, Read(0, 9, 52)));
    const QList<Reply> replies = Parse(Collect(*device_, 4));
    QCOMPARE(replies.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(replies.at(i).status, std::uint8_t('R'));
        QVERIFY(replies.at(i).checkOk);
        QCOMPARE(replies.at(i).channel, std::uint8_t(52));
    }
    QCOMPARE(replies.at(3).status, std::uint8_t('S'));
}

void TestSimulatedProcessor::faultCountsRunOut()
{
    // Here the second argument limits the busy replies to one request, while the bad check lasts
    // for two. The two counts run down separately.
    proc_->setBusyReplies(1, 1);
    proc_->setBadCheck(2);
    // First request: busy, bad copy, reply. Second: bad copy, reply. Third: the reply alone.
    const int expected[] = {3, 2, 1};
    for (int frames : expected) {
        QVERIFY(Send(*device_, Read(0, 9, 4)));
        // Asks for far more than can come, so that a surplus reply would be collected too and
        // break the count.
        const QList<Reply> replies = Parse(Collect(*device_, 99, 40));
        QCOMPARE(replies.size(), frames);
        QVERIFY(replies.last().checkOk);
        QCOMPARE(replies.last().status, std::uint8_t('S'));
    }
    // The fault is cancelled before any request uses it up, so the next exchange must be answered
    // normally.
    proc_->setNoReply();
    proc_->clearFaults();
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).status, std::uint8_t('S'));
}

void TestSimulatedProcessor::replyDelayMakesTheReadWait()
{
    Report r{};
    // With nothing waiting, a zero time-out returns at once as TimedOut, not as Failed.
    QCOMPARE(device_->read(r, 0), IoResult::TimedOut);

    QVERIFY(Send(*device_, Read(0, 9, 4)));
    QTest::qWait(5);
    QCOMPARE(device_->read(r, 0), IoResult::Immediate); // already waiting
    QCOMPARE(Parse(Bytes(r)).size(), 1);

    // Long enough that a stalled test thread still finds the reply on its way.
    proc_->setReplyDelayMs(200);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(Send(*device_, Read(0, 9, 4)));
    // A read that times out must not lose the reply on its way; the second read gets it and
    // reports AfterWait.
    QCOMPARE(device_->read(r, 5), IoResult::TimedOut);
    QCOMPARE(device_->read(r, 2000), IoResult::AfterWait);
    // The timer started before the request was sent, so the full 200 ms delay lies within it. The
    // limit of 195 tolerates small timer differences.
    QVERIFY2(timer.elapsed() >= 195, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(Parse(Bytes(r)).first().payload, QByteArray("MPKQ-KV1.00"));
}

void TestSimulatedProcessor::noReplyLeavesTheReadTimingOut()
{
    // Only the acknowledgement is held back. A host that sees a time-out therefore cannot conclude
    // that its write was not carried out.
    proc_->setNoReply(1);
    QVERIFY(Send(*device_, Write(0, 9, 2, 0, Pattern(8, 1))));
    Report r{};
    QCOMPARE(device_->read(r, 30), IoResult::TimedOut);
    // The write itself was taken.
    QCOMPARE(proc_->systemBytes().left(8), Pattern(8, 1));
    QCOMPARE(Exchange(*device_, Read(0, 9, 4)).status, std::uint8_t('S'));
}

void TestSimulatedProcessor::badCheckCopyPrecedesTheGoodReply()
{
    proc_->setBadCheck(1);
    QVERIFY(Send(*device_, Read(0, 9, 18)));
    const QList<Reply> replies = Parse(Collect(*device_, 2));
    QCOMPARE(replies.size(), 2);
    QVERIFY(!replies.at(0).checkOk);
    QVERIFY(replies.at(1).checkOk);
    // The bad copy differs in its check, not in its payload, so a host can tell it apart only by
    // verifying the check.
    QCOMPARE(replies.at(0).payload, replies.at(1).payload);

    // With no good reply behind it, only the bad copy arrives.
    proc_->setBadCheck(1);
    // The two faults combine: the missing reply suppresses the good frame but not the bad copy
    // ahead of it.
    proc_->setNoReply(1);
    QVERIFY(Send(*device_, Read(0, 9, 18)));
    const QList<Reply> onlyBad = Parse(Collect(*device_, 2, 40));
    QCOMPARE(onlyBad.size(), 1);
    QVERIFY(!onlyBad.first().checkOk);
}

void TestSimulatedProcessor::junkPrecedesTheFrameInTheSameReport()
{
    proc_->setJunkBeforeFrame(1);
    QVERIFY(Send(*device_, Read(0, 9, 52)));
    Report r{};
    QVERIFY(device_->read(r, 200) != IoResult::TimedOut);
    const QByteArray bytes = Bytes(r);
    // The fifth byte, 0x53, is the status 'S', so the search finds the real reply and passes over
    // a mark followed by something else. A start above 0 shows that junk lies ahead of it.
    const int start = bytes.indexOf(QByteArray("\x7C\x7C\x7C\xEE\x53", 5));
    QVERIFY(start > 0);
    // The junk holds four sync bytes and a mark, which must not be taken for a frame.
    QVERIFY(bytes.left(start).contains(QByteArray("\x7C\x7C\x7C\x7C\xEE", 5)));
    const QList<Reply> replies = Parse(bytes);
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies.first().status, std::uint8_t('S'));
}

void TestSimulatedProcessor::splitFrameStartsAtAReportBoundary()
{
    proc_->setSplitFrame(1);
    QVERIFY(Send(*device_, Read(0, 9, 4)));
    Report first{};
    Report second{};
    QVERIFY(device_->read(first, 200) != IoResult::TimedOut);
    QVERIFY(device_->read(second, 200) != IoResult::TimedOut);
    // The three sync bytes end the first report and the mark opens the data of the second, so a
    // receiver must carry its sync count from one report to the next. Byte 61 being 0 shows that
    // there are exactly three.
    QCOMPARE(first[62], std::uint8_t(0x7C));
    QCOMPARE(first[63], std::uint8_t(0x7C));
    QCOMPARE(first[64], std::uint8_t(0x7C));
    QCOMPARE(first[61], std::uint8_t(0));
    QCOMPARE(second[0], std::uint8_t(0));
    QCOMPARE(second[1], std::uint8_t(0xEE));
    QCOMPARE(second[2], std::uint8_t('S'));
    QCOMPARE(Parse(Bytes(first) + Bytes(second)).first().payload, QByteArray("MPKQ-KV1.00"));
}

void TestSimulatedProcessor::writeDelayLeavesTheWritePending()
{
    proc_->setWriteDelayMs(40);
    const QList<Report> reports = Reports(Read(0, 9, 4));
    // A write that times out is not cancelled. It stays pending, and the processor sees the frame
    // only once waitWrite() has reported its completion.
    QCOMPARE(device_->write(reports.first(), 5), IoResult::TimedOut);
    QCOMPARE(proc_->receivedFrameCount(), 0);
    QCOMPARE(device_->waitWrite(1000), IoResult::AfterWait);
    QCOMPARE(proc_->receivedFrameCount(), 1);
    QCOMPARE(device_->waitWrite(0), IoResult::Immediate); // nothing pending
    QCOMPARE(Parse(Collect(*device_, 1)).first().status, std::uint8_t('S'));

    // A write that fits in its time-out completes after waiting.
    QCOMPARE(device_->write(reports.first(), 1000), IoResult::AfterWait);
    proc_->setWriteDelayMs(0);
    QCOMPARE(device_->write(reports.first(), 0), IoResult::Immediate);
}

void TestSimulatedProcessor::purgeDropsWaitingReplies()
{
    QVERIFY(Send(*device_, Read(0, 9, 4)));
    // The reply has to be queued before the purge. Purging earlier would find nothing to drop, and
    // the reply could still arrive for the read below.
    QTRY_COMPARE(proc_->pendingReplyReports(), 1);
    device_->purge();
    QCOMPARE(proc_->pendingReplyReports(), 0);
    Report r{};
    QCOMPARE(device_->read(r, 20), IoResult::TimedOut);
}

// Supplies main() with a QCoreApplication, which gives timers and signal waits an event loop
// without needing a display. The .moc include after it is required because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSimulatedProcessor)
#include "test_simulated_processor.moc"
