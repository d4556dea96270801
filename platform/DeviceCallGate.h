#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

// Keeps count of the calls that are inside an open device, so that closing it can cancel them
// and release the handle only after every one has left. Without this a read still running on
// the worker could touch a descriptor that was closed and already handed out again.
class DeviceCallGate {
public:
    // One call inside the device; entered() is false once the device is cancelled or closed.
    class Call {
    public:
        explicit Call(DeviceCallGate &gate) : gate_(gate), entered_(gate.enter()) {}
        ~Call()
        {
            if (entered_)
                gate_.leave();
        }
        Call(const Call &) = delete;
        Call &operator=(const Call &) = delete;
        bool entered() const { return entered_; }

    private:
        DeviceCallGate &gate_;
        bool entered_;
    };

    // Marks the device cancelled and runs `wake` (under the gate's lock, so it never races with
    // the release). Returns false when it was cancelled or closed already; `wake` is not run then.
    template <typename Wake>
    bool cancel(Wake wake)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (cancelled_)
            return false;
        cancelled_ = true;
        wake();
        return true;
    }

    // Cancels (running `wake` if that had not happened yet), waits until no call is inside any
    // more and runs `release` once, for the first close only. Returns after the release is done,
    // also for a second caller.
    template <typename Wake, typename Release>
    void close(Wake wake, Release release)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!cancelled_) {
            cancelled_ = true;
            wake();
        }
        left_.wait(lock, [this] { return inside_ == 0; });
        if (closed_)
            return;
        closed_ = true;
        release();
    }

    bool isCancelled() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return cancelled_;
    }
    bool isClosed() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return closed_;
    }
    int callsInside() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return inside_;
    }

private:
    bool enter()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (cancelled_)
            return false;
        ++inside_;
        return true;
    }
    void leave()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--inside_ == 0)
            left_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable left_;
    int inside_ = 0;
    bool cancelled_ = false;
    bool closed_ = false;
};

} // namespace platform
