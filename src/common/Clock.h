#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <cstdint>
#include <thread>

namespace redox {

// The PC's millisecond clock, monotonic and running on across midnight.
// Tests use ManualClock so that timed work runs without waiting.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t msecs() const = 0;
    // The same clock to the nanosecond where it has that resolution.
    virtual std::int64_t nsecs() const { return msecs() * 1'000'000; }
    // Returns once msecs() has reached `ms`. A clock nothing can wait on
    // (the simulated instrument's own time) returns at once.
    virtual void waitUntil(std::int64_t ms) { (void)ms; }
};

class SystemClock final : public Clock
{
public:
    SystemClock() { timer_.start(); }
    std::int64_t msecs() const override { return timer_.elapsed(); }
    std::int64_t nsecs() const override { return timer_.nsecsElapsed(); }
    void waitUntil(std::int64_t ms) override
    {
        for (std::int64_t now = msecs(); now < ms; now = msecs())
            std::this_thread::sleep_for(std::chrono::milliseconds(ms - now));
    }

private:
    QElapsedTimer timer_;
};

// Waiting on it is its time passing at once, so work paced on the PC clock
// keeps its pace in a test without taking that long.
class ManualClock final : public Clock
{
public:
    std::int64_t msecs() const override { return now_; }
    void waitUntil(std::int64_t ms) override
    {
        if (ms > now_)
            now_ = ms;
    }
    void set(std::int64_t ms) { now_ = ms; }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_ = 0;
};

} // namespace redox
