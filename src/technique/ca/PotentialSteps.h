#pragma once

#include "technique/PotentialProgram.h"

#include <cstdint>
#include <vector>

namespace redox
{

// Potential steps held for a number of sampling intervals each: the start
// point at the first step's potential, then every step's points at its
// potential. The operator's turn key ends the run after the point.
class PotentialSteps final : public PotentialProgram
{
  public:
    struct Step {
        double potential = 0; // V
        std::int32_t points = 0;
    };
    explicit PotentialSteps(std::vector<Step> steps);

    double Potential() const override;
    bool Advance() override;
    void TurnAfterThisPoint() override { ended_ = true; }
    void Edit(const RunEdits &) override {}
    LegState Leg() const override;

  private:
    std::vector<Step> steps_;
    std::size_t at_ = 0;        // the step the point belongs to
    std::int32_t inStep_ = 0;   // the points of that step so far
    bool ended_ = false;
};

} // namespace redox
