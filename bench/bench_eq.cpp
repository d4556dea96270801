// Hot paths of the EQ graph, each beside a plain reference measured in the same run: the same
// biquad sections evaluated with std::complex at the same 241 grid angles (|H|^2 by std::norm)
// and summed in dB. "vs_complex" is the measured time per iteration over the reference's,
// "x_faster" its inverse.
//
//   FullRecompute  a 31-band output with both crossovers at 48 dB/octave, reloaded and summed
//   OneBandEdit    one band dragged (EditBlock written, one row and both crossovers recomputed)
//   Repaint16      the input graph at its size in the page (1080 x 380) with all 16 inputs
//                  shown, one band dragged and painted into an image; beside the same with
//                  the other curves drawn afresh ("vs_uncached")

#include "bench/BenchTiming.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/EQFilter.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cmath>
#include <complex>
#include <vector>

namespace {

using benchtiming::Clock;
const QRect Plot(QPoint(40, 10), QPoint(1064, 350));

void FillOutput(int ch)
{
    OutChannelData &o = EditBlock.outputs[ch];
    for (int j = 0; j < OutputBandCount; ++j) {
        o.bands[j].gain = uint16_t(480 + (j * 37 + ch * 11) % 241);
        o.bands[j].bwIndex = uint16_t((j * 53) % 296);
    }
    o.xover = XoverData{60, 1, 7, 12000, 0, 7};
}

void FillInput(int ch)
{
    InChannelData &in = EditBlock.inputs[ch];
    for (int j = 0; j < InputBandCount; ++j) {
        in.bands[j].gain = uint16_t(480 + (j * 41 + ch * 13) % 241);
        in.bands[j].bwIndex = uint16_t((j * 29 + ch) % 296);
    }
    in.xover = XoverData{uint16_t(40 + ch * 10), uint8_t(ch % 3), uint8_t(ch % 8),
                         uint16_t(8000 + ch * 500), uint8_t((ch + 1) % 3), uint8_t((ch + 3) % 8)};
}

// The sections a channel's curve is made of, as the model designs them.
std::vector<BiquadSection> SectionsOf(int kind, int ch, int onlyBand = -1)
{
    std::vector<BiquadSection> out;
    const EqBand *bands = kind == ChannelKindInput ? EditBlock.inputs[ch].bands : EditBlock.outputs[ch].bands;
    const int count = kind == ChannelKindInput ? InputBandCount : OutputBandCount;
    for (int j = 0; j < count; ++j) {
        if (onlyBand >= 0 && j != onlyBand)
            continue;
        const int k = GridIndexOf(bands[j].freq);
        out.push_back(EQFilter::PeakingSection(DisplayGrid[k], bands[j].gain, bands[j].bwIndex));
    }
    const XoverData &x = kind == ChannelKindInput ? EditBlock.inputs[ch].xover : EditBlock.outputs[ch].xover;
    BiquadSection s[EQFilter::XoverSlots];
    EQFilter::HighPassSections(x.hpfFreq, x.hpfSlope, x.hpfType, s);
    out.insert(out.end(), s, s + EQFilter::XoverSlots);
    EQFilter::LowPassSections(x.lpfFreq, x.lpfSlope, x.lpfType, s);
    out.insert(out.end(), s, s + EQFilter::XoverSlots);
    return out;
}

// The reference: every section at every grid point with complex arithmetic, summed in dB.
struct ComplexCurve
{
    std::vector<std::complex<double>> z1; // e^{-jw} per grid point
    std::vector<double> sum;
    std::vector<double> kept;             // rows an edit keeps from before, [row][point]
    ComplexCurve() : z1(EQFilter::GridPoints), sum(EQFilter::GridPoints),
                     kept(size_t(OutputBandCount) * EQFilter::GridPoints, 0.25)
    {
        for (int i = 0; i < EQFilter::GridPoints; ++i)
            z1[i] = std::polar(1.0, -EQFilter::GridOmega(i));
    }
    void Evaluate(const std::vector<BiquadSection> &sections, int keptRows)
    {
        for (int i = 0; i < EQFilter::GridPoints; ++i) {
            const std::complex<double> z = z1[i], z2 = z * z;
            double db = 0.0;
            for (const BiquadSection &s : sections) {
                const std::complex<double> h = (s.b0 + s.b1 * z + s.b2 * z2) / (s.a0 + s.a1 * z + s.a2 * z2);
                db += 10.0 * std::log10(std::norm(h));
            }
            // Rows the edit keeps from before are still added into the sum.
            for (int r = 0; r < keptRows; ++r)
                db += kept[size_t(r) * EQFilter::GridPoints + i];
            sum[i] = db;
        }
        benchmark::DoNotOptimize(sum.data());
    }
};

// The references run for about 50 ms each.
template <typename Fn> double SecondsPerCall(Fn fn) { return benchtiming::SecondsPerCall(fn, 0.05); }

void Report(benchmark::State &state, Clock::time_point start, double reference)
{
    const double perCall = benchtiming::PerIteration(state, start);
    if (perCall <= 0 || reference <= 0)
        return;
    state.counters["vs_complex"] = perCall / reference;
    state.counters["x_faster"] = reference / perCall;
}

void FullRecompute(benchmark::State &state)
{
    InitAllData();
    FillOutput(0);
    EQFilter f;
    f.SetViewRect(Plot, 0, ChannelKindOutput);
    ComplexCurve ref;
    const double reference = SecondsPerCall([&] { ref.Evaluate(SectionsOf(ChannelKindOutput, 0), 0); });
    const auto start = Clock::now();
    for (auto _ : state) {
        f.RecomputeAll();
        benchmark::DoNotOptimize(f.Curve().constData());
    }
    Report(state, start, reference);
}
BENCHMARK(FullRecompute)->Unit(benchmark::kMicrosecond);

void OneBandEdit(benchmark::State &state)
{
    InitAllData();
    FillOutput(0);
    EQFilter f;
    f.SetViewRect(Plot, 0, ChannelKindOutput);
    f.SetGEQMode(false, false);
    const int band = 17;
    const QRectF m = f.MarkerRect(band);
    const int cx = (int(m.x()) + int(m.x() + m.width())) / 2;
    const int cy = (int(m.y()) + int(m.y() + m.height())) / 2;
    ComplexCurve ref;
    const double reference = SecondsPerCall([&] { ref.Evaluate(SectionsOf(ChannelKindOutput, 0, band), OutputBandCount - 1); });
    int n = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        // Back and forth by a few pixels, so that every step writes.
        f.SetGrabOffset(cx, cy, band);
        const int d = (n++ & 1) ? 20 : -20;
        benchmark::DoNotOptimize(f.DragBand(cx + d, cy + d, band));
    }
    Report(state, start, reference);
}
BENCHMARK(OneBandEdit)->Unit(benchmark::kMicrosecond);

void Repaint16(benchmark::State &state)
{
    InitAllData();
    for (int ch = 0; ch < InputChannelCount; ++ch) {
        FillInput(ch);
        InputCurveShown[ch] = 1;
    }
    CCFStatic w;
    w.resize(1080, 380);
    w.InitGraph(0, 0, 1079, 379, ChannelKindInput, 0);
    w.UpdateCurve(3);
    EQFilter &m = *w.CurrentModel();
    m.SetGEQMode(false, false);
    const QRectF marker = m.MarkerRect(3);
    const int cx = (int(marker.x()) + int(marker.x() + marker.width())) / 2;
    const int cy = (int(marker.y()) + int(marker.y() + marker.height())) / 2;
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    // One drag step of band 4 of the edited channel, then the repaint it causes.
    auto dragAndPaint = [&] {
        m.SetGrabOffset(cx, cy, 3);
        const int d = (n++ & 1) ? 20 : -20;
        m.DragBand(cx + d, cy + d, 3);
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    };
    // The reference: the same, with a record of another shown channel touched every time, so
    // that all 16 curves are computed and drawn again as every paint did before they were kept.
    uint16_t &other = EditBlock.inputs[5].bands[0].gain;
    const uint16_t otherGain = other;
    const double uncached = SecondsPerCall([&] {
        other = uint16_t(other == otherGain ? otherGain + 1 : otherGain);
        dragAndPaint();
    });
    other = otherGain;
    const auto start = Clock::now();
    for (auto _ : state)
        dragAndPaint();
    const double perCall = benchtiming::PerIteration(state, start);
    if (perCall > 0) {
        state.counters["vs_uncached"] = perCall / uncached;
        state.counters["x_faster"] = uncached / perCall;
        state.counters["uncached_ms"] = uncached * 1e3;
    }
}
BENCHMARK(Repaint16)->Unit(benchmark::kMillisecond);

// The references on their own, for reading the ratios.
void ComplexFullChannel(benchmark::State &state)
{
    InitAllData();
    FillOutput(0);
    ComplexCurve ref;
    for (auto _ : state)
        ref.Evaluate(SectionsOf(ChannelKindOutput, 0), 0);
}
BENCHMARK(ComplexFullChannel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
