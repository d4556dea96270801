#include "model/Defaults.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/LinkRules.h"

#include <cstring>

// Record templates: one line per 8-byte item, little-endian.
const int InputTemplate[sizeof(InChannelData)] = {
     31,   0,  88,   2, 133,   0,   0,   0,  // band 0: 31 Hz
     65,   0,  88,   2, 133,   0,   0,   0,  // band 1: 65 Hz
    125,   0,  88,   2, 133,   0,   0,   0,  // band 2: 125 Hz
    250,   0,  88,   2, 133,   0,   0,   0,  // band 3: 250 Hz
    244,   1,  88,   2, 133,   0,   0,   0,  // band 4: 500 Hz
    232,   3,  88,   2, 133,   0,   0,   0,  // band 5: 1000 Hz
    208,   7,  88,   2, 133,   0,   0,   0,  // band 6: 2000 Hz
    160,  15,  88,   2, 133,   0,   0,   0,  // band 7: 4000 Hz
     64,  31,  88,   2, 133,   0,   0,   0,  // band 8: 8000 Hz
    128,  62,  88,   2, 133,   0,   0,   0,  // band 9: 16000 Hz
      1,   0,  88,   2,   0,   0,   0,   0,  // ctrl: on, gain 600
    136,  19,   0,   1,  64, 156,   0,   1,  // xover: 5000 Hz / 40000 Hz, slope 1
      0,   0,   0,   0,   0,   0,   0,   0,  // reserved
     32,  32,  32,  32,  32,  32,  32,   0,  // tag
};

const int InputTemplateDigital[sizeof(InChannelData)] = {
     31,   0,  88,   2, 133,   0,   0,   0,  // band 0: 31 Hz
     65,   0,  88,   2, 133,   0,   0,   0,  // band 1: 65 Hz
    125,   0,  88,   2, 133,   0,   0,   0,  // band 2: 125 Hz
    250,   0,  88,   2, 133,   0,   0,   0,  // band 3: 250 Hz
    244,   1,  88,   2, 133,   0,   0,   0,  // band 4: 500 Hz
    232,   3,  88,   2, 133,   0,   0,   0,  // band 5: 1000 Hz
    208,   7,  88,   2, 133,   0,   0,   0,  // band 6: 2000 Hz
    160,  15,  88,   2, 133,   0,   0,   0,  // band 7: 4000 Hz
     64,  31,  88,   2, 133,   0,   0,   0,  // band 8: 8000 Hz
    128,  62,  88,   2, 133,   0,   0,   0,  // band 9: 16000 Hz
      1,   0, 144,   1,   0,   0,   0,   0,  // ctrl: on, gain 400
     20,   0,   0,   1,  64, 156,   0,   1,  // xover: 20 Hz / 40000 Hz, slope 1
      0,   0,   0,   0,   0,   0,   0,   0,  // reserved
     32,  32,  32,  32,  32,  32,  32,   0,  // tag
};

const int OutputTemplate[sizeof(OutChannelData)] = {
     20,   0,  88,   2, 133,   0,   0,   0,  // band 0: 20 Hz
     25,   0,  88,   2, 133,   0,   0,   0,  // band 1: 25 Hz
     32,   0,  88,   2, 133,   0,   0,   0,  // band 2: 32 Hz
     40,   0,  88,   2, 133,   0,   0,   0,  // band 3: 40 Hz
     50,   0,  88,   2, 133,   0,   0,   0,  // band 4: 50 Hz
     63,   0,  88,   2, 133,   0,   0,   0,  // band 5: 63 Hz
     80,   0,  88,   2, 133,   0,   0,   0,  // band 6: 80 Hz
    100,   0,  88,   2, 133,   0,   0,   0,  // band 7: 100 Hz
    125,   0,  88,   2, 133,   0,   0,   0,  // band 8: 125 Hz
    160,   0,  88,   2, 133,   0,   0,   0,  // band 9: 160 Hz
    200,   0,  88,   2, 133,   0,   0,   0,  // band 10: 200 Hz
    250,   0,  88,   2, 133,   0,   0,   0,  // band 11: 250 Hz
     59,   1,  88,   2, 133,   0,   0,   0,  // band 12: 315 Hz
    144,   1,  88,   2, 133,   0,   0,   0,  // band 13: 400 Hz
    244,   1,  88,   2, 133,   0,   0,   0,  // band 14: 500 Hz
    118,   2,  88,   2, 133,   0,   0,   0,  // band 15: 630 Hz
     32,   3,  88,   2, 133,   0,   0,   0,  // band 16: 800 Hz
    232,   3,  88,   2, 133,   0,   0,   0,  // band 17: 1000 Hz
    226,   4,  88,   2, 133,   0,   0,   0,  // band 18: 1250 Hz
     64,   6,  88,   2, 133,   0,   0,   0,  // band 19: 1600 Hz
    208,   7,  88,   2, 133,   0,   0,   0,  // band 20: 2000 Hz
    196,   9,  88,   2, 133,   0,   0,   0,  // band 21: 2500 Hz
     78,  12,  88,   2, 133,   0,   0,   0,  // band 22: 3150 Hz
    160,  15,  88,   2, 133,   0,   0,   0,  // band 23: 4000 Hz
    136,  19,  88,   2, 133,   0,   0,   0,  // band 24: 5000 Hz
    156,  24,  88,   2, 133,   0,   0,   0,  // band 25: 6300 Hz
     64,  31,  88,   2, 133,   0,   0,   0,  // band 26: 8000 Hz
     16,  39,  88,   2, 133,   0,   0,   0,  // band 27: 10000 Hz
    212,  48,  88,   2, 133,   0,   0,   0,  // band 28: 12500 Hz
    128,  62,  88,   2, 133,   0,   0,   0,  // band 29: 16000 Hz
     32,  78,  88,   2, 133,   0,   0,   0,  // band 30: 20000 Hz
      1,   0,  88,   2,   0,   0,   0,   0,  // ctrl: on, gain 600
    136,  19,   0,   1,  32,  78,   0,   0,  // xover: 5000 Hz slope 1 / 20000 Hz slope 0
    100,   0,   0,   0,   0,   0,   0,   0,  // mix 0..7
    100,   0,   0,   0, 100,   0, 100,   0,  // mix 8..15
      0,   0,  20,   0,   0,   0,   0,   0,  // mix 16..23
     32,  32,  32,  32,  32,  32,  32,   0,  // tag
};

const int XoverFreqList[XoverFreqCount] = {
    20, 23, 27, 32, 37, 42, 50, 55, 63, 71,
    76, 80, 90, 100, 125, 140, 160, 180, 200, 250,
    289, 315, 375, 400, 450, 500, 550, 630, 710, 800,
    900, 1000, 1250, 1600, 2000, 2250, 2500, 3000, 3150, 3500,
    4000, 4500, 5000, 5500, 6300, 7100, 8000, 9000, 10000, 12500,
    13500, 16000, 18000, 20000, 25000, 30000, 35000, 40000,
};

// Q = sqrt(2^N) / (2^N - 1) with N = 0.05 + 0.01 x index octaves, to three decimals.
const double BandwidthQTable[BandwidthIndexCount] = {
    28.852, 24.043, 20.608, 18.031, 16.027, 14.424, 13.112, 12.019, 11.094, 10.301,
    9.614, 9.012, 8.482, 8.010, 7.588, 7.208, 6.864, 6.551, 6.266, 6.004,
    5.764, 5.541, 5.336, 5.144, 4.966, 4.800, 4.645, 4.499, 4.362, 4.233,
    4.112, 3.997, 3.889, 3.786, 3.688, 3.595, 3.507, 3.423, 3.343, 3.266,
    3.193, 3.123, 3.056, 2.992, 2.930, 2.871, 2.814, 2.759, 2.707, 2.656,
    2.607, 2.560, 2.515, 2.471, 2.428, 2.387, 2.348, 2.309, 2.272, 2.236,
    2.201, 2.167, 2.134, 2.102, 2.071, 2.041, 2.012, 1.983, 1.955, 1.928,
    1.902, 1.877, 1.852, 1.827, 1.804, 1.780, 1.758, 1.736, 1.714, 1.693,
    1.673, 1.653, 1.633, 1.614, 1.596, 1.577, 1.559, 1.542, 1.525, 1.508,
    1.492, 1.475, 1.460, 1.444, 1.429, 1.414, 1.400, 1.385, 1.371, 1.358,
    1.344, 1.331, 1.318, 1.305, 1.293, 1.280, 1.268, 1.256, 1.245, 1.233,
    1.222, 1.211, 1.200, 1.189, 1.179, 1.168, 1.158, 1.148, 1.138, 1.128,
    1.119, 1.109, 1.100, 1.091, 1.082, 1.073, 1.064, 1.056, 1.047, 1.039,
    1.031, 1.023, 1.015, 1.007, 0.999, 0.991, 0.984, 0.976, 0.969, 0.961,
    0.954, 0.947, 0.940, 0.933, 0.927, 0.920, 0.913, 0.907, 0.900, 0.894,
    0.887, 0.881, 0.875, 0.869, 0.863, 0.857, 0.851, 0.845, 0.840, 0.834,
    0.828, 0.823, 0.817, 0.812, 0.807, 0.801, 0.796, 0.791, 0.786, 0.781,
    0.776, 0.771, 0.766, 0.761, 0.757, 0.752, 0.747, 0.742, 0.738, 0.733,
    0.729, 0.724, 0.720, 0.716, 0.711, 0.707, 0.703, 0.699, 0.695, 0.690,
    0.686, 0.682, 0.678, 0.674, 0.671, 0.667, 0.663, 0.659, 0.655, 0.652,
    0.648, 0.644, 0.641, 0.637, 0.633, 0.630, 0.626, 0.623, 0.620, 0.616,
    0.613, 0.609, 0.606, 0.603, 0.600, 0.596, 0.593, 0.590, 0.587, 0.584,
    0.581, 0.577, 0.574, 0.571, 0.568, 0.565, 0.563, 0.560, 0.557, 0.554,
    0.551, 0.548, 0.545, 0.543, 0.540, 0.537, 0.534, 0.532, 0.529, 0.526,
    0.524, 0.521, 0.518, 0.516, 0.513, 0.511, 0.508, 0.506, 0.503, 0.501,
    0.498, 0.496, 0.493, 0.491, 0.489, 0.486, 0.484, 0.482, 0.479, 0.477,
    0.475, 0.473, 0.470, 0.468, 0.466, 0.464, 0.461, 0.459, 0.457, 0.455,
    0.453, 0.451, 0.449, 0.447, 0.445, 0.442, 0.440, 0.438, 0.436, 0.434,
    0.432, 0.430, 0.428, 0.427, 0.425, 0.423, 0.421, 0.419, 0.417, 0.415,
    0.413, 0.411, 0.410, 0.408, 0.406, 0.404,
};

// 19.7 Hz to 40 kHz in equal ratio steps of about 0.0458 octave, to 0.1 Hz.
const double DisplayGrid[DisplayGridCount] = {
    19.7, 20.3, 21.0, 21.7, 22.4, 23.1, 23.8, 24.6, 25.4, 26.2,
    27.1, 27.9, 28.8, 29.8, 30.7, 31.7, 32.7, 33.8, 34.9, 36.0,
    37.2, 38.4, 39.6, 40.9, 42.2, 43.6, 45.0, 46.4, 47.9, 49.4,
    51.0, 52.7, 54.4, 56.1, 57.9, 59.8, 61.7, 63.7, 65.8, 67.9,
    70.1, 72.4, 74.7, 77.1, 79.6, 82.2, 84.8, 87.5, 90.4, 93.3,
    96.3, 99.4, 102.6, 105.9, 109.3, 112.8, 116.5, 120.2, 124.1, 128.1,
    132.2, 136.5, 140.9, 145.5, 150.1, 155.0, 160.0, 165.1, 170.5, 176.0,
    181.6, 187.5, 193.5, 199.8, 206.2, 212.9, 219.7, 226.8, 234.1, 241.7,
    249.5, 257.5, 265.8, 274.4, 283.2, 292.4, 301.8, 311.5, 321.6, 331.9,
    342.6, 353.7, 365.1, 376.9, 389.0, 401.6, 414.5, 427.9, 441.7, 455.9,
    470.6, 485.8, 501.4, 517.6, 534.3, 551.5, 569.3, 587.7, 606.6, 626.2,
    646.4, 667.2, 688.7, 710.9, 733.9, 757.5, 781.9, 807.1, 833.2, 860.0,
    887.8, 916.4, 945.9, 976.4, 1007.9, 1040.4, 1074.0, 1108.6, 1144.3, 1181.2,
    1219.3, 1258.6, 1299.2, 1341.1, 1384.4, 1429.0, 1475.1, 1522.6, 1571.7, 1622.4,
    1674.7, 1728.7, 1784.4, 1842.0, 1901.4, 1962.7, 2026.0, 2091.3, 2158.7, 2228.3,
    2300.2, 2374.3, 2450.9, 2529.9, 2611.5, 2695.7, 2782.6, 2872.3, 2964.9, 3060.5,
    3159.2, 3261.1, 3366.2, 3474.8, 3586.8, 3702.4, 3821.8, 3945.0, 4072.2, 4203.5,
    4339.1, 4479.0, 4623.4, 4772.5, 4926.3, 5085.2, 5249.2, 5418.4, 5593.1, 5773.4,
    5959.6, 6151.8, 6350.1, 6554.8, 6766.2, 6984.4, 7209.6, 7442.0, 7682.0, 7929.7,
    8185.3, 8449.3, 8721.7, 9002.9, 9293.2, 9592.8, 9902.1, 10221.4, 10551.0, 10891.2,
    11242.3, 11604.8, 11979.0, 12365.2, 12763.9, 13175.5, 13600.3, 14038.8, 14491.4, 14958.7,
    15441.0, 15938.9, 16452.8, 16983.3, 17530.9, 18096.1, 18679.6, 19281.9, 19903.6, 20545.3,
    21207.8, 21891.6, 22597.4, 23326.0, 24078.1, 24854.5, 25655.9, 26483.1, 27337.0, 28218.4,
    29128.2, 30067.4, 31036.9, 32037.6, 33070.6, 34136.9, 35237.6, 36373.7, 37546.5, 38757.1,
    40000.0,
};

namespace {

template <typename Record, std::size_t N>
void CopyBytes(Record &rec, const int (&tmpl)[N])
{
    static_assert(sizeof(Record) == N, "template and record differ in size");
    auto *p = reinterpret_cast<uint8_t *>(&rec);
    for (std::size_t i = 0; i < N; ++i)
        p[i] = uint8_t(tmpl[i]);
}

} // namespace

void CopyTemplate(InChannelData &rec, const int (&tmpl)[sizeof(InChannelData)])
{
    CopyBytes(rec, tmpl);
}

void CopyTemplate(OutChannelData &rec, const int (&tmpl)[sizeof(OutChannelData)])
{
    CopyBytes(rec, tmpl);
}

void InitAllData()
{
    StoreGuard guard;

    // 1. Group names: the six stored presets start as 15 blanks, the current sound unnamed.
    std::memset(&EditBlock, 0, sizeof EditBlock);
    for (GroupData &g : StoredGroups) {
        std::memset(&g, 0, sizeof g);
        std::memset(g.header.name, ' ', 15);
    }

    // 2. Meter levels.
    std::memset(LampLevels, 0, sizeof LampLevels);

    // 3. System bytes; everything not named stays 0.
    std::memset(&EditSystem, 0, sizeof EditSystem);
    std::memset(&DeviceSystem, 0, sizeof DeviceSystem);
    SysBlock2Data &b2 = EditSystem.SysBlock2;
    b2.mainSource = SourceHighLevel;
    b2.mixSource = SourceNone;
    std::memset(b2.keep2to6, 1, sizeof b2.keep2to6);
    b2.mixerMode = 0;
    SysBlock5Data &b5 = EditSystem.SysBlock5;
    b5.masterVolume = 27;
    b5.inputConfig = 0;
    b5.keep3 = 1;
    b5.outputConfig = 0;
    b5.sourceAttenuation = 100;
    b5.masterOn = 1;
    SysBlock6Data &b6 = EditSystem.SysBlock6;
    b6.highLevelCount = 12;
    b6.keep1 = 2;
    b6.outputCount = 14;
    b6.powerOffDelay = 0;
    b6.ampSwitch = 0;
    SysBlock10Data &b10 = EditSystem.SysBlock10;
    b10.signalType = 0;
    b10.signalGain = 36;
    b10.sineFreq = 1000;
    EditSystem.SysBlock52.currentPreset = 0;

    // 4. Selection state.
    CurInputChannel = 0;
    CurOutputChannel = 0;
    CurEqBand = 0;
    EqGainStep = 1;

    // 5. Speaker types.
    SetDefaultChannelTypes();

    // (The link's outgoing frame header is set up by the link itself when it is created.)

    // 7. Input records.
    for (int k = 0; k < InputChannelCount; ++k) {
        InputCurveShown[k] = 0;
        CopyTemplate(EditBlock.inputs[k], k <= InputCoaxial ? InputTemplateDigital : InputTemplate);
    }

    // 8. Output records with their gain by type.
    for (int k = 0; k < OutputChannelCount; ++k) {
        CopyTemplate(EditBlock.outputs[k], OutputTemplate);
        ResetGainByType(k, ChannelKindOutput);
    }

    // 9. Crossovers of the high-level inputs by type.
    for (int n = 0; n < HighLevelInputCount; ++n)
        InTypeDefaults(n);

    // 10. Crossovers and mixer rows of the outputs.
    for (int k = 0; k < OutputChannelCount; ++k) {
        OutTypeDefaults(k);
        ResetMixRowByPosition(k);
        OutputCurveShown[k] = 0;
    }

    // 11. Link options.
    for (int i = 0; i < LinkOptionCount; ++i) {
        InputLinkOptions[i] = false;
        OutputLinkOptions[i] = false;
    }

    // 12. Link groups.
    ClearChannelLinks();

    // 13. Working copies.
    DefaultsBlock = EditBlock;
    DeviceBlock = EditBlock;
    EqReferenceBlock = EditBlock;
    BypassStoreBlock = EditBlock;
    DefaultSystem = EditSystem;

    // The rest of the run state starts cleared as well, so a second call gives a fresh store.
    DropRequests();
    McuPresetSlot = 0;
    std::memset(&ClipboardIn, 0, sizeof ClipboardIn);
    std::memset(&ClipboardOut, 0, sizeof ClipboardOut);
    DataLocked = false;
    std::memset(LockPassword, 0, sizeof LockPassword);
    std::memset(PresetNameBuffer, 0, sizeof PresetNameBuffer);
}
