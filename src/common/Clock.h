#pragma once

#include <QElapsedTimer>
#include <cstdint>

namespace redox {

// The PC's millisecond clock, monotonic and running on across midnight.
// Tests use ManualClock so that timed work runs without waiting.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t msecs() const = 0;
};

class SystemClock final : public Clock
{
public:
    SystemClock() { timer_.start(); }
    std::int64_t msecs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

class ManualClock final : public Clock
{
public:
    std::int64_t msecs() const override { return now_; }
    void set(std::int64_t ms) { now_ = ms; }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_ = 0;
};

} // namespace redox
