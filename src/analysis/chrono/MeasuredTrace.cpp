/*
 * Builds a ChronoTrace from a chronoamperometry experiment. Step start times come from each
 * planned duration cut down to whole measurement periods, and each point's stored potential field
 * is read as its time.
 */
#include "analysis/chrono/MeasuredTrace.h"

#include "measurement/Experiment.h"
#include "technique/Techniques.h"
#include "technique/ca/CaTechnique.h"

#include <algorithm>
#include <cmath>

namespace redox
{

ChronoTrace MeasuredTrace(const Experiment &e)
{
    ChronoTrace trace;
    // Any other technique gives an empty trace.
    if (&e.UsedTechnique() != TechniqueByKey(u"ca"))
        return trace;
    const SweepParameters &numbers = e.Sweep();
    const double interval = numbers.MeasPeriod;
    // The run lasts each step for its whole intervals, as its plan counts them.
    double begin = 0;
    for (int s = 0; s < CaTechnique::MaxSteps; ++s) {
        const double duration = numbers.Own[CaTechnique::StepDuration(s)];
        // The factor 1e-9 keeps a duration that is an exact multiple (for example 1 s at 0.1 s
        // gives 10) from rounding down to 9.
        const double points = interval > 0 ? std::floor(duration / interval * (1 + 1e-9)) : 0;
        // A step shorter than one interval, or any step when the interval is not positive, adds no
        // step time.
        if (!(points >= 1))
            continue;
        trace.steps.push_back(begin);
        begin += points * interval;
    }
    const DataSet &data = e.Data();
    // A negative point count is treated as 0, and the count is capped at the stored points.
    const auto count = std::min(std::size_t(std::max(data.PointCount, 0)), data.Points.size());
    for (std::size_t k = 0; k < count; ++k) {
        trace.time.push_back(data.Points[k].Potential);
        trace.current.push_back(data.Points[k].Current);
    }
    return trace;
}

} // namespace redox
