/*
 * Runs --plot as a separate process. The fixture simulates two resistor runs of two cycles into a
 * temporary directory from a settings file it rewrites. The tests plot both runs to PNG, SVG and
 * PDF and check pixel size, resolution, physical width and curve names. They also check that the
 * window's stored graph choices are taken, and that refused options or missing inputs exit with an
 * error and leave no output file.
 */
#include "cli/program_process.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using redox::test::Outcome;
using redox::test::Program;

// Two simulated runs of two cycles through resistors, and settings that
// hold the graph choices the window stored.
class PlotCommand : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before its body runs if either simulation fails.
        ASSERT_EQ(Simulate("10000", "run_1.rxd").exitCode, 0);
        ASSERT_EQ(Simulate("20000", "blank_KCl.rxd").exitCode, 0);
    }
    Outcome Simulate(const char *ohms, const char *out)
    {
        WriteSettings(QByteArray("[Simulator]\r\nCell=Resistor\r\nResistance=") + ohms +
                      "\r\nNoise=0\r\nBoard errors=0\r\n");
        // Each call rewrites sweep.ini with its own resistance before simulating, so the two runs
        // differ only in that value.
        return Program({"--simulate", "-o", Path(out), "--settings", Path("sweep.ini")});
    }
    void WriteSettings(const QByteArray &more)
    {
        // Replaces the whole file, so a later call drops the [Simulator] section; the runs are
        // already simulated by then.
        QFile f(Path("sweep.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Setup]\r\nP min=-100\r\nP max=100\r\nP start=0\r\nP end=0\r\n"
                "Sweep speed=100\r\nPotential step=2\r\nCycles=2\r\n"
                "C min=-20\r\nC max=20\r\nC units=uA\r\n" +
                more);
    }
    Outcome Plot(const char *out, QStringList more = {})
    {
        return Program(QStringList{"--plot", Path("run_1.rxd"), Path("blank_KCl.rxd"), "-o",
                                   Path(out), "--settings", Path("sweep.ini")} +
                       more);
    }
    QByteArray Bytes(const char *name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(PlotCommand, WritesEachFormatAtTheSizeAskedWithEveryCurveNamed)
{
    Outcome o = Plot("plot.png", {"--size", "85x60mm", "--dpi", "300"});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    QImage png(Path("plot.png"));
    // 85 mm at 300 dpi is 85 / 25.4 × 300 = 1003.9, giving 1004 pixels; 60 mm gives 708.7, so 709.
    EXPECT_EQ(png.size(), QSize(1004, 709));
    // Dots per metre times 0.0254 gives dots per inch.
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 300, 0.5);

    o = Plot("plot.svg", {"--size", "3.5x2.5in"});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QByteArray svg = Bytes("plot.svg");
    // 3.5 in × 25.4 = 88.9 mm.
    EXPECT_TRUE(svg.contains("width=\"88.9mm\"")) << svg.left(300).toStdString();
    EXPECT_TRUE(svg.contains(">run_1.rxd<"));
    EXPECT_TRUE(svg.contains(">blank_KCl.rxd<"));
    EXPECT_TRUE(svg.contains(QStringLiteral("I / µA").toUtf8()));

    o = Plot("plot.pdf");
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(Bytes("plot.pdf").startsWith("%PDF"));
}

TEST_F(PlotCommand, TakesTheWindowsStoredGraphChoices)
{
    // No --size is given, so the 100 mm width comes from the stored settings. With the stored
    // cycle colours on, each cycle gets its own legend entry.
    WriteSettings("[Graph view]\r\nCycle colors=1\r\n[Graph export]\r\nTitle=Two resistors\r\n"
                  "Width=100\r\nHeight=70\r\nUnit=mm\r\n");
    const Outcome o = Plot("plot.svg");
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QByteArray svg = Bytes("plot.svg");
    EXPECT_TRUE(svg.contains("width=\"100mm\""));
    EXPECT_TRUE(svg.contains(">Two resistors<"));
    EXPECT_TRUE(svg.contains(">run_1.rxd, cycle 1<"));
    EXPECT_TRUE(svg.contains(">run_1.rxd, cycle 2<"));
}

TEST_F(PlotCommand, RefusesWhatItCannotDrawAndWritesNothing)
{
    struct Case {
        const char *out;
        QStringList more;
        int status;
    };
    // Malformed or conflicting options exit with status 2. Options that parse but cannot be drawn
    // exit with 1: an unknown extension, a size too small, or a size too large at 1200 dpi.
    for (const Case &c : {Case{"plot.png", {"--size", "85x60"}, 2},
                          Case{"plot.png", {"--size", "85by60mm"}, 2},
                          Case{"plot.png", {"--dpi", "0"}, 2},
                          Case{"plot.png", {"--report", "x.rxd"}, 2},
                          Case{"plot.gif", {}, 1},
                          Case{"plot.png", {"--size", "5x60mm"}, 1},
                          Case{"plot.png", {"--size", "1000x600mm", "--dpi", "1200"}, 1}}) {
        const Outcome o = Plot(c.out, c.more);
        EXPECT_EQ(o.exitCode, c.status) << c.more.join(' ').toStdString();
        EXPECT_FALSE(o.err.isEmpty());
        EXPECT_FALSE(QFile::exists(Path(c.out))) << c.more.join(' ').toStdString();
    }
    const Outcome missing =
        Program({"--plot", Path("run_1.rxd"), Path("none.rxd"), "-o", Path("plot.png")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.rxd"));
    EXPECT_FALSE(QFile::exists(Path("plot.png")));
    // --plot with no input files is refused with status 2.
    EXPECT_EQ(Program({"--plot", "-o", Path("plot.png")}).exitCode, 2);
}

} // namespace
