#pragma once

#include "measurement/InheritingMutex.h"
#include "technique/PotentialProgram.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace redox
{

// What the acquisition hands to the window: finished points, the
// preelectrolysis countdown, and the run's end. The acquisition never waits
// for the window to take them.
struct RunEvent {
    enum Kind : std::uint8_t {
        Point,          // point `index` is measured
        Preelectrolysis, // `seconds` of the hold remain; `current` flows now
        Measuring,      // the hold is over, the sweep begins
        Stopped,        // the timer is stopped; nothing follows
        TimingNotGuaranteed, // real-time scheduling was refused
    };
    Kind kind = Point;
    std::int32_t index = 0;
    double potential = 0; // V
    double current = 0;   // A
    // The sampled parts the current is made from (PointSample::parts).
    std::array<double, 3> parts{};
    std::uint8_t partCount = 0;
    std::uint8_t flags = 0;
    std::int32_t readings = 0;
    double mostLate = 0; // s, the latest flagged step so far
    // The slot the run stands on after the point: the next one, also when
    // the last leg ended with it, but the point itself when it filled the
    // planned points.
    std::int32_t nextIndex = 0;
    bool hasNext = false;
    double nextPotential = 0; // V, the step applied after the point
    // s since the program began: when the point and the next one were due.
    double time = 0, nextTime = 0;
    LegState leg;
    double seconds = 0;
    bool tooFast = false;
    bool completed = false;
};

// The hand-over between the acquisition and the window: a short critical
// section on either side, never a wait for the other's work. Room for a long
// run's events is kept ahead, so that a push seldom allocates; the window
// hands back the emptied storage on each take.
class RunEventQueue
{
  public:
    RunEventQueue() { events_.reserve(Reserve); }
    void Push(const RunEvent &event)
    {
        const std::lock_guard lock(mutex_);
        events_.push_back(event);
    }
    // Everything pushed so far, oldest first.
    std::vector<RunEvent> TakeAll()
    {
        std::vector<RunEvent> taken;
        taken.reserve(Reserve);
        const std::lock_guard lock(mutex_);
        taken.swap(events_);
        return taken;
    }
    void Clear() { TakeAll(); }

  private:
    static constexpr std::size_t Reserve = 4096;
    InheritingMutex mutex_;
    std::vector<RunEvent> events_;
};

} // namespace redox
