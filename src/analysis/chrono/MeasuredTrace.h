#pragma once

#include "analysis/chrono/ChronoTrace.h"

namespace redox
{

class Experiment;

// The chronoamperogram a document holds as the analyses take it: its points'
// times and currents (each the current at its time), and when each step
// began, as the run cut the steps to whole sampling intervals. Empty for a
// document of another technique.
ChronoTrace MeasuredTrace(const Experiment &experiment);

} // namespace redox
