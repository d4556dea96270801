// Editing through the EQ graph's channel model: band drags, bandwidth handles, crossover
// handles, reset and bypass, and what they write into EditBlock, the linked channels, the
// reference copies and the bridged partner.

#include "widgets/eq/EQFilter.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// QRect built from two points includes both corners, so the width is 1039 - 40 + 1. The 240 rows
// span +12 to -12 dB, which makes one row 0.1 dB. Row 250 is already one past the last.
const QRect Plot(QPoint(40, 10), QPoint(1039, 249)); // W 1000, H 240, zero row at y 130

// Takes the block as an argument so that the same lookup serves EditBlock, DefaultsBlock,
// EqReferenceBlock and BypassStoreBlock. It returns a live reference, so writing to it edits the
// block. Kinds other than input count as output.
EqBand &Band(GroupData &g, int kind, int ch, int band)
{
    return kind == ChannelKindInput ? g.inputs[ch].bands[band] : g.outputs[ch].bands[band];
}

XoverData &Xover(int kind, int ch)
{
    return kind == ChannelKindInput ? EditBlock.inputs[ch].xover : EditBlock.outputs[ch].xover;
}

// Sets the table and the channel record together, as a choice in the link button does, so the two
// never disagree in a test. It does not switch on any link option; a test does that through
// Options().
void Link(int kind, std::initializer_list<int> channels, int group)
{
    for (int ch : channels) {
        if (kind == ChannelKindInput) {
            InputLinkGroup[ch] = group;
            EditBlock.inputs[ch].ctrl.linkGroup = uint8_t(group);
        } else {
            OutputLinkGroup[ch] = group;
            EditBlock.outputs[ch].ctrl.linkGroup = uint8_t(group);
        }
    }
}

// Points into the live option array of that side, which is indexed by LinkEq or LinkXover.
bool *Options(int kind)
{
    return kind == ChannelKindInput ? InputLinkOptions : OutputLinkOptions;
}

// Grabs a band's marker right at its centre, so the cursor position is the marker position.
void GrabCentre(EQFilter &f, int item)
{
    // Needs the marker's current place, so it has to follow SetViewRect, and it has to come before
    // the drag that uses the offset.
    const QRectF r = f.MarkerRect(item);
    f.SetGrabOffset((int(r.x()) + int(r.x() + r.width())) / 2,
                    (int(r.y()) + int(r.y() + r.height())) / 2, item);
}

// Uses the same truncation as GrabCentre. A drag to this x therefore means no sideways movement,
// where a differently rounded centre could shift the frequency by a pixel.
int CentreX(EQFilter &f, int item)
{
    const QRectF r = f.MarkerRect(item);
    return (int(r.x()) + int(r.x() + r.width())) / 2;
}

// Cursor row for a gain in dB before the drag's half-dB bias: 12 - 24 y / H = dB.
int RowFor(double db)
{
    // Worked values: +3 dB gives 10 + 90 = row 100, -3 dB gives row 160, and +6 dB gives row 70.
    return 10 + int(std::lround((12.0 - db) * Plot.height() / 24.0));
}

} // namespace

// Each test follows the same path: prepare EditBlock, hand the plot, channel and kind to
// SetViewRect, take hold of an item, drag it or call an edit, then compare the blocks. A test that
// writes a band or crossover directly and then drags it calls SetViewRect again in between.
class TestEqEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void dragToPlotEdges_data();
    void dragToPlotEdges();
    void dragGainFollowsTheStep_data();
    void dragGainFollowsTheStep();
    void dragCarriesGainChangeToLinkedChannels_data();
    void dragCarriesGainChangeToLinkedChannels();
    void graphicModeKeepsTheFrequency();
    void bassPhaseBandLeavesItsUse();
    void bandwidthFromOctaves_data();
    void bandwidthFromOctaves();
    void widthHandleDrags();
    void crossoverDragsAreCapped_data();
    void crossoverDragsAreCapped();
    void linkedCrossoversStayOrdered();
    void crossoverHandleStaysInsideThePlot();
    void resetRoundTrip_data();
    void resetRoundTrip();
    void bypassRoundTrip_data();
    void bypassRoundTrip();
    void bridgedPartnerFollowsEveryEdit_data();
    void bridgedPartnerFollowsEveryEdit();
    void dragsWaitForAUsablePlot_data();
    void dragsWaitForAUsablePlot();
    void infoText_data();
    void infoText();
    void markerAndHandlesSitOnTheBand();
};

void TestEqEditing::init()
{
    InitAllData();
    UiScale = 1.0f;
    // Gains are stored in tenths of a dB with 600 as 0 dB, so a step of 1 is 0.1 dB and the limits
    // of +12 and -12 dB are 720 and 480.
    EqGainStep = 1;
}

void TestEqEditing::dragToPlotEdges_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("cursorY");
    QTest::addColumn<int>("expected");

    // Covers the top row, the row just past the bottom, and cursors well outside. Both limits are
    // whole multiples of each step, so the expected values do not depend on it.
    for (int step : {1, 5, 10}) {
        QTest::addRow("top edge, step %d", step) << step << 10 << 720;
        QTest::addRow("above the plot, step %d", step) << step << -40 << 720;
        QTest::addRow("bottom edge, step %d", step) << step << 250 << 480;
        QTest::addRow("below the plot, step %d", step) << step << 400 << 480;
    }
}

void TestEqEditing::dragToPlotEdges()
{
    QFETCH(int, step);
    QFETCH(int, cursorY);
    QFETCH(int, expected);
    EqGainStep = step;
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    GrabCentre(f, 7);
    QVERIFY(f.DragBand(CentreX(f, 7), cursorY, 7));
    QCOMPARE(int(EditBlock.outputs[0].bands[7].gain), expected);
    QCOMPARE(f.BandGain(7), expected);
    // The curve must follow as well: 720 stands for (720 - 600) / 10 = 12 dB at the band's own
    // frequency. The small tolerance allows for the nearest grid point not being exactly that
    // frequency.
    QVERIFY(std::fabs(f.BandAt(7, GridIndexOf(f.BandFrequency(7))) - (expected - 600) / 10.0) < 0.01);
}

void TestEqEditing::dragGainFollowsTheStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("cursorDb");
    QTest::addColumn<int>("expected");

    // The drag moves half a dB away from 0 dB, then floors to the step.
    QTest::newRow("1.0 dB, +3") << 10 << 3.0 << 630;
    // The floor goes towards minus infinity, not towards zero: -3 becomes -3.5 and then -4.0,
    // stored as 560. On the positive side 3.5 falls to 3.0, stored as 630.
    QTest::newRow("1.0 dB, -3") << 10 << -3.0 << 560;
    QTest::newRow("0.5 dB, +3") << 5 << 3.0 << 635;
    QTest::newRow("0.5 dB, -3") << 5 << -3.0 << 565;
    QTest::newRow("0.1 dB, +3") << 1 << 3.0 << 635;
    QTest::newRow("0.1 dB, -3") << 1 << -3.0 << 565;
    // 1.0 becomes 1.5, which is already a multiple of 0.5 and stays, giving 615.
    QTest::newRow("0.5 dB, +1") << 5 << 1.0 << 615;
    // No step would divide by zero; it counts as 0.1 dB.
    QTest::newRow("step 0, +3") << 0 << 3.0 << 635;
    // Gives the same 565 as a step of 0.1 dB, so a negative step does no harm to the rounding.
    QTest::newRow("negative step, -3") << -5 << -3.0 << 565;
}

void TestEqEditing::dragGainFollowsTheStep()
{
    QFETCH(int, step);
    QFETCH(double, cursorDb);
    QFETCH(int, expected);
    EqGainStep = step;
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    GrabCentre(f, 10);
    QVERIFY(f.DragBand(CentreX(f, 10), RowFor(cursorDb), 10));
    QCOMPARE(int(EditBlock.outputs[0].bands[10].gain), expected);
}

void TestEqEditing::dragCarriesGainChangeToLinkedChannels_data()
{
    QTest::addColumn<int>("kind");
    // The numbers are channel kinds: 4 selects the outputs and 3 the inputs.
    QTest::newRow("outputs") << 4;
    QTest::newRow("inputs") << 3;
}

void TestEqEditing::dragCarriesGainChangeToLinkedChannels()
{
    QFETCH(int, kind);
    const int band = 5;
    // Channel 6 is put in another group, to show that the change stops at the border of the
    // dragged channel's group.
    Link(kind, {1, 2, 4}, 3);
    Link(kind, {6}, 2);
    Options(kind)[LinkEq] = true;
    // Three different starting gains show that linked channels receive the difference, not the
    // dragged channel's value, and so keep their distance from each other.
    Band(EditBlock, kind, 1, band).gain = 700;
    Band(EditBlock, kind, 2, band).gain = 500;
    Band(EditBlock, kind, 4, band).gain = 600;
    // An odd frequency as a marker, which the drag must leave alone.
    Band(EditBlock, kind, 4, band).freq = 777;

    EQFilter f;
    f.SetViewRect(Plot, 1, kind);
    GrabCentre(f, band);
    QVERIFY(f.DragBand(CentreX(f, band), 10, band)); // 700 -> 720, +20
    QCOMPARE(int(Band(EditBlock, kind, 1, band).gain), 720);
    QCOMPARE(int(Band(EditBlock, kind, 2, band).gain), 520);
    QCOMPARE(int(Band(EditBlock, kind, 4, band).gain), 620);
    QCOMPARE(int(Band(EditBlock, kind, 4, band).freq), 777); // frequencies are not carried
    QCOMPARE(int(Band(EditBlock, kind, 6, band).gain), 600);

    // A rise by 120 takes a linked 700 to the 720 limit, a fall by 240 takes 520 to 480.
    Band(EditBlock, kind, 1, band).gain = 600;
    Band(EditBlock, kind, 2, band).gain = 700;
    // Loads the gains just written into the filter before the drag, since the change passed to
    // linked channels is measured from the dragged band's previous gain.
    f.SetViewRect(Plot, 1, kind);
    GrabCentre(f, band);
    QVERIFY(f.DragBand(CentreX(f, band), 10, band));
    QCOMPARE(int(Band(EditBlock, kind, 2, band).gain), 720);
    Band(EditBlock, kind, 2, band).gain = 520;
    f.SetViewRect(Plot, 1, kind);
    GrabCentre(f, band);
    QVERIFY(f.DragBand(CentreX(f, band), 250, band));
    QCOMPARE(int(Band(EditBlock, kind, 1, band).gain), 480);
    QCOMPARE(int(Band(EditBlock, kind, 2, band).gain), 480);

    // Without the EQ option nothing is carried over.
    Options(kind)[LinkEq] = false;
    f.SetViewRect(Plot, 1, kind);
    GrabCentre(f, band);
    // Row 130 is the 0 dB row, so channel 1 does move away from 480 while channel 2 stays there.
    QVERIFY(f.DragBand(CentreX(f, band), 130, band));
    QCOMPARE(int(Band(EditBlock, kind, 2, band).gain), 480);
}

void TestEqEditing::graphicModeKeepsTheFrequency()
{
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    // A new filter starts in graphic mode, where a drag changes gain only.
    QVERIFY(f.GraphicMode());
    const int before = EditBlock.outputs[0].bands[15].freq;
    GrabCentre(f, 15);
    QVERIFY(f.DragBand(CentreX(f, 15) + 200, RowFor(6.0), 15));
    QCOMPARE(int(EditBlock.outputs[0].bands[15].freq), before);
    // The 200 pixels sideways are ignored but the vertical part counts: 6 dB plus the half-dB bias
    // is 6.5, stored as 665.
    QCOMPARE(int(EditBlock.outputs[0].bands[15].gain), 665);

    // The first argument switches graphic mode and the second asks for a reset, so the band data
    // is kept here.
    f.SetGEQMode(false, false);
    GrabCentre(f, 15);
    const int x = CentreX(f, 15) + 200;
    QVERIFY(f.DragBand(x, RowFor(6.0), 15));
    // XToFreq counts from the plot's left edge, hence the 40 taken off the cursor position.
    QCOMPARE(int(EditBlock.outputs[0].bands[15].freq), XToFreq(x - 40, 1000));
    QVERIFY(int(EditBlock.outputs[0].bands[15].freq) > before);
}

void TestEqEditing::bassPhaseBandLeavesItsUse()
{
    // Band 30 as the bass-phase filter holds the phase (here 90) where its frequency would be.
    OutChannelData &out = EditBlock.outputs[3];
    // The fields are frequency, gain, bandwidth index, type and mode, in that order.
    out.bands[30] = EqBand{90, 600, 249, 0, BassPhaseMode};
    EQFilter f;
    f.SetViewRect(Plot, 3, 4);
    // The filter must not present the phase of 90 as 90 Hz; it reports the band's default
    // frequency instead.
    QCOMPARE(f.BandFrequency(30), int(DefaultsBlock.outputs[3].bands[30].freq));

    // A bandwidth change gives the band back its default frequency.
    f.SetBandWidth(30, 1.0);
    QCOMPARE(int(out.bands[30].mode), 0);
    QCOMPARE(int(out.bands[30].freq), int(DefaultsBlock.outputs[3].bands[30].freq));
    QCOMPARE(int(out.bands[30].bwIndex), 95);

    // A drag to another frequency clears the mode and writes that frequency.
    out.bands[30] = EqBand{90, 600, 249, 0, BassPhaseMode};
    f.SetViewRect(Plot, 3, 4);
    // Without leaving graphic mode the drag could not change the frequency.
    f.SetGEQMode(false, false);
    GrabCentre(f, 30);
    const int x = CentreX(f, 30) - 300;
    QVERIFY(f.DragBand(x, RowFor(3.0), 30));
    QCOMPARE(int(out.bands[30].mode), 0);
    QCOMPARE(int(out.bands[30].freq), XToFreq(x - 40, 1000));
    // The drag takes over only the frequency and the mode; the bandwidth index of 249 survives.
    QCOMPARE(int(out.bands[30].bwIndex), 249);
}

void TestEqEditing::bandwidthFromOctaves_data()
{
    QTest::addColumn<double>("octaves");
    QTest::addColumn<int>("expected");

    // The index counts hundredths of an octave from 0.05 upwards: 1.38 - 0.05 = 1.33 gives 133,
    // and 2.0 gives 195.
    QTest::newRow("template width") << 1.38 << 133;
    QTest::newRow("two octaves") << 2.0 << 195;
    QTest::newRow("three octaves") << 3.0 << 295;
    // 3.01 octaves would be index 296, so it is held at 295, the top of the range.
    QTest::newRow("beyond three") << 3.01 << 295;
    QTest::newRow("narrowest") << 0.05 << 0;
    QTest::newRow("below narrowest") << 0.04 << 0;
    QTest::newRow("negative") << -1.0 << 0;
    // NaN fails every ordered comparison and cannot be converted to int with a defined result, so
    // it needs a fixed answer of its own.
    QTest::newRow("not a number") << std::nan("") << 0;
    QTest::newRow("infinite") << HUGE_VAL << 295;
}

void TestEqEditing::bandwidthFromOctaves()
{
    QFETCH(double, octaves);
    QFETCH(int, expected);
    // Runs for inputs and outputs, and compares the filter's own index as well as the one stored
    // in the record.
    for (int kind : {3, 4}) {
        EQFilter f;
        f.SetViewRect(Plot, 2, kind);
        f.SetBandWidth(4, octaves);
        QCOMPARE(f.BandWidthIndex(4), expected);
        QCOMPARE(int(Band(EditBlock, kind, 2, 4).bwIndex), expected);
    }
}

void TestEqEditing::widthHandleDrags()
{
    // Band 17 sits at 1000 Hz; a pixel is about 0.8 % of frequency, so the index of a drag to
    // a pixel lands within two of the exact octave count.
    Link(4, {0, 1}, 1);
    OutputLinkOptions[LinkEq] = true;
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    const int centre = 1000;
    QCOMPARE(f.BandFrequency(17), centre);
    // Turns a frequency into a cursor x on a logarithmic axis starting at 20 Hz, with 912 pixels
    // for three decades, or 304 per decade. For 2000 Hz the logarithm is 2, so x = 40 + 608 = 648.
    auto pixelOf = [](double hz) { return 40 + int(std::lround(std::log10(hz / 20) * 1000 * 0.912 / 3)); };

    f.upperWidthActive = true;
    // The band is symmetric about its centre on the logarithmic axis. An upper edge one octave
    // above therefore means two octaves in all, index 195.
    QVERIFY(f.DragWidthHandle(pixelOf(2 * centre), 0, 17));
    QVERIFY(std::abs(f.BandWidthIndex(17) - 195) <= 2);
    QCOMPARE(int(EditBlock.outputs[0].bands[17].bwIndex), f.BandWidthIndex(17));
    // 20 times the centre is about 4.3 octaves to one side, far over the limit, so the index stops
    // at 295.
    QVERIFY(f.DragWidthHandle(pixelOf(20 * centre), 0, 17));
    QCOMPARE(f.BandWidthIndex(17), 295);
    // The upper handle has crossed to the wrong side of the centre, which gives the narrowest
    // width and not a mirrored one.
    QVERIFY(f.DragWidthHandle(pixelOf(centre / 2), 0, 17));
    QCOMPARE(f.BandWidthIndex(17), 0);

    f.upperWidthActive = false;
    f.lowerWidthActive = true;
    // Half the centre frequency is one octave below, so the lower handle arrives at the same two
    // octaves.
    QVERIFY(f.DragWidthHandle(pixelOf(centre / 2), 0, 17));
    QVERIFY(std::abs(f.BandWidthIndex(17) - 195) <= 2);

    // No handle armed: nothing changes. Linked channels keep their own bandwidth.
    f.lowerWidthActive = false;
    const int before = EditBlock.outputs[0].bands[17].bwIndex;
    // The call still returns true with no handle armed, so the result alone does not tell whether
    // the bandwidth changed.
    QVERIFY(f.DragWidthHandle(pixelOf(centre * 4), 0, 17));
    QCOMPARE(int(EditBlock.outputs[0].bands[17].bwIndex), before);
    QCOMPARE(int(EditBlock.outputs[1].bands[17].bwIndex), 133);
}

void TestEqEditing::crossoverDragsAreCapped_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("output") << 4;
    QTest::newRow("input") << 3;
}

void TestEqEditing::crossoverDragsAreCapped()
{
    QFETCH(int, kind);
    XoverData &x = Xover(kind, 2);
    // Frequency comes first and slope third in each half: high-pass at 200 Hz, low-pass at 2000
    // Hz, both with slope 3.
    x = XoverData{200, 0, 3, 2000, 1, 3};
    EQFilter f;
    f.SetViewRect(Plot, 2, kind);
    const int hp = f.HighPassItem(), lp = f.LowPassItem();

    // High-pass dragged far beyond the low-pass stops at the low-pass frequency.
    GrabCentre(f, hp);
    // The third argument is the other filter's frequency and serves as the limit. Cursor 900 is
    // roughly 13.5 kHz on this axis, well past 2000 Hz.
    QVERIFY(f.DragCrossover(900, 0, x.lpfFreq, hp));
    QCOMPARE(int(x.hpfFreq), 2000);
    QCOMPARE(f.HighPassFrequency(), 2000);

    // Low-pass dragged below the high-pass stops at the high-pass frequency.
    GrabCentre(f, lp);
    // Cursor 0 lies left of the plot. The high-pass is at 2000 Hz by now, so the low-pass may come
    // down to that value but not below it; equal frequencies are allowed.
    QVERIFY(f.DragCrossover(0, 0, x.hpfFreq, lp));
    QCOMPARE(int(x.lpfFreq), 2000);

    // The drag follows the cursor in between, and the curve follows the filter.
    x.hpfFreq = 200;
    f.SetViewRect(Plot, 2, kind);
    GrabCentre(f, hp);
    // 360 pixels into the plot is roughly 306 Hz, below the 2000 Hz limit, so no cap applies.
    QVERIFY(f.DragCrossover(400, 0, x.lpfFreq, hp));
    QCOMPARE(int(x.hpfFreq), XToFreq(400 - 40, 1000));
    // A quarter of the cutoff is two octaves below it, where the summed curve must already be down
    // by more than 20 dB.
    QVERIFY(f.SumAt(GridIndexOf(x.hpfFreq / 4.0)) < -20);

    // A move that lands on the same frequency again is no change; a band is no crossover.
    QVERIFY(!f.DragCrossover(400, 0, x.lpfFreq, hp));
    QVERIFY(!f.DragCrossover(600, 0, x.lpfFreq, 5));
    QCOMPARE(int(x.hpfFreq), XToFreq(400 - 40, 1000));
}

void TestEqEditing::linkedCrossoversStayOrdered()
{
    Link(4, {0, 1, 2}, 5);
    OutputLinkOptions[LinkXover] = true;
    // Output 0 is the one dragged. Output 1 has only 500 Hz between its filters and runs into its
    // own limit, while output 2 has room to follow in full.
    EditBlock.outputs[0].xover = XoverData{100, 0, 3, 10000, 0, 3};
    EditBlock.outputs[1].xover = XoverData{1000, 0, 3, 1500, 0, 3};
    EditBlock.outputs[2].xover = XoverData{25, 0, 3, 39000, 0, 3};

    EQFilter f;
    f.SetViewRect(Plot, 0, 4);
    GrabCentre(f, f.HighPassItem());
    const QRectF h = f.HighPassHandle();
    const int hc = (int(h.x()) + int(h.x() + h.width())) / 2;
    // 300 pixels are nearly a decade, so 100 Hz becomes about 970 Hz. The rise of some 870 Hz is
    // added in Hz, not as a ratio: output 1 would reach 1870 and stops at 1500, output 2 goes from
    // 25 to about 895.
    QVERIFY(f.DragCrossover(hc + 300, 0, EditBlock.outputs[0].xover.lpfFreq, f.HighPassItem()));
    const int delta = EditBlock.outputs[0].xover.hpfFreq - 100;
    QVERIFY(delta > 500);
    QCOMPARE(int(EditBlock.outputs[1].xover.hpfFreq), 1500);        // held at its own low-pass
    QCOMPARE(int(EditBlock.outputs[2].xover.hpfFreq), 25 + delta);

    // The low-pass falls: the linked ones move by the same amount, never below 20 Hz or their
    // own high-pass.
    GrabCentre(f, f.LowPassItem());
    const QRectF l = f.LowPassHandle();
    const int lc = (int(l.x()) + int(l.x() + l.width())) / 2;
    // 250 pixels to the left bring 10000 Hz down to about 1500 Hz. Output 1 cannot follow, because
    // its high-pass was already pushed up to its low-pass at 1500.
    QVERIFY(f.DragCrossover(lc - 250, 0, EditBlock.outputs[0].xover.hpfFreq, f.LowPassItem()));
    const int fall = 10000 - EditBlock.outputs[0].xover.lpfFreq;
    QVERIFY(fall > 5000);
    QCOMPARE(int(EditBlock.outputs[1].xover.lpfFreq), 1500);
    QCOMPARE(int(EditBlock.outputs[2].xover.lpfFreq), 39000 - fall);
    // Output 3 is outside the group and must still have its default.
    QCOMPARE(int(EditBlock.outputs[3].xover.hpfFreq), int(DefaultsBlock.outputs[3].xover.hpfFreq));
}

void TestEqEditing::crossoverHandleStaysInsideThePlot()
{
    for (float scale : {1.0f, 1.5f}) {
        UiScale = scale;
        // On this axis 40 kHz falls at about 1003 pixels, just past the plot's 1000, so a handle
        // centred there would stick out and has to be pulled back.
        EditBlock.outputs[0].xover = XoverData{40000, 0, 3, 40000, 0, 3};
        EQFilter f;
        f.SetViewRect(Plot, 0, 4);
        // At scale 1.0 the limit is 1008 and the handle ends at 40 + 1008 + 1 = 1049; at 1.5 it is
        // 1012 and the end is 60 + 1012 + 1 = 1073.
        const int limit = int(8 * scale + 1000);
        const QRectF h = f.LowPassHandle();
        QCOMPARE(int(h.x() + h.width()), int(40 * scale) + limit + 1);
        QCOMPARE(f.HighPassHandle().right(), h.right());
        QCOMPARE(f.MarkerRect(f.LowPassItem()), h);
        // The info box moves inside too.
        QVERIFY(f.InfoRect(f.LowPassItem()).right() <= 1000 + 40 * scale);
    }
}

void TestEqEditing::resetRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("output") << 4;
    QTest::newRow("input") << 3;
}

void TestEqEditing::resetRoundTrip()
{
    QFETCH(int, kind);
    // Inputs and outputs have different band counts, so loops over one side must use that side's
    // own number.
    const int bands = kind == ChannelKindInput ? InputBandCount : OutputBandCount;
    Link(kind, {2, 3}, 4);
    Options(kind)[LinkEq] = true;
    for (int ch : {2, 3, 5}) {
        for (int j = 0; j < bands; ++j) {
            EqBand &b = Band(EditBlock, kind, ch, j);
            // Fills in values that differ from band to band, so a reset that mixed up two bands
            // would be noticed. Channel 5 gets them too but is not linked.
            b = EqBand{uint16_t(300 + j), uint16_t(650 - j), uint16_t(10 + j), 7, 1};
            Band(EqReferenceBlock, kind, ch, j).gain = 0;
            Band(BypassStoreBlock, kind, ch, j).gain = 0;
        }
    }

    EQFilter f;
    f.SetViewRect(Plot, 2, kind);
    f.ResetBands();
    for (int ch : {2, 3}) {
        for (int j = 0; j < bands; ++j) {
            const EqBand &b = Band(EditBlock, kind, ch, j);
            const EqBand &d = Band(DefaultsBlock, kind, ch, j);
            QCOMPARE(b.freq, d.freq);
            QCOMPARE(b.gain, d.gain);
            QCOMPARE(b.bwIndex, d.bwIndex);
            QCOMPARE(int(b.type), 7); // type and mode bytes are not touched
            QCOMPARE(int(b.mode), 1);
            QCOMPARE(Band(EqReferenceBlock, kind, ch, j).gain, d.gain);
            // Only outputs carry the reset into the bypass store; for inputs the 0 written above
            // must still be there.
            QCOMPARE(int(Band(BypassStoreBlock, kind, ch, j).gain), kind == ChannelKindOutput ? int(d.gain) : 0);
        }
    }
    // The filter's own copy has to be refreshed along with the blocks, or the graph would go on
    // showing the old band.
    QCOMPARE(f.BandFrequency(0), int(Band(DefaultsBlock, kind, 2, 0).freq));
    QCOMPARE(int(Band(EditBlock, kind, 5, 0).gain), 650); // not linked

    // Graphic mode with a reset does the same.
    Band(EditBlock, kind, 2, 1).gain = 700;
    f.SetGEQMode(true, true);
    QCOMPARE(Band(EditBlock, kind, 2, 1).gain, Band(DefaultsBlock, kind, 2, 1).gain);
}

void TestEqEditing::bypassRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("output") << 4;
    QTest::newRow("input") << 3;
}

void TestEqEditing::bypassRoundTrip()
{
    QFETCH(int, kind);
    const int bands = kind == ChannelKindInput ? InputBandCount : OutputBandCount;
    Link(kind, {1, 6}, 2);
    Options(kind)[LinkEq] = true;
    QVector<EqBand> before;
    for (int ch : {1, 6, 7}) {
        for (int j = 0; j < bands; ++j) {
            EqBand &b = Band(EditBlock, kind, ch, j);
            // Gives each band its own gain within the limits: band 30 of channel 7 gets 500 + 210
            // + 7 = 717, still under 720.
            b.gain = uint16_t(500 + 7 * j + ch);
            b.freq = uint16_t(100 + j);
            b.bwIndex = uint16_t(j);
            // Appended channel by channel and band by band. The check at the end walks the same
            // order with a running index, so both loops must list the same channels in the same
            // sequence.
            before.append(b);
        }
    }

    EQFilter f;
    f.SetViewRect(Plot, 1, kind);
    // The argument says whether the EQ is active: false flattens the gains and sets flatFlag, true
    // brings them back.
    f.ApplyBypass(false);
    QVERIFY(f.flatFlag);
    QVERIFY(f.InfoText(0).contains(QStringLiteral("Q  0.0dB")));
    for (int ch : {1, 6}) {
        for (int j = 0; j < bands; ++j) {
            QCOMPARE(Band(EditBlock, kind, ch, j).gain, Band(DefaultsBlock, kind, ch, j).gain);
            // The gains taken out are parked in the reference block for both kinds, and for
            // outputs in the bypass store too. Restoring depends on such a saved copy, as
            // EditBlock itself holds only defaults by then.
            QCOMPARE(int(Band(EqReferenceBlock, kind, ch, j).gain), 500 + 7 * j + ch);
            if (kind == ChannelKindOutput)
                QCOMPARE(int(Band(BypassStoreBlock, kind, ch, j).gain), 500 + 7 * j + ch);
        }
    }
    QCOMPARE(int(Band(EditBlock, kind, 7, 0).gain), 507); // not linked

    f.ApplyBypass(true);
    QVERIFY(!f.flatFlag);
    int n = 0;
    for (int ch : {1, 6, 7}) {
        for (int j = 0; j < bands; ++j, ++n) {
            const EqBand &b = Band(EditBlock, kind, ch, j);
            QCOMPARE(b.gain, before[n].gain);
            QCOMPARE(b.freq, before[n].freq);
            QCOMPARE(b.bwIndex, before[n].bwIndex);
        }
    }
    // Band 3 of channel 1 started at 500 + 21 + 1 = 522, and the filter must show that again and
    // not the flat value.
    QCOMPARE(f.BandGain(3), 500 + 21 + 1);
}

void TestEqEditing::bridgedPartnerFollowsEveryEdit_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("band drag") << 0;
    QTest::newRow("bandwidth") << 1;
    QTest::newRow("crossover") << 2;
    QTest::newRow("reset") << 3;
    QTest::newRow("bypass") << 4;
}

void TestEqEditing::bridgedPartnerFollowsEveryEdit()
{
    QFETCH(int, operation);
    // Bridges outputs 10 and 11. The gains are made unequal only afterwards, so the two records
    // differ when the edit begins.
    SetBtlMode(10, true);
    EditBlock.outputs[10].bands[2].gain = 650;
    // Band 2 is not the band being edited. The partner can match at the end only if the whole
    // record is copied, not just the value that changed.
    EditBlock.outputs[11].bands[2].gain = 470;
    EQFilter f;
    f.SetViewRect(Plot, 10, 4);
    switch (operation) {
    case 0:
        GrabCentre(f, 3);
        QVERIFY(f.DragBand(CentreX(f, 3), 20, 3));
        break;
    case 1:
        f.SetBandWidth(3, 2.5);
        break;
    case 2:
        GrabCentre(f, f.HighPassItem());
        QVERIFY(f.DragCrossover(300, 0, EditBlock.outputs[10].xover.lpfFreq, f.HighPassItem()));
        break;
    case 3:
        f.ResetBands();
        break;
    case 4:
        f.ApplyBypass(false);
        break;
    }
    // Compares the complete records byte for byte, including crossover, mix and control data.
    QCOMPARE(std::memcmp(&EditBlock.outputs[10], &EditBlock.outputs[11], sizeof(OutChannelData)), 0);

    // Without the bridge the partner keeps its own data.
    SetBtlMode(10, false);
    EditBlock.outputs[11].bands[2].gain = 470;
    f.SetViewRect(Plot, 10, 4);
    // Edits band 3 of output 10 again; band 2 of output 11 keeps 470 because nothing is copied
    // once the bridge is off.
    f.SetBandWidth(3, 1.5);
    QCOMPARE(int(EditBlock.outputs[11].bands[2].gain), 470);
}

void TestEqEditing::dragsWaitForAUsablePlot_data()
{
    QTest::addColumn<QRect>("plot");
    QTest::newRow("no width") << QRect(40, 10, 0, 240);
    QTest::newRow("no height") << QRect(40, 10, 1000, 0);
    QTest::newRow("two pixels wide") << QRect(40, 10, 2, 240);
    // The corners are in reverse order, so the width is 20 - 40 + 1 = -19 and the height -14. A
    // check for exactly zero would let this one through.
    QTest::newRow("inverted") << QRect(QPoint(40, 10), QPoint(20, -5));
}

void TestEqEditing::dragsWaitForAUsablePlot()
{
    QFETCH(QRect, plot);
    EditBlock.outputs[0].bands[6].gain = 640;
    GroupData before;
    // Copies raw bytes, padding included, because memcmp later compares the padding as well.
    std::memcpy(&before, &EditBlock, sizeof before);

    EQFilter f;
    f.SetViewRect(plot, 0, 4);
    QVERIFY(!f.PlotValid());
    // Positions are worked out even for an unusable plot, so a division by its size must not leave
    // infinities or NaN in the curve.
    for (int i = 0; i < EQFilter::GridPoints; ++i)
        QVERIFY(std::isfinite(f.PointY(i)) && std::isfinite(f.PointX(i)));
    // Leaves graphic mode so that the sideways part of the drag is not blocked for another reason;
    // only the plot check can refuse it.
    f.SetGEQMode(false, false);
    f.SetGrabOffset(50, 50, 6);
    QVERIFY(!f.DragBand(60, 0, 6));
    QVERIFY(!f.DragBand(-100, 500, 6));
    f.upperWidthActive = true;
    QVERIFY(!f.DragWidthHandle(300, 0, 6));
    QVERIFY(!f.DragCrossover(500, 0, 40000, f.HighPassItem()));
    QVERIFY(!f.DragCrossover(0, 0, 20, f.LowPassItem()));
    QCOMPARE(std::memcmp(&before, &EditBlock, sizeof before), 0);

    // Once the plot has a size the same drag goes through.
    f.SetViewRect(Plot, 0, 4);
    // The grab is repeated because the offset set earlier belonged to the unusable plot.
    GrabCentre(f, 6);
    QVERIFY(f.DragBand(CentreX(f, 6), 10, 6));
    QCOMPARE(int(EditBlock.outputs[0].bands[6].gain), 720);
}

void TestEqEditing::infoText_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("hpFreq");
    QTest::addColumn<int>("hpSlope");
    QTest::addColumn<int>("lpFreq");
    QTest::addColumn<int>("lpSlope");
    QTest::addColumn<QString>("expected");

    // Gain 575 is (575 - 600) / 10 = -2.5 dB. The default index 133 means 1.38 octaves, and 2^0.69
    // / (2^1.38 - 1) is about 1.007, the Q shown.
    QTest::newRow("band") << 17 << 20 << 1 << 40000 << 1 << QStringLiteral("1000Hz  1.007Q  -2.5dB");
    // Slope 8 means the filter is off, so the text says so whatever its frequency. Only the filter
    // asked about has that slope here.
    QTest::newRow("high-pass off") << 31 << 500 << 8 << 40000 << 1 << QStringLiteral("关闭");
    QTest::newRow("low-pass off") << 32 << 500 << 1 << 8000 << 8 << QStringLiteral("关闭");
    // The ends of the range, 20 Hz and 40 kHz, do not count as off; with slope 3 the frequency is
    // still printed.
    QTest::newRow("high-pass at 20 Hz") << 31 << 20 << 3 << 40000 << 1 << QStringLiteral("20Hz");
    QTest::newRow("low-pass at 40 kHz") << 32 << 20 << 3 << 40000 << 1 << QStringLiteral("40000Hz");
    // Items 31 and 32 are the crossover filters, so 33 is the first number past the end and yields
    // an empty string.
    QTest::newRow("no item") << 33 << 20 << 3 << 40000 << 1 << QString();
}

void TestEqEditing::infoText()
{
    QFETCH(int, item);
    QFETCH(int, hpFreq);
    QFETCH(int, hpSlope);
    QFETCH(int, lpFreq);
    QFETCH(int, lpSlope);
    QFETCH(QString, expected);
    EditBlock.outputs[4].bands[17].gain = 575;
    // The casts are needed because brace initialisation does not allow an int variable to narrow
    // to a smaller type.
    EditBlock.outputs[4].xover = XoverData{uint16_t(hpFreq), 0, uint8_t(hpSlope),
                                           uint16_t(lpFreq), 0, uint8_t(lpSlope)};
    EQFilter f;
    f.SetViewRect(Plot, 4, 4);
    QCOMPARE(f.InfoText(item), expected);
}

void TestEqEditing::markerAndHandlesSitOnTheBand()
{
    EditBlock.outputs[0].bands[17].gain = 660;   // +6 dB at 1000 Hz
    EditBlock.outputs[0].bands[20].gain = 480;   // -12 dB, at the plot's bottom
    EditBlock.outputs[0].bands[3].gain = 720;    // +12 dB, at its top
    EQFilter f;
    f.SetViewRect(Plot, 0, 4);

    const QRectF m = f.MarkerRect(17);
    QCOMPARE(int(m.center().x()), FreqToX(1000, 1000) + 40);
    // The row comes from DbToY relative to the plot, so the plot's top edge of 10 is added.
    QCOMPARE(int(m.center().y()), DbToY(6.0, 240) + 10);
    QCOMPARE(int(m.width()), 17);
    // A marker centred on +12 dB would stick out by half its height, so it is moved inside until
    // its top touches the plot's edge. The one at -12 dB is held at the bottom in the same way.
    QCOMPARE(f.MarkerRect(3).top(), 10.0);
    QCOMPARE(int(f.MarkerRect(20).bottom()), 250 + 1);

    // Width handles: below a boost, above a cut, outside the band edges.
    QVERIFY(f.LowerWidthHandle(17).center().y() > m.center().y());
    QVERIFY(f.UpperWidthHandle(20).center().y() < f.MarkerRect(20).center().y());
    QVERIFY(f.LowerWidthHandle(17).right() < m.left());
    QVERIFY(f.UpperWidthHandle(17).left() > m.right());
    // The crossover handles hang below the -6 dB and -9 dB lines.
    QCOMPARE(int(f.HighPassHandle().top()), DbToY(-6.0, 240) + 10);
    QCOMPARE(int(f.LowPassHandle().top()), DbToY(-9.0, 240) + 10);
}

// Defines its own main(), as the channel button tests do, so the two test classes have to be built
// as separate programs.
QTEST_MAIN(TestEqEditing)
#include "test_eq_editing.moc"
