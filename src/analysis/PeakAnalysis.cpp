/*
 * Reads the peak between two markers through PeakBetweenMarkers and builds the panel line from it:
 * the vertex potential in millivolts, then the height and the marker line's current at the vertex,
 * both in the graph's current unit.
 */
#include "analysis/PeakAnalysis.h"

#include "analysis/PeakFit.h"
#include "common/NumberText.h"

namespace redox
{

std::optional<QString> PeakAnalysis(const DataSet &data, const GraphState &graph,
                                    const QString &unitText, std::int32_t first,
                                    std::int32_t second)
{
    const std::optional<PeakFit> peak = PeakBetweenMarkers(data, first, second);
    if (!peak)
        return std::nullopt;
    // Dividing by CurrentUnitFactor turns amperes into the display unit that unitText names.
    const auto current = [&](double amperes) {
        return FixedText(amperes / graph.CurrentUnitFactor, graph.CurrentDigits) + u' ' + unitText;
    };
    return QStringLiteral(" Peak: E ") + FixedText(peak->potential * 1000, graph.PotentialDigits) +
           QStringLiteral(" mV, ip ") + current(peak->height()) + QStringLiteral(", baseline ") +
           current(peak->baseline);
}

} // namespace redox
