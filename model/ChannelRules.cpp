/*
 * Derives crossovers, gains and mixer rows from the speaker type given to each input and output,
 * and fills in those types from numbered configurations. The types in EditSystem.SysBlock6 drive
 * the rest: they are looked up in the tables here or sorted into position groups and band kinds,
 * and the results go into EditBlock. Types must therefore be in place before the defaults or mixer
 * functions run. The public functions that touch the store take a StoreGuard and often call each
 * other while holding it, so the guard has to allow nesting.
 */
#include "model/ChannelRules.h"

#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"

#include <cstring>

namespace {

// One crossover preset: the high-pass settings come first, then the low-pass ones. The aggregate
// initialisers below depend on this field order.
struct XoverDefault {
    uint16_t hpfFreq;
    uint8_t hpfType;
    uint8_t hpfSlope;
    uint16_t lpfFreq;
    uint8_t lpfType;
    uint8_t lpfSlope;
};

// Crossover defaults by speaker type (index = SpeakerType 0..31).
constexpr XoverDefault FullRange{20, 0, 1, 40000, 0, 1};
constexpr XoverDefault High{5000, 0, 1, 40000, 0, 1};
constexpr XoverDefault Mid{250, 0, 1, 5000, 0, 1};
constexpr XoverDefault Low{50, 0, 2, 250, 0, 1};
constexpr XoverDefault MidHigh{600, 2, 7, 40000, 2, 7};
constexpr XoverDefault MidLow{50, 0, 2, 5000, 0, 1};
constexpr XoverDefault CentreMid{200, 0, 7, 5000, 0, 1};
constexpr XoverDefault Subwoofer{21, 0, 7, 50, 0, 7};
constexpr XoverDefault Surround{250, 0, 1, 40000, 0, 1};

constexpr XoverDefault XoverByType[SpeakerTypeCount] = {
    FullRange,                                       // 0 none
    High, Mid, Low, MidHigh, MidLow, FullRange,      // 1..6 front left
    High, Mid, Low, MidHigh, MidLow, FullRange,      // 7..12 front right
    High, Low, FullRange,                            // 13..15 rear left
    High, Low, FullRange,                            // 16..18 rear right
    High, CentreMid, High,                           // 19 front centre high, 20 mid, 21 rear centre high
    Subwoofer, Subwoofer, Subwoofer,                 // 22..24
    Mid, Mid,                                        // 25, 26 rear mid
    Surround, Surround,                              // 27, 28
    CentreMid,                                       // 29 rear centre mid
    MidLow, MidLow,                                  // 30, 31 rear mid-low
};

// Overwrites all six crossover settings with the preset for `type`. Type 22, for example, gives a
// high-pass at 21 and a low-pass at 50, both with slope 7.
void ApplyXover(XoverData &x, int type)
{
    if (type < 0 || type >= SpeakerTypeCount)
        return; // unknown type byte: leave the crossover as it is
    const XoverDefault &d = XoverByType[type];
    x.hpfFreq = d.hpfFreq;
    x.hpfType = d.hpfType;
    x.hpfSlope = d.hpfSlope;
    x.lpfFreq = d.lpfFreq;
    x.lpfType = d.lpfType;
    x.lpfSlope = d.lpfSlope;
}

bool ValidOutput(int ch) { return ch >= 0 && ch < OutputChannelCount; }

// Input type slot n (0..13) belongs to input record 3 + n; slots 12 and 13 are the low-level
// inputs, which some callers address the same way.
bool ValidInputSlot(int n) { return n >= 0 && n < InputChannelCount - InputHighLevelFirst; }

// A stage of the mixer rule: a set of position groups, or the output's own type.
constexpr int StageSameType = 1 << 9;
// Turns a position group into its bit in a stage. Groups 0 to 8 stay clear of StageSameType at bit
// 9; a group numbered 9 would collide with it.
constexpr int G(int g) { return 1 << g; }

// An ordered list of fallbacks; only the first `count` stages are used, and the rest are zero
// padding.
struct MixStages {
    int count;
    int stage[3];
};

// Indexed by the result of PositionGroupOf(), so the rows must keep the order of the group
// numbers. Stages run from the closest match to the loosest: a rear left output looks for its own
// type, then for rear left inputs, then for front left ones. The subwoofer row has no same-type
// stage, so subwoofer inputs of different types are taken together.
constexpr MixStages StagesByGroup[9] = {
    {2, {StageSameType, G(GroupFrontLeft), 0}},
    {2, {StageSameType, G(GroupFrontRight), 0}},
    {3, {StageSameType, G(GroupRearLeft), G(GroupFrontLeft)}},
    {3, {StageSameType, G(GroupRearRight), G(GroupFrontRight)}},
    {2, {G(GroupSubwoofer), G(GroupFrontLeft) | G(GroupFrontRight), 0}},
    {3, {StageSameType, G(GroupFrontCentre), G(GroupFrontLeft) | G(GroupFrontRight)}},
    {3, {StageSameType, G(GroupRearCentre), G(GroupRearLeft) | G(GroupRearRight)}},
    {3, {StageSameType, G(GroupRearLeft), G(GroupFrontLeft)}},
    {3, {StageSameType, G(GroupRearRight), G(GroupFrontRight)}},
};

bool IsLeftGroup(int g) { return g == GroupFrontLeft || g == GroupRearLeft || g == GroupLeftSurround; }
bool IsRightGroup(int g) { return g == GroupFrontRight || g == GroupRearRight || g == GroupRightSurround; }

// Tells whether an input of type `inType` satisfies one stage for an output of type `outType`.
// Type 0 means no speaker, so such an input matches no stage. A type without a position group can
// still match through StageSameType, but not through a group set.
bool StageMatches(int stage, int outType, int inType)
{
    if (inType == 0)
        return false;
    if (stage & StageSameType)
        return inType == outType;
    const int g = PositionGroupOf(inType);
    return g >= 0 && (stage & G(g));
}

// `count` becomes SysBlock6.outputCount. Types not listed in an entry are zero, and
// ApplyOutputConfig() relies on that to clear the outputs a smaller layout leaves unused.
struct OutputConfig {
    int count;
    uint8_t types[16];
};

// Output configurations 1..22: number of outputs in use and the types from output 0 on
// (entries 14 and 15 are the spare type slots of the 16-output layouts).
constexpr OutputConfig OutputConfigs[OutputConfigLast + 1] = {
    {0, {}},
    {2, {6, 12}},
    {4, {6, 12, 15, 18}},
    {5, {6, 12, 15, 18, 20}},
    {5, {6, 12, 15, 18, 24}},
    {6, {6, 12, 15, 18, 22, 23}},
    {6, {1, 7, 5, 11, 15, 18}},
    {7, {1, 7, 5, 11, 15, 18, 24}},
    {7, {6, 12, 15, 18, 22, 23, 20}},
    {8, {1, 7, 5, 11, 15, 18, 22, 23}},
    {8, {1, 7, 5, 11, 15, 18, 20, 24}},
    {9, {1, 7, 5, 11, 15, 18, 22, 23, 20}},
    {9, {1, 7, 2, 8, 3, 9, 15, 18, 24}},
    {10, {1, 7, 2, 8, 3, 9, 15, 18, 22, 23}},
    {10, {1, 7, 2, 8, 3, 9, 15, 18, 20, 24}},
    {11, {1, 7, 2, 8, 3, 9, 15, 18, 22, 23, 20}},
    {12, {1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 20, 24}},
    {12, {1, 7, 5, 11, 13, 16, 30, 31, 20, 29, 22, 23}},
    {13, {1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 22, 23, 20}},
    {14, {1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 20, 29, 22, 23}},
    {16, {1, 7, 2, 8, 3, 9, 13, 16, 25, 26, 14, 17, 19, 20, 22, 23}},
    {16, {1, 7, 2, 8, 3, 9, 13, 16, 25, 26, 14, 17, 20, 29, 22, 23}},
    {16, {1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 27, 28, 20, 29, 22, 23}},
};

// Input configurations 1..17: types of high-level inputs 1..12 (the count comes from
// InputConfigCounts).
constexpr uint8_t InputConfigTypes[InputConfigLast + 1][HighLevelInputCount] = {
    {},
    {6, 12},
    {6, 12, 15, 18},
    {6, 12, 15, 18, 20, 0},
    {6, 12, 15, 18, 24, 0},
    {6, 12, 15, 18, 22, 23},
    {1, 7, 5, 11, 15, 18},
    {1, 7, 5, 11, 15, 18, 24, 0},
    {6, 12, 15, 18, 22, 23, 20, 0},
    {1, 7, 5, 11, 15, 18, 22, 23},
    {1, 7, 5, 11, 15, 18, 20, 24},
    {1, 7, 5, 11, 15, 18, 22, 23, 20, 0},
    {1, 7, 2, 8, 3, 9, 15, 18, 24, 0},
    {1, 7, 2, 8, 3, 9, 15, 18, 22, 23},
    {1, 7, 2, 8, 3, 9, 15, 18, 20, 24},
    {1, 7, 2, 8, 3, 9, 15, 18, 22, 23, 20, 0},
    {1, 7, 2, 8, 3, 9, 13, 16, 30, 31, 20, 24},
    {1, 7, 5, 11, 13, 16, 30, 31, 20, 29, 22, 23},
};

} // namespace

// Returns the first group whose list holds `type`, or -1. Callers must test for -1 before they
// index StagesByGroup or shift with G().
int PositionGroupOf(int type)
{
    for (int g = 0; g < PositionGroupTable.size(); ++g)
        if (PositionGroupTable[g].contains(type))
            return g;
    return -1;
}

// Returns the first band kind whose list holds `type`, or -1 when there is none.
int BandKindOf(int type)
{
    for (int k = 0; k < BandKindTable.size(); ++k)
        if (BandKindTable[k].contains(type))
            return k;
    return -1;
}

// Maps a type outside 0 to SpeakerTypeCount - 1 to 0, so the result can index a table of
// SpeakerTypeCount entries.
int CheckedSpeakerType(int type)
{
    return (type >= 0 && type < SpeakerTypeCount) ? type : 0;
}

// Replaces the type bytes only. Channel counts, configuration numbers, crossovers, gains and mixer
// rows stay as they are, so defaults that depend on the types have to be applied afterwards.
void SetDefaultChannelTypes()
{
    static const uint8_t inputs[16] = {1, 7, 2, 8, 3, 9, 13, 16, 25, 26, 14, 17, 19, 20, 22, 23};
    static const uint8_t outputs[16] = {1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23, 19, 20, 22, 23};
    StoreGuard guard;
    std::memcpy(EditSystem.SysBlock6.inputTypes, inputs, sizeof inputs);
    std::memcpy(EditSystem.SysBlock6.outputTypes, outputs, sizeof outputs);
}

// Reloads the crossover of one input from its current type. `n` is a type slot, not a record
// number: slot 0 is record 3.
void InTypeDefaults(int n)
{
    if (!ValidInputSlot(n))
        return;
    StoreGuard guard;
    ApplyXover(EditBlock.inputs[InputHighLevelFirst + n].xover, EditSystem.SysBlock6.inputTypes[n]);
}

void OutTypeDefaults(int ch)
{
    if (!ValidOutput(ch))
        return;
    StoreGuard guard;
    ApplyXover(EditBlock.outputs[ch].xover, EditSystem.SysBlock6.outputTypes[ch]);
    // Called after the crossover is written, so that it works on the finished values.
    KeepPairWhole(ch);
}

// `ch` is an output number for ChannelKindOutput; for any other kind it is an input type slot. A
// channel out of range counts as not a subwoofer.
bool IsSubwooferType(int ch, int kind)
{
    StoreGuard guard;
    int type;
    if (kind == ChannelKindOutput) {
        if (!ValidOutput(ch))
            return false;
        type = EditSystem.SysBlock6.outputTypes[ch];
    } else {
        if (!ValidInputSlot(ch))
            return false;
        type = EditSystem.SysBlock6.inputTypes[ch];
    }
    return BandKindOf(type) == BandKindSubwoofer;
}

void ResetGainByType(int ch, int kind)
{
    StoreGuard guard;
    // A channel out of range falls through to GainZeroRaw here, but the range checks below keep it
    // from being written.
    const uint16_t gain = IsSubwooferType(ch, kind) ? 360 : GainZeroRaw;
    if (kind == ChannelKindOutput) {
        if (ValidOutput(ch)) {
            EditBlock.outputs[ch].ctrl.gain = gain;
            KeepPairWhole(ch);
        }
    } else if (ValidInputSlot(ch)) {
        EditBlock.inputs[InputHighLevelFirst + ch].ctrl.gain = gain;
    }
}

// Loads the high-level input types of the configuration selected in SysBlock5. Configuration 0
// clears those types but keeps highLevelCount. The low-level slots 12 and 13 are left alone in
// every case, and crossovers and mixer rows are not recalculated here.
bool ApplyInputConfig()
{
    StoreGuard guard;
    SysBlock6Data &b6 = EditSystem.SysBlock6;
    const int c = EditSystem.SysBlock5.inputConfig;
    if (c > InputConfigLast)
        return false; // not one of ours: leave the types as they are
    std::memset(b6.inputTypes, 0, HighLevelInputCount);
    if (c == 0)
        return true;
    std::memcpy(b6.inputTypes, InputConfigTypes[c], HighLevelInputCount);
    b6.highLevelCount = uint8_t(InputConfigCounts[c]);
    return true;
}

// Loads the output types of the selected configuration, then rebuilds every output record from
// them. The mixer rows are built from the current input types, so when both configurations change,
// the input one has to be applied first.
bool ApplyOutputConfig()
{
    StoreGuard guard;
    SysBlock6Data &b6 = EditSystem.SysBlock6;
    const int c = EditSystem.SysBlock5.outputConfig;
    if (c > OutputConfigLast)
        return false; // not one of ours: change nothing

    if (c == 0) {
        // Keeps outputCount; a count above 14 also clears the spare slots, but never past them.
        int slots = b6.outputCount > OutputChannelCount ? b6.outputCount : OutputChannelCount;
        if (slots > int(sizeof b6.outputTypes))
            slots = int(sizeof b6.outputTypes);
        std::memset(b6.outputTypes, 0, size_t(slots));
    } else {
        const OutputConfig &cfg = OutputConfigs[c];
        b6.outputCount = uint8_t(cfg.count);
        // Copies at least 14 types: configuration 1 uses 2 outputs, so the other 12 become 0 while
        // the spare slots 14 and 15 keep their values. A 16-output layout writes all 16.
        const int written = cfg.count > OutputChannelCount ? cfg.count : OutputChannelCount;
        std::memcpy(b6.outputTypes, cfg.types, size_t(written));
    }

    // The templates go in first, so that the crossover and mixer row that depend on the type are
    // set on top of them.
    for (int k = 0; k < OutputChannelCount; ++k)
        CopyTemplate(EditBlock.outputs[k], OutputTemplate);
    for (int k = 0; k < OutputChannelCount; ++k) {
        OutTypeDefaults(k);
        ResetMixRowByPosition(k);
    }

    // Has to come last: the device copy takes the values as they stand now, and any later edit
    // would differ from it again.
    MarkConfigurationSent(ChannelKindOutput);
    return true;
}

// Sends nothing itself; it copies the edited state over the device copy. The system blocks are
// copied for either kind. For outputs the whole output records follow.
void MarkConfigurationSent(int kind)
{
    StoreGuard guard;
    DeviceSystem.SysBlock2 = EditSystem.SysBlock2;
    DeviceSystem.SysBlock5 = EditSystem.SysBlock5;
    DeviceSystem.SysBlock6 = EditSystem.SysBlock6;
    DeviceSystem.SysBlock10 = EditSystem.SysBlock10;
    DeviceSystem.SysBlock18 = EditSystem.SysBlock18; // the processor's own text, never sent
    if (kind == ChannelKindOutput) {
        std::memcpy(DeviceBlock.outputs, EditBlock.outputs, sizeof DeviceBlock.outputs);
        return;
    }
    // For inputs, the outputs' mixer rows are copied too, as they hold the levels of the inputs.
    // Other edited output values stay different from the device copy.
    std::memcpy(DeviceBlock.inputs, EditBlock.inputs, sizeof DeviceBlock.inputs);
    for (int k = 0; k < OutputChannelCount; ++k)
        std::memcpy(DeviceBlock.outputs[k].mix, EditBlock.outputs[k].mix, sizeof DeviceBlock.outputs[k].mix);
}

namespace {

// Sets a row by side alone, without looking at the input types: even sources count as left, odd
// ones as right. A left output gets 100, 0, 100, 0 and so on, a right one the reverse, and an
// output in any other group gets 100 throughout. The caller has checked `ch` and holds the guard.
void FillMixRowBySide(int ch)
{
    const int t = EditSystem.SysBlock6.outputTypes[ch];
    uint8_t *mix = EditBlock.outputs[ch].mix;
    if (t == 0) {
        std::memset(mix, 0, MixSourceCount);
        return;
    }
    const int g = PositionGroupOf(t);
    if (g < 0)
        return; // unknown type byte: leave the row
    for (int s = 0; s < MixSourceCount; ++s) {
        const bool left = (s % 2) == 0;
        if (IsLeftGroup(g))
            mix[s] = left ? 100 : 0;
        else if (IsRightGroup(g))
            mix[s] = left ? 0 : 100;
        else
            mix[s] = 100;
    }
}

// Sets a row from the output's position and the input types. The row is cleared first, so an
// output with type 0 or an unknown type ends up all zero, whereas FillMixRowBySide() keeps the row
// for an unknown type. The caller has checked `ch` and holds the guard.
void FillMixRowByPosition(int ch)
{
    uint8_t *mix = EditBlock.outputs[ch].mix;
    std::memset(mix, 0, MixSourceCount);
    const int t = EditSystem.SysBlock6.outputTypes[ch];
    const int g = t == 0 ? -1 : PositionGroupOf(t);
    if (g < 0)
        return;

    static const int leftFixed[] = {MixOpticalL, MixCoaxialL, MixBluetoothL, MixLowLeft};
    static const int rightFixed[] = {MixOpticalR, MixCoaxialR, MixBluetoothR, MixLowRight};
    if (IsLeftGroup(g)) {
        for (int s : leftFixed)
            mix[s] = 100;
    } else if (IsRightGroup(g)) {
        for (int s : rightFixed)
            mix[s] = 100;
    } else {
        for (int s : leftFixed)
            mix[s] = 100;
        for (int s : rightFixed)
            mix[s] = 100;
    }

    const uint8_t *inTypes = EditSystem.SysBlock6.inputTypes;
    const MixStages &st = StagesByGroup[g];
    // The first stage with a match wins, and every input matching that stage gets 100. With an
    // output of type 5 and inputs 1, 7, 2, 8, no input has type 5, so the front left stage applies
    // and inputs 1 and 2 are both turned on. If no stage matches, the high-level inputs stay at 0.
    for (int i = 0; i < st.count; ++i) {
        bool found = false;
        for (int n = 0; n < HighLevelInputCount; ++n) {
            if (StageMatches(st.stage[i], t, inTypes[n])) {
                mix[MixHighLevelFirst + n] = 100;
                found = true;
            }
        }
        if (found)
            break;
    }
}

} // namespace

void ResetMixRowBySide(int ch)
{
    if (!ValidOutput(ch))
        return;
    StoreGuard guard;
    FillMixRowBySide(ch);
    KeepPairWhole(ch);
}

void ResetMixRowByPosition(int ch)
{
    if (!ValidOutput(ch))
        return;
    StoreGuard guard;
    FillMixRowByPosition(ch);
    KeepPairWhole(ch);
}

// Recalculates the level of one high-level input in every output row and leaves the other sources
// alone. Each output is judged from this input alone: a match at any stage gives 100, even if
// another input already matches an earlier stage. The result can therefore differ from
// ResetMixRowByPosition().
void ResetInputMixColumn(int n)
{
    if (n < 0 || n >= HighLevelInputCount)
        return;
    StoreGuard guard;
    const int inType = EditSystem.SysBlock6.inputTypes[n];
    for (int k = 0; k < OutputChannelCount; ++k) {
        uint8_t &level = EditBlock.outputs[k].mix[MixHighLevelFirst + n];
        // Cleared before the type is checked, so an output without a known position does not keep
        // an old level.
        level = 0;
        const int t = EditSystem.SysBlock6.outputTypes[k];
        const int g = t == 0 ? -1 : PositionGroupOf(t);
        if (g < 0)
            continue;
        const MixStages &st = StagesByGroup[g];
        for (int i = 0; i < st.count; ++i) {
            // Here the first stage stands for the output's whole group, not its exact type.
            const int stage = (st.stage[i] & StageSameType) ? G(g) : st.stage[i];
            if (StageMatches(stage, t, inType)) {
                level = 100;
                break;
            }
        }
    }
    // Runs once after the loop, when the column is complete for all outputs.
    SyncBridgedPairs();
}

// Looks for one list holding both types. Comparing two BandKindOf() results instead would make two
// unknown types equal, as both give -1.
bool SameBandKind(int typeA, int typeB)
{
    for (const QVector<int> &kind : BandKindTable)
        if (kind.contains(typeA) && kind.contains(typeB))
            return true;
    return false;
}

// Treats a configuration number above InputConfigLast as 0, the same as no configuration, and
// leaves the stored value unchanged.
int EffectiveInputConfig()
{
    StoreGuard guard;
    const int c = EditSystem.SysBlock5.inputConfig;
    return c > InputConfigLast ? 0 : c;
}

// Takes a record number, not a type slot. Two neighbouring records form a pair when an input
// configuration is active and their types share a band kind.
bool IsInputStereoPair(int record)
{
    if (record < InputHighLevelFirst || record > InputHighLevelLast)
        return false;
    StoreGuard guard;
    if (EffectiveInputConfig() == 0)
        return false;
    // Pairs begin at odd records: 3 goes with 4, and 14 with 13. The high-level range starts odd
    // and ends even, so the partner stays inside it, and either record of a pair gives the same
    // answer.
    const int partner = (record % 2) ? record + 1 : record - 1;
    const uint8_t *types = EditSystem.SysBlock6.inputTypes;
    return SameBandKind(types[record - InputHighLevelFirst], types[partner - InputHighLevelFirst]);
}
