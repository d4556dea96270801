#include "model/Conversions.h"

#include "model/DataStore.h"
#include "model/Defaults.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Truncation toward zero that stays defined for any input: NaN gives 0, values beyond the
// range of the result type give its limit.
long long TruncLL(double v)
{
    if (std::isnan(v))
        return 0;
    // Well inside long long, so that rounding the last digit cannot overflow.
    if (v >= 1.0e18)
        return 1000000000000000000LL;
    if (v <= -1.0e18)
        return -1000000000000000000LL;
    return static_cast<long long>(v);
}

int TruncInt(double v)
{
    const long long t = TruncLL(v);
    if (t > INT_MAX)
        return INT_MAX;
    if (t < INT_MIN)
        return INT_MIN;
    return int(t);
}

// Drops the last digit of e and rounds it half up into the digit before (negative values:
// the digit is negative too, so they are cut toward zero).
long long RoundLastDigit(long long e)
{
    const long long d = e % 10;
    e -= d;
    if (d >= 5)
        e += 10;
    return e;
}

} // namespace

double GainRawToDb(int raw)
{
    return (raw - 600) / 10.0;
}

int DbToY(double db, int height)
{
    return TruncInt((height / 24.0) * (12.0 - db) + 0.5);
}

double YToDb(int y, int height)
{
    if (height == 0)
        return 0.0;
    const double v = 12.0 - y * 24.0 / height;
    return v > 0 ? v + 0.5 : v - 0.5;
}

int FreqToX(double hz, int width)
{
    return TruncInt(std::log10(hz / 20.0) * (width / 3) * 0.912);
}

float FreqToXF(double hz, int width)
{
    return float(std::log10(hz / 20.0) * (width / 3) * 0.912);
}

int XToFreq(int x, int width)
{
    const double f = 20.0 * std::pow(10.0, x / (width * 0.912 / 3.0));
    if (std::isnan(f) || f < 20.0)
        return 20;
    if (f > 40000.0)
        return 40000;
    return int(f);
}

int BandwidthIndexOf(double q)
{
    if (q >= BandwidthQTable[0])
        return 0;
    for (int i = 1; i < BandwidthIndexCount - 1; ++i)
        if (q >= BandwidthQTable[i])
            return i;
    return BandwidthIndexCount - 1;
}

double BandwidthQOf(int bwIndex)
{
    if (bwIndex < 0)
        bwIndex = 0;
    if (bwIndex >= BandwidthIndexCount)
        bwIndex = BandwidthIndexCount - 1;
    return BandwidthQTable[bwIndex];
}

double RoundTo(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        decimals = 15;
    double scale = 1.0;
    for (int i = 0; i <= decimals; ++i)
        scale *= 10.0;
    const double scaled = x * scale;
    if (!(std::fabs(scaled) < 1.0e18))
        return x; // no digits left to round at this size (or not a number)
    return double(RoundLastDigit(TruncLL(scaled))) / scale;
}

int GainSliderToRaw(int position)
{
    if (position <= 12)
        return position <= 0 ? 0 : position * 50;
    if (position >= 15)
        return 660;
    return 600 + 20 * (position - 12);
}

int GainRawToSlider(int raw)
{
    if (raw > 619) {
        const int p = (raw - 600) / 20 + 12;
        return p > 15 ? 15 : p;
    }
    const int p = raw / 50;
    return p < 0 ? 0 : p;
}

int XoverFreqIndex(int hz)
{
    for (int i = 0; i < XoverFreqCount; ++i)
        if (XoverFreqList[i] >= hz)
            return i;
    return 0;
}

int GridIndexOf(double hz)
{
    if (hz <= DisplayGrid[0])
        return 0;
    // Called for every grid point of every curve on each repaint: search, don't scan.
    const double *end = DisplayGrid + DisplayGridCount;
    const double *upper = std::lower_bound(DisplayGrid + 1, end, hz);
    if (upper == end)
        return DisplayGridCount - 1;
    const int i = int(upper - DisplayGrid) - 1;
    return (DisplayGrid[i + 1] - hz <= hz - DisplayGrid[i]) ? i + 1 : i;
}

double DelayToUnit(int outputChannel, int unit)
{
    if (outputChannel < 0 || outputChannel >= OutputChannelCount)
        return 0.0;
    int delay;
    {
        StoreGuard guard;
        delay = EditBlock.outputs[outputChannel].ctrl.delay;
    }
    const double ms = delay == MaxDelayRaw ? 20.0 : delay * DelayStepMs;
    const double speed = (AirTemperature - 50) * 0.6 + 331.0; // m/s
    switch (unit) {
    case DelayUnitMs:
        return double(RoundLastDigit(TruncLL(ms * 10000.0))) / 10000.0;
    case DelayUnitCm:
        return double(RoundLastDigit(TruncLL(ms * speed / 1000.0 * 100.0 * 10.0))) / 10.0;
    case DelayUnitInch:
        return double(RoundLastDigit(TruncLL(ms * speed / 1000.0 * 3.2808 * 12.0 * 10.0))) / 10.0;
    default:
        return 0.0;
    }
}
