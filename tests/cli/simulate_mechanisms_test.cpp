#include "cli/program_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{

using redox::test::Outcome;
using redox::test::Program;

// The largest current of a file's forward branch (its first half), in V and
// the file's units.
std::pair<double, double> ForwardPeak(const QByteArray &file)
{
    const QList<QByteArray> lines = file.mid(file.indexOf("[Data]\r\n") + 8).split('\n');
    std::vector<std::pair<double, double>> points;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> cells = line.trimmed().split('\t');
        if (cells.size() == 2)
            points.push_back({cells[0].toDouble() * 1e-3, cells[1].toDouble()});
    }
    std::pair<double, double> top{NAN, -INFINITY};
    for (std::size_t k = 0; k < points.size() / 2; ++k) {
        if (points[k].second > top.second)
            top = points[k];
    }
    return top;
}

// Each mechanism's own fields, read from the settings file by --simulate:
// its runs at 100 and 200 mV/s show what those values give.
TEST(SimulateMechanisms, EachKindsFieldsComeFromTheSettingsFile)
{
    const struct {
        const char *what;
        QByteArray cell;
        double anodicPotential[2]; // V at 100 and 200 mV/s; NAN: not checked
        double anodicCurrent[2];   // uA; NAN: not checked
        double within;             // of the current
    } cases[] = {
        // The film's wave, n^2 F^2 A Gamma v / (4 R T) high, at its own
        // formal potential. Its charge flows in the instants after each step
        // of the staircase, spread over a few tenths of a millisecond by the
        // resistance, where the board's readings see it less evenly than the
        // diffusing couples' currents: within 8 %.
        {"film",
         "Cell=Adsorbed\r\nC red=0\r\nCoverage=1e-10\r\nFilm formal potential=300\r\n"
         "Film rate constant=1e5\r\nUncompensated resistance=100\r\n",
         {0.300, 0.300},
         {0.663, 1.326},
         0.08},
        // Kinetic zone: E0 + RT/F (0.780 - ln(kf RT / (F v)) / 2).
        {"EC",
         "Cell=EC\r\nChemical rate constant=1000\r\nEquilibrium constant=0\r\n"
         "Uncompensated resistance=0\r\n",
         {0.3488, 0.3577},
         {NAN, NAN},
         0},
        // The plateau n F A C sqrt(D k C_substrate) at either speed.
        {"catalytic",
         "Cell=Catalytic\r\nC red=0.01\r\nCatalytic rate constant=10000\r\nC substrate=100\r\n"
         "D substrate=2.4e-5\r\nUncompensated resistance=0\r\n",
         {NAN, NAN},
         {10.57, 10.57},
         0.03},
        // Two independent one-electron couples at 400 mV: twice the
        // Randles-Sevcik peak (29.4 uA at 100 mV/s), at E0 + 28.5 mV.
        {"EE",
         "Cell=EE\r\nFormal potential=382.19\r\nSecond formal potential=417.81\r\n"
         "Second rate constant=1\r\nUncompensated resistance=0\r\n",
         {0.4285, 0.4285},
         {58.85, 83.23},
         0.03},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QStringList files;
        for (const char *speed : {"100", "200"}) {
            const QString ini = dir.filePath(QStringLiteral("run.ini"));
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("[Setup]\r\nP min=0\r\nP max=800\r\nP start=0\r\nP end=0\r\n"
                               "Potential step=1\r\nCycles=1\r\nC min=-50\r\nC max=50\r\n"
                               "C units=uA\r\nSweep speed=") +
                    speed + "\r\n[Simulator]\r\nNoise=0\r\nBoard errors=0\r\nDouble layer=0\r\n" +
                    c.cell);
            f.close();
            files << dir.filePath(QStringLiteral("v%1.rxd").arg(QLatin1String(speed)));
            const Outcome run = Program({QStringLiteral("--simulate"), QStringLiteral("-o"),
                                         files.back(), QStringLiteral("--settings"), ini});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        }
        for (int k = 0; k < 2; ++k) {
            QFile data(files[k]);
            ASSERT_TRUE(data.open(QIODevice::ReadOnly));
            const auto [potential, current] = ForwardPeak(data.readAll());
            SCOPED_TRACE(testing::Message() << potential << " V, " << current << " uA");
            if (!std::isnan(c.anodicPotential[k]))
                EXPECT_NEAR(potential, c.anodicPotential[k], 0.003);
            if (!std::isnan(c.anodicCurrent[k]))
                EXPECT_NEAR(current / c.anodicCurrent[k], 1, c.within);
        }
    }
}

} // namespace
