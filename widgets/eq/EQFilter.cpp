/*
 * Works out the frequency response of one channel on a fixed grid and turns pointer drags into
 * edits of EditBlock. SetViewRect fixes the axes and then runs RecomputeAll, which loads the
 * channel into model fields, places the markers and builds the curve. Bands and crossover filters
 * keep rows of linear power that are multiplied together, with the logarithm taken at the end. A
 * drag changes the model, writes the record under a StoreGuard, carries the change to linked
 * channels or a partner output where that applies, and redraws from the model. Model frequencies
 * and width indices are bounded when loaded, while the records may hold other values.
 */
#include "widgets/eq/EQFilter.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace {

// Centre and corner frequencies turn into angles with this factor (2 pi / 96000, as the
// processor's tuning tool has always rounded it); the grid uses 6.2831852 / 96000 instead.
constexpr double CornerOmegaPerHz = 6.544985e-05;
constexpr double GridTwoPi = 6.2831852;
// Stands in for a leading denominator coefficient of exactly zero, because SectionDb and
// Normalised divide by a0.
constexpr double NearZero = 1e-10;

// A corner on the edge of this range also means "filter off": HighPassSections stays flat at
// MinFreq and LowPassSections at MaxFreq.
constexpr int MinFreq = 20;
constexpr int MaxFreq = 40000;
// Raw gains are tenths of a dB around 600, as DragBand forms them: -12 dB gives -120 + 600 = 480
// and +12 dB gives 720.
constexpr int MinGain = 480;
constexpr int MaxGain = 720;
constexpr int MaxBwIndex = BandwidthIndexCount - 1;

// Pixel offsets of the plot inside the graph, scaled.
inline float Scaled(float v) { return v * UiScale; }

// Cosine and sine of every grid angle, computed once.
struct GridTrig
{
    // Angle per sample at 96 kHz; for 1000 Hz it is 6.2831852 * 1000 / 96000, about 0.06545.
    double w[EQFilter::GridPoints];
    double c[EQFilter::GridPoints];
    double s[EQFilter::GridPoints];
    GridTrig()
    {
        for (int i = 0; i < EQFilter::GridPoints; ++i) {
            w[i] = GridTwoPi * DisplayGrid[i] / double(96000.0f);
            c[i] = std::cos(w[i]);
            s[i] = std::sin(w[i]);
        }
    }
};

const GridTrig &Trig()
{
    // Built on the first call and kept for the life of the program, so the sines and cosines are
    // not taken again for each curve.
    static const GridTrig trig;
    return trig;
}

// One crossover design: up to four coefficients (q plays the part of 1/(2Q)), the corner divisor
// and whether slot 0 is a first-order section (the odd orders).
struct XoverDesign
{
    // A q of 0 marks an unused slot, which the section builders skip and leave at its default.
    double q[EQFilter::XoverSlots];
    // The corner is divided by this before it becomes an angle, so a divisor above 1 moves the
    // sections below the nominal frequency.
    double divisor;
    bool firstOrder;
};

// [type][slope]: 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel. Two neighbouring constants
// (0.70422535 and 0.70422535211) differ on purpose; each stands where the design uses it.
const XoverDesign HighPassDesigns[3][8] = {
    {
        {{1.0, 0, 0, 0}, 1.0, true},
        {{1.0, 0, 0, 0}, 1.0, false},
        {{1.0, 0.70422535211, 0, 0}, 1.0, true},
        {{0.70422535211, 0.70422535211, 0, 0}, 1.0, false},
        {{1.0, 0.62, 0.62, 0}, 1.0, true},
        {{1.0, 0.5, 0.5, 0}, 1.0, false},
        {{1.0, 0.453134315, 0.92592592593, 0.453134315}, 1.0, true},
        {{0.92592592593, 0.373134315, 0.92592592593, 0.373134315}, 1.0, false},
    },
    {
        {{0.70422535, 0, 0, 0}, 1.0, true},
        {{0.70422535, 0, 0, 0}, 1.0, false},
        {{1.0, 0.5, 0, 0}, 1.0, true},
        {{0.92592593, 0.38167939, 0, 0}, 1.0, false},
        {{1.0, 0.8064616129, 0.3086417953, 0}, 1.0, true},
        {{0.96153846, 0.70422535211, 0.2590673575, 0}, 1.0, false},
        {{1.0, 0.90909090909, 0.625, 0.2222222222}, 1.0, true},
        {{0.98039126, 0.83333333, 0.55555556, 0.1953125}, 1.0, false},
    },
    {
        {{0.70422535, 0, 0, 0}, 1.2683112435, true},
        {{0.70422535, 0, 0, 0}, 1.2683112435, false},
        {{0.756, 0.72463768, 0, 0}, 1.2854981442, true},
        {{0.96153846, 0.61728395, 0, 0}, 1.5006420029, false},
        {{0.6656, 0.8928571428, 0.54347826, 0}, 1.3854981442, true},
        {{0.980392156, 0.819672131, 0.490196, 0}, 1.5554981442, false},
        {{0.5937, 0.943396226415, 0.757575757576, 0.4424778761}, 1.5554981442, true},
        {{0.98039216, 0.89285714, 0.70422535, 0.40650406}, 1.679120141, false},
    },
};

// The Butterworth low-pass of slope 7 starts with 0.98039216 where the high-pass has 0.98039126.
constexpr double ButterworthLowPass7Q0 = 0.98039216;

// Bessel low-pass, slopes 1..7: analogue sections 1 / (r p^2 + q p + 1) per slot.
struct BesselLowDesign
{
    // Here too a q of 0 means no section. An r of 0 with a real q gives a first-order stage:
    // numerator and denominator then share a factor that cancels.
    double q[EQFilter::XoverSlots];
    double r[EQFilter::XoverSlots];
    double divisor;
};

// Indexed by slope. Row 0 is a placeholder that keeps the index straight, since LowPassSections
// comes here for slopes above 0 and builds slope 0 itself.
const BesselLowDesign BesselLowPass[8] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 1.0}, // slope 0 is the common first-order section
    {{1.0, 0, 0, 0}, {0.3333333333, 0, 0, 0}, 1.3616541287},
    {{0.5693712514, 0.430628846, 0, 0}, {0.154812441, 0, 0, 0}, 1.75567236868},
    {{0.369, 0.6278294896, 0, 0}, {0.087858766, 0.109408, 0, 0}, 2.1139176749},
    {{0.6656, 1.1402, 0.6216, 0}, {0, 0.4128, 0.3245, 0}, 1.0},
    {{1.2217, 0.9686, 0.5131, 0}, {0.3887, 0.3505, 0.2756, 0}, 1.0},
    {{0.5937, 1.0944, 0.8304, 0.4332}, {0, 0.3395, 0.3011, 0.2381}, 1.0},
    {{0.117235677, 0.226516664, 0.3067559, 0.3494916166},
     {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}, 3.17961723751},
};

inline double NonZero(double v) { return v == 0.0 ? NearZero : v; }

// The exact comparison is intended: it is meant for slots nobody filled in, and a section that is
// merely close to unity must still be multiplied in.
inline bool IsUnity(const BiquadSection &s)
{
    return s.b0 == 1.0 && s.b1 == 0.0 && s.b2 == 0.0 && s.a0 == 1.0 && s.a1 == 0.0 && s.a2 == 0.0;
}

// Frequencies from the records may be anything a reply or a file held; the maths and the axes
// only ever see values on the graph's range.
inline int DisplayFreq(int hz) { return qBound(MinFreq, hz, MaxFreq); }
// Keeps every lookup in BandwidthQTable made with the result inside the table, whatever index a
// record held.
inline int DisplayBwIndex(int index) { return qBound(0, index, MaxBwIndex); }

// Gains of linked channels and of drags stay on the pages' range.
inline int ClampGain(int raw) { return qBound(MinGain, raw, MaxGain); }

} // namespace

// The area polygon has two points more than the curve: its first and last entries are the corners
// on the 0 dB line that close the filled shape.
EQFilter::EQFilter(QObject *parent)
    : QObject(parent), m_area(GridPoints + 2)
{
    // Rows hold power factors, so 1.0 is the neutral value (0 dB); zeros would wipe out the whole
    // product.
    std::fill(m_hpLin, m_hpLin + GridPoints, 1.0);
    std::fill(m_lpLin, m_lpLin + GridPoints, 1.0);
    std::fill(&m_bandLin[0][0], &m_bandLin[0][0] + MaxBands * GridPoints, 1.0);
    m_markerSize = int(16 * UiScale);
    m_handleSize = int(6 * UiScale);
    m_curve.reserve(GridPoints);
}

// ---------------------------------------------------------------------------------------------
// Response
// ---------------------------------------------------------------------------------------------

double EQFilter::GridOmega(int i)
{
    return (i >= 0 && i < GridPoints) ? Trig().w[i] : 0.0;
}

// Evaluates the section at one angle after multiplying numerator and denominator by e^(jw). That
// leaves the magnitude unchanged and turns the terms into b0 z + b1 + b2 / z, so the cosine and
// sine of w are enough and those of 2w are not needed. The coefficients are divided by a0 first,
// which therefore must not be zero.
double EQFilter::SectionDb(const BiquadSection &s, double cosw, double sinw)
{
    const double b0 = s.b0 / s.a0, b1 = s.b1 / s.a0, b2 = s.b2 / s.a0;
    const double a1 = s.a1 / s.a0, a2 = s.a2 / s.a0;
    const double reD = cosw + a1 + a2 * cosw;
    const double imD = sinw - a2 * sinw;
    const double reN = b0 * cosw + b1 + b2 * cosw;
    const double imN = b0 * sinw - b2 * sinw;
    const double mag = std::sqrt((reN * reN + imN * imN) / (reD * reD + imD * imD));
    return 20.0 * std::log10(mag);
}

// Builds a bell whose gain at the centre is a squared: there the response reduces to (alpha * a) /
// (alpha / a). For +6 dB, a is 10^(6/40) = 1.413 and its square 1.995, which is 6 dB again. At 0
// dB a is 1, and numerator and denominator are equal.
BiquadSection EQFilter::PeakingSection(double centreHz, int gainRaw, int bwIndex)
{
    const double w0 = centreHz * CornerOmegaPerHz;
    const double a = std::pow(10.0, GainRawToDb(gainRaw) / 40.0);
    const double alpha = std::sin(w0) / (2.0 * BandwidthQTable[DisplayBwIndex(bwIndex)]);
    const double c = std::cos(w0);
    BiquadSection s;
    s.b0 = 1.0 + alpha * a;
    s.b1 = -2.0 * c;
    s.b2 = 1.0 - alpha * a;
    s.a0 = 1.0 + alpha / a;
    s.a1 = -2.0 * c;
    s.a2 = 1.0 - alpha / a;
    return s;
}

void EQFilter::HighPassSections(int freqHz, int slope, int type, BiquadSection out[XoverSlots])
{
    // Slots that stay at the default are skipped by SumSections, so each early return below leaves
    // a flat filter.
    for (int k = 0; k < XoverSlots; ++k)
        out[k] = BiquadSection();
    // Bounding comes before the off test, so a record holding 0 Hz or 5 Hz becomes 20 Hz and
    // counts as off too.
    const int f = DisplayFreq(freqHz);
    if (f == MinFreq || slope < 0 || slope >= SlopeOff || type < 0 || type > 2)
        return;
    // The order of the filter is slope + 1. Slope 4, for example, has one first-order section and
    // two second-order ones, which makes a fifth-order filter; slope 5 has three second-order
    // ones.
    const XoverDesign &d = HighPassDesigns[type][slope];
    const double w0 = (f / d.divisor) * CornerOmegaPerHz;
    const double c = std::cos(w0), s = std::sin(w0), k2 = std::tan(w0 / 2.0);
    for (int k = 0; k < XoverSlots; ++k) {
        const double q = d.q[k];
        if (q == 0.0)
            continue;
        BiquadSection &o = out[k];
        // Only slot 0 can be first order. This form has no gain at 0 Hz, where b0 + b1 is 0, and a
        // gain of 1 at half the sample rate, where both differences b0 - b1 and a0 - a1 are 2.
        if (k == 0 && d.firstOrder) {
            o.b0 = 1.0;
            o.b1 = -1.0;
            o.b2 = 0.0;
            o.a0 = NonZero(1.0 + q * k2);
            o.a1 = q * k2 - 1.0;
            o.a2 = 0.0;
        } else {
            o.b0 = (1.0 + c) / 2.0;
            o.b1 = -(1.0 + c);
            o.b2 = (1.0 + c) / 2.0;
            // The product q * s is the usual sin(w0) / (2Q), as q stands for 1 / (2Q); 0.70422535
            // corresponds to a Q of 0.71.
            o.a0 = NonZero(1.0 + q * s);
            o.a1 = -2.0 * c;
            o.a2 = 1.0 - q * s;
        }
    }
}

// Mirrors HighPassSections with the off position at the top of the range. The type is not tested
// up front, because slope 0 gives the same filter for every type.
void EQFilter::LowPassSections(int freqHz, int slope, int type, BiquadSection out[XoverSlots])
{
    for (int k = 0; k < XoverSlots; ++k)
        out[k] = BiquadSection();
    const int f = DisplayFreq(freqHz);
    if (f == MaxFreq || slope < 0 || slope >= SlopeOff)
        return;

    // Bessel low-passes have their own table, as their sections need the squared term r as well as
    // q. Slope 0 must not enter here: its row is all zeros and would give a flat response.
    if (slope > 0 && type == 2) {
        const BesselLowDesign &d = BesselLowPass[slope];
        const double w0 = (f / d.divisor) * CornerOmegaPerHz;
        const double k1 = std::tan(w0 / 2.0);
        const double k2 = k1 * k1;
        for (int k = 0; k < XoverSlots; ++k) {
            const double q = d.q[k], r = d.r[k];
            if (q == 0.0)
                continue;
            BiquadSection &o = out[k];
            // Bilinear transform of 1 / (r p^2 + q p + 1), multiplied through by k2 = tan^2(w0/2).
            // Both coefficient sums come to 4 * k2, so the gain at 0 Hz is 1.
            o.b0 = k2;
            o.b1 = 2.0 * k2;
            o.b2 = k2;
            // No NonZero is needed: over the bounded frequency range k1 is positive and q and r
            // are not negative, so a0 stays above zero.
            o.a0 = k2 + q * k1 + r;
            o.a1 = 2.0 * k2 - 2.0 * r;
            o.a2 = k2 - q * k1 + r;
        }
        return;
    }

    double q[XoverSlots] = {0, 0, 0, 0};
    bool firstOrder = false;
    if (slope == 0) {
        // Every type, Bessel and unknown ones included, is the plain first-order low-pass here.
        q[0] = 1.0;
        firstOrder = true;
    } else if (type == 0 || type == 1) {
        const XoverDesign &d = HighPassDesigns[type][slope];
        // Types 0 and 1 share the q values of the high-pass designs, apart from the one value
        // replaced just below.
        std::copy(d.q, d.q + XoverSlots, q);
        firstOrder = d.firstOrder;
        if (type == 1 && slope == 7)
            q[0] = ButterworthLowPass7Q0;
    } else {
        // An unknown type with a slope above 0 has no design, and the slots stay flat.
        return;
    }

    // The divisor of the design is not applied here; it is 1.0 in every row of types 0 and 1, so
    // the corner would not move.
    const double w0 = f * CornerOmegaPerHz;
    const double c = std::cos(w0), s = std::sin(w0), k1 = std::tan(w0 / 2.0);
    for (int k = 0; k < XoverSlots; ++k) {
        if (q[k] == 0.0)
            continue;
        BiquadSection &o = out[k];
        if (k == 0 && firstOrder) {
            // First-order low-pass with unit gain at 0 Hz: b0 + b1 and a0 + a1 are both 2 * k1.
            o.b0 = k1;
            o.b1 = k1;
            o.b2 = 0.0;
            o.a0 = NonZero(q[k] + k1);
            o.a1 = k1 - q[k];
            o.a2 = 0.0;
        } else {
            o.b0 = (1.0 - c) / 2.0;
            o.b1 = 1.0 - c;
            o.b2 = (1.0 - c) / 2.0;
            o.a0 = NonZero(1.0 + q[k] * s);
            o.a1 = -2.0 * c;
            o.a2 = 1.0 - q[k] * s;
        }
    }
}

namespace {

// Multiplies (or, with assign, sets) row by |H|^2 of section s at every grid point. The
// coefficients are normalised once here; the real and imaginary parts are formed as SectionDb
// forms them, so the rounding near the zeros of a section stays what it was.
struct Normalised
{
    double b0, b1, b2, a1, a2;
    explicit Normalised(const BiquadSection &s)
        : b0(s.b0 / s.a0), b1(s.b1 / s.a0), b2(s.b2 / s.a0), a1(s.a1 / s.a0), a2(s.a2 / s.a0)
    {
    }
    // Returns the squared magnitude with no root or logarithm, so cascaded sections combine by
    // multiplication and the costly logarithm is left to PowerToDb.
    double At(double c, double sn) const
    {
        const double reD = c + a1 + a2 * c;
        const double imD = sn - a2 * sn;
        const double reN = b0 * c + b1 + b2 * c;
        const double imN = b0 * sn - b2 * sn;
        return (reN * reN + imN * imN) / (reD * reD + imD * imD);
    }
};

// The loops run over a whole number of vector widths (the last point apart) and without a
// possible overlap, so that the compiler can do several points at once.
constexpr int VectorPoints = EQFilter::GridPoints - EQFilter::GridPoints % 8;

// The row must have room for GridPoints values and must not overlap the trig tables, as __restrict
// promises the compiler. With assign the old contents are ignored, which suits a band made of one
// section; without it the section is multiplied in, so the caller has to start the row at 1.0.
void SectionPower(const BiquadSection &s, double *__restrict row, bool assign)
{
    const GridTrig &t = Trig();
    const Normalised n(s);
    const double *__restrict c = t.c;
    const double *__restrict sn = t.s;
    if (assign) {
        for (int i = 0; i < VectorPoints; ++i)
            row[i] = n.At(c[i], sn[i]);
    } else {
        for (int i = 0; i < VectorPoints; ++i)
            row[i] *= n.At(c[i], sn[i]);
    }
    // Handles the points left over after the last whole group of 8, so a grid size that is no
    // multiple of 8 is still covered.
    for (int i = VectorPoints; i < EQFilter::GridPoints; ++i)
        row[i] = assign ? n.At(c[i], sn[i]) : row[i] * n.At(c[i], sn[i]);
}

// 10 log10(p) as ln(p) times 10 / ln(10): one library call a point instead of two.
inline double PowerToDb(double p)
{
    // A power of 2, for example, gives 0.6931 * 4.3429 = 3.01 dB. A power of 0 gives minus
    // infinity, which SumCurve catches before it places a point.
    constexpr double DbPerNeper = 4.3429448190325182765;
    return DbPerNeper * std::log(p);
}

} // namespace

// Converts a power row to dB on demand. The Compute methods set the stale flag and this clears it,
// so a drag does not pay for dB rows that nobody reads.
void EQFilter::RefreshDb(const double *lin, double *db, bool &stale) const
{
    if (!stale)
        return;
    for (int i = 0; i < GridPoints; ++i)
        db[i] = PowerToDb(lin[i]);
    stale = false;
}

// Starting from 1.0 makes a filter whose slots are all unity come out as an exactly flat row.
void EQFilter::SumSections(const BiquadSection s[XoverSlots], double *row)
{
    std::fill(row, row + GridPoints, 1.0);
    for (int k = 0; k < XoverSlots; ++k) {
        if (IsUnity(s[k]))
            continue; // contributes exactly 0 dB
        SectionPower(s[k], row, false);
    }
}

void EQFilter::ComputeBand(int band)
{
    if (!IsBand(band))
        return;
    double *row = m_bandLin[band];
    // The dB copy of the row is out of date from here on; BandAt rebuilds it when somebody asks.
    m_bandStale[band] = true;
    // m_restLin is the product of the bands other than m_restBand. A change to that one band
    // leaves the product valid, while a change to any other band spoils it.
    if (band != m_restBand)
        m_restValid = false;
    // A band at zero gain gets exact ones, which saves the section maths and keeps rounding out of
    // the product.
    if (m_gain[band] == GainZeroRaw) {
        std::fill(row, row + GridPoints, 1.0);
        return;
    }
    // The centre is moved to a grid frequency, so the top of a narrow bell falls on a drawn point
    // and does not slip between two. The bound keeps the table index valid.
    const int k = qBound(0, GridIndexOf(m_freq[band]), GridPoints - 1);
    SectionPower(PeakingSection(DisplayGrid[k], m_gain[band], m_bwIndex[band]), row, true);
}

void EQFilter::ComputeHighPass()
{
    BiquadSection s[XoverSlots];
    HighPassSections(m_hpFreq, m_hpSlope, m_hpType, s);
    SumSections(s, m_hpLin);
    m_hpStale = true;
    // Records what the row was made from; SumCurve compares these keys with the current settings
    // to tell whether the row can be kept.
    m_hpKey[0] = m_hpFreq;
    m_hpKey[1] = m_hpSlope;
    m_hpKey[2] = m_hpType;
}

void EQFilter::ComputeLowPass()
{
    BiquadSection s[XoverSlots];
    LowPassSections(m_lpFreq, m_lpSlope, m_lpType, s);
    SumSections(s, m_lpLin);
    m_lpStale = true;
    m_lpKey[0] = m_lpFreq;
    m_lpKey[1] = m_lpSlope;
    m_lpKey[2] = m_lpType;
}

// Rebuilds the curve after a change. -1 recomputes every row, a band number recomputes that band,
// and an item that is not a band recomputes no band row, so a crossover drag relies on the key
// comparison to refresh its filter.
void EQFilter::SumCurve(int band)
{
    m_curve.clear();
    // A band edit keeps the crossover rows unless their settings moved since they were made.
    if (band == -1 || m_hpKey[0] != m_hpFreq || m_hpKey[1] != m_hpSlope || m_hpKey[2] != m_hpType)
        ComputeHighPass();
    if (band == -1 || m_lpKey[0] != m_lpFreq || m_lpKey[1] != m_lpSlope || m_lpKey[2] != m_lpType)
        ComputeLowPass();
    if (band == -1) {
        for (int b = 0; b < m_bandCount; ++b)
            ComputeBand(b);
    } else if (IsBand(band)) {
        ComputeBand(band);
    }

    // The rows of the bands not being edited are multiplied together only when one of them
    // changed; every product is formed from the rows themselves, so edits never add up rounding.
    const int edited = IsBand(band) ? band : -1;
    // While band 4 is dragged, the product of the other bands is formed once and later moves
    // multiply just the new row 4 into it. Moving on to band 7 forces a rebuild, because the
    // product must then contain band 4 and leave out band 7.
    if (!m_restValid || m_restBand != edited) {
        std::fill(m_restLin, m_restLin + GridPoints, 1.0);
        for (int b = 0; b < m_bandCount; ++b) {
            if (b == edited)
                continue;
            const double *__restrict row = m_bandLin[b];
            double *__restrict out = m_restLin;
            for (int i = 0; i < VectorPoints; ++i)
                out[i] *= row[i];
            for (int i = VectorPoints; i < GridPoints; ++i)
                out[i] *= row[i];
        }
        m_restBand = edited;
        m_restValid = true;
    }

    double prod[GridPoints];
    {
        const double *__restrict hp = m_hpLin;
        const double *__restrict lp = m_lpLin;
        const double *__restrict rest = m_restLin;
        for (int i = 0; i < GridPoints; ++i)
            prod[i] = rest[i] * hp[i] * lp[i];
        // The edited band was left out of m_restLin, so it has to be multiplied in here, exactly
        // once.
        if (edited >= 0) {
            const double *__restrict row = m_bandLin[edited];
            for (int i = 0; i < GridPoints; ++i)
                prod[i] *= row[i];
        }
    }

    const float top = Scaled(10);
    for (int i = 0; i < GridPoints; ++i) {
        const double sum = PowerToDb(prod[i]);
        m_sum[i] = sum;
        float y = DbToYF(sum, m_plotH) + top;
        // A power of zero or an invalid coefficient would put an infinity or NaN into the
        // painter's points; such a point is placed on the 0 dB line instead.
        if (!std::isfinite(y))
            y = float(m_zeroY);
        m_pointY[i] = y;
        const QPointF p(m_pointX[i], y);
        m_curve.append(p);
        // Shifted by one because entry 0 of the area is the left baseline corner.
        m_area[i + 1] = p;
    }
}

// Takes over size and channel and recomputes everything. The position of the rectangle is not
// used: the curve sits at fixed scaled offsets of 40 from the left and 10 from the top. Axis
// values must be set before RecomputeAll, since markers and curve are placed with them.
void EQFilter::SetViewRect(const QRect &plot, int channel, int dataType)
{
    m_plotH = plot.bottom() - plot.top() + 1;
    m_plotW = plot.right() - plot.left() + 1;
    m_channel = channel;
    m_dataType = dataType;
    m_markerSize = int(16 * UiScale);
    m_handleSize = int(6 * UiScale);

    const float left = Scaled(40);
    // Also the fallback height for points that are not finite, so it has to be known before
    // SumCurve runs.
    m_zeroY = int(DbToY(0.0, m_plotH) + Scaled(10));
    m_area[0] = QPointF(left, m_zeroY);
    m_area[GridPoints + 1] = QPointF(left + m_plotW / 0.912, m_zeroY);
    for (int i = 0; i < GridPoints; ++i) {
        m_pointX[i] = FreqToXF(DisplayGrid[i], m_plotW) + left;
        m_area[i + 1].setX(double(m_pointX[i]));
    }
    RecomputeAll();
}

// ---------------------------------------------------------------------------------------------
// Channel model
// ---------------------------------------------------------------------------------------------

bool EQFilter::ChannelValid() const
{
    // The editing methods and LoadChannel test this before they use m_channel as an index into the
    // blocks; a kind other than input or output is refused.
    if (m_dataType == ChannelKindInput)
        return m_channel >= 0 && m_channel < InputChannelCount;
    if (m_dataType == ChannelKindOutput)
        return m_channel >= 0 && m_channel < OutputChannelCount;
    return false;
}

bool EQFilter::PlotValid() const
{
    // The frequency axis divides the width by 3 before it maps; anything narrower collapses it,
    // and a height of 0 would divide the gain axis by zero.
    return m_plotW >= 3 && m_plotH >= 1;
}

// The load comes first because it sets the band count and the item numbers that the later steps
// use. For an invalid channel it changes nothing, and the previous model values are drawn again.
void EQFilter::RecomputeAll()
{
    LoadChannel();
    for (int b = 0; b < m_bandCount; ++b)
        UpdateMarker(b);
    UpdateCrossoverHandles();
    SumCurve(-1);
}

void EQFilter::LoadChannel()
{
    if (!ChannelValid())
        return;
    StoreGuard guard;
    const XoverData *x = nullptr;
    if (m_dataType == ChannelKindInput) {
        const InChannelData &rec = EditBlock.inputs[m_channel];
        m_bandCount = InputBandCount;
        for (int j = 0; j < InputBandCount; ++j) {
            m_freq[j] = DisplayFreq(rec.bands[j].freq);
            // Gain is taken as stored, without a bound, as are slope and type further down; the
            // section builders turn a slope or type they do not know into a flat filter.
            m_gain[j] = rec.bands[j].gain;
            m_bwIndex[j] = DisplayBwIndex(rec.bands[j].bwIndex);
        }
        x = &rec.xover;
    } else {
        const OutChannelData &rec = EditBlock.outputs[m_channel];
        const OutChannelData &def = DefaultsBlock.outputs[m_channel];
        m_bandCount = OutputBandCount;
        for (int j = 0; j < OutputBandCount; ++j) {
            // A band in bass-phase use holds the phase in its frequency field.
            const int f = rec.bands[j].mode == BassPhaseMode ? def.bands[j].freq : rec.bands[j].freq;
            m_freq[j] = DisplayFreq(f);
            m_gain[j] = rec.bands[j].gain;
            m_bwIndex[j] = DisplayBwIndex(rec.bands[j].bwIndex);
        }
        x = &rec.xover;
    }
    // Items number the bands from 0, then the high-pass, then the low-pass: with 31 bands these
    // two are items 31 and 32.
    m_hpItem = m_bandCount;
    m_lpItem = m_bandCount + 1;
    // Every band may have changed, so the product kept for an earlier drag must not be used again.
    m_restValid = false;
    m_hpFreq = DisplayFreq(x->hpfFreq);
    m_hpSlope = x->hpfSlope;
    m_hpType = x->hpfType;
    m_lpFreq = DisplayFreq(x->lpfFreq);
    m_lpSlope = x->lpfSlope;
    m_lpType = x->lpfType;
}

// Derives the marker, the info box and the width handles of one band from the model fields, so it
// has to run after each change of frequency or gain.
void EQFilter::UpdateMarker(int band)
{
    if (!IsBand(band))
        return;
    const int S = m_markerSize;
    int mx = FreqToX(m_freq[band], m_plotW) - S / 2;
    int my = DbToY(GainRawToDb(m_gain[band]), m_plotH) - S / 2;
    // The marker may hang half its size over the left edge, which keeps its centre on the lowest
    // frequency.
    mx = std::max(mx, -S / 2);
    my = std::max(my, 0);
    int mb;
    // A marker that would drop below the plot is pushed up until it just fits, so a deep cut can
    // still be grabbed.
    if (my + S > m_plotH) {
        my = m_plotH - S;
        mb = m_plotH;
    } else {
        mb = my + S;
    }
    const float left40 = Scaled(40);
    const int left = int(mx + left40);
    const int right = int(mx + S + left40);
    const int top = int(my + Scaled(10));
    const int bottom = int(mb + Scaled(10));
    // The + 1 treats right and bottom as inclusive pixels, the way QRect counts them.
    m_markers[band] = QRectF(left, top, right - left + 1, bottom - top + 1);

    double y1 = top + 30, y2 = bottom + 30;
    // Near the lower edge the info box goes above the marker, since there is no room for it below.
    if (bottom >= m_plotH - 15) {
        y1 = top - 30;
        y2 = bottom - 30;
    }
    double x1, x2;
    const double plotRight = m_plotW + left40;
    if (right + 80 <= plotRight) {
        if (left40 <= left - 60) {
            x1 = left - 80;
            x2 = right + 80;
        } else {
            x1 = left40;
            x2 = right - left + 161;
        }
    } else {
        // Close to the right edge the box is pinned to the plot border with a width of 160.
        x1 = plotRight - 160;
        x2 = plotRight;
    }
    m_infoRects[band] = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    // Must follow the assignment of m_markers[band], because the handles take their height from
    // that rectangle.
    UpdateWidthHandles(band);
}

void EQFilter::UpdateWidthHandles(int band)
{
    if (!IsBand(band))
        return;
    const int s = m_handleSize;
    const QRectF &m = m_markers[band];
    double cy = m.y() + m.height() * 0.5;
    cy += GainRawToDb(m_gain[band]) >= 0 ? 18 : -18; // below a boost, above a cut
    // The width index counts hundredths of an octave from 0.05, and each side gets half. Index 95
    // is 1.00 octave, so edge is 2^0.5 = 1.414 and a band at 1000 Hz has its handles at about 1414
    // Hz and 707 Hz.
    const double half = (m_bwIndex[band] * 0.01 + 0.05) * 0.5;
    const double edge = std::pow(2.0, half);
    const int y1 = int(cy - s / 2);
    const int y2 = int(cy + s / 2);
    const float left40 = Scaled(40), push = Scaled(10);

    const int fu = int(edge * m_freq[band]);
    const int xu = FreqToX(fu, m_plotW);
    // The outward push keeps a gap between the two handles even at the narrowest width.
    const int ux1 = int(xu + left40 + push) - s / 2;
    m_upperHandles[band] = QRect(QPoint(ux1, y1), QPoint(ux1 + s, y2));

    const double fl = m_freq[band] / edge;
    const int xl = FreqToX(fl, m_plotW);
    const int lx2 = int(xl + left40 - push) + s / 2;
    m_lowerHandles[band] = QRect(QPoint(lx2 - s, y1), QPoint(lx2, y2));
}

void EQFilter::UpdateCrossoverHandles()
{
    const int S = m_markerSize;
    const float left40 = Scaled(40), top10 = Scaled(10);
    const double edge = Scaled(8) + double(m_plotW);
    int hx = FreqToX(m_hpFreq, m_plotW) - S / 2;
    // Both handles sit at a fixed level, -6 dB for the high-pass and -9 dB for the low-pass, so
    // only the frequency moves them.
    const int hy = DbToY(-6.0, m_plotH);
    int lx = FreqToX(m_lpFreq, m_plotW) - S / 2;
    const int ly = DbToY(-9.0, m_plotH);

    hx = std::max(hx, -S / 2);
    int hr = hx + S;
    // The handle may reach 8 scaled pixels beyond the plot width; past that it is held there with
    // its full size.
    if (hr > edge) {
        hr = int(edge);
        hx = int(hr - Scaled(16));
    }
    int lr = lx + S;
    if (lr > edge) {
        lr = int(edge);
        lx = int(lr - Scaled(16));
    }
    m_hpHandle = QRectF(hx + left40, hy + top10, hr - hx + 1, S + 1);
    m_lpHandle = QRectF(lx + left40, ly + top10, lr - lx + 1, S + 1);
    // Copied into the shared marker array so that MarkerRect serves crossover items by number just
    // like bands.
    m_markers[m_hpItem] = m_hpHandle;
    m_markers[m_lpItem] = m_lpHandle;

    const double plotRight = m_plotW + left40;
    auto info = [&](const QRectF &h, float below) {
        // The box begins at the handle and extends 50 scaled pixels beyond it; if that crosses the
        // plot border, it is moved back to end there.
        double x1 = h.left(), x2 = h.right() + Scaled(50);
        if (x2 > plotRight) {
            x1 = plotRight - Scaled(66);
            x2 = plotRight;
        }
        return QRectF(QPointF(x1, h.top() - Scaled(55)), QPointF(x2, h.bottom() + below));
    };
    m_infoRects[m_hpItem] = info(m_hpHandle, Scaled(25));
    m_infoRects[m_lpItem] = info(m_lpHandle, Scaled(20));
}

QString EQFilter::InfoText(int item) const
{
    if (item == m_hpItem || item == m_lpItem) {
        if (!ChannelValid())
            return QString();
        // Crossover text is read from the record and not from the model, whose frequency has been
        // bounded to the axis.
        StoreGuard guard;
        const XoverData &x = m_dataType == ChannelKindInput ? EditBlock.inputs[m_channel].xover
                                                            : EditBlock.outputs[m_channel].xover;
        const bool high = item == m_hpItem;
        if ((high ? x.hpfSlope : x.lpfSlope) == SlopeOff)
            return tr("关闭");
        return QString::number(high ? x.hpfFreq : x.lpfFreq) + QStringLiteral("Hz");
    }
    if (!IsBand(item))
        return QString();
    // While the EQ is bypassed, the text shows 0.0 whatever gain the model holds.
    const QString gain = flatFlag ? QStringLiteral("0.0")
                                  : QString::number(GainRawToDb(m_gain[item]), 'f', 1);
    return QString::number(m_freq[item]) + QStringLiteral("Hz  ")
           + QString::number(BandwidthQTable[m_bwIndex[item]], 'f', 3) + QStringLiteral("Q  ")
           + gain + QStringLiteral("dB");
}

// ---------------------------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------------------------

template <typename Fn> void EQFilter::ForLinked(int option, Fn fn)
{
    // A covered right output of a bridged pair is not among them: it takes the change through
    // its left output's copy, which follows each linked output at once.
    const bool input = m_dataType == ChannelKindInput;
    for (int r : LinkedChannels(input ? ChannelKindInput : ChannelKindOutput, m_channel, option)) {
        // The linked record must be written before its partner output is synchronised, or the
        // partner would get the old values.
        fn(r);
        if (!input)
            SyncBtlPartner(r);
    }
}

void EQFilter::SyncPartner()
{
    if (m_dataType == ChannelKindOutput)
        SyncBtlPartner(m_channel);
}

// ResetBands changes records and model fields but no rows, markers or curve; those follow with the
// next RecomputeAll.
void EQFilter::SetGEQMode(bool graphic, bool resetBands)
{
    m_graphic = graphic;
    if (resetBands)
        ResetBands();
}

// Remembers how far from the marker's centre the press landed, so the marker does not jump when
// the drag begins. With a centre at 200 and a press at 204 the offset is 4, and moving to 214 puts
// the centre at 210.
void EQFilter::SetGrabOffset(int x, int y, int item)
{
    QRectF r;
    if (item == m_hpItem)
        r = m_hpHandle;
    else if (item == m_lpItem)
        r = m_lpHandle;
    else if (item >= 0 && item < MaxItems)
        r = m_markers[item];
    // The sum of two edges is formed in 64 bits, so large coordinates cannot overflow before the
    // halving.
    const qint64 l = int(r.x()), t = int(r.y());
    const qint64 rr = int(r.x() + r.width()), b = int(r.y() + r.height());
    m_grabX = int(x - (l + rr) / 2);
    m_grabY = int(y - (t + b) / 2);
}

// Moves a band to the pointer and returns true when the record was written. The model changes
// first, then the own record, then the linked gains and the partner, and finally marker and curve.
bool EQFilter::DragBand(int x, int y, int band)
{
    if (!PlotValid() || !IsBand(band) || !ChannelValid())
        return false;

    int px = int(x - m_grabX - Scaled(40));
    px = std::max(px, 0);
    if (px >= m_plotW / 0.912)
        px = int(m_plotW / 0.912);
    // Bounding the height keeps the pointer on the gain axis when it leaves the widget in
    // mid-drag.
    const int py = qBound(0, int(y - m_grabY - Scaled(10)), m_plotH);

    const int f0 = m_freq[band];
    const double g0 = GainRawToDb(m_gain[band]);
    if (!m_graphic)
        m_freq[band] = XToFreq(px, m_plotW);

    double d = YToDb(py, m_plotH);
    d = qBound(-12.0, d, 12.0);
    // Touching a band ends the flat display, even when the move below turns out to change nothing.
    flatFlag = false;

    if (m_freq[band] == f0 && d == double(int(g0)) && py > 0) {
        UpdateMarker(band);
        SumCurve(band);
        return false;
    }

    // A step of 0 (or anything below one tenth) would divide by zero: one tenth it is.
    const int step = std::max(EqGainStep, 1);
    int raw = int(d * 10 + 600);
    // Integer division snaps down to the step: -3.27 dB gives 567, and a step of 5 makes that 565,
    // or -3.5 dB. The clamp follows because snapping can leave the range; a step of 7 turns 480
    // into 476.
    raw = ClampGain((raw / step) * step);
    m_gain[band] = raw;

    {
        StoreGuard guard;
        EqBand &rec = m_dataType == ChannelKindInput ? EditBlock.inputs[m_channel].bands[band]
                                                     : EditBlock.outputs[m_channel].bands[band];
        // Taken before the gain is overwritten. Linked channels move by this difference and keep
        // their own offset: if this band goes from 600 to 630, a linked one at 580 goes to 610.
        const int delta = raw - rec.gain;
        rec.gain = uint16_t(raw);
        // A graphic-mode drag moves the gain only: the frequency field stays, and with it the
        // phase that a bass-phase band 30 keeps there.
        if (!m_graphic) {
            if (m_dataType == ChannelKindOutput && band == BassPhaseBand && m_freq[band] != rec.freq)
                rec.mode = 0; // the band leaves its bass-phase use
            rec.freq = uint16_t(m_freq[band]);
        }
        ForLinked(LinkEq, [&](int r) {
            EqBand &lb = m_dataType == ChannelKindInput ? EditBlock.inputs[r].bands[band]
                                                        : EditBlock.outputs[r].bands[band];
            // Just the gain is passed on; frequency and width of linked bands stay. At the limit
            // the clamp wins and the offset between the channels shrinks.
            lb.gain = uint16_t(ClampGain(lb.gain + delta));
        });
        // Comes after the own record is complete, so that the partner output receives the new
        // frequency and mode as well.
        SyncPartner();
    }

    UpdateMarker(band);
    SumCurve(band);
    return true;
}

bool EQFilter::DragWidthHandle(int x, int y, int band)
{
    Q_UNUSED(y);
    if (!PlotValid() || !IsBand(band))
        return false;
    // The handle's distance from the band centre is read as a frequency ratio, inverted for the
    // lower handle so that dragging outwards gives a ratio above 1 on both sides.
    const double fc = XToFreq(int(x - Scaled(40)), m_plotW);
    double ratio;
    if (lowerWidthActive)
        ratio = m_freq[band] / fc;
    else if (upperWidthActive)
        ratio = fc / m_freq[band];
    else
        return true;
    // The ratio covers one side, hence the factor 2. With a band at 1000 Hz and the handle at 1414
    // Hz, log2(1.414) is 0.5 and the width 1 octave. A handle dragged across the centre gives a
    // negative width, which SetBandWidth turns into the narrowest one.
    SetBandWidth(band, 2.0 * std::log10(ratio) / std::log10(2.0));
    return true;
}

void EQFilter::SetBandWidth(int band, double octaves)
{
    if (!IsBand(band) || !ChannelValid())
        return;
    int index;
    if (octaves > 3.0)
        index = MaxBwIndex;
    else if (octaves < 0.05 || std::isnan(octaves))
        index = 0;
    else
        index = int((octaves - 0.05) / 0.01 + 0.05);
    m_bwIndex[band] = index;

    {
        StoreGuard guard;
        if (m_dataType == ChannelKindInput) {
            EditBlock.inputs[m_channel].bands[band].bwIndex = uint16_t(index);
        } else {
            EqBand &rec = EditBlock.outputs[m_channel].bands[band];
            // The frequency field of such a band holds a phase. Once the mode is cleared it would
            // be read as a frequency, so the default one is put back, the same value LoadChannel
            // gave the model.
            if (band == BassPhaseBand && rec.mode == BassPhaseMode) {
                rec.mode = 0;
                rec.freq = DefaultsBlock.outputs[m_channel].bands[band].freq;
            }
            rec.bwIndex = uint16_t(index);
            SyncPartner();
        }
    }

    // The marker itself does not depend on the width, so moving its handles is enough.
    UpdateWidthHandles(band);
    SumCurve(band);
}

// Moves one crossover corner without letting it pass the opposite one: with the low-pass at 2000
// Hz, a high-pass dragged to 2500 Hz stops at 2000 Hz. Returns false when the pointer still maps
// to the current corner or the item is no crossover handle.
bool EQFilter::DragCrossover(int x, int y, int otherFrequency, int handle)
{
    Q_UNUSED(y);
    if (!PlotValid() || !ChannelValid())
        return false;
    int px = int(x - m_grabX - Scaled(40));
    const int limit = int(m_plotW / 0.912);
    if (px >= limit)
        px = limit;
    const int f = XToFreq(px, m_plotW);

    // The opposite corner comes from the record and may be anything; the model keeps to the axis.
    if (handle == m_hpItem) {
        if (f == m_hpFreq)
            return false;
        m_hpFreq = DisplayFreq(std::min(f, otherFrequency));
    } else if (handle == m_lpItem) {
        if (f == m_lpFreq)
            return false;
        m_lpFreq = DisplayFreq(std::max(f, otherFrequency));
    } else {
        return false;
    }
    UpdateCrossoverHandles();
    // The handle number is not a band; the filter row is rebuilt because its key no longer matches
    // the new corner.
    SumCurve(handle);
    StoreCrossover(handle);
    return true;
}

void EQFilter::StoreCrossover(int handle)
{
    if (!ChannelValid())
        return;
    StoreGuard guard;
    // This is a reference into EditBlock, so the difference below must be taken before
    // EditCrossover overwrites the record.
    const XoverData &own = m_dataType == ChannelKindInput ? EditBlock.inputs[m_channel].xover
                                                          : EditBlock.outputs[m_channel].xover;
    // Linked channels move by the same amount, each kept on its own side of its other filter.
    if (handle == m_hpItem) {
        const int delta = m_hpFreq - own.hpfFreq;
        EditCrossover(m_dataType, m_channel, [&](XoverData &x, int ch) {
            // If this corner goes from 100 to 150 Hz, a linked one at 80 Hz goes to 130 Hz, or
            // stops at its own low-pass corner if that is lower.
            const int moved = std::min(qBound(MinFreq, x.hpfFreq + delta, MaxFreq), int(x.lpfFreq));
            x.hpfFreq = uint16_t(ch == m_channel ? m_hpFreq : moved);
        });
    } else {
        const int delta = m_lpFreq - own.lpfFreq;
        EditCrossover(m_dataType, m_channel, [&](XoverData &x, int ch) {
            // Mirror case: a linked low-pass is held at or above its own high-pass corner.
            const int moved = std::max(qBound(MinFreq, x.lpfFreq + delta, MaxFreq), int(x.hpfFreq));
            x.lpfFreq = uint16_t(ch == m_channel ? m_lpFreq : moved);
        });
    }
}

// Puts the default bands into the shown channel and its linked ones. The model flag is set for the
// shown channel alone, because the model fields describe no other.
void EQFilter::ResetBands()
{
    if (!ChannelValid())
        return;
    StoreGuard guard;
    const bool input = m_dataType == ChannelKindInput;
    auto reset = [&](int ch, bool model) {
        for (int j = 0; j < m_bandCount; ++j) {
            const EqBand &def = input ? DefaultsBlock.inputs[ch].bands[j] : DefaultsBlock.outputs[ch].bands[j];
            EqBand &rec = input ? EditBlock.inputs[ch].bands[j] : EditBlock.outputs[ch].bands[j];
            rec.freq = def.freq;
            rec.gain = def.gain;
            rec.bwIndex = def.bwIndex;
            // A default frequency in a bass-phase band 30 would be taken for a phase: the band
            // becomes a plain EQ band again.
            if (!input && j == BassPhaseBand && rec.mode == BassPhaseMode)
                rec.mode = 0;
            if (input) {
                // The saved gains are reset too; otherwise a later ApplyBypass(true) would bring
                // back the gains from before the reset.
                EqReferenceBlock.inputs[ch].bands[j].gain = def.gain;
            } else {
                EqReferenceBlock.outputs[ch].bands[j].gain = def.gain;
                BypassStoreBlock.outputs[ch].bands[j].gain = def.gain;
            }
            if (model) {
                m_freq[j] = DisplayFreq(def.freq);
                m_gain[j] = def.gain;
                m_bwIndex[j] = DisplayBwIndex(def.bwIndex);
            }
        }
    };
    reset(m_channel, true);
    ForLinked(LinkEq, [&](int r) { reset(r, false); });
    // The linked outputs had their partners synchronised inside ForLinked; this does it for the
    // shown channel.
    SyncPartner();
}

// Swaps band gains between the user's values and the defaults; frequencies and widths stay. The
// calls have to alternate: a second one with restore false would save the default gains over the
// user's.
void EQFilter::ApplyBypass(bool restore)
{
    if (!ChannelValid())
        return;
    StoreGuard guard;
    const bool input = m_dataType == ChannelKindInput;
    auto band = [input](GroupData &g, int ch, int j) -> EqBand & {
        return input ? g.inputs[ch].bands[j] : g.outputs[ch].bands[j];
    };
    auto apply = [&](int ch, bool model) {
        for (int j = 0; j < m_bandCount; ++j) {
            EqBand &rec = band(EditBlock, ch, j);
            if (restore) {
                rec.gain = band(EqReferenceBlock, ch, j).gain;
            } else {
                // Saving has to come before the default is written two steps later, as the record
                // is the source of the saved value.
                band(EqReferenceBlock, ch, j).gain = rec.gain;
                if (!input)
                    band(BypassStoreBlock, ch, j).gain = rec.gain;
                rec.gain = band(DefaultsBlock, ch, j).gain;
            }
            if (model)
                m_gain[j] = rec.gain;
        }
    };
    apply(m_channel, true);
    ForLinked(LinkEq, [&](int r) { apply(r, false); });
    // Makes InfoText show 0.0 dB while bypassed; the next band drag clears the flag again.
    flatFlag = !restore;
    SyncPartner();
}

// ---------------------------------------------------------------------------------------------
// Read access
// ---------------------------------------------------------------------------------------------

QRectF EQFilter::MarkerRect(int item) const
{
    return (item >= 0 && item < MaxItems) ? m_markers[item] : QRectF();
}

QRect EQFilter::LowerWidthHandle(int band) const
{
    // The check is against the array size and not the current band count, so a slot past the
    // loaded bands returns whatever it last held.
    return (band >= 0 && band < MaxBands) ? m_lowerHandles[band] : QRect();
}

QRect EQFilter::UpperWidthHandle(int band) const
{
    return (band >= 0 && band < MaxBands) ? m_upperHandles[band] : QRect();
}

QRectF EQFilter::InfoRect(int item) const
{
    return (item >= 0 && item < MaxItems) ? m_infoRects[item] : QRectF();
}

double EQFilter::SumAt(int i) const
{
    // This is the sum before the fallback for non-finite values, so it can be minus infinity where
    // PointY reports the 0 dB line.
    return (i >= 0 && i < GridPoints) ? m_sum[i] : 0.0;
}

double EQFilter::BandAt(int band, int i) const
{
    if (band < 0 || band >= MaxBands || i < 0 || i >= GridPoints)
        return 0.0;
    // The first read after a change converts the entire row; reads of its other points then cost
    // just a lookup.
    RefreshDb(m_bandLin[band], m_bandRows[band], m_bandStale[band]);
    return m_bandRows[band][i];
}

double EQFilter::HighPassAt(int i) const
{
    if (i < 0 || i >= GridPoints)
        return 0.0;
    RefreshDb(m_hpLin, m_hpRow, m_hpStale);
    return m_hpRow[i];
}

double EQFilter::LowPassAt(int i) const
{
    if (i < 0 || i >= GridPoints)
        return 0.0;
    RefreshDb(m_lpLin, m_lpRow, m_lpStale);
    return m_lpRow[i];
}

float EQFilter::PointX(int i) const
{
    return (i >= 0 && i < GridPoints) ? m_pointX[i] : 0.0f;
}

float EQFilter::PointY(int i) const
{
    return (i >= 0 && i < GridPoints) ? m_pointY[i] : 0.0f;
}

int EQFilter::BandFrequency(int band) const
{
    // Returns the model's bounded frequency, which for a bass-phase band is the default one and
    // not the content of the record.
    return (band >= 0 && band < MaxBands) ? m_freq[band] : 0;
}

int EQFilter::BandGain(int band) const
{
    return (band >= 0 && band < MaxBands) ? m_gain[band] : 0;
}

int EQFilter::BandWidthIndex(int band) const
{
    return (band >= 0 && band < MaxBands) ? m_bwIndex[band] : 0;
}
