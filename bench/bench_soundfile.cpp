// Saving and loading a complete sound-data file, against plain references in the same run:
// the save and the load through the document tree ("vs_tree"), writing the same bytes through
// QSaveFile alone, and parsing the same JSON text alone.

#include "bench/BenchTiming.h"
#include "model/DataStore.h"
#include "model/SoundDataFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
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

using benchtiming::Clock;

// The references run for about 100 ms each.
template <typename Fn> double SecondsPerCall(Fn fn) { return benchtiming::SecondsPerCall(fn, 0.1); }

void Ratio(benchmark::State &state, Clock::time_point start, const char *name, double reference)
{
    const double perCall = benchtiming::PerIteration(state, start);
    if (perCall <= 0 || reference <= 0)
        return;
    state.counters[name] = perCall / reference;
    state.counters["ref_ms"] = reference * 1e3;
}

bool WriteDurably(const QByteArray &bytes)
{
    QSaveFile out(CompletePath());
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// The save as it was first written: the document tree built, then turned into text.
bool TreeSave(const SoundDataFile &file)
{
    return WriteDurably(SoundDataFile::Scramble(QJsonDocument(file.BuildCompleteDoc()).toJson(QJsonDocument::Compact)));
}

// The same document spelled with spaces, which only the document tree reads.
QByteArray SpacedText(const QByteArray &fileBytes)
{
    return SoundDataFile::Scramble(
        QJsonDocument::fromJson(SoundDataFile::Scramble(fileBytes)).toJson(QJsonDocument::Indented));
}

void SaveComplete(benchmark::State &state)
{
    FillStore();
    SoundDataFile file;
    const double tree = SecondsPerCall([&] { TreeSave(file); });
    const auto start = Clock::now();
    for (auto _ : state) {
        if (!file.SaveFile(CompletePath(), false))
            state.SkipWithError("save failed");
    }
    Ratio(state, start, "vs_tree", tree);
    state.SetBytesProcessed(state.iterations() * file.FileBytes(false).size());
}
BENCHMARK(SaveComplete)->Unit(benchmark::kMillisecond);

// The text alone, without the disk, beside the tree's.
void FileBytesComplete(benchmark::State &state)
{
    FillStore();
    SoundDataFile file;
    const double tree = SecondsPerCall([&] {
        benchmark::DoNotOptimize(SoundDataFile::Scramble(QJsonDocument(file.BuildCompleteDoc()).toJson(QJsonDocument::Compact)));
    });
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(file.FileBytes(false));
    Ratio(state, start, "vs_tree", tree);
}
BENCHMARK(FileBytesComplete)->Unit(benchmark::kMillisecond);

void LoadComplete(benchmark::State &state)
{
    FillStore();
    SoundDataFile file;
    file.SaveFile(CompletePath(), false);
    // The reference: the same document spelled with spaces, which only the document tree reads.
    const QByteArray spaced = SpacedText(file.FileBytes(false));
    const double tree = SecondsPerCall([&] { file.LoadBytes(spaced, false); });
    const auto start = Clock::now();
    for (auto _ : state) {
        if (!file.LoadFile(CompletePath(), false))
            state.SkipWithError("load failed");
    }
    Ratio(state, start, "vs_tree", tree);
    state.SetBytesProcessed(state.iterations() * file.FileBytes(false).size());
}
BENCHMARK(LoadComplete)->Unit(benchmark::kMillisecond);

// The row as a user meets it: a complete file saved durably and read back, beside the same
// through the document tree.
void SaveAndLoadComplete(benchmark::State &state)
{
    FillStore();
    SoundDataFile file;
    const double tree = SecondsPerCall([&] {
        TreeSave(file);
        QFile in(CompletePath());
        if (in.open(QIODevice::ReadOnly))
            file.LoadBytes(SpacedText(in.readAll()), false);
    });
    const auto start = Clock::now();
    for (auto _ : state) {
        if (!file.SaveFile(CompletePath(), false) || !file.LoadFile(CompletePath(), false))
            state.SkipWithError("save or load failed");
    }
    Ratio(state, start, "vs_tree", tree);
}
BENCHMARK(SaveAndLoadComplete)->Unit(benchmark::kMillisecond);

// Reference: the same bytes written through the same durable save (QSaveFile, synced on
// commit), without building them: the floor of any save.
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
