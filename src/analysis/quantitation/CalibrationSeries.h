#pragma once

#include "analysis/StraightLine.h"

#include <optional>
#include <span>

namespace redox
{

// Peak current against concentration from several measurements: the
// least-squares line, and the detection limit 3 s_blank / slope, s_blank the
// standard deviation of repeated blanks (or, without them, of the points
// about the line, the usual stand-in).
struct CalibrationLine {
    StraightLine line;         // A per unit of concentration, A
    double blankDeviation = 0; // A
    bool fromBlanks = false;   // s_blank from repeated blanks, not from the scatter
    double detectionLimit = 0; // in the concentrations' unit; NaN without a deviation to go by

    // The concentration a peak current stands for, on the line.
    double concentrationOf(double current) const { return (current - line.intercept) / line.slope; }
};

// Nothing for fewer than two standards or no spread in concentration; blanks
// count only as two or more.
std::optional<CalibrationLine> FitCalibration(std::span<const double> concentration,
                                              std::span<const double> peakCurrent,
                                              std::span<const double> blankCurrents = {});

} // namespace redox
