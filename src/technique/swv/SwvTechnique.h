#pragma once

#include "technique/Technique.h"
#include "technique/pulse/PulseWaveform.h"

namespace redox
{

// Square wave voltammetry (Osteryoung): a staircase from the initial to the
// final potential, on each step a forward half period at the step plus the
// amplitude the way the staircase goes and a reverse half period as far the
// other way, one period per step at the frequency; the forward and reverse
// currents are sampled in a window at the end of each half period, and
// their difference, the net current, plotted against the staircase.
class SwvTechnique final : public Technique
{
  public:
    // The places of its numbers among the technique's numbers.
    enum Place : int { Initial, Final, Step, Amplitude, Frequency, Window };

    // The waveform the numbers describe.
    static SquareWave WaveOf(const SweepParameters &numbers);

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
    std::span<const SampledPart> SampledParts() const override;
};

} // namespace redox
