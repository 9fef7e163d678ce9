#include "app/cli/OpenedMeasurement.h"
#include "app/cli/ReportPdf.h"
#include "app/ui/MainCommands.h"
#include "app_fixture.h"
#include "common/ProfileFile.h"

#include <QFile>

namespace redox::test
{
namespace
{

using ReportOnBothSides = AppFixture;

// File > Print and `--report` print one page for one file and one settings
// file: the command line once left out the "Flagged points" line and the
// scale labels the window prints.
TEST_F(ReportOnBothSides, TheCommandLinePrintsWhatTheWindowPrintsForTheSameFile)
{
    const QString path = dir.filePath("flagged.rxd");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Setup]\r\nDate time=03.02.2016 14:05:09\r\nC min=-100\r\nC max=100\r\n"
                   "C units=uA\r\nDamping=20\r\nDamping units=%\r\nP min=-100\r\nP max=1000\r\n"
                   "Sweep speed=100\r\nPotential step=1\r\nNumber of cycles=1\r\n"
                   "[Flags]\r\nClipped=1-2\r\nLate=4\r\n[Info]\r\nFerrocene 1 mM\r\n[Data]\r\n");
        for (int i = 0; i < 12; ++i)
            file.write(QByteArray::number(i * 10) + ".0\t" + QByteArray::number(i % 5) + ".5\r\n");
    }
    Start();
    ASSERT_TRUE(windows->Commands->OpenFile(path));
    Wait(100); // the graph is redrawn, and its smoothing taken, a moment after
    const ReportData window = windows->Commands->ReportContents();

    const ProfileFile settings(IniPath());
    QString error;
    const auto opened = cli::OpenMeasurement(path, ReadMainSettings(settings), &error);
    ASSERT_TRUE(opened) << error.toStdString();
    const ReportData line = cli::ReportOfFile(path, *opened, settings);

    ASSERT_FALSE(window.FlagLine.isEmpty()) << "the fixture has flagged points";
    EXPECT_EQ(line.FlagLine, window.FlagLine);
    EXPECT_TRUE(window.ScaleLabels) << "shown unless the View menu hides them";
    EXPECT_EQ(line.ScaleLabels, window.ScaleLabels);
    EXPECT_EQ(line.Caption, window.Caption);
    EXPECT_EQ(line.DataFileName, window.DataFileName);
    EXPECT_EQ(line.RunStartText, window.RunStartText);
    EXPECT_EQ(line.Description, window.Description);
    EXPECT_EQ(ParameterLines(line.Parameters), ParameterLines(window.Parameters));
    EXPECT_EQ(line.Parameters.CurrUnit, window.Parameters.CurrUnit);
    ASSERT_EQ(line.Points.size(), window.Points.size());
    for (std::size_t i = 0; i < line.Points.size(); ++i) {
        EXPECT_EQ(line.Points[i].Potential, window.Points[i].Potential) << i;
        EXPECT_EQ(line.Points[i].Current, window.Points[i].Current) << i;
    }
    EXPECT_EQ(line.Graph.PotentialAxisMin, window.Graph.PotentialAxisMin);
    EXPECT_EQ(line.Graph.PotentialAxisMax, window.Graph.PotentialAxisMax);
    EXPECT_EQ(line.Graph.CurrentAxisMin, window.Graph.CurrentAxisMin);
    EXPECT_EQ(line.Graph.CurrentAxisMax, window.Graph.CurrentAxisMax);
    EXPECT_EQ(line.Graph.CurrentUnitFactor, window.Graph.CurrentUnitFactor);
    EXPECT_DOUBLE_EQ(line.Graph.DampingFactor, window.Graph.DampingFactor);

    // The same sections, line for line: the peaks, the flagged points and the
    // simulated cell (no study and no fit were made of this file).
    ASSERT_EQ(line.Sections.size(), window.Sections.size());
    QStringList keys;
    for (std::size_t i = 0; i < line.Sections.size(); ++i) {
        keys << window.Sections[i].Key;
        EXPECT_EQ(line.Sections[i].Key, window.Sections[i].Key);
        EXPECT_EQ(line.Sections[i].Title, window.Sections[i].Title);
        EXPECT_EQ(line.Sections[i].Lines, window.Sections[i].Lines) << i;
    }
    EXPECT_EQ(keys, (QStringList{"peaks", "flags", "cell"}));
    EXPECT_TRUE(window.Sections[2].Lines.contains("Temperature\t25 °C"))
        << window.Sections[2].Lines.join(" | ").toStdString();
    EXPECT_EQ(window.Sections[1].Lines,
              (QStringList{"Points\tE / mV\tFlag", "1-2\t10.0 .. 20.0\tclipped", "4\t40.0\tlate"}));
}

} // namespace
} // namespace redox::test
