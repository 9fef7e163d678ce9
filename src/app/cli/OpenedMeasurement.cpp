#include "app/cli/OpenedMeasurement.h"

#include "app/ExperimentSettings.h"
#include "files/DataFileLoad.h"
#include "files/ExperimentFile.h"
#include "graph/GraphScaling.h"

namespace redox::cli
{

MeasurementText OpenedMeasurement::Text() const
{
    MeasurementText m;
    m.Parameters = Parameters;
    m.Description = Description;
    m.RunStartText = RunStartText;
    m.Points = std::span<const DataPoint>(Points);
    m.PointCount = PointCount;
    m.CurrentUnitFactor = Limits.CurrentUnitFactor;
    m.PotentialDigits = Limits.PotentialDigits;
    m.CurrentDigits = Limits.CurrentDigits;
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
    m.FlagLines = file.FlagLines;
    Experiment e;
    ApplyExperimentSettings(e, settings);
    TakeLoadedFile(e, std::move(file), path);
    m.Parameters = ParameterTextsOf(e);
    m.PrePot = e.Text(MethodField::PrePotEdit);
    m.PreTime = e.Text(MethodField::PreTimeEdit);
    m.Description = e.Description();
    m.RunStartText = e.Data().RunStartText;
    m.Points = std::move(e.Data().Points);
    m.PointCount = e.Data().PointCount;
    m.SampledAtStepEnd = e.Data().SampledAtStepEnd;
    m.Sweep = e.Sweep();
    m.Limits = e.Limits();
    m.DampingFactor = DampingCoefficient(e.Text(MethodField::DampingEdit), e.DampingUnitIndex(),
                                         m.Sweep.MeasPeriod);
    return m;
}

} // namespace redox::cli
