#pragma once

#include "measurement/DataSet.h"

#include <cstdint>
#include <optional>
#include <span>

namespace redox
{

// A straight baseline in the current-potential plane: I = slope * E + intercept.
struct Baseline {
    double slope = 0;     // A/V
    double intercept = 0; // A at 0 V

    double at(double potential) const { return slope * potential + intercept; }

    // The line through two points; a flat line at their mean current when
    // they share a potential.
    static Baseline through(const DataPoint &a, const DataPoint &b);
};

// A peak read off a stretch of curve against a baseline.
struct PeakFit {
    std::int32_t index = 0; // the point nearest the vertex
    double potential = 0;   // V, vertex of the parabola
    double current = 0;     // A, total current at the vertex
    double baseline = 0;    // A, the baseline's current at the vertex

    double height() const { return current - baseline; }
};

// Which side of the baseline a peak is looked for on.
enum class PeakSide { Above, Below, Either };

// Half-width of the potential window whose points the peak parabola goes
// through. A reversible wave is flat to within a converter count over
// several millivolts, so the single largest point wanders with the noise;
// ten millivolts either side hold enough points to average it out at the
// usual steps while staying on the rounded top of the wave.
inline constexpr double kPeakWindow = 0.010; // V

// The extremum of the current over the baseline among points[from..to]
// (both included, either order), read by a least-squares parabola through
// the distances from the baseline of the points within kPeakWindow of the
// vertex (at least its two neighbours). The window starts at the top, the
// point whose neighbourhood (a few millivolts, whatever the step) stands
// furthest out, and moves onto the parabola's vertex until it stays put, so
// that it lies even about the peak. Flagged points (a non-zero entry of
// `flags` at their index) are left out, and the extremum is taken robustly:
// each point counts with the median of it and its two neighbours, and a
// single point far off the parabola is dropped from it, so a one-point
// spike is never read as the peak. The vertex is kept only when it falls
// inside the points fitted, as a parabola opening the wrong way or a vertex
// beyond the data means there is no rounded top to read; the top point
// stands then. `index` is the point nearest the vertex, the centre of the
// points read. Nothing for an empty or out-of-range stretch or when no
// point leaves the baseline on the side asked for.
std::optional<PeakFit> FindPeak(std::span<const DataPoint> points, std::int32_t from,
                                std::int32_t to, const Baseline &baseline, PeakSide side,
                                std::span<const std::uint8_t> flags = {});

// The peak between two marked points of the measurement (indices below
// PointCount), against the line through them. Nothing when either index is
// outside the points or they are neighbours with nothing between them.
std::optional<PeakFit> PeakBetweenMarkers(const DataSet &data, std::int32_t first,
                                          std::int32_t second);

} // namespace redox
