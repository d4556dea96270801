// Saving and loading a complete sound-data file, against plain references in the same run:
// writing the same number of bytes through QSaveFile, and parsing the same JSON text alone.

#include "model/DataStore.h"
#include "model/SoundDataFile.h"

#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

void FillStore()
{
    std::mt19937 rng(5);
    StoreGuard guard;
    auto fill = [&rng](auto &block) {
        auto *p = reinterpret_cast<uint8_t *>(&block);
        for (size_t i = 0; i < sizeof block; ++i)
            p[i] = uint8_t(rng());
    };
    fill(EditBlock);
    for (GroupData &g : StoredGroups)
        fill(g);
    fill(EditSystem);
}

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString CompletePath()
{
    return Dir().filePath(QStringLiteral("bench.vexo"));
}

void SaveComplete(benchmark::State &state)
{
    FillStore();
    SoundDataFile file;
    for (auto _ : state) {
        if (!file.SaveFile(CompletePath(), false))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * file.FileBytes(false).size());
}
BENCHMARK(SaveComplete)->Unit(benchmark::kMillisecond);

void LoadComplete(benchmark::State &state)
{
    FillStore();
    SoundDataFile file;
    file.SaveFile(CompletePath(), false);
    for (auto _ : state) {
        if (!file.LoadFile(CompletePath(), false))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * file.FileBytes(false).size());
}
BENCHMARK(LoadComplete)->Unit(benchmark::kMillisecond);

// Reference: the same bytes written through the same atomic save, without building them.
void ReferenceWriteBytes(benchmark::State &state)
{
    FillStore();
    const QByteArray bytes = SoundDataFile().FileBytes(false);
    for (auto _ : state) {
        QSaveFile out(CompletePath());
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ReferenceWriteBytes)->Unit(benchmark::kMillisecond);

// Reference: parsing the document's text, the least a load has to do.
void ReferenceParseJson(benchmark::State &state)
{
    FillStore();
    const QByteArray text = SoundDataFile::Scramble(SoundDataFile().FileBytes(false));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(ReferenceParseJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
