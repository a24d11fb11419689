// The monotonic clock that times Morse elements, and the two ways of letting time pass on it.
#pragma once
#include <chrono>
#include <thread>

class MonotonicClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~MonotonicClock() = default;
    virtual time_point now() const = 0;
    // Sleeps until about the given moment; the thread may wake a little early or late.
    virtual void sleepUntil(time_point t) = 0;
    // One turn of a busy wait: lets a very short time pass without giving up the thread.
    virtual void spin() = 0;
};

class SteadyMonotonicClock : public MonotonicClock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
    void sleepUntil(time_point t) override { std::this_thread::sleep_until(t); }
    void spin() override {}
};
