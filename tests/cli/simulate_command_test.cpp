#include "cli/program_process.h"
#include "common/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace
{

using redox::test::Outcome;
using redox::test::Program;
using redox::test::readAll;
using redox::test::writeRaw;

class SimulateCommand : public ::testing::Test
{
  protected:
    // The simulated resistor of 10 kOhm, noise-free, with this sweep, unless
    // another simulated system is given.
    Outcome Simulate(const QByteArray &sweep, const char *out = "sim.rxd",
                     const QByteArray &simulator = "[Simulator]\r\nCell=Resistor\r\n"
                                                   "Resistance=10000\r\nNoise=0\r\n"
                                                   "Board errors=0\r\n")
    {
        const QString ini = dir.filePath(QStringLiteral("sweep.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Setup]\r\n" + sweep + simulator);
        f.close();
        return Program({QStringLiteral("--simulate"), QStringLiteral("-o"), Path(out),
                        QStringLiteral("--settings"), ini});
    }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

// The window tells "Sweep speed too fast" when the run fell behind, and a
// series does not save such a run; nor does the command line, which says so.
// Otherwise files of different stated speeds would hold the same points.
TEST_F(SimulateCommand, ARunThatFellBehindItsSpeedIsNotSaved)
{
    const Outcome o = Simulate("P min=0\r\nP max=10\r\nP start=0\r\nP end=0\r\n"
                               "Sweep speed=150\r\nPotential step=0.002\r\nCycles=1\r\n"
                               "C min=-10\r\nC max=10\r\nC units=uA\r\n");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("Sweep speed too fast"))) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("sim.rxd")));
}

// Currents beyond the range are clipped: the file says which points, as a
// file saved from the window does, and standard error says what the
// window's message after the run says.
TEST_F(SimulateCommand, ClippedPointsAreFlaggedInTheFileAndOnStandardError)
{
    const Outcome o = Simulate("P min=-10\r\nP max=100\r\nP start=0\r\nP end=0\r\n"
                               "Sweep speed=100\r\nPotential step=1\r\nCycles=1\r\n"
                               "C min=-2\r\nC max=2\r\nC units=uA\r\n");
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("clipped"))) << o.err.toStdString();
    const QByteArray file = readAll(Path("sim.rxd"));
    const qsizetype flags = file.indexOf("[Flags]\r\nClipped=");
    ASSERT_GT(flags, 0) << file.left(600).constData();
    EXPECT_LT(flags, file.indexOf("[Info]\r\n"));
}

// Nobody can stop a windowless run: one that could not end in reasonable
// time is refused before it starts, with what to change.
TEST_F(SimulateCommand, ARunThatCannotFinishIsRefusedUpFront)
{
    const char *sweep = "P min=-100\r\nP max=1000\r\nP start=0\r\nP end=0\r\n"
                        "Cycles=1\r\nC min=-100\r\nC max=100\r\nC units=uA\r\n";
    const struct {
        const char *what;
        QByteArray settings;
        const char *advice;
    } cases[] = {
        {"endless preelectrolysis",
         "Sweep speed=100\r\nPotential step=1\r\nPreelectrolysis time=1e300\r\n",
         "shorter preelectrolysis time"},
        {"a speed of almost nothing", "Sweep speed=1e-300\r\nPotential step=1\r\n",
         "higher sweep speed"},
        {"100 mV steps at 0.001 mV/s", "Sweep speed=0.001\r\nPotential step=100\r\n",
         "higher sweep speed"},
    };
    for (const auto &c : cases) {
        const Outcome o = Simulate(sweep + c.settings);
        EXPECT_EQ(o.exitCode, 1) << c.what;
        EXPECT_TRUE(o.err.contains(QStringLiteral("more than the 24.0 hours a simulated run may "
                                                  "take")))
            << c.what << ": " << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QLatin1String(c.advice))) << c.what;
        EXPECT_FALSE(QFile::exists(Path("sim.rxd"))) << c.what;
    }
}

} // namespace

// A run long enough that someone waits for it tells how far it has come;
// what it measures is the same file.
TEST_F(SimulateCommand, ALongRunTellsItsProgressOnStandardError)
{
    const Outcome o = Simulate("P min=0\r\nP max=10\r\nP start=0\r\nP end=0\r\n"
                               "Sweep speed=100\r\nPotential step=1\r\nCycles=1\r\n"
                               "Preelectrolysis time=310\r\n");
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    QStringList told;
    for (const QString &line : o.err.split(u'\n'))
        if (line.startsWith(QStringLiteral("redoxlab: simulating, ")))
            told << line.mid(22);
    EXPECT_EQ(told,
              QStringList({"10 %", "20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %", "90 %"}))
        << o.err.toStdString();
    EXPECT_TRUE(readAll(Path("sim.rxd")).contains("[Data]\r\n"));

    // A short run says nothing but its result.
    const Outcome quick = Simulate("P min=0\r\nP max=10\r\nP start=0\r\nP end=0\r\n"
                                   "Sweep speed=100\r\nPotential step=1\r\nCycles=1\r\n",
                                   "quick.rxd");
    ASSERT_EQ(quick.exitCode, 0) << quick.err.toStdString();
    EXPECT_FALSE(quick.err.contains(QStringLiteral("simulating"))) << quick.err.toStdString();
}

// The default cell at 10 mV/s in 0.1 and in 0.01 mV steps, both finer than
// the converter's 1 mV code: the potential moves at every code, the current
// saws there, and the file repeats each potential over ten points at the
// finer step. The study reads the same peaks from both. Before, the reverse
// peak moved by 3 mV and half a per cent.
TEST_F(SimulateCommand, AFineStepStudiesAsACoarseOne)
{
    const QByteArray cell = "[Simulator]\r\nCell=Redox\r\n";
    const QByteArray sweep = "P min=0\r\nP max=800\r\nP start=0\r\nP end=0\r\nCycles=1\r\n"
                             "C min=-50\r\nC max=50\r\nC units=uA\r\n";
    const Outcome fast =
        Simulate(sweep + "Sweep speed=100\r\nPotential step=1\r\n", "fast.rxd", cell);
    ASSERT_EQ(fast.exitCode, 0) << fast.err.toStdString();
    std::vector<QStringList> rows;
    for (const QByteArray step : {"0.1", "0.01"}) {
        SCOPED_TRACE(step.toStdString());
        const QByteArray name = "slow-" + step + ".rxd";
        const Outcome run = Simulate(sweep + "Sweep speed=10\r\nPotential step=" + step + "\r\n",
                                     name.constData(), cell);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const Outcome study =
            Program({QStringLiteral("--study"), Path(name.constData()), Path("fast.rxd")});
        ASSERT_EQ(study.exitCode, 0) << study.err.toStdString();
        const QStringList lines = study.out.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        rows.push_back(lines[1].split(u'\t'));
        ASSERT_EQ(rows.back().size(), 9) << lines[1].toStdString();
        EXPECT_EQ(rows.back()[0], QString::fromLatin1(name));
    }
    const QString coarse = rows[0].join(u' '), fine = rows[1].join(u' ');
    SCOPED_TRACE((coarse + QStringLiteral(" against ") + fine).toStdString());
    // Epc and Epa in mV, then ipc and ipa in uA. The top of the wave is flat
    // to a tenth of a converter count over a millivolt either side, under
    // the cell's noise and a sawtooth of half a microampere at every code,
    // so its potential is known to within a code; before, it moved by 3 mV.
    EXPECT_NEAR(rows[1][2].toDouble(), rows[0][2].toDouble(), 1.0);
    EXPECT_NEAR(rows[1][3].toDouble(), rows[0][3].toDouble(), 1.0);
    EXPECT_NEAR(rows[1][5].toDouble() / rows[0][5].toDouble(), 1, 0.002);
    EXPECT_NEAR(rows[1][6].toDouble() / rows[0][6].toDouble(), 1, 0.002);
    // Both are the reversible couple's: Randles-Sevcik, 0.4463 nFAC
    // sqrt(nFvD/RT), gives 9.30 uA for its 1 mM, 0.0707 cm2 and
    // D = 2.4e-5 cm2/s, which the stepped run meets to a few tenths of a per
    // cent (each step's first microseconds go unread).
    const double randlesSevcik = 9.305;
    for (const QStringList &row : rows) {
        EXPECT_NEAR(row[6].toDouble() / randlesSevcik, 1, 0.01);
        EXPECT_NEAR(-row[5].toDouble() / randlesSevcik, 1, 0.01);
    }
}

// Each technique measures on the simulated cell from its settings' texts,
// and its file opens again: the export names the technique and holds a
// line per point, the time-based run's with the charge. Without
// --technique the run is cyclic voltammetry, as --technique cv.
TEST_F(SimulateCommand, EachTechniqueSavesAFileThatOpensAgain)
{
    const QByteArray cell = "[Simulator]\r\nCell=Redox\r\nNoise=0\r\nBoard errors=0\r\n";
    const QByteArray setup = "C min=-100\r\nC max=100\r\nC units=uA\r\n"
                             "P min=300\r\nP max=500\r\nSweep speed=200\r\nPotential step=2\r\n"
                             "LSV start=200\r\nLSV end=600\r\nLSV speed=200\r\nLSV step=2\r\n"
                             "CA rest time=1\r\nCA step 1 duration=0.5\r\n"
                             "CA sampling interval=10\r\n"
                             "DPV initial potential=200\r\nDPV final potential=600\r\n"
                             "SWV initial potential=200\r\nSWV final potential=600\r\n";
    const QString ini = Path("techniques.ini");
    ASSERT_TRUE(writeRaw(ini, "[Setup]\r\n" + setup + cell));
    const struct {
        const char *technique;
        const char *name;
        const char *csvHeader;
        int points; // the start point and one a step or interval
    } cases[] = {
        {"lsv", "Linear sweep voltammetry", "E/mV,I/uA,t/s", 201},
        {"ca", "Chronoamperometry", "t/s,I/uA,Q/uC", 51},
        // The pulse runs' parts as columns after the difference.
        {"dpv", "Differential pulse voltammetry", "E/mV,I/uA,Before pulse/uA,Pulse end/uA,t/s", 101},
        {"swv", "Square wave voltammetry", "E/mV,I/uA,Forward/uA,Reverse/uA,t/s", 81},
        {"cv", "Cyclic voltammetry", "E/mV,I/uA,t/s", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.technique);
        const QString out = Path(c.technique) + QStringLiteral(".rxd");
        const Outcome run =
            Program({QStringLiteral("--simulate"), QStringLiteral("--technique"),
                     QLatin1String(c.technique), QStringLiteral("-o"), out,
                     QStringLiteral("--settings"), ini});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const Outcome tsv = Program({QStringLiteral("--export"), out, QStringLiteral("--settings"),
                                     ini});
        ASSERT_EQ(tsv.exitCode, 0) << tsv.err.toStdString();
        EXPECT_TRUE(tsv.out.startsWith(QLatin1String(c.name) + QStringLiteral("\r\n")));
        const Outcome csv = Program({QStringLiteral("--export"), out, QStringLiteral("--format"),
                                     QStringLiteral("csv"), QStringLiteral("--settings"), ini});
        ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
        const QStringList rows = csv.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.front(), QLatin1String(c.csvHeader));
        if (c.points)
            EXPECT_EQ(rows.size() - 1, c.points);
    }

    const Outcome plain = Program({QStringLiteral("--simulate"), QStringLiteral("-o"),
                                   Path("plain.rxd"), QStringLiteral("--settings"), ini});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // The files differ only in the time they were measured at.
    const auto withoutDate = [](QByteArray bytes) {
        const qsizetype at = bytes.indexOf("Date time=");
        return bytes.remove(at, bytes.indexOf("\r\n", at) - at);
    };
    EXPECT_EQ(withoutDate(readAll(Path("plain.rxd"))), withoutDate(readAll(Path("cv.rxd"))));
}
