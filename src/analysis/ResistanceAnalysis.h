#pragma once

#include "analysis/AnalysisMenu.h"

#include "graph/GraphState.h"
#include "measurement/DataSet.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace redox {

struct LineFit {
    double slope = 0;         // dI/dE, S
    double intercept = 0;     // A at 0 V
    double meanPotential = 0; // V
    double meanCurrent = 0;   // A
};

// Least-squares line I = slope * E + intercept through the stored points
// between two indices (either order, both included). Nothing when the
// indices are equal or outside points 0 ... PointCount - 1, or when the
// points do not define a line (all at one potential).
std::optional<LineFit> FitLine(const DataSet &data, std::int32_t first, std::int32_t second);

// The text for the analysis panel, e.g. " Resistance: 50.00 kohm (Pot: 200.0
// mV, Curr: 3.000 uA)" or " Conductance: 20.00 uS (...)". With both items
// checked the conductance text is the one that remains, as it is written
// last. A slope of exactly zero reads " Resistance: infinite" before the
// same tail. Nothing when no line can be fitted or neither item is checked.
std::optional<QString> ResistanceAnalysis(const DataSet &data, const GraphState &graph,
                                          const QString &unitText, const AnalysisMenu &menu,
                                          std::int32_t first, std::int32_t second);

// Every checked analysis in the order charge, resistance, conductance, each
// replacing the text of the one before; the text left for the analysis panel,
// or nothing when none of them wrote one.
std::optional<QString> SelectedAnalysis(const DataSet &data, const SweepParameters &sweep,
                                        const GraphState &graph, const QString &unitText,
                                        const AnalysisMenu &menu, std::int32_t first,
                                        std::int32_t second);

} // namespace redox
