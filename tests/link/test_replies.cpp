// Reply handling of the engine: the identification check and where each reply is stored.
// Replies are encoded by the simulator's own codec and fed report by report.

#include "link/DataCommunication.h"
#include "link/FrameFormat.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "simulator/FrameCodec.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

using simulator::FrameCodec;

// Feeds a reply frame to the engine as reports; returns what the last report returned.
bool Feed(DataCommunication &engine, const QByteArray &frame)
{
    // Each report overwrites the result, so for a reply of several reports the caller sees what
    // the last one returned. An empty frame gives false.
    bool done = false;
    for (int at = 0; at < frame.size(); at += 64) {
        platform::Report r{};
        const QByteArray part = frame.mid(at, 64);
        // Byte 0 of a report is the report id, so the frame bytes start at index 1. The report was
        // zeroed above, which pads a short last part.
        std::memcpy(r.data() + 1, part.constData(), size_t(part.size()));
        done = engine.TakeReport(r);
    }
    return done;
}

// Status S marks a reply that carries data; the tests call Encode directly when they need done
// (Q), busy (R) or an unknown status.
QByteArray Data(int group, int type, int channel, int item, const QByteArray &payload)
{
    return FrameCodec::Encode('S', std::uint8_t(group), std::uint8_t(type), std::uint8_t(channel),
                              std::uint8_t(item), payload);
}

QByteArray Pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 3);
    return b;
}

// Copies the raw memory of a block, so blocks can be compared whole and cut by byte offset.
template <typename T>
QByteArray Bytes(const T &block)
{
    return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof block));
}

// Covers the edited and device copies of the current sound and system, plus every stored group.
// LampLevels and DeviceVersion are not in it, so tests that care about those check them
// separately.
QByteArray StoreSnapshot()
{
    QByteArray all = Bytes(EditBlock) + Bytes(DeviceBlock) + Bytes(EditSystem) + Bytes(DeviceSystem);
    for (const GroupData &g : StoredGroups)
        all += Bytes(g);
    return all;
}

} // namespace

// The engine is driven without a device: replies go straight into TakeReport, and the effects are
// read from the global store, the pending queue and the signals.
class TestReplies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void identification_data();
    void identification();
    void outOfRangeRepliesChangeNothing_data();
    void outOfRangeRepliesChangeNothing();
    void longPayloadsAreCut();
    void meterLevels_data();
    void meterLevels();
    void shortSystemRepliesStoreNothing();
    void groupNameKeepsItsLastByte();
    void recordRepliesAndTheDeviceCopy_data();
    void recordRepliesAndTheDeviceCopy();
    void statusRules_data();
    void statusRules();
    void progressFollowsSequenceNumbers();

private:
    // A fresh engine that has accepted the identification.
    std::unique_ptr<DataCommunication> Linked();
};

void TestReplies::initTestCase()
{
    InitAllData();
}

// Replies write into global blocks, and Qt Test runs this before every test function and data row,
// so no row sees what an earlier one stored.
void TestReplies::init()
{
    InitAllData();
}

// StartComm queues the identification request and the fed reply answers it, which leaves the 41
// frames of the complete read pending. Tests create their signal spies afterwards, so the signals
// of this phase are not counted.
std::unique_ptr<DataCommunication> TestReplies::Linked()
{
    auto engine = std::make_unique<DataCommunication>();
    engine->StartComm();
    Feed(*engine, Data(0, SYSData, SysFirmwareId, 0, QByteArray("MPKQ-KV1.00")));
    return engine;
}

void TestReplies::identification_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("version");

    // The first nine characters, MPKQ-KV1., decide acceptance, and at most 11 are kept as the
    // version. So 1.07 passes and is stored as received, while KV2 is refused.
    QTest::newRow("expected") << Data(0, SYSData, 4, 0, "MPKQ-KV1.00") << true << "MPKQ-KV1.00";
    QTest::newRow("last two characters differ")
        << Data(0, SYSData, 4, 0, "MPKQ-KV1.07") << true << "MPKQ-KV1.07";
    QTest::newRow("ninth character differs") << Data(0, SYSData, 4, 0, "MPKQ-KV2.00") << false << "";
    QTest::newRow("longer text is cut to 11")
        << Data(0, SYSData, 4, 0, "MPKQ-KV1.00-extra") << true << "MPKQ-KV1.00";
    // The explicit size 12 keeps the bytes after the NUL in the reply. The text still ends at the
    // NUL, after 8 characters, which is too few.
    QTest::newRow("NUL inside") << Data(0, SYSData, 4, 0, QByteArray("MPKQ-KV1\0.00", 12))
                                << false << "";
    QTest::newRow("fewer than 9 characters") << Data(0, SYSData, 4, 0, "MPKQ-KV") << false << "";
    QTest::newRow("empty payload") << Data(0, SYSData, 4, 0, QByteArray()) << false << "";
    QTest::newRow("another family") << Data(0, SYSData, 4, 0, "XPKQ-KV1.00") << false << "";
    QTest::newRow("done instead of data")
        << FrameCodec::Encode('Q', 0, SYSData, 4, 0, QByteArray(8, '\0')) << false << "";
    QTest::newRow("unknown status")
        << FrameCodec::Encode('X', 0, SYSData, 4, 0, QByteArray("MPKQ-KV1.00")) << false << "";
    QTest::newRow("data of another id")
        << Data(0, SYSData, SysPollMeter, 0, QByteArray(52, '\0')) << false << "";
}

void TestReplies::identification()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QFETCH(QString, version);

    // A leftover value shows that a refused identification empties the version instead of leaving
    // the old one.
    DeviceVersion = QStringLiteral("old");
    DataCommunication engine;
    QSignalSpy closed(&engine, &DataCommunication::USB_Closed);
    QSignalSpy bar(&engine, &DataCommunication::showProcessBar);
    QSignalSpy meters(&engine, &DataCommunication::reLampDataOver);
    engine.StartComm();
    QCOMPARE(engine.PendingFrames().size(), 1);

    QVERIFY(Feed(engine, reply));
    QCOMPARE(DeviceVersion, version);
    QCOMPARE(closed.count(), accepted ? 0 : 1);
    QCOMPARE(bar.count(), accepted ? 1 : 0);
    QCOMPARE(meters.count(), 0);   // nothing is stored before the identification
    QCOMPARE(engine.IsHalted(), !accepted);
    // Acceptance queues 41 reads: three system blocks, 7 names (current sound and six groups), 17
    // inputs and 14 outputs. The request count is one less, in step with sequence numbers that
    // start at 0.
    QCOMPARE(engine.PendingFrames().size(), accepted ? 41 : 0);
    QCOMPARE(engine.GetRequestCount(), accepted ? 40 : 0);
    QVERIFY(!engine.IsDataReady());

    // A refused processor stays refused: later replies store nothing and report nothing.
    if (!accepted) {
        const QByteArray before = StoreSnapshot();
        Feed(engine, Data(0, SYSData, SysReadAll, 0, Pattern(80, 9)));
        QCOMPARE(StoreSnapshot(), before);
        QCOMPARE(closed.count(), 1);
    }
}

void TestReplies::outOfRangeRepliesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Valid input channels are 0 to 16, outputs 0 to 13 and groups 0 to 6; most rows step just
    // past one limit or far beyond it. Item 0 of group 9 would go to the current sound, but its
    // group number is checked all the same.
    QTest::newRow("input channel 17") << Data(0, MusicData, 17, WholeRecordItem, Pattern(112, 1));
    QTest::newRow("input channel 255") << Data(0, MusicData, 255, 0, Pattern(112, 1));
    QTest::newRow("input of group 7") << Data(7, MusicData, 2, WholeRecordItem, Pattern(112, 1));
    QTest::newRow("input of group 9, item 0") << Data(9, MusicData, 2, 0, Pattern(112, 1));
    QTest::newRow("output channel 14") << Data(0, OutputData, 14, WholeRecordItem, Pattern(296, 2));
    QTest::newRow("output of group 200") << Data(200, OutputData, 13, WholeRecordItem, Pattern(296, 2));
    QTest::newRow("name of group 7") << Data(7, SYSData, SysGroupName, 0, Pattern(16, 3));
    QTest::newRow("system id above 52") << Data(0, SYSData, 60, 0, Pattern(80, 4));
}

void TestReplies::outOfRangeRepliesChangeNothing()
{
    QFETCH(QByteArray, reply);
    auto engine = Linked();
    QSignalSpy over(engine.get(), &DataCommunication::reDataOver);
    QSignalSpy all(engine.get(), &DataCommunication::readOutAllData);
    const QByteArray before = StoreSnapshot();
    const int queued = engine->PendingFrames().size();
    QVERIFY(Feed(*engine, reply));
    QCOMPARE(StoreSnapshot(), before);
    QCOMPARE(over.count() + all.count(), 0);
    // The reply still uses up a pending request, so a bad reply doesn't stall the queue or halt
    // the link.
    QCOMPARE(engine->PendingFrames().size(), queued - 1);   // consumed
    QVERIFY(!engine->IsHalted());
}

void TestReplies::longPayloadsAreCut()
{
    auto engine = Linked();
    // Input 4 lies directly behind input 3 in the array, so the 88 bytes beyond the 112-byte
    // record would land there if the copy were not limited.
    const QByteArray nextInput = Bytes(EditBlock.inputs[4]);
    Feed(*engine, Data(0, MusicData, 3, WholeRecordItem, Pattern(200, 5)));
    QCOMPARE(Bytes(EditBlock.inputs[3]), Pattern(112, 5));
    QCOMPARE(Bytes(EditBlock.inputs[4]), nextInput);

    // Output 13 is the last output of group 2, which is StoredGroups[1]. The 104 surplus bytes
    // must not reach the next group.
    const QByteArray nextGroup = Bytes(StoredGroups[2]);
    Feed(*engine, Data(2, OutputData, 13, WholeRecordItem, Pattern(400, 6)));
    QCOMPARE(Bytes(StoredGroups[1].outputs[13]), Pattern(296, 6));
    QCOMPARE(Bytes(StoredGroups[2]), nextGroup);

    // A record reply shorter than the record fills only its own bytes.
    const QByteArray tail = Bytes(EditBlock.inputs[5]).mid(8);
    Feed(*engine, Data(0, MusicData, 5, 0, Pattern(8, 7)));
    QCOMPARE(Bytes(EditBlock.inputs[5]).left(8), Pattern(8, 7));
    QCOMPARE(Bytes(EditBlock.inputs[5]).mid(8), tail);
}

void TestReplies::meterLevels_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("filled");
    QTest::newRow("60 bytes") << 60 << 52;
    QTest::newRow("52 bytes") << 52 << 52;
    QTest::newRow("40 bytes") << 40 << 40;
    QTest::newRow("empty") << 0 << 0;
}

void TestReplies::meterLevels()
{
    QFETCH(int, length);
    QFETCH(int, filled);
    auto engine = Linked();
    QSignalSpy lamps(engine.get(), &DataCommunication::reLampDataOver);
    // 999 can't come from a byte, so a level that still holds it was not written.
    for (int &level : LampLevels)
        level = 999;   // marks what the reply leaves alone
    QByteArray payload(length, '\0');
    for (int i = 0; i < length; ++i)
        payload[i] = char(200 + i);   // bytes above 127 must read as 0..255
    Feed(*engine, Data(0, SYSData, SysPollMeter, 0, payload));
    // The signal is raised once whatever the length, even for an empty reply that fills no level.
    QCOMPARE(lamps.count(), 1);
    // One byte fills one level, up to 52. With 40 bytes, levels 0 to 39 become 200 to 239 and the
    // rest keep 999.
    for (int i = 0; i < LampLevelCount; ++i)
        QCOMPARE(LampLevels[i], i < filled ? (200 + i) & 0xFF : 999);
}

void TestReplies::shortSystemRepliesStoreNothing()
{
    auto engine = Linked();
    // A long reply first, so the assembler's buffer holds bytes a short one could expose.
    Feed(*engine, Data(0, OutputData, 2, WholeRecordItem, Pattern(296, 11)));
    // Taken after the long reply, because that one does store output 2 and would otherwise count
    // as a change.
    const QByteArray before = StoreSnapshot();
    // Each reply here is shorter than its block: 10 of 80 bytes, 47 of 48, 7 of 8 and 12 of 16. A
    // system block or name is stored complete or not at all, unlike a record, which accepts a
    // short reply.
    Feed(*engine, Data(0, SYSData, SysReadAll, 0, Pattern(10, 1)));
    Feed(*engine, Data(0, SYSData, SysIdBlock18, 0, Pattern(47, 1)));
    Feed(*engine, Data(0, SYSData, SysIdBlock52, 0, Pattern(7, 1)));
    Feed(*engine, Data(3, SYSData, SysGroupName, 0, Pattern(12, 1)));
    QCOMPARE(StoreSnapshot(), before);

    // Complete ones are stored where they belong.
    Feed(*engine, Data(0, SYSData, SysReadAll, 0, Pattern(80, 1)));
    // The three replies fill the 136 system bytes between them: 0 to 79 here, 80 to 87 from block
    // 52 and 88 to 135 from block 18.
    QCOMPARE(Bytes(EditSystem).left(80), Pattern(80, 1));
    // Both copies must agree at this point; the comparison has to come before the block 52 reply,
    // which makes them differ.
    QCOMPARE(Bytes(DeviceSystem), Bytes(EditSystem));
    Feed(*engine, Data(0, SYSData, SysIdBlock18, 0, Pattern(48, 2)));
    QCOMPARE(Bytes(EditSystem).mid(88), Pattern(48, 2));
    Feed(*engine, Data(0, SYSData, SysIdBlock52, 0, Pattern(8, 3)));
    QCOMPARE(Bytes(EditSystem).mid(80, 8), Pattern(8, 3));
    // The device copy keeps the old preset number, so the detector writes the new one back.
    QVERIFY(Bytes(DeviceSystem).mid(80, 8) != Pattern(8, 3));
}

void TestReplies::groupNameKeepsItsLastByte()
{
    auto engine = Linked();
    // The x fill shows which bytes the reply writes. Of the 16 received, 13 characters are kept,
    // bytes 13 and 14 become zero and byte 15 keeps its x.
    std::memset(StoredGroups[3].header.name, 'x', 16);
    Feed(*engine, Data(4, SYSData, SysGroupName, 0, QByteArray("Fourth preset!!!")));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(StoredGroups[3].header.name), 16),
             QByteArray("Fourth preset", 13) + QByteArray(2, '\0') + 'x');
    // Group 0 names the current sound, so this one lands in EditBlock.
    Feed(*engine, Data(0, SYSData, SysGroupName, 0, QByteArray("Current\0\0\0\0\0\0\0\0\0", 16)));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(EditBlock.header.name)), QByteArray("Current"));
}

void TestReplies::recordRepliesAndTheDeviceCopy_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("storedIn");     // 0 = EditBlock, g = stored group g
    QTest::addColumn<bool>("dataOver");
    QTest::addColumn<bool>("allOver");

    // Group 0, or item 0 of any group, goes to the current sound; a whole-record item of groups 1
    // to 6 goes to that stored group. Output 13 closes a series: reDataOver follows it in the
    // current sound, readOutAllData in group 6. Inputs raise neither signal.
    QTest::newRow("current sound, output 13") << int(OutputData) << 0 << 13 << WholeRecordItem << 0 << true << false;
    QTest::newRow("current sound, output 12") << int(OutputData) << 0 << 12 << WholeRecordItem << 0 << false << false;
    QTest::newRow("recall of group 3, output 13") << int(OutputData) << 3 << 13 << 0 << 0 << true << false;
    QTest::newRow("stored group 3, output 13") << int(OutputData) << 3 << 13 << WholeRecordItem << 3 << false << false;
    QTest::newRow("stored group 6, output 13") << int(OutputData) << 6 << 13 << WholeRecordItem << 6 << false << true;
    QTest::newRow("current sound, input 5") << int(MusicData) << 0 << 5 << WholeRecordItem << 0 << false << false;
    QTest::newRow("recall of group 2, input 16") << int(MusicData) << 2 << 16 << 0 << 0 << false << false;
    QTest::newRow("stored group 4, input 5") << int(MusicData) << 4 << 5 << WholeRecordItem << 4 << false << false;
}

void TestReplies::recordRepliesAndTheDeviceCopy()
{
    QFETCH(int, type);
    QFETCH(int, group);
    QFETCH(int, channel);
    QFETCH(int, item);
    QFETCH(int, storedIn);
    QFETCH(bool, dataOver);
    QFETCH(bool, allOver);

    const bool input = type == MusicData;
    auto engine = Linked();
    QSignalSpy over(engine.get(), &DataCommunication::reDataOver);
    QSignalSpy all(engine.get(), &DataCommunication::readOutAllData);
    // Edits that have not been sent yet, in a record of each kind that is not the one read.
    EditBlock.inputs[input ? channel - 1 : 0].bands[0].gain = 650;
    EditBlock.outputs[input ? 0 : channel - 1].bands[2].gain = 640;
    const GroupData deviceBefore = DeviceBlock;
    // For group 0 there is no stored group to watch, so index 0 merely keeps the expression valid;
    // the value is used when group is not 0.
    const QByteArray storedBefore = Bytes(StoredGroups[group ? group - 1 : 0]);

    const QByteArray record = Pattern(input ? 112 : 296, 40 + group);
    Feed(*engine, Data(group, type, channel, item, record));

    auto recordOf = [&](const GroupData &g) {
        return input ? Bytes(g.inputs[channel]) : Bytes(g.outputs[channel]);
    };
    if (storedIn == 0) {
        QCOMPARE(recordOf(EditBlock), record);
        // The device copy learns the record that arrived, and nothing else: the edits of the
        // other records are still to be sent.
        GroupData expected = deviceBefore;
        std::memcpy(input ? static_cast<void *>(&expected.inputs[channel])
                          : static_cast<void *>(&expected.outputs[channel]),
                    record.constData(), size_t(record.size()));
        // Comparing the whole block catches an engine that copies all of EditBlock: the unsent
        // gains 650 and 640 would then appear in the device copy and be taken as already sent.
        QCOMPARE(Bytes(DeviceBlock), Bytes(expected));
        // A recall reply carries a group number but belongs to the current sound, so the stored
        // group must stay as it was.
        if (group)
            QCOMPARE(Bytes(StoredGroups[group - 1]), storedBefore);
    } else {
        QCOMPARE(recordOf(StoredGroups[storedIn - 1]), record);
        QCOMPARE(Bytes(DeviceBlock), Bytes(deviceBefore));
    }
    QCOMPARE(over.count(), dataOver ? 1 : 0);
    QCOMPARE(all.count(), allOver ? 1 : 0);
}

void TestReplies::statusRules_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("popped");

    // Busy returns false and keeps the request, since the real answer is still to come. Done and
    // data finish the exchange and remove it. Type 10 data and an unknown status finish it too,
    // but leave the request queued.
    QTest::newRow("busy") << FrameCodec::Encode('R', 0, SYSData, 7, 0, QByteArray(8, '\0')) << false
                          << false;
    QTest::newRow("done") << FrameCodec::Encode('Q', 0, SYSData, 7, 0, QByteArray(8, '\0')) << true
                          << true;
    QTest::newRow("data") << Data(0, SYSData, SysReadAll, 0, Pattern(80, 1)) << true << true;
    QTest::newRow("data of type 10") << Data(0, ExtData, 0, 0, Pattern(16, 1)) << true << false;
    QTest::newRow("unknown status") << FrameCodec::Encode('Z', 0, SYSData, 7, 0, Pattern(80, 1))
                                    << true << false;
}

void TestReplies::statusRules()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, finished);
    QFETCH(bool, popped);
    auto engine = Linked();
    const QList<QByteArray> before = engine->PendingFrames();
    QCOMPARE(Feed(*engine, reply), finished);
    const QList<QByteArray> after = engine->PendingFrames();
    // mid(1) drops the front request alone, so the test also fails if a reply reorders the queue
    // or appends to it.
    QCOMPARE(after, popped ? before.mid(1) : before);
}

void TestReplies::progressFollowsSequenceNumbers()
{
    auto engine = Linked();
    QSignalSpy progress(engine.get(), &DataCommunication::submitPersent);
    // The signal carries the sequence number of the request at the front when the reply arrives,
    // not a percentage.
    QCOMPARE(engine->PendingSequence().mid(0, 3), (QList<int>{0, 1, 2}));
    Feed(*engine, Data(0, SYSData, SysReadAll, 0, Pattern(80, 1)));   // sequence 0: no step
    Feed(*engine, FrameCodec::Encode('R', 0, SYSData, 52, 0, QByteArray(8, '\0')));
    Feed(*engine, Data(0, SYSData, SysIdBlock52, 0, Pattern(8, 1)));
    // Request 1 is answered twice, busy and then data, so the value 1 is reported twice; the next
    // reply answers request 2.
    QCOMPARE(progress.count(), 2);   // the busy frame counts as a reply too
    QCOMPARE(progress.at(0).at(0).toInt(), 1);
    QCOMPARE(progress.at(1).at(0).toInt(), 1);
    Feed(*engine, Data(0, SYSData, SysIdBlock18, 0, Pattern(48, 1)));
    QCOMPARE(progress.last().at(0).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestReplies)
#include "test_replies.moc"
