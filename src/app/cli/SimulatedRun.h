#pragma once

#include "app/MainSettings.h"
#include "files/SavedMeasurement.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/DataSet.h"
#include "technique/Techniques.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace redox::cli
{

// A sweep measured on the simulated system, ready to be saved.
struct SimulatedMeasurement {
    ParameterTexts Parameters;
    const Technique *Method = nullptr; // as SavedMeasurement has it
    QStringList MethodTexts;
    QStringList Description;
    QString RunStartText;
    std::vector<DataPoint> Points;
    std::int32_t PointCount = 0;
    std::vector<std::vector<double>> PointParts; // as DataSet has them
    double CurrentUnitFactor = 1;
    int PotentialDigits = 0;
    int CurrentDigits = 0;
    double MeasPeriod = 0; // s per point
    QStringList FlagLines; // the "[Flags]" section of clipped, late and thin points
    // What the window would tell after this run about its flagged points;
    // empty when none is flagged.
    QString FlagMessage;

    SavedMeasurement Text() const;
};

// The most simulated time one command-line run may take, preelectrolysis
// included: the simulation needs CPU time in proportion to it, and a run
// beyond it would keep the computer busy for hours.
inline constexpr double kMostSimulatedSeconds = 24 * 3600;

// Told the percentage of the planned points measured so far, for runs long
// enough that someone waits for them.
using SimulationProgress = std::function<void(int percent)>;

// Runs the sweep of `settings` (or the run of another technique with the
// settings' texts of its fields) on the simulated boards of instrument model
// `model` (with that model's calibration file from calibrationDir) on the
// simulated time base alone: no real-time pacing, so a sweep takes as long
// as the CPU needs. Nothing, with the reason, when the run cannot start (the
// window's reasons, or a run longer than kMostSimulatedSeconds) or when it
// fell behind its sweep speed ("Sweep speed too fast", as a series refuses
// to save such a run).
std::optional<SimulatedMeasurement> SimulateSweep(const MainSettings &settings,
                                                  const QStringList &description,
                                                  const sim::SimulatorSettings &simulator,
                                                  int model, const QString &calibrationDir,
                                                  const QString &runStartText, QString *error,
                                                  const SimulationProgress &progress = {},
                                                  const Technique &technique = CyclicVoltammetry());

} // namespace redox::cli
