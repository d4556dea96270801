// Response curve of the EQ graph's channel model: peaking bands, crossovers of every family and
// slope, the sum on the display grid and the screen points, checked against answers known
// independently of the code (filter theory, the bilinear transform, plain complex arithmetic).

#include "widgets/NumSpin.h"
#include "widgets/eq/EQFilter.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <complex>

namespace {

const QRect Plot(QPoint(40, 10), QPoint(1039, 249)); // 1000 x 240

enum Filter { HighPass, LowPass };

// A channel with every gain at 0 dB and both crossover filters off.
void Flatten(int kind, int ch)
{
    if (kind == ChannelKindInput) {
        InChannelData &r = EditBlock.inputs[ch];
        for (EqBand &b : r.bands)
            b.gain = 600;
        r.xover.hpfFreq = 20;
        r.xover.lpfFreq = 40000;
    } else {
        OutChannelData &r = EditBlock.outputs[ch];
        for (EqBand &b : r.bands)
            b.gain = 600;
        r.xover.hpfFreq = 20;
        r.xover.lpfFreq = 40000;
    }
}

void SetXover(int ch, Filter which, int freq, int type, int slope)
{
    XoverData &x = EditBlock.outputs[ch].xover;
    if (which == HighPass) {
        x.hpfFreq = uint16_t(freq);
        x.hpfType = uint8_t(type);
        x.hpfSlope = uint8_t(slope);
    } else {
        x.lpfFreq = uint16_t(freq);
        x.lpfType = uint8_t(type);
        x.lpfSlope = uint8_t(slope);
    }
}

double Row(const EQFilter &f, Filter which, int i)
{
    return which == HighPass ? f.HighPassAt(i) : f.LowPassAt(i);
}

// dB per octave between the grid points nearest to two frequencies.
double SlopeBetween(const EQFilter &f, Filter which, double hzA, double hzB)
{
    const int a = GridIndexOf(hzA), b = GridIndexOf(hzB);
    return (Row(f, which, b) - Row(f, which, a)) / std::log2(DisplayGrid[b] / DisplayGrid[a]);
}

// Frequency response of the analogue prototype behind a bilinear section, as seen at grid point
// i: the digital filter at w equals the prototype at tan(w / 2) / tan(w0 / 2).
double PrototypeOmega(int i, double cornerHz)
{
    const double w0 = cornerHz * 6.544985e-05;
    return std::tan(EQFilter::GridOmega(i) / 2) / std::tan(w0 / 2);
}

} // namespace

class TestEqResponse : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void flatChannelOnZeroRow_data();
    void flatChannelOnZeroRow();
    void peakingBandShowsItsGainAtItsCentre_data();
    void peakingBandShowsItsGainAtItsCentre();
    void peakingCutMirrorsBoost();
    void crossoverCorner_data();
    void crossoverCorner();
    void crossoverOrderAndPassband_data();
    void crossoverOrderAndPassband();
    void crossoverOff_data();
    void crossoverOff();
    void besselCorners();
    void sectionMagnitudeMatchesComplexArithmetic();
    void bandCountLimitsTheSum();
    void nonFiniteSumSitsOnZeroLine();
    void outOfRangeRecordsAreClampedForDisplay();
    void unboundModelStaysQuiet();
    void crossoverFrequencyStepsFollowTheGrid();
};

void TestEqResponse::init()
{
    InitAllData();
    UiScale = 1.0f;
    EqGainStep = 1;
}

void TestEqResponse::flatChannelOnZeroRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("scale");

    QTest::newRow("output, 1000x240") << 4 << 0 << 1000 << 240 << 1.0f;
    QTest::newRow("output 13, odd height") << 4 << 13 << 777 << 231 << 1.0f;
    QTest::newRow("input, scale 1.5") << 3 << 5 << 1500 << 360 << 1.5f;
    QTest::newRow("input 16, tiny plot") << 3 << 16 << 30 << 24 << 1.0f;
}

void TestEqResponse::flatChannelOnZeroRow()
{
    QFETCH(int, kind);
    QFETCH(int, channel);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, scale);
    UiScale = scale;
    Flatten(kind, channel);

    EQFilter f;
    const QRect plot(int(40 * scale), int(10 * scale), width, height);
    f.SetViewRect(plot, channel, kind);

    const float expected = height / 2.0f + 10 * scale;
    QCOMPARE(f.Curve().size(), EQFilter::GridPoints);
    QCOMPARE(f.AreaPolygon().size(), EQFilter::GridPoints + 2);
    for (int i = 0; i < EQFilter::GridPoints; ++i) {
        QCOMPARE(f.SumAt(i), 0.0);
        QCOMPARE(f.PointY(i), expected);
        QCOMPARE(f.Curve()[i].y(), double(expected));
    }
    // The curve runs left to right over the plot; the area closes on the zero line.
    QCOMPARE(f.PointX(0), FreqToXF(DisplayGrid[0], width) + 40 * scale);
    for (int i = 1; i < EQFilter::GridPoints; ++i)
        QVERIFY(f.PointX(i) > f.PointX(i - 1));
    QCOMPARE(f.AreaPolygon().first().y(), double(f.ZeroLineY()));
    QCOMPARE(f.AreaPolygon().last().y(), double(f.ZeroLineY()));
    QCOMPARE(f.ZeroLineY(), int(DbToY(0.0, height) + 10 * scale));
}

void TestEqResponse::peakingBandShowsItsGainAtItsCentre_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("bwIndex");
    QTest::addColumn<int>("expectedIndex");

    // The centre snaps to the nearest grid point; a tie goes to the higher one.
    QTest::newRow("1 kHz +6 dB narrowest") << 17 << 1000 << 660 << 0 << GridIndexOf(1000);
    QTest::newRow("1 kHz -6 dB template width") << 17 << 1000 << 540 << 133 << GridIndexOf(1000);
    QTest::newRow("63 Hz +12 dB widest") << 5 << 63 << 720 << 295 << GridIndexOf(63);
    QTest::newRow("16 kHz -12 dB") << 29 << 16000 << 480 << 50 << GridIndexOf(16000);
    QTest::newRow("20 Hz ties to 20.3") << 0 << 20 << 650 << 133 << 1;
    QTest::newRow("40 kHz, last point") << 30 << 40000 << 700 << 20 << 240;
    QTest::newRow("+0.1 dB") << 10 << 250 << 601 << 100 << GridIndexOf(250);
}

void TestEqResponse::peakingBandShowsItsGainAtItsCentre()
{
    QFETCH(int, band);
    QFETCH(int, freq);
    QFETCH(int, gain);
    QFETCH(int, bwIndex);
    QFETCH(int, expectedIndex);
    Flatten(4, 2);
    EqBand &b = EditBlock.outputs[2].bands[band];
    b.freq = uint16_t(freq);
    b.gain = uint16_t(gain);
    b.bwIndex = uint16_t(bwIndex);

    EQFilter f;
    f.SetViewRect(Plot, 2, 4);

    const double db = (gain - 600) / 10.0;
    QVERIFY2(std::fabs(f.BandAt(band, expectedIndex) - db) < 0.01,
             qPrintable(QString::number(f.BandAt(band, expectedIndex))));
    QVERIFY(std::fabs(f.SumAt(expectedIndex) - db) < 0.01);

    // The extreme of the band's row is its centre, and the other rows stay at zero.
    int extreme = 0;
    for (int i = 1; i < EQFilter::GridPoints; ++i) {
        if (std::fabs(f.BandAt(band, i)) > std::fabs(f.BandAt(band, extreme)))
            extreme = i;
    }
    QCOMPARE(extreme, expectedIndex);
    const int other = band == 0 ? 1 : 0;
    QCOMPARE(f.BandAt(other, expectedIndex), 0.0);

    // The curve point lies at that gain on the plot's axis.
    const float y = DbToYF(f.SumAt(expectedIndex), Plot.height()) + 10;
    QCOMPARE(f.PointY(expectedIndex), y);
}

void TestEqResponse::peakingCutMirrorsBoost()
{
    // A peaking cut is the exact inverse of the same boost; their rows cancel everywhere.
    Flatten(4, 0);
    Flatten(4, 1);
    EditBlock.outputs[0].bands[12] = EqBand{400, 690, 60, 0, 0};
    EditBlock.outputs[1].bands[12] = EqBand{400, 510, 60, 0, 0};
    EQFilter boost, cut;
    boost.SetViewRect(Plot, 0, 4);
    cut.SetViewRect(Plot, 1, 4);
    for (int i = 0; i < EQFilter::GridPoints; ++i)
        QVERIFY(std::fabs(boost.BandAt(12, i) + cut.BandAt(12, i)) < 1e-9);
}

void TestEqResponse::crossoverCorner_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<double>("expectedDb");

    // Butterworth corners lie at -3 dB, Linkwitz-Riley ones at -6 dB (-3 dB for the first
    // order, which is both), wherever the designs' coefficients place them there.
    for (Filter f : {HighPass, LowPass}) {
        const char *side = f == HighPass ? "high-pass" : "low-pass";
        for (int slope = 1; slope <= 7; ++slope)
            QTest::addRow("%s Butterworth slope %d", side, slope) << int(f) << 1 << slope << -3.0;
        for (int slope : {1, 2, 3, 5})
            QTest::addRow("%s Linkwitz-Riley slope %d", side, slope) << int(f) << 0 << slope << -6.0;
        QTest::addRow("%s Linkwitz-Riley slope 0", side) << int(f) << 0 << 0 << -3.0;
    }
}

void TestEqResponse::crossoverCorner()
{
    QFETCH(int, filter);
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(double, expectedDb);
    const Filter which = Filter(filter);
    // The corner sits on the grid point nearest 1 kHz (1007.8 Hz), so the curve shows it.
    const int k = GridIndexOf(1000);
    const int corner = int(std::lround(DisplayGrid[k]));
    Flatten(4, 0);
    SetXover(0, which, corner, type, slope);

    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    const double db = Row(f, which, k);
    QVERIFY2(std::fabs(db - expectedDb) < 0.2, qPrintable(QString::number(db)));
    QCOMPARE(f.SumAt(k), db);
}

void TestEqResponse::crossoverOrderAndPassband_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");

    const char *types[3] = {"Linkwitz-Riley", "Butterworth", "Bessel"};
    for (Filter f : {HighPass, LowPass})
        for (int type = 0; type < 3; ++type)
            for (int slope = 0; slope < 8; ++slope)
                QTest::addRow("%s %s slope %d", f == HighPass ? "high-pass" : "low-pass",
                              types[type], slope)
                    << int(f) << type << slope;
}

void TestEqResponse::crossoverOrderAndPassband()
{
    QFETCH(int, filter);
    QFETCH(int, type);
    QFETCH(int, slope);
    const Filter which = Filter(filter);
    const double perOctave = (slope + 1) * 6.0;

    // Deep in the stop band every design falls at 6 dB per octave and order.
    Flatten(4, 0);
    if (which == HighPass)
        SetXover(0, which, 10000, type, slope);
    else
        SetXover(0, which, 100, type, slope);
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    const double measured = which == HighPass ? SlopeBetween(f, which, 600, 300)
                                              : SlopeBetween(f, which, 1600, 3200);
    QVERIFY2(std::fabs(std::fabs(measured) - perOctave) < 0.05 * perOctave,
             qPrintable(QStringLiteral("%1 dB/octave").arg(measured)));

    // Far into the pass band the filter is transparent.
    if (which == HighPass)
        SetXover(0, which, 200, type, slope);
    else
        SetXover(0, which, 20000, type, slope);
    f.SetViewRect(Plot, 0, 4);
    const int pass = which == HighPass ? EQFilter::GridPoints - 1 : 0;
    QVERIFY2(std::fabs(Row(f, which, pass)) < 0.05, qPrintable(QString::number(Row(f, which, pass))));
    // The other filter of the channel is untouched.
    for (int i = 0; i < EQFilter::GridPoints; ++i)
        QCOMPARE(Row(f, which == HighPass ? LowPass : HighPass, i), 0.0);
}

void TestEqResponse::crossoverOff_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<bool>("flat");

    QTest::newRow("high-pass at 20 Hz, 48 dB") << int(HighPass) << 20 << 0 << 7 << true;
    QTest::newRow("high-pass slope off") << int(HighPass) << 1000 << 1 << 8 << true;
    QTest::newRow("high-pass slope beyond off") << int(HighPass) << 1000 << 1 << 9 << true;
    QTest::newRow("high-pass unknown type") << int(HighPass) << 1000 << 3 << 3 << true;
    QTest::newRow("high-pass unknown type, slope 0") << int(HighPass) << 1000 << 200 << 0 << true;
    QTest::newRow("high-pass at 0 Hz") << int(HighPass) << 0 << 0 << 3 << true;
    QTest::newRow("low-pass at 40 kHz") << int(LowPass) << 40000 << 2 << 5 << true;
    QTest::newRow("low-pass slope off") << int(LowPass) << 1000 << 0 << 8 << true;
    QTest::newRow("low-pass unknown type") << int(LowPass) << 1000 << 7 << 2 << true;
    QTest::newRow("low-pass above 40 kHz") << int(LowPass) << 65535 << 0 << 3 << true;
    // At slope 0 every type is the plain first-order low-pass.
    QTest::newRow("low-pass unknown type, slope 0") << int(LowPass) << 1000 << 7 << 0 << false;
    QTest::newRow("high-pass at 21 Hz") << int(HighPass) << 21 << 0 << 7 << false;
}

void TestEqResponse::crossoverOff()
{
    QFETCH(int, filter);
    QFETCH(int, freq);
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(bool, flat);
    const Filter which = Filter(filter);
    Flatten(4, 0);
    SetXover(0, which, freq, type, slope);

    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    bool allZero = true;
    for (int i = 0; i < EQFilter::GridPoints; ++i)
        allZero = allZero && Row(f, which, i) == 0.0 && f.SumAt(i) == 0.0;
    QCOMPARE(allZero, flat);
    if (!flat && which == LowPass) {
        // First order: -3 dB at the corner.
        QVERIFY(std::fabs(Row(f, which, GridIndexOf(1000)) + 3.0) < 0.1);
    }
}

void TestEqResponse::besselCorners()
{
    // A Bessel high-pass of slope 0 or 1 is the Butterworth design at the corner divided by
    // 1.2683112435: 1268 Hz against 999.75 Hz.
    Flatten(4, 0);
    Flatten(4, 1);
    for (int slope : {0, 1}) {
        SetXover(0, HighPass, 1268, 2, slope);
        SetXover(1, HighPass, 1000, 1, slope);
        EQFilter bessel, butterworth;
        bessel.SetViewRect(Plot, 0, 4);
        butterworth.SetViewRect(Plot, 1, 4);
        for (int i = 0; i < EQFilter::GridPoints; ++i)
            QVERIFY2(std::fabs(bessel.HighPassAt(i) - butterworth.HighPassAt(i)) < 0.01,
                     qPrintable(QStringLiteral("slope %1 point %2").arg(slope).arg(i)));
    }

    // The Bessel low-pass of slope 1 is 1 / (p^2 / 3 + p + 1) at the corner divided by
    // 1.3616541287, through the bilinear transform.
    SetXover(0, LowPass, 2000, 2, 1);
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    for (int i = 0; i < EQFilter::GridPoints; ++i) {
        const double w = PrototypeOmega(i, 2000 / 1.3616541287);
        const std::complex<double> p(0.0, w);
        const double expected = -20 * std::log10(std::abs(p * p / 3.0 + p + 1.0));
        QVERIFY2(std::fabs(f.LowPassAt(i) - expected) < 1e-6,
                 qPrintable(QStringLiteral("point %1: %2 against %3").arg(i).arg(f.LowPassAt(i)).arg(expected)));
    }
}

void TestEqResponse::sectionMagnitudeMatchesComplexArithmetic()
{
    QRandomGenerator rng(20240611);
    for (int n = 0; n < 200; ++n) {
        BiquadSection s;
        s.b0 = rng.bounded(4.0) - 2.0;
        s.b1 = rng.bounded(4.0) - 2.0;
        s.b2 = rng.bounded(4.0) - 2.0;
        s.a0 = rng.bounded(2.0) + 0.5;
        s.a1 = rng.bounded(1.0) - 0.5;
        s.a2 = rng.bounded(0.5) - 0.25;
        const int i = int(rng.bounded(EQFilter::GridPoints));
        const double w = EQFilter::GridOmega(i);
        const std::complex<double> z1 = std::polar(1.0, -w);
        const std::complex<double> h = (s.b0 + s.b1 * z1 + s.b2 * z1 * z1) / (s.a0 + s.a1 * z1 + s.a2 * z1 * z1);
        const double expected = 20 * std::log10(std::abs(h));
        QVERIFY(std::fabs(EQFilter::SectionDb(s, std::cos(w), std::sin(w)) - expected) < 1e-9);
    }
    QCOMPARE(EQFilter::SectionDb(BiquadSection(), 0.3, 0.9539392014169456), 0.0);
}

void TestEqResponse::bandCountLimitsTheSum()
{
    // Rows 10..30 keep what an output left there; an input sums only its ten.
    Flatten(4, 0);
    Flatten(3, 3);
    EditBlock.outputs[0].bands[20].gain = 700;
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    const int k = GridIndexOf(EditBlock.outputs[0].bands[20].freq);
    QVERIFY(f.SumAt(k) > 9.9);

    f.SetViewRect(Plot, 3, 3);
    QCOMPARE(f.BandCount(), 10);
    QCOMPARE(f.HighPassItem(), 10);
    QCOMPARE(f.LowPassItem(), 11);
    QVERIFY(f.BandAt(20, k) > 9.9);
    for (int i = 0; i < EQFilter::GridPoints; ++i)
        QCOMPARE(f.SumAt(i), 0.0);
}

void TestEqResponse::nonFiniteSumSitsOnZeroLine()
{
    // A gain field far outside anything the pages write (a corrupt record) overflows the
    // magnitude; such points are drawn on the zero line instead of at infinity.
    Flatten(4, 0);
    EditBlock.outputs[0].bands[3].gain = 65535;
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    int nonFinite = 0;
    for (int i = 0; i < EQFilter::GridPoints; ++i) {
        if (!std::isfinite(f.SumAt(i))) {
            ++nonFinite;
            QCOMPARE(f.PointY(i), float(f.ZeroLineY()));
        }
        QVERIFY(std::isfinite(f.PointY(i)));
    }
    QVERIFY(nonFinite > 0);
}

void TestEqResponse::outOfRangeRecordsAreClampedForDisplay()
{
    // Records come from the processor and from files: a frequency of 0, a bandwidth index
    // beyond the Q table and crossover corners off the axis must neither reach a logarithm
    // nor a table; they are drawn at the nearest value the graph can show.
    Flatten(4, 0);
    EqBand &b = EditBlock.outputs[0].bands[4];
    b.freq = 0;
    b.gain = 660;
    b.bwIndex = 65535;
    EditBlock.outputs[0].bands[9].freq = 65535;
    SetXover(0, HighPass, 0, 1, 3);
    SetXover(0, LowPass, 0, 1, 3);

    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    QCOMPARE(f.BandFrequency(4), 20);
    QCOMPARE(f.BandWidthIndex(4), 295);
    QCOMPARE(f.BandFrequency(9), 40000);
    QCOMPARE(f.HighPassFrequency(), 20);
    QCOMPARE(f.LowPassFrequency(), 20);
    QVERIFY(f.InfoText(4).startsWith(QStringLiteral("20Hz  0.404Q  6.0dB")));
    for (int i = 0; i < EQFilter::GridPoints; ++i)
        QVERIFY(std::isfinite(f.SumAt(i)));
    const QRectF m = f.MarkerRect(4);
    QCOMPARE(int(m.x()), 40 - 8);
    QVERIFY(f.LowerWidthHandle(4).isValid() && f.UpperWidthHandle(4).isValid());
    QVERIFY(std::abs(f.UpperWidthHandle(4).x()) < 2000);
}

void TestEqResponse::unboundModelStaysQuiet()
{
    // A new model draws nothing; binding it to a channel that does not exist loads nothing.
    EQFilter f;
    QCOMPARE(f.BandCount(), 0);
    QVERIFY(f.Curve().isEmpty());
    QCOMPARE(f.AreaPolygon().size(), EQFilter::GridPoints + 2);
    QCOMPARE(f.AreaPolygon()[100], QPointF());
    f.SetViewRect(Plot, 14, 4);
    QCOMPARE(f.BandCount(), 0);
    f.SetViewRect(Plot, -1, 3);
    f.SetViewRect(Plot, 2, 7);
    QCOMPARE(f.BandCount(), 0);
    QVERIFY(!f.DragBand(500, 100, 0));
    QCOMPARE(f.InfoText(f.HighPassItem()), QString());
}

void TestEqResponse::crossoverFrequencyStepsFollowTheGrid()
{
    // The crossover and sine frequency fields step over this grid above 50 Hz.
    NumSpin spin(nullptr);
    spin.SetRange(20, 40000);
    spin.SetValueType(7, false);

    spin.setValue(45);
    QList<int> up;
    for (int n = 0; n < 11; ++n) {
        spin.StepValueUp();
        up << spin.value();
    }
    QCOMPARE(up, (QList<int>{46, 47, 48, 49, 50, 51, 52, 54, 56, 57, 59}));

    spin.setValue(40000);
    QList<int> down;
    for (int n = 0; n < 3; ++n) {
        spin.StepValueDown();
        down << spin.value();
    }
    QCOMPARE(down, (QList<int>{38757, 37546, 36373}));
    spin.setValue(40000);
    spin.StepValueUp();
    QCOMPARE(spin.value(), 40000);
}

QTEST_MAIN(TestEqResponse)
#include "test_eq_response.moc"
