#pragma once

#include "common/Clock.h"
#include "instrument/sim/TimeBase.h"

namespace redox::sim
{

// The simulated instrument's time as a PC clock, so that work the program
// times on the PC clock (how long a run's timer tick reads currents, how long
// a preelectrolysis lasts) runs on the same time base as the boards. Reading
// it costs no port operation.
class SimClock final : public Clock
{
  public:
    explicit SimClock(const TimeBase &time) : time_(time) {}
    std::int64_t msecs() const override { return time_.now() / 1'000'000; }

  private:
    const TimeBase &time_;
};

} // namespace redox::sim
