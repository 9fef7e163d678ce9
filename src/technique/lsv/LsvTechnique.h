#pragma once

#include "technique/Technique.h"

namespace redox
{

// Linear sweep voltammetry: one leg of the staircase from the start to the
// end potential, no return, each point the average current over its step.
class LsvTechnique final : public Technique
{
  public:
    // The places of its potentials among the technique's numbers.
    enum Place : int { Start, End };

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
