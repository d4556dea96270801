#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace simulator {

// Runs functions after a delay on a thread of its own, so that the simulated processor can come
// back from a restart while the thread that started it is blocked or busy.
class DelayedCalls {
public:
    DelayedCalls() = default;
    // Drops the calls that are still waiting and joins the thread.
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls &) = delete;
    DelayedCalls &operator=(const DelayedCalls &) = delete;

    void post(int delayMs, std::function<void()> call);

private:
    using Clock = std::chrono::steady_clock;
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<Clock::time_point, std::function<void()>> calls_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace simulator
