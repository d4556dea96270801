#pragma once

// Byte layouts of the processor's sound data. These are wire formats: the same bytes travel in
// the write and read frames, are saved in sound-data files and are edited in place by the pages.
// Every multi-byte field is a little-endian unsigned integer.
//
// Every 16-bit field sits at an even offset and every record has an even size, so the natural
// layout of these structs is the wire layout; we do not pack them, which keeps references to
// fields (quint16 &g = band.gain) legal. The static_asserts below hold the layout in place.

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "records are stored as the processor sends them: little-endian");

// Counts and limits of the records.
constexpr int InputChannelCount = 17;   // InputChannel 0..16
constexpr int OutputChannelCount = 14;  // outputs 0..13
constexpr int InputBandCount = 10;
constexpr int OutputBandCount = 31;
constexpr int MixSourceCount = 24;      // MixSource 0..23
constexpr int StoredGroupCount = 6;     // device presets 1..6
constexpr int SpeakerTypeCount = 32;    // SpeakerType 0..31
constexpr int BandwidthIndexCount = 296; // bandwidth index 0..295
constexpr int ItemSize = 8;             // a record is compared and sent in 8-byte items

constexpr uint8_t BassPhaseMode = 3;    // EqBand::mode of output band 30 used as bass-phase filter
constexpr int BassPhaseBand = 30;
constexpr int BassPhaseBwIndex = 249;
constexpr uint8_t SlopeOff = 8;         // XoverData slope index meaning "filter off"
constexpr int MaxDelayRaw = 3840;       // 20 ms in steps of 1/192 ms
constexpr uint16_t GainZeroRaw = 600;   // 0 dB in every gain field

// Channel kinds passed between pages, rules and widgets.
constexpr int ChannelKindInput = 3;
constexpr int ChannelKindOutput = 4;

// MainSource numbering (mainSource, mixSource, LampLevels[51]).
enum MainSource : int {
    SourceOptical = 0,
    SourceCoaxial = 1,
    SourceBluetooth = 2,
    SourceHighLevel = 3,
    SourceLowLevel = 4,
    SourceNone = 255, // mixSource only
};

// InputChannel numbering (index of GroupData::inputs).
enum InputChannel : int {
    InputOptical = 0,
    InputCoaxial = 1,
    InputBluetooth = 2,
    InputHighLevelFirst = 3,  // high-level input n (0..11) is record 3 + n
    InputHighLevelLast = 14,
    InputLowLeft = 15,
    InputLowRight = 16,
};
constexpr int HighLevelInputCount = 12;

// MixSource numbering (index of OutChannelData::mix); even = left, odd = right.
enum MixSource : int {
    MixOpticalL = 0, MixOpticalR = 1,
    MixCoaxialL = 2, MixCoaxialR = 3,
    MixBluetoothL = 4, MixBluetoothR = 5,
    MixReserved6 = 6, MixReserved7 = 7,
    MixHighLevelFirst = 8,    // high-level input n is source 8 + n
    MixHighLevelLast = 19,
    MixLowLeft = 20, MixLowRight = 21,
    MixReserved22 = 22, MixReserved23 = 23,
};

// One EQ band.
struct EqBand {
    uint16_t freq;     // Hz, 20..40000; bass-phase value 20..200 while mode is BassPhaseMode
    uint16_t gain;     // 600 = 0 dB, 0.1 dB steps; pages keep it within 480..720
    uint16_t bwIndex;  // 0..295, bandwidth 0.05 + 0.01 x index octaves
    uint8_t type;      // never set by the program, but carried and compared
    uint8_t mode;      // 0 ordinary band, BassPhaseMode for output band 30
};

// The crossover of a channel.
struct XoverData {
    uint16_t hpfFreq;
    uint8_t hpfType;   // 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel
    uint8_t hpfSlope;  // 0..7 = (index + 1) x 6 dB/octave, SlopeOff = off
    uint16_t lpfFreq;
    uint8_t lpfType;
    uint8_t lpfSlope;
};

// The level item of a channel.
struct ChannelCtrl {
    uint8_t on;        // 1 sound on, 0 muted
    uint8_t polarity;  // 0 normal, 1 inverted
    uint16_t gain;     // 600 = 0 dB, range 0..660
    uint16_t delay;    // outputs: 0..3840 in 1/192 ms; inputs: reserved
    uint8_t eqMode;    // 0 parametric, non-zero graphic
    uint8_t linkGroup; // 0 none, 1..8
};

// One input ("music") channel.
struct InChannelData {
    EqBand bands[InputBandCount]; // items 0..9
    ChannelCtrl ctrl;             // item 10
    XoverData xover;              // item 11
    uint8_t reserved[8];          // item 12
    uint8_t tag[8];               // item 13: seven blanks and a NUL
};

// One output channel.
struct OutChannelData {
    EqBand bands[OutputBandCount]; // items 0..30
    ChannelCtrl ctrl;              // item 31
    XoverData xover;               // item 32
    uint8_t mix[MixSourceCount];   // items 33..35, 0..100 per MixSource
    uint8_t tag[8];                // item 36: [0] lock mark; output 0 [2..7] the lock password
};

// Header of a group: only the name crosses the program's borders.
struct GroupHeader {
    uint8_t name[16];              // GBK, NUL-terminated
    uint8_t reserved[280];
};

// One preset group or working copy of the sound.
struct GroupData {
    GroupHeader header;
    InChannelData inputs[InputChannelCount];
    OutChannelData outputs[OutputChannelCount];
};

// System blocks, named after the system ids under which the link reads and writes them.
struct SysBlock2Data {
    uint8_t mainSource;  // MainSource
    uint8_t mixSource;   // MainSource, 255 none
    uint8_t keep2to6[5]; // no known meaning; 1 at start-up, otherwise only carried
    uint8_t mixerMode;   // 0 by position, 1 by side
};

struct SysBlock5Data {
    uint16_t masterVolume;     // 0..35
    uint8_t inputConfig;       // 0..17
    uint8_t keep3;             // no known meaning; 1 at start-up
    uint8_t outputConfig;      // 0..22, 0 none
    uint8_t sourceAttenuation; // 0..100
    uint8_t masterOn;          // 1 on, 0 muted
    uint8_t reserved7;
};

struct SysBlock6Data {
    uint8_t highLevelCount;   // even, 0..12
    uint8_t keep1;            // no known meaning; 2 at start-up
    uint8_t outputCount;      // 1..14, or 16 when the spare type slots count
    uint8_t analyserChannel;
    uint8_t reserved4;
    uint8_t powerOffDelay;    // seconds
    uint8_t guideClosed;
    uint8_t ampSwitch;
    uint8_t reserved8[8];
    uint8_t inputTypes[16];   // SpeakerType of high-level inputs 1..12, then four spare slots
    uint8_t outputTypes[16];  // SpeakerType of outputs 0..13, then two spare slots
};

struct SysBlock10Data {
    uint8_t signalType;
    uint8_t signalGain;       // 0..60
    uint16_t sineFreq;        // Hz, 20..20000
    uint16_t reserved4;
    uint8_t reserved6;
    uint8_t bridgeBits;       // bit 0 outputs 8/9, bit 1 outputs 10/11
    uint8_t reserved8[8];     // read and saved, never compared or sent
};

struct SysBlock52Data {
    uint8_t currentPreset;    // 1..6, 0 none
    uint8_t reserved[7];
};

struct SysBlock18Data {
    uint8_t keep0to7[8];
    uint8_t deviceText[40];   // NUL-terminated model name and serial number
};

struct SystemData {
    SysBlock2Data SysBlock2;
    SysBlock5Data SysBlock5;
    SysBlock6Data SysBlock6;
    SysBlock10Data SysBlock10;
    SysBlock52Data SysBlock52;
    SysBlock18Data SysBlock18;
};

// Bytes of SystemData read at link time and saved in complete files.
constexpr int SystemLinkReadBytes = 80;
constexpr int SystemFileBytes = 88;

// ---- layout checks ----
#define VXR_CHECK_RECORD(T, size)                                                          \
    static_assert(sizeof(T) == (size), #T " must keep its wire size");                     \
    static_assert(std::is_standard_layout<T>::value && std::is_trivially_copyable<T>::value, \
                  #T " must stay plain bytes")

VXR_CHECK_RECORD(EqBand, 8);
VXR_CHECK_RECORD(XoverData, 8);
VXR_CHECK_RECORD(ChannelCtrl, 8);
VXR_CHECK_RECORD(InChannelData, 112);
VXR_CHECK_RECORD(OutChannelData, 296);
VXR_CHECK_RECORD(GroupHeader, 296);
VXR_CHECK_RECORD(GroupData, 6344);
VXR_CHECK_RECORD(SysBlock2Data, 8);
VXR_CHECK_RECORD(SysBlock5Data, 8);
VXR_CHECK_RECORD(SysBlock6Data, 48);
VXR_CHECK_RECORD(SysBlock10Data, 16);
VXR_CHECK_RECORD(SysBlock52Data, 8);
VXR_CHECK_RECORD(SysBlock18Data, 48);
VXR_CHECK_RECORD(SystemData, 136);
#undef VXR_CHECK_RECORD

static_assert(offsetof(EqBand, gain) == 2 && offsetof(EqBand, bwIndex) == 4
              && offsetof(EqBand, type) == 6 && offsetof(EqBand, mode) == 7, "EqBand layout");
static_assert(offsetof(XoverData, hpfType) == 2 && offsetof(XoverData, hpfSlope) == 3
              && offsetof(XoverData, lpfFreq) == 4 && offsetof(XoverData, lpfType) == 6
              && offsetof(XoverData, lpfSlope) == 7, "XoverData layout");
static_assert(offsetof(ChannelCtrl, polarity) == 1 && offsetof(ChannelCtrl, gain) == 2
              && offsetof(ChannelCtrl, delay) == 4 && offsetof(ChannelCtrl, eqMode) == 6
              && offsetof(ChannelCtrl, linkGroup) == 7, "ChannelCtrl layout");
static_assert(offsetof(InChannelData, ctrl) == 80 && offsetof(InChannelData, xover) == 88
              && offsetof(InChannelData, reserved) == 96 && offsetof(InChannelData, tag) == 104,
              "InChannelData layout");
static_assert(offsetof(OutChannelData, ctrl) == 248 && offsetof(OutChannelData, xover) == 256
              && offsetof(OutChannelData, mix) == 264 && offsetof(OutChannelData, tag) == 288,
              "OutChannelData layout");
static_assert(offsetof(GroupHeader, reserved) == 16, "GroupHeader layout");
static_assert(offsetof(GroupData, inputs) == 296 && offsetof(GroupData, outputs) == 2200,
              "GroupData layout");
static_assert(offsetof(SysBlock2Data, mixSource) == 1 && offsetof(SysBlock2Data, mixerMode) == 7,
              "SysBlock2 layout");
static_assert(offsetof(SysBlock5Data, inputConfig) == 2 && offsetof(SysBlock5Data, keep3) == 3
              && offsetof(SysBlock5Data, outputConfig) == 4
              && offsetof(SysBlock5Data, sourceAttenuation) == 5
              && offsetof(SysBlock5Data, masterOn) == 6, "SysBlock5 layout");
static_assert(offsetof(SysBlock6Data, outputCount) == 2 && offsetof(SysBlock6Data, analyserChannel) == 3
              && offsetof(SysBlock6Data, powerOffDelay) == 5 && offsetof(SysBlock6Data, guideClosed) == 6
              && offsetof(SysBlock6Data, ampSwitch) == 7 && offsetof(SysBlock6Data, inputTypes) == 16
              && offsetof(SysBlock6Data, outputTypes) == 32, "SysBlock6 layout");
static_assert(offsetof(SysBlock10Data, signalGain) == 1 && offsetof(SysBlock10Data, sineFreq) == 2
              && offsetof(SysBlock10Data, reserved4) == 4 && offsetof(SysBlock10Data, bridgeBits) == 7
              && offsetof(SysBlock10Data, reserved8) == 8, "SysBlock10 layout");
static_assert(offsetof(SysBlock18Data, deviceText) == 8, "SysBlock18 layout");
static_assert(offsetof(SystemData, SysBlock5) == 8 && offsetof(SystemData, SysBlock6) == 16
              && offsetof(SystemData, SysBlock10) == 64 && offsetof(SystemData, SysBlock52) == 80
              && offsetof(SystemData, SysBlock18) == 88, "SystemData layout");

// Item number of a field: its byte offset within the record divided by 8.
constexpr int ItemOf(std::size_t byteOffset) { return int(byteOffset / ItemSize); }
constexpr int InItemCount = int(sizeof(InChannelData) / ItemSize);   // 14
constexpr int OutItemCount = int(sizeof(OutChannelData) / ItemSize); // 37
