/*
 * Chooses axis ticks at round steps of 1, 2 or 5 times a power of ten and formats their labels.
 * RoundTicks takes the smallest round step that gives at most a set number of intervals.
 * FittingTicks starts at twenty intervals and widens the step with NextRoundStep until the labels,
 * measured by the caller, stand far enough apart; failing that, it falls back to the two ends.
 * TicksOfStep lists the step's multiples within the range, and StepDecimals picks the decimals
 * they print with.
 */
#include "figure/Ticks.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// The round steps from the one below `span / maxIntervals` upwards.
double RoundStepAtLeast(double wanted)
{
    // For example, wanted 0.37 gives decade 0.1; 0.1 and 0.2 are too small, so 0.5 is returned.
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= wanted * (1 - 1e-9))
            return m * decade;
    return 10 * decade;
}

double NextRoundStep(double step)
{
    // The 1e-9 stops an exact power of ten being put one decade low by log rounding. Then 1 goes
    // to 2, 2 to 5, and 5 to 10.
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / decade;
    if (m < 1.5)
        return 2 * decade;
    if (m < 3.5)
        return 5 * decade;
    return 10 * decade;
}

AxisTicks TicksOfStep(double lo, double hi, double step)
{
    AxisTicks ticks;
    ticks.Step = step;
    ticks.Decimals = StepDecimals(step);
    // A tick within a millionth of a step of an end counts as on it.
    const double first = std::ceil(lo / step - 1e-6);
    // For example, lo 0.3, hi 2.1 and step 0.5 give k from 1 to 4: the ticks 0.5, 1, 1.5 and 2.
    const double last = std::floor(hi / step + 1e-6);
    for (double k = first; k <= last; ++k)
        ticks.Values.push_back(k * step);
    return ticks;
}

} // namespace

int StepDecimals(double step)
{
    const double s = std::fabs(step);
    if (!(s > 0) || !std::isfinite(s))
        return 0;
    int decimals = 0;
    // Adds decimals until the step scaled by that power of ten is whole, at most 12: 0.25 gives 2.
    while (decimals < 12 && std::fabs(s * std::pow(10.0, decimals) -
                                      std::nearbyint(s * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return decimals;
}

QString TickText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(u'-')) {
        // A value that rounds to zero is written without a sign.
        if (text.mid(1).toDouble() == 0)
            return text.mid(1);
        // Puts the minus sign U+2212 in place of the hyphen.
        text[0] = QChar(0x2212);
    }
    return text;
}

AxisTicks RoundTicks(double lo, double hi, int maxIntervals)
{
    if (lo > hi)
        std::swap(lo, hi);
    const double span = hi - lo;
    // Turns away infinite ends, a zero span, and a span too small beside the values' size to hold
    // distinct ticks.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(span > 0) ||
        span < 1e-12 * std::max(std::fabs(lo), std::fabs(hi)))
        return {};
    return TicksOfStep(lo, hi, RoundStepAtLeast(span / std::max(1, maxIntervals)));
}

AxisTicks FittingTicks(double lo, double hi, double lengthPx,
                       const std::function<double(const QString &)> &extent, double gapPx)
{
    if (lo > hi)
        std::swap(lo, hi);
    AxisTicks ticks = RoundTicks(lo, hi, 20);
    if (ticks.Values.empty() || !(lengthPx > 0))
        return ticks;
    // Step × perUnit is the pixel distance between neighbouring ticks, which is compared against
    // the widest label plus the gap.
    const double perUnit = lengthPx / (hi - lo);
    for (int tries = 0; tries < 40; ++tries) {
        double widest = 0;
        for (double v : ticks.Values)
            widest = std::max(widest, extent(TickText(v, ticks.Decimals)));
        if (ticks.Step * perUnit >= widest + gapPx)
            return ticks;
        const AxisTicks wider = TicksOfStep(lo, hi, NextRoundStep(ticks.Step));
        // Stops widening once fewer than two ticks would remain.
        if (wider.Values.size() < 2)
            break;
        ticks = wider;
    }
    // Not even two round ticks fit apart: the ends alone, as wide as the axis.
    AxisTicks ends;
    ends.Step = hi - lo;
    // The two end labels take the decimals of the last step tried, at most 6.
    ends.Decimals = std::min(6, std::max(0, StepDecimals(ticks.Step)));
    ends.Values = {lo, hi};
    return ends;
}

} // namespace redox
