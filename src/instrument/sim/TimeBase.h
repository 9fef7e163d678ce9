#pragma once

#include <cstdint>

namespace redox
{
class Clock;
}

namespace redox::sim
{

// The simulated instrument's time, in nanoseconds since it was made. Every
// port operation costs a fixed time, as on real boards, where each access
// of the parallel port takes about a microsecond; that is what lets the
// timer count during the few dozen accesses of the instrument test.
//
// Given the PC's clock, the time also never falls behind it: whenever the
// time is looked at, it is raised to the real time elapsed if that is
// further on, so that waits the program measures on the PC clock (between
// timer ticks, between dialog refreshes) pass on the boards as well. Without
// it, time depends only on the port operations made, so tests are exactly
// repeatable.
//
// Port operations cost far less CPU than their simulated time, so bus
// traffic timed on the real PC clock would run the boards many times faster
// than real time. Work that loops on bus traffic for a span of PC time (the
// run's timer tick) therefore times itself on SimClock: each tick then covers
// its span of board time, and the real clock between ticks keeps the boards
// at the PC's pace.
class TimeBase
{
  public:
    explicit TimeBase(const Clock *realClock = nullptr);

    // Cost of one port read or write; 1000 ns unless set.
    void setOperationCost(std::int64_t nanoseconds);
    std::int64_t operationCost() const { return cost_; }

    void operation() { own_ += cost_; }
    // Lets time pass without port traffic; negative values are ignored.
    void advance(std::int64_t nanoseconds);

    // Never decreases.
    std::int64_t now() const;
    double seconds() const { return static_cast<double>(now()) * 1e-9; }

  private:
    const Clock *real_;
    std::int64_t realStartMs_ = 0;
    // Raised to the real time when that is further on; mutable because
    // looking at the time is what catches up with the PC clock.
    mutable std::int64_t own_ = 0;
    std::int64_t cost_ = 1000;
};

} // namespace redox::sim
