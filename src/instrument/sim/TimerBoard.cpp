/*
 * Counts board time taken from the shared TimeBase: elapsed nanoseconds are kept as a stored total
 * plus the running stretch since the last start, and are turned into 10 µs counts only when read.
 */
#include "instrument/sim/TimerBoard.h"

namespace redox::sim
{

void TimerBoard::stop()
{
    if (running_)
        counted_ += time_.now() - startedAt_;
    running_ = false;
}

void TimerBoard::start()
{
    if (running_)
        return;
    startedAt_ = time_.now();
    running_ = true;
}

void TimerBoard::reset()
{
    counted_ = 0;
    startedAt_ = time_.now();
}

std::uint32_t TimerBoard::count() const
{
    std::int64_t elapsed = counted_;
    if (running_)
        elapsed += time_.now() - startedAt_;
    // The counter wraps after 2^32 counts.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(elapsed / NanosecondsPerCount));
}

} // namespace redox::sim
