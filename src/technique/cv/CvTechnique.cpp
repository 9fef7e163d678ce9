/*
 * Wires cyclic voltammetry into the technique interface. The field table binds each entry to its
 * handler and notice. Plan defers to PlanRun to check and size the run, and Program builds a
 * Staircase from the same limits and numbers. Each point is sampled by a StepAverage, and the data
 * set's cycles are numbered afterwards from the stored potentials.
 */
#include "technique/cv/CvTechnique.h"

#include "measurement/SweepEntryNotices.h"
#include "measurement/Experiment.h"
#include "measurement/StepAverage.h"
#include "measurement/SweepEdits.h"
#include "measurement/SweepLimits.h"
#include "technique/cv/CvPlan.h"
#include "technique/cv/CycleNumbering.h"
#include "technique/cv/Staircase.h"

namespace redox
{

namespace
{

bool TakeCycles(QStringView text, SweepParameters &numbers, QString &)
{
    // Passes on CyclesEditChange's verdict, so a rejected count is reported as not taken; the
    // message out-parameter is left untouched.
    return CyclesEditChange(text, numbers);
}

bool TakePrePot(QStringView text, SweepParameters &numbers, QString &)
{
    // Reports the text as taken whatever PrePotEditChange made of it.
    PrePotEditChange(text, numbers);
    return true;
}

bool TakePreTime(QStringView text, SweepParameters &numbers, QString &)
{
    // Like the preelectrolysis potential, always counts as taken.
    PreTimeEditChange(text, numbers);
    return true;
}

// The four potentials are taken with the current range when the measurement
// is scaled (Experiment::TakeLimits), not on each change.
const TechniqueField kFields[] = {
    {MethodField::PotStartEdit, "P start", "P start=", "Potential start", "mV", "0", nullptr,
     nullptr},
    {MethodField::PotEndEdit, "P end", "P end=", "Potential end", "mV", "0", nullptr, nullptr},
    {MethodField::PotMinEdit, "P min", "P min=", "Potential min", "mV", "-100", nullptr, nullptr},
    {MethodField::PotMaxEdit, "P max", "P max=", "Potential max", "mV", "1000", nullptr, nullptr},
    {MethodField::SweepEdit, "Sweep speed", "Sweep speed=", "Sweep speed", "mV/s", "100",
     SweepEditChange, SweepSpeedNotice},
    {MethodField::PotStepEdit, "Potential step", "Potential step=", "Potential step", "mV", "1",
     PotStepEditChange, PotStepNotice},
    {MethodField::CyclesEdit, "Cycles", "Number of cycles=", "Number of cycles", "", "1",
     TakeCycles, CyclesNotice},
    {MethodField::PrePotEdit, "Preelectrolysis potential", nullptr, "Preelectrolysis potential",
     "mV", "0", TakePrePot, nullptr},
    {MethodField::PreTimeEdit, "Preelectrolysis time", nullptr, "Preelectrolysis time", "s", "0",
     TakePreTime, nullptr},
};

} // namespace

QString CvTechnique::Key() const
{
    return QStringLiteral("cv");
}

QString CvTechnique::Name() const
{
    return QStringLiteral("Cyclic voltammetry");
}

std::span<const TechniqueField> CvTechnique::Fields() const
{
    // The span views a table of static storage duration, so it stays valid for as long as the
    // program runs.
    return kFields;
}

RunPlan CvTechnique::Plan(const SweepParameters &numbers, const SweepLimits &limits,
                          bool startMax) const
{
    // startMax chooses the first vertex, which PlanRun needs to count the legs from the start and
    // to the end potential.
    return PlanRun(numbers, limits, startMax);
}

std::unique_ptr<PotentialProgram> CvTechnique::Program(const SweepParameters &numbers,
                                                       const SweepLimits &limits,
                                                       bool startMax) const
{
    // The staircase copies these values, so later changes reach a running sweep only through its
    // Edit. The sign of PotStep does not matter, because Staircase takes its magnitude and signs
    // it for each leg.
    Staircase::Sweep sweep;
    sweep.start = limits.StartPotential;
    sweep.end = limits.EndPotential;
    sweep.min = limits.MinPotential;
    sweep.max = limits.MaxPotential;
    sweep.step = numbers.PotStep;
    sweep.cycles = numbers.Cycles;
    sweep.startMax = startMax;
    return std::make_unique<Staircase>(sweep);
}

std::unique_ptr<PointSampler> CvTechnique::Sampler() const
{
    return std::make_unique<StepAverage>();
}

XAxis CvTechnique::X() const
{
    return XAxis{XQuantity::Potential, "Potential", "mV"};
}

void CvTechnique::PotentialTexts(const Experiment &e, LimitTexts &texts) const
{
    // The texts are taken as entered; scaling them to potentials happens elsewhere.
    texts.PotStart = e.Text(MethodField::PotStartEdit);
    texts.PotEnd = e.Text(MethodField::PotEndEdit);
    texts.PotMin = e.Text(MethodField::PotMinEdit);
    texts.PotMax = e.Text(MethodField::PotMaxEdit);
}

void CvTechnique::NumberCycles(DataSet &data) const
{
    // Numbers the cycles from the stored potentials by the same rule the live run uses, so
    // reloaded data split the way the live view did.
    ComputePointCycles(data);
}

} // namespace redox
