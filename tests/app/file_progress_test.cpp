// Loads and saves from the main window report to a progress bar whose Cancel
// leaves the points, the controls and the file on disk as they were.
#include "app_fixture.h"
#include "common/FileBytes.h"
#include "common/ui/ProgressDialog.h"
#include "files/DataFile.h"

#include <QLineEdit>
#include <QProgressDialog>

namespace redox::test
{
namespace
{

// The helpers set up a window state and a second data file that differ in every checked value, so
// a cancelled load or save can be told apart from a finished one.
class FileProgressInWindow : public AppFixture
{
  protected:
    // Points on screen that a cancelled command must leave alone.
    void ShowPoints(TSDIAppForm &form, bool saved)
    {
        // There are three entries but PointCount is 2; the tests check that this count and the
        // second current (3e-9) survive a cancel.
        form.Document().Data().Points = {{0.1, 2e-9}, {0.2, 3e-9}, {0.3, 0.0}};
        form.Document().Data().PointCount = 2;
        form.Document().Data().DataSaved = saved;
        // The value -123 differs from the -777 that OtherFile stores, so the control shows whether
        // a load took effect.
        form.CurrMinEdit->setText(QStringLiteral("-123"));
    }
    QString OtherFile()
    {
        // The file holds one point in nanoamperes with CurrMinEdit -777. It is written through
        // SaveDataFile, so a failed write shows up here as a test failure rather than as a
        // puzzling load result.
        SavedMeasurement m;
        m.Parameters.CurrMinEdit = QStringLiteral("-777");
        m.Parameters.CurrUnitBox = QStringLiteral("nA");
        static const std::vector<DataPoint> points = {{0.5, 1e-9}, {0.6, 1e-9}};
        m.Points = points;
        m.PointCount = 1;
        m.CurrentUnitFactor = 1e-9;
        const QString path = dir.filePath(QStringLiteral("other.rxd"));
        QString error;
        EXPECT_TRUE(SaveDataFile(path, m, &error)) << error.toStdString();
        return path;
    }
    // Hidden entries are included so that a temporary file left behind by an aborted save is
    // counted.
    static QStringList Entries(const QTemporaryDir &folder)
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(FileProgressInWindow, ALoadCancelledAtItsFirstReportKeepsThePointsAndTheControls)
{
    TSDIAppForm &form = Start();
    const QString path = OtherFile();
    ShowPoints(form, true);
    const QString caption = form.windowTitle();
    // Returning false from the very first progress report cancels the work.
    prompter.onProgress = [](qint64, qint64) { return false; };

    EXPECT_FALSE(windows->Commands->OpenFile(path));
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].label, QStringLiteral("Loading other.rxd"));
    // A single report shows that the load stopped at the cancel instead of running to the end.
    EXPECT_EQ(prompter.progresses[0].reports.size(), 1u) << "went on after the cancel";
    EXPECT_TRUE(prompter.messages.empty()) << "a cancel is no error";
    EXPECT_EQ(form.Document().Data().PointCount, 2);
    EXPECT_EQ(form.Document().Data().Points[1].Current, 3e-9);
    EXPECT_EQ(form.CurrMinEdit->text(), QStringLiteral("-123"));
    EXPECT_EQ(form.windowTitle(), caption);
    // The document must not take on the name of the file whose load was cancelled.
    EXPECT_NE(form.Document().Data().DataFileName, path);
}

TEST_F(FileProgressInWindow, AFullLoadTakesTheBarToItsEnd)
{
    TSDIAppForm &form = Start();
    const QString path = OtherFile();
    ASSERT_TRUE(windows->Commands->OpenFile(path));
    ASSERT_EQ(prompter.progresses.size(), 1u);
    const auto &reports = prompter.progresses[0].reports;
    ASSERT_FALSE(reports.empty());
    // A full load reports from 0 up to a last report whose done count equals its total.
    EXPECT_EQ(reports.front().first, 0);
    EXPECT_EQ(reports.back().first, reports.back().second);
    EXPECT_EQ(form.CurrMinEdit->text(), QStringLiteral("-777"));
    EXPECT_EQ(form.Document().Data().PointCount, 1);
    // The file says "1.00" in its unit: amperes by the unit the window ended on.
    EXPECT_EQ(form.Document().Data().Points[0].Current, 1.0 * form.Graph.CurrentUnitFactor);
}

TEST_F(FileProgressInWindow, ASaveCancelledAtItsFirstReportKeepsTheOldFileAndTheDataUnsaved)
{
    TSDIAppForm &form = Start();
    const QString path = OtherFile();
    const QByteArray old = readAll(path);
    ShowPoints(form, false);
    // With a file name set and AskFileName false, Save goes to other.rxd without a file name being
    // queued, as the progress label checked below confirms.
    form.Document().Data().DataFileName = path;
    form.Document().Data().AskFileName = false;
    const QStringList before = Entries(dir);
    prompter.onProgress = [](qint64, qint64) { return false; };

    EXPECT_FALSE(windows->Commands->Save());
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].label, QStringLiteral("Saving other.rxd"));
    EXPECT_EQ(prompter.progresses[0].reports.size(), 1u);
    EXPECT_TRUE(prompter.messages.empty()) << "a cancel is no error";
    EXPECT_EQ(readAll(path), old);
    // The directory listing must be unchanged, so no partial or temporary file may remain next to
    // the target.
    EXPECT_EQ(Entries(dir), before) << "a temporary file was left behind";
    EXPECT_FALSE(form.Document().Data().DataSaved);

    // Without the cancel the same save goes through.
    prompter.onProgress = nullptr;
    EXPECT_TRUE(windows->Commands->Save());
    EXPECT_TRUE(form.Document().Data().DataSaved);
    EXPECT_NE(readAll(path), old);
}

TEST(FileProgressDialog, AppearsOnlyForLongWorkAndItsCancelStopsTheWork)
{
    QWidget window;
    // The dialog is created as a child of window, which is why findChild can reach it below.
    ProgressCallback report = ShowFileProgress(&window, QStringLiteral("Saving big.rxd"));
    auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("FileProgress"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->minimumDuration(), kProgressDelayMs);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal) << "the window must not take commands";

    // Nearly done at once: a quick save shows nothing.
    EXPECT_TRUE(report(998, 1000));
    EXPECT_FALSE(dialog->isVisible());
    // Sleeping 100 ms past the delay makes the next report show the bar.
    QThread::msleep(kProgressDelayMs + 100);
    EXPECT_TRUE(report(999, 1000));
    EXPECT_TRUE(dialog->isVisible()) << "work that runs past the delay shows the bar";

    // After Cancel, later reports return false, including the one at 1000 of 1000.
    dialog->cancel();
    EXPECT_FALSE(report(1000, 1000)) << "Cancel must stop the work, even at its very end";

    // Once the last copy of the callback is dropped, the dialog is gone from window.
    report = nullptr;
    EXPECT_EQ(window.findChild<QProgressDialog *>(), nullptr) << "the bar outlived the work";
}

} // namespace
} // namespace redox::test
