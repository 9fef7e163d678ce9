/*
 * Finds the limits the plot scales to. A potential axis uses the sweep's limits unchanged. A time
 * axis replaces the x range with 0 to an end time, writes that end into the texts and leaves the
 * current limits as the sweep's.
 */
#include "graph/PlotAxis.h"

#include "common/NumberText.h"
#include "measurement/Experiment.h"
#include "technique/Technique.h"

#include <algorithm>
#include <cmath>

namespace redox
{

SweepLimits PlottedLimits(const Experiment &e, LimitTexts &texts)
{
    SweepLimits limits = e.Limits();
    const Technique &technique = e.UsedTechnique();
    if (technique.X().quantity != XQuantity::Time)
        return limits;
    const DataSet &data = e.Data();
    // Only points both counted and stored are read, and a negative count reads as none.
    const auto count = std::min(std::size_t(std::max(data.PointCount, 0)), data.Points.size());
    double end = count > 1 ? data.Points[count - 1].Potential : 0;
    // The plan counts only when it reports no problem; for example, 500 planned points at a 0.02 s
    // period give a 10 s axis, unless stored points already reach further.
    if (const RunPlan plan = technique.Plan(e.Sweep(), e.Limits(), false); plan.problem.isEmpty())
        end = std::max(end, plan.plannedPoints * plan.period);
    // A zero, negative, NaN or infinite end falls back to 1 s, so the axis keeps a span.
    if (!(end > 0) || !std::isfinite(end))
        end = 1;
    limits.MinPotential = 0;
    limits.MaxPotential = end;
    limits.MaxAbsPotential = end;
    limits.PotentialDigits = std::uint8_t(DigitsRule(end, 1));
    texts.PotMin = QStringLiteral("0");
    texts.PotMax = FixedText(end, limits.PotentialDigits);
    return limits;
}

} // namespace redox
