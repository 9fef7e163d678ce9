#include "technique/PlanTexts.h"

#include "common/NumberText.h"

#include <algorithm>

namespace redox
{

namespace
{

// Bytes one point takes in the store: its x and current, and its cycle
// number.
constexpr double PointBytes = sizeof(DataPoint) + sizeof(std::uint8_t);

} // namespace

QString PointCountText(double points)
{
    // Beyond a million million the digits say nothing more.
    return points < 1e12 ? FixedText(points, 0) : QStringLiteral("over 1000000000000");
}

QString PointMemoryText(double points)
{
    const double bytes = points * PointBytes;
    if (bytes >= 1e9)
        return FixedText(std::min(bytes / 1e9, 1e6), 1) + QStringLiteral(" GB");
    return FixedText(bytes / 1e6, 1) + QStringLiteral(" MB");
}

QString MillivoltText(double volts)
{
    // Fifteen digits keep every potential typed and drop the binary residue
    // of a sum (100 mV - 25 mV must read "75", not 75.000000000000014).
    return QString::number(volts * 1000, 'g', 15);
}

RunPlan RefusedPlan(const QString &problem)
{
    return RunPlan{problem, 0};
}

void NumberAsOneCycle(DataSet &data)
{
    const std::size_t count =
        std::min<std::size_t>(std::max(data.PointCount, 0), data.Points.size());
    data.PointCycles.assign(count, 1);
}

} // namespace redox
