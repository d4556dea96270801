#pragma once

// Timing of the references the benchmarks report their ratios against, measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

// Seconds per call of fn, measured over about `seconds`.
template <typename Fn> double SecondsPerCall(Fn fn, double seconds)
{
    int calls = 0;
    const auto start = Clock::now();
    std::chrono::duration<double> spent{};
    do {
        fn();
        ++calls;
        spent = Clock::now() - start;
    } while (spent.count() < seconds);
    return spent.count() / calls;
}

// Seconds per iteration of the benchmark loop that started at start; 0 before any ran.
inline double PerIteration(const benchmark::State &state, Clock::time_point start)
{
    const std::chrono::duration<double> spent = Clock::now() - start;
    return state.iterations() == 0 ? 0.0 : spent.count() / double(state.iterations());
}

// CPU seconds the process has used so far, in all its threads.
inline double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace benchtiming
