#pragma once

#include "technique/PotentialProgram.h"

namespace redox
{

// The triangular staircase of cyclic voltammetry: from the start potential
// to the first vertex, 2 * cycles - 1 legs between the vertices, and a last
// leg from the vertex to the end potential, one point per step of the
// potential.
class Staircase final : public PotentialProgram
{
  public:
    struct Sweep {
        double start = 0, end = 0, min = 0, max = 0; // V
        double step = 0;                             // V, its size
        int cycles = 1;
        bool startMax = false; // the first leg goes to max
    };
    explicit Staircase(const Sweep &sweep);

    double Potential() const override { return potential_; }
    bool Advance() override;
    void TurnAfterThisPoint() override;
    void Edit(const RunEdits &edits) override;
    LegState Leg() const override { return leg_; }

  private:
    void ChangeSweepDirection();
    void TurnIfLegEnded();
    double NextPotential(double previous) const;
    int LastLeg() const { return 2 * cycles_ + 1; }

    double min_ = 0, max_ = 0, end_ = 0; // V
    int cycles_ = 1;
    double potential_ = 0;
    LegState leg_;
};

} // namespace redox
