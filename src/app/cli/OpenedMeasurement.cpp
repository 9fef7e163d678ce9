/*
 * Opens a data file without a window and keeps what the export, report, fit and plot commands
 * need. OpenMeasurement loads the file and fills an Experiment, first from the settings and then
 * from the file. It then moves the points, parts, sweep and limits into an OpenedMeasurement.
 * Text() gives the SavedMeasurement view of that object which the file writers take.
 */
#include "app/cli/OpenedMeasurement.h"

#include "app/ExperimentSettings.h"
#include "files/DataFileLoad.h"
#include "files/ExperimentFile.h"
#include "graph/GraphScaling.h"
#include "printing/ExperimentReport.h"

namespace redox::cli
{

SavedMeasurement OpenedMeasurement::Text() const
{
    SavedMeasurement m;
    m.Parameters = Parameters;
    m.Method = Method;
    m.MethodTexts = MethodTexts;
    m.Description = Description;
    m.RunStartText = RunStartText;
    // The spans point into this object's vectors, so the returned value can be used only while
    // this OpenedMeasurement lives and its vectors stay unchanged.
    m.Points = std::span<const DataPoint>(Points);
    m.PointCount = PointCount;
    m.CurrentUnitFactor = Limits.CurrentUnitFactor;
    m.PotentialDigits = Limits.PotentialDigits;
    m.CurrentDigits = Limits.CurrentDigits;
    m.SampledAtStepEnd = SampledAtStepEnd;
    m.MeasPeriod = Sweep.MeasPeriod;
    m.Parts = std::span<const std::vector<double>>(PointParts);
    return m;
}

std::optional<OpenedMeasurement> OpenMeasurement(const QString &path, const MainSettings &settings,
                                                 QString *error)
{
    LoadedDataFile file;
    if (!LoadDataFile(path, file, error))
        return std::nullopt;

    // The document is filled as the main window's is: from the settings at
    // start-up, then from the file.
    OpenedMeasurement m;
    // The flag lines are copied before the loaded file is moved into the experiment.
    m.FlagLines = file.FlagLines;
    Experiment e;
    ApplyExperimentSettings(e, settings);
    TakeLoadedFile(e, std::move(file), path);
    const SavedMeasurement texts = SavedMeasurementOf(e, false, false);
    m.Parameters = texts.Parameters;
    m.Method = texts.Method;
    m.MethodTexts = texts.MethodTexts;
    m.Description = e.Description();
    m.RunStartText = e.Data().RunStartText;
    // Points and parts are moved out of the experiment's data; every other value is read or copied
    // from it.
    m.Points = std::move(e.Data().Points);
    m.PointCount = e.Data().PointCount;
    m.PointParts = std::move(e.Data().PointParts);
    m.SampledAtStepEnd = e.Data().SampledAtStepEnd;
    m.Sweep = e.Sweep();
    m.Limits = e.Limits();
    m.Report = ReportParametersOf(e);
    // The damping factor comes from the damping text, its unit choice and the measurement period
    // of the sweep.
    m.DampingFactor = DampingCoefficient(e.Text(MethodField::DampingEdit), e.DampingUnitIndex(),
                                         m.Sweep.MeasPeriod);
    return m;
}

} // namespace redox::cli
