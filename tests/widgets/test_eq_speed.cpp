// The EQ model's fast paths against the plain evaluation the graph was first built on: every
// section at every grid point summed in dB, the rows recomputed in full after every edit. The
// curve must agree to 1e-6 dB however it was reached.

#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/EQFilter.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <random>

namespace {

// QRect built from two points includes both corners, so the plot is 1025 by 341 pixels. Its top of
// 10 is the offset that Compare adds to every expected point.
const QRect Plot(QPoint(40, 10), QPoint(1064, 350));
constexpr double Tolerance = 1e-6;

// dB of one section, the real and imaginary parts of numerator and denominator taken apart.
double PlainSectionDb(const BiquadSection &s, double c, double sn)
{
    const double b0 = s.b0 / s.a0, b1 = s.b1 / s.a0, b2 = s.b2 / s.a0;
    const double a1 = s.a1 / s.a0, a2 = s.a2 / s.a0;
    // Numerator and denominator are both multiplied by e^(jw), which has magnitude 1 and leaves
    // the ratio alone. The denominator 1 + a1/z + a2/z^2 becomes z + a1 + a2/z, with real part c +
    // a1 + a2 c and imaginary part sn - a2 sn.
    const double reD = c + a1 + a2 * c, imD = sn - a2 * sn;
    const double reN = b0 * c + b1 + b2 * c, imN = b0 * sn - b2 * sn;
    return 20.0 * std::log10(std::sqrt((reN * reN + imN * imN) / (reD * reD + imD * imD)));
}

// Reference rows in dB. They start at zero, so a band or filter that is skipped already holds its
// correct flat response.
struct PlainCurve
{
    double bands[EQFilter::MaxBands][EQFilter::GridPoints] = {};
    double hp[EQFilter::GridPoints] = {};
    double lp[EQFilter::GridPoints] = {};
    double sum[EQFilter::GridPoints] = {};
};

// Sections in a cascade multiply their magnitudes, so their dB values add. The row is accumulated
// into, not overwritten, and has to be zero on entry.
void AddSections(const BiquadSection s[EQFilter::XoverSlots], double *row)
{
    for (int k = 0; k < EQFilter::XoverSlots; ++k) {
        const BiquadSection &x = s[k];
        // b0 = a0 = 1 with the rest zero passes the signal unchanged at 0 dB, so leaving it out
        // does not alter the row.
        if (x.b0 == 1.0 && x.b1 == 0.0 && x.b2 == 0.0 && x.a0 == 1.0 && x.a1 == 0.0 && x.a2 == 0.0)
            continue;
        for (int i = 0; i < EQFilter::GridPoints; ++i) {
            const double w = EQFilter::GridOmega(i);
            row[i] += PlainSectionDb(x, std::cos(w), std::sin(w));
        }
    }
}

// The plain evaluation of what the model holds now (its clamped copies of the record).
void Evaluate(const EQFilter &f, PlainCurve &out)
{
    // Clears what an earlier evaluation left, since AddSections only adds.
    out = PlainCurve();
    for (int b = 0; b < f.BandCount(); ++b) {
        if (f.BandGain(b) == GainZeroRaw)
            continue;
        // The band is designed at the nearest grid frequency, not at its stored one, because the
        // model snaps centres the same way. A band stored at 20 Hz is evaluated at grid point 1,
        // about 20.3 Hz.
        const int k = qBound(0, GridIndexOf(f.BandFrequency(b)), EQFilter::GridPoints - 1);
        const BiquadSection s = EQFilter::PeakingSection(DisplayGrid[k], f.BandGain(b), f.BandWidthIndex(b));
        for (int i = 0; i < EQFilter::GridPoints; ++i) {
            const double w = EQFilter::GridOmega(i);
            out.bands[b][i] = PlainSectionDb(s, std::cos(w), std::sin(w));
        }
    }
    // Slope and type come straight from the shared record while the corner frequencies come from
    // the model. The two agree only after the model has loaded the record, so any direct change to
    // it needs LoadChannel and SumCurve before the next comparison.
    const XoverData &x = f.DataType() == ChannelKindInput ? EditBlock.inputs[f.Channel()].xover
                                                          : EditBlock.outputs[f.Channel()].xover;
    BiquadSection s[EQFilter::XoverSlots];
    EQFilter::HighPassSections(f.HighPassFrequency(), x.hpfSlope, x.hpfType, s);
    AddSections(s, out.hp);
    EQFilter::LowPassSections(f.LowPassFrequency(), x.lpfSlope, x.lpfType, s);
    AddSections(s, out.lp);
    for (int i = 0; i < EQFilter::GridPoints; ++i) {
        double sum = 0.0;
        for (int b = 0; b < f.BandCount(); ++b)
            sum += out.bands[b][i];
        out.sum[i] = sum + out.hp[i] + out.lp[i];
    }
}

// Every row and the sum of the model against the plain evaluation; the first miss is named.
QString Compare(const EQFilter &f)
{
    PlainCurve ref;
    Evaluate(f, ref);
    for (int i = 0; i < EQFilter::GridPoints; ++i) {
        // Written as a negated <= so that a NaN on either side counts as a miss; a plain > would
        // be false for NaN and let it pass.
        if (!(std::fabs(f.SumAt(i) - ref.sum[i]) <= Tolerance))
            return QStringLiteral("sum at %1: %2 against %3").arg(i).arg(f.SumAt(i), 0, 'g', 17).arg(ref.sum[i], 0, 'g', 17);
        if (!(std::fabs(f.HighPassAt(i) - ref.hp[i]) <= Tolerance))
            return QStringLiteral("high-pass at %1").arg(i);
        if (!(std::fabs(f.LowPassAt(i) - ref.lp[i]) <= Tolerance))
            return QStringLiteral("low-pass at %1").arg(i);
        for (int b = 0; b < f.BandCount(); ++b) {
            if (!(std::fabs(f.BandAt(b, i) - ref.bands[b][i]) <= Tolerance))
                return QStringLiteral("band %1 at %2").arg(b).arg(i);
        }
        const float y = DbToYF(ref.sum[i], f.PlotHeight()) + 10;
        // Screen points are floats in pixels, so they get a wider limit than the dB rows, which
        // are doubles.
        if (std::fabs(f.PointY(i) - y) > 1e-3f)
            return QStringLiteral("point %1 drawn at %2, not %3").arg(i).arg(f.PointY(i)).arg(y);
    }
    return QString();
}

// Fills one channel with a repeatable pseudo-random record: the same seed gives the same bands and
// corners. Types and slopes are the caller's, so a row can pick the crossover design it wants
// covered.
void FillChannel(int kind, int ch, unsigned seed, int hpType, int hpSlope, int lpType, int lpSlope)
{
    std::mt19937 rng(seed);
    EqBand *bands = kind == ChannelKindInput ? EditBlock.inputs[ch].bands : EditBlock.outputs[ch].bands;
    const int count = kind == ChannelKindInput ? InputBandCount : OutputBandCount;
    for (int j = 0; j < count; ++j) {
        // 39981 possible remainders give 20 to 40000 Hz, both ends included.
        bands[j].freq = uint16_t(20 + rng() % 39981);
        // About a quarter of the bands are flat at raw 600, which exercises the skipped rows. The
        // others range over 480 to 720, that is -12 to +12 dB in steps of 0.1 dB.
        bands[j].gain = uint16_t(rng() % 4 == 0 ? 600 : 480 + rng() % 241);
        bands[j].bwIndex = uint16_t(rng() % 296);
        bands[j].mode = 0;
    }
    XoverData &x = kind == ChannelKindInput ? EditBlock.inputs[ch].xover : EditBlock.outputs[ch].xover;
    // Braced initialisers are evaluated left to right, so the high-pass corner takes its random
    // number before the low-pass one. The ranges are 20 to 2019 Hz and 1000 to 40000 Hz and may
    // overlap.
    x = XoverData{uint16_t(20 + rng() % 2000), uint8_t(hpType), uint8_t(hpSlope),
                  uint16_t(1000 + rng() % 39001), uint8_t(lpType), uint8_t(lpSlope)};
}

} // namespace

class TestEqSpeed : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function and each data row, so the shared globals are set
    // up again between rows. Compare relies on the scale of 1 set there for its fixed plot offset.
    void init();
    void curveMatchesPlainEvaluation_data();
    void curveMatchesPlainEvaluation();
    void editsStayOnAFullRecompute_data();
    void editsStayOnAFullRecompute();
    void keptCurvesFollowTheirRecords_data();
    void keptCurvesFollowTheirRecords();
};

void TestEqSpeed::init()
{
    InitAllData();
    UiScale = 1.0f;
    EqGainStep = 1;
}

void TestEqSpeed::curveMatchesPlainEvaluation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("hpType");
    QTest::addColumn<int>("hpSlope");
    QTest::addColumn<int>("lpType");
    QTest::addColumn<int>("lpSlope");
    // Every family and slope on both sides, off, and types the designs do not know.
    for (int type = 0; type < 3; ++type) {
        for (int slope = 0; slope < 8; ++slope) {
            // The low-pass slope runs opposite to the high-pass one, so eight rows per type cover
            // all slopes on both sides. Type 2 with slope 7 gets seed 23 and a low-pass slope of
            // 0.
            QTest::addRow("output type %d slope %d", type, slope)
                << int(ChannelKindOutput) << unsigned(type * 8 + slope) << type << slope << type << 7 - slope;
        }
    }
    QTest::addRow("input steep") << int(ChannelKindInput) << 40u << 2 << 7 << 2 << 7;
    QTest::addRow("input off") << int(ChannelKindInput) << 41u << 0 << int(SlopeOff) << 1 << int(SlopeOff);
    QTest::addRow("unknown type") << int(ChannelKindOutput) << 42u << 7 << 3 << 9 << 4;
}

void TestEqSpeed::curveMatchesPlainEvaluation()
{
    QFETCH(int, kind);
    QFETCH(unsigned, seed);
    QFETCH(int, hpType);
    QFETCH(int, hpSlope);
    QFETCH(int, lpType);
    QFETCH(int, lpSlope);
    FillChannel(kind, 2, seed, hpType, hpSlope, lpType, lpSlope);
    EQFilter f;
    f.SetViewRect(Plot, 2, kind);
    const QString miss = Compare(f);
    QVERIFY2(miss.isEmpty(), qPrintable(miss));
}

void TestEqSpeed::editsStayOnAFullRecompute_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<unsigned>("seed");
    QTest::addRow("output") << int(ChannelKindOutput) << 7u;
    QTest::addRow("input") << int(ChannelKindInput) << 8u;
}

void TestEqSpeed::editsStayOnAFullRecompute()
{
    // A long drag session of band, width and crossover edits, with the crossover record changed
    // behind the model's back now and then: each edit recomputes only what it touched, yet the
    // curve must be the one a fresh model computes from the record.
    QFETCH(int, kind);
    QFETCH(unsigned, seed);
    FillChannel(kind, 1, seed, 1, 5, 0, 3);
    EQFilter f;
    f.SetViewRect(Plot, 1, kind);
    f.SetGEQMode(false, false);
    std::mt19937 rng(seed);
    // A reference to the live record, so edits made through it and the frequencies read from it
    // during drags concern the same data the model is bound to.
    XoverData &x = kind == ChannelKindInput ? EditBlock.inputs[1].xover : EditBlock.outputs[1].xover;
    int dragged = 0;
    for (int step = 0; step < 300; ++step) {
        // Every second drag moves the band dragged just before, as a drag does step by step.
        const int band = step % 5 == 1 ? dragged : int(rng() % unsigned(f.BandCount()));
        // Five kinds of step in rotation, 60 rounds in all. Case 0 sets the dragged band before
        // case 1 reuses it.
        switch (step % 5) {
        case 0:
        case 1: {
            const QRectF m = f.MarkerRect(band);
            const int cx = int(m.center().x()), cy = int(m.center().y());
            // The grab offset is taken at the marker's centre before the drag, so the pointer then
            // moves up to 40 pixels sideways and 30 vertically from there. The casts to int keep
            // the subtraction from wrapping in unsigned arithmetic.
            f.SetGrabOffset(cx, cy, band);
            f.DragBand(cx + int(rng() % 81) - 40, cy + int(rng() % 61) - 30, band);
            dragged = band;
            break;
        }
        case 2:
            f.SetBandWidth(band, (rng() % 300) / 100.0);
            break;
        case 3: {
            const int item = rng() % 2 ? f.HighPassItem() : f.LowPassItem();
            f.SetGrabOffset(0, 0, item);
            // The third argument is the corner of the opposite filter, read from the record at the
            // moment of the drag.
            f.DragCrossover(int(40 + rng() % 1000), 0, item == f.HighPassItem() ? x.lpfFreq : x.hpfFreq, item);
            break;
        }
        default:
            // Slopes 0 to 8 include 8, the off setting. LoadChannel has to come before SumCurve so
            // that the sum is formed from the changed record; the band passed is an arbitrary one,
            // yet the comparison expects the crossover rows to be current too.
            x.hpfSlope = uint8_t(rng() % 9);
            x.lpfType = uint8_t(rng() % 3);
            f.LoadChannel();
            f.SumCurve(band);
            break;
        }
        const QString miss = Compare(f);
        QVERIFY2(miss.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(miss)));
    }

    // A second model bound to the same channel sees only the record, so agreement also shows that
    // the edits reached the record and that 300 partial updates left no drift.
    EQFilter fresh;
    fresh.SetViewRect(Plot, 1, kind);
    for (int i = 0; i < EQFilter::GridPoints; ++i)
        QVERIFY(std::fabs(f.SumAt(i) - fresh.SumAt(i)) <= Tolerance);
}

QImage Render(CCFStatic &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. The fill gives anything the widget leaves unpainted the
    // same value in each picture, which the exact comparison needs.
    image.fill(Qt::black);
    w.render(&image);
    return image;
}

void TestEqSpeed::keptCurvesFollowTheirRecords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("change");
    // The position in this list is the change number that the switch in the test acts on, so both
    // must keep the same order.
    const char *changes[] = {"nothing", "other band", "other crossover", "curve hidden", "curve shown",
                             "edited band", "other channel edited", "bass-phase default"};
    for (int kind : {int(ChannelKindInput), int(ChannelKindOutput)}) {
        for (int c = 0; c < 8; ++c)
            QTest::addRow("%s: %s", kind == ChannelKindInput ? "input" : "output", changes[c]) << kind << c;
    }
}

void TestEqSpeed::keptCurvesFollowTheirRecords()
{
    // A graph that painted once and then sees a record change must paint exactly what a graph
    // painting the same records for the first time does.
    QFETCH(int, kind);
    QFETCH(int, change);
    const bool input = kind == ChannelKindInput;
    const int count = input ? InputChannelCount : OutputChannelCount;
    uint8_t *shown = input ? InputCurveShown : OutputCurveShown;
    for (int ch = 0; ch < count; ++ch) {
        FillChannel(kind, ch, unsigned(100 + ch), ch % 3, ch % 8, (ch + 1) % 3, (ch + 5) % 8);
        // Channels 3, 7, 11 and so on start hidden. Change 3 can therefore hide the visible
        // channel 2, and change 4 can reveal channel 3.
        shown[ch] = ch % 4 != 3;
    }
    // The explicit reference return lets callers assign into the block; a deduced return type
    // would hand back a copy. Taking the block as a parameter serves both the edited records and
    // the defaults.
    auto band = [input](GroupData &g, int ch, int j) -> EqBand & {
        return input ? g.inputs[ch].bands[j] : g.outputs[ch].bands[j];
    };
    CCFStatic cached;
    cached.resize(1080, 380);
    cached.InitGraph(0, 0, 1079, 379, kind, 0);
    cached.UpdateCurve(-1);
    // Painting here, before any record changes, gives the graph a chance to keep curves that the
    // change must then invalidate.
    const QImage before = Render(cached);

    int channel = 0;
    switch (change) {
    // Toggles between 500 and 700 so that the gain differs from whatever the random fill chose.
    case 1: band(EditBlock, 5, 2).gain = uint16_t(band(EditBlock, 5, 2).gain == 700 ? 500 : 700); break;
    case 2: (input ? EditBlock.inputs[6].xover : EditBlock.outputs[6].xover).lpfFreq = 2000; break;
    case 3: shown[2] = 0; break;
    case 4: shown[3] = 1; break;
    case 5: band(EditBlock, 0, 1).gain = 710; break;
    // No record changes here, only the channel the graph is bound to.
    case 6: channel = 2; break;
    case 7:
        if (!input) {
            band(EditBlock, 4, BassPhaseBand).mode = BassPhaseMode;
            // Alters the defaults as well as the edited record, so a kept curve that tracked the
            // edited record alone could be caught out.
            band(DefaultsBlock, 4, BassPhaseBand).freq = 63;
        } else {
            band(EditBlock, 4, 0).bwIndex = 3;
        }
        break;
    default: break;
    }
    cached.InitGraph(0, 0, 1079, 379, kind, channel);
    cached.UpdateCurve(-1);
    const QImage after = Render(cached);

    CCFStatic fresh;
    fresh.resize(1080, 380);
    fresh.InitGraph(0, 0, 1079, 379, kind, channel);
    fresh.UpdateCurve(-1);
    QVERIFY(after == Render(fresh));
    // Matching a fresh graph would prove little if the change had no visible effect, so the
    // picture must also differ from the first one. Change 0 edits nothing, and change 7 is not
    // required to show.
    if (change != 0 && change != 7)
        QVERIFY(after != before); // the change is one the picture shows
}

QTEST_MAIN(TestEqSpeed)
#include "test_eq_speed.moc"
