#pragma once

#include "app/cli/OpenedMeasurement.h"
#include "app/cli/SimulatedRun.h"
#include "files/DataFile.h"
#include "fit/MeasuredSweep.h"
#include "instrument/sim/SimulatedCadence.h"
#include "instrument/sim/SimulatorSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace redox::fit::testing
{

// A sweep measured on the simulated boards of model 0 without board errors,
// saved as a data file and opened again, as the fit meets it.
inline std::optional<cli::OpenedMeasurement> SimulatedFile(const MainSettings &settings,
                                                           const sim::SimulatorSettings &simulator)
{
    QTemporaryDir dir;
    QString error;
    const auto measured = cli::SimulateSweep(settings, {}, simulator, 0, dir.path() + u'/',
                                             QStringLiteral("15.12.2026 12:00:00"), &error);
    EXPECT_TRUE(measured) << error.toStdString();
    if (!measured)
        return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("sim.rxd"));
    EXPECT_TRUE(SaveDataFile(path, measured->Text(), &error)) << error.toStdString();
    auto opened = cli::OpenMeasurement(path, settings, &error);
    EXPECT_TRUE(opened) << error.toStdString();
    return opened;
}

inline sim::SimulatorSettings QuietRedoxCell(double noiseCounts)
{
    sim::SimulatorSettings s;
    s.cell = QStringLiteral("Redox");
    s.noise = QString::number(noiseCounts);
    s.boardErrors = QStringLiteral("0");
    return s;
}

// The fit request for a file opened as above, read at the simulated
// boards' own cadence.
inline FitRequest RequestForFile(const cli::OpenedMeasurement &m)
{
    return RequestFor(m.Points, m.PointCount, m.Sweep,
                      sim::SimulatedReadingCadence(0, m.Limits.MaxAbsPotential));
}

} // namespace redox::fit::testing
