/*
 * Carries changes from one channel to others in the shared store. Link membership is held twice,
 * as a byte in each channel record and in the link tables, and the rules here keep the two in
 * step. An edit or paste settles which channels follow, writes them, and then copies the left
 * output of a bridged pair over its right one, so that copy has to come after the other writes.
 * Functions here take StoreGuard and call each other while holding it, so the guard must allow
 * nesting.
 */
#include "model/LinkRules.h"

#include "model/DataStore.h"

#include <algorithm>
#include <cstring>

namespace {

bool ValidInput(int ch) { return ch >= 0 && ch < InputChannelCount; }
bool ValidOutput(int ch) { return ch >= 0 && ch < OutputChannelCount; }

// A pair is named by its left output: 8 gives bit 0x01 and any other number gives 0x02, so pass
// only 8 or 10.
int BridgeBit(int ch) { return ch == 8 ? 0x01 : 0x02; }

// The parts of a channel that follow its link group.
template <typename Record>
void ApplyLinked(Record &target, const Record &source, const bool (&options)[LinkOptionCount])
{
    if (options[LinkEq])
        std::memcpy(target.bands, source.bands, sizeof target.bands);
    if (options[LinkXover])
        target.xover = source.xover;
    if (options[LinkMute])
        target.ctrl.on = source.ctrl.on;
    if (options[LinkPolarity])
        target.ctrl.polarity = source.ctrl.polarity;
    if (options[LinkGain])
        target.ctrl.gain = source.ctrl.gain;
}

// Pastes a whole record over another. The target keeps its tag (the lock mark and, on output 0,
// the password); the link group byte comes along, an unknown one becoming "not linked". Returns
// that group, for the link table.
template <typename Record>
int PasteRecord(Record &target, const Record &source)
{
    uint8_t tag[sizeof target.tag];
    std::memcpy(tag, target.tag, sizeof tag);
    target = source;
    std::memcpy(target.tag, tag, sizeof tag);
    // The checked group goes back into the record too, so byte and table agree: a stored 200
    // becomes 0 in both.
    target.ctrl.linkGroup = uint8_t(CheckedLinkGroup(target.ctrl.linkGroup));
    return target.ctrl.linkGroup;
}

} // namespace

int CheckedLinkGroup(int group)
{
    return (group >= 1 && group <= LinkGroupMax) ? group : 0;
}

int CheckedDelayGroup(int group)
{
    return (group >= 1 && group <= DelayGroupMax) ? group : 0;
}

// Clears all options first, so the result depends on the text alone, whatever the order or
// repeats: "4104" turns on 0, 1 and 4, and LinkOptionsToText writes that back as "014".
void LinkOptionsFromText(const QString &text, bool (&options)[LinkOptionCount])
{
    for (bool &on : options)
        on = false;
    for (const QChar c : text) {
        const int digit = c.unicode() - '0';
        if (digit >= 0 && digit < LinkOptionCount)
            options[digit] = true;
    }
}

QString LinkOptionsToText(const bool (&options)[LinkOptionCount])
{
    QString text;
    for (int i = 0; i < LinkOptionCount; ++i)
        if (options[i])
            text += QChar(u'0' + i);
    return text;
}

void ClearChannelLinks()
{
    StoreGuard guard;
    ClearInputLinks();
    ClearOutputLinks();
}

void ClearInputLinks()
{
    StoreGuard guard;
    for (int k = 0; k < InputChannelCount; ++k) {
        EditBlock.inputs[k].ctrl.linkGroup = 0;
        InputLinkGroup[k] = 0;
    }
}

// Outputs also have a delay group, kept in its own table, and it is dropped here along with the
// link group.
void ClearOutputLinks()
{
    StoreGuard guard;
    for (int k = 0; k < OutputChannelCount; ++k) {
        EditBlock.outputs[k].ctrl.linkGroup = 0;
        OutputLinkGroup[k] = 0;
        DelayLinkGroup[k] = 0;
    }
}

// Takes over bands, gain and crossover; the target keeps its on state, polarity and link group.
void CopyInEq(int from, int to)
{
    if (!ValidInput(from) || !ValidInput(to) || from == to)
        return;
    StoreGuard guard;
    const InChannelData &src = EditBlock.inputs[from];
    InChannelData &dst = EditBlock.inputs[to];
    std::memcpy(dst.bands, src.bands, sizeof dst.bands);
    dst.ctrl.gain = src.ctrl.gain;
    dst.xover = src.xover;
}

// Bands, gain, EQ mode and crossover are copied either way; without eqOnly the on state, polarity
// and link group come too. Delay and tag are left out, but if the target belongs to a bridged
// pair, the final KeepPairWhole copies a whole record from left to right.
void CopyOutEq(int from, int to, bool eqOnly)
{
    if (!ValidOutput(from) || !ValidOutput(to) || from == to)
        return;
    StoreGuard guard;
    const OutChannelData &src = EditBlock.outputs[from];
    OutChannelData &dst = EditBlock.outputs[to];
    for (int b = 0; b < OutputBandCount; ++b) {
        const EqBand &s = src.bands[b];
        EqBand &d = dst.bands[b];
        d.gain = s.gain;
        d.bwIndex = s.bwIndex;
        d.type = s.type;
        if (b == BassPhaseBand && s.mode == BassPhaseMode) {
            // The bass phase belongs to its own output: the target gets a plain band back.
            d.mode = 0;
            d.freq = DefaultsBlock.outputs[to].bands[BassPhaseBand].freq;
        } else {
            d.freq = s.freq;
            d.mode = s.mode;
        }
    }
    if (!eqOnly) {
        dst.ctrl.on = src.ctrl.on;
        dst.ctrl.polarity = src.ctrl.polarity;
        dst.ctrl.linkGroup = src.ctrl.linkGroup;
        OutputLinkGroup[to] = CheckedLinkGroup(dst.ctrl.linkGroup);
    }
    dst.ctrl.gain = src.ctrl.gain;
    dst.ctrl.eqMode = src.ctrl.eqMode;
    dst.xover = src.xover;
    KeepPairWhole(to);
}

bool CopyChannel(int kind, int ch)
{
    StoreGuard guard;
    if (kind == ChannelKindInput) {
        if (!ValidInput(ch))
            return false;
        ClipboardIn = EditBlock.inputs[ch];
    } else {
        if (!ValidOutput(ch))
            return false;
        ClipboardOut = EditBlock.outputs[ch];
    }
    return true;
}

bool PasteChannel(int kind, int ch)
{
    StoreGuard guard;
    // Can stand before the range check because IsCoveredPartner answers false for any number but 9
    // and 11.
    if (kind != ChannelKindInput && IsCoveredPartner(ch))
        return false; // it follows its left output; a paste of its own would split the pair
    if (kind == ChannelKindInput) {
        if (!ValidInput(ch))
            return false;
        int groups[InputChannelCount]; // the links as they were before the paste
        std::memcpy(groups, InputLinkGroup, sizeof groups);

        // The record brings its link group along; keep the table in step.
        InputLinkGroup[ch] = PasteRecord(EditBlock.inputs[ch], ClipboardIn);

        // Followers are chosen by the group ch had before the paste: with ch in group 3 and a
        // clipboard record of group 5, the members of 3 get the linked parts and those of 5 don't.
        for (int i = 0; i < InputChannelCount; ++i) {
            if (i != ch && groups[i] != 0 && groups[i] == groups[ch])
                ApplyLinked(EditBlock.inputs[i], ClipboardIn, InputLinkOptions);
        }
        return true;
    }

    if (!ValidOutput(ch))
        return false;
    int groups[OutputChannelCount];
    std::memcpy(groups, OutputLinkGroup, sizeof groups);
    int delayGroups[OutputChannelCount];
    std::memcpy(delayGroups, DelayLinkGroup, sizeof delayGroups);

    OutChannelData &target = EditBlock.outputs[ch];
    // Must be taken before the paste overwrites the old delay. Delay group members shift by the
    // difference and don't take the value itself: clipboard 100 over 40 gives 60, so a member at
    // 10 moves to 70. The clamp to 0..MaxDelayRaw can shrink the spacing at either end.
    const int delta = int(ClipboardOut.ctrl.delay) - int(target.ctrl.delay);
    OutputLinkGroup[ch] = PasteRecord(target, ClipboardOut);

    for (int k = 0; k < OutputChannelCount; ++k) {
        // A covered output takes the paste through its left output's copy, never by itself.
        const bool covered = IsCoveredPartner(k);
        if (k != ch && !covered && groups[k] != 0 && groups[k] == groups[ch])
            ApplyLinked(EditBlock.outputs[k], ClipboardOut, OutputLinkOptions);
        if (k != ch && !covered && delayGroups[k] != 0 && delayGroups[k] == delayGroups[ch]) {
            uint16_t &delay = EditBlock.outputs[k].ctrl.delay;
            delay = uint16_t(std::clamp(int(delay) + delta, 0, MaxDelayRaw));
        }
        // Acts only for k = 8 or 10 of a bridged pair, after k took its linked parts, so the right
        // half gets the finished record.
        SyncBtlPartner(k);
    }
    return true;
}

// Changes only the bit; the right output's record follows at the next SyncBtlPartner.
void SetBtlMode(int ch, bool on)
{
    StoreGuard guard;
    uint8_t &bits = EditSystem.SysBlock10.bridgeBits;
    if (on)
        bits = uint8_t(bits | BridgeBit(ch));
    else
        bits = uint8_t(bits & ~BridgeBit(ch));
}

bool IsBtlMode(int ch)
{
    StoreGuard guard;
    return (EditSystem.SysBlock10.bridgeBits & BridgeBit(ch)) != 0;
}

QVector<int> LinkedChannels(int kind, int ch, int option)
{
    QVector<int> out;
    const bool input = kind == ChannelKindInput;
    if ((!input && kind != ChannelKindOutput) || option < 0 || option >= LinkOptionCount)
        return out;
    const int count = input ? InputChannelCount : OutputChannelCount;
    const int *groups = input ? InputLinkGroup : OutputLinkGroup;
    StoreGuard guard;
    if (ch < 0 || ch >= count || !(input ? InputLinkOptions : OutputLinkOptions)[option] || groups[ch] == 0)
        return out;
    for (int i = 0; i < count; ++i)
        if (i != ch && groups[i] == groups[ch] && (input || !IsCoveredPartner(i)))
            out.append(i);
    return out;
}

QVector<int> EditCrossover(int kind, int ch, const std::function<void(XoverData &, int)> &write)
{
    const bool input = kind == ChannelKindInput;
    if ((!input && kind != ChannelKindOutput) || ch < 0 || ch >= (input ? InputChannelCount : OutputChannelCount))
        return {};
    StoreGuard guard;
    // Settled before the first write, so nothing the callback does can change who follows. The
    // callback runs with the store locked.
    const QVector<int> linked = LinkedChannels(kind, ch, LinkXover);
    auto item = [&](int c) -> XoverData & { return input ? EditBlock.inputs[c].xover : EditBlock.outputs[c].xover; };
    write(item(ch), ch);
    for (int c : linked)
        write(item(c), c);
    if (!input) {
        // A linked left output of a bridged pair must not leave its right half behind.
        SyncBtlPartner(ch);
        for (int c : linked)
            SyncBtlPartner(c);
    }
    return linked;
}

// Copies only from a left output, 8 or 10, whose pair is bridged; otherwise it returns false and
// changes nothing. The whole record goes over, tag and link byte included, so the link table entry
// is renewed from the copied byte.
bool SyncBtlPartner(int ch)
{
    if (ch != 8 && ch != 10)
        return false;
    StoreGuard guard;
    if (!IsBtlMode(ch))
        return false;
    EditBlock.outputs[ch + 1] = EditBlock.outputs[ch];
    OutputLinkGroup[ch + 1] = CheckedLinkGroup(EditBlock.outputs[ch + 1].ctrl.linkGroup);
    return true;
}

void KeepPairWhole(int ch)
{
    // While bridged, 9 turns into 8 and the copy runs from the left. An unbridged 9 stays 9, and
    // SyncBtlPartner ignores it.
    SyncBtlPartner(IsCoveredPartner(ch) ? ch - 1 : ch);
}

void SyncBridgedPairs()
{
    StoreGuard guard;
    SyncBtlPartner(8);
    SyncBtlPartner(10);
}

bool IsCoveredPartner(int ch)
{
    return (ch == 9 || ch == 11) && IsBtlMode(ch - 1);
}

// One output of type 0 is enough for true, and a number without a right neighbour counts as
// unassigned too.
bool IsPairUnassigned(int ch)
{
    if (ch < 0 || ch + 1 >= OutputChannelCount)
        return true;
    StoreGuard guard;
    const uint8_t *types = EditSystem.SysBlock6.outputTypes;
    return types[ch] == 0 || types[ch + 1] == 0;
}

// A single marked output locks the data, while SetLockMarks marks or clears all of them. Both use
// only the first tag byte, so the rest of each tag survives.
bool IsDataLocked()
{
    StoreGuard guard;
    for (const OutChannelData &out : EditBlock.outputs)
        if (out.tag[0] == LockMarkOn)
            return true;
    return false;
}

void SetLockMarks(bool lock)
{
    StoreGuard guard;
    for (OutChannelData &out : EditBlock.outputs)
        out.tag[0] = lock ? LockMarkOn : LockMarkOff;
}
