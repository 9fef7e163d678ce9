#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace redox
{

// The ticks of an axis: a round step (1, 2 or 5 times a power of ten), the
// values at its multiples from one end to the other (both ends included
// when they fall on a step, so the last tick is never lost to rounding),
// and the decimals that tell them apart.
struct AxisTicks {
    double Step = 0;
    std::vector<double> Values;
    int Decimals = 0;
};

// Ticks with the smallest round step that gives at most `maxIntervals`
// steps between lo and hi. Empty for an axis with no usable span.
AxisTicks RoundTicks(double lo, double hi, int maxIntervals);

// Ticks for an axis `lengthPx` long whose labels need `extent(text)` pixels
// along it: the smallest round step whose labels stand at least `gapPx`
// apart. At least the two ends' labels stand when the axis is too short for
// more.
AxisTicks FittingTicks(double lo, double hi, double lengthPx,
                       const std::function<double(const QString &)> &extent, double gapPx);

// A tick value as printed: fixed decimals, a true minus sign, never "-0".
QString TickText(double value, int decimals);

// Decimals that show a step: none for a whole one, one for 0.5 or 0.2.
int StepDecimals(double step);

} // namespace redox
