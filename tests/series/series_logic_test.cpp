/*
 * Tests the series of runs over a list of values: reading a list of sweep speeds or of another
 * field's values, naming each run's file, checking the target folder and finding files already
 * there, and the SeriesSequence that walks the runs. The sequence is driven as a run driver would
 * drive it: Begin with the values, folder and base, then per run RunStarted, RunEnded, and
 * RunSaved or SaveFailed, with RequestStop and RunRefused able to end it early. phase, Outcome,
 * SavedFiles and Percent report where it stands, and SetRunTimes gives planned seconds per run to
 * weight Percent. ExpectedRunPoints and ExpectedRunSeconds estimate a run's points and seconds.
 */
#include "series/RunLength.h"
#include "series/SeriesFiles.h"
#include "series/SeriesSequence.h"
#include "series/SeriesValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace redox;

namespace
{

// Text is the value as the parser writes it back, not as typed: " 050" reads back as "50" and ".5"
// as "0.5".
QStringList Texts(const std::vector<SeriesValue> &speeds)
{
    QStringList texts;
    for (const SeriesValue &s : speeds)
        texts << s.Text;
    return texts;
}

// Drops the parse's Problem; a refused list has no values, so the caller gets an empty vector.
std::vector<SeriesValue> Speeds(const QString &list)
{
    return ParseSeriesSpeeds(list).Values;
}

} // namespace

// Entries may be split by commas, semicolons, spaces or tabs, and a comma separates, so "2,5" is
// two speeds. Duplicates are judged by number, not text (0.125 and 0.1250, 50 and 50.0);
// exponents, zero, negatives and more than three decimals are refused, and a refused list keeps no
// values.
TEST(SeriesSpeeds, ListsAreReadInTheirOrderOrRefusedWithAMessageNamingTheEntry)
{
    struct Case {
        const char *list;
        QStringList speeds;  // when the list is taken
        const char *problem; // part of the message when it is not
    };
    const Case cases[] = {
        {"10, 20, 50, 100, 200, 500", {"10", "20", "50", "100", "200", "500"}, nullptr},
        {"100 50;10", {"100", "50", "10"}, nullptr},
        {" 050 ,2.50,\t.5, 10. ", {"50", "2.5", "0.5", "10"}, nullptr},
        {"0.125, 0.1250", {}, "0.125 mV/s is in the list twice"},
        {"2,5", {"2", "5"}, nullptr}, // the comma separates: "." is the decimal point
        {"", {}, "Enter the sweep speeds"},
        {" , ; ", {}, "Enter the sweep speeds"},
        {"10, abc, 20", {}, "\"abc\" is not a sweep speed"},
        {"1e3", {}, "\"1e3\" is not a sweep speed"},
        {"10, -5", {}, "\"-5\": a sweep speed must be greater than 0"},
        {"0.000", {}, "\"0.000\": a sweep speed must be greater than 0"},
        {"50, 20, 50.0", {}, "50 mV/s is in the list twice"},
        {"0.0625", {}, "at most 3 decimals"},
        {".", {}, "\".\" is not a sweep speed"},
    };
    for (const Case &c : cases) {
        const SeriesValueList list = ParseSeriesSpeeds(QString::fromUtf8(c.list));
        if (c.problem) {
            EXPECT_TRUE(list.Problem.contains(QString::fromUtf8(c.problem)))
                << c.list << ": " << list.Problem.toStdString();
            EXPECT_TRUE(list.Values.empty()) << c.list;
        } else {
            EXPECT_EQ(list.Problem, QString()) << c.list;
            EXPECT_EQ(Texts(list.Values), c.speeds) << c.list;
        }
    }
    // Number carries the parsed value next to the rewritten Text.
    const std::vector<SeriesValue> speeds = Speeds("2.5, 0.125, 1000");
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_DOUBLE_EQ(speeds[0].Number, 2.5);
    EXPECT_DOUBLE_EQ(speeds[1].Number, 0.125);
    EXPECT_DOUBLE_EQ(speeds[2].Number, 1000);
}

// A name is the base, an underscore, the value's Text with its dot written as "p", then "mVs.rxd",
// so the only dot left is the extension's; spaces in the base stay, and "020.0" becomes 20.
TEST(SeriesFiles, NamesCarryTheSpeedWithOneDotBeforeTheExtension)
{
    const struct {
        const char *base, *speeds;
        QStringList names;
    } cases[] = {
        {"scan", "10, 500", {"scan_10mVs.rxd", "scan_500mVs.rxd"}},
        {"Fc 1mM",
         "2.5, 0.5, 0.125",
         {"Fc 1mM_2p5mVs.rxd", "Fc 1mM_0p5mVs.rxd", "Fc 1mM_0p125mVs.rxd"}},
        {"a", "020.0", {"a_20mVs.rxd"}},
    };
    for (const auto &c : cases) {
        QStringList names;
        for (const SeriesValue &s : Speeds(c.speeds))
            names << SeriesFileName(c.base, s);
        EXPECT_EQ(names, c.names) << c.base << " " << c.speeds;
    }
}

// A series of another field than the speed: values may have a sign (the
// field's own rule judges them when set), the messages and the file names
// name the field and its unit.
TEST(SeriesValues, AnotherFieldsListIsReadAndItsFilesNamedByItsUnit)
{
    // The unit goes into messages and file names; with no unit, as for cycles, the file names
    // carry the first string ("1Cycles") and the run text the second ("Number of cycles 1").
    const SeriesParameter step{"Potential step", "Potential step", "mV"};
    const SeriesParameter cycles{"Cycles", "Number of cycles", ""};
    struct Case {
        const SeriesParameter &parameter;
        const char *list;
        QStringList names;   // of the files, when the list is taken
        const char *problem; // part of the message when it is not
    };
    // A sign is allowed, "-0.0" is written as 0, and "--1" is refused.
    const Case cases[] = {
        {step, "2.50, -1, 0", {"fc_2p5mV.rxd", "fc_-1mV.rxd", "fc_0mV.rxd"}, nullptr},
        {step, "-0.0, 1", {"fc_0mV.rxd", "fc_1mV.rxd"}, nullptr},
        {cycles, "1 2 3", {"fc_1Cycles.rxd", "fc_2Cycles.rxd", "fc_3Cycles.rxd"}, nullptr},
        {step, "1, 01.0", {}, "1 mV is in the list twice"},
        {step, "1, fine", {}, "\"fine\" is not a value of Potential step: write values in mV"},
        {step, "", {}, "Enter the values of Potential step for the series in mV"},
        {cycles, "2, 2", {}, "2 is in the list twice"},
        {step, "0.0001", {}, "at most 3 decimals"},
        {step, "--1", {}, "\"--1\" is not a value"},
    };
    for (const Case &c : cases) {
        const SeriesValueList list = ParseSeriesValues(QString::fromUtf8(c.list), c.parameter);
        if (c.problem) {
            EXPECT_TRUE(list.Problem.contains(QString::fromUtf8(c.problem)))
                << c.list << ": " << list.Problem.toStdString();
            EXPECT_TRUE(list.Values.empty()) << c.list;
            continue;
        }
        EXPECT_EQ(list.Problem, QString()) << c.list;
        QStringList names;
        for (const SeriesValue &v : list.Values)
            names << SeriesFileName("fc", v, c.parameter);
        EXPECT_EQ(names, c.names) << c.list;
    }
    EXPECT_DOUBLE_EQ(ParseSeriesValues("-2.5", step).Values.at(0).Number, -2.5);

    SeriesSequence sequence;
    // Begin takes the parameter too; RunRefused with a reason puts it on a line after the outcome,
    // which counts 0 runs saved because run 1 never started.
    sequence.Begin(ParseSeriesValues("1, 3", cycles).Values, "/data", "fc", cycles);
    EXPECT_EQ(sequence.RunText(), "Run 1 of 2, Number of cycles 1");
    sequence.RunRefused("2.5 is not a whole number of cycles.");
    EXPECT_EQ(sequence.Outcome(), "Run 1 of 2 (Number of cycles 1) could not start; the series "
                                  "stops. 0 runs saved.\n2.5 is not a whole number of cycles.");
}

TEST(SeriesFiles, TargetIsCheckedAndExistingFilesAreFoundInSpeedOrder)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // SeriesTargetProblem is empty when the folder exists and the base is a plain name; a blank
    // base, a base with a slash, a missing folder or an empty folder path each get a message.
    EXPECT_EQ(SeriesTargetProblem(folder, "scan"), QString());
    EXPECT_TRUE(SeriesTargetProblem(folder, "  ").contains("Enter a base name"));
    EXPECT_TRUE(SeriesTargetProblem(folder, "sub/scan").contains("names a folder"));
    EXPECT_TRUE(SeriesTargetProblem(folder + "/missing", "scan").contains("does not exist"));
    EXPECT_TRUE(SeriesTargetProblem(QString(), "scan").contains("does not exist"));

    // Files are made out of speed order and with decoys of another extension and another base.
    // Only the scan .rxd files of listed speeds come back, as full paths in the list's order, 10
    // before 50, with nothing for the absent 20.
    for (const char *name :
         {"scan_50mVs.rxd", "scan_10mVs.rxd", "scan_10mVs.txt", "other_20mVs.rxd"}) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList existing = ExistingSeriesFiles(folder, "scan", Speeds("10, 20, 50"));
    EXPECT_EQ(existing, QStringList({QDir(folder).filePath("scan_10mVs.rxd"),
                                     QDir(folder).filePath("scan_50mVs.rxd")}));
    // ReplaceFilesQuestion counts the found files against the series size, lists bare file names
    // one per line, and says "exists" for a single file.
    const QString question = ReplaceFilesQuestion(existing, 3);
    EXPECT_TRUE(question.startsWith("2 of the 3 files of this series exist already"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("\nscan_10mVs.rxd\nscan_50mVs.rxd\n")) << question.toStdString();
    EXPECT_TRUE(ReplaceFilesQuestion(existing.mid(0, 1), 3)
                    .startsWith("1 of the 3 files of this series exists"));
}

// Each test starts from a fresh sequence begun on three speeds and waiting for run 1.
class Series : public ::testing::Test
{
  protected:
    void SetUp() override { sequence.Begin(Speeds("10, 20, 50"), "/data", "fc"); }

    // Runs and saves the present run, as the driver does when all goes well.
    void RunAndSave()
    {
        // RunEnded(true, false) is a run that reached its end without falling behind; true back
        // means the sequence wants it saved, and RunSaved then moves on to the next value.
        sequence.RunStarted();
        ASSERT_TRUE(sequence.RunEnded(true, false));
        sequence.RunSaved();
    }

    SeriesSequence sequence;
};

TEST_F(Series, RunsEverySpeedInOrderAndSavesEachToItsFile)
{
    QStringList runs;
    // Loops while the sequence waits for a run; after the third save it is Finished, no longer
    // Active, and Percent(0) is 100.
    while (sequence.phase() == SeriesSequence::Phase::Waiting) {
        runs << sequence.RunText() + " -> " + sequence.Path();
        RunAndSave();
    }
    EXPECT_EQ(runs, QStringList({"Run 1 of 3, 10 mV/s -> /data/fc_10mVs.rxd",
                                 "Run 2 of 3, 20 mV/s -> /data/fc_20mVs.rxd",
                                 "Run 3 of 3, 50 mV/s -> /data/fc_50mVs.rxd"}));
    EXPECT_EQ(sequence.phase(), SeriesSequence::Phase::Finished);
    EXPECT_FALSE(sequence.Active());
    EXPECT_EQ(sequence.SavedFiles(),
              QStringList({"/data/fc_10mVs.rxd", "/data/fc_20mVs.rxd", "/data/fc_50mVs.rxd"}));
    EXPECT_EQ(sequence.Outcome(), "The series is complete. 3 runs saved.");
    EXPECT_EQ(sequence.Percent(0), 100);
}

TEST_F(Series, EndsEarlyWithoutSavingTheRunThatDidNotRunToItsEnd)
{
    using Phase = SeriesSequence::Phase;
    // second is what befalls run 2 after run 1 has been saved. A stop asked before RunEnded wins
    // even over a run that reached its end, and the outcome tells a stop during a run from one
    // between runs. A refusal, a run that fell behind, or a failed save makes the phase Failed
    // instead of Stopped, and SaveFailed's reason follows the outcome on a new line.
    struct Case {
        const char *what;
        std::function<void(SeriesSequence &)> second; // what befalls run 2
        Phase phase;
        const char *outcome;
    };
    const Case cases[] = {
        {"stop asked during the run",
         [](SeriesSequence &s) {
             s.RunStarted();
             s.RequestStop();
             EXPECT_FALSE(s.RunEnded(false, false));
         },
         Phase::Stopped, "Stopped during run 2 of 3 (20 mV/s). 1 run saved."},
        {"the run stopped from the main window (Esc)",
         [](SeriesSequence &s) {
             s.RunStarted();
             EXPECT_FALSE(s.RunEnded(false, false));
         },
         Phase::Stopped, "Stopped during run 2 of 3 (20 mV/s). 1 run saved."},
        {"stop asked as the run reached its end",
         [](SeriesSequence &s) {
             s.RunStarted();
             s.RequestStop();
             EXPECT_FALSE(s.RunEnded(true, false));
         },
         Phase::Stopped, "Stopped during run 2 of 3 (20 mV/s). 1 run saved."},
        {"stop asked between runs", [](SeriesSequence &s) { s.RequestStop(); }, Phase::Stopped,
         "Stopped after run 1 of 3. 1 run saved."},
        {"run refused", [](SeriesSequence &s) { s.RunRefused(); }, Phase::Failed,
         "Run 2 of 3 (20 mV/s) could not start; the series stops. 1 run saved."},
        {"run fell behind its speed",
         [](SeriesSequence &s) {
             s.RunStarted();
             EXPECT_FALSE(s.RunEnded(true, true));
         },
         Phase::Failed,
         "Run 2 of 3 (20 mV/s) fell behind its sweep speed and was not saved; the series "
         "stops. 1 run saved."},
        {"save failed",
         [](SeriesSequence &s) {
             s.RunStarted();
             EXPECT_TRUE(s.RunEnded(true, false));
             s.SaveFailed("No space left on device");
         },
         Phase::Failed,
         "Run 2 of 3 (20 mV/s) could not be saved; the series stops. 1 run saved.\nNo space "
         "left on device"},
    };
    for (const Case &c : cases) {
        // Begin again for each case, which drops the previous case's saves, so every case ends
        // with run 1's file alone.
        sequence.Begin(Speeds("10, 20, 50"), "/data", "fc");
        RunAndSave();
        c.second(sequence);
        EXPECT_EQ(sequence.phase(), c.phase) << c.what;
        EXPECT_FALSE(sequence.Active()) << c.what;
        EXPECT_EQ(sequence.Outcome(), c.outcome) << c.what;
        EXPECT_EQ(sequence.SavedFiles(), QStringList({"/data/fc_10mVs.rxd"})) << c.what;
    }
}

TEST_F(Series, AStopAfterTheLastSaveLeavesTheSeriesComplete)
{
    // A stop asked after RunEnded has accepted the last run does not undo it: RunSaved still
    // finishes the series with all three files.
    RunAndSave();
    RunAndSave();
    sequence.RunStarted();
    ASSERT_TRUE(sequence.RunEnded(true, false));
    sequence.RequestStop(); // too late: the run is in and being saved
    sequence.RunSaved();
    EXPECT_EQ(sequence.phase(), SeriesSequence::Phase::Finished);
    EXPECT_EQ(sequence.SavedFiles().size(), 3);
}

TEST_F(Series, RunsThatAreNotTheSeriesOwnChangeNothing)
{
    // Waiting for run 1: a run of the operator's that ends now is no run of the series.
    EXPECT_FALSE(sequence.RunEnded(true, false));
    sequence.RunSaved();
    sequence.SaveFailed("x");
    EXPECT_EQ(sequence.phase(), SeriesSequence::Phase::Waiting);
    EXPECT_EQ(sequence.Index(), 0);
    EXPECT_TRUE(sequence.SavedFiles().isEmpty());

    RunAndSave();
    RunAndSave();
    RunAndSave();
    // After the end nothing revives it.
    sequence.RunStarted();
    EXPECT_FALSE(sequence.RunEnded(true, false));
    sequence.RunRefused();
    sequence.RequestStop();
    EXPECT_EQ(sequence.phase(), SeriesSequence::Phase::Finished);
    EXPECT_EQ(sequence.Outcome(), "The series is complete. 3 runs saved.");
}

TEST_F(Series, ProgressCountsFinishedRunsAndTheShareOfThePresentOne)
{
    // Without run times each run is an equal share and the present run's fraction is held to 0..1,
    // with NaN taken as 0. With four runs, half of the first is 12.5 %, shown as 12; after two
    // runs a whole third run gives 75.
    sequence.Begin(Speeds("10, 20, 50, 100"), "/data", "fc");
    EXPECT_EQ(sequence.Percent(0), 0);
    EXPECT_EQ(sequence.Percent(0.5), 12);
    EXPECT_EQ(sequence.Percent(7), 25) << "a run longer than expected is still one run";
    EXPECT_EQ(sequence.Percent(-1), 0);
    EXPECT_EQ(sequence.Percent(std::nan("")), 0);
    RunAndSave();
    RunAndSave();
    EXPECT_EQ(sequence.Percent(0), 50);
    EXPECT_EQ(sequence.Percent(1), 75);
}

// The bar stood at 19 % after 60 s of a 122 s series: the slow first runs
// take most of the time, and each counted as one run.
TEST_F(Series, ProgressCountsThePlannedTimeOfEveryRun)
{
    sequence.Begin(Speeds("10, 20, 50, 100"), "/data", "fc");
    // 1.2 V of sweep at each speed.
    sequence.SetRunTimes({120, 60, 24, 12});
    EXPECT_EQ(sequence.Percent(0), 0);
    EXPECT_EQ(sequence.Percent(0.5), 27) << "60 s of 216 s";
    RunAndSave();
    EXPECT_EQ(sequence.Percent(0), 55);
    EXPECT_EQ(sequence.Percent(1), 83);
    RunAndSave();
    RunAndSave();
    EXPECT_EQ(sequence.Percent(0.5), 97);
    RunAndSave();
    EXPECT_EQ(sequence.Percent(0), 100);

    // A new Begin forgets the times, and a NaN among them falls back to counting runs.
    sequence.Begin(Speeds("10, 20"), "/data", "fc");
    EXPECT_EQ(sequence.Percent(0.5), 25) << "a new series counts runs until it has times";
    sequence.SetRunTimes({std::nan(""), 5});
    EXPECT_EQ(sequence.Percent(0.5), 25) << "and when a time is not known";
}

TEST(RunLength, SecondsFollowThePointsTheStepAndTheSpeed)
{
    // Seconds are points times the step's size over the speed, plus the hold: 1201 × 0.001 / 0.01
    // = 120.1, and 1201 × 0.001 / 0.1 + 5 = 17.01. A zero speed gives 0, as does a result that
    // overflows to infinity.
    EXPECT_DOUBLE_EQ(ExpectedRunSeconds(1201, 0.001, 0.01, 0), 120.1);
    EXPECT_DOUBLE_EQ(ExpectedRunSeconds(1201, -0.001, 0.1, 5), 17.01) << "with the hold";
    EXPECT_EQ(ExpectedRunSeconds(1201, 0.001, 0, 0), 0);
    EXPECT_EQ(ExpectedRunSeconds(1201, 1e300, 1e-300, 0), 0);
}

TEST(RunLength, CountsThePointsOfEveryLegAsTheRunTakesThem)
{
    struct Case {
        double start, min, max, end;
        bool startMax;
        int cycles;
        double step;
        std::int64_t points;
    };
    // Points are the legs' total length over the step's size, plus one. From 0 down to −0.1, up to
    // 1.0 and back to 0 is 0.1 + 1.1 + 1.0 = 2.2 V, 2200 steps and 2201 points, the same going up
    // first. A second cycle adds 1.1 V up and 1.1 V down, 2200 more steps. Starting on the lower
    // vertex and going up is 0.6 + 0.6 = 1.2 V over 0.005, 241 points. A zero step or zero cycles
    // gives 0.
    const Case cases[] = {
        {0, -0.1, 1.0, 0, false, 1, 0.001, 2201},  // the default sweep
        {0, -0.1, 1.0, 0, true, 1, 0.001, 2201},   // up first, the same way round
        {0, -0.1, 1.0, 0, false, 2, 0.001, 4401},  // one more cycle: two more legs
        {0, -0.1, 1.0, 0, false, 1, -0.001, 2201}, // a step left negative by a run
        {0.1, 0.1, 0.7, 0.1, true, 1, 0.005, 241}, // start and end on the lower vertex
        {0, -0.1, 1.0, 0, false, 1, 0, 0},         {0, -0.1, 1.0, 0, false, 0, 0.001, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpectedRunPoints(c.start, c.min, c.max, c.end, c.startMax, c.cycles, c.step),
                  c.points)
            << c.start << " " << c.min << " " << c.max << " " << c.cycles << " " << c.step;
}
