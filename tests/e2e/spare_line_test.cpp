#include "simulated_bench.h"
#include "files/DataFile.h"

#include <gtest/gtest.h>

using namespace redox;
using namespace redox::test;

namespace
{

QList<QByteArray> DataLines(const QByteArray &file)
{
    const qsizetype data = file.indexOf("[Data]\r\n");
    EXPECT_GE(data, 0);
    QList<QByteArray> lines = file.mid(data + 8).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

SavedMeasurement TextOf(const SimulatedBench &bench)
{
    SavedMeasurement m;
    m.Parameters.CurrUnitBox = QStringLiteral("uA");
    m.Points = std::span<const DataPoint>(bench.data.Points);
    m.PointCount = bench.data.PointCount;
    m.CurrentUnitFactor = bench.limits.CurrentUnitFactor;
    m.PotentialDigits = bench.limits.PotentialDigits;
    m.CurrentDigits = bench.limits.CurrentDigits;
    return m;
}

} // namespace

// A series measures one sweep after another into the same store. The file
// of a narrow sweep after a wide one used to end with a point of the wide
// one ("799.0 ..." under a sweep that never left 0 to 50 mV); its spare last
// line is now a copy of its own last point, which readers of earlier versions
// drop as they always did, and which reads back and saves to the same bytes.
TEST(SpareLine, TheFileOfALaterRunEndsWithItsOwnLastPoint)
{
    SimulatedBench bench(0);
    bench.setSweep(1.0, LimitTexts{"0", "0", "-100", "800", "-200", "200", 2});
    bench.runToEnd(100000);
    ASSERT_FALSE(bench.run.Running());
    ASSERT_GT(bench.data.PointCount, 1800);

    bench.setSweep(1.0, LimitTexts{"0", "0", "0", "50", "-200", "200", 2});
    bench.runToEnd(100000);
    ASSERT_FALSE(bench.run.Running());
    const QByteArray file = DataFileBytes(TextOf(bench));
    const QList<QByteArray> lines = DataLines(file);
    ASSERT_EQ(lines.size(), bench.data.PointCount + 1);
    EXPECT_EQ(lines.last(), lines[lines.size() - 2]);
    for (const QByteArray &line : lines)
        EXPECT_LE(line.split('\t').value(0).toDouble(), 50.0) << line.constData();

    // What the file holds comes back as it is: opened and saved, the same bytes.
    const DataFilePoints read = ReadDataFilePoints(file, bench.limits.CurrentUnitFactor);
    SavedMeasurement again = TextOf(bench);
    again.Points = std::span<const DataPoint>(read.Points);
    again.PointCount = read.PointCount;
    EXPECT_EQ(DataFileBytes(again), file);
}
