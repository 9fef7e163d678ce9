#include "app/app_fixture.h"
#include "app/ui/GraphTools.h"
#include "app/ui/MainCommands.h"
#include "files/DataFile.h"
#include "graph/ui/PlotArea.h"
#include "series/RunLength.h"
#include "series/ui/SeriesDriver.h"
#include "series/ui/SeriesWindow.h"
#include "study/ui/StudyWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace redox;
using namespace redox::test;

namespace
{

// The reversible couple (1 mM, n = 1, 0.0707 cm2, D = 1e-5 cm2/s,
// k0 = 1 cm/s, no double layer, no resistance) on ideal, noiseless boards,
// swept from 100 mV to 700 mV and back in 1 mV steps.
// The operator's own sweep speed is 75 mV/s.
const QByteArray kCouple = "[Setup]\r\n"
                           "C min=-50\r\nC max=50\r\nC units=uA\r\n"
                           "P min=100\r\nP max=700\r\nP start=100\r\nP end=100\r\n"
                           "Start direction=1\r\nSweep speed=75\r\nPotential step=1\r\n"
                           "Cycles=1\r\n"
                           "[Simulator]\r\n"
                           "Cell=Redox\r\nNoise=0\r\nBoard errors=0\r\n"
                           "Electrons=1\r\nRate constant=1\r\nD ox=1e-5\r\nD red=1e-5\r\n"
                           "C ox=0\r\nC red=1\r\nArea=0.0707\r\n"
                           "Double layer=0\r\nUncompensated resistance=0\r\n";

struct SavedRun {
    QString sweepSpeed; // as the file's setup section has it
    std::int32_t pointCount = 0;
    double peak = 0; // A, largest current
};

class SeriesInTheProgram : public AppFixture
{
  protected:
    SeriesWindow &OpenSeries()
    {
        WriteIni(kCouple);
        Start();
        // A port operation costs 20 us of board time instead of 1 us: the
        // slowest sweep takes a few thousand readings, not a hundred thousand.
        windows->Station->simulator().time().setOperationCost(20'000);
        auto *action = Form().findChild<QAction *>("Series1");
        EXPECT_NE(action, nullptr);
        EXPECT_TRUE(Form().Work1->actions().contains(action));
        action->trigger();
        auto *window = Form().findChild<SeriesWindow *>();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(QDir().mkpath(Folder()));
        window->FolderEdit->setText(Folder());
        window->BaseEdit->setText("fc");
        return *window;
    }
    QString Folder() const { return dir.filePath("runs"); }
    QString PathOf(const char *name) const { return QDir(Folder()).filePath(name); }
    QStringList FolderFiles() const
    {
        return QDir(Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Ticks the runs of the series and lets its steps between them happen,
    // until `until` holds or the series is over.
    template <typename Until> void Drive(SeriesWindow &window, Until until)
    {
        for (int i = 0; i < 200000 && window.Driver().Sequence().Active() && !until(); ++i) {
            if (windows->Station->run().Running())
                windows->Station->run().Tick();
            QCoreApplication::processEvents();
        }
    }
    void Drive(SeriesWindow &window)
    {
        Drive(window, [] { return false; });
    }

    SavedRun Read(const QString &path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        SavedRun run;
        run.sweepSpeed = ReadDataFileSetup(bytes).SweepEdit.value_or(QString());
        const DataFilePoints points = ReadDataFilePoints(bytes, 1e-6);
        run.pointCount = points.PointCount;
        for (std::int32_t i = 0; i < points.PointCount; ++i)
            run.peak = std::max(run.peak, points.Points[std::size_t(i)].Current);
        return run;
    }

    QStringList OverlayNames()
    {
        QStringList names;
        for (const Overlay &o : windows->Commands->graphTools().Overlays().items())
            names << o.Name;
        return names;
    }

    int Questions() const
    {
        return int(std::count_if(prompter.messages.begin(), prompter.messages.end(),
                                 [](const auto &m) { return m.icon == Prompter::Icon::Question; }));
    }
};

} // namespace

TEST_F(SeriesInTheProgram, WritesOneFileAtEachSpeedOverlaysEachRunAndAsksOnceAboutOldFiles)
{
    SeriesWindow &window = OpenSeries();
    for (const char *name : {"fc_20mVs.rxd", "fc_100mVs.rxd"}) {
        QFile old(PathOf(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older series\r\n");
    }
    window.SpeedsEdit->setText("10, 20, 50, 100");
    prompter.answers.push_back(Prompter::Yes);
    window.StartButton->click();
    ASSERT_EQ(Questions(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("2 of the 4 files of this series exist"));
    EXPECT_TRUE(prompter.messages[0].text.contains("fc_20mVs.rxd\nfc_100mVs.rxd"));
    EXPECT_EQ(window.RunLabel->text(), "Run 1 of 4, 10 mV/s");
    EXPECT_EQ(Form().SweepEdit->text(), "10") << "the series sets the speed as the operator would";
    EXPECT_FALSE(window.StartButton->isEnabled());

    Drive(window);
    ASSERT_FALSE(window.Driver().Sequence().Active());
    EXPECT_EQ(window.RunLabel->text(), "The series is complete. 4 runs saved.");
    EXPECT_EQ(window.ProgressBar->value(), 100);
    EXPECT_EQ(Questions(), 1) << "asked once for the whole series";
    EXPECT_EQ(prompter.messages.size(), 1u) << prompter.messages.back().text.toStdString();
    EXPECT_EQ(FolderFiles(),
              QStringList({"fc_100mVs.rxd", "fc_10mVs.rxd", "fc_20mVs.rxd", "fc_50mVs.rxd"}));
    EXPECT_EQ(OverlayNames(),
              QStringList({"fc_10mVs.rxd", "fc_20mVs.rxd", "fc_50mVs.rxd", "fc_100mVs.rxd"}));
    // The points on screen are the last run's, and so is the speed: a Save As
    // now writes the speed they were measured at, not the one typed before.
    EXPECT_EQ(Form().SweepEdit->text(), "100") << "the speed of the points on screen";
    EXPECT_DOUBLE_EQ(Form().Document().Sweep().SweepSpeed, 0.1);
    EXPECT_TRUE(Form().Document().Data().DataSaved);
    EXPECT_EQ(Form().Document().Data().DataFileName, PathOf("fc_100mVs.rxd"));

    // Each file holds a whole run at its own speed: the setup says so, and the
    // reversible peak grows with the square root of the speed. Runs back to
    // back in still solution would each start in the layer the one before
    // depleted, and their peaks would fall short of that.
    const std::int64_t whole = ExpectedRunPoints(0.1, 0.1, 0.7, 0.1, true, 1, 0.001);
    const SavedRun slowest = Read(PathOf("fc_10mVs.rxd"));
    for (const char *speed : {"10", "20", "50", "100"}) {
        const SavedRun run = Read(PathOf(qPrintable(QStringLiteral("fc_%1mVs.rxd").arg(speed))));
        EXPECT_EQ(run.sweepSpeed, speed);
        EXPECT_EQ(run.pointCount, whole) << speed;
        EXPECT_NEAR(run.peak / slowest.peak, std::sqrt(QString(speed).toDouble() / 10), 0.03)
            << speed << " mV/s";
    }

    // "Study" hands the saved files to the scan-rate study, which reads the
    // cell's diffusion coefficient back from them.
    ASSERT_TRUE(window.StudyButton->isEnabled());
    window.StudyButton->click();
    auto *study = Form().findChild<StudyWindow *>();
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->Rows().size(), 4u);
    EXPECT_NEAR(study->Results().diffusion, 1e-5, 0.03e-5) << study->Text().toStdString();
}

// The list may set another field of the method than the speed: each run is
// made and saved with that field's value, and a value the field does not
// take stops the series before a run with the number in force could be
// saved under its name.
TEST_F(SeriesInTheProgram, ASeriesOfAnotherFieldSetsItForEachRunAndStopsAtAValueItRefuses)
{
    SeriesWindow &window = OpenSeries();
    EXPECT_EQ(window.ParameterBox->currentText(), "Sweep speed [mV/s]") << "the speed by default";
    const int cycles = window.ParameterBox->findText("Number of cycles");
    ASSERT_GE(cycles, 0);
    window.ParameterBox->setCurrentIndex(cycles);
    const QString speed = Form().SweepEdit->text();
    window.SpeedsEdit->setText("2, 1, 2.5");
    window.StartButton->click();
    EXPECT_EQ(window.RunLabel->text(), "Run 1 of 3, Number of cycles 2");
    Drive(window);
    ASSERT_FALSE(window.Driver().Sequence().Active());
    EXPECT_EQ(FolderFiles(), QStringList({"fc_1Cycles.rxd", "fc_2Cycles.rxd"}));
    for (const auto &[name, count] : {std::pair{"fc_1Cycles.rxd", "1"}, std::pair{"fc_2Cycles.rxd", "2"}}) {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const DataFileSetup setup = ReadDataFileSetup(file.readAll());
        EXPECT_EQ(setup.CyclesEdit.value_or(QString()), count) << name;
        EXPECT_EQ(setup.SweepEdit.value_or(QString()), speed) << name;
    }
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().icon, Prompter::Icon::Warning);
    EXPECT_TRUE(prompter.messages.back().text.startsWith(
        "Run 3 of 3 (Number of cycles 2.5) could not start; the series stops. 2 runs saved.\n"))
        << prompter.messages.back().text.toStdString();
    EXPECT_EQ(Form().CyclesEdit->text(), "1") << "the count of the points on screen";
    EXPECT_EQ(Form().SweepEdit->text(), speed);
}

TEST_F(SeriesInTheProgram, AStopDuringTheSecondRunKeepsTheFirstFileAndWritesNoneOfTheSecond)
{
    struct Way {
        const char *what;
        bool seriesButton; // else the main window's Stop
    };
    for (const Way way : {Way{"the series' Stop", true}, Way{"the main window's Stop", false}}) {
        SeriesWindow &window = OpenSeries();
        window.SpeedsEdit->setText("50, 100, 200");
        window.StartButton->click();
        Drive(window, [&] {
            const SeriesSequence &s = window.Driver().Sequence();
            return s.phase() == SeriesSequence::Phase::Running && s.Index() == 1 &&
                   Form().Document().Data().PointCount > 40;
        });
        ASSERT_TRUE(windows->Station->run().Running()) << way.what;
        EXPECT_EQ(window.RunLabel->text(), "Run 2 of 3, 100 mV/s");
        // The bar follows the run four times a second; a busy machine may
        // hold its timer up a while.
        EXPECT_TRUE(WaitFor([&] { return window.ProgressBar->value() > 33; }, 3000)) << way.what;
        ASSERT_TRUE(windows->Station->run().Running()) << way.what;
        EXPECT_LT(window.ProgressBar->value(), 67) << way.what;
        if (way.seriesButton)
            window.StopButton->click();
        else
            FormChild<QPushButton>(Form(), "BitBtnStop")->click();
        Wait(20);

        EXPECT_FALSE(windows->Station->run().Running()) << way.what;
        EXPECT_FALSE(window.Driver().Sequence().Active()) << way.what;
        EXPECT_EQ(window.RunLabel->text(), "Stopped during run 2 of 3 (100 mV/s). 1 run saved.")
            << way.what;
        EXPECT_EQ(FolderFiles(), QStringList({"fc_50mVs.rxd"}))
            << way.what << ": no part of the second run, no temporary file";
        EXPECT_EQ(Read(PathOf("fc_50mVs.rxd")).sweepSpeed, "50");
        EXPECT_EQ(OverlayNames(), QStringList({"fc_50mVs.rxd"})) << way.what;
        EXPECT_EQ(Form().SweepEdit->text(), "100") << way.what << ": the stopped run's speed";
        EXPECT_TRUE(prompter.messages.empty()) << way.what << ": a stop is no failure";
        EXPECT_TRUE(window.StartButton->isEnabled());
        EXPECT_FALSE(window.StudyButton->isEnabled()) << "one speed is no study";

        windows.reset();
        QDir(Folder()).removeRecursively();
    }
}

TEST_F(SeriesInTheProgram, NoToReplacingOldFilesStartsNothingAndTouchesNoFile)
{
    SeriesWindow &window = OpenSeries();
    QFile old(PathOf("fc_50mVs.rxd"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me\r\n");
    old.close();
    window.SpeedsEdit->setText("20, 50");
    prompter.answers.push_back(Prompter::No);
    window.StartButton->click();
    EXPECT_EQ(Questions(), 1);
    EXPECT_FALSE(window.Driver().Sequence().Active());
    EXPECT_FALSE(windows->Station->run().Running());
    EXPECT_EQ(FolderFiles(), QStringList({"fc_50mVs.rxd"}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "keep me\r\n");
    EXPECT_EQ(Form().SweepEdit->text(), "75");
}

TEST_F(SeriesInTheProgram, ARefusedRunStopsTheSeriesWithAMessageNamingIt)
{
    SeriesWindow &window = OpenSeries();
    // 5 mV in under 0.01 ms: a period shorter than the timer counts.
    window.SpeedsEdit->setText("100, 1000000, 50");
    window.StartButton->click();
    Drive(window);
    ASSERT_FALSE(window.Driver().Sequence().Active());
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_TRUE(prompter.messages[0].text.contains("shorter than the 0.01 ms"))
        << "the run's own reason first";
    EXPECT_EQ(prompter.messages[1].icon, Prompter::Icon::Warning);
    EXPECT_EQ(prompter.messages[1].text,
              "Run 2 of 3 (1000000 mV/s) could not start; the series stops. 1 run saved.");
    EXPECT_EQ(FolderFiles(), QStringList({"fc_100mVs.rxd"}));
    EXPECT_EQ(Form().SweepEdit->text(), "100") << "the speed of the last run, whose points show";
}

TEST_F(SeriesInTheProgram, EntriesThatCannotMakeASeriesAreToldAndRunNothing)
{
    SeriesWindow &window = OpenSeries();
    const struct {
        const char *speeds, *base, *message;
    } cases[] = {
        {"10, fast", "fc", "\"fast\" is not a sweep speed"},
        {"10, 20", "", "Enter a base name"},
        {"10, 20", "../fc", "names a folder"},
    };
    for (const auto &c : cases) {
        prompter.messages.clear();
        window.SpeedsEdit->setText(c.speeds);
        window.BaseEdit->setText(c.base);
        window.StartButton->click();
        ASSERT_EQ(prompter.messages.size(), 1u) << c.speeds << " " << c.base;
        EXPECT_TRUE(prompter.messages[0].text.contains(c.message))
            << prompter.messages[0].text.toStdString();
        EXPECT_FALSE(windows->Station->run().Running());
    }
    EXPECT_TRUE(FolderFiles().isEmpty());

    // Browse names the folder and the base in one save dialog.
    prompter.fileNames.push_back(PathOf("ferrocene.rxd"));
    window.BrowseButton->click();
    EXPECT_EQ(window.FolderEdit->text(), Folder());
    EXPECT_EQ(window.BaseEdit->text(), "ferrocene");
}

// A series runs unattended: a run with late points does not stop it at a
// message waiting for OK; the notes come together once the series is over,
// and each file keeps its flags.
TEST_F(SeriesInTheProgram, FlaggedPointsAreToldOnceAtTheEndWithoutHoldingUpTheNextRun)
{
    SeriesWindow &window = OpenSeries();
    window.SpeedsEdit->setText("50, 100");
    window.StartButton->click();
    Drive(window, [&] { return Form().Document().Data().PointCount > 20; });
    // The PC is held up elsewhere while the boards' timer runs on.
    windows->Station->simulator().time().advance(300'000'000);
    Drive(window, [&] {
        return window.Driver().Sequence().Index() == 1 && windows->Station->run().Running();
    });
    EXPECT_TRUE(windows->Station->run().Running()) << "the second run went ahead by itself";
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front().text.toStdString();

    Drive(window);
    ASSERT_FALSE(window.Driver().Sequence().Active());
    EXPECT_EQ(window.RunLabel->text(), "The series is complete. 2 runs saved.");
    ASSERT_EQ(prompter.messages.size(), 1u);
    const QString told = prompter.messages[0].text;
    EXPECT_TRUE(told.startsWith("Points were flagged in this series (the files keep the flags):\n\n"
                                "50 mV/s: "))
        << told.toStdString();
    EXPECT_TRUE(told.contains("1 point was late")) << told.toStdString();
    EXPECT_FALSE(told.contains("100 mV/s")) << told.toStdString();

    QFile flagged(PathOf("fc_50mVs.rxd"));
    ASSERT_TRUE(flagged.open(QIODevice::ReadOnly));
    EXPECT_TRUE(flagged.readAll().contains("[Flags]\r\n"));

    // A single run afterwards tells its flags at once again (in a box: more
    // than 1 % of its points are late, each stall making one step late).
    windows->Commands->Run();
    for (int i = 0; i < 30 && windows->Station->run().Running(); ++i) {
        windows->Station->run().Tick();
        windows->Station->simulator().time().advance(300'000'000);
    }
    while (windows->Station->run().Running())
        windows->Station->run().Tick();
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_TRUE(prompter.messages[1].text.contains("points were late"));
}

// Every run of a series said "choose a slower sweep" for its late points;
// what to change is now said once, at the end, and on a busy PC it is not
// a slower sweep.
TEST_F(SeriesInTheProgram, TheAdviceOnLatePointsComesOnceForTheWholeSeries)
{
    SeriesWindow &window = OpenSeries();
    window.SpeedsEdit->setText("50, 100");
    window.StartButton->click();
    for (int run = 0; run < 2; ++run) {
        Drive(window, [&] {
            return window.Driver().Sequence().Index() == run && windows->Station->run().Running() &&
                   Form().Document().Data().PointCount > 20;
        });
        // The PC is held up elsewhere while the boards' timer runs on.
        windows->Station->simulator().time().advance(300'000'000);
    }
    Drive(window);
    ASSERT_FALSE(window.Driver().Sequence().Active());
    ASSERT_EQ(prompter.messages.size(), 1u);
    const QString told = prompter.messages[0].text;
    EXPECT_TRUE(told.contains("\n50 mV/s: ")) << told.toStdString();
    EXPECT_TRUE(told.contains("\n100 mV/s: ")) << told.toStdString();
    EXPECT_EQ(told.count("1 point was late"), 2) << told.toStdString();
    EXPECT_EQ(told.count("The PC was busy"), 1) << told.toStdString();
    EXPECT_FALSE(told.contains("slower sweep")) << told.toStdString();
}

// A folder that is not there yet was refused; now the series offers to make it.
TEST_F(SeriesInTheProgram, AMissingFolderIsMadeWhenTheOperatorSaysYes)
{
    SeriesWindow &window = OpenSeries();
    const QString missing = dir.filePath("new/cv runs");
    window.FolderEdit->setText(missing);
    window.SpeedsEdit->setText("100");

    prompter.answers.push_back(Prompter::No);
    window.StartButton->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Question);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("The folder \"%1\" does not exist. Create it?").arg(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(windows->Station->run().Running());

    prompter.answers.push_back(Prompter::Yes);
    window.StartButton->click();
    EXPECT_TRUE(QFileInfo(missing).isDir());
    EXPECT_TRUE(windows->Station->run().Running());
    Drive(window);
    EXPECT_TRUE(QFileInfo::exists(QDir(missing).filePath("fc_100mVs.rxd")));

    // Under a file no folder can be made: the reason is told, nothing runs.
    prompter.messages.clear();
    window.FolderEdit->setText(QDir(missing).filePath("fc_100mVs.rxd/sub"));
    prompter.answers.push_back(Prompter::Yes);
    window.StartButton->click();
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_TRUE(prompter.messages[1].text.contains("could not be created: "))
        << prompter.messages[1].text.toStdString();
    EXPECT_FALSE(windows->Station->run().Running());
}

// The bar counted runs: the slow first run of a series is most of its time.
TEST_F(SeriesInTheProgram, TheProgressBarCountsTheTimeOfTheRuns)
{
    SeriesWindow &window = OpenSeries();
    window.SpeedsEdit->setText("50, 100");
    window.StartButton->click();
    // Halfway through the 50 mV/s run is a third of the series' time.
    Drive(window, [&] { return Form().Document().Data().PointCount >= 600; });
    EXPECT_NEAR(window.Driver().Percent(), 33, 1);
    Drive(window, [&] {
        return window.Driver().Sequence().Index() == 1 && windows->Station->run().Running() &&
               Form().Document().Data().PointCount >= 600;
    });
    EXPECT_NEAR(window.Driver().Percent(), 83, 1);
}

// The series window opened in the middle of the main window, over the
// curves it was started to watch.
TEST_F(SeriesInTheProgram, TheWindowOpensBesideTheMainWindowNotOverTheGraph)
{
    WriteIni(kCouple);
    Start().show();
    ASSERT_TRUE(WaitFor([&] { return Form().windowHandle() && Form().windowHandle()->isExposed(); },
                        5000));
    Form().findChild<QAction *>("Series1")->trigger();
    auto *shown = Form().findChild<SeriesWindow *>();
    ASSERT_NE(shown, nullptr);
    SeriesWindow &window = *shown;
    QCoreApplication::processEvents();
    const QRect graph(Form().PaintBox2->mapToGlobal(QPoint(0, 0)), Form().PaintBox2->size());
    EXPECT_FALSE(window.frameGeometry().contains(graph.center()))
        << "the middle of the graph stays in view";
    const QRect screen = Form().screen()->availableGeometry();
    if (screen.width() >= Form().frameGeometry().width() + window.frameGeometry().width())
        EXPECT_FALSE(window.frameGeometry().intersects(Form().frameGeometry()));
}

// A run too fast for the boards ended a series with a warning, and the
// verdict and the advice came apart (or not at all): one message says both.
TEST_F(SeriesInTheProgram, ARunTooFastForTheBoardsStopsTheSeriesWithOneMessageSayingWhatToChange)
{
    SeriesWindow &window = OpenSeries();
    window.SpeedsEdit->setText("100, 30000");
    window.StartButton->click();
    Drive(window);
    ASSERT_FALSE(window.Driver().Sequence().Active());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Warning);
    const QString told = prompter.messages[0].text;
    EXPECT_TRUE(told.startsWith("Run 2 of 2 (30000 mV/s) fell behind its sweep speed and was not "
                                "saved; the series stops. 1 run saved.\n\nChoose a slower sweep "
                                "or a larger potential step: one reading takes about "))
        << told.toStdString();
    EXPECT_EQ(told.count("slower sweep"), 1) << told.toStdString();
    EXPECT_EQ(FolderFiles(), QStringList({"fc_100mVs.rxd"}));
}
