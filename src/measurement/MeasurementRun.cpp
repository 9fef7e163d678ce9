/*
 * Runs one measurement between the window and the Acquisition. Start checks the technique's plan,
 * sizes the point store, sets up the run's state, switches the instrument on unless the run is
 * paced, and hands the Acquisition its setup; a paced run then goes on a thread of its own, an
 * unpaced one by Tick from the caller. Points and state changes come back through queue_ as
 * events, and Drain applies them in order to the DataSet and the panels until a Stopped event. The
 * sweep and limit values in force are passed to the Acquisition only when they differ from those
 * passed last. Ended, Stop and the destructor join the thread before the instrument is touched
 * again.
 */
#include "measurement/MeasurementRun.h"

#include "common/NumberText.h"
#include "flags/FlagTexts.h"
#include "measurement/SweepLimits.h"
#include "measurement/RunPlan.h"
#include "technique/Technique.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace redox {

MeasurementRun::MeasurementRun(DataSet &data, SweepParameters &sweep, const SweepLimits &limits,
                               RunDevice &device, const Clock &pcClock, RunListener &listener,
                               const Technique &technique)
    : data_(data), sweep_(sweep), limits_(limits), device_(device), clock_(pcClock),
      listener_(listener), technique_(&technique), acquisition_(device, pcClock, queue_)
{
}

MeasurementRun::~MeasurementRun()
{
    // The instrument and the listener may go right after: the thread ends
    // first, and nothing more is shown.
    if (thread_.joinable()) {
        // Asked first, or the join would wait for the run to reach its own end.
        acquisition_.RequestStop();
        thread_.join();
    }
}

QString MeasurementRun::CheckParameters(bool startMax) const
{
    return technique_->Plan(sweep_, limits_, startMax).problem;
}

QString MeasurementRun::Start(bool startMax, int electrodes, const QString &runStartText,
                             bool paced)
{
    // A thread that has not been joined belongs to a paced run that has not been through Ended or
    // Stop.
    if (thread_.joinable())
        return QStringLiteral("A run is still going on.");
    // Planned again rather than taken from CheckParameters, since the numbers may have changed in
    // between.
    const RunPlan plan = technique_->Plan(sweep_, limits_, startMax);
    if (!plan.problem.isEmpty())
        return plan.problem;
    // The plan keeps the store well inside an ordinary PC's memory, but a
    // machine short of it must refuse the run, not end the program.
    if (!ResizePointStore(data_, static_cast<std::size_t>(plan.plannedPoints)))
        return QStringLiteral("There is not enough memory for the %1 points of this sweep: enter "
                              "a larger potential step or fewer cycles.")
            .arg(plan.plannedPoints);
    if (!ResizePointParts(data_, technique_->SampledParts().size()))
        return QStringLiteral("There is not enough memory for the %1 points of this run.")
            .arg(plan.plannedPoints);
    data_.PlannedPoints = plan.plannedPoints;
    Completed_ = false;
    data_.RunStartText = runStartText;
    data_.PointCount = 0;
    // -1 until a point is shown, which KeepSpareSlotOfThisRun compares against.
    lastShown_ = -1;

    std::unique_ptr<PotentialProgram> program = technique_->Program(sweep_, limits_, startMax);
    leg_ = program->Leg();
    // The step's sign follows the leg, as the window shows it.
    sweep_.PotStep = leg_.potStep;
    const double firstPotential = program->Potential();
    // The first point's x: its potential, or the time the program begins at.
    data_.Points[0].Potential = technique_->X().quantity == XQuantity::Time ? 0 : firstPotential;

    const auto electrodeSystem = static_cast<std::uint8_t>(electrodes);
    // A nonzero hold time makes the run start in preelectrolysis, switched on at the hold
    // potential instead of the program's first one.
    const bool hold = plan.holdSeconds != 0;
    data_.RunState = hold ? rsPreelectrolysis : rsMeasuring;
    listener_.SetPanel(RunListener::Panel5, hold ? QStringLiteral("Preelectrolysis")
                                                 : QStringLiteral("Measuring"));
    const double onPotential = hold ? plan.holdPotential : program->FirstPotential();
    // In a paced run the instrument is switched on by the acquisition thread (switchOn below);
    // here it is switched on at once, and the timer is reset and started here only when there is
    // no hold.
    if (!paced) {
        device_.PotentiostatOn(electrodeSystem, limits_.MaxAbsCurrent, limits_.MaxAbsPotential,
                               onPotential);
        if (!hold) {
            device_.TimerReset();
            device_.TimerStart();
        }
    }
    data_.RunStartClock = clock_.msecs();
    data_.DataSaved = false;
    data_.AskFileName = true;
    data_.MostLateStep = 0;
    beyondRangeShown_ = false;

    Acquisition::Setup setup;
    setup.measPeriod = plan.period;
    setup.holdSeconds = plan.holdSeconds;
    setup.program = std::move(program);
    setup.sampler = technique_->Sampler();
    setup.plannedPoints = plan.plannedPoints;
    setup.storeSlots = data_.Points.size();
    setup.preelectrolysis = data_.RunState == rsPreelectrolysis;
    setup.runStartClock = data_.RunStartClock;
    setup.switchOn = paced;
    setup.electrodes = electrodeSystem;
    setup.currentSpan = limits_.MaxAbsCurrent;
    setup.potentialSpan = limits_.MaxAbsPotential;
    setup.onPotential = onPotential;
    // std::exchange gives the trace to this run alone and clears trace_, so a later run has none
    // unless one is set again.
    setup.trace = std::exchange(trace_, nullptr);
    // Emptied before Begin so that nothing left from an earlier run is applied to this one.
    queue_.Clear();
    pending_.clear();
    acquisition_.Begin(std::move(setup));
    // What the Acquisition starts with, so that PassEdits sends only later changes.
    passed_ = Acquisition::Editable{sweep_.MeasPeriod, sweep_.PotStep, sweep_.Cycles,
                                    limits_.MinPotential, limits_.MaxPotential,
                                    limits_.EndPotential};
    if (paced)
        thread_ = std::thread([this] { acquisition_.Paced(); });
    return {};
}

void MeasurementRun::Tick()
{
    // A paced run's readings are taken on its thread; here the events are only drained, and Drain
    // passes the edits.
    if (thread_.joinable()) {
        Drain();
        return;
    }
    // Edits go first so that a new period holds for this tick's readings.
    PassEdits();
    acquisition_.Tick();
    Drain();
}

void MeasurementRun::PassEdits()
{
    // Period and step are compared as magnitudes: the step's sign follows the leg (ShowPoint
    // writes it), so a passed -0.005 V against 0.005 V now is no edit.
    const Acquisition::Editable now{std::fabs(sweep_.MeasPeriod), std::fabs(sweep_.PotStep),
                                    sweep_.Cycles,       limits_.MinPotential,
                                    limits_.MaxPotential, limits_.EndPotential};
    const Acquisition::Editable before{std::fabs(passed_.measPeriod), std::fabs(passed_.potStep),
                                       passed_.cycles,       passed_.minPotential,
                                       passed_.maxPotential, passed_.endPotential};
    if (now == before)
        return;
    passed_ = now;
    acquisition_.Edit(now);
}

void MeasurementRun::Drain()
{
    if (thread_.joinable())
        PassEdits();
    // Events after a Stopped stay in pending_ until the next Start clears them.
    for (RunEvent &event : queue_.TakeAll())
        pending_.push_back(event);
    while (!pending_.empty()) {
        const RunEvent event = pending_.front();
        pending_.pop_front();
        if (Apply(event))
            return;
    }
}

// True only for Stopped, which ends Drain's loop.
bool MeasurementRun::Apply(const RunEvent &event)
{
    switch (event.kind) {
    case RunEvent::Point:
        ShowPoint(event);
        return false;
    case RunEvent::Preelectrolysis:
        // The hold's elapsed seconds, to one decimal.
        listener_.SetPanel(RunListener::Panel6, FixedText(event.seconds, 1) + QStringLiteral(" s"));
        listener_.SetPanel(RunListener::Panel7, listener_.PrePotText() + QStringLiteral(" mV"));
        listener_.SetPanel(RunListener::Panel8, CurrentText(event.current));
        return false;
    case RunEvent::Measuring:
        listener_.SetPanel(RunListener::Panel5, QStringLiteral("Measuring"));
        listener_.SetPanel(RunListener::Panel6, QString());
        listener_.SetPanel(RunListener::Panel7, QString());
        listener_.SetPanel(RunListener::Panel8, QString());
        data_.RunState = rsMeasuring;
        return false;
    case RunEvent::TimingNotGuaranteed:
        listener_.TimingNotGuaranteed();
        return false;
    case RunEvent::Stopped:
        Ended(event);
        return true;
    }
    return false;
}

void MeasurementRun::ShowPoint(const RunEvent &event)
{
    const auto index = static_cast<std::size_t>(event.index);
    data_.PointCount = event.index;
    lastShown_ = event.index;
    const bool timed = technique_->X().quantity == XQuantity::Time;
    DataPoint &point = data_.Points[index];
    point.Potential = timed ? event.time : event.potential;
    point.Current = event.current;
    // Only the parts that both the store and the event have are copied.
    for (std::size_t p = 0; p < data_.PointParts.size() && p < event.partCount; ++p)
        data_.PointParts[p][index] = event.parts[p];
    if (index < data_.PointFlags.size())
        data_.PointFlags[index] = event.flags;
    data_.MostLateStep = event.mostLate;
    const bool clipped = (event.flags & pfClipped) != 0;
    // Panel5 is written only when the clipped state changes, not for every point.
    if (clipped != beyondRangeShown_) {
        beyondRangeShown_ = clipped;
        listener_.SetPanel(RunListener::Panel5,
                           clipped ? kCurrentBeyondRange : QStringLiteral("Measuring"));
    }
    listener_.SetPanel(RunListener::Panel7, FixedText(event.potential * 1000,
                                                      limits_.PotentialDigits) +
                                                QStringLiteral(" mV"));
    listener_.SetPanel(RunListener::Panel8, CurrentText(point.Current));
    listener_.SetPanel(RunListener::Panel3, QString::number(data_.PointCount));
    listener_.DrawPoint(point.Potential, point.Current);
    listener_.SetPanel(RunListener::Panel4,
                       QStringLiteral(" Reading per point: ") + QString::number(event.readings));

    // The leg and the step's sign follow what the acquisition reports.
    leg_ = event.leg;
    sweep_.PotStep = event.leg.potStep;
    data_.PointCount = event.nextIndex;
    // The next slot gets its x before it is measured.
    if (event.hasNext && static_cast<std::size_t>(event.nextIndex) < data_.Points.size())
        data_.Points[static_cast<std::size_t>(event.nextIndex)].Potential =
            timed ? event.nextTime : event.nextPotential;
}

void MeasurementRun::Ended(const RunEvent &event)
{
    // The acquisition has let go of the instrument: it is the caller's again.
    if (thread_.joinable())
        thread_.join();
    // With StopOn checked the instrument is left on.
    if (!listener_.StopOnChecked())
        device_.PotentiostatOff();
    data_.RunState = rsIdle;
    Completed_ = event.completed;
    KeepSpareSlotOfThisRun();
    listener_.RunStopped(event.tooFast);
}

// The slot after the last point is the spare last line of a data file. A
// slot this run never closed still holds whatever the store held before (a
// point of an earlier measurement): it takes a copy of the last point. A run
// that filled its planned points closed its last slot itself.
void MeasurementRun::KeepSpareSlotOfThisRun()
{
    // For example, with the last shown point at index 9 and PointCount moved on to 10, slot 10
    // takes a copy of slot 9, parts included; no copy is made when slot 10 is past the store's
    // end.
    const auto slot = static_cast<std::size_t>(std::max(data_.PointCount, 0));
    if (slot > 0 && slot < data_.Points.size() && data_.PointCount > lastShown_) {
        data_.Points[slot] = data_.Points[slot - 1];
        for (std::vector<double> &part : data_.PointParts)
            part[slot] = part[slot - 1];
    }
}

void MeasurementRun::Stop()
{
    // Outside a run this does nothing.
    if (!Running())
        return;
    if (thread_.joinable()) {
        acquisition_.RequestStop();
        thread_.join();
    } else {
        // Finish stops the timer and queues the Stopped event, which the Drain below applies.
        acquisition_.Finish();
    }
    Drain();
}

void MeasurementRun::TurnAfterNextPoint()
{
    if (!Running())
        return;
    acquisition_.RequestTurn();
    // What the window shows until the acquisition's next point says more.
    leg_.steps = leg_.step + 1;
}

QString MeasurementRun::CurrentText(double amperes) const
{
    // For example, 2.5e-6 A with a unit factor of 1e-6 gives 2.5, followed by the unit's text.
    return FixedText(amperes / limits_.CurrentUnitFactor, limits_.CurrentDigits) + QLatin1Char(' ') +
           listener_.CurrentUnitText();
}

} // namespace redox
