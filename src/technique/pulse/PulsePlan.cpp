/*
 * Planning steps the two pulse techniques share. These turn a problem text and a PulseStaircase
 * into a run plan, work out the potential limit texts including the phases' offsets, and store a
 * point's period together with its display text.
 */
#include "technique/pulse/PulsePlan.h"

#include "common/NumberText.h"
#include "measurement/SweepLimits.h"
#include "technique/PlanTexts.h"

#include <algorithm>
#include <cmath>

namespace redox
{

RunPlan PulsePlan(const QString &problem, const PulseStaircase &staircase)
{
    if (!problem.isEmpty())
        return RefusedPlan(problem);
    // The start point and every further step's point, and the slot the run
    // ends on.
    const double points = staircase.steps + 2.0;
    if (!(points <= MaxRunPoints))
        return RefusedPlan(QStringLiteral("The run needs %1 points (%2 of memory), more than the "
                                          "%3 one run can hold: enter a larger potential step.")
                               .arg(PointCountText(points), PointMemoryText(points),
                                    PointCountText(MaxRunPoints)));
    RunPlan plan{QString(), static_cast<std::int32_t>(points)};
    // A point lasts both of its phases. A 10 Hz square wave gives 0.05 + 0.05 = 0.1 s.
    plan.period = staircase.duration[0] + staircase.duration[1];
    return plan;
}

void PulsePotentialTexts(const PulseStaircase &s, LimitTexts &texts)
{
    const double start = s.initial, end = s.initial + s.steps * s.step;
    const double low = std::min(start, end), high = std::max(start, end);
    // Including 0.0 keeps the staircase's own potentials inside the range. Square wave offsets of
    // +25 and -25 mV widen it by 25 mV on each side, and a negative differential pulse amplitude
    // lowers only the minimum.
    const auto [lowOffset, highOffset] = std::minmax({0.0, s.offset[0], s.offset[1]});
    texts.PotStart = MillivoltText(start);
    texts.PotEnd = MillivoltText(end);
    texts.PotMin = MillivoltText(low + lowOffset);
    texts.PotMax = MillivoltText(high + highOffset);
}

void TakePulsePeriod(double seconds, SweepParameters &numbers, QString &periodText)
{
    numbers.MeasPeriod = seconds;
    // The period is always stored, but the text changes only for a positive, finite value, so a
    // bad entry leaves the last text in place.
    if (seconds > 0 && std::isfinite(seconds))
        periodText = QStringLiteral("Measurement period: ") + PeriodText(seconds);
}

} // namespace redox
