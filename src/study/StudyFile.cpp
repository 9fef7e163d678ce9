/*
 * Reads one data file into a study row. The file must be a cyclic voltammogram (or give no
 * technique) and must state its speed and current unit. Its currents are scaled to amperes and its
 * points are numbered by cycle before the requested cycle's peaks are taken. It then decides which
 * form the bulk holds, marks peaks on flagged points, and records the staircase up to the end of
 * that cycle along with that cycle's noise and median current. Each refusal fills error and
 * returns nothing.
 */
#include "study/StudyFile.h"

#include "analysis/PeakFlags.h"
#include "common/NumberText.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "flags/FlagSection.h"
#include "technique/Techniques.h"
#include "technique/cv/CycleNumbering.h"
#include "measurement/SweepLimits.h"
#include "study/CurrentNoise.h"

#include <QFileInfo>
#include <cmath>
#include <iterator>

namespace redox
{

std::optional<StudyRow> ReadStudyFile(const QString &path, QString *error, int cycle)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    LoadedDataFile file;
    if (!LoadDataFile(path, file, error))
        return std::nullopt;
    const DataFileSetup &setup = file.Setup;
    // Peaks against the speed belong to cyclic voltammograms; another
    // technique's file would be refused for a missing speed, or misread.
    if (const Technique *technique = setup.Technique ? TechniqueByKey(*setup.Technique) : nullptr;
        technique && technique != &CyclicVoltammetry())
        return fail(QStringLiteral("it was measured by %1, and the study reads cyclic "
                                   "voltammograms only")
                        .arg(technique->Name().toLower()));
    if (!setup.SweepEdit)
        return fail(QStringLiteral("the file does not give its sweep speed"));
    // The setup states mV/s, so "100" becomes 0.1 V/s.
    const double speed = StrToFloat(*setup.SweepEdit) / 1000;
    if (!(speed > 0) || !std::isfinite(speed))
        return fail(QStringLiteral("the sweep speed \"%1\" is no speed").arg(*setup.SweepEdit));
    const int unit = setup.CurrUnitBox ? CurrentUnitIndexOf(*setup.CurrUnitBox) : -1;
    if (unit < 0)
        return fail(QStringLiteral("the file does not give its current unit"));

    DataSet data;
    ScaleCurrents(file.Points, CurrentUnitFactorOf(unit));
    data.Points = std::move(file.Points.Points);
    data.PointCount = file.Points.PointCount;
    ComputePointCycles(data);

    StudyRow row;
    row.File = QFileInfo(path).fileName();
    row.Speed = speed;
    // Limited to the points that have a cycle number, so every later index matches PointCycles.
    const std::span<const DataPoint> points(data.Points.data(), data.PointCycles.size());
    const std::vector<std::size_t> starts = CycleStarts(data.PointCycles);
    const std::optional<CyclePeaks> peaks = CyclePeaksOf(points, data.PointCycles, cycle);
    // Also reached for a cycle below 1.
    if (!peaks)
        return fail(QStringLiteral("the file holds %1 cycle(s), not cycle %2")
                        .arg(starts.size())
                        .arg(cycle));
    row.Peaks = *peaks;
    // The bulk decision always falls back on the first cycle, whichever cycle was read.
    const CyclePeaks first = cycle == 1 ? row.Peaks : FirstCyclePeaks(points, data.PointCycles);
    const double halfWave = std::isfinite(row.Peaks.halfWave) ? row.Peaks.halfWave : first.halfWave;
    row.ReducedInBulk =
        ReducedInBulk(points.empty() ? NAN : points.front().Potential, halfWave, first);
    const StoredFlags flags = ReadFlagSection(file.FlagLines, points.size());
    if (row.Peaks.anodic)
        row.AnodicFlagged = PeakOnFlaggedPoints(points, flags.flags, *row.Peaks.anodic);
    if (row.Peaks.cathodic)
        row.CathodicFlagged = PeakOnFlaggedPoints(points, flags.flags, *row.Peaks.cathodic);
    // Safe only because CyclePeaksOf succeeded, which proves 1 ≤ cycle ≤ starts.size().
    const std::size_t begin = starts[std::size_t(cycle - 1)];
    const std::size_t end =
        std::size_t(cycle) < starts.size() ? starts[std::size_t(cycle)] : points.size();
    // The file's staircase from the start through the cycle read, sampled
    // as the file says (this program's own runs average each step; an
    // export may have been sampled at each step's end): its working curve
    // gives k0. A file that does not say its step keeps the published curve.
    const double step = setup.PotStepEdit ? StrToFloat(*setup.PotStepEdit) / 1000 : 0;
    if (step > 0 && std::isfinite(step)) {
        fit::SweepSampling staircase;
        // A 2 mV step at 0.1 V/s gives 0.02 s per step.
        staircase.period = step / speed;
        staircase.pointSampling =
            file.SampledAtStepEnd ? fit::PointSampling::EndOfStep : fit::PointSampling::Averaged;

        // Every point from the file's start is kept, so the working curve sees the history before
        // the cycle read; CycleFirst marks where that cycle begins.
        for (std::size_t k = 0; k < end; ++k)
            staircase.potentials.push_back(points[k].Potential);
        row.Staircase = std::move(staircase);
        row.CycleFirst = begin;
    }
    const std::span<const DataPoint> read = points.subspan(begin, end - begin);
    // Noise and median current come from the cycle read only.
    row.Noise = PointToPointNoise(read);
    row.MedianCurrent = MedianCurrent(read);
    return row;
}

} // namespace redox
