/*
 * Turns the operator's limit texts into SweepLimits. Potentials typed in mV become volts, currents
 * are scaled by the chosen unit, display decimals come from DigitsRule, and the points of one
 * cycle come from the potential span and the step. TakeSweepLimits updates an existing struct in
 * place, so an unusable potential span leaves the earlier current range, digits and point count as
 * they were. SweepLimitsOf runs the same steps on a default struct.
 */
#include "measurement/SweepLimits.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace redox
{

double CurrentUnitFactorOf(int unitIndex)
{
    static constexpr double factors[] = {1e-12, 1e-9, 1e-6, 1e-3, 1};
    // An index outside the five units falls back to the pA factor of index 0.
    if (unitIndex < 0 || unitIndex >= int(std::size(factors)))
        return factors[0];
    return factors[unitIndex];
}

int CurrentUnitIndexOf(QStringView unit)
{
    for (int i = 0; i < int(std::size(CurrentUnitNames)); ++i)
        if (unit == QLatin1String(CurrentUnitNames[i]))
            return i;
    return -1;
}

int DigitsRule(double m, double r)
{
    // Starts at 3 decimals. Each tenfold of m above 10 takes one away (not below 0), and each
    // tenfold at or below 1 adds one (up to 6). A relative span under 0.1 adds more. For example m
    // = 250 gives 250 → 25 → 2.5, so 1 decimal.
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

bool UsableSpan(double a, double b)
{
    const double span = b - a;
    // A NaN or infinite limit makes the span non-finite, so such a pair is refused.
    return a != b && std::isfinite(span) && span != 0;
}

void TakeSweepLimits(const LimitTexts &texts, double potStep, SweepLimits &limits)
{
    limits.StartPotential = StrToFloat(texts.PotStart) * 0.001;
    limits.EndPotential = StrToFloat(texts.PotEnd) * 0.001;
    limits.MinPotential = StrToFloat(texts.PotMin) * 0.001;
    limits.MaxPotential = StrToFloat(texts.PotMax) * 0.001;

    // This return comes after the four potentials are stored. It also keeps maxAbsPotential from
    // being 0 when both limits are 0, which would make the division below 0/0.
    if (!UsableSpan(limits.MinPotential, limits.MaxPotential))
        return;

    const double potentialSpan = limits.MaxPotential - limits.MinPotential;
    const double maxAbsPotential =
        std::max(std::abs(limits.MinPotential), std::abs(limits.MaxPotential));
    limits.PotentialDigits =
        std::uint8_t(DigitsRule(1000 * maxAbsPotential, std::abs(potentialSpan) / maxAbsPotential));
    limits.MaxAbsPotential = maxAbsPotential;

    // The unit factor always follows the unit box, so that shown currents
    // carry the unit whose text stands beside them, also on the fallback range.
    limits.CurrentUnitFactor = CurrentUnitFactorOf(texts.CurrUnitIndex);
    // The range starts at the 0 … 1 A fallback and is replaced only by a usable typed pair.
    limits.CurrentMin = 0;
    limits.CurrentMax = 1;
    const double currMin = StrToFloat(texts.CurrMin) * limits.CurrentUnitFactor;
    const double currMax = StrToFloat(texts.CurrMax) * limits.CurrentUnitFactor;
    if (UsableSpan(currMin, currMax)) {
        limits.CurrentMin = currMin;
        limits.CurrentMax = currMax;
    }
    const double currentSpan = limits.CurrentMax - limits.CurrentMin;
    const double maxAbsCurrent = std::max(std::abs(limits.CurrentMin), std::abs(limits.CurrentMax));
    limits.CurrentDigits = std::uint8_t(DigitsRule(maxAbsCurrent / limits.CurrentUnitFactor,
                                                   std::abs(currentSpan) / maxAbsCurrent));
    limits.MaxAbsCurrent = maxAbsCurrent;

    // A zero step gives an infinite half cycle and so 0 points. The bound keeps 2 * Round inside
    // int32. For 0 … 1 V in 5 mV steps, 200 points per leg gives 400 points.
    const double halfCycle =
        std::abs(limits.MaxPotential - limits.MinPotential) / std::abs(potStep);
    limits.PointsPerCycle =
        std::isfinite(halfCycle) && halfCycle < std::numeric_limits<std::int32_t>::max() / 2 - 1
            ? std::int32_t(2 * Round(halfCycle))
            : 0;
}

SweepLimits SweepLimitsOf(const LimitTexts &texts, double potStep)
{
    SweepLimits limits;
    TakeSweepLimits(texts, potStep, limits);
    return limits;
}

} // namespace redox
