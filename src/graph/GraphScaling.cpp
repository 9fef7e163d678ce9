/*
 * Turns the sweep's limits into the graph's axis ends, pixel scales and decimals. It also gives
 * the grid interval and the display smoothing weight. XYFactors updates a GraphState and its
 * AxisLabels in place for a sized plot; UnscaledGraph gives the same axes with zero scales.
 */
#include "graph/GraphScaling.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

namespace
{

// The plot scales an axis by pixels per unit, which must be a number too.
bool ScalableSpan(double a, double b, int pixels)
{
    // Also rejects spans so small that pixels per unit overflows to infinity.
    return UsableSpan(a, b) && std::isfinite(pixels / (b - a));
}

} // namespace

void XYFactors(const SweepLimits &limits, const LimitTexts &texts, int width, int height,
               GraphState &graph, AxisLabels &labels)
{
    labels.Label7 = texts.PotMin;
    labels.Label8 = texts.PotMax;

    // Leaves the graph and the current labels untouched; only the potential labels follow the
    // texts.
    if (!ScalableSpan(limits.MinPotential, limits.MaxPotential, width))
        return;

    graph.PotentialAxisMin = limits.MinPotential;
    graph.PotentialAxisMax = limits.MaxPotential;
    graph.PotentialScale = width / (graph.PotentialAxisMax - graph.PotentialAxisMin);
    graph.PotentialDigits = limits.PotentialDigits;

    labels.Label6 = texts.CurrMin;
    labels.Label5 = texts.CurrMax;

    graph.CurrentUnitFactor = limits.CurrentUnitFactor;
    graph.CurrentDigits = limits.CurrentDigits;
    graph.CurrentAxisMin = 0;
    graph.CurrentAxisMax = 1;
    if (ScalableSpan(limits.CurrentMin, limits.CurrentMax, height)) {
        graph.CurrentAxisMin = limits.CurrentMin;
        graph.CurrentAxisMax = limits.CurrentMax;
    }
    // Always finite here: either the checked limits or the 0 ... 1 fallback.
    graph.CurrentScale = height / (graph.CurrentAxisMax - graph.CurrentAxisMin);
}

GraphState UnscaledGraph(const SweepLimits &limits)
{
    GraphState graph;
    if (!UsableSpan(limits.MinPotential, limits.MaxPotential))
        return graph;
    graph.PotentialAxisMin = limits.MinPotential;
    graph.PotentialAxisMax = limits.MaxPotential;
    graph.PotentialDigits = limits.PotentialDigits;
    graph.CurrentUnitFactor = limits.CurrentUnitFactor;
    graph.CurrentDigits = limits.CurrentDigits;
    graph.CurrentAxisMin = limits.CurrentMin;
    graph.CurrentAxisMax = limits.CurrentMax;
    return graph;
}

double GridStep(double a, double b)
{
    double d = std::abs(b - a);
    if (!(d > 0) || !std::isfinite(d))
        return 0;
    double c = 1;
    // Brings d into 10 ... 100 and c tracks the factor. For 0 ... 0.37, d becomes 37 and c 100, so
    // the step is 2/100 = 0.02, or 18.5 intervals.
    while (d < 10) {
        d *= 10;
        c *= 10;
    }
    while (d >= 100) {
        d /= 10;
        c /= 10;
    }
    double s = 1 / c;
    if (d >= 20)
        s = 2 / c;
    if (d >= 50)
        s = 5 / c;
    if (!std::isfinite(s) || s == 0)
        return 0;
    return a > b ? -s : s;
}

double DampingCoefficient(QStringView dampingText, int unitIndex, double measPeriod)
{
    double d = StrToFloat(dampingText);
    switch (unitIndex) {
    case 0:
        d /= 100;
        break;
    case 1:
        // A time constant in ms: period 0.01 s and 100 ms give exp(−0.1) ≈ 0.905. A zero or
        // negative constant is left as typed and clamped below.
        if (d > 0)
            d = std::exp(-1000 * measPeriod / d);
        break;
    case 2:
        if (d > 0)
            d = std::exp(-measPeriod / d);
        break;
    default:
        break;
    }
    // Also maps NaN from unreadable text to 0.
    if (!(d >= 0))
        d = 0;
    if (d > 1)
        d = 1;
    return d;
}

} // namespace redox
