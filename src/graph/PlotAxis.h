#pragma once

#include "measurement/SweepLimits.h"

namespace redox
{

class Experiment;

// The limits the plot is scaled to, and the texts of its x axis' ends. A
// voltammogram's are the sweep's; a time-based technique's x axis runs from
// 0 to the last point's time, or before there are points to the end of the
// run its plan gives, its currents as the sweep's.
SweepLimits PlottedLimits(const Experiment &experiment, LimitTexts &texts);

} // namespace redox
