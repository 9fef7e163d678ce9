#pragma once

#include "technique/Technique.h"

namespace redox
{

// Cyclic voltammetry: the staircase between two vertices, each point the
// average current over its whole step, plotted against its potential.
class CvTechnique final : public Technique
{
  public:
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
