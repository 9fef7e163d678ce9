#pragma once

#include "app/MainSettings.h"
#include "files/MeasurementText.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/DataSet.h"

#include <QString>
#include <optional>
#include <vector>

namespace redox::cli
{

// A sweep measured on the simulated system, ready to be saved.
struct SimulatedMeasurement {
    ParameterTexts Parameters;
    QStringList Description;
    QString RunStartText;
    std::vector<DataPoint> Points;
    std::int32_t PointCount = 0;
    double CurrentUnitFactor = 1;
    int PotentialDigits = 0;
    int CurrentDigits = 0;

    MeasurementText Text() const;
};

// Runs the sweep of `settings` on the simulated boards of instrument model
// `model` (with that model's calibration file from calibrationDir) on the
// simulated time base alone: no real-time pacing, so a sweep takes as long
// as the CPU needs. Nothing, with the reason, when the run cannot start.
std::optional<SimulatedMeasurement> SimulateSweep(const MainSettings &settings,
                                                  const QStringList &description,
                                                  const sim::SimulatorSettings &simulator,
                                                  int model, const QString &calibrationDir,
                                                  const QString &runStartText, QString *error);

} // namespace redox::cli
