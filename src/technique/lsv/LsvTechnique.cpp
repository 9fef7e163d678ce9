/*
 * Describes linear sweep voltammetry to the rest of the program: its entry fields, the checks that
 * turn the entered numbers into a run plan or a refusal, a LinearSweep program, a StepAverage
 * sampler, and the axis, limit texts and cycle numbering of its data. Plan and Program read the
 * same numbers, Own[Start], Own[End], PotStep and SweepSpeed. A plan Plan accepts therefore counts
 * the points of the leg Program walks.
 */
#include "technique/lsv/LsvTechnique.h"

#include "common/NumberText.h"
#include "measurement/SweepEntryNotices.h"
#include "measurement/Experiment.h"
#include "measurement/StepAverage.h"
#include "measurement/SweepEdits.h"
#include "measurement/SweepLimits.h"
#include "technique/OwnNumber.h"
#include "technique/PlanTexts.h"
#include "technique/cv/CvPlan.h"
#include "technique/lsv/LinearSweep.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// The speed and the step are the sweep's own numbers, taken by the rules
// cyclic voltammetry's entries have, so that the period follows from both.
const TechniqueField kLsvFields[] = {
    {MethodField{}, "LSV start", "LSV start=", "Potential start", "mV", "0",
     TakeOwnNumber<LsvTechnique::Start, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "LSV end", "LSV end=", "Potential end", "mV", "800",
     TakeOwnNumber<LsvTechnique::End, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "LSV speed", "LSV speed=", "Sweep speed", "mV/s", "100",
     SweepEditChange, SweepSpeedNotice, true},
    {MethodField{}, "LSV step", "LSV step=", "Potential step", "mV", "1",
     PotStepEditChange, PotStepNotice, true},
};

} // namespace

QString LsvTechnique::Key() const
{
    return QStringLiteral("lsv");
}

QString LsvTechnique::Name() const
{
    return QStringLiteral("Linear sweep voltammetry");
}

std::span<const TechniqueField> LsvTechnique::Fields() const
{
    return kLsvFields;
}

RunPlan LsvTechnique::Plan(const SweepParameters &numbers, const SweepLimits &, bool) const
{
    // Writing the check as !(x > 0) refuses a NaN speed as well as zero and negative ones, and
    // isfinite catches infinity.
    if (!(numbers.SweepSpeed > 0) || !std::isfinite(numbers.SweepSpeed))
        return RefusedPlan(QStringLiteral("Enter a sweep speed greater than 0 mV/s."));
    // Only a zero, NaN or infinite step refuses here. A negative step passes, since the period
    // below and LinearSweep both use its magnitude.
    if (!(numbers.PotStep != 0) || !std::isfinite(numbers.PotStep))
        return RefusedPlan(QStringLiteral("Enter a potential step greater than 0 mV."));
    const double start = numbers.Own[Start], end = numbers.Own[End];
    if (start == end)
        return RefusedPlan(QStringLiteral("Enter different start and end potentials: the sweep "
                                          "has no points between them."));
    // The period per point is the time the sweep takes to cover one step. For example, 1 mV at 100
    // mV/s gives 0.01 s. A speed small enough to overflow the division is refused next.
    const double period = std::abs(numbers.PotStep / numbers.SweepSpeed);
    if (!std::isfinite(period))
        return RefusedPlan(QStringLiteral("The measurement period is too long: enter a higher "
                                          "sweep speed or a smaller potential step."));
    // The start point, a point per step, and the slot the run ends on.
    const double points = LegStepCount(end - start, numbers.PotStep) + 2.0;
    // A leg that LegStepCount counts as 800 steps needs 802 points, and anything above
    // MaxRunPoints is refused.
    if (!(points <= MaxRunPoints))
        return RefusedPlan(QStringLiteral("The sweep needs %1 points (%2 of memory), more than "
                                          "the %3 one run can hold: enter a larger potential "
                                          "step.")
                               .arg(PointCountText(points), PointMemoryText(points),
                                    PointCountText(MaxRunPoints)));
    // The period must be long enough for the instrument's timer to pace it.
    if (!PeriodCanBePaced(period))
        return RefusedPlan(QStringLiteral("The measurement period of %1 is shorter than the %2 "
                                          "the instrument's timer counts: enter a lower sweep "
                                          "speed or a larger potential step.")
                               .arg(PeriodText(period), PeriodText(MinMeasPeriod)));
    // The refusal text is empty and the count is at most MaxRunPoints, so the plan carries the
    // point count and the period per point.
    RunPlan plan{QString(), static_cast<std::int32_t>(points)};
    plan.period = period;
    return plan;
}

std::unique_ptr<PotentialProgram> LsvTechnique::Program(const SweepParameters &numbers,
                                                        const SweepLimits &, bool) const
{
    // Nothing is checked here: numbers that Plan would refuse still build a program.
    return std::make_unique<LinearSweep>(numbers.Own[Start], numbers.Own[End], numbers.PotStep);
}

std::unique_ptr<PointSampler> LsvTechnique::Sampler() const
{
    return std::make_unique<StepAverage>();
}

XAxis LsvTechnique::X() const
{
    return XAxis{XQuantity::Potential, "Potential", "mV"};
}

void LsvTechnique::PotentialTexts(const Experiment &e, LimitTexts &texts) const
{
    // The numbers in force, which a text not taken leaves as they were: the
    // instrument's range must cover the potentials the run applies.
    const double start = e.Sweep().Own[Start], end = e.Sweep().Own[End];
    // Start and end keep the direction of the sweep, while min and max order them. For example,
    // start 800 and end 0 give a minimum of 0 and a maximum of 800.
    texts.PotStart = MillivoltText(start);
    texts.PotEnd = MillivoltText(end);
    texts.PotMin = MillivoltText(std::min(start, end));
    texts.PotMax = MillivoltText(std::max(start, end));
}

void LsvTechnique::NumberCycles(DataSet &data) const
{
    // The sweep is a single leg, so the whole data set is numbered as one cycle.
    NumberAsOneCycle(data);
}

} // namespace redox
