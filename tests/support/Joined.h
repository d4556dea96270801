#pragma once

#include <thread>
#include <utility>

// A thread that is joined however the test function is left, so that a failed check cannot
// leave it running against a fixture that is already gone.
class Joined {
public:
    template <typename F>
    explicit Joined(F f) : thread_(std::move(f))
    {
    }
    ~Joined() { join(); }
    Joined(const Joined &) = delete;
    Joined &operator=(const Joined &) = delete;

    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};
