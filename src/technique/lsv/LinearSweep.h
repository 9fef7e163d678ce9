#pragma once

#include "technique/PotentialProgram.h"

#include <cstdint>

namespace redox
{

// One leg from the start to the end potential, a point per step of the
// potential, the last step shortened so that the leg ends on the end
// potential. The operator's turn key ends the sweep after the point.
class LinearSweep final : public PotentialProgram
{
  public:
    LinearSweep(double start, double end, double step); // V; step its size

    double Potential() const override;
    bool Advance() override;
    void TurnAfterThisPoint() override { ended_ = true; }
    void Edit(const RunEdits &) override {}
    LegState Leg() const override;

  private:
    double start_, end_, step_; // step_ with the leg's sign
    std::int32_t steps_;
    std::int32_t step_index_ = 0;
    bool ended_ = false;
};

} // namespace redox
