/*
 * Turns a pair of marker indices into charge values and the panel's text line. ComputeCharge
 * checks both indices, orders them and integrates the stored current between them. ChargeAnalysis
 * calls it, then picks the unit and decimals from the total and writes the total and the peak with
 * them.
 */
#include "analysis/ChargeAnalysis.h"

#include "analysis/AnalysisText.h"
#include "common/NumberText.h"

#include <algorithm>

namespace redox {

namespace {

constexpr std::array<AnalysisUnit, 5> kChargeUnits{{
    {1, " C"},
    {1e-3, " mC"},
    {1e-6, " uC"},
    {1e-9, " nC"},
    {1e-12, " pC"},
}};

bool isValidIndex(const DataSet &data, std::int32_t index)
{
    // Both bounds are checked, so the reads below stay inside Points even when PointCount and the
    // vector's size differ.
    return index >= 0 && index < data.PointCount && std::size_t(index) < data.Points.size();
}

} // namespace

std::optional<ChargeValues> ComputeCharge(const DataSet &data, double measPeriod,
                                          std::int32_t first, std::int32_t second)
{
    if (!isValidIndex(data, first) || !isValidIndex(data, second))
        return std::nullopt;
    const std::int32_t lo = std::min(first, second);
    const std::int32_t hi = std::max(first, second);
    const auto current = [&](std::int32_t k) { return data.Points[std::size_t(k)].Current; };

    ChargeValues values;
    // Example: currents 1, 3, 1 uA one second apart give total 2 + 2 = 4 uC, baseline (1 + 1) / 2
    // * 2 = 2 uC and peak 2 uC. Equal indices give all zeros.
    for (std::int32_t k = lo; k < hi; ++k)
        values.total += (current(k) + current(k + 1)) * 0.5 * measPeriod;
    values.baseline = (current(lo) + current(hi)) * 0.5 * measPeriod * double(hi - lo);
    values.peak = values.total - values.baseline;
    return values;
}

std::optional<QString> ChargeAnalysis(const DataSet &data, double measPeriod, std::int32_t first,
                                      std::int32_t second)
{
    const std::optional<ChargeValues> values = ComputeCharge(data, measPeriod, first, second);
    if (!values)
        return std::nullopt;
    const AnalysisUnit &unit = PickAnalysisUnit(kChargeUnits, values->total);
    const double total = values->total / unit.scale;
    const int decimals = AnalysisDecimals(total);
    return QStringLiteral("Charge: total ") + FixedText(total, decimals) +
           QLatin1String(unit.text) + QStringLiteral(", peak ") +
           FixedText(values->peak / unit.scale, decimals) + QLatin1String(unit.text);
}

} // namespace redox
