// The start-up store: system bytes, sample records, the working copies and the constant tables.

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/ModelTestUtil.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// Eight bytes per band, in the field order of EqBand: frequency, gain 600, bandwidth index 133,
// then two zero bytes. Index 133 is the entry that bandwidthTable pins to a Q of 1.007.
void Band(ByteImage &img, int freq) { img.u16(freq).u16(600).u16(133).u8(0).u8(0); }

// Only the gain differs between start-up records; the leading 1 is the on flag, and delay,
// polarity and link group are all expected as 0.
void Ctrl(ByteImage &img, int gain) { img.u8(1).u8(0).u16(gain).u16(0).u8(0).u8(0); }

// Two halves of four bytes each, high-pass first. The callers' six-number lists follow the same
// order.
void Xover(ByteImage &img, int hf, int ht, int hs, int lf, int lt, int ls)
{
    img.u16(hf).u8(ht).u8(hs).u16(lf).u8(lt).u8(ls);
}

// Seven spaces and a closing zero. The first byte doubles as the lock mark, so a fresh record is
// expected to hold a space there.
void Tag(ByteImage &img) { img.fill(7, 0x20).u8(0); }

const QVector<int> InputFreqs = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
const QVector<int> OutputFreqs = {20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400,
                                  500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000,
                                  6300, 8000, 10000, 12500, 16000, 20000};

// Builds ten bands, control, crossover, reserved bytes and tag: 10 * 8 + 8 + 8 + 8 + 8 = 112
// bytes. The order must match the record's memory layout, because the comparison is byte for byte.
QByteArray InputImage(int gain, const QVector<int> &xover)
{
    ByteImage img;
    for (int f : InputFreqs)
        Band(img, f);
    Ctrl(img, gain);
    Xover(img, xover[0], xover[1], xover[2], xover[3], xover[4], xover[5]);
    img.fill(8, 0);
    Tag(img);
    return img.bytes();
}

// Like InputImage, but with 31 bands, and 24 mixer bytes where an input has its reserved ones: 31
// * 8 + 8 + 8 + 24 + 8 = 296 bytes.
QByteArray OutputImage(int gain, const QVector<int> &xover, const QVector<int> &mixOn)
{
    ByteImage img;
    for (int f : OutputFreqs)
        Band(img, f);
    Ctrl(img, gain);
    Xover(img, xover[0], xover[1], xover[2], xover[3], xover[4], xover[5]);
    // Each source is looked up in mixOn, so the order of that list does not matter; a source that
    // is not listed must be exactly 0.
    for (int s = 0; s < 24; ++s)
        img.u8(mixOn.contains(s) ? 100 : 0);
    Tag(img);
    return img.bytes();
}

} // namespace

class TestDefaults : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row, so a test may change the global stores
    // freely. The _data functions run ahead of it and should hold constants only, not values read
    // from the stores.
    void init() { InitAllData(); }

    void systemImage();
    void inputRecords_data();
    void inputRecords();
    void outputRecords_data();
    void outputRecords();
    void workingCopies();
    void storedGroupNamesAndState();
    void secondCallStartsAfresh();
    void templatesKeepTheirOwnRows();
    void bandwidthTable();
    void displayGrid();
    void xoverFreqList();
};

void TestDefaults::systemImage()
{
    ByteImage img;
    img.u8(3).u8(255).fill(5, 1).u8(0);                          // SysBlock2
    img.u16(27).u8(0).u8(1).u8(0).u8(100).u8(1).u8(0);           // SysBlock5
    img.u8(12).u8(2).u8(14).u8(0).u8(0).u8(0).u8(0).u8(0);       // SysBlock6 0..7
    img.fill(8, 0);
    // The two lists agree in the first eight and the last four places. Places 8 to 11 differ, 25,
    // 26, 14, 17 against 14, 17, 22, 23, so swapping the lists would fail.
    img.list({1, 7, 2, 8, 3, 9, 13, 16, 25, 26, 14, 17, 19, 20, 22, 23});
    img.list({1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23, 19, 20, 22, 23});
    img.u8(0).u8(36).u16(1000).u16(0).u8(0).u8(0).fill(8, 0);    // SysBlock10
    img.fill(8, 0);                                              // SysBlock52
    img.fill(48, 0);                                             // SysBlock18
    COMPARE_BYTES(BytesOf(EditSystem), img.bytes());
    COMPARE_BYTES(BytesOf(DefaultSystem), img.bytes());
    // The device copy starts as zeros, unlike the edit and default copies. Its size is the sum of
    // the blocks above: 8 + 8 + 48 + 16 + 8 + 48 = 136.
    COMPARE_BYTES(BytesOf(DeviceSystem), QByteArray(136, '\0'));
}

void TestDefaults::inputRecords_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QByteArray>("expected");
    // High-pass at 20 and low-pass at 40000, the two ends of XoverFreqList, so the whole range
    // passes.
    const QVector<int> digital = {20, 0, 1, 40000, 0, 1};
    const QVector<int> high = {5000, 0, 1, 40000, 0, 1};
    QTest::newRow("0 optical") << 0 << InputImage(400, digital);
    QTest::newRow("1 coaxial") << 1 << InputImage(400, digital);
    QTest::newRow("2 Bluetooth keeps the template") << 2 << InputImage(600, high);
    QTest::newRow("3 front left high") << 3 << InputImage(600, high);
    QTest::newRow("5 front left mid") << 5 << InputImage(600, {250, 0, 1, 5000, 0, 1});
    QTest::newRow("7 front left low") << 7 << InputImage(600, {50, 0, 2, 250, 0, 1});
    QTest::newRow("11 rear left mid") << 11 << InputImage(600, {250, 0, 1, 5000, 0, 1});
    QTest::newRow("15 low-level left keeps the template") << 15 << InputImage(600, high);
    QTest::newRow("16 low-level right keeps the template") << 16 << InputImage(600, high);
}

void TestDefaults::inputRecords()
{
    QFETCH(int, record);
    QFETCH(QByteArray, expected);
    COMPARE_BYTES(BytesOf(EditBlock.inputs[record]), expected);
}

// Each left or right row adds one source to its fixed ones: 8 plus the place of the output's type
// in the first list of systemImage. Output 9 has type 17, which stands at place 11 there, so it
// gets 8 + 11 = 19 and not 17.
void TestDefaults::outputRecords_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QByteArray>("expected");
    const QVector<int> leftFixed = {0, 2, 4, 20};
    const QVector<int> rightFixed = {1, 3, 5, 21};
    QTest::newRow("0 front left high") << 0
        << OutputImage(600, {5000, 0, 1, 40000, 0, 1}, leftFixed + QVector<int>{8});
    QTest::newRow("3 front right mid") << 3
        << OutputImage(600, {250, 0, 1, 5000, 0, 1}, rightFixed + QVector<int>{11});
    QTest::newRow("6 rear left high") << 6
        << OutputImage(600, {5000, 0, 1, 40000, 0, 1}, leftFixed + QVector<int>{14});
    QTest::newRow("9 rear right low") << 9
        << OutputImage(600, {50, 0, 2, 250, 0, 1}, rightFixed + QVector<int>{19});
    // A subwoofer takes the fixed sources of both sides and all six front sources, 8 to 13, at the
    // lower gain of 360.
    QTest::newRow("10 left subwoofer") << 10
        << OutputImage(360, {21, 0, 7, 50, 0, 7}, {0, 1, 2, 3, 4, 5, 20, 21, 8, 9, 10, 11, 12, 13});
    QTest::newRow("11 right subwoofer") << 11
        << OutputImage(360, {21, 0, 7, 50, 0, 7}, {0, 1, 2, 3, 4, 5, 20, 21, 8, 9, 10, 11, 12, 13});
    // Front centre high: no input of its type or group, so both front groups.
    QTest::newRow("12 front centre high") << 12
        << OutputImage(600, {5000, 0, 1, 40000, 0, 1}, {0, 1, 2, 3, 4, 5, 20, 21, 8, 9, 10, 11, 12, 13});
    QTest::newRow("13 front centre mid") << 13
        << OutputImage(600, {200, 0, 7, 5000, 0, 1}, {0, 1, 2, 3, 4, 5, 20, 21, 8, 9, 10, 11, 12, 13});
}

void TestDefaults::outputRecords()
{
    QFETCH(int, output);
    QFETCH(QByteArray, expected);
    COMPARE_BYTES(BytesOf(EditBlock.outputs[output]), expected);
}

// The copies must equal the edit block at start-up, so that a later comparison between them shows
// only real changes. The header takes 296 bytes, as much as one output record.
void TestDefaults::workingCopies()
{
    const QByteArray edit = BytesOf(EditBlock);
    QCOMPARE(BytesOf(DeviceBlock), edit);
    QCOMPARE(BytesOf(DefaultsBlock), edit);
    QCOMPARE(BytesOf(EqReferenceBlock), edit);
    QCOMPARE(BytesOf(BypassStoreBlock), edit);
    QCOMPARE(BytesOf(EditBlock.header), QByteArray(296, '\0'));
}

void TestDefaults::storedGroupNamesAndState()
{
    const QByteArray name = QByteArray(15, ' ') + QByteArray(1, '\0');
    for (const GroupData &g : StoredGroups)
        QCOMPARE(BytesOf(g.header.name), name);
    for (int v : LampLevels)
        QCOMPARE(v, 0);
    QCOMPARE(EqGainStep, 1);
    for (int k = 0; k < OutputChannelCount; ++k) {
        QCOMPARE(OutputLinkGroup[k], 0);
        QCOMPARE(DelayLinkGroup[k], 0);
    }
    for (bool on : OutputLinkOptions)
        QVERIFY(!on);
    QCOMPARE(InputLinkOptionText, QStringLiteral("014"));
    QCOMPARE(SettingsOrg, QStringLiteral("KQ VXR-M70"));
}

// Tests and the program may both start over; nothing of the previous sound survives.
void TestDefaults::secondCallStartsAfresh()
{
    // init has already filled the stores, so this is the start-up state. The lines below then
    // disturb records, header, system data, a link table and a request flag, and one call must
    // restore them all.
    const QByteArray fresh = BytesOf(EditBlock);
    EditBlock.outputs[4].ctrl.gain = 1;
    EditBlock.header.name[0] = 'x';
    EditSystem.SysBlock5.outputConfig = 99;
    DeviceSystem.SysBlock2.mainSource = 1;
    OutputLinkGroup[2] = 5;
    PresetOpRequest = true;
    InitAllData();
    QCOMPARE(BytesOf(EditBlock), fresh);
    QCOMPARE(EditSystem.SysBlock5.outputConfig, uint8_t(0));
    QCOMPARE(BytesOf(DeviceSystem), QByteArray(136, '\0'));
    QCOMPARE(OutputLinkGroup[2], 0);
    QVERIFY(!PresetOpRequest);
}

// The template's own crossover, gain and mixer row never reach a record at start-up.
void TestDefaults::templatesKeepTheirOwnRows()
{
    OutChannelData t{};
    CopyTemplate(t, OutputTemplate);
    QCOMPARE(int(t.xover.lpfFreq), 20000);
    QCOMPARE(int(t.xover.lpfSlope), 0);
    QCOMPARE(int(t.mix[18]), 20);
    QCOMPARE(int(t.mix[14]), 100);
    for (const OutChannelData &out : EditBlock.outputs) {
        // A record may share one of the two values with the template; only both together give the
        // template away. Mixer values at start-up are 0 or 100, so a 20 could only come from the
        // template.
        QVERIFY(out.xover.lpfFreq != 20000 || out.xover.lpfSlope != 0);
        QVERIFY(out.mix[18] != 20);
    }
}

// Index i stands for a bandwidth of n = 0.05 + 0.01 * i octaves, and Q = sqrt(2^n) / (2^n - 1).
// Index 295 gives n = 3, so 2.828 / 7 = 0.404.
void TestDefaults::bandwidthTable()
{
    QCOMPARE(BandwidthQTable[0], 28.852);
    QCOMPARE(BandwidthQTable[133], 1.007);
    QCOMPARE(BandwidthQTable[249], 0.501);
    QCOMPARE(BandwidthQTable[295], 0.404);
    for (int i = 0; i < BandwidthIndexCount; ++i) {
        const double n = 0.05 + 0.01 * i;
        const double q = std::sqrt(std::pow(2.0, n)) / (std::pow(2.0, n) - 1.0);
        // Half a unit of the third decimal is the most that rounding can add; 1e-9 absorbs
        // floating-point noise.
        QVERIFY2(std::fabs(BandwidthQTable[i] - q) <= 0.0005 + 1e-9, qPrintable(QString::number(i)));
        QCOMPARE(std::round(BandwidthQTable[i] * 1000.0) / 1000.0, BandwidthQTable[i]);
        if (i > 0)
            QVERIFY(BandwidthQTable[i] < BandwidthQTable[i - 1]);
    }
}

void TestDefaults::displayGrid()
{
    const struct { int index; double hz; } rows[] = {
        {0, 19.7}, {1, 20.3}, {2, 21.0}, {3, 21.7}, {4, 22.4}, {5, 23.1}, {6, 23.8}, {7, 24.6},
        {20, 37.2}, {60, 132.2}, {100, 470.6}, {140, 1674.7}, {180, 5959.6}, {220, 21207.8},
        {239, 38757.1}, {240, 40000.0},
    };
    for (const auto &r : rows)
        QCOMPARE(DisplayGrid[r.index], r.hz);
    for (int i = 1; i < DisplayGridCount; ++i) {
        // Neighbours are about 1.032 apart, but one-decimal values make the ratio waver at the low
        // end: 20.3 / 19.7 = 1.0305 and 21.0 / 20.3 = 1.0345. The limits leave room for that.
        const double ratio = DisplayGrid[i] / DisplayGrid[i - 1];
        QVERIFY2(ratio > 1.028 && ratio < 1.037, qPrintable(QString::number(i)));
    }
}

// The first SignalFreqCount entries end at 20000 and the crossover range goes on to 40000. Strict
// growth also rules out duplicates.
void TestDefaults::xoverFreqList()
{
    QCOMPARE(XoverFreqList[0], 20);
    QCOMPARE(XoverFreqList[SignalFreqCount - 1], 20000);
    QCOMPARE(XoverFreqList[XoverFreqCount - 1], 40000);
    for (int i = 1; i < XoverFreqCount; ++i)
        QVERIFY(XoverFreqList[i] > XoverFreqList[i - 1]);
}

// Runs on a QCoreApplication, without a display. The moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDefaults)
#include "test_defaults.moc"
