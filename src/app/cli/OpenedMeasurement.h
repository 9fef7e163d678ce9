#pragma once

#include "app/MainSettings.h"
#include "files/SavedMeasurement.h"
#include "measurement/DataSet.h"
#include "measurement/SweepLimits.h"
#include "printing/Report.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace redox::cli
{

// A data file opened without a window: the parameter texts start as the
// settings file leaves the controls and take what the file holds, exactly
// as File > Open fills the main window, so an export from the command line
// carries the same units and decimals as one made in the window.
struct OpenedMeasurement {
    ParameterTexts Parameters;
    const Technique *Method = nullptr; // as SavedMeasurement has it
    QStringList MethodTexts;
    QStringList Description;
    QStringList FlagLines; // the "[Flags]" section, as the file holds it
    QString RunStartText;
    std::vector<DataPoint> Points;
    std::int32_t PointCount = 0;
    std::vector<std::vector<double>> PointParts; // as DataSet has them
    SweepParameters Sweep;
    SweepLimits Limits;
    double DampingFactor = 0; // weight of the previous smoothed value, for a report
    ReportParameters Report;  // the report's table, as the document gives it
    bool SampledAtStepEnd = false; // as an export says its instrument sampled

    SavedMeasurement Text() const;
};

// The settings stand for the controls before the file is read; the file's
// checks are those of File > Open. Nothing on failure, with the reason.
std::optional<OpenedMeasurement> OpenMeasurement(const QString &path, const MainSettings &settings,
                                                 QString *error);

} // namespace redox::cli
