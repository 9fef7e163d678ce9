/*
 * Integrates chronoamperometric current over time into cumulative charge, and turns a current unit
 * into the matching charge unit.
 */
#include "technique/ca/CaCharge.h"

#include <algorithm>

namespace redox
{

std::vector<double> CaCharge(std::span<const DataPoint> points, std::int32_t count)
{
    // Points the store lacks add no charge.
    std::vector<double> charge(std::size_t(std::max(count, 0)), 0.0);
    for (std::size_t k = 1; k < charge.size(); ++k) {
        charge[k] = charge[k - 1];
        if (k >= points.size())
            continue;
        // For this technique the store's Potential column holds each point's time in s.
        const double dt = points[k].Potential - points[k - 1].Potential;
        // Example: 5 A at 0.01 s after the start point adds 2·5·0.01 = 0.1 C.
        const double step = k == 1 ? 2 * points[k].Current * dt
                                   : 0.5 * (points[k - 1].Current + points[k].Current) * dt;
        charge[k] += step;
    }
    return charge;
}

QString ChargeUnitOf(const QString &currentUnit)
{
    QString unit = currentUnit;
    // "mA" becomes "mC"; a unit not ending in A is returned unchanged.
    if (unit.endsWith(u'A'))
        unit.back() = u'C';
    return unit;
}

} // namespace redox
