#pragma once

#include "technique/PotentialProgram.h"
#include "technique/pulse/PulseWaveform.h"

#include <array>
#include <cstdint>

namespace redox
{

// A pulse run as the run walks it: a staircase of `steps` steps from
// `initial`, and on every potential of it the same two phases, each the
// staircase potential plus its offset. Kept as these few numbers, not as
// a point list, so that a long run costs no memory beyond its store.
struct PulseStaircase {
    double initial = 0; // V
    double step = 0;    // V, signed the way the staircase goes
    std::int32_t steps = 0;
    std::array<double, 2> offset{};   // V
    std::array<double, 2> duration{}; // s
    double window = 0;                // s at the end of each phase
};

// The staircase of the same points DescribeDifferentialPulse and
// DescribeSquareWave give. Take only parameters that PulseProblem passes.
PulseStaircase StaircaseOf(const DifferentialPulse &p);
PulseStaircase StaircaseOf(const SquareWave &p);

// A pulse run's program: the staircase's points one after another, each
// with its two phases. As a linear sweep's, the run's start point stands at
// the first point's potential, closed by the first reading with no pulse of
// its own; the points that follow are the staircase's from the second on.
// The operator's turn key ends the run after the point.
class PulseSteps final : public PotentialProgram
{
  public:
    explicit PulseSteps(const PulseStaircase &staircase);

    double Potential() const override;
    bool Advance() override;
    void TurnAfterThisPoint() override { ended_ = true; }
    void Edit(const RunEdits &) override {}
    LegState Leg() const override;
    std::span<const PointPhase> Phases() const override { return phases_; }

  private:
    void TakePhases();

    PulseStaircase staircase_;
    std::int32_t at_ = 0;
    std::array<PointPhase, 2> phases_{};
    bool ended_ = false;
};

} // namespace redox
