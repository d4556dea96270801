#pragma once

// The edited data with the widest text of every kind of value the pages show: frequencies of
// five digits, Q 28.852 (bandwidth index 0), gains -12.0 and -60dB, the longest slope, bass
// phase 360°, delays 20.000 ms / 692.00 cm / 272.75 in, mix level 100. The crossover types
// are given, so that a caller can show each name in turn; slope 0 shows the "no type" text.

#include "model/DataStore.h"
#include "model/SoundRecords.h"

namespace widest {

constexpr int FilterSlopeMax = 7; // -48dB/Oct
constexpr int NoType = -1;        // a first-order filter: the type button's "none" text

inline void SetFilter(uint8_t &type, uint8_t &slope, int shown)
{
    type = uint8_t(shown == NoType ? 0 : shown);
    slope = uint8_t(shown == NoType ? 0 : FilterSlopeMax);
}

template <typename Channel>
void FillChannel(Channel &c, int bandCount, int hpfType, int lpfType)
{
    for (int b = 0; b < bandCount; ++b) {
        c.bands[b].freq = b % 2 ? 40000 : 20000;
        c.bands[b].bwIndex = 0;
        c.bands[b].gain = 480;
        c.bands[b].mode = 0;
    }
    c.ctrl.gain = 0;
    c.ctrl.on = 1;
    c.xover.hpfFreq = 20000;
    c.xover.lpfFreq = 40000;
    SetFilter(c.xover.hpfType, c.xover.hpfSlope, hpfType);
    SetFilter(c.xover.lpfType, c.xover.lpfSlope, lpfType);
}

// Types: 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel, NoType.
inline void Fill(int hpfType, int lpfType)
{
    StoreGuard guard;
    for (InChannelData &in : EditBlock.inputs)
        FillChannel(in, InputBandCount, hpfType, lpfType);
    for (OutChannelData &out : EditBlock.outputs) {
        FillChannel(out, OutputBandCount, hpfType, lpfType);
        out.ctrl.delay = MaxDelayRaw;
        out.ctrl.eqMode = 0; // parametric: frequency and Q show as entered
        for (uint8_t &level : out.mix)
            level = 100;
    }
    // Output band 30 as the bass-phase filter at its widest; its row then shows the default
    // frequency.
    for (OutChannelData &out : EditBlock.outputs) {
        out.bands[BassPhaseBand].mode = BassPhaseMode;
        out.bands[BassPhaseBand].freq = 200;
        out.bands[BassPhaseBand].bwIndex = BassPhaseBwIndex;
    }
}

} // namespace widest
