#pragma once

#include "analysis/CyclePeaks.h"
#include "fit/CellModel.h"

#include <QString>
#include <optional>
#include <span>

namespace redox
{

// One measurement of a scan-rate study: its sweep speed and the peaks of one
// of its cycles (the first, unless another was chosen), read as the peaks
// window reads them, with what the study needs to judge them.
struct StudyRow {
    QString File;
    double Speed = 0; // V/s
    CyclePeaks Peaks;
    // Which form of the couple the bulk holds: the one the run's first wave
    // consumes. A run that starts below the half-wave potential finds nothing
    // to reduce there, so its first wave oxidises the reduced form; one that
    // starts above it reduces the oxidised form.
    bool ReducedInBulk = true;
    // Whether each peak was read from points the run flagged (clipped or late).
    bool AnodicFlagged = false, CathodicFlagged = false;
    // What a peak must stand clear of (A): the point-to-point noise of the
    // first cycle and the median of its currents; 0 when not known.
    double Noise = 0;
    double MedianCurrent = 0;
    // The staircase the file ran, from its start through the end of the
    // cycle read, and how its points were sampled, for the working curve
    // that reads k0 off the peak separation; none: Nicholson's published
    // curve for a linear sweep. The cycle read begins at point CycleFirst.
    std::optional<fit::SweepSampling> Staircase;
    std::size_t CycleFirst = 0;

    // Epa - Epc in V; NaN unless both peaks were found.
    double Separation() const;
};

// The peaks of the first cycle among `points` numbered by `cycles` (as the
// graph numbers them); no peaks when there are no points.
CyclePeaks FirstCyclePeaks(std::span<const DataPoint> points, std::span<const std::uint8_t> cycles);

// The peaks of cycle `n` (1 for the first, counting runs of points that share
// a number), each cycle's first peak read on the decay of the one before as
// the peaks window reads it; nothing when there are fewer cycles.
std::optional<CyclePeaks> CyclePeaksOf(std::span<const DataPoint> points,
                                       std::span<const std::uint8_t> cycles, int n);

// The point where each cycle begins, in order.
std::vector<std::size_t> CycleStarts(std::span<const std::uint8_t> cycles);

// Whether the bulk holds the reduced form (see StudyRow::ReducedInBulk): the
// side of the half-wave potential `halfWave` (V) the run starts on at
// `start`, and when that is not known (NaN) or too close to tell, which
// peak of `firstCycle`, the file's first, comes first.
bool ReducedInBulk(double start, double halfWave, const CyclePeaks &firstCycle);

} // namespace redox
