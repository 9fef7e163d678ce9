#include "app/cli/SimulatedRun.h"
#include "electrochem/Constants.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "files/ExperimentFile.h"
#include "instrument/sim/SimulatorSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace redox
{
namespace
{

// The default chronoamperometry on the default couple (1 mM of the reduced
// form, 0.0707 cm2, D 2.4e-5 cm2/s) on ideal boards without a double layer:
// the rest at 0 mV draws no current, the step to 800 mV, 400 mV past the
// wave, is diffusion-limited, and every point from the tenth interval to
// the end of the 10 s step follows Cottrell, i = nFAC sqrt(D / (pi t)),
// within 1 %. The file of the run comes back byte for byte.
TEST(ChronoamperometryRun, CurrentFollowsCottrellOnTheSimulatedCell)
{
    sim::SimulatorSettings cell;
    cell.noise = QStringLiteral("0");
    cell.boardErrors = QStringLiteral("0");
    cell.redox.doubleLayer = QStringLiteral("0");
    const MainSettings settings;
    QTemporaryDir dir;
    QString error;
    const auto run = cli::SimulateSweep(settings, {}, cell, 0, dir.path() + u'/',
                                        QStringLiteral("16.12.2026 07:30:00"), &error, {},
                                        *TechniqueByKey(u"ca"));
    ASSERT_TRUE(run) << error.toStdString();

    constexpr double interval = 0.01, step = 10; // s
    ASSERT_EQ(run->PointCount, int(std::lround(step / interval)) + 1);
    const double nFAC = electrochem::kFaraday * 0.0707 * 1e-6;
    const double d = 2.4e-5;
    double worst = 0;
    for (int k = 10; k < run->PointCount; ++k) {
        const DataPoint &point = run->Points[std::size_t(k)];
        ASSERT_NEAR(point.Potential, k * interval, 1e-9);
        const double cottrell = nFAC * std::sqrt(d / (std::numbers::pi * point.Potential));
        worst = std::max(worst, std::abs(point.Current / cottrell - 1));
    }
    EXPECT_LT(worst, 0.01);

    const QString path = dir.filePath(QStringLiteral("ca.rxd"));
    ASSERT_TRUE(SaveDataFile(path, run->Text(), &error)) << error.toStdString();
    LoadedDataFile file;
    ASSERT_TRUE(LoadDataFile(path, file, &error)) << error.toStdString();
    Experiment opened;
    TakeLoadedFile(opened, std::move(file), path);
    EXPECT_EQ(opened.UsedTechnique().Key(), QStringLiteral("ca"));
    EXPECT_EQ(DataFileBytes(SavedMeasurementOf(opened)), DataFileBytes(run->Text()));
}

} // namespace
} // namespace redox
