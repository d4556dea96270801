// Bulk operations against the simulated processor: the exact requests, their count and
// numbering, the mute bracket, and what ends up where.

#include "LinkFixture.h"
#include "model/TextFields.h"

#include <QtTest>

using namespace linktest;

namespace {

// Builds the 31 requests that carry one whole group: 17 input records, then 14 output records, in
// channel order. The lengths 112 and 296 apply to writes only; Read always puts 8 in its length
// field.
QList<Req> Records(int cmd, int item, int group)
{
    QList<Req> out;
    for (int ch = 0; ch < 17; ++ch)
        out.append(cmd == CmdWrite ? Write(MusicData, ch, item, group, 112) : Read(MusicData, ch, item, group));
    for (int ch = 0; ch < 14; ++ch)
        out.append(cmd == CmdWrite ? Write(OutputData, ch, item, group, 296) : Read(OutputData, ch, item, group));
    return out;
}

// Stands for both ends of the mute bracket. A Req holds no payload, so the muting and the
// restoring write compare equal here and are told apart later by their payload bytes.
const Req Master = Write(SYSData, SysIdBlock5, 0, 0, 8);
Req Name(int group) { return Write(SYSData, SysGroupName, 0, group, 16); }
Req Sys(int id, int length = 8) { return Write(SYSData, id, 0, 0, length); }

// Fills n bytes that step by 7 from the seed, wrapping at 256. Channels seeded 50, 51 and so on
// differ from the first byte, so a record that lands in the wrong channel is noticed.
QByteArray Pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

} // namespace

// The expected list is a test data column, and addColumn and QFETCH carry it through Qt's
// meta-type system, which does not know Req by itself.
Q_DECLARE_METATYPE(QList<linktest::Req>)

class TestBulk : public QObject {
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
};

void TestBulk::operations_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("masterOn");
    QTest::addColumn<QList<Req>>("requests");
    QTest::addColumn<bool>("numbered");   // sequence numbers 1..n, each reply a progress step

    QList<Req> r;
    r = QList<Req>{Master} + Records(CmdWrite, 0, 0) + QList<Req>{Master};
    QTest::newRow("download current") << "current" << true << r << true;
    // With the master already off there is nothing to restore, so the closing block-5 write is
    // dropped: 32 requests instead of 33.
    r.removeLast();
    QTest::newRow("download current, muted") << "current" << false << r << true;

    r = QList<Req>{Master, Sys(2), Sys(5), Sys(6, 48), Sys(10)} + Records(CmdWrite, 0, 0);
    // Each stored group is its name followed by its 31 records, 32 requests. The whole download is
    // 5 + 31 + 6 * 32 + 1 = 229.
    for (int g = 1; g <= 6; ++g)
        r += QList<Req>{Name(g)} + Records(CmdWrite, 0, g);
    r.append(Master);
    QTest::newRow("download everything") << "all" << true << r << true;

    // Storing into a preset has no mute bracket: the name goes to the preset and to group 0, then
    // the records to the preset only.
    r = QList<Req>{Name(2), Name(0)} + Records(CmdWrite, 0, 2);
    QTest::newRow("store into preset 2") << "store2" << true << r << true;
    // Without a chosen preset, a store sends the same requests as a download of the current group.
    r = QList<Req>{Master} + Records(CmdWrite, 0, 0) + QList<Req>{Master};
    QTest::newRow("store with no preset chosen") << "store0" << true << r << true;

    r = QList<Req>{Master} + Records(CmdRead, 0, 5) + QList<Req>{Name(0), Master};
    QTest::newRow("recall preset 5") << "recall5" << true << r << true;
    r.removeLast();
    QTest::newRow("recall preset 5, muted") << "recall5" << false << r << true;
    QTest::newRow("recall with no preset chosen") << "recall0" << true << Records(CmdRead, 0, 0) << true;

    r = QList<Req>{Master, Sys(2), Sys(6, 48), Sys(10)};
    for (int ch = 0; ch < 17; ++ch)
        r.append(Write(MusicData, ch, 0, 0, 112));
    // For an input configuration the outputs get only items 33 to 35, 8 bytes each, not whole
    // records: 4 + 17 + 14 * 3 + 1 = 64 requests.
    for (int ch = 0; ch < 14; ++ch)
        for (int item = 33; item <= 35; ++item)
            r.append(Write(OutputData, ch, item, 0, 8));
    r.append(Master);
    QTest::newRow("input configuration") << "inputs" << true << r << true;
    r = QList<Req>{Master, Sys(2), Sys(6, 48), Sys(10)};
    for (int ch = 0; ch < 14; ++ch)
        r.append(Write(OutputData, ch, 0, 0, 296));
    QTest::newRow("output configuration, muted") << "outputs" << false << r << true;

    r.clear();
    for (int g = 1; g <= 6; ++g)
        r += Records(CmdRead, WholeRecordItem, g);
    QTest::newRow("read all stored groups") << "readall" << true << r << true;

    QTest::newRow("delete another preset")
        << "delete4" << true << QList<Req>{Name(4), Name(0), Sys(52)} << false;
    // Deleting the preset in use takes a second name write and a second Sys(52), five requests
    // instead of three.
    QTest::newRow("delete the current preset")
        << "delete3" << true << QList<Req>{Name(3), Name(0), Sys(52), Name(0), Sys(52)} << false;
    QTest::newRow("factory reset") << "reset" << true << QList<Req>{Sys(96)} << false;
    QTest::newRow("current name") << "name" << true << QList<Req>{Name(0)} << false;
}

// Runs one row: links to a prepared processor, raises the request flags for the operation, waits
// until all is sent, then checks the frames, the signals and the data on both sides.
void TestBulk::operations()
{
    QFETCH(QString, op);
    QFETCH(bool, masterOn);
    QFETCH(QList<Req>, requests);
    QFETCH(bool, numbered);

    LinkFixture fx;
    fx.proc->setRestartOnFactoryReset(false);
    // This makes delete3 the delete of the current preset and delete4 that of another one.
    fx.proc->setSystemByte(80, 3);   // the processor holds preset 3
    for (int ch = 0; ch < 14; ++ch)
        fx.proc->setOutputRecord(5, ch, Pattern(296, 50 + ch));
    fx.proc->setGroupName(6, QByteArray("Sixth\0\0\0\0\0\0\0\0\0\0\0", 16));
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    {
        StoreGuard guard;
        // Both copies change under one guard, so the comparison of edited and device data finds no
        // difference and no write of its own is sent. The guard ends with this block, before
        // settle takes it again.
        EditSystem.SysBlock5.masterOn = DeviceSystem.SysBlock5.masterOn = masterOn ? 1 : 0;
    }
    // The processor must hold the same master state as the two local copies, since this byte is
    // checked again at the end.
    fx.proc->setSystemByte(14, masterOn ? 1 : 0);
    QVERIFY(fx.settle());
    // Taken only after settling, so that requests from the link itself are not counted as part of
    // the operation.
    const int from = fx.frames().size();
    const int dataOver = fx.rec->dataOver;
    const QByteArray stored5 = Bytes(StoredGroups[4]);
    fx.rec->progress.clear();

    // Ask as the pages and menus do: the bulk flag first, the data, then the sub-flag.
    if (op == "current" || op == "all") {
        PresetOpRequest = true;
        (op == "current" ? DownloadCurrentRequest : DownloadAllRequest) = true;
    } else if (op.startsWith("store")) {
        McuPresetSlot = op.endsWith('2') ? 2 : 0;
        {
            StoreGuard guard;
            // Groups are numbered from 1 but stored from index 0, so preset 2 is StoredGroups[1].
            StoredGroups[1] = DeviceBlock;
            SetGbkName(StoredGroups[1].header.name, 14, QStringLiteral("Stored two"));
        }
        PresetOpRequest = true;
        McuStoreRequest = true;
    } else if (op.startsWith("recall")) {
        McuPresetSlot = op.endsWith('5') ? 5 : 0;
        PresetOpRequest = true;
        McuRecallRequest = true;
    } else if (op == "inputs" || op == "outputs") {
        PresetOpRequest = true;
        (op == "inputs" ? InputConfigRequest : OutputConfigRequest) = true;
    } else if (op == "readall") {
        ReadAllGroupsRequest = true;
    } else if (op.startsWith("delete")) {
        // The request holds the preset number itself; zero means that no delete is pending.
        DeleteGroupRequest = op.endsWith('4') ? 4 : 3;
    } else if (op == "reset") {
        FactoryResetRequest = true;
    } else if (op == "name") {
        GroupNameRequest = true;
    }

    // Settling also waits for the request flags to clear, so the frames are read after the
    // operation was taken up and sent.
    QVERIFY(fx.settle(30000));
    const QList<Req> sent = fx.requestsSince(from);
    QCOMPARE(sent.size(), requests.size());
    QCOMPARE(sent, requests);
    QCOMPARE(fx.rec->closed, 0);

    // Numbered operations advance the overlay once per reply, 1..n; the others not at all.
    QList<int> steps;
    if (numbered)
        for (int i = 1; i <= requests.size(); ++i)
            steps.append(i);
    // The progress signals are queued to this thread and may still be on their way, hence the
    // retry. Operations without numbers expect an empty list.
    QTRY_COMPARE(fx.rec->progress, steps);
    if (numbered)
        QCOMPARE(fx.engine->GetRequestCount(), requests.size());

    // Queued as one batch: nothing, not even a meter poll, comes between its frames.
    QList<simulator::ReceivedFrame> frames = fx.frames().mid(from);
    int first = -1, last = -1;
    for (int i = 0; i < frames.size(); ++i) {
        if (!IsMeterPoll(frames[i])) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    // With 33 requests at indexes 2 to 34 the span is 34 - 2 + 1 = 33; a single poll among them
    // would make it 34.
    if (numbered)
        QCOMPARE(last - first + 1, requests.size());

    // The mute bracket: the first block-5 write mutes, the last one restores.
    QList<int> masterBytes;
    for (const simulator::ReceivedFrame &f : frames)
        if (Of(f) == Master)
            masterBytes.append(f.payload.at(6));
    if (!masterBytes.isEmpty()) {
        QCOMPARE(masterBytes.first(), 0);
        // One write alone is the muted case, which has no restore to check.
        if (masterBytes.size() == 2)
            QCOMPARE(masterBytes.last(), 1);
    }
    QCOMPARE(int(fx.proc->systemBytes().at(14)), masterOn ? 1 : 0);

    // Where the data ended up.
    StoreGuard guard;
    if (op == "current" || op == "all" || op == "inputs" || op == "outputs" || op == "store0") {
        // An input configuration sends only parts of the outputs, yet whole records are compared:
        // the two sides were already in step before it.
        for (int ch = 0; ch < 17; ++ch)
            QCOMPARE(fx.proc->inputRecord(0, ch), Bytes(EditBlock.inputs[ch]));
        for (int ch = 0; ch < 14; ++ch)
            QCOMPARE(fx.proc->outputRecord(0, ch), Bytes(EditBlock.outputs[ch]));
        if (op == "all" || op == "current")
            QCOMPARE(fx.rec->presetFile, QList<bool>{true});
        else
            QCOMPARE(fx.rec->bars, 2);   // the link's own and this one
    } else if (op == "store2") {
        for (int ch = 0; ch < 14; ++ch)
            QCOMPARE(fx.proc->outputRecord(2, ch), Bytes(StoredGroups[1].outputs[ch]));
        // Ten characters and the terminating zero; the bytes after them are not compared.
        QCOMPARE(fx.proc->groupName(2).left(11), QByteArray("Stored two\0", 11));
        QCOMPARE(fx.rec->names, 1);
    } else if (op == "recall5") {
        for (int ch = 0; ch < 14; ++ch)
            QCOMPARE(Bytes(EditBlock.outputs[ch]), Pattern(296, 50 + ch));
        QCOMPARE(Bytes(StoredGroups[4]), stored5);   // the local copy of preset 5 stays
        // The recalled data must reach the device copy too, or it would count as an edit and be
        // sent back.
        QCOMPARE(Bytes(DeviceBlock.outputs), Bytes(EditBlock.outputs));
        QCOMPARE(fx.rec->dataOver, dataOver + 1);
        QCOMPARE(fx.rec->names, 1);
    } else if (op == "readall") {
        for (int g = 1; g <= 6; ++g)
            for (int ch = 0; ch < 14; ++ch)
                QCOMPARE(Bytes(StoredGroups[g - 1].outputs[ch]), fx.proc->outputRecord(g, ch));
        QCOMPARE(fx.rec->allOver, 1);
        QCOMPARE(fx.rec->presetFile, QList<bool>{false});
        // Reading all groups reports through its own signal and must not announce a new complete
        // read of the current data.
        QCOMPARE(fx.rec->dataOver, dataOver);
    } else if (op.startsWith("delete")) {
        const bool current = op.endsWith('3');
        // Only deleting the current preset resets the edited name to CustomName; for another
        // preset the comparison must be false.
        QCOMPARE(NameFieldToString(EditBlock.header.name, 16) == CustomName, current);
        QCOMPARE(fx.rec->names, current ? 1 : 0);
        QCOMPARE(fx.rec->bars, 1);   // no overlay
    } else if (op == "reset") {
        QCOMPARE(fx.frames().mid(from).last().payload, QByteArray(8, '\0'));
    }
}

// No widgets are used, so a core application is enough; its event loop delivers the engine's
// queued signals.
QTEST_GUILESS_MAIN(TestBulk)
#include "test_bulk.moc"
