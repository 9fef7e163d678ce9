#include "measurement/MeasurementRun.h"

#include "common/NumberText.h"
#include "flags/FlagTexts.h"
#include "measurement/SweepLimits.h"
#include "measurement/RunPlan.h"

#include <algorithm>
#include <cmath>

namespace redox {

MeasurementRun::MeasurementRun(DataSet &data, SweepParameters &sweep, const SweepLimits &limits,
                               RunDevice &device, const Clock &pcClock, RunListener &listener)
    : data_(data), sweep_(sweep), limits_(limits), device_(device), clock_(pcClock),
      listener_(listener)
{
}

QString MeasurementRun::CheckParameters(bool startMax) const
{
    return PlanRun(sweep_, limits_, startMax).problem;
}

QString MeasurementRun::Start(bool startMax, int electrodes, const QString &runStartText)
{
    const RunPlan plan = PlanRun(sweep_, limits_, startMax);
    if (!plan.problem.isEmpty())
        return plan.problem;
    // The plan keeps the store well inside an ordinary PC's memory, but a
    // machine short of it must refuse the run, not end the program.
    if (!ResizePointStore(data_, static_cast<std::size_t>(plan.plannedPoints)))
        return QStringLiteral("There is not enough memory for the %1 points of this sweep: enter "
                              "a larger potential step or fewer cycles.")
            .arg(plan.plannedPoints);
    data_.PlannedPoints = plan.plannedPoints;
    Completed_ = false;
    data_.RunStartText = runStartText;
    data_.PointCount = 0;

    LegFrom_ = limits_.StartPotential;
    LegTo_ = startMax ? limits_.MaxPotential : limits_.MinPotential;
    sweep_.PotStep = LegFrom_ >= LegTo_ ? -std::fabs(sweep_.PotStep) : std::fabs(sweep_.PotStep);
    // The start point belongs to the first leg besides its steps, so the leg
    // ends on its vertex; a start on the vertex makes it a leg of that one
    // point, and the next leg still runs the whole way to the other vertex.
    LegSteps_ = LegStepCount(LegTo_ - LegFrom_, sweep_.PotStep) + 1;
    LegStep_ = 0;
    data_.Points[0].Potential = LegFrom_;
    LegNumber_ = 1;

    const auto electrodeSystem = static_cast<std::uint8_t>(electrodes);
    if (sweep_.PreTime != 0) {
        data_.RunState = rsPreelectrolysis;
        listener_.SetPanel(RunListener::Panel5, QStringLiteral("Preelectrolysis"));
        device_.PotentiostatOn(electrodeSystem, limits_.MaxAbsCurrent, limits_.MaxAbsPotential,
                               sweep_.PrePot);
    } else {
        data_.RunState = rsMeasuring;
        listener_.SetPanel(RunListener::Panel5, QStringLiteral("Measuring"));
        device_.PotentiostatOn(electrodeSystem, limits_.MaxAbsCurrent, limits_.MaxAbsPotential,
                               data_.Points[0].Potential);
        device_.TimerReset();
        device_.TimerStart();
    }
    data_.RunStartClock = clock_.msecs();
    data_.DataSaved = false;
    data_.AskFileName = true;
    ReadingCount_ = 0;
    CurrSum_ = 0;
    flags_.Reset();
    data_.MostLateStep = 0;
    beyondRangeShown_ = false;
    return {};
}

void MeasurementRun::Tick()
{
    if (data_.RunState == rsPreelectrolysis) {
        const double remaining =
            sweep_.PreTime - static_cast<double>(clock_.msecs() - data_.RunStartClock) * 0.001;
        listener_.SetPanel(RunListener::Panel6, FixedText(remaining, 1) + QStringLiteral(" s"));
        listener_.SetPanel(RunListener::Panel7, listener_.PrePotText() + QStringLiteral(" mV"));
        listener_.SetPanel(RunListener::Panel8, CurrentText(device_.PotentiostatGetCurrent()));
        if (remaining > 0)
            return;
        device_.PotentiostatSetPotential(data_.Points[0].Potential);
        listener_.SetPanel(RunListener::Panel5, QStringLiteral("Measuring"));
        listener_.SetPanel(RunListener::Panel6, QString());
        listener_.SetPanel(RunListener::Panel7, QString());
        listener_.SetPanel(RunListener::Panel8, QString());
        data_.RunState = rsMeasuring;
        device_.TimerReset();
        device_.TimerStart();
    }
    if (data_.RunState == rsMeasuring)
        Measure();
}

bool MeasurementRun::Measure()
{
    const double t0 = device_.GetTime();
    double t = t0;
    do {
        t = device_.GetTime();
        CurrSum_ += device_.PotentiostatGetCurrent();
        ++ReadingCount_;
        flags_.Reading(device_.ReadingAtFullScale());
        if (!(t > data_.PointCount * sweep_.MeasPeriod))
            continue;

        // The store was sized for the run; a run that would leave it stops.
        if (data_.PointCount < 0 ||
            static_cast<std::size_t>(data_.PointCount) >= data_.Points.size()) {
            Stop();
            return false;
        }
        DataPoint &point = data_.Points[static_cast<std::size_t>(data_.PointCount)];
        point.Current = CurrSum_ / ReadingCount_;
        FlagPoint(static_cast<std::size_t>(data_.PointCount));
        listener_.SetPanel(RunListener::Panel7,
                           FixedText(point.Potential * 1000, limits_.PotentialDigits) +
                               QStringLiteral(" mV"));
        listener_.SetPanel(RunListener::Panel8, CurrentText(point.Current));
        listener_.SetPanel(RunListener::Panel3, QString::number(data_.PointCount));
        listener_.DrawPoint(point.Potential, point.Current);
        listener_.SetPanel(RunListener::Panel4,
                           QStringLiteral(" Reading per point: ") + QString::number(ReadingCount_));
        CurrSum_ = 0;
        ReadingCount_ = 0;

        if (data_.PointCount + 1 >= data_.PlannedPoints) {
            Completed_ = true;
            Stop();
            return false;
        }
        ++data_.PointCount;
        ++LegStep_;
        if (LegStep_ == LegSteps_)
            ChangeSweepDirection();
        if (LegNumber_ > LastLeg()) {
            Completed_ = true;
            KeepSpareSlotOfThisRun();
            Stop();
            return false;
        }
        const auto index = static_cast<std::size_t>(data_.PointCount);
        data_.Points[index].Potential = NextPotential(data_.Points[index - 1].Potential);
        device_.PotentiostatSetPotential(data_.Points[index].Potential);
        // This step was due when the point before it was: at the end of its period.
        flags_.StepApplied(t - (data_.PointCount - 1) * sweep_.MeasPeriod);
    } while (KeepReading(t0, t));
    return true;
}

// A tick reads for its budget, but one whose budget would run out before
// the next step is due ends already in the middle of the period: the
// window's own work between two ticks (a repaint, a tooltip) then has half
// a period to finish in before the step, instead of falling wherever the
// budget ran out, which with 10 ms points and 110 ms ticks is just when a
// step is due, and makes that step late.
bool MeasurementRun::KeepReading(double t0, double t) const
{
    if (!(t - t0 < TickBudget))
        return false;
    const double due = data_.PointCount * sweep_.MeasPeriod;
    return !(due - t0 >= TickBudget && due - t <= 0.5 * sweep_.MeasPeriod);
}

void MeasurementRun::FlagPoint(std::size_t index)
{
    const std::uint8_t flags = flags_.Close(data_.PointCount, ReadingCount_, sweep_.MeasPeriod);
    if (index < data_.PointFlags.size())
        data_.PointFlags[index] = flags;
    data_.MostLateStep = flags_.MostLate();
    const bool clipped = (flags & pfClipped) != 0;
    if (clipped != beyondRangeShown_) {
        beyondRangeShown_ = clipped;
        listener_.SetPanel(RunListener::Panel5,
                           clipped ? kCurrentBeyondRange : QStringLiteral("Measuring"));
    }
}

void MeasurementRun::ChangeSweepDirection()
{
    ++LegNumber_;
    if (LegTo_ == limits_.MaxPotential) {
        LegFrom_ = limits_.MaxPotential;
        LegTo_ = limits_.MinPotential;
    } else {
        LegFrom_ = limits_.MinPotential;
        LegTo_ = limits_.MaxPotential;
    }
    if (LegNumber_ == LastLeg())
        LegTo_ = limits_.EndPotential;
    sweep_.PotStep = LegFrom_ > LegTo_ ? -std::fabs(sweep_.PotStep) : std::fabs(sweep_.PotStep);
    LegStep_ = 0;
    const std::size_t last = data_.PointCount > 0 ? static_cast<std::size_t>(data_.PointCount - 1) : 0;
    LegSteps_ = LegStepCount(LegTo_ - data_.Points[last].Potential, sweep_.PotStep);
    TurnIfLegEnded();
}

double MeasurementRun::NextPotential(double previous) const
{
    // The last point of a leg lies on its target, also when the step does not
    // divide the way there and whatever the additions have accumulated. A
    // leg turned by hand away from its target just takes its steps.
    const double toTarget = LegTo_ - previous;
    if (LegStep_ + 1 == LegSteps_ && toTarget * sweep_.PotStep > 0)
        return LegTo_;
    return previous + sweep_.PotStep;
}

void MeasurementRun::TurnIfLegEnded()
{
    // A leg of no steps could never satisfy LegStep == LegSteps (LegStep is at
    // least 1 when compared): it would run past its target to the planned-point
    // limit. Such a leg is over before it starts.
    if (LegSteps_ == 0 && LegNumber_ <= LastLeg())
        ChangeSweepDirection();
}

// The slot after the last point is the spare last line of a data file. A
// slot this run never closed still holds whatever the store held before (a
// point of an earlier measurement): it takes a copy of the last point.
void MeasurementRun::KeepSpareSlotOfThisRun()
{
    const auto slot = static_cast<std::size_t>(std::max(data_.PointCount, 0));
    if (slot > 0 && slot < data_.Points.size())
        data_.Points[slot] = data_.Points[slot - 1];
}

void MeasurementRun::Stop()
{
    // A run that completed on its planned points closed its last slot.
    if (!Completed_)
        KeepSpareSlotOfThisRun();
    const double elapsed = device_.GetTime();
    device_.TimerStop();
    if (!listener_.StopOnChecked())
        device_.PotentiostatOff();
    data_.RunState = rsIdle;
    const bool tooFast = 0.99 * elapsed > data_.PointCount * sweep_.MeasPeriod;
    listener_.RunStopped(tooFast);
}

void MeasurementRun::TurnAfterNextPoint()
{
    if (Running())
        LegSteps_ = LegStep_ + 1;
}

QString MeasurementRun::CurrentText(double amperes) const
{
    return FixedText(amperes / limits_.CurrentUnitFactor, limits_.CurrentDigits) + QLatin1Char(' ') +
           listener_.CurrentUnitText();
}

} // namespace redox
