#include "FilesTestSupport.h"
#include "files/DataFileLoad.h"
#include "files/ExperimentFile.h"
#include "files/MeasurementReader.h"
#include "files/TextExport.h"
#include "technique/Techniques.h"

namespace redox
{
namespace
{

bool Load(Experiment &e, const QString &path, QString *error)
{
    LoadedDataFile file;
    if (!LoadDataFile(path, file, error))
        return false;
    TakeLoadedFile(e, std::move(file), path);
    return true;
}

// A file of each technique comes back byte for byte through one document,
// which takes the technique the file names (none: cyclic voltammetry) with
// its texts, and the first column as potentials or as times.
TEST(TechniqueFile, EachTechniquesFileComesBackThroughTheDocument)
{
    struct Case {
        const char *file;
        const char *technique;
        const char *fileKey; // one of its fields
        const char *text;    // that field's text in the file
        double x2;           // the store's x of the third point: V or s
    };
    const Case cases[] = {
        {"lsv.rxd", "lsv", "LSV step=", "200", 0.4},
        {"ca.rxd", "ca", "CA step 1 duration=", "0.05", 0.02},
        {"example.rxd", "cv", nullptr, nullptr, 0},
        {"lsv.rxd", "lsv", "LSV end=", "800", 0.4},
        {"dpv.rxd", "dpv", "DPV pulse amplitude=", "50", 0.3},
    };
    // One document for all, as the window opens one file after another.
    Experiment e;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = test::fixturePath(c.file);
        QString error;
        ASSERT_TRUE(Load(e, path, &error)) << error.toStdString();
        EXPECT_EQ(e.UsedTechnique().Key(), QLatin1String(c.technique));
        EXPECT_EQ(DataFileBytes(SavedMeasurementOf(e)), test::readBytes(path));
        if (!c.fileKey)
            continue;
        for (const TechniqueField &field : e.UsedTechnique().Fields())
            if (QLatin1String(field.fileKey) == QLatin1String(c.fileKey))
                EXPECT_EQ(e.FieldText(field), QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(e.Data().Points[2].Potential, c.x2);
        // The parts' columns are read in the store's unit.
        ASSERT_EQ(e.Data().PointParts.size(), e.UsedTechnique().SampledParts().size());
        if (!e.Data().PointParts.empty())
            EXPECT_DOUBLE_EQ(e.Data().PointParts[1][1], 3.75e-6);
    }
}

// A file of a technique this version does not know is refused, naming the
// key, by every opener, before any of it is taken as a voltammogram.
TEST(TechniqueFile, AnUnknownTechniqueIsRefusedByName)
{
    const QString path = test::fixturePath("newer_technique.rxd");
    const QString refusal = QStringLiteral(
        "newer_technique.rxd is not opened: it was measured with the technique \"eis\", which "
        "this version of redoxlab does not know; a newer version wrote it.");
    QString why;
    EXPECT_EQ(ReaderFor(test::readBytes(path), QStringLiteral("newer_technique.rxd"), &why),
              nullptr);
    EXPECT_EQ(why, refusal);
    Experiment e;
    QString error;
    EXPECT_FALSE(Load(e, path, &error));
    EXPECT_EQ(error, refusal);
    EXPECT_EQ(e.UsedTechnique().Key(), QStringLiteral("cv"));
}

// The export of another technique: its name, its fields in words, the
// x quantity; a time-based run adds the charge passed since the step.
TEST(TechniqueFile, ExportNamesTheTechniqueAndItsFields)
{
    struct Case {
        const char *file;
        QStringList head;
        QStringList firstPoints;
    };
    const Case cases[] = {
        {"lsv.rxd",
         {"Linear sweep voltammetry", "Ferrocene, 1 mM", "Current: -100 .. 100 uA", "Damping: 0 %",
          "Potential start: 0 mV", "Potential end: 800 mV", "Sweep speed: 100 mV/s",
          "Potential step: 200 mV", "Point\tPotential\tCurrent\tTime", "\tmV\tuA\ts"},
         // 200 mV steps at 100 mV/s: a point every 2 s.
         {"0\t0.00\t0.010\t0.00000", "1\t200.00\t0.250\t2.00000"}},
        {"ca.rxd",
         {"Chronoamperometry", "Current: -100 .. 100 uA", "Damping: 0 %", "Rest potential: 0 mV",
          "Rest time: 2 s", "Step 1 potential: 800 mV", "Step 1 duration: 0.05 s",
          "Step 2 potential: 0 mV", "Step 2 duration: 0 s", "Step 3 potential: 0 mV",
          "Step 3 duration: 0 s", "Sampling interval: 10 ms", "Point\tTime\tCurrent\tCharge",
          "\ts\tuA\tuC"},
         // The first interval as a current falling from the step: 2 i t.
         {"0\t0.00000\t100.000\t0.00000", "1\t0.01000\t188.550\t3.77100",
          "2\t0.02000\t133.320\t5.38035"}},
        // A pulse run's currents before and at the end of the pulse follow
        // the difference.
        {"dpv.rxd",
         {"Differential pulse voltammetry", "Current: -100 .. 100 uA", "Damping: 0 %",
          "Initial potential: 100 mV", "Final potential: 300 mV", "Potential step: 100 mV",
          "Pulse amplitude: 50 mV", "Pulse width: 50 ms", "Interval: 200 ms",
          "Sampling window: 10 ms",
          "Point\tBase potential\tCurrent\tBefore pulse\tPulse end\tTime",
          "\tmV\tuA\tuA\tuA\ts"},
         {"0\t100.00\t0.000\t0.000\t0.000\t0.00000", "1\t200.00\t2.500\t1.250\t3.750\t0.20000",
          "2\t300.00\t1.000\t0.500\t1.500\t0.40000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Experiment e;
        QString error;
        ASSERT_TRUE(Load(e, test::fixturePath(c.file), &error)) << error.toStdString();
        const QStringList lines =
            QString::fromUtf8(TextExportBytes(SavedMeasurementOf(e))).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), c.head.size() + c.firstPoints.size());
        EXPECT_EQ(lines.mid(0, c.head.size()), c.head);
        EXPECT_EQ(lines.mid(c.head.size(), c.firstPoints.size()), c.firstPoints);
    }
}

} // namespace
} // namespace redox
