// Link groups, EQ copies, the channel clipboard, bridged output pairs and the lock marks.

#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "model/ModelTestUtil.h"

#include <QtTest>

#include <cstring>

namespace {

// A link group is held twice, as a byte in the record and as an entry in the table. Setting both
// here lets a test begin with the two in step.
void SetOutputGroup(int ch, int group)
{
    EditBlock.outputs[ch].ctrl.linkGroup = uint8_t(group);
    OutputLinkGroup[ch] = group;
}

void SetInputGroup(int ch, int group)
{
    EditBlock.inputs[ch].ctrl.linkGroup = uint8_t(group);
    InputLinkGroup[ch] = group;
}

// A record that differs from the defaults in every part that a paste may carry.
OutChannelData DistinctOutput()
{
    // Starts from output 0, so call it after InitAllData. Delay, link group, tag and band
    // frequencies stay as they are there; a test that needs those to differ sets them itself.
    OutChannelData r = EditBlock.outputs[0];
    for (EqBand &b : r.bands) {
        b.gain = 650;
        b.bwIndex = 40;
    }
    r.ctrl.on = 0;
    r.ctrl.polarity = 1;
    r.ctrl.gain = 300;
    r.ctrl.eqMode = 1;
    r.xover.hpfFreq = 123;
    r.xover.lpfFreq = 4567;
    std::memset(r.mix, 7, sizeof r.mix);
    return r;
}

} // namespace

class TestLinkRules : public QObject
{
    Q_OBJECT

private slots:
    // Restores every store before each test and each data row, which also turns the output link
    // options off and empties the output and delay link groups. Tests switch on only what they
    // need.
    void init() { InitAllData(); }

    void linkOptionText_data();
    void linkOptionText();
    void linkedChannels_data();
    void linkedChannels();
    void clearLinks();
    void copyInEq();
    void copyOutEqBassPhase();
    void copyOutEqWithoutEqOnly();
    void pasteInputFollowsLinkOptions();
    void pasteOutputDelayClamped_data();
    void pasteOutputDelayClamped();
    void pasteUnlinkedChangesOnlyTarget();
    void pasteKeepsTargetTag();
    void pasteKeepsLinkTablesInStep_data();
    void pasteKeepsLinkTablesInStep();
    void pasteIntoBridgedOutput();
    void bridgeBits_data();
    void bridgeBits();
    void syncPartnerOnlyFromPairStart();
    void pairUnassigned();
    void lockMarks();
    void badChannelsChangeNothing();
};

// Each digit from 0 to 5 turns on the option with that index, and other characters are skipped.
// Writing gives the digits in ascending order, once each, so "5220" sets options 0, 2 and 5 and
// comes back as "025".
void TestLinkRules::linkOptionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("on");      // EQ, crossover, mute, polarity, gain, delay
    QTest::addColumn<QString>("written");
    QTest::newRow("default 014") << LinkTextDefault << "1,1,0,0,1,0" << "014";
    QTest::newRow("empty") << QString() << "0,0,0,0,0,0" << "";
    QTest::newRow("unordered and repeated") << "5220" << "1,0,1,0,0,1" << "025";
    QTest::newRow("foreign characters ignored") << "9x3-" << "0,0,0,1,0,0" << "3";
}

void TestLinkRules::linkOptionText()
{
    QFETCH(QString, text);
    QFETCH(QString, on);
    QFETCH(QString, written);
    // All options start on, so the parser has to clear those that the text leaves out; the empty
    // text must end with six zeros.
    bool options[LinkOptionCount] = {true, true, true, true, true, true};
    LinkOptionsFromText(text, options);
    const QVector<int> expected = IntList(on);
    for (int i = 0; i < LinkOptionCount; ++i)
        QCOMPARE(int(options[i]), expected[i]);
    QCOMPARE(LinkOptionsToText(options), written);
}

// The result lists the other members of the group in ascending order, without the channel asked
// about. Group 0 means unlinked: channels that share it are not partners. A bad channel, option or
// kind gives an empty list.
void TestLinkRules::linkedChannels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("option");
    QTest::addColumn<QVector<int>>("expected");
    // Inputs 0, 3, 16 in group 2, input 5 in group 0; outputs 1, 13 in group 8, 7 in group 0.
    QTest::addRow("input group") << ChannelKindInput << 3 << int(LinkXover) << QVector<int>{0, 16};
    QTest::addRow("last input") << ChannelKindInput << 16 << int(LinkGain) << QVector<int>{0, 3};
    QTest::addRow("group 0") << ChannelKindInput << 5 << int(LinkXover) << QVector<int>{};
    QTest::addRow("option off") << ChannelKindInput << 3 << int(LinkEq) << QVector<int>{};
    QTest::addRow("output group") << ChannelKindOutput << 13 << int(LinkEq) << QVector<int>{1};
    QTest::addRow("output group 0") << ChannelKindOutput << 7 << int(LinkEq) << QVector<int>{};
    QTest::addRow("output option off") << ChannelKindOutput << 1 << int(LinkXover) << QVector<int>{};
    QTest::addRow("channel -1") << ChannelKindInput << -1 << int(LinkXover) << QVector<int>{};
    QTest::addRow("input 17") << ChannelKindInput << 17 << int(LinkXover) << QVector<int>{};
    QTest::addRow("output 14") << ChannelKindOutput << 14 << int(LinkEq) << QVector<int>{};
    QTest::addRow("option -1") << ChannelKindInput << 3 << -1 << QVector<int>{};
    QTest::addRow("option past the table") << ChannelKindInput << 3 << int(LinkOptionCount) << QVector<int>{};
    QTest::addRow("no such kind") << 0 << 3 << int(LinkXover) << QVector<int>{};
}

void TestLinkRules::linkedChannels()
{
    QFETCH(int, kind);
    QFETCH(int, ch);
    QFETCH(int, option);
    QFETCH(QVector<int>, expected);
    InputLinkGroup[0] = InputLinkGroup[3] = InputLinkGroup[16] = 2;
    InputLinkGroup[5] = 0;
    OutputLinkGroup[1] = OutputLinkGroup[13] = 8;
    OutputLinkGroup[7] = 0;
    // Inputs get every option except EQ and outputs get EQ alone, so reading the option table of
    // the wrong kind would change the result.
    for (int o = 0; o < LinkOptionCount; ++o) {
        InputLinkOptions[o] = o != LinkEq;
        OutputLinkOptions[o] = o == LinkEq;
    }
    QCOMPARE(LinkedChannels(kind, ch, option), expected);
}

void TestLinkRules::clearLinks()
{
    auto setAll = [] {
        for (int k = 0; k < InputChannelCount; ++k)
            SetInputGroup(k, 2);
        for (int k = 0; k < OutputChannelCount; ++k) {
            SetOutputGroup(k, 3);
            DelayLinkGroup[k] = 4;
        }
    };
    // Each part fills all the groups again, because the call before it has cleared some of them.
    // The checks on the other kind show how far each call reaches.
    setAll();
    ClearInputLinks();
    QCOMPARE(int(EditBlock.inputs[16].ctrl.linkGroup), 0);
    QCOMPARE(InputLinkGroup[16], 0);
    QCOMPARE(OutputLinkGroup[0], 3);
    QCOMPARE(DelayLinkGroup[0], 4);

    setAll();
    // The delay groups belong to the outputs and go with them, while ClearInputLinks above leaves
    // them at 4.
    ClearOutputLinks();
    QCOMPARE(InputLinkGroup[0], 2);
    QCOMPARE(int(EditBlock.outputs[13].ctrl.linkGroup), 0);
    QCOMPARE(OutputLinkGroup[13], 0);
    QCOMPARE(DelayLinkGroup[13], 0);

    setAll();
    ClearChannelLinks();
    // Adding the table entry to the record byte checks both places at once; a group left in either
    // one makes the sum differ from 0.
    for (int k = 0; k < InputChannelCount; ++k)
        QCOMPARE(InputLinkGroup[k] + EditBlock.inputs[k].ctrl.linkGroup, 0);
    for (int k = 0; k < OutputChannelCount; ++k)
        QCOMPARE(OutputLinkGroup[k] + DelayLinkGroup[k] + EditBlock.outputs[k].ctrl.linkGroup, 0);
}

// Bands, gain and crossover travel. On flag, EQ mode, link group, reserved bytes and tag stay with
// the target, so the source gets different values for most of these to show a field that travels
// by mistake.
void TestLinkRules::copyInEq()
{
    InChannelData &src = EditBlock.inputs[3];
    src.bands[2] = EqBand{777, 650, 10, 9, 1};
    src.ctrl.gain = 420;
    src.ctrl.on = 0;
    src.ctrl.eqMode = 1;
    src.xover.hpfFreq = 321;
    src.reserved[0] = 5;
    SetInputGroup(3, 2);
    // A copy by value, since CopyInEq changes input 4 in place.
    const InChannelData before = EditBlock.inputs[4];

    CopyInEq(3, 4);
    const InChannelData &dst = EditBlock.inputs[4];
    QCOMPARE(BytesOf(dst.bands), BytesOf(src.bands));
    QCOMPARE(int(dst.ctrl.gain), 420);
    QCOMPARE(BytesOf(dst.xover), BytesOf(src.xover));
    QCOMPARE(dst.ctrl.on, before.ctrl.on);
    QCOMPARE(dst.ctrl.eqMode, before.ctrl.eqMode);
    QCOMPARE(dst.ctrl.linkGroup, before.ctrl.linkGroup);
    QCOMPARE(BytesOf(dst.reserved), BytesOf(before.reserved));
    QCOMPARE(BytesOf(dst.tag), BytesOf(before.tag));
}

// Band 30 in bass-phase mode is a special case when only the EQ is copied. The target gets mode 0
// and the frequency from its own default record, while gain and bandwidth index still come from
// the source.
void TestLinkRules::copyOutEqBassPhase()
{
    OutChannelData &src = EditBlock.outputs[2];
    src.bands[30] = EqBand{110, 640, BassPhaseBwIndex, 0, BassPhaseMode};
    src.bands[5].gain = 700;
    // 18000 matches neither the source's 110 nor the usual 20000 of band 30, so the frequency can
    // only have come from DefaultsBlock.outputs[6].
    DefaultsBlock.outputs[6].bands[30].freq = 18000; // the target's own default

    CopyOutEq(2, 6, true);
    const EqBand &b30 = EditBlock.outputs[6].bands[30];
    QCOMPARE(int(b30.mode), 0);
    QCOMPARE(int(b30.freq), 18000);
    QCOMPARE(int(b30.gain), 640);
    QCOMPARE(int(b30.bwIndex), BassPhaseBwIndex);
    QCOMPARE(int(EditBlock.outputs[6].bands[5].gain), 700);

    // An ordinary band 30 travels whole.
    src.bands[30] = EqBand{15000, 590, 12, 3, 0};
    CopyOutEq(2, 6, true);
    QCOMPARE(BytesOf(EditBlock.outputs[6].bands[30]), BytesOf(src.bands[30]));
}

// With true as the last argument the target keeps its on flag, polarity and link group; with false
// these travel too. Gain, EQ mode and crossover travel in both cases, and delay, mixer row and tag
// in neither. Unlike CopyInEq, the output copy does carry the EQ mode.
void TestLinkRules::copyOutEqWithoutEqOnly()
{
    EditBlock.outputs[1] = DistinctOutput();
    EditBlock.outputs[1].ctrl.delay = 1000;
    // Must follow the assignment of the whole record above, which would set the link group byte
    // back to 0.
    SetOutputGroup(1, 5);
    const OutChannelData before = EditBlock.outputs[3];

    CopyOutEq(1, 3, true);
    // A reference, so the checks after the second copy read the new state of output 3.
    const OutChannelData &dst = EditBlock.outputs[3];
    QCOMPARE(int(dst.ctrl.gain), 300);
    QCOMPARE(int(dst.ctrl.eqMode), 1);
    QCOMPARE(int(dst.xover.hpfFreq), 123);
    QCOMPARE(dst.ctrl.on, before.ctrl.on);
    QCOMPARE(dst.ctrl.polarity, before.ctrl.polarity);
    QCOMPARE(int(dst.ctrl.linkGroup), 0);

    CopyOutEq(1, 3, false);
    QCOMPARE(int(dst.ctrl.on), 0);
    QCOMPARE(int(dst.ctrl.polarity), 1);
    QCOMPARE(int(dst.ctrl.linkGroup), 5);
    QCOMPARE(OutputLinkGroup[3], 5); // the table follows the record
    QCOMPARE(int(dst.ctrl.delay), int(before.ctrl.delay));
    QCOMPARE(BytesOf(dst.mix), BytesOf(before.mix));
    QCOMPARE(BytesOf(dst.tag), BytesOf(before.tag));
}

// The target takes the clipboard's settings whole. A channel in its group takes only the parts
// whose link option is on, here bands and gain, and a channel in another group is left alone.
void TestLinkRules::pasteInputFollowsLinkOptions()
{
    InChannelData clip = EditBlock.inputs[5];
    for (EqBand &b : clip.bands)
        b.gain = 610;
    clip.xover.hpfFreq = 99;
    clip.ctrl.on = 0;
    clip.ctrl.polarity = 1;
    clip.ctrl.gain = 500;
    // The clipboard names the same group that input 5 is put in below, so the paste does not move
    // the target to another group.
    clip.ctrl.linkGroup = 1;
    ClipboardIn = clip;

    SetInputGroup(5, 1);
    SetInputGroup(6, 1);
    SetInputGroup(7, 2);
    InputLinkOptions[LinkEq] = true;
    InputLinkOptions[LinkGain] = true;
    const InChannelData other = EditBlock.inputs[7];
    const InChannelData linked = EditBlock.inputs[6];

    QVERIFY(PasteChannel(ChannelKindInput, 5));
    // The whole record can be compared although a paste keeps the target's tag, because the
    // clipboard was taken from input 5 itself and has the same tag.
    QCOMPARE(BytesOf(EditBlock.inputs[5]), BytesOf(clip));
    const InChannelData &l = EditBlock.inputs[6];
    QCOMPARE(BytesOf(l.bands), BytesOf(clip.bands));
    QCOMPARE(int(l.ctrl.gain), 500);
    QCOMPARE(BytesOf(l.xover), BytesOf(linked.xover));
    QCOMPARE(l.ctrl.on, linked.ctrl.on);
    QCOMPARE(l.ctrl.polarity, linked.ctrl.polarity);
    QCOMPARE(BytesOf(EditBlock.inputs[7]), BytesOf(other));
}

// The partner moves by the same step as the target, pasted minus old delay, and is held within 0
// to 3840. With 500 replaced by 600 the step is 100: 1000 becomes 1100, but 3800 would become 3900
// and stops at 3840. With 600 replaced by 500, 40 would fall to -60 and stops at 0.
void TestLinkRules::pasteOutputDelayClamped_data()
{
    QTest::addColumn<int>("targetDelay");
    QTest::addColumn<int>("pastedDelay");
    QTest::addColumn<int>("partnerDelay");
    QTest::addColumn<int>("partnerAfter");
    QTest::newRow("moves with the paste") << 500 << 600 << 1000 << 1100;
    QTest::newRow("stops at 3840") << 500 << 600 << 3800 << 3840;
    QTest::newRow("stops at 0") << 600 << 500 << 40 << 0;
    QTest::newRow("full swing down") << 3840 << 0 << 3840 << 0;
    QTest::newRow("same delay") << 700 << 700 << 3 << 3;
}

void TestLinkRules::pasteOutputDelayClamped()
{
    QFETCH(int, targetDelay);
    QFETCH(int, pastedDelay);
    QFETCH(int, partnerDelay);
    QFETCH(int, partnerAfter);
    EditBlock.outputs[2].ctrl.delay = uint16_t(targetDelay);
    EditBlock.outputs[7].ctrl.delay = uint16_t(partnerDelay);
    EditBlock.outputs[9].ctrl.delay = 1234;
    ClipboardOut = EditBlock.outputs[4];
    ClipboardOut.ctrl.delay = uint16_t(pastedDelay);
    // Only the delay groups are set. The output link options are all off after init, so the
    // partner's delay follows from this table alone; output 9 is in another group and must keep
    // 1234.
    DelayLinkGroup[2] = 3;
    DelayLinkGroup[7] = 3;
    DelayLinkGroup[9] = 1;

    QVERIFY(PasteChannel(ChannelKindOutput, 2));
    QCOMPARE(int(EditBlock.outputs[2].ctrl.delay), pastedDelay);
    QCOMPARE(int(EditBlock.outputs[7].ctrl.delay), partnerAfter);
    QCOMPARE(int(EditBlock.outputs[9].ctrl.delay), 1234);
}

void TestLinkRules::pasteUnlinkedChangesOnlyTarget()
{
    OutputLinkOptions[LinkEq] = OutputLinkOptions[LinkGain] = true;
    SetOutputGroup(3, 1); // others linked among themselves must not matter
    SetOutputGroup(4, 1);
    ClipboardOut = DistinctOutput();
    ClipboardOut.ctrl.linkGroup = 0;
    // The expected block is a full copy in which only output 6 is replaced, so a stray write to
    // any other record or to the header shows up as well.
    GroupData before = EditBlock;

    QVERIFY(PasteChannel(ChannelKindOutput, 6));
    before.outputs[6] = ClipboardOut;
    // The paste leaves the target's tag in place, so the expected record takes the tag of output 6
    // instead of the clipboard's.
    std::memcpy(before.outputs[6].tag, EditBlock.outputs[6].tag, 8);
    COMPARE_BYTES(BytesOf(EditBlock), BytesOf(before));
}

// The tag holds the lock mark and the password: a paste from an open channel must not unlock.
void TestLinkRules::pasteKeepsTargetTag()
{
    // Taken before SetLockMarks, so the clipboard still carries an open tag when output 0 is
    // locked.
    ClipboardOut = EditBlock.outputs[5]; // open, no password
    SetLockMarks(true);
    // Byte 0 is the lock mark and bytes 2 to 7 hold the password; byte 1 is left as it is.
    std::memcpy(EditBlock.outputs[0].tag + 2, "ab12cd", 6);
    const QByteArray lockedTag = BytesOf(EditBlock.outputs[0].tag);

    QVERIFY(PasteChannel(ChannelKindOutput, 0));
    QCOMPARE(BytesOf(EditBlock.outputs[0].tag), lockedTag);
    QVERIFY(IsDataLocked());

    ClipboardIn = EditBlock.inputs[0];
    // Makes the clipboard's tag differ from that of input 8; otherwise a paste that copied the tag
    // would go unnoticed.
    ClipboardIn.tag[3] = 'x';
    const QByteArray inTag = BytesOf(EditBlock.inputs[8].tag);
    QVERIFY(PasteChannel(ChannelKindInput, 8));
    QCOMPARE(BytesOf(EditBlock.inputs[8].tag), inTag);
}

// A pasted group becomes the target's own group. A number outside the known groups, such as 9 or
// 200, is stored as 0, so the target ends up unlinked, while 8 is still accepted.
void TestLinkRules::pasteKeepsLinkTablesInStep_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pastedGroup");
    QTest::addColumn<int>("afterGroup");
    QTest::newRow("output joins the pasted group") << ChannelKindOutput << 4 << 4;
    QTest::newRow("output leaves its group") << ChannelKindOutput << 0 << 0;
    QTest::newRow("output: unknown group byte") << ChannelKindOutput << 9 << 0;
    QTest::newRow("input joins the pasted group") << ChannelKindInput << 8 << 8;
    QTest::newRow("input: unknown group byte") << ChannelKindInput << 200 << 0;
}

void TestLinkRules::pasteKeepsLinkTablesInStep()
{
    QFETCH(int, kind);
    QFETCH(int, pastedGroup);
    QFETCH(int, afterGroup);
    const int ch = 5;
    if (kind == ChannelKindOutput) {
        // The channel begins in group 2, so a result of 0 has to be written to both the record and
        // the table; leaving either one alone would fail.
        SetOutputGroup(ch, 2);
        ClipboardOut = EditBlock.outputs[1];
        ClipboardOut.ctrl.linkGroup = uint8_t(pastedGroup);
        QVERIFY(PasteChannel(kind, ch));
        QCOMPARE(int(EditBlock.outputs[ch].ctrl.linkGroup), afterGroup);
        QCOMPARE(OutputLinkGroup[ch], afterGroup);
    } else {
        SetInputGroup(ch, 2);
        ClipboardIn = EditBlock.inputs[1];
        ClipboardIn.ctrl.linkGroup = uint8_t(pastedGroup);
        QVERIFY(PasteChannel(kind, ch));
        QCOMPARE(int(EditBlock.inputs[ch].ctrl.linkGroup), afterGroup);
        QCOMPARE(InputLinkGroup[ch], afterGroup);
    }
}

// A paste into the first output of a bridged pair must carry on to the second, because both have
// to hold the same settings. The comparison covers the whole record, tag included.
void TestLinkRules::pasteIntoBridgedOutput()
{
    SetBtlMode(8, true);
    ClipboardOut = DistinctOutput();
    QVERIFY(PasteChannel(ChannelKindOutput, 8));
    COMPARE_BYTES(BytesOf(EditBlock.outputs[9]), BytesOf(EditBlock.outputs[8]));
    QCOMPARE(int(EditBlock.outputs[9].ctrl.gain), 300);

    // Pair 10/11 is not bridged: its partner stays.
    const QByteArray eleven = BytesOf(EditBlock.outputs[11]);
    QVERIFY(PasteChannel(ChannelKindOutput, 10));
    QCOMPARE(BytesOf(EditBlock.outputs[11]), eleven);
}

// Only channel 8 addresses bit 0; every other channel tried here addresses bit 1. Channel 9
// therefore does not reach its own pair 8/9, and callers have to pass the first output of a pair.
void TestLinkRules::bridgeBits_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("bit");
    QTest::newRow("8 is pair 0") << 8 << 1;
    QTest::newRow("9 addresses pair 1") << 9 << 2;
    QTest::newRow("10 is pair 1") << 10 << 2;
    QTest::newRow("any other channel") << 0 << 2;
}

void TestLinkRules::bridgeBits()
{
    QFETCH(int, ch);
    QFETCH(int, bit);
    // The top bit stands for unrelated data in the same byte. Switching channel 8 on must give
    // 0x81, and switching it off must return to 0x80.
    EditSystem.SysBlock10.bridgeBits = 0x80; // other bits stay
    SetBtlMode(ch, true);
    QCOMPARE(int(EditSystem.SysBlock10.bridgeBits), 0x80 | bit);
    QVERIFY(IsBtlMode(ch));
    SetBtlMode(ch, false);
    QCOMPARE(int(EditSystem.SysBlock10.bridgeBits), 0x80);
    QVERIFY(!IsBtlMode(ch));
}

void TestLinkRules::syncPartnerOnlyFromPairStart()
{
    // Both pairs are bridged, so the refusals below depend on the channel number and not on the
    // mode.
    EditSystem.SysBlock10.bridgeBits = 0x03;
    EditBlock.outputs[8] = DistinctOutput();
    // Unlike a paste, the sync copies the tag too, so the lock mark set here must arrive at output
    // 9. The link table entry has to follow as well.
    EditBlock.outputs[8].tag[0] = LockMarkOn;
    SetOutputGroup(8, 6);
    EditBlock.outputs[10].ctrl.gain = 111;
    const GroupData before = EditBlock;

    QVERIFY(!SyncBtlPartner(9));
    QVERIFY(!SyncBtlPartner(11));
    QVERIFY(!SyncBtlPartner(3));
    QCOMPARE(BytesOf(EditBlock), BytesOf(before));

    QVERIFY(SyncBtlPartner(8));
    QCOMPARE(BytesOf(EditBlock.outputs[9]), BytesOf(EditBlock.outputs[8])); // tag included
    QCOMPARE(OutputLinkGroup[9], 6);
    QVERIFY(SyncBtlPartner(10));
    QCOMPARE(int(EditBlock.outputs[11].ctrl.gain), 111);

    // With the bits cleared the call must refuse and copy nothing: output 9 keeps the 300 from the
    // earlier sync although output 8 now has 5.
    EditSystem.SysBlock10.bridgeBits = 0;
    EditBlock.outputs[8].ctrl.gain = 5;
    QVERIFY(!SyncBtlPartner(8));
    QCOMPARE(int(EditBlock.outputs[9].ctrl.gain), 300);
}

// A pair counts as unassigned as soon as one of its two outputs has type 0, whether the first or
// the second. A channel that starts no pair, such as 13 or -1, is reported as unassigned too.
void TestLinkRules::pairUnassigned()
{
    QVERIFY(!IsPairUnassigned(8));
    EditSystem.SysBlock6.outputTypes[9] = 0;
    QVERIFY(IsPairUnassigned(8));
    QVERIFY(!IsPairUnassigned(10));
    EditSystem.SysBlock6.outputTypes[10] = 0;
    QVERIFY(IsPairUnassigned(10));
    QVERIFY(IsPairUnassigned(13)); // no partner
    QVERIFY(IsPairUnassigned(-1));
}

void TestLinkRules::lockMarks()
{
    QVERIFY(!IsDataLocked());
    // One marked output is enough to lock the data, and the last one is used so that a scan that
    // stops early fails.
    EditBlock.outputs[13].tag[0] = LockMarkOn;
    QVERIFY(IsDataLocked());
    std::memcpy(EditBlock.outputs[0].tag + 2, "pass99", 6);
    // Setting the marks rewrites byte 0 of every output and nothing else in the tag: the password
    // put in above survives both calls, and byte 1 keeps its initial space.
    SetLockMarks(false);
    QVERIFY(!IsDataLocked());
    for (const OutChannelData &out : EditBlock.outputs)
        QCOMPARE(int(out.tag[0]), int(LockMarkOff));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(EditBlock.outputs[0].tag + 2), 6), QByteArray("pass99"));
    SetLockMarks(true);
    for (const OutChannelData &out : EditBlock.outputs)
        QCOMPARE(int(out.tag[0]), int(LockMarkOn));
    QCOMPARE(int(EditBlock.outputs[0].tag[1]), 0x20);
}

void TestLinkRules::badChannelsChangeNothing()
{
    const QByteArray before = BytesOf(EditBlock);
    // These values are out of range for both kinds: inputs run from 0 to 16 and outputs from 0 to
    // 13. Each bad index is tried as source and as target, and the copy and paste calls must also
    // report the refusal.
    for (int ch : {-1, 17, 1000}) {
        CopyInEq(ch, 0);
        CopyInEq(0, ch);
        CopyOutEq(ch, 0, false);
        CopyOutEq(0, ch, false);
        QVERIFY(!CopyChannel(ChannelKindInput, ch));
        QVERIFY(!CopyChannel(ChannelKindOutput, ch));
        QVERIFY(!PasteChannel(ChannelKindInput, ch));
        QVERIFY(!PasteChannel(ChannelKindOutput, ch));
    }
    // 14 is a valid input but one past the last output, so a limit check that used the input count
    // would let it through.
    QVERIFY(!CopyChannel(ChannelKindOutput, 14));
    QCOMPARE(BytesOf(EditBlock), before);
}

// Like the other model tests, this needs no display. The moc file has to be included after the
// class because it refers to its definition.
QTEST_GUILESS_MAIN(TestLinkRules)
#include "test_linkrules.moc"
