/*
 * Scales nominal waits by one process-wide atomic factor; zero and negative durations pass through
 * unscaled.
 */
#include "model/TimeScale.h"

#include <atomic>
#include <cmath>

namespace {
std::atomic<double> g_factor{1.0};
}

namespace TimeScale {

double Factor()
{
    return g_factor.load(std::memory_order_relaxed);
}

int Ms(int ms)
{
    if (ms <= 0)
        return ms;
    const double f = Factor();
    if (f == 1.0)
        return ms;
    // Rounded up: 50 ms at 0.01 gives 0.5, hence 1.
    const double scaled = std::ceil(ms * f);
    return scaled < 1.0 ? 1 : static_cast<int>(scaled);
}

void SetFactorForTests(double factor)
{
    if (factor > 0.0 && std::isfinite(factor))
        g_factor.store(factor, std::memory_order_relaxed);
}

} // namespace TimeScale
