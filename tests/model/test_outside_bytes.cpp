// Bytes from the processor or a file are stored as they come; none of them may index a table
// out of bounds. Run under the sanitizers, these tests are what shows it.

#include "model/ChannelRules.h"
#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"
#include "model/TextFields.h"
#include "model/ModelTestUtil.h"

#include <QtTest>
#include <QRandomGenerator>

#include <cstring>

namespace {

// Overwrites n bytes at p with draws from rng, so the records take values that no rule would store
// itself. p must point to at least n writable bytes of plain data, because the bytes are replaced
// without regard to member types.
void Scramble(void *p, std::size_t n, QRandomGenerator &rng)
{
    auto *b = static_cast<uint8_t *>(p);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = uint8_t(rng.bounded(256));
}

// Every rule over every channel, as the pages might call them after a read.
void RunEveryRule()
{
    // The numbers run from -1 to two above HighLevelInputCount, so the rules meet indexes on both
    // sides of the valid range. Results are dropped, because what counts here is which memory a
    // call touches.
    for (int n = -1; n <= HighLevelInputCount + 2; ++n) {
        InTypeDefaults(n);
        ResetGainByType(n, ChannelKindInput);
        ResetInputMixColumn(n);
        IsSubwooferType(n, ChannelKindInput);
    }
    // -1 and OutputChannelCount are the nearest numbers outside the valid channels, so the range
    // check has to happen inside the rules.
    for (int ch = -1; ch <= OutputChannelCount; ++ch) {
        OutTypeDefaults(ch);
        ResetGainByType(ch, ChannelKindOutput);
        ResetMixRowBySide(ch);
        ResetMixRowByPosition(ch);
        IsPairUnassigned(ch);
        SyncBtlPartner(ch);
        IsEqNotFlat(ch, ChannelKindOutput);
        DelayToUnit(ch, DelayUnitInch);
    }
    for (int r = -1; r <= InputChannelCount; ++r) {
        IsInputStereoPair(r);
        IsEqNotFlat(r, ChannelKindInput);
    }
    // The modulo keeps the second channel inside the table and different from ch. With 14 outputs,
    // ch = 13 pastes to (13 + 5) % 14 = 4 and pairs with (13 + 3) % 14 = 2 for the EQ copy.
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        CopyChannel(ChannelKindOutput, ch);
        PasteChannel(ChannelKindOutput, (ch + 5) % OutputChannelCount);
        CopyOutEq(ch, (ch + 3) % OutputChannelCount, ch % 2);
    }
    for (int ch = 0; ch < InputChannelCount; ++ch) {
        CopyChannel(ChannelKindInput, ch);
        PasteChannel(ChannelKindInput, (ch + 4) % InputChannelCount);
        CopyInEq(ch, (ch + 1) % InputChannelCount);
    }
    ApplyInputConfig();
    ApplyOutputConfig();
    IsDataLocked();
    // After a scramble bwIndex can be any value its two bytes hold, so this walks the Q lookup
    // with numbers far beyond its table.
    for (const OutChannelData &out : EditBlock.outputs)
        for (const EqBand &b : out.bands)
            BandwidthQOf(b.bwIndex);
    // A scrambled text may contain no zero byte at all, so the field lengths bound the read: 16
    // for the name, and 40 for deviceText, which runs from offset 96 to the end of the 136-byte
    // SystemData.
    NameFieldToString(EditBlock.header.name, 16);
    NameFieldToString(EditSystem.SysBlock18.deviceText, 40);
    CurrentPresetChecked(EditSystem);
}

} // namespace

// Each test puts bad bytes straight into the shared records, calls the rules and compares the
// bytes before and after. The records are globals, so the tests depend on init for a known start.
class TestOutsideBytes : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so no row starts
    // from the records another one spoiled.
    void init() { InitAllData(); }

    void unknownConfigurationsChangeNothing_data();
    void unknownConfigurationsChangeNothing();
    void configZeroNeverWritesPastTheTypeSlots();
    void unknownTypesLeaveTheChannel();
    void checkedLookups_data();
    void checkedLookups();
    void pasteWithOutsideBytes();
    void randomBytesThroughEveryRule();
};

void TestOutsideBytes::unknownConfigurationsChangeNothing_data()
{
    // 255 is the largest value the configuration byte can hold; 18 and 23 are small numbers that
    // have to be refused just the same.
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("config");
    QTest::newRow("input 18") << true << 18;
    QTest::newRow("input 255") << true << 255;
    QTest::newRow("output 23") << false << 23;
    QTest::newRow("output 255") << false << 255;
}

void TestOutsideBytes::unknownConfigurationsChangeNothing()
{
    QFETCH(bool, input);
    QFETCH(int, config);
    if (input)
        EditSystem.SysBlock5.inputConfig = uint8_t(config);
    else
        EditSystem.SysBlock5.outputConfig = uint8_t(config);
    // The snapshots are taken after the bad number is stored, so the comparison also demands that
    // a refusing rule leaves that number in place instead of correcting it.
    const QByteArray system = BytesOf(EditSystem);
    const QByteArray block = BytesOf(EditBlock);
    const QByteArray device = BytesOf(DeviceSystem);
    QVERIFY(!(input ? ApplyInputConfig() : ApplyOutputConfig()));
    QCOMPARE(BytesOf(EditSystem), system);
    QCOMPARE(BytesOf(EditBlock), block);
    QCOMPARE(BytesOf(DeviceSystem), device);
}

// With configuration 0 the type slots are cleared up to outputCount; a count from the device
// above 16 must stop at the last slot instead of running into SysBlock10.
void TestOutsideBytes::configZeroNeverWritesPastTheTypeSlots()
{
    // 255 is far more than the 16 type slots, so a loop that trusted the count would run 239 bytes
    // past them.
    EditSystem.SysBlock6.outputCount = 255;
    EditSystem.SysBlock5.outputConfig = 0;
    // The rule writes zeros, so the bytes behind the slots need a pattern other than zero;
    // otherwise a stray write would leave no trace.
    std::memset(&EditSystem.SysBlock10, 0x5A, sizeof EditSystem.SysBlock10);
    // The type slots occupy offsets 48 to 63, so cutting at 64 keeps everything from SysBlock10 to
    // the end of the record.
    const QByteArray after6 = BytesOf(EditSystem).mid(64);
    QVERIFY(ApplyOutputConfig());
    QCOMPARE(BytesOf(EditSystem).mid(64), after6);
    QCOMPARE(int(EditSystem.SysBlock6.outputCount), 255); // stored as it came
    for (uint8_t t : EditSystem.SysBlock6.outputTypes)
        QCOMPARE(int(t), 0);
}

void TestOutsideBytes::unknownTypesLeaveTheChannel()
{
    // 32 is the first number that CheckedSpeakerType turns into 0, and 255 is the largest a type
    // byte can hold.
    EditSystem.SysBlock6.outputTypes[3] = 32;
    EditSystem.SysBlock6.inputTypes[2] = 255;
    const QByteArray out = BytesOf(EditBlock.outputs[3].xover);
    // Input type slot 2 is watched through record 5, while on the output side slot and record are
    // both 3.
    const QByteArray in = BytesOf(EditBlock.inputs[5].xover);
    OutTypeDefaults(3);
    InTypeDefaults(2);
    QCOMPARE(BytesOf(EditBlock.outputs[3].xover), out);
    QCOMPARE(BytesOf(EditBlock.inputs[5].xover), in);
    QVERIFY(!IsSubwooferType(3, ChannelKindOutput));
    ResetGainByType(3, ChannelKindOutput);
    QCOMPARE(int(EditBlock.outputs[3].ctrl.gain), 600);
    ResetMixRowByPosition(3);
    // For an unknown type the expected mix row is all zeros, one byte for each of the
    // MixSourceCount sources.
    QCOMPARE(BytesOf(EditBlock.outputs[3].mix), QByteArray(MixSourceCount, '\0'));
}

void TestOutsideBytes::checkedLookups_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    // The pairs sit on both sides of a limit: speaker type 31 passes and 32 becomes 0, link group
    // 8 passes and 9 becomes 0, delay group 7 passes and 8 becomes 0. The lookups already run
    // while the table is built; the test function just compares the results.
    QTest::newRow("speaker type 31") << CheckedSpeakerType(31) << 31;
    QTest::newRow("speaker type 32") << CheckedSpeakerType(32) << 0;
    QTest::newRow("link group 8") << CheckedLinkGroup(8) << 8;
    QTest::newRow("link group 9") << CheckedLinkGroup(9) << 0;
    QTest::newRow("delay group 7") << CheckedDelayGroup(7) << 7;
    QTest::newRow("delay group 8") << CheckedDelayGroup(8) << 0;
    QTest::newRow("negative group") << CheckedLinkGroup(-1) << 0;
    SystemData sys{};
    sys.SysBlock52.currentPreset = 6;
    QTest::newRow("preset 6") << CurrentPresetChecked(sys) << 6;
    sys.SysBlock52.currentPreset = 7;
    QTest::newRow("preset 7") << CurrentPresetChecked(sys) << 0;
    // The cast cuts off the fraction, so 404 means a Q from 0.404 to just under 0.405. Indexes 296
    // and 65535 must give the same Q.
    QTest::newRow("Q of index 296") << int(BandwidthQOf(296) * 1000) << 404;
    QTest::newRow("Q of index 65535") << int(BandwidthQOf(65535) * 1000) << 404;
    QTest::newRow("Q of index -1") << int(BandwidthQOf(-1) * 1000) << 28852;
}

void TestOutsideBytes::checkedLookups()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void TestOutsideBytes::pasteWithOutsideBytes()
{
    // With every byte at 0xFF the copied channel has its largest possible delay and a link group
    // of 255.
    std::memset(&ClipboardOut, 0xFF, sizeof ClipboardOut);
    // Channels 1 and 2 share delay group 200, a number CheckedDelayGroup would turn into 0.
    // Pasting into channel 1 must therefore not leave channel 2 with a delay above MaxDelayRaw.
    DelayLinkGroup[1] = 200;
    DelayLinkGroup[2] = 200;
    EditBlock.outputs[2].ctrl.delay = 0;
    QVERIFY(PasteChannel(ChannelKindOutput, 1));
    QVERIFY(EditBlock.outputs[2].ctrl.delay <= MaxDelayRaw);
    // The pasted group 255 has to become 0 in the link table and in the record alike, so that the
    // two agree.
    QCOMPARE(OutputLinkGroup[1], 0);
    QCOMPARE(int(EditBlock.outputs[1].ctrl.linkGroup), 0);
}

void TestOutsideBytes::randomBytesThroughEveryRule()
{
    // The fixed seed makes a failing round repeat with the same bytes on the next run.
    QRandomGenerator rng(20240611);
    for (int round = 0; round < 200; ++round) {
        Scramble(&EditSystem, sizeof EditSystem, rng);
        Scramble(&EditBlock, sizeof EditBlock, rng);
        Scramble(&ClipboardIn, sizeof ClipboardIn, rng);
        Scramble(&ClipboardOut, sizeof ClipboardOut, rng);
        // Odd rounds take the link tables from the scrambled records. Even rounds leave the tables
        // alone, so there the tables and the records can disagree.
        if (round % 2) {
            // Half of the rounds with tables that the main window rebuilt from those records.
            for (int k = 0; k < InputChannelCount; ++k)
                InputLinkGroup[k] = EditBlock.inputs[k].ctrl.linkGroup;
            for (int k = 0; k < OutputChannelCount; ++k) {
                OutputLinkGroup[k] = EditBlock.outputs[k].ctrl.linkGroup;
                DelayLinkGroup[k] = int(rng.bounded(256));
            }
            for (int i = 0; i < LinkOptionCount; ++i)
                InputLinkOptions[i] = OutputLinkOptions[i] = rng.bounded(2);
        }
        // No rule writes past the type slots of SysBlock6, whatever the counts say.
        const QByteArray tail = BytesOf(EditSystem).mid(int(offsetof(SystemData, SysBlock10)));
        RunEveryRule();
        // The comparison starts at SysBlock10 because the blocks before it may change rightly:
        // ApplyOutputConfig, for one, clears the type slots of SysBlock6 for configuration 0.
        QCOMPARE(BytesOf(EditSystem).mid(int(offsetof(SystemData, SysBlock10))), tail);
    }
}

QTEST_GUILESS_MAIN(TestOutsideBytes)
#include "test_outside_bytes.moc"
