// Long loads and saves report their progress and can be cancelled; a cancel
// must leave everything as it was before the command.
#include "FilesTestSupport.h"

#include "files/DataFileLoad.h"
#include "files/TextExport.h"

#include <cmath>

namespace redox
{
namespace
{

// Large enough that reading, formatting and writing each report several
// times (a report every 65536 points and every 4 MB).
SavedMeasurement largeMeasurement()
{
    // Built once and shared by every call. Potentials run from -0.1 V to 0.2 V in 1 uV steps, and
    // currents follow a 50 nA sine. The 300,001 entries are 300,000 complete points plus the
    // trailing slot.
    static const std::vector<DataPoint> points = [] {
        std::vector<DataPoint> p(300'001);
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = {-0.1 + 1e-6 * double(i), 50e-9 * std::sin(double(i) / 1000.0)};
        return p;
    }();
    SavedMeasurement m = test::exampleMeasurement();
    m.Points = points;
    // One less than the vector's size, because the last entry is the unfinished slot, as in
    // examplePoints.
    m.PointCount = std::int32_t(points.size() - 1);
    m.CurrentDigits = 3;
    return m;
}

// Records every report and cancels at the report numbered `cancelAt`.
struct Recorder {
    // -1 never equals a report's index, so a Recorder left at the default lets every report go on.
    int cancelAt = -1;
    std::vector<std::pair<qint64, qint64>> reports;
    ProgressCallback callback()
    {
        // Captures this, so the Recorder must outlive the call it is handed to. It returns false,
        // meaning cancel, only when the index of the report just stored equals cancelAt. For
        // example, cancelAt 0 stops at the very first report.
        return [this](qint64 done, qint64 total) {
            reports.emplace_back(done, total);
            return int(reports.size()) - 1 != cancelAt;
        };
    }
};

void expectSteadyToTheEnd(const std::vector<std::pair<qint64, qint64>> &reports)
{
    // ASSERT rather than EXPECT, so front() and back() below are never reached on an empty list.
    ASSERT_GE(reports.size(), 4u) << "too few reports for a bar to move";
    EXPECT_EQ(reports.front().first, 0);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_LE(reports[i - 1].first, reports[i].first) << "report " << i << " went back";
        // Every total must equal the first report's total; a total that changed midway would make
        // the bar jump.
        EXPECT_EQ(reports[i].second, reports.front().second);
    }
    EXPECT_EQ(reports.back().first, reports.back().second);
}

QStringList folderEntries(const QTemporaryDir &dir)
{
    // Hidden is needed so that a leftover temporary file whose name starts with a dot still shows
    // up. NoDotAndDotDot keeps . and .. out of the list.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(FileProgress, FullLoadReportsSteadilyUpToTheEndAndReadsWhatThePassesRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.rxd"));
    QString error;
    ASSERT_TRUE(SaveDataFile(path, largeMeasurement(), &error)) << error.toStdString();

    Recorder recorder;
    LoadedDataFile file;
    ASSERT_TRUE(LoadDataFile(path, file, &error, recorder.callback())) << error.toStdString();
    expectSteadyToTheEnd(recorder.reports);

    const QByteArray bytes = test::readBytes(path);
    const DataFilePoints want = ReadDataFilePoints(bytes, 1.0);
    // 300,000 and not 300,001: the trailing slot written by largeMeasurement is not counted.
    EXPECT_EQ(file.Points.PointCount, 300'000);
    ASSERT_EQ(file.Points.Points.size(), want.Points.size());
    // Every 9973rd point is compared with the plain reading pass over the same bytes, so reading
    // with progress must not change what is read.
    for (std::size_t i = 0; i < want.Points.size(); i += 9973) {
        EXPECT_EQ(file.Points.Points[i].Potential, want.Points[i].Potential) << i;
        EXPECT_EQ(file.Points.Points[i].Current, want.Points[i].Current) << i;
    }
    EXPECT_EQ(file.Description, ReadDataFileDescription(bytes));
    EXPECT_EQ(file.Setup.CurrUnitBox, std::optional<QString>(QStringLiteral("nA")));
}

TEST(FileProgress, CancelledLoadKeepsWhatWasThereBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.rxd"));
    QString error;
    ASSERT_TRUE(SaveDataFile(path, largeMeasurement(), &error)) << error.toStdString();
    Recorder full;
    LoadedDataFile ignored;
    // An uncancelled load first counts the reports, so the cancel points below can be chosen
    // relative to that count.
    ASSERT_TRUE(LoadDataFile(path, ignored, &error, full.callback()));
    const int reports = int(full.reports.size());

    // The first report (reading the bytes), one while the points are read,
    // and the very last one.
    for (const int cancelAt : {0, reports / 2 + 1, reports - 1}) {
        // The target starts with marker values ("kept", 7) and a "stale" error. Anything a
        // cancelled load wrote partway would show up against them.
        Recorder recorder{cancelAt};
        LoadedDataFile file;
        file.Description = {QStringLiteral("kept")};
        file.Points.PointCount = 7;
        error = QStringLiteral("stale");
        EXPECT_FALSE(LoadDataFile(path, file, &error, recorder.callback())) << cancelAt;
        EXPECT_TRUE(error.isEmpty()) << "a cancel is no error: " << error.toStdString();
        // cancelAt + 1 reports: the report that returned false must be the last one made.
        EXPECT_EQ(int(recorder.reports.size()), cancelAt + 1) << "went on after the cancel";
        EXPECT_EQ(file.Description, QStringList{QStringLiteral("kept")}) << cancelAt;
        EXPECT_EQ(file.Points.PointCount, 7) << cancelAt;
        EXPECT_TRUE(file.Points.Points.empty()) << cancelAt;
    }
}

// For each writer, one full save counts the reports. Then, for each cancel point, the file is
// reset to the old bytes and saved again with a cancel.
TEST(FileProgress, CancelledSaveOrExportKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    using Save =
        bool (*)(const QString &, const SavedMeasurement &, QString *, const ProgressCallback &);
    // Both functions fit the Save pointer type, so one loop covers the data file and the text
    // export.
    const struct {
        const char *name;
        Save save;
    } writers[] = {{"data file", &SaveDataFile}, {"text export", &FileWriteText}};
    const SavedMeasurement m = largeMeasurement();
    const QByteArray old = "[Setup]\r\nthe file as it was\r\n";

    for (const auto &writer : writers) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.rxd"));
        QString error;
        Recorder full;
        ASSERT_TRUE(writer.save(path, m, &error, full.callback())) << writer.name;
        expectSteadyToTheEnd(full.reports);
        const int reports = int(full.reports.size());

        // The first report, one while formatting, one between two pieces
        // written, and the last one, after everything is written.
        for (const int cancelAt : {0, 2, reports - 2, reports - 1}) {
            // Rewritten before every case, because the full save above, and any earlier case,
            // would otherwise decide what is on disk.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(old);
            file.close();
            Recorder recorder{cancelAt};
            error = QStringLiteral("stale");
            EXPECT_FALSE(writer.save(path, m, &error, recorder.callback()))
                << writer.name << " " << cancelAt;
            EXPECT_TRUE(error.isEmpty()) << writer.name << ": " << error.toStdString();
            EXPECT_EQ(test::readBytes(path), old) << writer.name << " " << cancelAt;
            // Only saved.rxd may remain, so a cancelled write must remove whatever temporary file
            // it made next to the target.
            EXPECT_EQ(folderEntries(dir), QStringList{QStringLiteral("saved.rxd")})
                << writer.name << " " << cancelAt;
        }
    }
}

} // namespace
} // namespace redox
