#pragma once

#include "technique/Technique.h"
#include "technique/pulse/PulseWaveform.h"

namespace redox
{

// Differential pulse voltammetry: a staircase of base potentials from the
// initial to the final potential, on each a pulse of the (signed) amplitude
// for the pulse width at the end of each interval; the current in a window
// just before the pulse is subtracted from the current in a window at its
// end, and plotted against the base potential.
class DpvTechnique final : public Technique
{
  public:
    // The places of its numbers among the technique's numbers.
    enum Place : int { Initial, Final, Step, Amplitude, PulseWidth, Interval, Window };

    // The waveform the numbers describe.
    static DifferentialPulse PulseOf(const SweepParameters &numbers);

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
