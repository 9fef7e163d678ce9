#include "graph/GraphScaling.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

double CurrentUnitFactorOf(int unitIndex)
{
    static constexpr double factors[] = {1e-12, 1e-9, 1e-6, 1e-3, 1};
    if (unitIndex < 0 || unitIndex >= int(std::size(factors)))
        return factors[0];
    return factors[unitIndex];
}

int DigitsRule(double m, double r)
{
    int digits = 3;
    if (m > 10) {
        do {
            m /= 10;
            --digits;
        } while (m > 10 && digits != 0);
    }
    if (m <= 1) {
        do {
            m *= 10;
            ++digits;
        } while (m <= 1 && digits < 6);
    }
    if (r < 0.1) {
        do {
            r *= 10;
            ++digits;
        } while (r < 0.1 && digits < 5);
    }
    return digits;
}

namespace
{

// An axis needs ends that differ by a span a number can hold, and a scale
// (pixels per unit) that is a number too.
bool UsableSpan(double a, double b, int pixels)
{
    const double span = b - a;
    return a != b && std::isfinite(span) && span != 0 && std::isfinite(pixels / span);
}

} // namespace

void XYFactors(const AxisTexts &texts, double potStep, int width, int height, GraphState &graph,
               AxisLabels &labels)
{
    labels.Label7 = texts.PotMin;
    labels.Label8 = texts.PotMax;

    graph.StartPotential = StrToFloat(texts.PotStart) * 0.001;
    graph.EndPotential = StrToFloat(texts.PotEnd) * 0.001;
    graph.MinPotential = StrToFloat(texts.PotMin) * 0.001;
    graph.MaxPotential = StrToFloat(texts.PotMax) * 0.001;

    if (!UsableSpan(graph.MinPotential, graph.MaxPotential, width))
        return;

    graph.PotentialAxisMin = graph.MinPotential;
    graph.PotentialAxisMax = graph.MaxPotential;
    const double potentialSpan = graph.PotentialAxisMax - graph.PotentialAxisMin;
    graph.PotentialScale = width / potentialSpan;
    const double maxAbsPotential =
        std::max(std::abs(graph.PotentialAxisMin), std::abs(graph.PotentialAxisMax));
    graph.PotentialDigits =
        std::uint8_t(DigitsRule(1000 * maxAbsPotential, std::abs(potentialSpan) / maxAbsPotential));
    graph.MaxAbsPotential = maxAbsPotential;

    labels.Label6 = texts.CurrMin;
    labels.Label5 = texts.CurrMax;

    // The unit factor always follows the unit box, so that shown currents
    // carry the unit whose text stands beside them, also on the fallback axis.
    graph.CurrentUnitFactor = CurrentUnitFactorOf(texts.CurrUnitIndex);
    graph.CurrentAxisMin = 0;
    graph.CurrentAxisMax = 1;
    const double currMin = StrToFloat(texts.CurrMin) * graph.CurrentUnitFactor;
    const double currMax = StrToFloat(texts.CurrMax) * graph.CurrentUnitFactor;
    if (UsableSpan(currMin, currMax, height)) {
        graph.CurrentAxisMin = currMin;
        graph.CurrentAxisMax = currMax;
    }
    const double currentSpan = graph.CurrentAxisMax - graph.CurrentAxisMin;
    graph.CurrentScale = height / currentSpan;
    const double maxAbsCurrent =
        std::max(std::abs(graph.CurrentAxisMin), std::abs(graph.CurrentAxisMax));
    graph.CurrentDigits = std::uint8_t(
        DigitsRule(maxAbsCurrent / graph.CurrentUnitFactor, std::abs(currentSpan) / maxAbsCurrent));
    graph.MaxAbsCurrent = maxAbsCurrent;

    const double halfCycle = std::abs(graph.MaxPotential - graph.MinPotential) / std::abs(potStep);
    graph.PointsPerCycle =
        std::isfinite(halfCycle) && halfCycle < std::numeric_limits<std::int32_t>::max() / 2 - 1
            ? std::int32_t(2 * Round(halfCycle))
            : 0;
}

double GridStep(double a, double b)
{
    double d = std::abs(b - a);
    if (!(d > 0) || !std::isfinite(d))
        return 0;
    double c = 1;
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
    if (!(d >= 0))
        d = 0;
    if (d > 1)
        d = 1;
    return d;
}

} // namespace redox
