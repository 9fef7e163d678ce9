#pragma once

#include "analysis/CyclePeaks.h"
#include "fit/CellModel.h"

#include <QString>
#include <optional>
#include <span>

namespace redox
{

// One measurement of a scan-rate study: its sweep speed and the peaks of its
// first cycle, read as the peaks window reads them, with what the study
// needs to judge them.
struct StudyRow {
    QString File;
    double Speed = 0; // V/s
    CyclePeaks Peaks;
    // Whether each peak was read from points the run flagged (clipped or late).
    bool AnodicFlagged = false, CathodicFlagged = false;
    // What a peak must stand clear of (A): the point-to-point noise of the
    // first cycle and the median of its currents; 0 when not known.
    double Noise = 0;
    double MedianCurrent = 0;
    // The staircase the file ran and how its points were sampled, for the
    // working curve that reads k0 off the peak separation; none: Nicholson's
    // published curve for a linear sweep.
    std::optional<fit::SweepSampling> Staircase;

    // Epa - Epc in V; NaN unless both peaks were found.
    double Separation() const;
};

// The peaks of the first cycle among `points` numbered by `cycles` (as the
// graph numbers them); no peaks when there are no points.
CyclePeaks FirstCyclePeaks(std::span<const DataPoint> points, std::span<const std::uint8_t> cycles);

} // namespace redox
