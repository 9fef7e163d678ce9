#include "technique/cv/CvPlan.h"

#include "common/NumberText.h"
#include "measurement/SweepLimits.h"
#include "technique/PlanTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

std::int32_t LegStepCount(double distance, double step)
{
    distance = std::abs(distance);
    if (distance == 0)
        return 0;
    const std::int64_t steps = Round(distance / std::abs(step));
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(steps, 1, std::numeric_limits<std::int32_t>::max()));
}

RunPlan PlanRun(const SweepParameters &sweep, const SweepLimits &limits, bool startMax)
{
    if (!(sweep.SweepSpeed > 0) || !std::isfinite(sweep.SweepSpeed))
        return RefusedPlan(QStringLiteral("Enter a sweep speed greater than 0 mV/s."));
    if (!(sweep.PotStep != 0) || !std::isfinite(sweep.PotStep))
        return RefusedPlan(QStringLiteral("Enter a potential step greater than 0 mV."));
    if (sweep.Cycles < 1)
        return RefusedPlan(QStringLiteral("Enter a number of cycles of at least 1."));

    const double period = std::abs(sweep.PotStep / sweep.SweepSpeed);
    if (!std::isfinite(period) || !std::isfinite(sweep.MeasPeriod))
        return RefusedPlan(QStringLiteral("The measurement period is too long: enter a higher sweep "
                                      "speed or a smaller potential step."));

    const double span = std::abs(limits.MaxPotential - limits.MinPotential);
    const double step = std::abs(sweep.PotStep);
    const double legs = 2.0 * sweep.Cycles + 1;
    if (!(span > 0))
        return RefusedPlan(QStringLiteral("Enter different potentials for Min and Max: the sweep has "
                                      "no points between them."));
    // Half a point rounds to the even neighbour 0: a store of no slots.
    const double planned = static_cast<double>(Round(span * legs / step));
    if (!(planned >= 1))
        return RefusedPlan(QStringLiteral("The potential step is larger than the sweep between Min "
                                      "and Max allows: enter a smaller potential step."));

    // The first leg holds its start point besides its steps; the last leg
    // leaves the vertex the first leg did not go to. One slot more than the
    // legs fill lets the run end by its leg count, as a normal run does, so
    // that its last point is a counted point and not the unfinished slot.
    const double firstVertex = startMax ? limits.MaxPotential : limits.MinPotential;
    const double otherVertex = startMax ? limits.MinPotential : limits.MaxPotential;
    const double legPoints = LegStepCount(firstVertex - limits.StartPotential, step) + 1.0 +
                             (legs - 2) * LegStepCount(span, step) +
                             LegStepCount(limits.EndPotential - otherVertex, step);
    const double points = std::max(planned, legPoints + 1);
    if (!(points <= MaxRunPoints))
        return RefusedPlan(QStringLiteral("The sweep needs %1 points (%2 of memory), more than the %3 "
                                      "one run can hold: enter a larger potential step or fewer "
                                      "cycles.")
                           .arg(PointCountText(points), PointMemoryText(points), PointCountText(MaxRunPoints)));
    if (!PeriodCanBePaced(period) || !PeriodCanBePaced(sweep.MeasPeriod))
        return RefusedPlan(QStringLiteral("The measurement period of %1 is shorter than the %2 the "
                                      "instrument's timer counts: enter a lower sweep speed or a "
                                      "larger potential step.")
                           .arg(PeriodText(period), PeriodText(MinMeasPeriod)));
    RunPlan plan{QString(), static_cast<std::int32_t>(points)};
    plan.period = sweep.MeasPeriod;
    plan.holdPotential = sweep.PrePot;
    plan.holdSeconds = sweep.PreTime;
    return plan;
}

} // namespace redox
