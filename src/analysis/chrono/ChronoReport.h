#pragma once

#include "analysis/chrono/ChronoTrace.h"

#include <QString>

namespace redox
{

// The range of the fits, in s after each step: the Cottrell plot and the
// forward Anson plot after the first step, the reverse Anson plot after
// the second.
struct ChronoRange {
    double from = 0.1, to = 1;
};

// What the chronoamperometry window shows of a run, as lines of text: the
// Cottrell plot over the range with D from its slope, the Anson plots with
// D and the intercepts split into the double layer's charge and nFAΓ, and
// the double-step ratio beside its value for a stable product. A part that
// the run cannot give (no second step, too few points in the range) says
// why instead of its numbers.
QString ChronoReport(const ChronoTrace &trace, ChronoRange range, const ElectrodeAmount &amount);

} // namespace redox
