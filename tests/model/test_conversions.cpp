// Conversions between raw values, display units and graph coordinates.

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Checks the conversions between stored raw numbers, displayed units and graph pixels, mostly with
// tables of inputs and expected results. The rows fix the rounding direction, the limits at both
// ends and the answers for unusable input such as a zero width, an unknown unit or NaN. Most of
// the functions depend on their arguments alone; the delay conversion reads the output record in
// EditBlock, so its test writes that record first.
class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void gainAxis_data();
    void gainAxis();
    void yToDbIsBiasedAwayFromZero_data();
    void yToDbIsBiasedAwayFromZero();
    void frequencyAxis_data();
    void frequencyAxis();
    void xToFreqStaysInRange_data();
    void xToFreqStaysInRange();
    void columnRoundTripMovesAtMostOnePixel();
    void gainSlider_data();
    void gainSlider();
    void roundTo_data();
    void roundTo();
    void tableLookups_data();
    void tableLookups();
    void gridIndexPicksNearest();
    void delayUnits_data();
    void delayUnits();
};

void TestConversions::gainAxis_data()
{
    QTest::addColumn<double>("db");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y");
    QTest::addColumn<float>("yf");
    QTest::newRow("+12 dB at the top") << 12.0 << 300 << 0 << 0.0f;
    QTest::newRow("-12 dB at the bottom") << -12.0 << 240 << 240 << 240.0f;
    QTest::newRow("0 dB in the middle") << 0.0 << 240 << 120 << 120.0f;
    // The expected values fit (12 - db) * height / 24. Here that is 11.95 * 10 = 119.5, which
    // becomes pixel 120.
    QTest::newRow("rounds half up") << 0.05 << 240 << 120 << 119.5f;
    // Adding a half and cutting toward zero turns -120 into -119, so above the axis the whole
    // pixel and the exact position differ by one.
    QTest::newRow("beyond the axis") << 24.0 << 240 << -119 << -120.0f;
    QTest::newRow("odd height") << 6.0 << 100 << 25 << 25.0f;
}

void TestConversions::gainAxis()
{
    QFETCH(double, db);
    QFETCH(int, height);
    QFETCH(int, y);
    QFETCH(float, yf);
    QCOMPARE(DbToY(db, height), y);
    QCOMPARE(DbToYF(db, height), yf);
}

void TestConversions::yToDbIsBiasedAwayFromZero_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("db");
    // Half a dB is added in the direction away from zero, and zero itself counts as negative. Row
    // 110 of 240 lies at exactly 1 dB and gives 1.5.
    QTest::newRow("middle gives -0.5") << 120 << 240 << -0.5;
    QTest::newRow("top") << 0 << 240 << 12.5;
    QTest::newRow("bottom") << 240 << 240 << -12.5;
    QTest::newRow("above middle") << 110 << 240 << 1.5;
    QTest::newRow("no height") << 10 << 0 << 0.0;
}

void TestConversions::yToDbIsBiasedAwayFromZero()
{
    QFETCH(int, y);
    QFETCH(int, height);
    QFETCH(double, db);
    QCOMPARE(YToDb(y, height), db);
}

void TestConversions::frequencyAxis_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    QTest::newRow("20 Hz at column 0") << 20.0 << 777 << 0;
    // At width 1000 a factor of ten in frequency takes about 303.7 columns. 20 Hz to 20 kHz is
    // three such steps, or column 911, and 10 Hz lies 0.301 of a step to the left of zero, at -91.
    QTest::newRow("20 kHz") << 20000.0 << 1000 << 911;
    QTest::newRow("40 kHz beyond the width") << 40000.0 << 1000 << 1002;
    // w / 3 is an integer division: 1001 / 3 = 333, the same as 1000.
    QTest::newRow("width truncated by three") << 20000.0 << 1001 << 911;
    QTest::newRow("below 20 Hz is negative") << 10.0 << 1000 << -91;
}

void TestConversions::frequencyAxis()
{
    QFETCH(double, hz);
    QFETCH(int, width);
    QFETCH(int, x);
    QCOMPARE(FreqToX(hz, width), x);
    QCOMPARE(int(FreqToXF(hz, width)), x);
}

void TestConversions::xToFreqStaysInRange_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hz");
    QTest::newRow("column 0") << 0 << 1000 << 20;
    QTest::newRow("negative column") << -500 << 1000 << 20;
    QTest::newRow("far right") << 5000 << 1000 << 40000;
    QTest::newRow("one decade") << 304 << 1000 << 200;
    // Without a width there is no scale, yet the result still stays inside the limits: a column
    // right of zero gives the upper one, column 0 the lower.
    QTest::newRow("no width") << 10 << 0 << 40000;
    QTest::newRow("no width, column 0") << 0 << 0 << 20;
}

void TestConversions::xToFreqStaysInRange()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, hz);
    QCOMPARE(XToFreq(x, width), hz);
}

void TestConversions::columnRoundTripMovesAtMostOnePixel()
{
    // Above the first third the Hz steps are finer than a pixel; with a width divisible by
    // three only the truncations remain.
    for (int w : {600, 999, 1200}) {
        // Starts at a third of the width because XToFreq returns whole Hz. At width 1200 a column
        // near 20 Hz is worth only about 0.13 Hz, so several columns share one value and cannot be
        // told apart on the way back.
        for (int x = w / 3; x < w; x += 7) {
            const int back = FreqToX(XToFreq(x, w), w);
            QVERIFY2(std::abs(back - x) <= 1, qPrintable(QStringLiteral("w %1 x %2 -> %3").arg(w).arg(x).arg(back)));
        }
    }
}

void TestConversions::gainSlider_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("back");
    QTest::newRow("bottom") << 0 << 0 << 0;
    QTest::newRow("negative") << -3 << 0 << 0;
    // Positions up to 12 fit steps of 50 raw units, or 5 dB, and those above it steps of 20, or 2
    // dB: 11 gives 550, 12 gives 600 and 13 gives 620.
    QTest::newRow("-5 dB") << 11 << 550 << 11;
    QTest::newRow("0 dB") << 12 << 600 << 12;
    QTest::newRow("+2 dB") << 13 << 620 << 13;
    QTest::newRow("+6 dB") << 15 << 660 << 15;
    QTest::newRow("past the top") << 20 << 660 << 15;
    // The position has to be limited before it is multiplied, as the largest int times a step
    // would overflow.
    QTest::newRow("huge") << std::numeric_limits<int>::max() << 660 << 15;
    QTest::newRow("very negative") << std::numeric_limits<int>::min() << 0 << 0;
}

void TestConversions::gainSlider()
{
    QFETCH(int, position);
    QFETCH(int, raw);
    QFETCH(int, back);
    QCOMPARE(GainSliderToRaw(position), raw);
    QCOMPARE(GainRawToSlider(raw), back);
    // Raw values between the steps fall to the step below.
    QCOMPARE(GainRawToSlider(619), 12);
    QCOMPARE(GainRawToSlider(639), 13);
    QCOMPARE(GainRawToSlider(-40), 0);
    QCOMPARE(GainRawToSlider(65535), 15);
    QCOMPARE(GainRawToDb(480), -12.0);
    QCOMPARE(GainRawToDb(0), -60.0);
}

void TestConversions::roundTo_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("result");
    QTest::newRow("half up") << 1.25 << 1 << 1.3;
    // A half is added after scaling, for negative numbers too: -12.5 + 0.5 = -12, hence -1.2,
    // while 1.25 goes up to 1.3.
    QTest::newRow("negative cut toward zero") << -1.25 << 1 << -1.2;
    QTest::newRow("below half") << 1.24 << 1 << 1.2;
    QTest::newRow("whole numbers") << 2.5 << 0 << 3.0;
    QTest::newRow("negative decimals count as 0") << 2.5 << -4 << 3.0;
    QTest::newRow("three decimals") << 0.0015 << 3 << 0.002;
    // Scaled by six decimals this is 1e18, which still fits a 64-bit integer. The value in the
    // next row is far beyond that and must come back unchanged.
    QTest::newRow("large value") << 1.0e12 << 6 << 1.0e12;
    QTest::newRow("too large to round") << 1.0e300 << 3 << 1.0e300;
}

void TestConversions::roundTo()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(double, result);
    QCOMPARE(RoundTo(x, decimals), result);
}

void TestConversions::tableLookups_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    // A frequency between two steps takes the higher one. Past the last step the answer is index
    // 0, not 57, so a caller cannot tell it from a value below the first step.
    QTest::newRow("xover 21 Hz -> 23 Hz step") << XoverFreqIndex(21) << 1;
    QTest::newRow("xover exact step") << XoverFreqIndex(1000) << 31;
    QTest::newRow("xover 40 kHz") << XoverFreqIndex(40000) << 57;
    QTest::newRow("xover above 40 kHz") << XoverFreqIndex(50000) << 0;
    QTest::newRow("xover below 20") << XoverFreqIndex(-5) << 0;
    QTest::newRow("Q above the table") << BandwidthIndexOf(30.0) << 0;
    QTest::newRow("Q of index 0") << BandwidthIndexOf(28.852) << 0;
    QTest::newRow("Q below the table") << BandwidthIndexOf(0.1) << 295;
    QTest::newRow("Q of the templates") << BandwidthIndexOf(1.007) << 133;
    // This table falls from 28.852 at index 0, and a value between two entries gets the lower one.
    // NaN compares false with every entry, so it ends at the last index just as a value that is
    // too small does.
    QTest::newRow("Q between entries") << BandwidthIndexOf(1.0075) << 133;
    QTest::newRow("Q NaN") << BandwidthIndexOf(std::nan("")) << 295;
    QTest::newRow("grid 20.1") << GridIndexOf(20.1) << 1;
    QTest::newRow("grid 19.9") << GridIndexOf(19.9) << 0;
    QTest::newRow("grid 20.0 tie goes up") << GridIndexOf(20.0) << 1;
    QTest::newRow("grid 40 kHz") << GridIndexOf(40000.0) << 240;
    QTest::newRow("grid 100 kHz") << GridIndexOf(100000.0) << 240;
    QTest::newRow("grid negative") << GridIndexOf(-1.0) << 0;
}

void TestConversions::tableLookups()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void TestConversions::gridIndexPicksNearest()
{
    for (int i = 0; i < DisplayGridCount; ++i) {
        QCOMPARE(GridIndexOf(DisplayGrid[i]), i);
        if (i > 0) {
            // Tests just beside the midpoint of each neighbouring pair, which works only while the
            // entries lie more than 0.02 apart.
            const double mid = (DisplayGrid[i - 1] + DisplayGrid[i]) / 2.0;
            QCOMPARE(GridIndexOf(mid - 0.01), i - 1);
            QCOMPARE(GridIndexOf(mid + 0.01), i);
        }
    }
}

void TestConversions::delayUnits_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("value");
    // 3840 steps in 20 ms are 192 steps per millisecond, so 100 steps are 0.5208 ms, shown as
    // 0.521. Milliseconds keep three decimals, while the cm and inch rows expect whole numbers.
    QTest::newRow("20 ms") << 3840 << int(DelayUnitMs) << 20.0;
    QTest::newRow("692 cm") << 3840 << int(DelayUnitCm) << 692.0;
    QTest::newRow("272 inch") << 3840 << int(DelayUnitInch) << 272.0;
    QTest::newRow("one step in ms") << 1 << int(DelayUnitMs) << 0.005;
    QTest::newRow("100 steps in ms") << 100 << int(DelayUnitMs) << 0.521;
    QTest::newRow("100 steps in cm") << 100 << int(DelayUnitCm) << 18.0;
    QTest::newRow("zero") << 0 << int(DelayUnitCm) << 0.0;
    QTest::newRow("unknown unit") << 3840 << 7 << 0.0;
}

void TestConversions::delayUnits()
{
    QFETCH(int, delay);
    QFETCH(int, unit);
    QFETCH(double, value);
    EditBlock.outputs[5].ctrl.delay = uint16_t(delay);
    QCOMPARE(DelayToUnit(5, unit), value);
    // A channel index outside the output records, on either side, gives 0.0 for any unit in the
    // table.
    QCOMPARE(DelayToUnit(-1, unit), 0.0);
    QCOMPARE(DelayToUnit(OutputChannelCount, unit), 0.0);
}

QTEST_GUILESS_MAIN(TestConversions)
#include "test_conversions.moc"
