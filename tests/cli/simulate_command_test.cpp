#include "cli/program_process.h"
#include "common/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using redox::test::Outcome;
using redox::test::Program;
using redox::test::readAll;
using redox::test::writeRaw;

class SimulateCommand : public ::testing::Test
{
  protected:
    // The simulated resistor of 10 kOhm, noise-free, with this sweep.
    Outcome Simulate(const QByteArray &sweep, const char *out = "sim.rxd")
    {
        const QString ini = dir.filePath(QStringLiteral("sweep.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Setup]\r\n" + sweep +
                "[Simulator]\r\nCell=Resistor\r\nResistance=10000\r\nNoise=0\r\n"
                "Board errors=0\r\n");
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
