#pragma once

#include "analysis/CyclePeaks.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace redox
{

// A peak read from clipped or late points is kept in the table but marked:
// leaving those points out would quietly put the peak on a lower neighbour
// of a flat, clipped top, which is the fault the flags are there to show.

// Whether a flagged point lies among the points the peak was read from: the
// run of neighbours of its point within kPeakWindow of that point's potential.
bool PeakOnFlaggedPoints(std::span<const DataPoint> points, std::span<const std::uint8_t> flags,
                         const PeakFit &peak);

struct FlaggedPeak {
    std::size_t row = 0; // in the table, one row per cycle
    int cycle = 0;
    bool anodic = true;
};

// The peaks of the table that rest on flagged points, in table order.
std::vector<FlaggedPeak> FlaggedPeaks(std::span<const DataPoint> points,
                                      std::span<const std::uint8_t> flags,
                                      const std::vector<CyclePeaks> &peaks);

// The sentence the peaks window adds: "Read from clipped or late points:
// Epa of cycle 1, Epc of cycle 2." Empty when no peak is.
QString FlaggedPeaksNote(const std::vector<FlaggedPeak> &flagged);

} // namespace redox
