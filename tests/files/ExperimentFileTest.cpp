/*
 * Tests that loading a data file into an Experiment and saving it gives back the same bytes, and
 * that point flags survive a save and reload. Also checks that ApplyDataFileSetup replaces only
 * the setup keys a file holds. Load is the shared path: LoadDataFile fills a LoadedDataFile, and
 * TakeLoadedFile moves it into the document under the file's path.
 */
#include "files/ExperimentFile.h"
#include "FilesTestSupport.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "measurement/PointFlagStore.h"

#include <QTemporaryDir>

namespace redox
{
namespace
{

void Load(Experiment &e, const QString &path)
{
    LoadedDataFile file;
    QString error;
    EXPECT_TRUE(LoadDataFile(path, file, &error)) << error.toStdString();
    TakeLoadedFile(e, std::move(file), path);
}

// Files the program writes come back byte for byte through the document:
// the texts verbatim, the units and decimals from the limits the texts give.
TEST(ExperimentFile, FileToDocumentToFileIsByteIdentical)
{
    for (const char *name : {"example.rxd", "open_save_same_bytes.rxd"}) {
        SCOPED_TRACE(name);
        const QString path = test::fixturePath(name);
        Experiment e;
        Load(e, path);
        EXPECT_EQ(DataFileBytes(SavedMeasurementOf(e)), test::readBytes(path));
        // A loaded file counts as saved under its own name, so no name is asked on the next save.
        EXPECT_TRUE(e.Data().DataSaved);
        EXPECT_FALSE(e.Data().AskFileName);
        EXPECT_EQ(e.Data().DataFileName, path);
    }
}

TEST(ExperimentFile, FlaggedPointsKeepTheirFlagsThroughTheDocument)
{
    Experiment e;
    Load(e, test::fixturePath("example.rxd"));
    ASSERT_GE(e.Data().PointCount, 2);
    // One flag byte per point; flagging only point 1 is enough to give the saved bytes a [Flags]
    // section.
    e.Data().PointFlags.assign(e.Data().Points.size(), 0);
    e.Data().PointFlags[1] = 1;
    const QByteArray bytes = DataFileBytes(SavedMeasurementOf(e));
    ASSERT_TRUE(bytes.contains("[Flags]"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flagged.rxd"));
    QString error;
    ASSERT_TRUE(SaveDataFile(path, SavedMeasurementOf(e), &error)) << error.toStdString();
    Experiment again;
    Load(again, path);
    EXPECT_EQ(PointFlagLines(again.Data()), PointFlagLines(e.Data()));
    EXPECT_EQ(DataFileBytes(SavedMeasurementOf(again)), bytes);
}

// Keys a file lacks leave their texts; the speed is taken before the step,
// so the period follows from both; an unknown unit keeps the one chosen.
TEST(ExperimentFile, SetupReplacesOnlyTheKeysTheFileHolds)
{
    Experiment e;
    e.SetText(MethodField::CurrUnitBox, QStringLiteral("uA"));
    e.SetText(MethodField::CurrMinEdit, QStringLiteral("-20"));
    e.SetText(MethodField::SweepEdit, QStringLiteral("50"));
    e.SetText(MethodField::PotStepEdit, QStringLiteral("1"));
    DataFileSetup setup;
    setup.SweepEdit = QStringLiteral("200");
    setup.PotStepEdit = QStringLiteral("2");
    setup.CurrUnitBox = QStringLiteral("UA");
    setup.PotMinEdit = QStringLiteral("-100");
    setup.PotMaxEdit = QStringLiteral("900");
    setup.StartDirection = 1;
    int changes = 0;
    QObject::connect(&e, &Experiment::TextChanged, [&] { ++changes; });
    ApplyDataFileSetup(e, setup, {QStringLiteral("Ferrocene")});
    EXPECT_EQ(e.Text(MethodField::CurrMinEdit), QStringLiteral("-20"));
    EXPECT_EQ(e.Text(MethodField::CurrUnitBox), QStringLiteral("uA"));
    // The speed text 200 becomes 0.2, and a step of 2 at that speed gives a 0.01 s period; the
    // unit text UA is not taken, so uA stays.
    EXPECT_DOUBLE_EQ(e.Sweep().SweepSpeed, 0.2);
    EXPECT_DOUBLE_EQ(e.Sweep().MeasPeriod, 0.01);
    EXPECT_EQ(e.PeriodText(), QStringLiteral("Measurement period: 10.0 ms"));
    EXPECT_EQ(e.StartDirection(), 1);
    EXPECT_DOUBLE_EQ(e.Limits().MaxPotential, 0.9) << "the limits follow the file's texts";
    // Limits of -100 and 900 span 1000 in steps of 2: 500 points each way, 1000 a cycle.
    EXPECT_EQ(e.Limits().PointsPerCycle, 1000);
    EXPECT_EQ(e.Description(), QStringList{QStringLiteral("Ferrocene")});
    EXPECT_EQ(changes, 4) << "speed, step, min and max changed";
}

} // namespace
} // namespace redox
