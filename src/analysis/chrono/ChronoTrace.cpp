#include "analysis/chrono/ChronoTrace.h"

#include <algorithm>
#include <cmath>

namespace redox
{

int StepOf(const ChronoTrace &trace, double time)
{
    int step = -1;
    for (std::size_t k = 0; k < trace.steps.size(); ++k) {
        // Times summed from intervals land a rounding off the step they
        // end at; such a point still closes the interval before it.
        const double at = trace.steps[k];
        if (time > at + 1e-9 * std::max(1.0, std::abs(at)))
            step = int(k);
    }
    return step;
}

} // namespace redox
