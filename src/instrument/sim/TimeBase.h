#pragma once

#include <cstdint>
#include <limits>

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
// Given the PC's clock, the time keeps step with it both ways. It never
// falls behind: whenever the time is looked at, it is raised to the real
// time elapsed if that is further on, so that waits the program measures on
// the PC clock (between timer ticks, between dialog refreshes) pass on the
// boards as well. And it never runs more than a few milliseconds ahead: a
// port operation costs far less CPU than its simulated microsecond, so
// without a brake a loop that reads for 155 ms of PC time would see over a
// minute of board time and a hundred times the readings real boards give.
// When the boards get ahead, the port operation waits on the PC clock, as
// it would wait on a real bus. Without a PC clock, time depends only on the
// port operations made, so tests are exactly repeatable.
class TimeBase
{
  public:
    // How far the time may run ahead of the PC clock before an operation
    // waits.
    static constexpr std::int64_t PaceSlack = 4'000'000;

    // With a clock the time is paced on it until setPaced(false).
    explicit TimeBase(Clock *realClock = nullptr);

    // Cost of one port read or write; 1000 ns unless set.
    void setOperationCost(std::int64_t nanoseconds);
    std::int64_t operationCost() const { return cost_; }

    // Off lets port operations run ahead of the PC clock as fast as the CPU
    // makes them (the program's window tests, which would otherwise wait
    // out every sweep); the time still never falls behind the clock.
    void setPaced(bool paced);
    bool paced() const { return paced_; }

    void operation()
    {
        own_ += cost_;
        if (own_ > paceCheck_)
            pace();
    }
    // From now on the time depends only on the port operations made and on
    // advance(), never on the PC clock: tests of whole runs that must give
    // the same points however busy the machine is.
    void detachClock();
    // Whether the time keeps step with the PC clock.
    bool followsClock() const { return real_ != nullptr; }
    // Lets time pass without port traffic; negative values are ignored.
    void advance(std::int64_t nanoseconds);

    // Never decreases.
    std::int64_t now() const;
    double seconds() const { return static_cast<double>(now()) * 1e-9; }

  private:
    std::int64_t realNow() const;
    // Waits when the time has got more than PaceSlack ahead of the PC clock;
    // the clock is looked at only once the time has moved that far since
    // the last look, which keeps the cost of an operation down.
    void pace();

    static constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();

    Clock *real_;
    std::int64_t realStartMs_ = 0;
    std::int64_t realStartNs_ = 0;
    // Raised to the real time when that is further on; mutable because
    // looking at the time is what catches up with the PC clock.
    mutable std::int64_t own_ = 0;
    std::int64_t cost_ = 1000;
    bool paced_ = false;
    std::int64_t paceCheck_ = Never;
};

} // namespace redox::sim
