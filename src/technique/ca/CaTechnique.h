#pragma once

#include "technique/Technique.h"

namespace redox
{

// Chronoamperometry: the potential held at rest, then up to three steps
// (potential and duration each), the current sampled at the end of each
// sampling interval and plotted against the time since the first step.
// Chronocoulometry is a view of the same run: the charge, the current's
// integral from the step on (CaCharge).
class CaTechnique final : public Technique
{
  public:
    static constexpr int MaxSteps = 3;
    // The places of the steps' numbers among the technique's numbers:
    // potential (V) and duration (s) of each step in turn.
    static constexpr int StepPotential(int step) { return 2 * step; }
    static constexpr int StepDuration(int step) { return 2 * step + 1; }

    QString Key() const override;
    QString Name() const override;
    std::span<const TechniqueField> Fields() const override;
    RunPlan Plan(const SweepParameters &numbers, const SweepLimits &limits,
                 bool startMax) const override;
    std::unique_ptr<PotentialProgram> Program(const SweepParameters &numbers,
                                              const SweepLimits &limits,
                                              bool startMax) const override;
    std::unique_ptr<PointSampler> Sampler() const override;
    XAxis X() const override;
    void PotentialTexts(const Experiment &experiment, LimitTexts &texts) const override;
    void NumberCycles(DataSet &data) const override;
};

} // namespace redox
