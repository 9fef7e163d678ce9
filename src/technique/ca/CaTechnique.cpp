/*
 * Defines chronoamperometry: a rest at one potential, then up to MaxSteps potential steps, each
 * sampled at a fixed interval. The fields' take functions convert typed mV and ms into volts and
 * seconds in SweepParameters. Rest values go to PrePot and PreTime, and step values go into Own
 * slots. PointsOfSteps turns step durations into whole point counts. Plan uses it to check and
 * size the run, and Program rebuilds the same step list from the same numbers to drive the
 * potential. Points are plotted against time, and all of them belong to cycle 1.
 */
#include "technique/ca/CaTechnique.h"

#include "common/NumberText.h"
#include "measurement/Experiment.h"
#include "measurement/SweepLimits.h"
#include "technique/OwnNumber.h"
#include "technique/PlanTexts.h"
#include "technique/ca/EndWindow.h"
#include "technique/ca/PotentialSteps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace redox
{

namespace
{

using Ca = CaTechnique;

// The rest is the run's hold before its first point.
bool TakeRestPotential(QStringView text, SweepParameters &numbers, QString &)
{
    // Typed in mV, stored in V: "250" becomes 0.25.
    const auto value = OwnNumberOf(text);
    if (value)
        numbers.PrePot = *value * 1e-3;
    return bool(value);
}

bool TakeRestTime(QStringView text, SweepParameters &numbers, QString &)
{
    const auto value = OwnNumberOf(text);
    if (value)
        numbers.PreTime = *value;
    return bool(value);
}

bool TakeInterval(QStringView text, SweepParameters &numbers, QString &period)
{
    const auto value = OwnNumberOf(text);
    // A zero or negative interval is still taken, with no period text; Plan refuses it.
    if (!value)
        return false;
    numbers.MeasPeriod = *value * 1e-3;
    if (numbers.MeasPeriod > 0)
        period = QStringLiteral("Measurement period: ") + PeriodText(numbers.MeasPeriod);
    return true;
}

// The steps' durations and potentials are plain numbers; whether they make
// a run is the plan's to say.
const TechniqueField kCaFields[] = {
    {MethodField{}, "CA rest potential", "CA rest potential=", "Rest potential", "mV", "0",
     TakeRestPotential, OwnNumberNotice, true},
    {MethodField{}, "CA rest time", "CA rest time=", "Rest time", "s", "2", TakeRestTime,
     OwnNumberNotice, true},
    {MethodField{}, "CA step 1 potential", "CA step 1 potential=", "Step 1 potential", "mV", "800",
     TakeOwnNumber<Ca::StepPotential(0), 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "CA step 1 duration", "CA step 1 duration=", "Step 1 duration", "s", "10",
     TakeOwnNumber<Ca::StepDuration(0), 1.0>, OwnNumberNotice, true},
    {MethodField{}, "CA step 2 potential", "CA step 2 potential=", "Step 2 potential", "mV", "0",
     TakeOwnNumber<Ca::StepPotential(1), 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "CA step 2 duration", "CA step 2 duration=", "Step 2 duration", "s", "0",
     TakeOwnNumber<Ca::StepDuration(1), 1.0>, OwnNumberNotice, true},
    {MethodField{}, "CA step 3 potential", "CA step 3 potential=", "Step 3 potential", "mV", "0",
     TakeOwnNumber<Ca::StepPotential(2), 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "CA step 3 duration", "CA step 3 duration=", "Step 3 duration", "s", "0",
     TakeOwnNumber<Ca::StepDuration(2), 1.0>, OwnNumberNotice, true},
    {MethodField{}, "CA sampling interval", "CA sampling interval=", "Sampling interval", "ms",
     "10", TakeInterval, OwnNumberNotice, true},
};

// The points of each step, or the reason the steps make no run.
struct StepPoints {
    // Only steps that yield at least one point, in field order.
    std::vector<PotentialSteps::Step> steps;
    double points = 0; // of all steps
    QString problem;
};

StepPoints PointsOfSteps(const SweepParameters &numbers)
{
    StepPoints out;
    const double interval = numbers.MeasPeriod;
    for (int s = 0; s < Ca::MaxSteps; ++s) {
        const double duration = numbers.Own[Ca::StepDuration(s)];
        // Step 1 must last; later steps may be 0 s and are then skipped. A NaN duration fails here
        // for step 1, and for a later step it yields no points and is skipped.
        if (duration < 0 || (s == 0 && !(duration > 0))) {
            out.problem = QStringLiteral("Enter a duration greater than 0 s for step %1.").arg(s + 1);
            return out;
        }
        // Whole intervals: a step of 1 s sampled every 300 ms lasts 0.9 s.
        const double points = std::floor(duration / interval * (1 + 1e-9));
        // The 1e-9 allowance lets 0.3 s at 0.1 s make 3 points although 0.3/0.1 is
        // 2.9999999999999996; a positive step that still floors to 0 is refused.
        if (duration > 0 && !(points >= 1)) {
            out.problem = QStringLiteral("Step %1 is shorter than the sampling interval: enter a "
                                         "longer step or a shorter sampling interval.")
                              .arg(s + 1);
            return out;
        }
        // Reached for a later step of 0 s or NaN.
        if (!(points >= 1))
            continue;
        // The total stays unclamped so that Plan sees the true size.
        out.points += points;
        // A count beyond any store is held just above it: the plan refuses
        // the run by the total.
        out.steps.push_back({numbers.Own[Ca::StepPotential(s)],
                             std::int32_t(std::min(points, double(MaxRunPoints) + 1))});
    }
    return out;
}

} // namespace

// The key stored in data files and matched by TechniqueByKey.
QString CaTechnique::Key() const
{
    return QStringLiteral("ca");
}

QString CaTechnique::Name() const
{
    return QStringLiteral("Chronoamperometry");
}

std::span<const TechniqueField> CaTechnique::Fields() const
{
    return kCaFields;
}

RunPlan CaTechnique::Plan(const SweepParameters &numbers, const SweepLimits &, bool) const
{
    const double interval = numbers.MeasPeriod;
    // NaN and infinity fail here, before PointsOfSteps divides by the interval.
    if (!(interval > 0) || !std::isfinite(interval))
        return RefusedPlan(QStringLiteral("Enter a sampling interval greater than 0 ms."));
    if (!PeriodCanBePaced(interval))
        return RefusedPlan(QStringLiteral("The sampling interval of %1 is shorter than the %2 "
                                          "the instrument's timer counts: enter a longer "
                                          "sampling interval.")
                               .arg(PeriodText(interval), PeriodText(MinMeasPeriod)));
    // The negated test also refuses NaN.
    if (!(numbers.PreTime >= 0))
        return RefusedPlan(QStringLiteral("Enter a rest time of 0 s or more."));
    const StepPoints steps = PointsOfSteps(numbers);
    if (!steps.problem.isEmpty())
        return RefusedPlan(steps.problem);
    // The start point, every step's points, and the slot the run ends on.
    const double points = steps.points + 2;
    // Example: one 10 s step at 10 ms gives 1000 step points, so 1002 in all.
    if (!(points <= MaxRunPoints))
        return RefusedPlan(QStringLiteral("The steps need %1 points (%2 of memory), more than the "
                                          "%3 one run can hold: enter a longer sampling interval "
                                          "or shorter steps.")
                               .arg(PointCountText(points), PointMemoryText(points),
                                    PointCountText(MaxRunPoints)));
    // The cast is in range because points has passed the MaxRunPoints check.
    RunPlan plan{QString(), static_cast<std::int32_t>(points)};
    // Every point of every step lasts one sampling interval.
    plan.period = interval;
    plan.holdPotential = numbers.PrePot;
    plan.holdSeconds = numbers.PreTime;
    return plan;
}

std::unique_ptr<PotentialProgram> CaTechnique::Program(const SweepParameters &numbers,
                                                       const SweepLimits &, bool) const
{
    // Rebuilds the steps from the same numbers as Plan. The problem text is not checked here, so
    // numbers that Plan refuses yield the steps gathered before the failure.
    return std::make_unique<PotentialSteps>(PointsOfSteps(numbers).steps);
}

std::unique_ptr<PointSampler> CaTechnique::Sampler() const
{
    return std::make_unique<EndWindow>();
}

XAxis CaTechnique::X() const
{
    // The store's first column holds each point's time in s, not a potential.
    return XAxis{XQuantity::Time, "Time", "s"};
}

void CaTechnique::PotentialTexts(const Experiment &e, LimitTexts &texts) const
{
    // The potentials the cell sees, as the numbers in force give them: the
    // rest and every step that lasts.
    const SweepParameters &numbers = e.Sweep();
    // Starting from the rest potential means low and high include it. Example: rest 0 mV, step 1
    // at 800 mV for 10 s, steps 2 and 3 of 0 s give start 0, end 800, min 0, max 800.
    double end = numbers.PrePot, low = end, high = end;
    for (int s = 0; s < MaxSteps; ++s) {
        if (!(numbers.Own[StepDuration(s)] > 0))
            continue;
        end = numbers.Own[StepPotential(s)];
        low = std::min(low, end);
        high = std::max(high, end);
    }
    texts.PotStart = MillivoltText(numbers.PrePot);
    texts.PotEnd = MillivoltText(end);
    texts.PotMin = MillivoltText(low);
    texts.PotMax = MillivoltText(high);
}

void CaTechnique::NumberCycles(DataSet &data) const
{
    // Every point is numbered cycle 1.
    NumberAsOneCycle(data);
}

} // namespace redox
