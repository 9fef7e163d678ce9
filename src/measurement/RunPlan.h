#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <cstdint>

namespace redox
{

// The most points one run may hold. A point costs 17 bytes in the store and
// more in the graph and the files; ten million points is a day of 10 ms steps,
// far beyond any sweep the instrument's converter can resolve, and still well
// inside the memory of an ordinary laboratory PC.
inline constexpr std::int32_t MaxRunPoints = 10'000'000;

// One count of the instrument's 100 kHz timer: a shorter period cannot be
// paced, every reading would complete a point.
inline constexpr double MinMeasPeriod = 10e-6; // s

// Whether the timer can pace a period. A period typed as exactly 0.01 ms
// comes out of the division a hair below it (0.000001 V / 0.1 V/s), and must
// not be refused for the rounding of the last binary digit.
inline bool PeriodCanBePaced(double period)
{
    return period >= MinMeasPeriod * (1 - 1e-9);
}

// What a run with these parameters needs before it may start.
struct RunPlan {
    QString problem;                // empty when the run can start
    std::int32_t plannedPoints = 0; // slots of the point store
    double period = 0;              // s per point
    // The hold at a potential before the first point; no hold for 0 s.
    double holdPotential = 0; // V
    double holdSeconds = 0;
};

// Sizes the point store; false when the memory could not be had, with the
// store as it was.
bool ResizePointStore(DataSet &data, std::size_t points);
// Gives the store `parts` sampled parts beside each of its points, zeroed;
// false when the memory could not be had.
bool ResizePointParts(DataSet &data, std::size_t parts);

} // namespace redox
