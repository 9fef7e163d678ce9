#pragma once

#include "common/Clock.h"
#include "flags/PointFlags.h"
#include "measurement/DataSet.h"
#include "measurement/InheritingMutex.h"
#include "measurement/PacingTrace.h"
#include "measurement/RunEvents.h"
#include "technique/PointSampler.h"
#include "technique/PotentialProgram.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace redox
{

class RunDevice;

// The part of a run that talks to the instrument: it applies the potential
// the technique's program gives for each point, reads the timer and the
// converter, hands each point's readings to the technique's sampler and
// flags the point, and hands every finished point to the window through the
// queue. It is driven either synchronously, a tick's budget of readings at a
// time (tests and the command line, on the simulated boards' own time), or
// by Paced() on a thread of its own that sleeps between readings and never
// waits for the window. Either way, the instrument is touched only by the
// thread that drives it while the run goes on.
class Acquisition
{
  public:
    static constexpr double TickBudget = 0.11; // s of instrument time per tick
    // The readings a step gets when paced, on a grid that is densest just
    // after the step; where the grid is denser than the boards can read,
    // they read as fast as they can.
    static constexpr int GridReadings = 40;
    // No rest is shorter: a reading takes some 70 us of bus traffic.
    static constexpr double ShortestRest = 50e-6; // s
    // Wake-ups come late now and then even at real-time priority (up to a
    // few milliseconds on a loaded virtual machine, mostly well under one):
    // the last tenth of a step, within these bounds, is read without rest.
    static constexpr double ShortestSpin = 0.5e-3; // s
    static constexpr double LongestSpin = 2e-3;    // s
    // The run's end and the operator's keys are looked at at least this often.
    static constexpr double LongestRest = 0.02; // s
    // How often the preelectrolysis panels are refreshed.
    static constexpr double HoldRefresh = 0.11; // s

    struct Setup {
        double measPeriod = 0; // s per point
        double holdSeconds = 0; // of the preelectrolysis
        std::unique_ptr<PotentialProgram> program;
        std::unique_ptr<PointSampler> sampler;
        std::int32_t plannedPoints = 0;
        std::size_t storeSlots = 0; // of the point store
        bool preelectrolysis = false;
        std::int64_t runStartClock = 0; // ms on the PC clock
        // Paced runs switch the instrument on in their own thread, once it
        // has its priority and the memory is locked (which takes a while):
        // the cell then waits no longer at the first potential than in a
        // run without that wait.
        bool switchOn = false;
        std::uint8_t electrodes = 0;
        double currentSpan = 0, potentialSpan = 0; // A, V
        double onPotential = 0;                    // V
        // Where the paced loop's time goes, for the pacing benchmark; none
        // in the program.
        PacingTrace *trace = nullptr;
    };

    Acquisition(RunDevice &device, const Clock &pcClock, RunEventQueue &queue);

    // A new run; the instrument has been switched on for it.
    void Begin(Setup setup);
    // Reads for one tick's budget of instrument time.
    void Tick();
    // Reads until the run ends or Stop is asked for, resting between
    // readings; on the acquisition thread.
    void Paced();
    // Ends the run now: the timer stops and the Stopped event follows.
    void Finish();
    bool Active() const { return active_; }

    // From any thread: reach the acquisition before its next reading.
    void RequestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
    void RequestTurn() { turnRequested_.store(true, std::memory_order_relaxed); }

    // The parameters the operator may edit during a run: a new period
    // applies from the next reading, the rest as the program takes them, as
    // they did when the window's own values were read.
    using Editable = RunEdits;
    void Edit(const Editable &values);

    // How long before a step's end its readings follow without rest.
    static double SpinBeforeStep(double period);

    std::int32_t PointIndex() const { return index_; }

  private:
    void Hold();
    bool Read();
    bool ClosePoint(double t);
    bool KeepReading(double t0, double t) const;
    // When the point under measurement closes: its place on the schedule,
    // moved on by every late step (see ClosePoint).
    double DueTime() const { return scheduleShift_ + index_ * setup_.measPeriod; }
    // The timer time of the next paced reading after the last one.
    double NextReadingTime() const;
    // A point of several phases: the next phase's potential once its time
    // has come, and the readings without rest in a sampling window and
    // before a phase's edge (see PhasePacing).
    void NextPhase(double t);
    double PhasePacing(double next) const;
    void ApplyFirstPhase();

    RunDevice &device_;
    const Clock &clock_;
    RunEventQueue &queue_;
    Setup setup_;
    bool active_ = false;
    bool holding_ = false;
    bool completed_ = false;
    std::int32_t index_ = 0;
    double potential_ = 0;
    std::size_t phase_ = 0; // of the point under measurement
    double lastTime_ = 0;
    double stepStart_ = 0; // s on the timer: when the step's potential was applied
    double scheduleShift_ = 0; // s the schedule has moved on for late steps
    std::int32_t lateSteps_ = 0;
    std::int32_t readings_ = 0;
    FlagTracker flags_;
    void TakeEdits();

    InheritingMutex editMutex_;
    Editable edited_;
    std::atomic<bool> editPending_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> turnRequested_{false};
};

} // namespace redox
