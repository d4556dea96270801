/*
 * Keeps posted functions ordered by due time and runs them one by one on a worker thread started
 * by the first accepted post. One mutex guards the queue and the stop flag, and each change to
 * them wakes the worker. Destruction drops waiting calls but lets a running one finish.
 */
#include "simulator/DelayedCalls.h"

namespace simulator {

DelayedCalls::~DelayedCalls()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        calls_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void DelayedCalls::post(int delayMs, std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_)
        return;
    calls_.emplace(Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs), std::move(call));
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    changed_.notify_all();
}

void DelayedCalls::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (calls_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const auto due = calls_.begin()->first;
        if (Clock::now() < due) {
            // Looping back rechecks everything, since a newly posted call may be due earlier.
            changed_.wait_until(lock, due);
            continue;
        }
        // Taken out of the map before unlocking, because the call itself may post again.
        std::function<void()> call = std::move(calls_.begin()->second);
        calls_.erase(calls_.begin());
        // The call takes the processor's lock; ours must not be held then.
        lock.unlock();
        call();
        lock.lock();
    }
}

} // namespace simulator
