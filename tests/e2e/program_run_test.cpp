/*
 * End-to-end tests that start the whole program through AppFixture with the simulator chosen,
 * start a run with the Run button, and push it forward by calling the station's run Tick directly.
 * Prompter answers and file names are queued before the menu action or button click that asks for
 * them. Each test then checks the document's data after runs, saves, opens, New and Stop: its run
 * state, point count and saved flag, and also the window title, the drawn curve and the report's
 * file name.
 */
#include "app/app_fixture.h"
#include "app/ui/MainCommands.h"
#include "graph/ui/PlotArea.h"
#include "instrument/ui/TDevice.h"

#include <QFile>
#include <QImage>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace redox;
using namespace redox::test;

namespace {

class ProgramRun : public AppFixture
{
protected:
    // Ticks the run to its end without waiting for the window's timer.
    void RunToEnd(TSDIAppForm &form)
    {
        // Clicking Run starts the sweep; the loop stops at idle or after 1000 ticks, so a run that
        // never ends cannot hang the test, and callers that need the end assert rsIdle themselves.
        form.BitBtnRun->click();
        for (int i = 0; i < 1000 && form.Document().Data().RunState != rsIdle; ++i)
            windows->Station->run().Tick();
    }
};

} // namespace

TEST_F(ProgramRun, FirstStartMeasuresWithTheSimulatorThenSavesAndOpensTheVoltammogram)
{
    TSDIAppForm &form = Start();
    ASSERT_TRUE(windows->Window<TDevice>()->simulatorChosen()) << "no parallel port on a test machine";
    RunToEnd(form);
    ASSERT_EQ(form.Document().Data().RunState, rsIdle);
    // A finished default sweep counts 2201 points, and the saved file and the report below are
    // checked against that same number.
    EXPECT_EQ(form.Document().Data().PointCount, 2201);
    EXPECT_FALSE(form.Document().Data().DataSaved);
    EXPECT_TRUE(form.BitBtnRun->isEnabled());
    EXPECT_FALSE(FormChild<QPushButton>(form, "BitBtnStop")->isEnabled());
    // The default cell is a one-electron couple: an anodic peak on the way up.
    double peak = 0;
    for (int i = 0; i < form.Document().Data().PointCount; ++i)
        peak = std::max(peak, form.Document().Data().Points[static_cast<size_t>(i)].Current);
    EXPECT_GT(peak, 10e-6);
    EXPECT_LT(peak, 60e-6);

    const QString path = dir.filePath("ferrocene.rxd");
    prompter.fileNames.push_back(path);
    FormChild<QAction>(form, "FileSave1")->trigger();
    ASSERT_TRUE(form.Document().Data().DataSaved);
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [ferrocene.rxd]");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Lines are split on '\n' alone, so each keeps its '\r' and the header must be searched for
    // with it.
    const qsizetype data = lines.indexOf("[Data]\r");
    ASSERT_GE(data, 0);
    // size - 1 drops the empty piece after the final newline, and data + 1 counts the lines up to
    // and including [Data]; for example, [Data] at index 10 with 2214 pieces gives 2213 - 11 =
    // 2202 data lines.
    EXPECT_EQ(lines.size() - 1 - (data + 1), 2202) << "2201 points and the trailing slot";

    // Copies the measured points before New empties the document, so the reopened file can be
    // compared with them.
    const std::vector<DataPoint> measured(form.Document().Data().Points.begin(),
                                          form.Document().Data().Points.begin() +
                                              form.Document().Data().PointCount);
    FormChild<QAction>(form, "FileNew1")->trigger();
    EXPECT_EQ(form.Document().Data().PointCount, 0);
    prompter.answers.push_back(Prompter::No); // New left unsaved (empty) data
    prompter.fileNames.push_back(path);
    FormChild<QAction>(form, "FileOpen1")->trigger();
    ASSERT_EQ(form.Document().Data().PointCount, 2201);
    EXPECT_TRUE(form.Document().Data().DataSaved);
    for (size_t i = 0; i < measured.size(); ++i) {
        // Potentials to a tenth of a millivolt, currents to the printed decimals.
        EXPECT_NEAR(form.Document().Data().Points[i].Potential, measured[i].Potential, 0.05e-3);
        EXPECT_NEAR(form.Document().Data().Points[i].Current, measured[i].Current, 0.006e-6);
    }
}

TEST_F(ProgramRun, PointsMeasuredAfterASaveDuringARunAskAgainBeforeTheyAreLost)
{
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    for (int i = 0; i < 5; ++i)
        windows->Station->run().Tick();
    prompter.fileNames.push_back(dir.filePath("partial.rxd"));
    FormChild<QAction>(form, "FileSave1")->trigger();
    ASSERT_TRUE(form.Document().Data().DataSaved);
    // One more tick after the save adds points, which must clear DataSaved again even though the
    // run began before the save.
    windows->Station->run().Tick();
    EXPECT_FALSE(form.Document().Data().DataSaved);
    FormChild<QPushButton>(form, "BitBtnStop")->click();
    // Cancel answers the "Data not saved" question that New asks once the run is stopped.
    prompter.answers.push_back(Prompter::Cancel);
    FormChild<QAction>(form, "FileNew1")->trigger();
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, "Data not saved. Save?");
    EXPECT_GT(form.Document().Data().PointCount, 0) << "Cancel keeps the data";
}

TEST_F(ProgramRun, SecondRunStartsOnAnEmptyGraph)
{
    TSDIAppForm &form = Start();
    // Counts the pixels of exactly qRgb(0, 0, 255), the colour the test takes as the curve's.
    auto curvePixels = [&form] {
        const QImage &image = form.PaintBox2->Image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(0, 0, 255);
        return n;
    };
    RunToEnd(form);
    const int whole = curvePixels();
    ASSERT_GT(whole, 100) << form.PaintBox2->Image().width() << "x" << form.PaintBox2->Image().height();
    prompter.answers.push_back(Prompter::No); // the first voltammogram is not kept
    form.BitBtnRun->click();                   // draws the first tick's points at once
    ASSERT_NE(form.Document().Data().RunState, rsIdle);
    // Under a tenth of the first curve's pixels means the graph was cleared before the new run's
    // first points were drawn.
    EXPECT_LT(curvePixels(), whole / 10) << "the previous voltammogram is still shown";
    FormChild<QPushButton>(form, "BitBtnStop")->click();
}

TEST_F(ProgramRun, ReportNamesTheFileOnlyWhileThePointsAreTheFilesOwn)
{
    TSDIAppForm &form = Start();
    RunToEnd(form);
    // Before any save the report has no file name.
    EXPECT_TRUE(windows->Commands->ReportContents().DataFileName.isEmpty()) << "never saved";
    const QString path = dir.filePath("first.rxd");
    prompter.fileNames.push_back(path);
    FormChild<QAction>(form, "FileSave1")->trigger();
    ASSERT_TRUE(form.Document().Data().DataSaved);
    EXPECT_EQ(windows->Commands->ReportContents().DataFileName, path);
    EXPECT_EQ(windows->Commands->ReportContents().Points.size(), 2201u);

    form.BitBtnRun->click(); // saved data: no question
    FormChild<QPushButton>(form, "BitBtnStop")->click();
    // Once new points replace the saved ones, the report no longer names the saved file.
    EXPECT_TRUE(windows->Commands->ReportContents().DataFileName.isEmpty())
        << "the new points are not in " << path.toStdString();
}

TEST_F(ProgramRun, RunWithoutAPotentialRangeIsRefusedWithAReason)
{
    TSDIAppForm &form = Start();
    // With Max at -100 the program refuses the run: it stays idle and the last message mentions
    // Min and Max.
    form.PotMaxEdit->setText("-100");
    form.BitBtnRun->click();
    EXPECT_EQ(form.Document().Data().RunState, rsIdle);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_TRUE(prompter.messages.back().text.contains("Min and Max"));
}
