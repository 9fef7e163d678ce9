#pragma once

#include "graph/GraphState.h"
#include "measurement/DataSet.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace redox
{

// The text for the analysis panel after a peak analysis between two markers:
// " Peak: E 429.5 mV, ip 12.345 uA, baseline -0.120 uA": the peak potential,
// the peak current over the line through the markers and that line's
// current at the peak, in the display unit with the window's digits.
// Nothing when no peak can be read between the markers.
std::optional<QString> PeakAnalysis(const DataSet &data, const GraphState &graph,
                                    const QString &unitText, std::int32_t first,
                                    std::int32_t second);

} // namespace redox
