/*
 * Fits peak current against concentration with the shared straight-line fit, then turns a spread
 * of the blank current into a detection limit of three spreads over the slope's magnitude. The
 * spread comes from the blanks when two or more are given and from the fit's residual deviation
 * otherwise; the result is empty whenever the line fit is.
 */
#include "analysis/quantitation/CalibrationSeries.h"

#include <cmath>
#include <limits>

namespace redox
{

namespace
{

// The sample standard deviation.
double Deviation(std::span<const double> values)
{
    // The mean first, then the squared distances from it over n − 1: for 1, 2, 3 the mean is 2,
    // the squares sum to 2, and 2 / 2 gives a deviation of 1.
    double mean = 0;
    for (double v : values)
        mean += v;
    mean /= double(values.size());
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / double(values.size() - 1));
}

} // namespace

std::optional<CalibrationLine> FitCalibration(std::span<const double> concentration,
                                              std::span<const double> peakCurrent,
                                              std::span<const double> blankCurrents)
{
    const std::optional<StraightLine> line = FitStraightLine(concentration, peakCurrent);
    if (!line)
        return std::nullopt;
    CalibrationLine calibration;
    calibration.line = *line;
    calibration.fromBlanks = blankCurrents.size() >= 2;
    calibration.blankDeviation =
        calibration.fromBlanks ? Deviation(blankCurrents) : line->residualDeviation;
    // A zero slope or a non-finite spread gives NaN instead of an infinite limit; a spread of 2 nA
    // over a slope of 4 nA per µM gives 3 · 2 / 4 = 1.5 µM.
    calibration.detectionLimit = line->slope != 0 && std::isfinite(calibration.blankDeviation)
                                     ? 3 * calibration.blankDeviation / std::abs(line->slope)
                                     : std::numeric_limits<double>::quiet_NaN();
    return calibration;
}

} // namespace redox
