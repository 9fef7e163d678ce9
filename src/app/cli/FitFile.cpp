/*
 * Fits the simulated cell from the settings to one cycle of a data file and prints the outcome.
 * The file is opened as the window opens it, and the instrument model and simulator values come
 * from the profile. A fit request is built for the chosen cycle, limited to the given potential
 * range and given its free parameters, and then the cell is fitted. Parameter lines and the final
 * status go to out; warnings and every failure go to err.
 */
#include "app/cli/FitFile.h"

#include "app/cli/OpenedMeasurement.h"
#include "app/cli/PathMessage.h"
#include "common/ProfileFile.h"
#include "fit/CellFit.h"
#include "fit/FitText.h"
#include "fit/FixedValues.h"
#include "fit/MeasuredSweep.h"
#include "fit/Plausibility.h"
#include "instrument/InstrumentModel.h"
#include "instrument/sim/SimulatedCadence.h"
#include "instrument/sim/SimulatorSettings.h"

#include <QTextStream>

namespace redox::cli
{

int FitFile(const Request &r, const MainSettings &settings, const ProfileFile &file,
            QTextStream &out, QTextStream &err)
{
    QString error;
    const auto opened = OpenMeasurement(r.File, settings, &error);
    if (!opened) {
        err << "redoxlab: " << PathMessage(r.File, error) << Qt::endl;
        return kExitFailed;
    }
    sim::SimulatorSettings simulator;
    simulator.load(file);
    // An unknown model number in the settings falls back to model 0 instead of failing.
    int model = file.ReadInteger(QStringLiteral("Setup"), QStringLiteral("Selected device"), 0);
    if (!IsValidModel(model))
        model = 0;

    QString problem;
    // The reading cadence of that model at the file's largest absolute potential tells the request
    // how the points were taken; on failure, problem holds the reason.
    std::optional<fit::FitRequest> cycle = fit::RequestForCycle(
        opened->Points, opened->PointCount, opened->Sweep,
        sim::SimulatedReadingCadence(model, opened->Limits.MaxAbsPotential), r.Cycle, &problem);
    if (!cycle) {
        err << "redoxlab: " << PathMessage(r.File, problem) << Qt::endl;
        return kExitFailed;
    }
    fit::FitRequest &request = *cycle;
    // The range arrives in mV and the request takes volts: 200 becomes 0.2.
    request.lowPotential = r.RangeLow / 1000;
    request.highPotential = r.RangeHigh / 1000;
    // The file's own sampling unless the command says otherwise.
    if (r.Sampling == QLatin1String("end") || (r.Sampling.isEmpty() && opened->SampledAtStepEnd))
        request.sampling.pointSampling = fit::PointSampling::EndOfStep;
    request.diffusionRedIsOx = r.SameDiffusion;
    request.cell = simulator.redox.parameters();
    request.kind = simulator;
    // Names that FitParameterNamed knows become free parameters; any other name is kept as text in
    // freeFields.
    for (const QString &key : r.Free) {
        if (const auto p = fit::FitParameterNamed(key))
            request.free.push_back(*p);
        else
            request.freeFields.push_back(key);
    }
    // Fixed values the cell cannot have stop the command before any fitting. The message is
    // printed without a path, because it concerns the settings and not the data file.
    if (problem = fit::FixedValuesProblem(simulator.redox, request.free); !problem.isEmpty()) {
        err << "redoxlab: " << problem << Qt::endl;
        return kExitFailed;
    }

    const fit::FitResult result = fit::FitCell(request);
    // An unusable fit ends with kExitFailed and its status text as the reason.
    if (!result.usable()) {
        err << "redoxlab: " << PathMessage(r.File, fit::FitStatusText(result)) << Qt::endl;
        return kExitFailed;
    }
    for (const QString &line : fit::FitResultLines(
             request, result, opened->Limits.CurrentUnitFactor, opened->Parameters.CurrUnitBox))
        out << line << '\n';
    out << fit::FitStatusText(result) << '\n';
    // The results are flushed before any warnings, which err writes line by line.
    out.flush();
    for (const QString &warning : fit::FitWarnings(request, result))
        err << "redoxlab: warning: " << warning << Qt::endl;
    return kExitOk;
}

} // namespace redox::cli
