/*
 * Tests TextExportBytes and FileWriteText. It covers the report layout with one line per complete
 * point, and an empty data set ending at the units line. It also covers a loaded file whose listed
 * points are one fewer than its point lines, and a failed write leaving an earlier export
 * unchanged.
 */
#include "FilesTestSupport.h"

#include "files/TextExport.h"

namespace redox {
namespace {

TEST(TextExport, ReportLayoutWithCompletePointsOnly)
{
    // 0.0123456 V prints as 12.35 mV with two decimals, 12.34e-9 A as 12.3 nA with one, and
    // 11.98e-9 A rounds to 12.0.
    const std::vector<DataPoint> store = {
        {0.0123456, 12.34e-9}, {-0.001, 11.98e-9}, {-0.002, 0.0}};
    SavedMeasurement m = test::exampleMeasurement();
    m.Points = store;
    // With a 0.01 s period, point 1's time is 1 x 0.01 = 0.01000 s.
    m.MeasPeriod = 0.01;
    const QStringList lines = SplitLines(QString::fromUtf8(TextExportBytes(m)));
    const QStringList expected = {
        "Cyclic voltammetry",
        "Ferrocene 1 mM",
        "Pt disc electrode",
        "Current: -10000 .. 10000 nA",
        "Damping: 0 %",
        "Potential start: 0 mV",
        "Potential end: 0 mV",
        "Potential min: -100 mV",
        "Potential max: 1000 mV",
        "Start direction: start-Min",
        "Sweep speed: 100 mV/s",
        "Potential step: 1 mV",
        "Number of cycles: 1",
        "Point\tPotential\tCurrent\tTime",
        "\tmV\tnA\ts",
        // One more potential decimal and one fewer current decimal than the
        // data file, and no line for the trailing slot; each point's time is
        // its index times the period.
        "0\t12.35\t12.3\t0.00000",
        "1\t-1.00\t12.0\t0.01000",
    };
    EXPECT_EQ(lines, expected);
    // Checked on the raw bytes because SplitLines hides whether the last point line ends in CRLF.
    EXPECT_TRUE(TextExportBytes(m).endsWith("\t12.0\t0.01000\r\n"));
}

TEST(TextExport, EmptyDataSetEndsWithTheUnitsLine)
{
    SavedMeasurement m = test::exampleMeasurement();
    m.PointCount = 0;
    m.Description.clear();
    // 1 selects "Start-Max", where the example's 0 gives "start-Min".
    m.Parameters.StartDirection = 1;
    m.Parameters.CurrUnitBox = QStringLiteral("uA");
    const QStringList lines = SplitLines(QString::fromUtf8(TextExportBytes(m)));
    // 13 lines: the technique name, eleven parameter lines, the column header and the units line.
    // There are no description lines and no points.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[1], QStringLiteral("Current: -10000 .. 10000 uA"));
    EXPECT_EQ(lines[7], QStringLiteral("Start direction: Start-Max"));
    EXPECT_EQ(lines.last(), QStringLiteral("\tmV\tuA\ts"));
}

TEST(TextExport, AfterLoadingAFileOfNPointLinesItListsNMinusOne)
{
    const QStringList file = test::fixtureLines("no_setup_section.rxd");
    const DataFilePoints loaded = ReadDataFilePoints(file, 1e-6);
    SavedMeasurement m = test::exampleMeasurement();
    m.Points = loaded.Points;
    m.PointCount = loaded.PointCount;
    // The same 1e-6 factor the points were read with, so the printed currents are the file's own
    // uA numbers.
    m.CurrentUnitFactor = 1e-6;
    m.PotentialDigits = 0;
    m.CurrentDigits = 1;
    const QStringList lines = SplitLines(QString::fromUtf8(TextExportBytes(m)));
    // Only the last two lines are checked: listing stops at PointCount, so the file's final point
    // line is not listed.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              QStringList({QStringLiteral("0\t10.0\t1.00\t0.00000"),
                           QStringLiteral("1\t20.0\t2.00\t0.00000")}));
}

TEST(TextExport, FailedExportLeavesAnEarlierFileIntact)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    QString error;
    ASSERT_TRUE(FileWriteText(path, test::exampleMeasurement(), &error));
    EXPECT_EQ(test::readBytes(path), TextExportBytes(test::exampleMeasurement()));

    // The path goes through export.txt as if it were a folder. Since export.txt is a file, the
    // write fails, and the earlier export must stay byte for byte as it was.
    EXPECT_FALSE(FileWriteText(dir.filePath(QStringLiteral("export.txt/inside.txt")),
                               test::exampleMeasurement(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readBytes(path), TextExportBytes(test::exampleMeasurement()));
}

} // namespace
} // namespace redox
