#pragma once

#include "files/DataFile.h"
#include "instrument/redox_Staircase.h"
#include "instrument/sim/redox/RedoxCell.h"

#include <QDir>
#include <QString>
#include <vector>

namespace redox::test
{

// The simulated couple without a double layer or a resistance, as the
// accuracy checks want it: only diffusion and kinetics shape the peaks.
inline sim::RedoxParameters BareCouple(double rateConstant, double diffusion = 1e-5)
{
    sim::RedoxParameters p;
    p.rateConstant = rateConstant;
    p.diffusionOx = p.diffusionRed = diffusion;
    p.doubleLayer = 0;
    p.resistance = 0;
    return p;
}

// One cycle from 500 mV below the formal potential to 500 mV above it and
// back, averaged over each step as a run does; fifty readings a step keep
// a slow sweep as quick to compute as a fast one.
inline std::vector<DataPoint> SimulatedSweep(const sim::RedoxParameters &p, double speed,
                                             double step = 0.002)
{
    sim::RedoxCell cell(p);
    sim::test::Staircase sweep;
    sweep.start = p.formalPotential - 0.5;
    sweep.vertex = p.formalPotential + 0.5;
    sweep.step = step;
    sweep.speed = speed;
    sweep.spacing = step / speed / 50;
    std::vector<DataPoint> points;
    for (const sim::test::StaircasePoint &x : sweep.run(cell))
        points.push_back({x.potential, x.current});
    return points;
}

// Saves a sweep of SimulatedSweep as a data file of the program; the path.
inline QString SaveSweep(const QString &dir, const QString &name, const sim::RedoxParameters &p,
                         double speed, double step = 0.002)
{
    std::vector<DataPoint> points = SimulatedSweep(p, speed, step);
    const auto count = std::int32_t(points.size());
    points.push_back(points.back()); // the slot after the last point
    MeasurementText m;
    const QString start = QString::number((p.formalPotential - 0.5) * 1000);
    const QString vertex = QString::number((p.formalPotential + 0.5) * 1000);
    m.Parameters = ParameterTexts{QStringLiteral("-50"),
                                  QStringLiteral("50"),
                                  QStringLiteral("uA"),
                                  QStringLiteral("0"),
                                  QStringLiteral("%"),
                                  start,
                                  start,
                                  start,
                                  vertex,
                                  0,
                                  QString::number(speed * 1000),
                                  QString::number(step * 1000),
                                  QStringLiteral("1")};
    m.RunStartText = QStringLiteral("15.12.2026 07:00:00");
    m.Points = points;
    m.PointCount = count;
    m.CurrentUnitFactor = 1e-6;
    m.PotentialDigits = 1;
    m.CurrentDigits = 3;
    const QString path = QDir(dir).filePath(name);
    QString error;
    if (!SaveDataFile(path, m, &error))
        return QString();
    return path;
}

} // namespace redox::test
