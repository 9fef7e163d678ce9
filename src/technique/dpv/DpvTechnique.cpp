/*
 * Binds differential pulse voltammetry to the technique interface. The seven fields store their
 * values, converted from milli-units, in the technique's own numbers at the Place indices. PulseOf
 * gathers these numbers into a DifferentialPulse. Plan checks that pulse with PulseProblem and,
 * when no problem is found, turns it into a staircase to size the run; Program turns the same
 * pulse into a PulseSteps program. The min and max limits and startMax play no part here.
 */
#include "technique/dpv/DpvTechnique.h"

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

using Dpv = DpvTechnique;

// The interval is a point's length: the run's period.
bool TakeDpvInterval(QStringView text, SweepParameters &numbers, QString &period)
{
    const auto value = OwnNumberOf(text);
    // Text that is not a number is refused and leaves the stored interval and the period as they
    // were.
    if (!value)
        return false;
    // The interval is entered in ms, so 200 is stored as 0.2 s.
    numbers.Own[Dpv::Interval] = *value * 1e-3;
    // The same value also sets the run's period, and TakePulsePeriod receives the message
    // out-parameter.
    TakePulsePeriod(numbers.Own[Dpv::Interval], numbers, period);
    return true;
}

// Every field is a plain number; whether they make a run is the plan's to
// say. The defaults sweep the default simulated couple (E1/2 400 mV) with
// 50 mV pulses: its peak lies at 375 mV.
const TechniqueField kDpvFields[] = {
    {MethodField{}, "DPV initial potential", "DPV initial potential=", "Initial potential", "mV",
     "100", TakeOwnNumber<Dpv::Initial, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "DPV final potential", "DPV final potential=", "Final potential", "mV", "700",
     TakeOwnNumber<Dpv::Final, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "DPV step", "DPV step=", "Potential step", "mV", "4",
     TakeOwnNumber<Dpv::Step, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "DPV pulse amplitude", "DPV pulse amplitude=", "Pulse amplitude", "mV", "50",
     TakeOwnNumber<Dpv::Amplitude, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "DPV pulse width", "DPV pulse width=", "Pulse width", "ms", "50",
     TakeOwnNumber<Dpv::PulseWidth, 1e-3>, OwnNumberNotice, true},
    {MethodField{}, "DPV interval", "DPV interval=", "Interval", "ms", "200", TakeDpvInterval,
     OwnNumberNotice, true},
    {MethodField{}, "DPV sampling window", "DPV sampling window=", "Sampling window", "ms", "10",
     TakeOwnNumber<Dpv::Window, 1e-3>, OwnNumberNotice, true},
};

// Each point has two sampled parts: the window before the pulse and the window at its end.
const SampledPart kDpvParts[] = {
    {"Before pulse", "before"},
    {"Pulse end", "pulse"},
};

} // namespace

DifferentialPulse DpvTechnique::PulseOf(const SweepParameters &n)
{
    // The numbers are read in Place order, Initial through Window.
    return {n.Own[Initial],    n.Own[Final],    n.Own[Step],  n.Own[Amplitude],
            n.Own[PulseWidth], n.Own[Interval], n.Own[Window]};
}

QString DpvTechnique::Key() const
{
    return QStringLiteral("dpv");
}

QString DpvTechnique::Name() const
{
    return QStringLiteral("Differential pulse voltammetry");
}

std::span<const TechniqueField> DpvTechnique::Fields() const
{
    return kDpvFields;
}

RunPlan DpvTechnique::Plan(const SweepParameters &numbers, const SweepLimits &, bool) const
{
    const DifferentialPulse pulse = PulseOf(numbers);
    const QString problem = PulseProblem(pulse);
    // When there is a problem, a default PulseStaircase is passed along, so no staircase is built
    // from numbers that failed the check.
    return PulsePlan(problem, problem.isEmpty() ? StaircaseOf(pulse) : PulseStaircase());
}

std::unique_ptr<PotentialProgram> DpvTechnique::Program(const SweepParameters &numbers,
                                                        const SweepLimits &, bool) const
{
    // Unlike Plan, this builds without calling PulseProblem first.
    return std::make_unique<PulseSteps>(StaircaseOf(PulseOf(numbers)));
}

std::unique_ptr<PointSampler> DpvTechnique::Sampler() const
{
    // The pulse's end less the time before it.
    return std::make_unique<PulseWindows>(1);
}

XAxis DpvTechnique::X() const
{
    return XAxis{XQuantity::Potential, "Base potential", "mV"};
}

void DpvTechnique::PotentialTexts(const Experiment &e, LimitTexts &texts) const
{
    // When the numbers pass the check, the texts come from the real staircase. Otherwise they come
    // from a one-step staircase made of the entered initial potential, the span to the final
    // potential and the amplitude, so the fields still show what was typed.
    const DifferentialPulse pulse = PulseOf(e.Sweep());
    PulseStaircase s;
    if (PulseProblem(pulse).isEmpty())
        s = StaircaseOf(pulse);
    else
        s = {pulse.initial, pulse.final - pulse.initial, 1, {0, pulse.amplitude}, {}, 0};
    PulsePotentialTexts(s, texts);
}

void DpvTechnique::NumberCycles(DataSet &data) const
{
    // The pulse sweep is numbered as a single cycle.
    NumberAsOneCycle(data);
}

std::span<const SampledPart> DpvTechnique::SampledParts() const
{
    // The span views a static table and stays valid for as long as the program runs.
    return kDpvParts;
}

} // namespace redox
