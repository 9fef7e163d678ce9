#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace redox {

struct DataPoint {
    double Potential = 0; // V, applied while the point was measured
    double Current = 0;   // A, mean of the readings at that potential
};

enum RunStateValue : std::int32_t { rsIdle = 0, rsMeasuring = 1, rsPreelectrolysis = 3 };

// The one in-memory measurement: points, run state and save flags. The
// operator's parameter texts live in the main window's controls; the numeric
// values derived from them are in SweepParameters and SweepLimits.
struct DataSet {
    std::vector<DataPoint> Points;
    std::int32_t PointCount = 0;
    std::int32_t PlannedPoints = 0;
    std::vector<std::uint8_t> PointCycles;
    // PointFlag bits of every point (clipped, late), kept in step with Points.
    std::vector<std::uint8_t> PointFlags;
    double MostLateStep = 0; // s, the latest flagged step of the measurement

    std::int32_t RunState = rsIdle;
    bool DataSaved = true;
    bool AskFileName = true;
    QString DataFileName;
    QString RunStartText;
    std::int64_t RunStartClock = 0; // ms on the PC clock
    // What another instrument's export tells of its points: each one's time
    // (s from the first) and whether its current was sampled at the end of
    // its step. A run of this program keeps no times and averages each step.
    std::vector<double> PointTimes;
    bool SampledAtStepEnd = false;
    // For a technique whose points are made of several currents (before and
    // after the pulse, forward and reverse): each part's current (A) of
    // every slot, one vector per part, in step with Points; none otherwise.
    std::vector<std::vector<double>> PointParts;
};

// The numbers of a technique's own fields (TechniqueField::own), by the
// place the technique gives each; a technique without such fields leaves
// them 0.
struct TechniqueNumbers {
    static constexpr int Size = 12;
    double value[Size] = {};
    double &operator[](int i) { return value[i]; }
    double operator[](int i) const { return value[i]; }
};

// Numeric sweep parameters, derived from the edits by their change handlers.
struct SweepParameters {
    double SweepSpeed = 0; // V/s
    double PotStep = 0;    // V; during a run its sign is the direction of the leg
    double MeasPeriod = 0; // s
    std::int32_t Cycles = 0;
    double PrePot = 0;  // V
    double PreTime = 0; // s, never negative
    TechniqueNumbers Own;
};

} // namespace redox
