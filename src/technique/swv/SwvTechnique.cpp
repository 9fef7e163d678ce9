/*
 * Describes square wave voltammetry. It supplies its entry fields, checks and plans through the
 * shared pulse helpers, runs a PulseSteps program over its staircase, and samples with a
 * PulseWindows that takes forward less reverse. WaveOf gathers the six numbers by Place, and Plan,
 * Program and PotentialTexts each build the wave through it, so all three read the same
 * parameters.
 */
#include "technique/swv/SwvTechnique.h"

#include "measurement/Experiment.h"
#include "measurement/SweepLimits.h"
#include "technique/OwnNumber.h"
#include "technique/PlanTexts.h"
#include "technique/pulse/PulseChecks.h"
#include "technique/pulse/PulsePlan.h"
#include "technique/pulse/PulseSteps.h"
#include "technique/pulse/PulseWindows.h"

namespace redox
{

namespace
{

using Swv = SwvTechnique;

// A period of the wave is a point: the run's period is one over the frequency.
bool TakeSwvFrequency(QStringView text, SweepParameters &numbers, QString &period)
{
    // Text that is not a number leaves the numbers unchanged and reports failure.
    const auto value = OwnNumberOf(text);
    if (!value)
        return false;
    numbers.Own[Swv::Frequency] = *value;
    // The frequency is stored in Hz as entered, with no scaling, and the period is its inverse: 10
    // Hz gives 0.1 s. A zero frequency gives an infinite period, which is stored but not shown.
    TakePulsePeriod(1 / *value, numbers, period);
    return true;
}

// The defaults sweep the default simulated couple (E1/2 400 mV) at 10 Hz,
// slow enough that its forward current stays inside the default 100 uA
// range: the net peak lies at E1/2.
const TechniqueField kSwvFields[] = {
    {MethodField{}, "SWV initial potential", "SWV initial potential=", "Initial potential", "mV",
     "100", TakeOwnNumber<Swv::Initial, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "SWV final potential", "SWV final potential=", "Final potential", "mV", "700",
     TakeOwnNumber<Swv::Final, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "SWV step", "SWV step=", "Potential step", "mV", "5",
     TakeOwnNumber<Swv::Step, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "SWV amplitude", "SWV amplitude=", "Amplitude", "mV", "25",
     TakeOwnNumber<Swv::Amplitude, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "SWV frequency", "SWV frequency=", "Frequency", "Hz", "10", TakeSwvFrequency,
     OwnNumberNotice, true},
    {MethodField{}, "SWV sampling window", "SWV sampling window=", "Sampling window", "ms", "5",
     TakeOwnNumber<Swv::Window, 1e-3>, OwnNumberNotice, true},
};

// The labels of the two parts Close reports: the forward window's mean, then the reverse window's.
const SampledPart kSwvParts[] = {
    {"Forward", "forward"},
    {"Reverse", "reverse"},
};

} // namespace

SquareWave SwvTechnique::WaveOf(const SweepParameters &n)
{
    // The order follows SquareWave's fields, which its aggregate initialisation fills in sequence.
    return {n.Own[Initial], n.Own[Final], n.Own[Step], n.Own[Amplitude], n.Own[Frequency],
            n.Own[Window]};
}

QString SwvTechnique::Key() const
{
    return QStringLiteral("swv");
}

QString SwvTechnique::Name() const
{
    return QStringLiteral("Square wave voltammetry");
}

std::span<const TechniqueField> SwvTechnique::Fields() const
{
    return kSwvFields;
}

RunPlan SwvTechnique::Plan(const SweepParameters &numbers, const SweepLimits &, bool) const
{
    const SquareWave wave = WaveOf(numbers);
    const QString problem = PulseProblem(wave);
    // StaircaseOf is called only on parameters that PulseProblem passes. Otherwise an empty
    // staircase goes in, and PulsePlan refuses on the problem before reading it.
    return PulsePlan(problem, problem.isEmpty() ? StaircaseOf(wave) : PulseStaircase());
}

std::unique_ptr<PotentialProgram> SwvTechnique::Program(const SweepParameters &numbers,
                                                        const SweepLimits &, bool) const
{
    // Nothing is checked here, so the staircase comes from whatever the numbers are.
    return std::make_unique<PulseSteps>(StaircaseOf(WaveOf(numbers)));
}

std::unique_ptr<PointSampler> SwvTechnique::Sampler() const
{
    // The forward less the reverse current.
    return std::make_unique<PulseWindows>(-1);
}

XAxis SwvTechnique::X() const
{
    return XAxis{XQuantity::Potential, "Staircase potential", "mV"};
}

// The limit texts are still filled when the entries fail the checks.
void SwvTechnique::PotentialTexts(const Experiment &e, LimitTexts &texts) const
{
    const SquareWave wave = WaveOf(e.Sweep());
    PulseStaircase s;
    if (PulseProblem(wave).isEmpty())
        s = StaircaseOf(wave);
    else
        s = {wave.initial, wave.final - wave.initial, 1, {wave.amplitude, -wave.amplitude}, {}, 0};
    PulsePotentialTexts(s, texts);
}

void SwvTechnique::NumberCycles(DataSet &data) const
{
    // The staircase is a single leg, so the whole data set is one cycle.
    NumberAsOneCycle(data);
}

std::span<const SampledPart> SwvTechnique::SampledParts() const
{
    return kSwvParts;
}

} // namespace redox
