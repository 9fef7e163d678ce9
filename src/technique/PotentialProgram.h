#pragma once

#include <cstdint>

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
};

} // namespace redox
