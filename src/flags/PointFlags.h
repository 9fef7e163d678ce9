#pragma once

#include <cstdint>
#include <span>

namespace redox
{

// What can silently spoil one point of a voltammogram, one bit each in the
// byte the data set keeps beside every point.
enum PointFlag : std::uint8_t {
    pfClipped = 1,     // a reading sat at the converter's end of scale
    pfLate = 2,        // its potential step came later than LateTolerance
    pfFewReadings = 4, // closed with fewer than MinReadingsPerPoint readings
    pfGap = 8,         // its readings left part of its step unmeasured
};

// A step applied more than this fraction of the measurement period after it
// was due has left the point too little time at its own potential.
inline constexpr double LateFraction = 0.25;
// A point closed with a single reading is one of several that a busy PC
// closed at once. Point 0 is exempt: it is always closed by its first
// reading above zero.
inline constexpr int MinReadingsPerPoint = 2;

inline double LateTolerance(double measPeriod)
{
    return LateFraction * measPeriod;
}

// The 12-bit converter's ends: code 0 and 4095, or beyond 4095 when the board
// never reported ready and busy bits entered the value.
inline constexpr std::uint32_t ConverterFullScale = 4095;
inline bool CodeAtFullScale(std::uint32_t code)
{
    return code == 0 || code >= ConverterFullScale;
}

// What the run knows about one point when it closes it.
struct PointTiming {
    bool atFullScale = false; // any of its readings
    double stepLateness = 0;  // s its potential was applied after it was due
    int readings = 0;
    bool firstPoint = false;
    bool gap = false; // its readings did not cover its step
};

std::uint8_t ClassifyPoint(const PointTiming &point, double measPeriod);

inline bool IsFlagged(std::span<const std::uint8_t> flags, std::int64_t index)
{
    return index >= 0 && std::size_t(index) < flags.size() && flags[std::size_t(index)] != 0;
}

// Late covers both a late step and too few readings: to the operator both
// are the same fault, a PC that could not keep up. A gap is told apart: the
// step came in time, but a stretch of it went unread.
struct FlagCounts {
    int clipped = 0;
    int late = 0;
    int gap = 0;
    bool any() const { return clipped > 0 || late > 0 || gap > 0; }
};

// Counts the points 0..count-1 (a shorter flag store counts what it holds).
FlagCounts CountFlags(std::span<const std::uint8_t> flags, std::int64_t count);

// Keeps what a run learns between readings about the point under
// measurement: whether a reading clipped and how late its step came.
class FlagTracker
{
  public:
    void Reset()
    {
        clipped_ = false;
        stepLateness_ = 0;
        phaseLate_ = false;
        mostLate_ = 0;
    }
    void Reading(bool atFullScale) { clipped_ = clipped_ || atFullScale; }
    // Closes point `index`; the next point starts afresh. gap: its readings
    // did not cover its step.
    std::uint8_t Close(std::int32_t index, int readings, double measPeriod, bool gap = false);
    // The next point's step is applied `lateness` s after it was due.
    void StepApplied(double lateness) { stepLateness_ = lateness > 0 ? lateness : 0; }
    // A phase of the point (a pulse) began `lateness` s after it was due:
    // later than `tolerance`, a quarter of that phase, and its sampling
    // window saw the wrong potential for too long.
    void PhaseApplied(double lateness, double tolerance);
    // The most a flagged step came late in this run, s.
    double MostLate() const { return mostLate_; }

  private:
    bool clipped_ = false;
    double stepLateness_ = 0;
    bool phaseLate_ = false;
    double mostLate_ = 0;
};

} // namespace redox
