#include "analysis/pulse/PulsePeak.h"
#include "analysis/pulse/ReversiblePulse.h"
#include "app/cli/SimulatedRun.h"
#include "electrochem/Constants.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "files/ExperimentFile.h"
#include "files/TextExport.h"
#include "instrument/sim/SimulatorSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace redox
{
namespace
{

// The default couple (1 mM of the reduced form, 0.0707 cm2, D 2.4e-5 cm2/s,
// E1/2 400 mV, n 1 at 25 C) on ideal boards ("Noise=0", "Board errors=0")
// without a double layer; without the uncompensated resistance either,
// whose iR drop alone moves a peak of these currents by some millivolts.
sim::SimulatorSettings IdealCell()
{
    sim::SimulatorSettings cell;
    cell.noise = QStringLiteral("0");
    cell.boardErrors = QStringLiteral("0");
    cell.redox.doubleLayer = QStringLiteral("0");
    cell.redox.resistance = QStringLiteral("0");
    return cell;
}

constexpr double kHalfWave = 0.4;                                          // V
const double kF = electrochem::kFaraday / (electrochem::kGasConstant * 298.15); // nF/RT, 1/V

struct PulseRun {
    cli::SimulatedMeasurement run;
    std::vector<double> e, i; // the points after the start point
};

// A run of the technique `key` through the real run on the simulated boards,
// with the settings' texts of its fields.
PulseRun Simulate(const char *key, const std::map<QString, QString> &texts,
                  const QString &currentRange = QStringLiteral("100"))
{
    MainSettings settings;
    settings.MethodTexts = texts;
    settings.CMin = u'-' + currentRange;
    settings.CMax = currentRange;
    QTemporaryDir dir;
    QString error;
    const auto run = cli::SimulateSweep(settings, {}, IdealCell(), 0, dir.path() + u'/',
                                        QStringLiteral("16.12.2026 10:00:00"), &error, {},
                                        *TechniqueByKey(QString::fromLatin1(key)));
    EXPECT_TRUE(run) << error.toStdString();
    PulseRun out;
    if (!run)
        return out;
    out.run = *run;
    // Slots 1..PointCount - 1: the start point and the spare last slot left out.
    for (int k = 1; k < run->PointCount; ++k) {
        out.e.push_back(run->Points[std::size_t(k)].Potential);
        out.i.push_back(run->Points[std::size_t(k)].Current);
    }
    return out;
}

// Differential pulse, 10 mV pulses of 50 ms every 0.5 s on 2 mV steps: the
// peak half the pulse before E1/2, 395 mV, within 1 mV, and its width at
// half height within 3 % of 3.52 RT/nF (90.6 mV), which holds for pulses
// small against RT/nF. The 20 uA range reads the 8.6 uA peak in counts of
// 0.01 uA; on the 100 uA range the counts alone move the peak by 1 mV.
TEST(PulseRun, DifferentialPulsePeakOfAReversibleCoupleOnTheSimulatedCell)
{
    const PulseRun r = Simulate("dpv",
                                {{"DPV initial potential", "150"},
                                 {"DPV final potential", "650"},
                                 {"DPV step", "2"},
                                 {"DPV pulse amplitude", "10"},
                                 {"DPV pulse width", "50"},
                                 {"DPV interval", "500"},
                                 {"DPV sampling window", "10"}},
                                QStringLiteral("20"));
    ASSERT_EQ(r.e.size(), 250u);
    EXPECT_TRUE(r.run.FlagLines.isEmpty()) << r.run.FlagLines.join(u'\n').toStdString();
    const auto peak = FindPulsePeak(r.e, r.i, 0.152, 0.65);
    ASSERT_TRUE(peak);
    EXPECT_NEAR(peak->potential, DifferentialPulsePeakPotential(kHalfWave, 0.01), 0.001)
        << peak->potential;
    EXPECT_NEAR(peak->width / DifferentialPulseWidth(kF), 1, 0.03) << peak->width;
    EXPECT_GT(peak->current, 0);
}

// Square wave, 10 mV steps, 50 mV amplitude, 10 Hz, the currents sampled in
// the last 1 % of each half period: the net peak at E1/2 within 1 mV, and
// the net peak current over nFAC sqrt(D / (pi tp)), tp the half period,
// within 3 % of the published dimensionless peak for n dEs = 10 mV and
// n Esw = 50 mV: Delta psi_p = 0.928 (J. Osteryoung and J. J. O'Dea,
// "Square-wave voltammetry", Electroanalytical Chemistry 14 (1986), their
// table of Delta psi_p against n Esw at n dEs = 10 mV, reversible couple,
// planar diffusion, the current sampled at the end of each half period;
// the program's exact sum of Cottrell terms for the same wave gives 0.9281).
TEST(PulseRun, SquareWaveNetPeakOfAReversibleCoupleOnTheSimulatedCell)
{
    const PulseRun r = Simulate("swv", {{"SWV initial potential", "0"},
                                        {"SWV final potential", "800"},
                                        {"SWV step", "10"},
                                        {"SWV amplitude", "50"},
                                        {"SWV frequency", "10"},
                                        {"SWV sampling window", "0.5"}});
    ASSERT_EQ(r.e.size(), 80u);
    EXPECT_TRUE(r.run.FlagLines.isEmpty()) << r.run.FlagLines.join(u'\n').toStdString();
    const auto peak = FindPulsePeak(r.e, r.i, 0.01, 0.8);
    ASSERT_TRUE(peak);
    EXPECT_NEAR(peak->potential, kHalfWave, 0.001) << peak->potential;
    const double tp = 0.05;
    const double unit = electrochem::kFaraday * 0.0707 * 1e-6 *
                        std::sqrt(2.4e-5 / (std::numbers::pi * tp));
    EXPECT_NEAR(peak->current / unit / 0.928, 1, 0.03) << peak->current / unit;

    // The forward less the reverse current is the net one, point by point.
    ASSERT_EQ(r.run.PointParts.size(), 2u);
    for (int k = 1; k <= r.run.PointCount; ++k)
        EXPECT_NEAR(r.run.PointParts[0][std::size_t(k)] - r.run.PointParts[1][std::size_t(k)],
                    r.run.Points[std::size_t(k)].Current, 1e-12)
            << k;
}

// A pulse run's file holds its parts as columns after the current, names
// its technique, and comes back byte for byte; the text export heads the
// parts' columns by their captions.
TEST(PulseRun, TheFileAndTheExportHoldTheSampledParts)
{
    const PulseRun r = Simulate("swv", {});
    ASSERT_GT(r.run.PointCount, 100);
    const QByteArray bytes = DataFileBytes(r.run.Text());
    EXPECT_TRUE(bytes.contains("Technique=swv\r\n"));
    const QByteArray data = bytes.mid(bytes.indexOf("[Data]\r\n") + 8);
    const QList<QByteArray> line = data.split('\n').at(10).trimmed().split('\t');
    ASSERT_EQ(line.size(), 4);
    EXPECT_NEAR(line[1].toDouble() - line[2].toDouble() + line[3].toDouble(), 0, 0.002);

    QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath(QStringLiteral("swv.rxd"));
    ASSERT_TRUE(SaveDataFile(path, r.run.Text(), &error)) << error.toStdString();
    LoadedDataFile file;
    ASSERT_TRUE(LoadDataFile(path, file, &error)) << error.toStdString();
    Experiment opened;
    TakeLoadedFile(opened, std::move(file), path);
    EXPECT_EQ(opened.UsedTechnique().Key(), QStringLiteral("swv"));
    EXPECT_EQ(DataFileBytes(SavedMeasurementOf(opened)), bytes);

    const QByteArray text = TextExportBytes(SavedMeasurementOf(opened));
    EXPECT_TRUE(text.contains("Point\tStaircase potential\tCurrent\tForward\tReverse\tTime\r\n"
                              "\tmV\tuA\tuA\tuA\ts\r\n"))
        << text.left(600).toStdString();
}

} // namespace
} // namespace redox
