#pragma once

#include "instrument/sim/TimeBase.h"

#include <cstdint>

namespace redox::sim
{

// CT-332: a 32-bit counter at 100 kHz. Its bytes are read one at a time
// without a latch, so a carry between two byte reads shows, as on the board.
class TimerBoard
{
  public:
    explicit TimerBoard(const TimeBase &time) : time_(time) {}

    void stop();
    // Starting a running counter changes nothing.
    void start();
    // Clears the count, running or not.
    void reset();

    std::uint32_t count() const;
    std::uint8_t countByte(int index) const
    {
        return static_cast<std::uint8_t>(count() >> (8 * index));
    }
    bool running() const { return running_; }

  private:
    static constexpr std::int64_t NanosecondsPerCount = 10'000;

    const TimeBase &time_;
    bool running_ = false;
    std::int64_t startedAt_ = 0;
    // Counted time before the last start, in nanoseconds.
    std::int64_t counted_ = 0;
};

} // namespace redox::sim
