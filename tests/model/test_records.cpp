// Record sizes and field offsets are the processor's wire format.

#include "model/SoundRecords.h"
#include "model/ModelTestUtil.h"

#include <QtTest>

#include <cstddef>

// Holds the record layout against fixed numbers at run time. A change to a member's type, order or
// padding moves a size or an offset and fails the row that names it.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void itemNumbers_data();
    void itemNumbers();
    void copyKeepsEveryByte();
};

void TestRecords::layout_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");

    // The columns are declared as int, and QtTest requires the streamed type to match the column,
    // so the std::size_t from sizeof and offsetof is cast here once for all rows.
    auto row = [](const char *name, std::size_t actual, int expected) {
        QTest::newRow(name) << int(actual) << expected;
    };
    row("sizeof EqBand", sizeof(EqBand), 8);
    row("sizeof XoverData", sizeof(XoverData), 8);
    row("sizeof ChannelCtrl", sizeof(ChannelCtrl), 8);
    // 10 bands of 8 bytes, then ctrl, xover, reserved and tag with 8 bytes each: 80 + 32 = 112.
    row("sizeof InChannelData", sizeof(InChannelData), 112);
    // 31 bands of 8 bytes make 248; ctrl and xover add 16, mix 24 and tag 8, which gives 296.
    row("sizeof OutChannelData", sizeof(OutChannelData), 296);
    row("sizeof GroupHeader", sizeof(GroupHeader), 296);
    // The 296-byte header, 17 inputs of 112 bytes and 14 outputs of 296 bytes: 296 + 1904 + 4144 =
    // 6344, with no padding between them.
    row("sizeof GroupData", sizeof(GroupData), 6344);
    row("sizeof SystemData", sizeof(SystemData), 136);
    row("EqBand.gain", offsetof(EqBand, gain), 2);
    row("EqBand.bwIndex", offsetof(EqBand, bwIndex), 4);
    row("EqBand.mode", offsetof(EqBand, mode), 7);
    row("XoverData.lpfFreq", offsetof(XoverData, lpfFreq), 4);
    row("XoverData.lpfSlope", offsetof(XoverData, lpfSlope), 7);
    row("ChannelCtrl.gain", offsetof(ChannelCtrl, gain), 2);
    row("ChannelCtrl.delay", offsetof(ChannelCtrl, delay), 4);
    row("ChannelCtrl.linkGroup", offsetof(ChannelCtrl, linkGroup), 7);
    row("InChannelData.ctrl", offsetof(InChannelData, ctrl), 80);
    row("InChannelData.xover", offsetof(InChannelData, xover), 88);
    row("InChannelData.reserved", offsetof(InChannelData, reserved), 96);
    row("InChannelData.tag", offsetof(InChannelData, tag), 104);
    row("OutChannelData.ctrl", offsetof(OutChannelData, ctrl), 248);
    row("OutChannelData.xover", offsetof(OutChannelData, xover), 256);
    row("OutChannelData.mix", offsetof(OutChannelData, mix), 264);
    row("OutChannelData.tag", offsetof(OutChannelData, tag), 288);
    row("GroupData.inputs", offsetof(GroupData, inputs), 296);
    row("GroupData.outputs", offsetof(GroupData, outputs), 2200);
    row("SysBlock5", offsetof(SystemData, SysBlock5), 8);
    row("SysBlock6", offsetof(SystemData, SysBlock6), 16);
    row("SysBlock10", offsetof(SystemData, SysBlock10), 64);
    // SysBlock52 comes before SysBlock18 in memory, so the numbers in the block names do not give
    // their order.
    row("SysBlock52", offsetof(SystemData, SysBlock52), 80);
    row("SysBlock18", offsetof(SystemData, SysBlock18), 88);
    // The nested offsets count from the start of SystemData and not from the block: outputConfig
    // at 12 is byte 4 of SysBlock5, which starts at 8.
    row("mixerMode", offsetof(SystemData, SysBlock2.mixerMode), 7);
    row("outputConfig", offsetof(SystemData, SysBlock5.outputConfig), 12);
    row("masterOn", offsetof(SystemData, SysBlock5.masterOn), 14);
    row("outputCount", offsetof(SystemData, SysBlock6.outputCount), 18);
    row("ampSwitch", offsetof(SystemData, SysBlock6.ampSwitch), 23);
    row("inputTypes", offsetof(SystemData, SysBlock6.inputTypes), 32);
    row("outputTypes", offsetof(SystemData, SysBlock6.outputTypes), 48);
    row("sineFreq", offsetof(SystemData, SysBlock10.sineFreq), 66);
    row("bridgeBits", offsetof(SystemData, SysBlock10.bridgeBits), 71);
    row("currentPreset", offsetof(SystemData, SysBlock52.currentPreset), 80);
    row("deviceText", offsetof(SystemData, SysBlock18.deviceText), 96);
}

void TestRecords::layout()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void TestRecords::itemNumbers_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("expected");
    // An item is 8 bytes of a record, so ctrl at offset 80 is item 10 and tag at offset 104 is
    // item 13.
    QTest::newRow("input ctrl") << ItemOf(offsetof(InChannelData, ctrl)) << 10;
    QTest::newRow("input tag") << ItemOf(offsetof(InChannelData, tag)) << 13;
    QTest::newRow("output band 30") << ItemOf(offsetof(OutChannelData, bands) + 30 * sizeof(EqBand)) << 30;
    QTest::newRow("output ctrl") << ItemOf(offsetof(OutChannelData, ctrl)) << 31;
    // mix is 24 bytes long and fills items 33 to 35, which is why the tag that follows it is item
    // 36.
    QTest::newRow("output mix") << ItemOf(offsetof(OutChannelData, mix)) << 33;
    QTest::newRow("output tag") << ItemOf(offsetof(OutChannelData, tag)) << 36;
    QTest::newRow("input items") << InItemCount << 14;
    QTest::newRow("output items") << OutItemCount << 37;
}

void TestRecords::itemNumbers()
{
    QFETCH(int, item);
    QFETCH(int, expected);
    QCOMPARE(item, expected);
}

// Field writes land on the documented bytes, little-endian, and a copy keeps every byte,
// including the fields the program never interprets.
void TestRecords::copyKeepsEveryByte()
{
    OutChannelData out{};
    out.bands[30].freq = 0x1234;
    out.bands[30].type = 0x55;
    out.ctrl.delay = 3840;
    out.mix[23] = 77;
    out.tag[7] = 0x99;
    const QByteArray raw = BytesOf(out);
    // Band 30 starts at 30 * 8 = 240. Its freq 0x1234 is stored low byte first, so 0x34 is at 240
    // and 0x12 at 241.
    QCOMPARE(uint8_t(raw[240]), uint8_t(0x34));
    QCOMPARE(uint8_t(raw[241]), uint8_t(0x12));
    QCOMPARE(uint8_t(raw[246]), uint8_t(0x55));
    // 3840 is 0x0F00, so the low byte at 248 + 4 = 252 is 0 and the high byte at 253 is 15.
    QCOMPARE(uint8_t(raw[252]), uint8_t(3840 & 0xff));
    QCOMPARE(uint8_t(raw[253]), uint8_t(3840 >> 8));
    // mix[23] is the last source, at 264 + 23 = 287; tag[7] at 288 + 7 = 295 is the last byte of
    // the record.
    QCOMPARE(uint8_t(raw[287]), uint8_t(77));
    QCOMPARE(uint8_t(raw[295]), uint8_t(0x99));

    // The reserved bytes get the values 1 to 8 because a copy that skipped them would go unnoticed
    // if they were zero.
    InChannelData in{};
    for (int i = 0; i < 8; ++i)
        in.reserved[i] = uint8_t(i + 1);
    GroupData g{};
    g.inputs[16] = in;
    g.outputs[13] = out;
    const GroupData copy = g;
    QCOMPARE(BytesOf(copy), BytesOf(g));
    // The last records are cut out by offset: input 16 starts at 296 + 1792 = 2088, and output 13
    // starts at 2200 + 3848 = 6048 and ends at 6344, the size of the group.
    QCOMPARE(BytesOf(copy).mid(296 + 16 * 112, 112), BytesOf(in));
    QCOMPARE(BytesOf(copy).mid(2200 + 13 * 296, 296), raw);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
