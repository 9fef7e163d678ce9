// The point lines of data files and text exports are written and read on
// bytes. These tests hold that route to the one through text it replaced: a
// line per QString, FixedText (with the negative-zero rule in data files) on
// writing, SplitLines(DecodeText) and StrToFloat of the text on reading.
#include "FilesTestSupport.h"

#include "common/NumberText.h"
#include "files/DataFileLoad.h"
#include "files/TextExport.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace redox {
namespace {

QString textRouteNumber(double value, int decimals)
{
    if (value == 0 && std::signbit(value))
        return QLatin1Char('-') + FixedText(0, decimals);
    return FixedText(value, decimals);
}

// The text export's point lines as they were built before: a QString per
// number, no negative-zero rule.
QByteArray textRouteExportLines(const SavedMeasurement &m)
{
    QString out;
    for (std::int64_t slot = 0; slot < m.PointCount; ++slot) {
        const DataPoint p = PointAt(m.Points, slot);
        out += QString::number(slot) + u'\t' + FixedText(p.Potential * 1000, m.PotentialDigits + 1) +
               u'\t' + FixedText(p.Current / m.CurrentUnitFactor, m.CurrentDigits + 1);
        if (ExportsTime(m))
            out += u'\t' + FixedText(ExportTime(m, slot), kTimeDecimals);
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray textRoutePointLines(const SavedMeasurement &m)
{
    QString out;
    for (std::int64_t slot = 0; slot <= m.PointCount; ++slot) {
        const DataPoint p = PointAt(m.Points, slot);
        out += textRouteNumber(p.Potential * 1000, m.PotentialDigits) + u'\t' +
               textRouteNumber(p.Current / m.CurrentUnitFactor, m.CurrentDigits + 2) +
               QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

std::vector<DataPoint> textRoutePoints(const QByteArray &bytes, double factor)
{
    const QStringList lines = SplitLines(DecodeText(bytes));
    const qsizetype data = lines.indexOf(QStringLiteral("[Data]"));
    std::vector<DataPoint> points;
    for (qsizetype i = data < 0 ? lines.size() : data + 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        // An empty line is no point (a file of nothing but line ends must
        // not make millions of them).
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            points.push_back({0.0, StrToFloat(line) * factor});
        else
            points.push_back({StrToFloat(line.left(tab)) / 1000,
                              StrToFloat(line.mid(tab + 1)) * factor});
    }
    return points;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(DataFileByteRoutes, TrickyPointsAreWrittenAsThroughTextInDataFileAndExport)
{
    constexpr double big = std::numeric_limits<double>::max();
    const std::vector<DataPoint> points = {
        {-0.0, -0.0},                 // negative zero keeps its sign
        {-1e-9, -1e-15},              // negative, rounds to zero: "-0.0"
        {0.0000125, 0.125e-9},        // exact halves at the printed place
        {0.0000135, 2.5e-9},          // 0.0135 mV is no exact half
        {-0.0000125, -0.375e-9},
        {524.28800048828125, 1e-9},   // an ulp beyond half a printed unit
        {1e300, -big},                // huge: the text route's exact digits
        {5e-324, 5e-324},             // tiny
        {std::nextafter(0.00105, 1.0), std::nextafter(1.5e-9, 0.0)},
        {-123.456789, 9.99999e-6},
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()},
    };
    for (const int potentialDigits : {0, 1, 3, 12, 45}) {
        for (const int currentDigits : {0, 2, 39, 44}) {
            SavedMeasurement m = test::exampleMeasurement();
            m.Points = points;
            m.PointCount = std::int32_t(points.size() - 1);
            m.PotentialDigits = potentialDigits;
            m.CurrentDigits = currentDigits;
            // A period whose multiples fall near the export's fifth decimal.
            m.MeasPeriod = 1.25e-5;
            const QByteArray file = DataFileBytes(m);
            const QByteArray lines = textRoutePointLines(m);
            ASSERT_TRUE(file.endsWith(lines))
                << potentialDigits << "/" << currentDigits << ":\n"
                << file.right(lines.size()).toStdString() << "want\n" << lines.toStdString();
            const QByteArray exported = TextExportBytes(m);
            const QByteArray exportLines = textRouteExportLines(m);
            ASSERT_TRUE(exported.endsWith(exportLines))
                << "export " << potentialDigits << "/" << currentDigits << ":\n"
                << exported.right(exportLines.size()).toStdString() << "want\n"
                << exportLines.toStdString();
        }
    }
}

TEST(DataFileByteRoutes, PointsReadAsThroughText)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"plain", "[Data]\r\n-100.0\t12.35\r\n-99.9\t-0.00\r\n"},
        {"line without tab", "[Data]\r\n12.5\r\n\r\n-3e2\r\n"},
        {"lf only, no final line end", "[Data]\n1\t2\n3\t4"},
        {"blanks, signs, exponents", "[Data]\r\n  +1.5e3\t -2E-2x\r\n.5\t5.\r\n-\t+\r\n"},
        {"beyond the double range", "[Data]\r\n1e400\t-1e400\r\n1e-400\t-0\r\n"},
        {"windows-1252 bytes around numbers", "[Info]\r\n25\xB0" "C\r\n[Data]\r\n12\xB5\t\xB0" "3\r\n"},
        {"utf-8 mark, then points", "\xEF\xBB\xBF[Data]\r\n7\t8\r\n"},
        {"second mark hides the section", "\xEF\xBB\xBF\xEF\xBB\xBF[Data]\r\n7\t8\r\n"},
        {"carriage return inside a line", "[Data]\r\n1\r2\t3\r\r\n"},
        {"two data sections", "[Data]\r\n1\t1\r\n[Data]\r\n2\t2\r\n"},
        {"no data section", "[Setup]\r\n1\t2\r\n"},
    };
    for (const Case &c : cases) {
        const DataFilePoints read = ReadDataFilePoints(c.bytes, 1e-6);
        const std::vector<DataPoint> want = textRoutePoints(c.bytes, 1e-6);
        // The main window reads in the file's unit and scales afterwards.
        DataFilePoints scaled = ReadDataFilePoints(c.bytes, 1.0);
        ScaleCurrents(scaled, 1e-6);
        ASSERT_EQ(scaled.Points.size(), read.Points.size()) << c.name;
        for (std::size_t i = 0; i < read.Points.size(); ++i)
            EXPECT_TRUE(sameBits(scaled.Points[i].Current, read.Points[i].Current))
                << c.name << " scaled line " << i;
        EXPECT_EQ(read.PointCount, want.empty() ? 0 : std::int32_t(want.size() - 1)) << c.name;
        ASSERT_GE(read.Points.size(), want.size()) << c.name;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_TRUE(sameBits(read.Points[i].Potential, want[i].Potential) &&
                        sameBits(read.Points[i].Current, want[i].Current))
                << c.name << " line " << i << ": " << read.Points[i].Potential << " "
                << read.Points[i].Current << ", want " << want[i].Potential << " "
                << want[i].Current;
        }
    }
}

} // namespace
} // namespace redox
