#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <cstdint>

namespace redox
{

struct SweepLimits;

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

// Steps a leg takes to cover `distance` with steps of `step`: none for no
// distance, at least one for any other, so that a leg shorter than half a
// step still reaches its target. Saturates at the 32-bit range.
std::int32_t LegStepCount(double distance, double step);

// What a run with these parameters needs before it may start.
struct RunPlan {
    QString problem;                // empty when the run can start
    std::int32_t plannedPoints = 0; // slots of the point store
};

// Checks the numeric parameters a run reads and sizes its point store: the
// planned count of every leg as a full sweep between the vertices, or more
// when the legs from the start and to the end potential need more. Nothing
// that is not finite, no count of half a point or less, no store beyond
// MaxRunPoints passes.
RunPlan PlanRun(const SweepParameters &sweep, const SweepLimits &limits, bool startMax);

// Sizes the point store; false when the memory could not be had, with the
// store as it was.
bool ResizePointStore(DataSet &data, std::size_t points);

} // namespace redox
