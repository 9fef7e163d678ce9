#pragma once

#include "electrochem/RedoxCell.h"
#include "electrochem/Staircase.h"
#include "files/DataFile.h"
#include "fit/CellModel.h"
#include "study/RandlesSevcik.h"

#include <QDir>
#include <QStringList>
#include <QString>
#include <vector>

namespace redox::test
{

// The cell of the studied series: one electron, 0.0707 cm², 1 mM.
inline const CellConstants kStudiedCell{1, 0.0707, 1e-6, 298.15};

// The simulated couple without a double layer or a resistance, as the
// accuracy checks want it: only diffusion and kinetics shape the peaks.
inline electrochem::RedoxParameters BareCouple(double rateConstant, double diffusion = 1e-5)
{
    electrochem::RedoxParameters p;
    p.rateConstant = rateConstant;
    p.diffusionOx = p.diffusionRed = diffusion;
    p.doubleLayer = 0;
    p.resistance = 0;
    return p;
}

// One cycle from 500 mV below the formal potential to 500 mV above it and
// back, averaged over each step as a run does (or sampled at the end of
// each step, as many instruments do); fifty readings a step keep a slow
// sweep as quick to compute as a fast one.
inline std::vector<DataPoint> SimulatedSweep(const electrochem::RedoxParameters &p, double speed,
                                             double step = 0.002, bool endOfStep = false)
{
    electrochem::RedoxCell cell(p);
    electrochem::test::Staircase sweep;
    sweep.start = p.formalPotential - 0.5;
    sweep.vertex = p.formalPotential + 0.5;
    sweep.step = step;
    sweep.speed = speed;
    sweep.spacing = step / speed / 50;
    std::vector<DataPoint> points;
    for (const electrochem::test::StaircasePoint &x :
         electrochem::test::RunStaircase(cell, sweep.potentials(), step / speed, sweep.spacing,
                                         sweep.t0, endOfStep))
        points.push_back({x.potential, x.current});
    return points;
}

// Saves one cycle of `points` from `start` to `vertex` and back (V) as a
// data file of the program, with the "[Flags]" lines given, and saying that
// its points were sampled at the end of each step when they were; the path.
inline QString SavePoints(const QString &dir, const QString &name, std::vector<DataPoint> points,
                          double start, double vertex, double speed, double step,
                          const QStringList &flagLines = {}, bool sampledAtStepEnd = false)
{
    const auto count = std::int32_t(points.size());
    points.push_back(points.back()); // the slot after the last point
    SavedMeasurement m;
    const QString startText = QString::number(start * 1000);
    const QString vertexText = QString::number(vertex * 1000);
    m.Parameters = ParameterTexts{QStringLiteral("-50"),
                                  QStringLiteral("50"),
                                  QStringLiteral("uA"),
                                  QStringLiteral("0"),
                                  QStringLiteral("%"),
                                  startText,
                                  startText,
                                  startText,
                                  vertexText,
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
    m.FlagLines = flagLines;
    m.SampledAtStepEnd = sampledAtStepEnd;
    const QString path = QDir(dir).filePath(name);
    QString error;
    if (!SaveDataFile(path, m, &error))
        return QString();
    return path;
}

// Saves a sweep of SimulatedSweep as a data file of the program; the path.
inline QString SaveSweep(const QString &dir, const QString &name,
                         const electrochem::RedoxParameters &p, double speed, double step = 0.002,
                         const QStringList &flagLines = {}, bool endOfStep = false)
{
    return SavePoints(dir, name, SimulatedSweep(p, speed, step, endOfStep),
                      p.formalPotential - 0.5, p.formalPotential + 0.5, speed, step, flagLines,
                      endOfStep);
}

// The staircase of test::SimulatedSweep as the cell model takes it: its
// readings evenly spaced over each step and averaged plainly.
inline fit::SweepSampling SweepStaircase(const std::vector<DataPoint> &points, double speed,
                                  double step = 0.002)
{
    fit::SweepSampling s;
    for (const DataPoint &p : points)
        s.potentials.push_back(p.Potential);
    s.period = step / speed;
    s.cadence.spacing = s.period / 50;
    s.cadence.afterSample = 0;
    s.cadence.firstDelay = s.cadence.spacing;
    s.cadence.timerLead = 0;
    s.cadence.connectToStart = 0;
    s.cadence.startToSample = s.cadence.spacing;
    return s;
}

// The potentials of `cycles` cycles in `step` steps from `start` to the
// vertex `first`, on to the vertex `second` and back to `start` (V); with
// `second` at the start, a cycle out and back. Without a second leg
// (`cycles` 0), the one leg from `start` to `first`.
inline std::vector<double> RunPotentials(double start, double first, double second, int cycles,
                                         double step = 0.002)
{
    std::vector<double> e{start};
    const auto leg = [&](double to) {
        const double from = e.back();
        const int n = int(std::lround(std::abs(to - from) / step));
        for (int k = 1; k <= n; ++k)
            e.push_back(from + (to > from ? k : -k) * step);
    };
    if (cycles == 0)
        leg(first);
    for (int c = 0; c < cycles; ++c) {
        leg(first);
        leg(second);
        leg(start);
    }
    return e;
}

// Saves the simulated couple run through `potentials` (fifty readings a
// step, averaged) as a data file of the program; the path.
inline QString SaveRun(const QString &dir, const QString &name,
                       const electrochem::RedoxParameters &p, const std::vector<double> &potentials,
                       double speed, double step = 0.002)
{
    electrochem::RedoxCell cell(p);
    std::vector<DataPoint> points;
    for (const electrochem::test::StaircasePoint &x : electrochem::test::RunStaircase(
             cell, potentials, step / speed, step / speed / 50))
        points.push_back({x.potential, x.current});
    return SavePoints(dir, name, points, potentials.front(), potentials[potentials.size() / 2],
                      speed, step);
}

} // namespace redox::test
