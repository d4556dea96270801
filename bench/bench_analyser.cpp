// One meter reply reaching the analyser window at its design size (1051 x 623): the 31 bars fed
// with peak hold, and the same followed by painting the bar area. Beside them a plain reference
// in the same run: the 31 bar values computed into an array. "vs_plain" is the measured time
// per iteration over the reference's; the absolute time must stay far below 1 ms.

#include "app/SkinLoader.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "resources/Resources.h"
#include "tools/RTADlg.h"
#include "widgets/RTA_ProgressBar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Levels that rise and fall from one reply to the next, so that bars and peaks keep moving.
void NextLevels(int n)
{
    for (int i = 0; i < RTADlg::BandCount; ++i)
        LampLevels[i] = 60 + (i * 7 + n * 13) % 80;
}

double PlainSecondsPerCall()
{
    int values[RTADlg::BandCount];
    const int rounds = 200000;
    const auto start = Clock::now();
    for (int n = 0; n < rounds; ++n) {
        for (int i = 0; i < RTADlg::BandCount; ++i) {
            const int v = LampLevels[i] + RtaLevelOffset - RTADlg::LevelBase;
            values[i] = v > 60 ? 60 : v;
        }
        benchmark::DoNotOptimize(values);
        LampLevels[n % RTADlg::BandCount] ^= 1;
    }
    const std::chrono::duration<double> spent = Clock::now() - start;
    return spent.count() / rounds;
}

void Report(benchmark::State &state, Clock::time_point start, double reference)
{
    const std::chrono::duration<double> spent = Clock::now() - start;
    if (state.iterations() > 0 && reference > 0)
        state.counters["vs_plain"] = spent.count() / double(state.iterations()) / reference;
}

void Update31(benchmark::State &state)
{
    RTADlg rta;
    rta.ApplySensitivity();
    const double reference = PlainSecondsPerCall();
    int n = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        NextLevels(n++);
        rta.UpdateLevelBars();
        benchmark::DoNotOptimize(rta.Bar(30)->PeakLevel());
    }
    Report(state, start, reference);
}
BENCHMARK(Update31)->Unit(benchmark::kMicrosecond);

void Update31AndPaint(benchmark::State &state)
{
    RTADlg rta;
    rta.show();
    QApplication::processEvents();
    rta.ApplySensitivity();
    QWidget *area = rta.QWidget_RTABarRect;
    QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
    const double reference = PlainSecondsPerCall();
    int n = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        NextLevels(n++);
        rta.UpdateLevelBars();
        area->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    Report(state, start, reference);
}
BENCHMARK(Update31AndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InitAllData();
    QApplication app(argc, argv);
    InitResources();
    LoadTheme(0);
    UiScale = 1.0f;
    LanguageId = 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
