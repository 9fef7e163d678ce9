#include "measurement/Acquisition.h"

#include "measurement/MeasurementRun.h"
#include "measurement/RealtimePriority.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <utility>

namespace redox
{

namespace
{

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What the acquisition thread met since `before`, into the trace.
void TraceCounters(PacingTrace &trace, const rusage &before)
{
    rusage now{};
    getrusage(RUSAGE_THREAD, &now);
    trace.minorFaults = now.ru_minflt - before.ru_minflt;
    trace.majorFaults = now.ru_majflt - before.ru_majflt;
    trace.involuntarySwitches = now.ru_nivcsw - before.ru_nivcsw;
}

} // namespace

Acquisition::Acquisition(RunDevice &device, const Clock &pcClock, RunEventQueue &queue)
    : device_(device), clock_(pcClock), queue_(queue)
{
}

void Acquisition::Begin(Setup setup)
{
    setup_ = std::move(setup);
    active_ = true;
    holding_ = setup.preelectrolysis;
    completed_ = false;
    index_ = 0;
    potential_ = setup_.program->Potential();
    phase_ = 0;
    lastTime_ = 0;
    stepStart_ = 0;
    scheduleShift_ = 0;
    lateSteps_ = 0;
    readings_ = 0;
    // The start point is closed by its first reading after the timer starts.
    setup_.sampler->TakePhases(setup_.program->Phases());
    setup_.sampler->Begin(0, 0);
    flags_.Reset();
    stopRequested_.store(false);
    turnRequested_.store(false);
    editPending_.store(false);
}

void Acquisition::Tick()
{
    if (!active_)
        return;
    if (holding_) {
        Hold();
        if (holding_)
            return;
    }
    const double t0 = device_.GetTime();
    double t = t0;
    do {
        if (!Read())
            return;
        t = lastTime_;
    } while (KeepReading(t0, t));
}

// A tick reads for its budget, but one whose budget would run out before
// the next step is due ends already in the middle of the period: the
// window's own work between two ticks (a repaint, a tooltip) then has half
// a period to finish in before the step, instead of falling wherever the
// budget ran out, which with 10 ms points and 110 ms ticks is just when a
// step is due, and makes that step late.
bool Acquisition::KeepReading(double t0, double t) const
{
    if (!(t - t0 < TickBudget))
        return false;
    const double due = DueTime();
    return !(due - t0 >= TickBudget && due - t <= 0.5 * setup_.measPeriod);
}

void Acquisition::Paced()
{
    const RealtimePriority realtime;
    if (!realtime.granted()) {
        RunEvent note;
        note.kind = RunEvent::TimingNotGuaranteed;
        queue_.Push(note);
    }
    if (setup_.switchOn) {
        device_.PotentiostatOn(setup_.electrodes, setup_.currentSpan, setup_.potentialSpan,
                               setup_.onPotential);
        if (!holding_) {
            device_.TimerReset();
            device_.TimerStart();
        }
    }
    // The rests end when asked, not up to 50 us later as ordinary sleeps may.
    prctl(PR_SET_TIMERSLACK, 1UL);
    rusage usageBefore{};
    if (setup_.trace)
        getrusage(RUSAGE_THREAD, &usageBefore);
    // Sleeps to an absolute time on the PC clock, waking at least every
    // LongestRest to see whether the run is to stop.
    const auto sleepUntil = [this](double target) {
        for (double now = MonotonicSeconds(); now < target; now = MonotonicSeconds()) {
            if (stopRequested_.load(std::memory_order_relaxed))
                return;
            const double wake = std::min(target, now + LongestRest);
            timespec at{};
            at.tv_sec = static_cast<time_t>(wake);
            at.tv_nsec = static_cast<long>((wake - static_cast<double>(at.tv_sec)) * 1e9);
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
        }
    };

    while (active_) {
        if (stopRequested_.load(std::memory_order_relaxed)) {
            Finish();
            break;
        }
        if (holding_) {
            Hold();
            if (holding_) {
                const double remaining =
                    setup_.holdSeconds -
                    static_cast<double>(clock_.msecs() - setup_.runStartClock) * 0.001;
                sleepUntil(MonotonicSeconds() + std::clamp(remaining, 0.0, HoldRefresh));
            }
            continue;
        }
        // The instrument's timer and the PC clock run at the same rate, so
        // the PC time of a reading maps the next reading's timer time.
        const double pcAtReading = MonotonicSeconds();
        PacingTrace::Pass *pass = setup_.trace ? setup_.trace->Next() : nullptr;
        const std::int32_t point = index_;
        if (!Read())
            break;
        const double readDone = pass ? MonotonicSeconds() : 0;
        const double next = NextReadingTime();
        const double wake = pcAtReading + (next - lastTime_);
        if (next - lastTime_ > ShortestRest)
            sleepUntil(wake);
        if (pass)
            *pass = {pcAtReading, readDone, next - lastTime_ > ShortestRest ? wake : 0,
                     MonotonicSeconds(), lastTime_, point};
    }
    if (setup_.trace)
        TraceCounters(*setup_.trace, usageBefore);
}

// The readings of a step fall on a grid fixed to the step's start, dense
// where the current changes fastest: just after the step it falls as one
// over the square root of the time since, so the grid's times grow as the
// square of the reading's number, from readings as fast as the boards answer
// to some apart near the step's end. Readings at the same times in every step
// see that fall alike, where readings that fell wherever a wake-up came would
// scatter the points by as much as it changes; and a step of any length gets
// the same number of them, so that fast and slow sweeps are averaged alike.
// Grid times already past (a wake-up that came late) are passed over. From
// SpinBeforeStep(period) before the step's end the readings follow each
// other without rest, so that the reading that ends the step, and the next
// potential, come as soon as the step is over whenever a wake-up comes late:
// a step applied late shortens one point's step and lengthens the next.
double Acquisition::NextReadingTime() const
{
    const double end = DueTime();
    const double length = end - stepStart_;
    // The start point is closed by the first reading after the timer
    // starts, at once: a rest would put it wherever the wake-up came, in the
    // steep current just after the cell is switched on.
    if (index_ == 0 || !(length > 0))
        return lastTime_;
    const double since = std::max(lastTime_ - stepStart_, 0.0);
    const double n = GridReadings;
    const double slot = std::max(std::floor(n * std::sqrt(since / length) + 0.5), 0.0);
    const double next = stepStart_ + length * ((slot + 0.5) / n) * ((slot + 0.5) / n);
    return PhasePacing(next > end - SpinBeforeStep(setup_.measPeriod) ? lastTime_ : next);
}

// A pulse point's current comes from short windows at its phases' ends:
// those are read without rest, as is the spin before the next phase's edge,
// so that the pulse comes on time and every window gets its readings.
double Acquisition::PhasePacing(double next) const
{
    const std::span<const PointPhase> phases = setup_.program->Phases();
    if (phases.size() < 2 || phase_ >= phases.size())
        return next;
    const double begun = phase_ == 0 ? 0 : phases[phase_ - 1].until;
    const PointPhase &phase = phases[phase_];
    const double edge = DueTime() - setup_.measPeriod + phase.until;
    const double from = edge - std::max(phase.window, SpinBeforeStep(phase.until - begun));
    return next > from ? lastTime_ : next;
}

// The phases' edges keep to the point's place on the schedule, as its step
// does; an edge applied later than a quarter of its phase is flagged late.
void Acquisition::NextPhase(double t)
{
    // The start point has no time of its own: its first reading closes it.
    const std::span<const PointPhase> phases = setup_.program->Phases();
    if (index_ == 0 || phase_ + 1 >= phases.size())
        return;
    const double edge = DueTime() - setup_.measPeriod + phases[phase_].until;
    if (t < edge)
        return;
    ++phase_;
    device_.PotentiostatSetPotential(phases[phase_].potential);
    flags_.PhaseApplied(t - edge, LateTolerance(phases[phase_].until - phases[phase_ - 1].until));
}

void Acquisition::ApplyFirstPhase()
{
    phase_ = 0;
    device_.PotentiostatSetPotential(setup_.program->FirstPotential());
}

double Acquisition::SpinBeforeStep(double period)
{
    return std::clamp(0.1 * period, ShortestSpin, LongestSpin);
}

void Acquisition::Hold()
{
    const double remaining = setup_.holdSeconds -
                             static_cast<double>(clock_.msecs() - setup_.runStartClock) * 0.001;
    RunEvent panel;
    panel.kind = RunEvent::Preelectrolysis;
    panel.seconds = remaining;
    panel.current = device_.PotentiostatGetCurrent();
    queue_.Push(panel);
    if (remaining > 0)
        return;
    device_.PotentiostatSetPotential(setup_.program->FirstPotential());
    RunEvent measuring;
    measuring.kind = RunEvent::Measuring;
    queue_.Push(measuring);
    holding_ = false;
    device_.TimerReset();
    device_.TimerStart();
}

void Acquisition::Edit(const Editable &values)
{
    const std::lock_guard lock(editMutex_);
    edited_ = values;
    editPending_.store(true, std::memory_order_release);
}

void Acquisition::TakeEdits()
{
    if (!editPending_.exchange(false, std::memory_order_acquire))
        return;
    const std::lock_guard lock(editMutex_);
    setup_.measPeriod = edited_.measPeriod;
    setup_.program->Edit(edited_);
}

bool Acquisition::Read()
{
    TakeEdits();
    // An arrow key: the leg turns after the point under measurement.
    if (turnRequested_.exchange(false, std::memory_order_relaxed))
        setup_.program->TurnAfterThisPoint();
    const double t = device_.GetTime();
    const double current = device_.PotentiostatGetCurrent();
    lastTime_ = t;
    setup_.sampler->Add(t, current);
    ++readings_;
    flags_.Reading(device_.ReadingAtFullScale() && setup_.sampler->Samples(t));
    if (!(t > DueTime())) {
        NextPhase(t);
        return true;
    }
    return ClosePoint(t);
}

bool Acquisition::ClosePoint(double t)
{
    // The store was sized for the run; a run that would leave it stops.
    if (index_ < 0 || static_cast<std::size_t>(index_) >= setup_.storeSlots) {
        Finish();
        return false;
    }
    const double period = setup_.measPeriod;
    setup_.sampler->EndAt(t);
    const PointSample mean = setup_.sampler->Close();
    RunEvent point;
    point.kind = RunEvent::Point;
    point.index = index_;
    point.potential = potential_;
    point.time = DueTime();
    point.current = mean.current;
    point.parts = mean.parts;
    point.partCount = mean.partCount;
    point.flags = flags_.Close(index_, readings_, period, mean.gap);
    point.mostLate = flags_.MostLate();
    point.readings = readings_;
    readings_ = 0;

    bool ended = index_ + 1 >= setup_.plannedPoints;
    if (!ended) {
        ++index_;
        ended = !setup_.program->Advance();
    }
    if (!ended) {
        potential_ = setup_.program->Potential();
        ApplyFirstPhase();
        // This step was due when the point before it was: at the end of its period.
        const double lateness = t - (DueTime() - period);
        flags_.StepApplied(lateness);
        // A step that came late (the PC was away) restarts the schedule from
        // now, so that it and every step after it last their whole period.
        // Kept to the old schedule, the steps after a stall would be short
        // ones catching up, each carrying the charging spike of its step in
        // a larger share of its average: points off the curve, most of them
        // not late enough to be flagged. So the one late step is flagged
        // and no other point pays for it. A step late within the tolerance
        // keeps the schedule: that lateness is the last reading's own time
        // and the wake-up's, which the next step gives back.
        if (lateness > LateTolerance(period)) {
            scheduleShift_ += lateness;
            ++lateSteps_;
        }
        // The step begins when its potential is applied, just after this
        // reading, and the next point stands for that potential's whole
        // time.
        stepStart_ = t;
        setup_.sampler->SetResolution(device_.CurrentResolution());
        setup_.sampler->TakePhases(setup_.program->Phases());
        setup_.sampler->Begin(t, DueTime());
        point.hasNext = true;
        point.nextPotential = potential_;
        point.nextTime = DueTime();
    }
    point.nextIndex = index_;
    point.leg = setup_.program->Leg();
    queue_.Push(point);
    if (ended) {
        completed_ = true;
        Finish();
        return false;
    }
    return true;
}

void Acquisition::Finish()
{
    if (!active_)
        return;
    const double elapsed = device_.GetTime();
    device_.TimerStop();
    active_ = false;
    RunEvent stopped;
    stopped.kind = RunEvent::Stopped;
    // Too fast for the instrument: the readings fell behind the schedule,
    // or the schedule had to move on for most of the steps (a stall now and
    // then moves it as well, but then the late steps are a few).
    stopped.tooFast = 0.99 * elapsed > DueTime() || 2 * lateSteps_ > index_;
    stopped.completed = completed_;
    queue_.Push(stopped);
}

} // namespace redox
