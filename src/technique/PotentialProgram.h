#pragma once

#include <cstdint>
#include <span>

namespace redox
{

// Where a run stands in its program after a point: the leg it is on (from,
// to, the step whose sign is the leg's direction), the leg's number from 1,
// and the steps the leg takes and has taken.
struct LegState {
    double from = 0;    // V
    double to = 0;      // V
    double potStep = 0; // V, its sign the leg's direction
    std::int32_t number = 0;
    std::int32_t steps = 0;
    std::int32_t step = 0;
};

// The numbers the operator may change while a run goes on. The program
// takes what it has a use for; the run takes the period.
struct RunEdits {
    double measPeriod = 0; // s
    double potStep = 0;    // V, its size; the leg keeps its direction
    std::int32_t cycles = 0;
    double minPotential = 0, maxPotential = 0, endPotential = 0; // V
    bool operator==(const RunEdits &) const = default;
};

// One stretch of a point at a constant potential: a pulse technique's point
// is the base potential and then the pulse, or a forward and a reverse half
// period. `until` is the phase's end in s from the point's start, `window`
// the s before that end in which the point's current is sampled.
struct PointPhase {
    double potential = 0; // V
    double until = 0;     // s
    double window = 0;    // s
};

// The potential of each point of one run, made by the technique for the
// run and asked by the acquisition, on its thread, point after point.
class PotentialProgram
{
  public:
    virtual ~PotentialProgram() = default;

    // The potential of the point being measured (the first one at first).
    virtual double Potential() const = 0;
    // The point being measured is closed: moves on to the next one. False
    // when the program has no next point, with the potential left as it was.
    virtual bool Advance() = 0;
    // The operator's turn key: the leg under way ends with the point being
    // measured.
    virtual void TurnAfterThisPoint() = 0;
    // New values from the operator, taken from the next point on.
    virtual void Edit(const RunEdits &edits) = 0;
    virtual LegState Leg() const = 0;
    // The phases of the point being measured, applied one after another as
    // their time comes; empty for a point at one potential, Potential().
    virtual std::span<const PointPhase> Phases() const { return {}; }

    // The potential the point being measured begins with.
    double FirstPotential() const
    {
        const std::span<const PointPhase> phases = Phases();
        return phases.empty() ? Potential() : phases.front().potential;
    }
};

} // namespace redox
