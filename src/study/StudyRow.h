#pragma once

#include "analysis/CyclePeaks.h"

#include <QString>
#include <span>

namespace redox
{

// One measurement of a scan-rate study: its sweep speed and the peaks of its
// first cycle, read as the peaks window reads them.
struct StudyRow {
    QString File;
    double Speed = 0; // V/s
    CyclePeaks Peaks;

    // Epa - Epc in V; NaN unless both peaks were found.
    double Separation() const;
};

// The peaks of the first cycle among `points` numbered by `cycles` (as the
// graph numbers them); no peaks when there are no points.
CyclePeaks FirstCyclePeaks(std::span<const DataPoint> points, std::span<const std::uint8_t> cycles);

} // namespace redox
