// Speaker types and their consequences: crossover and gain defaults, mixer rows, and the
// input and output configurations.

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/LinkRules.h"
#include "model/Defaults.h"
#include "model/ModelTestUtil.h"

#include <QtTest>

#include <cstring>

namespace {

// Crossover defaults by type as the sound designers gave them: hp freq, type, slope, lp ...
QVector<int> XoverFor(int type)
{
    // The six numbers stand in the order XoverOf returns them: high-pass frequency, type and
    // slope, then the same three for the low-pass. For example, low is a high-pass at 50 Hz with
    // type 0 and slope 2, and a low-pass at 250 Hz with type 0 and slope 1.
    const QVector<int> full = {20, 0, 1, 40000, 0, 1}, high = {5000, 0, 1, 40000, 0, 1},
                       mid = {250, 0, 1, 5000, 0, 1}, low = {50, 0, 2, 250, 0, 1},
                       midHigh = {600, 2, 7, 40000, 2, 7}, midLow = {50, 0, 2, 5000, 0, 1},
                       centreMid = {200, 0, 7, 5000, 0, 1}, sub = {21, 0, 7, 50, 0, 7},
                       surround = {250, 0, 1, 40000, 0, 1};
    // The rows together hold the types 0 to 31, each once. Type 0, an unassigned channel, shares
    // the full-range row.
    const QVector<QPair<QVector<int>, QVector<int>>> table = {
        {{0, 6, 12, 15, 18}, full}, {{1, 7, 13, 16, 19, 21}, high}, {{2, 8, 25, 26}, mid},
        {{3, 9, 14, 17}, low}, {{4, 10}, midHigh}, {{5, 11, 30, 31}, midLow},
        {{20, 29}, centreMid}, {{22, 23, 24}, sub}, {{27, 28}, surround},
    };
    for (const auto &row : table)
        if (row.first.contains(type))
            return row.second;
    // An empty list cannot equal the six values from XoverOf, so a type without a row fails the
    // comparison instead of passing unnoticed.
    return {};
}

QVector<int> XoverOf(const XoverData &x)
{
    return {x.hpfFreq, x.hpfType, x.hpfSlope, x.lpfFreq, x.lpfType, x.lpfSlope};
}

QVector<int> MixOn(const OutChannelData &out)
{
    // Lists the sources that are fully on, in ascending order. A level other than 0 or 100 is
    // added as a negative number, so a level of 55 appears as -1055 and cannot be mistaken for a
    // source index.
    QVector<int> on;
    for (int s = 0; s < MixSourceCount; ++s) {
        if (out.mix[s] == 100)
            on.append(s);
        else if (out.mix[s] != 0)
            on.append(-1000 - out.mix[s]); // make odd levels visible in a failure
    }
    return on;
}

void SetInputTypes(const QVector<int> &types)
{
    // Inputs that the list does not name become type 0. The spare type slots after the high-level
    // inputs are left alone, and the list must not be longer than the array, since nothing checks
    // its length.
    std::memset(EditSystem.SysBlock6.inputTypes, 0, HighLevelInputCount);
    for (int i = 0; i < types.size(); ++i)
        EditSystem.SysBlock6.inputTypes[i] = uint8_t(types[i]);
}

} // namespace

// The tests set type bytes and configuration numbers in EditSystem, run one rule and compare the
// records in EditBlock. Both are globals, so init reloads the defaults before every test function
// and every data row; an expectation that names no starting value relies on those defaults.
class TestChannelRules : public QObject
{
    Q_OBJECT

private slots:
    void init() { InitAllData(); }

    void outputConfigs_data();
    void outputConfigs();
    void outputConfigZeroKeepsCount();
    void outputConfig19Subwoofers();
    void inputConfigs_data();
    void inputConfigs();
    void mixRowByPosition_data();
    void mixRowByPosition();
    void mixRowBySide_data();
    void mixRowBySide();
    void inputMixColumn();
    void typeDefaultsAndGain_data();
    void typeDefaultsAndGain();
    void stereoPairs_data();
    void stereoPairs();
    void rulesKeepBridgedPairsWhole_data();
    void rulesKeepBridgedPairsWhole();
};

void TestChannelRules::outputConfigs_data()
{
    QTest::addColumn<int>("config");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("types");
    // The first string is the output count, the second the type list, and configuration c uses row
    // c - 1. The table therefore needs one row for every configuration up to OutputConfigLast.
    const char *rows[][2] = {
        {"2", "6, 12"},
        {"4", "6, 12, 15, 18"},
        {"5", "6, 12, 15, 18, 20"},
        {"5", "6, 12, 15, 18, 24"},
        {"6", "6, 12, 15, 18, 22, 23"},
        {"6", "1, 7, 5, 11, 15, 18"},
        {"7", "1, 7, 5, 11, 15, 18, 24"},
        {"7", "6, 12, 15, 18, 22, 23, 20"},
        {"8", "1, 7, 5, 11, 15, 18, 22, 23"},
        {"8", "1, 7, 5, 11, 15, 18, 20, 24"},
        {"9", "1, 7, 5, 11, 15, 18, 22, 23, 20"},
        {"9", "1, 7, 2, 8, 3, 9, 15, 18, 24"},
        {"10", "1, 7, 2, 8, 3, 9, 15, 18, 22, 23"},
        {"10", "1, 7, 2, 8, 3, 9, 15, 18, 20, 24"},
        {"11", "1, 7, 2, 8, 3, 9, 15, 18, 22, 23, 20"},
        {"12", "1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 20, 24"},
        {"12", "1, 7, 5, 11, 13, 16, 30, 31, 20, 29, 22, 23"},
        {"13", "1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 22, 23, 20"},
        {"14", "1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 20, 29, 22, 23"},
        {"16", "1, 7, 2, 8, 3, 9, 13, 16, 25, 26, 14, 17, 19, 20, 22, 23"},
        {"16", "1, 7, 2, 8, 3, 9, 13, 16, 25, 26, 14, 17, 20, 29, 22, 23"},
        {"16", "1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 27, 28, 20, 29, 22, 23"},
    };
    // Configuration 0 sets no count of its own, so the 14 expected here is the default that init
    // loaded.
    QTest::newRow("config 0") << 0 << 14 << QString();
    for (int c = 1; c <= OutputConfigLast; ++c)
        QTest::addRow("config %d", c) << c << QString::fromLatin1(rows[c - 1][0]).toInt()
                                      << QString::fromLatin1(rows[c - 1][1]);
}

void TestChannelRules::outputConfigs()
{
    QFETCH(int, config);
    QFETCH(int, count);
    QFETCH(QString, types);

    // Leave traces everywhere that the rebuild must wipe.
    for (OutChannelData &out : EditBlock.outputs) {
        out.ctrl.linkGroup = 3;
        out.ctrl.delay = 99;
        out.bands[4].gain = 700;
        out.tag[0] = LockMarkOn;
    }
    EditSystem.SysBlock5.outputConfig = uint8_t(config);
    QVERIFY(ApplyOutputConfig());

    QVector<int> expected = IntList(types);
    // Shorter lists are padded with zeros to the 14 output records, then 22 and 23 are added for
    // slots 14 and 15. Configuration 1 thus expects 6, 12, twelve zeros, 22 and 23. The lists of
    // 16 types already cover the spare slots and skip both steps.
    if (count <= OutputChannelCount)
        expected.resize(OutputChannelCount);
    if (expected.size() < 16)
        expected << 22 << 23; // spare slots keep what they had
    const SysBlock6Data &b6 = EditSystem.SysBlock6;
    QCOMPARE(int(b6.outputCount), count);
    for (int slot = 0; slot < 16; ++slot)
        QCOMPARE(int(b6.outputTypes[slot]), expected[slot]);

    // A record made straight from the template is the reference for the parts that do not depend
    // on the speaker type.
    OutChannelData fresh{};
    CopyTemplate(fresh, OutputTemplate);
    // Walks the records, not the type slots: a configuration with 16 outputs still has only 14
    // records to check.
    for (int k = 0; k < OutputChannelCount; ++k) {
        const OutChannelData &out = EditBlock.outputs[k];
        QCOMPARE(XoverOf(out.xover), XoverFor(expected[k]));
        QCOMPARE(int(out.ctrl.gain), 600); // no gain by type here, subwoofers included
        COMPARE_BYTES(BytesOf(out.bands), BytesOf(fresh.bands));
        COMPARE_BYTES(BytesOf(out.tag), BytesOf(fresh.tag));
        QCOMPARE(int(out.ctrl.linkGroup), 0);
        QCOMPARE(int(out.ctrl.delay), 0);
        // out refers to the very record that the next call rewrites, so the old row has to be
        // copied first. Getting the same row again shows that the configuration had already
        // applied the mix rule by position.
        OutChannelData copy = out;
        ResetMixRowByPosition(k);
        COMPARE_BYTES(BytesOf(EditBlock.outputs[k].mix), BytesOf(copy.mix));
        if (expected[k] == 0)
            QCOMPARE(MixOn(out), QVector<int>());
    }
    // The change detector must see nothing to send.
    QCOMPARE(BytesOf(DeviceSystem), BytesOf(EditSystem));
    QCOMPARE(BytesOf(DeviceBlock), BytesOf(EditBlock));
}

void TestChannelRules::outputConfigZeroKeepsCount()
{
    // 9 differs from the default count of 14, so finding it again proves that the count was kept.
    // It also ends below slot 14, which therefore still holds its 22.
    EditSystem.SysBlock6.outputCount = 9;
    EditSystem.SysBlock5.outputConfig = 0;
    QVERIFY(ApplyOutputConfig());
    QCOMPARE(int(EditSystem.SysBlock6.outputCount), 9);
    QCOMPARE(int(EditSystem.SysBlock6.outputTypes[14]), 22);

    // A count above 14 also clears the spare slots it covers.
    EditSystem.SysBlock6.outputCount = 16;
    QVERIFY(ApplyOutputConfig());
    QCOMPARE(int(EditSystem.SysBlock6.outputTypes[14]), 0);
    QCOMPARE(int(EditSystem.SysBlock6.outputTypes[15]), 0);
    for (const OutChannelData &out : EditBlock.outputs) {
        // Without a configuration the outputs have type 0, which means no mix source and the
        // full-range crossover.
        QCOMPARE(MixOn(out), QVector<int>());
        QCOMPARE(XoverOf(out.xover), (QVector<int>{20, 0, 1, 40000, 0, 1}));
    }
}

void TestChannelRules::outputConfig19Subwoofers()
{
    EditSystem.SysBlock5.outputConfig = 19;
    QVERIFY(ApplyOutputConfig());
    // Sources 0 to 5 and 20 to 21 are on for a subwoofer whatever the inputs are. Sources 8 to 13
    // are the first six high-level inputs, which carry front types by default; the rear inputs
    // after them stay off.
    const QVector<int> sixDigitalBothLowFrontInputs = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 20, 21};
    for (int k : {12, 13}) {
        const OutChannelData &out = EditBlock.outputs[k];
        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[k]), k == 12 ? 22 : 23);
        QCOMPARE(int(out.ctrl.gain), 600);
        QCOMPARE(XoverOf(out.xover), (QVector<int>{21, 0, 7, 50, 0, 7}));
        QCOMPARE(MixOn(out), sixDigitalBothLowFrontInputs);
    }
}

void TestChannelRules::inputConfigs_data()
{
    QTest::addColumn<int>("config");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("types");
    // Here the index is the configuration itself, with an empty row for 0. The counts below run
    // parallel to these rows and are even, so an odd number of types is filled up with a 0: five
    // types give a count of 6.
    const char *rows[] = {
        "", "6, 12", "6, 12, 15, 18", "6, 12, 15, 18, 20, 0", "6, 12, 15, 18, 24, 0",
        "6, 12, 15, 18, 22, 23", "1, 7, 5, 11, 15, 18", "1, 7, 5, 11, 15, 18, 24, 0",
        "6, 12, 15, 18, 22, 23, 20, 0", "1, 7, 5, 11, 15, 18, 22, 23",
        "1, 7, 5, 11, 15, 18, 20, 24", "1, 7, 5, 11, 15, 18, 22, 23, 20, 0",
        "1, 7, 2, 8, 3, 9, 15, 18, 24, 0", "1, 7, 2, 8, 3, 9, 15, 18, 22, 23",
        "1, 7, 2, 8, 3, 9, 15, 18, 20, 24", "1, 7, 2, 8, 3, 9, 15, 18, 22, 23, 20, 0",
        "1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 20, 24", "1, 7, 5, 11, 13, 16, 30, 31, 20, 29, 22, 23",
    };
    const int counts[] = {8, 2, 4, 6, 6, 6, 6, 8, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12};
    for (int c = 0; c <= InputConfigLast; ++c)
        QTest::addRow("config %d", c) << c << counts[c] << QString::fromLatin1(rows[c]);
}

void TestChannelRules::inputConfigs()
{
    QFETCH(int, config);
    QFETCH(int, count);
    QFETCH(QString, types);

    EditSystem.SysBlock6.highLevelCount = 8; // configuration 0 keeps whatever is there
    EditSystem.SysBlock5.inputConfig = uint8_t(config);
    const QByteArray blockBefore = BytesOf(EditBlock);
    QVERIFY(ApplyInputConfig());

    QVector<int> expected = IntList(types);
    expected.resize(HighLevelInputCount);
    const SysBlock6Data &b6 = EditSystem.SysBlock6;
    QCOMPARE(int(b6.highLevelCount), count);
    for (int n = 0; n < HighLevelInputCount; ++n)
        QCOMPARE(int(b6.inputTypes[n]), expected[n]);
    // The four slots behind the twelve inputs must keep their defaults under every configuration,
    // so the rule may write only the first twelve.
    const QVector<int> spare = {b6.inputTypes[12], b6.inputTypes[13], b6.inputTypes[14], b6.inputTypes[15]};
    QCOMPARE(spare, (QVector<int>{19, 20, 22, 23}));
    QCOMPARE(BytesOf(EditBlock), blockBefore); // types only; the page rebuilds the records
}

void TestChannelRules::mixRowByPosition_data()
{
    QTest::addColumn<int>("outType");
    QTest::addColumn<QString>("inTypes");
    QTest::addColumn<QString>("mixOn");
    // High-level input n is source 8 + n. A left output has 0, 2, 4 and 20 on, a right one 1, 3, 5
    // and 21, and a centre or subwoofer both sets. High-level inputs are then added in stages, and
    // the first stage that finds one ends the search. For output type 13 with inputs 25, 30 and 1,
    // no input has type 13, the rear-left group matches the first two, giving sources 8 and 9, and
    // the front-left input is ignored.
    const QString defaults = QStringLiteral("1, 7, 2, 8, 3, 9, 13, 16, 25, 26, 14, 17");
    QTest::newRow("front left high: its own type") << 1 << defaults << "0, 2, 4, 8, 20";
    QTest::newRow("front left mid-high: the front-left group") << 4 << defaults << "0, 2, 4, 8, 10, 12, 20";
    QTest::newRow("subwoofer: both front groups") << 24 << defaults << "0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 20, 21";
    // All subwoofer types count as one kind here, so an output of type 22 takes the inputs of
    // types 24 and 23, which are sources 10 and 11.
    QTest::newRow("subwoofer: subwoofer inputs first") << 22 << "1, 7, 24, 23" << "0, 1, 2, 3, 4, 5, 10, 11, 20, 21";
    QTest::newRow("rear left, nothing left") << 13 << "7, 8, 16" << "0, 2, 4, 20";
    QTest::newRow("rear left: same type wins") << 13 << "13, 25, 1" << "0, 2, 4, 8, 20";
    QTest::newRow("rear left: its group next") << 13 << "25, 30, 1" << "0, 2, 4, 8, 9, 20";
    QTest::newRow("rear left: front left last") << 13 << "0, 1, 7, 2" << "0, 2, 4, 9, 11, 20";
    // A rear centre has no front stage to fall back on, unlike a rear left, so only its fixed
    // sources are on.
    QTest::newRow("rear centre with front inputs only") << 29 << "1, 7, 2, 8" << "0, 1, 2, 3, 4, 5, 20, 21";
    QTest::newRow("rear centre: both rear groups") << 21 << "1, 13, 16, 25" << "0, 1, 2, 3, 4, 5, 9, 10, 11, 20, 21";
    QTest::newRow("front centre: its type") << 20 << "20, 19, 1" << "0, 1, 2, 3, 4, 5, 8, 20, 21";
    QTest::newRow("right surround: rear right group") << 28 << "16, 17, 7" << "1, 3, 5, 8, 9, 21";
    QTest::newRow("left surround: its type") << 27 << "27, 13" << "0, 2, 4, 8, 20";
    QTest::newRow("no type: all zero") << 0 << defaults << "";
    QTest::newRow("unknown type byte: all zero") << 200 << defaults << "";
    QTest::newRow("input types above 31 never count") << 1 << "99, 255, 1" << "0, 2, 4, 10, 20";
}

void TestChannelRules::mixRowByPosition()
{
    QFETCH(int, outType);
    QFETCH(QString, inTypes);
    QFETCH(QString, mixOn);
    SetInputTypes(IntList(inTypes));
    EditSystem.SysBlock6.highLevelCount = 2; // ignored: all twelve inputs are considered
    EditSystem.SysBlock6.outputTypes[7] = uint8_t(outType);
    // The filler makes a source that the rule does not write show up as -1055 in MixOn, so the
    // rows that expect zeros also prove that the whole row was written.
    std::memset(EditBlock.outputs[7].mix, 55, MixSourceCount);
    ResetMixRowByPosition(7);
    QCOMPARE(MixOn(EditBlock.outputs[7]), IntList(mixOn));
}

void TestChannelRules::mixRowBySide_data()
{
    QTest::addColumn<int>("outType");
    QTest::addColumn<QString>("mixOn");
    QString even, odd, all;
    // Even sources belong to the left side and odd ones to the right. The comma at the end does no
    // harm, because IntList skips empty parts.
    for (int s = 0; s < MixSourceCount; ++s) {
        (s % 2 ? odd : even) += QString::number(s) + QLatin1Char(',');
        all += QString::number(s) + QLatin1Char(',');
    }
    QTest::newRow("none") << 0 << "";
    QTest::newRow("front left") << 3 << even;
    QTest::newRow("rear left mid-low") << 30 << even;
    QTest::newRow("left surround") << 27 << even;
    QTest::newRow("front right") << 12 << odd;
    QTest::newRow("rear right mid") << 26 << odd;
    QTest::newRow("subwoofer") << 23 << all;
    QTest::newRow("rear centre") << 29 << all;
    QTest::newRow("front centre") << 19 << all;
}

void TestChannelRules::mixRowBySide()
{
    QFETCH(int, outType);
    QFETCH(QString, mixOn);
    EditSystem.SysBlock6.outputTypes[2] = uint8_t(outType);
    // This rule looks only at the output's side and ignores the input types, so every source on
    // that side is switched on.
    ResetMixRowBySide(2);
    QCOMPARE(MixOn(EditBlock.outputs[2]), IntList(mixOn));

    // A type byte outside the table leaves the row alone.
    const QByteArray before = BytesOf(EditBlock.outputs[2].mix);
    // The two mix rules differ on such a type: the one by position clears the row, while this one
    // must not touch it.
    EditSystem.SysBlock6.outputTypes[2] = 40;
    ResetMixRowBySide(2);
    QCOMPARE(BytesOf(EditBlock.outputs[2].mix), before);
}

// Only the changed input's column moves, and it follows every stage of the output's group.
void TestChannelRules::inputMixColumn()
{
    const QByteArray before = BytesOf(EditBlock);
    EditSystem.SysBlock6.inputTypes[4] = 2; // high-level input 5 becomes front left mid
    // A full row by position stops at the first stage that matches, so a rear-left output with an
    // input of its own type ignores the front-left ones. A single column is decided without
    // looking at the other inputs, which is why outputs 6 and 8 take this one.
    ResetInputMixColumn(4);
    for (int k = 0; k < OutputChannelCount; ++k) {
        const int t = EditSystem.SysBlock6.outputTypes[k];
        // Front-left outputs (0, 2, 4) and the rear-left outputs (6, 8: third stage) take it,
        // as do the subwoofers and the front centre (both front groups).
        const bool expected = QVector<int>{0, 2, 4, 6, 8, 10, 11, 12, 13}.contains(k);
        QVERIFY2(EditBlock.outputs[k].mix[MixHighLevelFirst + 4] == (expected ? 100 : 0),
                 qPrintable(QStringLiteral("output %1 type %2").arg(k).arg(t)));
    }
    // Nothing else changed.
    QByteArray after = BytesOf(EditBlock);
    // Puts the old byte of this one column back in each output record, so that the whole block can
    // then be compared in one step. The offset adds up the start of the outputs, the record, its
    // mix row and the source.
    for (int k = 0; k < OutputChannelCount; ++k) {
        const int at = int(offsetof(GroupData, outputs) + k * sizeof(OutChannelData) + offsetof(OutChannelData, mix)) + MixHighLevelFirst + 4;
        after[at] = before[at];
    }
    QCOMPARE(after, before);

    EditSystem.SysBlock6.inputTypes[4] = 0;
    ResetInputMixColumn(4);
    for (const OutChannelData &out : EditBlock.outputs)
        QCOMPARE(int(out.mix[MixHighLevelFirst + 4]), 0);
}

void TestChannelRules::typeDefaultsAndGain_data()
{
    QTest::addColumn<int>("type");
    // Type 0 is included. Raising SpeakerTypeCount without adding a row to XoverFor makes the new
    // type fail here.
    for (int t = 0; t < SpeakerTypeCount; ++t)
        QTest::addRow("type %d", t) << t;
}

void TestChannelRules::typeDefaultsAndGain()
{
    QFETCH(int, type);
    const bool sub = type >= 22 && type <= 24;
    EditSystem.SysBlock6.outputTypes[5] = uint8_t(type);
    OutTypeDefaults(5);
    ResetGainByType(5, ChannelKindOutput);
    QCOMPARE(XoverOf(EditBlock.outputs[5].xover), XoverFor(type));
    QCOMPARE(IsSubwooferType(5, ChannelKindOutput), sub);
    // One raw step is 0.1 dB, so 360 lies 24 dB below the 600 of the other types.
    // ApplyOutputConfig does not make this change; only ResetGainByType does.
    QCOMPARE(int(EditBlock.outputs[5].ctrl.gain), sub ? 360 : 600);

    EditSystem.SysBlock6.inputTypes[9] = uint8_t(type);
    InTypeDefaults(9);
    ResetGainByType(9, ChannelKindInput);
    // Three other records come before the high-level inputs, so high-level input 9 is record 12.
    // The rules take the input index, while EditBlock is indexed by record.
    QCOMPARE(XoverOf(EditBlock.inputs[12].xover), XoverFor(type));
    QCOMPARE(IsSubwooferType(9, ChannelKindInput), sub);
    QCOMPARE(int(EditBlock.inputs[12].ctrl.gain), sub ? 360 : 600);
}

void TestChannelRules::stereoPairs_data()
{
    QTest::addColumn<int>("config");
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("pair");
    const QString fl = QStringLiteral("1, 7, 5, 2");
    // Pairs are an odd record and the even one after it, and either half may be asked. Record 3
    // holds the first type of the list, so records 3 and 4 have types 1 and 7, both high, while 5
    // and 6 have types 5 and 2, which are different bands.
    QTest::newRow("record 3 with 4: both high") << 6 << fl << 3 << true;
    QTest::newRow("record 4 with 3") << 6 << fl << 4 << true;
    QTest::newRow("record 5 with 6: mid-low and mid") << 6 << fl << 5 << false;
    // The types are the same as in the first row, so only the configuration number 0 rules out the
    // pair.
    QTest::newRow("custom configuration") << 0 << fl << 3 << false;
    QTest::newRow("unassigned pair") << 6 << "0, 0" << 3 << false;
    QTest::newRow("last pair 13/14") << 17 << "0,0,0,0,0,0,0,0,0,0, 22, 23" << 14 << true;
    QTest::newRow("not a high-level record") << 6 << fl << 2 << false;
    QTest::newRow("past the high-level records") << 6 << fl << 15 << false;
}

void TestChannelRules::stereoPairs()
{
    QFETCH(int, config);
    QFETCH(QString, types);
    QFETCH(int, record);
    QFETCH(bool, pair);
    EditSystem.SysBlock5.inputConfig = uint8_t(config);
    SetInputTypes(IntList(types));
    QCOMPARE(IsInputStereoPair(record), pair);
    QVERIFY(SameBandKind(22, 24));
    // Two unassigned channels have equal types but still do not count as the same kind; otherwise
    // empty inputs would be treated as stereo pairs.
    QVERIFY(!SameBandKind(0, 0));
    QVERIFY(!SameBandKind(1, 2));
}

// Every rule that writes an output record leaves a bridged pair a copy of its left output,
// whichever half it ran on; unbridged, the right output keeps what the rule gives it.
void TestChannelRules::rulesKeepBridgedPairsWhole_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("ch");
    for (const char *rule : {"crossover", "gain", "mix by side", "mix by position", "input column", "eq copy"})
        for (int ch : {8, 9, 11})
            QTest::newRow(qPrintable(QStringLiteral("%1 on %2").arg(QLatin1String(rule)).arg(ch))) << QString::fromLatin1(rule) << ch;
}

void TestChannelRules::rulesKeepBridgedPairsWhole()
{
    QFETCH(QString, rule);
    QFETCH(int, ch);
    // Types that make the halves' own results differ: a rear left and a rear right woofer,
    // a left subwoofer beside a front right tweeter.
    const int types[] = {14, 17, 22, 7};
    const auto run = [&] {
        for (int k = 0; k < 4; ++k)
            EditSystem.SysBlock6.outputTypes[8 + k] = uint8_t(types[k]);
        // Gives each record its own mix level and band gain, so the halves differ even where a
        // rule writes the same values to both.
        for (int k = 8; k < 12; ++k) {
            EditBlock.outputs[k].mix[3] = uint8_t(k);
            EditBlock.outputs[k].bands[2].gain = uint16_t(500 + k);
        }
        // Output 1 is the source of the eq copy, and 700 sets its band apart from the seeded gains
        // of 508 to 511.
        EditBlock.outputs[1].bands[2].gain = 700;
        if (rule == QLatin1String("crossover"))
            OutTypeDefaults(ch);
        else if (rule == QLatin1String("gain"))
            ResetGainByType(ch, ChannelKindOutput);
        else if (rule == QLatin1String("mix by side"))
            ResetMixRowBySide(ch);
        else if (rule == QLatin1String("mix by position"))
            ResetMixRowByPosition(ch);
        else if (rule == QLatin1String("input column"))
            ResetInputMixColumn(ch - 8);
        else
            CopyOutEq(1, ch, true);
    };
    // Outputs 8 and 9 have their left half at 8, outputs 10 and 11 at 10.
    const int left = ch < 10 ? 8 : 10;

    run();
    // The first pass runs unbridged and must leave the halves different; otherwise the equality
    // after the second pass would prove nothing.
    const QByteArray ownResult = BytesOf(EditBlock.outputs[left + 1]);
    QVERIFY(ownResult != BytesOf(EditBlock.outputs[left]));

    InitAllData();
    // Bridging is switched on before run, whose direct writes then make the halves differ again.
    // Only the rule called at the end of run can make them equal, so the last check tests the rule
    // and not SetBtlMode.
    SetBtlMode(8, true);
    SetBtlMode(10, true);
    run();
    QCOMPARE(BytesOf(EditBlock.outputs[left + 1]), BytesOf(EditBlock.outputs[left]));
}

QTEST_GUILESS_MAIN(TestChannelRules)
#include "test_channelrules.moc"
