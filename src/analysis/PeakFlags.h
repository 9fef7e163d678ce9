#pragma once

#include "analysis/CyclePeaks.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace redox
{

// A peak is read without the flagged points around it, so that one late
// point is never taken for the top, and is marked all the same: what it was
// read from is thinner than it looks. A peak whose top the converter clipped
// was not measured at all and is not read (PeaksPerCycle says "clipped"):
// without those points it would land on a lower shoulder of the flat top.

// Whether a point flagged with any bit of `mask` lies among the points the
// peak was read from: the run of neighbours of its point within kPeakWindow
// of that point's potential.
bool PeakOnFlaggedPoints(std::span<const DataPoint> points, std::span<const std::uint8_t> flags,
                         const PeakFit &peak, std::uint8_t mask = 0xff);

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
