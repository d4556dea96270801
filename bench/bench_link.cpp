// Hot paths of the device link, each beside a plain reference measured in the same run.
//
// Exchanges: a linked engine against a simulated processor that answers at once, its queue never
// empty. The protocol's pause between exchanges is 5 ms, so 200 exchanges per second is the
// ceiling; "of_ceiling" is the measured rate over it, "of_sleep_ceiling" the rate over that of
// bare 5 ms sleeps one after another on this machine (the reference, measured in the same run).
//
// Idle pass: one change-detector pass that finds nothing to send, against a plain memcmp of
// the same blocks.
//
// Edit after a hold: the window's thread is held up (a slow save, say) while the worker keeps
// passing; then one band gain is edited and the time until its frame reaches the processor is
// taken. The reference is the same edit on a link whose window was never held.

#include "link/BufDataProce.h"
#include "link/DataCommunication.h"
#include "link/FrameFormat.h"
#include "link/HID_UsbTool.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "simulator/SimulatedBackend.h"
#include "simulator/SimulatedProcessor.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <memory>

namespace {

constexpr int kRun = 100;        // frames queued at once per iteration: half a second of exchanges
constexpr int kCeilingPerS = 200; // one exchange per 5 ms pause

// Waits until the processor has received `count` frames.
void AwaitFrames(const simulator::SimulatedProcessor &proc, int count)
{
    while (proc.receivedFrameCount() < count)
        QThread::usleep(20);
}

struct LinkedEngine {
    LinkedEngine()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        InitAllData();
        platform::InstallBackend(&backend);
        proc = backend.addProcessor();
        ok = usb.ConnectUsb();
        CommEnabled = true;
        engine = std::make_unique<DataCommunication>();
        engine->start();
        engine->StartComm();
        QElapsedTimer t;
        t.start();
        while (!engine->IsDataReady() && t.elapsed() < 10000)
            QThread::msleep(5);
        ok = ok && engine->IsDataReady();
    }
    ~LinkedEngine()
    {
        engine->StopComm();
        engine.reset();
        usb.CloseUsb();
        platform::InstallBackend(nullptr);
    }
    QTemporaryDir settings;
    simulator::SimulatedBackend backend;
    std::shared_ptr<simulator::SimulatedProcessor> proc;
    HID_UsbTool usb;
    std::unique_ptr<DataCommunication> engine;
    bool ok = false;
};

void BM_Exchanges(benchmark::State &state)
{
    LinkedEngine link;
    if (!link.ok) {
        state.SkipWithError("link failed");
        return;
    }
    qint64 exchanged = 0;
    qint64 nanos = 0;
    for (auto _ : state) {
        // Reads of the system block: one report out, one in, like most exchanges. The clock runs
        // from the first frame to the last, so only the pace between exchanges is measured.
        const int before = link.proc->receivedFrameCount();
        for (int i = 0; i < kRun; ++i)
            link.engine->QueueReadCmd(SYSData, SysReadAll, 0, 0, 0);
        AwaitFrames(*link.proc, before + 1);
        QElapsedTimer wall;
        wall.start();
        AwaitFrames(*link.proc, before + kRun);
        nanos += wall.nsecsElapsed();
        exchanged += kRun - 1;
    }
    const double rate = exchanged / (nanos / 1e9);
    state.counters["exchanges_per_s"] = rate;
    state.counters["of_ceiling"] = rate / kCeilingPerS;

    // The reference: what bare 5 ms sleeps allow here.
    QElapsedTimer ref;
    ref.start();
    for (int i = 0; i < kRun; ++i)
        QThread::msleep(5);
    const double sleepRate = kRun / (ref.nsecsElapsed() / 1e9);
    state.counters["of_sleep_ceiling"] = rate / sleepRate;
}
BENCHMARK(BM_Exchanges)->Unit(benchmark::kMillisecond)->Iterations(6);

// Runs the window's side of the link (the engine's queued slots) until `done` or 10 s.
template <typename Done>
bool ServeUntil(Done done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents();
        QThread::usleep(100);
    }
    return true;
}

void BM_EditAfterHeldWindow(benchmark::State &state)
{
    const int holdMs = int(state.range(0));
    LinkedEngine link;
    if (!link.ok) {
        state.SkipWithError("link failed");
        return;
    }
    int gain = 600;
    for (auto _ : state) {
        // Settled: whatever was pending has gone out and the link is only polling.
        ServeUntil([] {
            StoreGuard guard;
            return std::memcmp(&EditBlock, &DeviceBlock, sizeof EditBlock) == 0;
        });
        QThread::msleep(50);
        QCoreApplication::processEvents();
        QThread::msleep(holdMs);
        gain = gain == 600 ? 610 : 600;
        {
            StoreGuard guard;
            EditBlock.outputs[3].bands[7].gain = uint16_t(gain);
        }
        const auto edited = std::chrono::steady_clock::now();
        const int from = link.proc->receivedFrameCount();
        std::chrono::steady_clock::time_point arrived{};
        const bool sent = ServeUntil([&] {
            const QList<simulator::ReceivedFrame> all = link.proc->receivedFrames();
            for (int i = from; i < all.size(); ++i) {
                const simulator::ReceivedFrame &f = all.at(i);
                if (f.command == CmdWrite && f.dataType == OutputData && f.channel == 3 && f.item == 7) {
                    arrived = f.arrived;
                    return true;
                }
            }
            return false;
        });
        if (!sent) {
            state.SkipWithError("the edit never reached the processor");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(arrived - edited).count());
    }
}
// Held 0 ms: the reference; held 1000 ms: the window was busy for a second first.
BENCHMARK(BM_EditAfterHeldWindow)->Arg(0)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleDetectorPass(benchmark::State &state)
{
    InitAllData();
    DeviceBlock = EditBlock;
    DeviceSystem = EditSystem;
    BufDataProce detector;
    for (auto _ : state) {
        detector.CheckDataChange();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IdleDetectorPass);

void BM_CompareBlocksReference(benchmark::State &state)
{
    InitAllData();
    DeviceBlock = EditBlock;
    DeviceSystem = EditSystem;
    for (auto _ : state) {
        StoreGuard guard;
        bool same = std::memcmp(&EditBlock, &DeviceBlock, sizeof EditBlock) == 0
                    && std::memcmp(&EditSystem, &DeviceSystem, 88) == 0;
        benchmark::DoNotOptimize(same);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CompareBlocksReference);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
