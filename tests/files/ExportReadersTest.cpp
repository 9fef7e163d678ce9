/*
 * Tests that other programs' exports load as data files. The support writers produce each export
 * from one known staircase, and the loader must recover its points, times, sampling and setup
 * texts. Overlays and the document must take such exports too, and malformed ones must be refused
 * with a reason. RecogniseColumn, ChooseColumns and ReadCellNumber are checked on their own, as
 * the pieces that decide which cells are read and how.
 */
#include "FilesTestSupport.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "files/ExperimentFile.h"
#include "files/MeasurementReader.h"
#include "files/OverlayFile.h"
#include "files/exports/ColumnNames.h"
#include "support/ExportWriters.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

namespace redox
{
namespace
{

using namespace test;

// From 0 mV up to 500, down to -100 and back to 0, twice; 2 mV steps of
// 20 ms (100 mV/s).
std::vector<Sample> Staircase()
{
    // The vertices in steps of 2 mV; each cycle ends back at the start.
    const int targets[] = {250, -50, 0, 250, -50, 0};
    // Each sample holds potential, current, time and a last field that is 1 in the first three
    // legs and 2 in the last three; the start sample is at 0 V with no current.
    std::vector<Sample> run{{0, 0, 0, 1}};
    int k = 0;
    // Legs of 250, 300, 50, 250, 300 and 50 steps give 1201 samples, the last at 1200 · 0.02 = 24
    // s.
    for (int leg = 0; leg < 6; ++leg)
        while (k != targets[leg]) {
            const bool up = targets[leg] > k;
            k += up ? 1 : -1;
            const double e = 0.002 * k;
            // The current is a sine of the potential, shifted by 0.4 µA in the second cycle and by
            // -1 µA on the way down, so the branches and the cycles differ.
            run.push_back(
                {e, 3e-6 * std::sin(9 * e) + 4e-7 * (leg / 3) + (up ? 0 : -1e-6), 0, 1 + leg / 3});
        }
    for (std::size_t i = 0; i < run.size(); ++i)
        run[i].time = 0.02 * double(i);
    return run;
}

// Each format written as its description has it: the lines, and how
// closely its numbers give the potential (V) and the current (A).
struct Format {
    const char *name;
    std::function<QByteArray(const std::vector<Sample> &)> write;
    double potentialPrecision;
    double currentPrecision;
    // Whether the reader must report the file as sampled at each step's end.
    bool sampledAtStepEnd;
    // Whether the format carries times, which the reader must then return one per point.
    bool timed;
};

TEST(ExportReaders, EachFormatGivesTheRunItsDataHold)
{
    const Format formats[] = {
        {"generic comma-separated", GenericCsv, 5e-5, 5e-12, false, true},
        {"generic semicolons, decimal commas", GenericSemicolons, 5e-6, 5e-13, false, true},
        {"quoted tab-separated headings", QuotedTab, 5e-9, 5e-12, true, true},
        {"counted header block", HeaderCount, 5e-7, 1e-14, false, true},
        {"method header", MethodHeader, 5e-5, 1e-10, true, false},
        {"named sections", SectionTable, 1e-9, 5e-12, true, true},
    };
    const std::vector<Sample> run = Staircase();
    QTemporaryDir dir;
    for (const Format &f : formats) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(f.write(run));
        out.close();

        LoadedDataFile file;
        QString error;
        ASSERT_TRUE(LoadDataFile(path, file, &error)) << error.toStdString();
        const DataFileSetup &s = file.Setup;
        // Every sample must come back as a point; the read currents are in µA, so each is scaled
        // by 1e-6 before it is compared with the sample in amperes.
        ASSERT_EQ(file.Points.PointCount, std::int32_t(run.size()));
        ASSERT_TRUE(s.CurrUnitBox);
        EXPECT_EQ(*s.CurrUnitBox, QStringLiteral("uA"));
        for (std::size_t i = 0; i < run.size(); ++i) {
            const DataPoint &p = file.Points.Points[i];
            ASSERT_NEAR(p.Potential, run[i].potential, f.potentialPrecision) << "point " << i;
            ASSERT_NEAR(p.Current * 1e-6, run[i].current, f.currentPrecision) << "point " << i;
        }
        // 2 mV steps of 20 ms give 100 mV/s; the vertices 500 and -100 mV become the limits, 0 is
        // the start and end, and the run's two cycles give 2.
        EXPECT_EQ(s.SweepEdit, QStringLiteral("100"));
        EXPECT_EQ(s.PotStepEdit, QStringLiteral("2"));
        EXPECT_EQ(s.CyclesEdit, QStringLiteral("2"));
        EXPECT_EQ(s.StartDirection, 1) << "Start-Max: the run goes up first";
        EXPECT_EQ(s.PotStartEdit, QStringLiteral("0"));
        EXPECT_EQ(s.PotEndEdit, QStringLiteral("0"));
        EXPECT_EQ(s.PotMinEdit, QStringLiteral("-100"));
        EXPECT_EQ(s.PotMaxEdit, QStringLiteral("500"));
        EXPECT_EQ(file.SampledAtStepEnd, f.sampledAtStepEnd);
        if (f.timed) {
            ASSERT_EQ(file.PointTimes.size(), run.size());
            // The last time is 24 s, to within 1 ms.
            EXPECT_NEAR(file.PointTimes.back(), run.back().time, 1e-3);
        } else {
            EXPECT_TRUE(file.PointTimes.empty());
        }
    }
}

// Overlays and the measurement document take an export as they take a
// data file; the document is saved to a data file beside the export.
TEST(ExportReaders, OverlaysAndTheDocumentTakeAnExport)
{
    const std::vector<Sample> run = Staircase();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QuotedTab(run));
    out.close();

    QString error;
    // The overlay's currents are compared directly with the samples in amperes.
    const auto overlay = ReadOverlayFile(path, 1e-9, &error);
    ASSERT_TRUE(overlay) << error.toStdString();
    ASSERT_EQ(overlay->size(), run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_NEAR((*overlay)[i].Potential, run[i].potential, 1e-9) << i;
        EXPECT_NEAR((*overlay)[i].Current, run[i].current, 5e-12) << i;
    }

    LoadedDataFile file;
    ASSERT_TRUE(LoadDataFile(path, file, &error)) << error.toStdString();
    Experiment e;
    TakeLoadedFile(e, std::move(file), path);
    EXPECT_EQ(e.Data().PointCount, std::int32_t(run.size()));
    EXPECT_EQ(e.Text(MethodField::SweepEdit), QStringLiteral("100"));
    EXPECT_EQ(e.Text(MethodField::CyclesEdit), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(e.Limits().CurrentUnitFactor, 1e-6);
    // The document's points hold amperes, unlike the µA of the loaded file's points.
    EXPECT_NEAR(e.Data().Points[10].Current, run[10].current, 5e-12);
    // An export is no data file, so the document asks for a name on save, offering run.rxd beside
    // run.csv.
    EXPECT_TRUE(e.Data().AskFileName);
    EXPECT_EQ(e.Data().DataFileName, dir.filePath(QStringLiteral("run.rxd")));
}

// An export sampled at the end of each step, saved as a data file, says so
// in it and is read back so; a data file without the key, or with a value
// this version does not know, is the program's own step average.
TEST(ExportReaders, ADataFileSavedFromAnExportKeepsItsSampling)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QuotedTab(Staircase()));
    out.close();
    const auto load = [](const QString &from) {
        LoadedDataFile file;
        QString error;
        EXPECT_TRUE(LoadDataFile(from, file, &error)) << error.toStdString();
        return file;
    };
    Experiment e;
    // QuotedTab's export is sampled at each step's end, which the document keeps and writes once
    // as a Sampling line before [Info].
    TakeLoadedFile(e, load(path), path);
    ASSERT_TRUE(e.Data().SampledAtStepEnd);
    const QByteArray bytes = DataFileBytes(SavedMeasurementOf(e));
    EXPECT_EQ(bytes.count("\r\nSampling=end of step\r\n"), 1);
    EXPECT_LT(bytes.indexOf("Sampling="), bytes.indexOf("[Info]"));

    const struct {
        const char *what;
        QByteArray from, to;
        bool endOfStep;
    } cases[] = {
        {"as saved", {}, {}, true},
        {"without the key", "Sampling=end of step\r\n", "", false},
        {"an unknown value", "Sampling=end of step", "Sampling=somehow", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray edited = bytes;
        // An empty search text means the bytes are written as saved.
        if (!c.from.isEmpty())
            edited.replace(c.from, c.to);
        const QString saved = dir.filePath(QStringLiteral("saved.rxd"));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(edited);
        file.close();
        const LoadedDataFile again = load(saved);
        EXPECT_EQ(again.SampledAtStepEnd, c.endOfStep);
        // A file in the program's own format is not marked Imported, whatever its Sampling line
        // says.
        EXPECT_FALSE(again.Imported);
        // Through the document and out again, byte for byte.
        Experiment d;
        TakeLoadedFile(d, load(saved), saved);
        // Only the known end-of-step value is written back; a missing or unknown one is dropped.
        EXPECT_EQ(DataFileBytes(SavedMeasurementOf(d)).count("Sampling=end of step"),
                  c.endOfStep ? 1 : 0);
    }
}

// Without a scan column the cycles are counted from the sweep's returns,
// and a measured potential's noise is no return.
TEST(ExportReaders, CyclesFromTheReturnsWithoutAScanColumn)
{
    // A tab-separated export with a potential and a current heading, and no time or scan column.
    QStringList lines{QStringLiteral("Ewe (V)\tI (A)")};
    int k = 0;
    for (const Sample &s : Staircase())
        lines << Number(s.potential + (k++ % 2 ? 3e-4 : -3e-4), "%.6f") + u'\t' +
                     Number(s.current, "%.6e");
    LoadedDataFile file;
    QString error;
    ASSERT_TRUE(ReadDataBytes(Lines(lines), QStringLiteral("noisy.txt"), file, &error))
        << error.toStdString();
    // Only the true turns count, giving the run's two cycles; with no times there is no speed, so
    // SweepEdit stays unset.
    EXPECT_EQ(file.Setup.CyclesEdit, QStringLiteral("2"));
    EXPECT_FALSE(file.Setup.SweepEdit) << "no time, no speed";
}

TEST(ExportReaders, RefusalsNameTheirReason)
{
    const struct {
        const char *what;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"no heading names a potential and a current", "a,b\n1,2\n3,4\n",
         "run.csv is not a data file: it has no [Setup], [Info] or [Data] section."},
        {"a malformed number", "E/V,I/A\n0.1,1e-6\n0.2,1.2.3\n0.1,2e-6\n",
         "run.csv is not opened: line 3 holds \"1.2.3\" where a number belongs."},
        {"a decimal comma among decimal points", "E/V;I/A\n0.1;1e-6\n0,2;2e-6\n0.1;2e-6\n",
         "run.csv is not opened: line 3 holds \"0,2\" where a number belongs."},
        {"a unit in a number", "E/V\tI/mA\n0.1\t4 mM\n",
         "run.csv is not opened: line 2 holds \"4 mM\" where a number belongs."},
        {"a sweep that never turns", "E/V,I/A\n0.1,1e-6\n0.2,2e-6\n0.3,3e-6\n0.4,4e-6\n",
         "run.csv is not opened: its potential never turns, so it holds no cyclic voltammogram."},
        {"too few points", "E/V,I/A\n0.1,1e-6\n",
         "run.csv is not opened: it holds fewer than three points."},
    };
    for (const auto &c : cases) {
        QString why;
        // A refused export yields no reader, and why names the file and, for a bad number, its
        // line and cell text. Headings that are not recognised are judged as a data file, whose
        // missing sections are named.
        EXPECT_EQ(ReaderFor(c.bytes, QStringLiteral("run.csv"), &why), nullptr) << c.what;
        EXPECT_EQ(why, QLatin1String(c.message)) << c.what;
    }
}

TEST(ExportReaders, ColumnsAreKnownByNameAndUnit)
{
    const struct {
        const char *heading;
        ColumnQuantity quantity;
        double toBase;
    } cases[] = {
        {"Ewe/V", ColumnQuantity::Potential, 1},
        {"E / mV", ColumnQuantity::Potential, 1e-3},
        {"Potential applied (V)", ColumnQuantity::Potential, 1},
        {"Vf (V vs. Ref.)", ColumnQuantity::Potential, 1},
        {"<I>/mA", ColumnQuantity::Current, 1e-3},
        {"WE(1).Current (A)", ColumnQuantity::Current, 1},
        {"I [\u00B5A]", ColumnQuantity::Current, 1e-6},
        {"current/uA", ColumnQuantity::Current, 1e-6},
        {"Im (nA)", ColumnQuantity::Current, 1e-9},
        {"\"Time (s)\"", ColumnQuantity::Time, 1},
        {"time/ms", ColumnQuantity::Time, 1e-3},
        {"Scan", ColumnQuantity::Scan, 1},
        {"cycle number", ColumnQuantity::Scan, 1},
        {"E/kV", ColumnQuantity::None, 1},
        {"Temperature (C)", ColumnQuantity::None, 1},
        {"Index", ColumnQuantity::None, 1},
    };
    for (const auto &c : cases) {
        // Each heading passes through SplitCells as a one-cell row before it is recognised; the
        // quoted Time heading must still be known.
        const ColumnMeaning m = RecogniseColumn(SplitCells(QString::fromUtf8(c.heading), u',')[0]);
        // ToBase converts a column's unit to V, A or s: mV gives 1e-3 and nA 1e-9, while kV and
        // unknown headings give None with factor 1.
        EXPECT_EQ(m.Quantity, c.quantity) << c.heading;
        EXPECT_DOUBLE_EQ(m.ToBase, c.toBase) << c.heading;
    }
    const ColumnChoice both = ChooseColumns({QStringLiteral("WE(1).Potential (V)"),
                                             QStringLiteral("Potential applied (V)"),
                                             QStringLiteral("WE(1).Current (A)")});
    // Of the two potential columns, index 1, the applied potential, is chosen over the measured
    // one.
    EXPECT_EQ(both.Potential, 1) << "the applied potential is the staircase";
}

TEST(ExportReaders, CellNumbersAreWholeNumbersOrNothing)
{
    const struct {
        const char *cell;
        bool decimalComma;
        std::optional<double> value;
    } cases[] = {
        {"1.5", false, 1.5}, {" -2.5E-3 ", false, -2.5e-3},
        {"1,5", true, 1.5},  {"1,5", false, {}},
        {"1.5", true, {}},   {"4 mM", false, {}},
        {"nan", false, {}},  {"1,234.5", false, {}},
        {"", false, {}},
    };
    // A cell gives a number only if the whole cell is one, using the decimal separator the flag
    // chooses. Surrounding spaces are allowed; a thousands separator, a unit, nan or an empty cell
    // give no value.
    for (const auto &c : cases)
        EXPECT_EQ(ReadCellNumber(QString::fromLatin1(c.cell), c.decimalComma), c.value)
            << c.cell << (c.decimalComma ? " (decimal comma)" : "");
}

} // namespace
} // namespace redox
