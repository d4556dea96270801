// Hot paths of the device link, each beside a plain reference measured in the same run.
//
// Exchanges: a linked engine against a simulated processor that answers at once. Every
// exchange ends with the protocol's 5 ms pause, so 200 exchanges per second is the ceiling;
// "of_ceiling" is the measured rate over it, "of_sleep_ceiling" the rate over that of bare
// 5 ms sleeps on this machine (the reference).
//
// Idle pass: one change-detector pass that finds nothing to send, against a plain memcmp of
// the same blocks.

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

constexpr int kBatch = 40;   // frames queued per iteration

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
    QElapsedTimer wall;
    qint64 exchanged = 0;
    qint64 nanos = 0;
    for (auto _ : state) {
        // Reads of the system block: one report out, one in, like most exchanges.
        const int before = link.proc->receivedFrameCount();
        wall.start();
        for (int i = 0; i < kBatch; ++i)
            link.engine->QueueReadCmd(SYSData, SysReadAll, 0, 0, 0);
        while (link.proc->receivedFrameCount() < before + kBatch)
            QThread::usleep(200);
        nanos += wall.nsecsElapsed();
        exchanged += kBatch;
    }
    const double rate = exchanged / (nanos / 1e9);
    state.counters["exchanges_per_s"] = rate;
    state.counters["of_ceiling"] = rate / 200.0;

    // The reference: what bare 5 ms pauses allow here.
    QElapsedTimer ref;
    ref.start();
    for (int i = 0; i < kBatch; ++i)
        QThread::msleep(5);
    const double sleepRate = kBatch / (ref.nsecsElapsed() / 1e9);
    state.counters["of_sleep_ceiling"] = rate / sleepRate;
}
BENCHMARK(BM_Exchanges)->Unit(benchmark::kMillisecond)->Iterations(10);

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
