// The change detector: the order in which differences and request flags are served, which
// edits rename the current sound, and the same order seen on the wire.

#include "LinkFixture.h"
#include "link/BufDataProce.h"
#include "model/TextFields.h"

#include <QtTest>

#include <functional>

using namespace linktest;

namespace {

// Records the detector's announcements as short texts, in order.
class Announcements : public QObject {
public:
    // Each connection uses this recorder as its context, so it ends with the recorder. Detector
    // and recorder live in one thread, so the lambdas run inside the emit and the texts are
    // complete when CheckDataChange() returns.
    explicit Announcements(BufDataProce &d)
    {
        connect(&d, &BufDataProce::sendSYSData, this, [this](int id) { add(QStringLiteral("sys %1").arg(id)); });
        connect(&d, &BufDataProce::delPGGroup, this, [this](int g) { add(QStringLiteral("delete %1").arg(g)); });
        connect(&d, &BufDataProce::sendMusicData, this,
                [this](int ch, int item) { add(QStringLiteral("in %1 %2").arg(ch).arg(item)); });
        connect(&d, &BufDataProce::sendOutputData, this,
                [this](int ch, int item) { add(QStringLiteral("out %1 %2").arg(ch).arg(item)); });
        connect(&d, &BufDataProce::sendPresetFile, this, [this] { add("download"); });
        connect(&d, &BufDataProce::getAllUserProgrom, this, [this] { add("read groups"); });
        connect(&d, &BufDataProce::setDownMCUPreset, this, [this] { add("store"); });
        connect(&d, &BufDataProce::setUpMCUPreset, this, [this] { add("recall"); });
        connect(&d, &BufDataProce::setConfigFlg, this, [this](int t) { add(QStringLiteral("config %1").arg(t)); });
    }
    QStringList all;

private:
    void add(const QString &s) { all.append(s); }
};

using Edit = std::function<void()>;

// The passes until the first meter poll (or `maxPasses`), each pass's announcements joined.
QStringList Passes(BufDataProce &d, int maxPasses = 12)
{
    // Connected only for the length of this call. The list is emptied before each pass, so its
    // last text belongs to the pass just run.
    Announcements a(d);
    QStringList passes;
    for (int i = 0; i < maxPasses; ++i) {
        a.all.clear();
        d.CheckDataChange();
        passes.append(a.all.join(", "));
        // Needs at least one announcement per pass, since last() must not be called on an empty
        // list. A pass such as "store, recall, sys 3" also ends the loop, because only its last
        // text counts.
        if (a.all.last() == "sys 3")
            break;
    }
    return passes;
}

// The request flags are globals and outlive a data row. PresetOpRequest, for one, is still set
// when the "pending bulk operation" row ends and would hold back the edits of the next row.
void ClearFlags()
{
    PresetOpRequest = DownloadAllRequest = DownloadCurrentRequest = false;
    McuStoreRequest = McuRecallRequest = ReadAllGroupsRequest = false;
    FactoryResetRequest = GroupNameRequest = InputConfigRequest = OutputConfigRequest = false;
    // Carries a group number instead of a yes or no: 3 is announced as "delete 3", and 0 means no
    // request.
    DeleteGroupRequest = 0;
    EditedFlag = false;
}

} // namespace

// Lets QTest keep an Edit in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Edit)

class TestDetector : public QObject {
    Q_OBJECT

private slots:
    void init();
    void order_data();
    void order();
    void editedFlag_data();
    void editedFlag();
    void differencesAreCopiedBeforeTheyAreAnnounced();
    void orderOnTheWire();
    void renaming_data();
    void renaming();
};

// QTest calls this before every data row, not just once per test function.
void TestDetector::init()
{
    InitAllData();
    ClearFlags();
    // With both copies equal, the detector starts with no difference, so whatever it announces
    // comes from the row's own edit.
    DeviceBlock = EditBlock;
    DeviceSystem = EditSystem;
}

// The lambdas are only stored here. order() runs them later, after init() has reset the globals
// they write to. Rows often make their edits in another order than the expected one, so that the
// result shows the detector's order and not that of the edits.
void TestDetector::order_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("passes");

    QTest::newRow("nothing to do") << Edit([] {}) << QStringList{"sys 3"};
    // A band is announced by its index, so bands[4] is item 4. The input's ctrl part is item 10,
    // the number after bands[9].
    QTest::newRow("input items before output bands")
        << Edit([] {
               EditBlock.outputs[2].bands[4].gain += 10;
               EditBlock.inputs[7].ctrl.gain -= 10;
           })
        << QStringList{"in 7 10", "out 2 4", "sys 3"};
    // Input 16 comes before input 0 here: the bands of all inputs are compared first, and only
    // then the other items, channel by channel.
    QTest::newRow("all input bands before any other input item")
        << Edit([] {
               EditBlock.inputs[0].ctrl.on = 0;
               EditBlock.inputs[16].bands[9].freq = 31;
           })
        << QStringList{"in 16 9", "in 0 10", "sys 3"};
    // Levels 0 and 1 both belong to item 33 and level 8 to item 34. One pass settles a single
    // level, and level 8 is looked at between 0 and 1, so item 33 is announced twice.
    QTest::newRow("mixer levels 0, 8, 1 interleaved")
        << Edit([] {
               EditBlock.outputs[3].mix[0] = 7;
               EditBlock.outputs[3].mix[8] = 7;
               EditBlock.outputs[3].mix[1] = 7;
           })
        << QStringList{"out 3 33", "out 3 34", "out 3 33", "sys 3"};
    // Six edits give four announcements: the delay is item 31, the slope 32, both tag bytes
    // together 36, and levels 20 and 21 together 35. The tag thus goes ahead of these levels
    // despite its higher number.
    QTest::newRow("output items in their order")
        << Edit([] {
               EditBlock.outputs[5].mix[20] = 9;
               EditBlock.outputs[5].mix[21] = 9;
               EditBlock.outputs[5].tag[0] = LockMarkOn;
               EditBlock.outputs[5].tag[3] = 'p';
               EditBlock.outputs[5].xover.lpfSlope = 2;
               EditBlock.outputs[5].ctrl.delay = 96;
           })
        << QStringList{"out 5 31", "out 5 32", "out 5 36", "out 5 35", "sys 3"};
    // The reserved byte is item 12. The two tag bytes share item 13, which therefore comes twice,
    // unlike an output's tag.
    QTest::newRow("input tag one byte per pass")
        << Edit([] {
               EditBlock.inputs[1].tag[0] = 'a';
               EditBlock.inputs[1].tag[5] = 'b';
               EditBlock.inputs[1].reserved[2] = 1;
           })
        << QStringList{"in 1 12", "in 1 13", "in 1 13", "sys 3"};
    QTest::newRow("several bytes of block 2 in one write")
        << Edit([] {
               EditSystem.SysBlock2.mainSource = 1;
               EditSystem.SysBlock2.mixSource = 2;
               EditSystem.SysBlock2.mixerMode = 1;
           })
        << QStringList{"sys 2", "sys 3"};
    QTest::newRow("block 52 one byte per pass")
        << Edit([] {
               EditSystem.SysBlock52.currentPreset = 3;
               EditSystem.SysBlock52.reserved[0] = 1;
           })
        << QStringList{"sys 52", "sys 52", "sys 3"};
    QTest::newRow("second half of block 10 is never sent")
        << Edit([] { EditSystem.SysBlock10.reserved8[0] = 5; }) << QStringList{"sys 3"};
    QTest::newRow("system blocks before channels, 52 before 10")
        << Edit([] {
               EditBlock.inputs[0].bands[0].gain = 610;
               EditSystem.SysBlock10.bridgeBits = 1;
               EditSystem.SysBlock52.currentPreset = 2;
               EditSystem.SysBlock6.outputTypes[3] = 9;
               EditSystem.SysBlock5.masterVolume = 30;
           })
        << QStringList{"sys 5", "sys 6", "sys 52", "sys 10", "in 0 0", "sys 3"};
    // Neither store nor recall ends the pass, so both are served and the poll still follows.
    // Compare the next two rows, where only one of the two configuration requests lets the poll
    // through.
    QTest::newRow("store, recall and a poll in one pass")
        << Edit([] {
               McuPresetSlot = 2;
               McuStoreRequest = true;
               McuRecallRequest = true;
               PresetOpRequest = true;
           })
        << QStringList{"store, recall, sys 3"};
    QTest::newRow("input configuration ends the pass")
        << Edit([] {
               InputConfigRequest = true;
               PresetOpRequest = true;
           })
        << QStringList{"config 3", "sys 3"};
    QTest::newRow("output configuration is followed by a poll")
        << Edit([] {
               OutputConfigRequest = true;
               PresetOpRequest = true;
           })
        << QStringList{"config 4, sys 3"};
    // PresetOpRequest without a sub-flag blocks the comparison but not the meter poll, so "out 0
    // 0" does not appear.
    QTest::newRow("pending bulk operation holds back edits")
        << Edit([] {
               PresetOpRequest = true;
               EditBlock.outputs[0].bands[0].gain = 610;
           })
        << QStringList{"sys 3"};
    // The edit gets through in the second pass although DownloadCurrentRequest is still set:
    // announcing the download ends the hold that PresetOpRequest put on the comparison.
    QTest::newRow("download first, then the edits")
        << Edit([] {
               PresetOpRequest = true;
               DownloadCurrentRequest = true;
               EditBlock.outputs[0].bands[0].gain = 610;
           })
        << QStringList{"download", "out 0 0", "sys 3"};
    // These four requests work without PresetOpRequest. Setting mainSource to 0 counts as an edit
    // only while its start-up value is something else.
    QTest::newRow("small requests, one per pass, before any comparison")
        << Edit([] {
               GroupNameRequest = true;
               DeleteGroupRequest = 3;
               FactoryResetRequest = true;
               ReadAllGroupsRequest = true;
               EditSystem.SysBlock2.mainSource = 0;
           })
        << QStringList{"read groups", "sys 96", "delete 3", "sys 0", "sys 2", "sys 3"};
}

void TestDetector::order()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, passes);
    {
        StoreGuard guard;
        edit();
    }
    BufDataProce detector;
    QCOMPARE(Passes(detector), passes);
    // The text must match the row's name in order_data(). If the row is renamed without changing
    // it here, this extra check is silently skipped.
    if (QTest::currentDataTag() == QLatin1String("pending bulk operation holds back edits"))
        QVERIFY(PresetOpRequest);   // left set until its sub-flag arrives
    if (QTest::currentDataTag() == QLatin1String("download first, then the edits"))
        QVERIFY(DownloadCurrentRequest);   // the download itself clears it
}

// Bands, crossovers, mixer levels and an input's reserved bytes set the flag. The ctrl parts, the
// tags and system block 6 leave it alone.
void TestDetector::editedFlag_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("edited");

    QTest::newRow("input band") << Edit([] { EditBlock.inputs[4].bands[2].bwIndex = 9; }) << true;
    QTest::newRow("input ctrl") << Edit([] { EditBlock.inputs[4].ctrl.polarity = 1; }) << false;
    QTest::newRow("input crossover") << Edit([] { EditBlock.inputs[4].xover.hpfFreq = 80; }) << true;
    QTest::newRow("input reserved") << Edit([] { EditBlock.inputs[4].reserved[7] = 1; }) << true;
    QTest::newRow("input tag") << Edit([] { EditBlock.inputs[4].tag[1] = 'x'; }) << false;
    QTest::newRow("output band type byte") << Edit([] { EditBlock.outputs[9].bands[30].type = 1; }) << true;
    QTest::newRow("output mute") << Edit([] { EditBlock.outputs[9].ctrl.on = 0; }) << false;
    QTest::newRow("output crossover") << Edit([] { EditBlock.outputs[9].xover.hpfType = 2; }) << true;
    QTest::newRow("output mixer level 3") << Edit([] { EditBlock.outputs[9].mix[3] = 50; }) << true;
    // Level 3 is among those compared one at a time, level 22 among those compared together, so
    // both paths are covered.
    QTest::newRow("output mixer level 22") << Edit([] { EditBlock.outputs[9].mix[22] = 50; }) << true;
    QTest::newRow("output lock mark") << Edit([] { EditBlock.outputs[9].tag[0] = LockMarkOn; }) << false;
    QTest::newRow("system block 6") << Edit([] { EditSystem.SysBlock6.ampSwitch = 1; }) << false;
}

void TestDetector::editedFlag()
{
    QFETCH(Edit, edit);
    QFETCH(bool, edited);
    {
        StoreGuard guard;
        edit();
    }
    BufDataProce detector;
    // One pass is enough, as each row makes a single difference. init() has cleared the flag, so a
    // true value can only come from this pass.
    detector.CheckDataChange();
    QCOMPARE(EditedFlag.load(), edited);
}

void TestDetector::differencesAreCopiedBeforeTheyAreAnnounced()
{
    EditBlock.outputs[6].bands[12].freq = 1234;
    BufDataProce detector;
    int announced = 0;
    // The lambda runs inside CheckDataChange(), so it sees DeviceBlock as it is at the moment of
    // the announcement. If the copy came after the signal, the old frequency would still be there.
    QObject::connect(&detector, &BufDataProce::sendOutputData, [&](int ch, int item) {
        ++announced;
        QCOMPARE(ch, 6);
        QCOMPARE(item, 12);
        QCOMPARE(DeviceBlock.outputs[6].bands[12].freq, std::uint16_t(1234));
    });
    detector.CheckDataChange();
    detector.CheckDataChange();   // found once only, though no frame was queued for it
    QCOMPARE(announced, 1);
}

void TestDetector::orderOnTheWire()
{
    LinkFixture fx;
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    const int from = fx.frames().size();
    // Byte 73 is where reserved8[1] would land in the processor. The list of items below leaves
    // out system writes, so this byte is what shows that none was made for it.
    const char reservedBefore = fx.proc->systemBytes().at(73);
    {
        StoreGuard guard;   // made at once, as a page does
        EditBlock.outputs[2].bands[4].gain += 10;
        EditBlock.inputs[7].ctrl.gain -= 10;
        EditBlock.outputs[3].mix[0] = 7;
        EditBlock.outputs[3].mix[8] = 7;
        EditBlock.outputs[3].mix[1] = 7;
        EditSystem.SysBlock10.reserved8[1] = 9;   // never sent
    }
    QVERIFY(fx.settle());
    // The band and mixer edits also rename the sound, which adds system writes for the name and
    // the preset number. They are dropped here to leave the channel items alone.
    QList<Req> items;
    for (const Req &r : fx.requestsSince(from))
        if (r.type != SYSData)
            items.append(r);
    QCOMPARE(items, (QList<Req>{Write(MusicData, 7, 10, 0, 8), Write(OutputData, 2, 4, 0, 8),
                                Write(OutputData, 3, 33, 0, 8), Write(OutputData, 3, 34, 0, 8),
                                Write(OutputData, 3, 33, 0, 8)}));
    // Item 33 went out twice, and after both writes the processor's whole record must match ours,
    // with all three levels in place.
    QCOMPARE(fx.proc->outputRecord(0, 3), Bytes(EditBlock.outputs[3]));
    QCOMPARE(fx.proc->systemBytes().at(73), reservedBefore);
}

void TestDetector::renaming_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("renamed");

    QTest::newRow("output mute") << Edit([] { EditBlock.outputs[1].ctrl.on = 0; }) << false;
    QTest::newRow("input gain") << Edit([] { EditBlock.inputs[3].ctrl.gain = 500; }) << false;
    QTest::newRow("lock mark") << Edit([] { EditBlock.outputs[0].tag[0] = LockMarkOn; }) << false;
    QTest::newRow("output band") << Edit([] { EditBlock.outputs[1].bands[7].gain = 620; }) << true;
    QTest::newRow("input crossover") << Edit([] { EditBlock.inputs[3].xover.lpfFreq = 9000; }) << true;
    QTest::newRow("mixer level") << Edit([] { EditBlock.outputs[1].mix[9] = 30; }) << true;
}

void TestDetector::renaming()
{
    QFETCH(Edit, edit);
    QFETCH(bool, renamed);
    LinkFixture fx;
    fx.proc->setSystemByte(80, 2);   // the processor holds preset 2
    // The length is given because the text holds zero bytes: 3 letters and 13 zeros fill the
    // 16-byte name field. Without it the array would end after "Two".
    fx.proc->setGroupName(0, QByteArray("Two\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    QVERIFY(fx.link());
    QVERIFY(fx.settle());
    QCOMPARE(EditSystem.SysBlock52.currentPreset, std::uint8_t(2));
    // Taken only after settling: linking to a processor whose preset number differs from ours
    // causes a write of block 52, which must not count among the requests below.
    const int from = fx.frames().size();
    {
        StoreGuard guard;
        edit();
    }
    QVERIFY(fx.settle());
    const QString name = NameFieldToString(EditBlock.header.name, 16);
    QCOMPARE(name, renamed ? CustomName : QStringLiteral("Two"));
    QCOMPARE(fx.rec->names, renamed ? 1 : 0);
    // Renaming also gives up the preset number: 2 becomes 0, since the sound no longer matches the
    // stored preset. An edit that does not rename leaves both name and number.
    QCOMPARE(int(fx.proc->systemBytes().at(80)), renamed ? 0 : 2);
    QCOMPARE(fx.proc->groupName(0).left(7), renamed ? QByteArray("Custom\0", 7) : QByteArray("Two\0\0\0\0", 7));
    const QList<Req> sent = fx.requestsSince(from);
    QCOMPARE(sent.size(), renamed ? 3 : 1);   // the edit, then the name and the preset number
    if (renamed) {
        QCOMPARE(sent.at(1), Write(SYSData, SysGroupName, 0, 0, 16));
        QCOMPARE(sent.at(2), Write(SYSData, SysIdBlock52, 0, 0, 8));
    }
}

// Runs with a QCoreApplication, so the link tests have an event loop but need no display.
QTEST_GUILESS_MAIN(TestDetector)
#include "test_detector.moc"
