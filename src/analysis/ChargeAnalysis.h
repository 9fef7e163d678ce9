#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace redox {

struct ChargeValues {
    double total = 0;    // C, trapezoidal rule over time
    double baseline = 0; // C, under the straight line between the two end currents
    double peak = 0;     // C, total - baseline
};

// Charge passed between two points (in either order), from the stored
// currents, consecutive points being `measPeriod` seconds apart. Nothing
// when an index lies outside points 0 ... PointCount - 1.
std::optional<ChargeValues> ComputeCharge(const DataSet &data, double measPeriod,
                                          std::int32_t first, std::int32_t second);

// The text for the analysis panel: "Charge: total 4.000 uC, peak 2.000 uC".
// Both numbers share the unit and decimals chosen from the total. Nothing
// when an index lies outside the data set.
std::optional<QString> ChargeAnalysis(const DataSet &data, double measPeriod, std::int32_t first,
                                      std::int32_t second);

} // namespace redox
