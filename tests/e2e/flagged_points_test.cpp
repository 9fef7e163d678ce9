#include "app/app_fixture.h"
#include "app/ui/MainCommands.h"
#include "files/DataFile.h"
#include "flags/PointFlags.h"
#include "graph/FlagMarks.h"
#include "graph/ui/PlotArea.h"
#include "measurement/PointFlagStore.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <cmath>

using namespace redox;
using namespace redox::test;

namespace
{

// The default couple without double layer (whose charging spike at every
// step would clip too), on ideal boards, measured on a current axis of
// +-1 uA: the program picks the 1 uA range, whose converter ends near 2 uA,
// far below the couple's peaks.
const QByteArray kTooSmallRange = "[Setup]\r\n"
                                  "C min=-1\r\nC max=1\r\nC units=uA\r\n"
                                  "[Simulator]\r\n"
                                  "Cell=Redox\r\n"
                                  "Double layer=0\r\n"
                                  "Board errors=0\r\n";
// The same on +-100 uA: nothing clips.
const QByteArray kRoomyRange = "[Setup]\r\n"
                               "C min=-100\r\nC max=100\r\nC units=uA\r\n"
                               "[Simulator]\r\n"
                               "Cell=Redox\r\n"
                               "Board errors=0\r\n";

class FlaggedPointsInTheProgram : public AppFixture
{
  protected:
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks && Form().Document().Data().RunState != rsIdle; ++i)
            windows->Station->run().Tick();
    }
    void TickToEnd()
    {
        Tick(3000);
        ASSERT_EQ(Form().Document().Data().RunState, rsIdle);
    }
    std::vector<QString> MessagesContaining(const QString &part) const
    {
        std::vector<QString> found;
        for (const auto &m : prompter.messages)
            if (m.text.contains(part))
                found.push_back(m.text);
        return found;
    }
    int CountRed(const QImage &image) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == FlagMarkColor;
        return n;
    }
    QPoint PixelOf(int index)
    {
        const DataPoint &p = Form().Document().Data().Points[std::size_t(index)];
        return ToPixel(Form().Graph, Form().PaintBox2->Image().height(), p.Potential, p.Current);
    }
    void ClickMarker(int index)
    {
        PlotArea *plot = Form().PaintBox2;
        emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, PixelOf(index));
        emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, PixelOf(index));
    }
};

TEST_F(FlaggedPointsInTheProgram, ClippedRunSaysCurrentBeyondRangeRingsThePointsAndNamesTheAxis)
{
    WriteIni(kTooSmallRange);
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    bool beyondShown = false;
    while (form.Document().Data().RunState != rsIdle && !beyondShown) {
        Tick();
        beyondShown = form.Panel5->text() == "Current beyond range";
    }
    EXPECT_TRUE(beyondShown);
    TickToEnd();

    // Every point whose mean sits on the converter's end is flagged. (The
    // mean of a flagged point may lie anywhere: an overloaded potentiostat
    // swings between both ends.)
    const DataSet &data = form.Document().Data();
    const double fullScale = 2047e-9; // 1 uA range: 1e-9 A a count
    int clipped = 0;
    for (int i = 0; i < data.PointCount; ++i) {
        const double current = std::fabs(data.Points[std::size_t(i)].Current);
        const bool flagged = data.PointFlags[std::size_t(i)] & pfClipped;
        clipped += flagged;
        if (current >= fullScale)
            EXPECT_TRUE(flagged) << "point " << i;
    }
    ASSERT_GT(clipped, 100);
    EXPECT_LT(clipped, data.PointCount);

    const std::vector<QString> told = MessagesContaining("clipped");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], QStringLiteral("%1 points were clipped: the current went beyond the 1 uA "
                                      "range. A current axis beyond 2 uA selects the 10 uA range, "
                                      "which holds up to 20 uA.")
                           .arg(clipped));
    EXPECT_TRUE(MessagesContaining("late").empty()) << "an undisturbed run has no late point";

    form.DrawGraph();
    EXPECT_GT(CountRed(form.PaintBox2->Image()), 0) << "the redraw rings the clipped points";

    // The marker lands on the point nearest the click; where the legs
    // overlap that may be another one, so the readout is checked against
    // the point the marker names.
    const auto markedFlags = [&] {
        return data.PointFlags[std::size_t(form.Panel3->text().toInt())];
    };
    int flaggedIndex = 0;
    while (flaggedIndex < data.PointCount && !data.PointFlags[std::size_t(flaggedIndex)])
        ++flaggedIndex;
    ClickMarker(flaggedIndex + 30);
    EXPECT_EQ(markedFlags(), pfClipped);
    EXPECT_EQ(form.Panel4->text(), " Flagged point: clipped");
    ClickMarker(50); // near -50 mV, far below the range's end on either leg
    EXPECT_EQ(markedFlags(), 0);
    EXPECT_EQ(form.Panel4->text(), "");
}

TEST_F(FlaggedPointsInTheProgram, PcBusyForAWhileMakesLatePointsAndTheMessageSaysByHowMuch)
{
    WriteIni(kRoomyRange);
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    TickToEnd();
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front().text.toStdString();
    EXPECT_EQ(CountPointFlags(form.Document().Data()).late, 0);
    EXPECT_EQ(CountRed(form.PaintBox2->Image()), 0);

    prompter.answers.push_back(Prompter::No); // leave the first run unsaved
    form.BitBtnRun->click();
    Tick(10);
    // The PC is held up elsewhere for 300 ms while the boards' timer runs on.
    windows->Station->simulator().time().advance(300'000'000);
    Tick();
    EXPECT_GT(CountRed(form.PaintBox2->Image()), 0) << "the live plot rings the late points";
    // And so again after each of the next 29 ticks, more than 1 % of the
    // run's points.
    for (int stall = 1; stall < 30; ++stall) {
        windows->Station->simulator().time().advance(300'000'000);
        Tick();
    }
    TickToEnd();

    // 10 ms a point: each stall makes one step late by nearly 300 ms; the
    // sweep goes on from there, so no step after it is late.
    const FlagCounts counts = CountPointFlags(form.Document().Data());
    EXPECT_EQ(counts.clipped, 0);
    EXPECT_EQ(counts.late, 30);
    EXPECT_NEAR(form.Document().Data().MostLateStep, 0.29, 0.011);
    const std::vector<QString> told = MessagesContaining("late");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(
        told[0].startsWith(QStringLiteral("%1 points were late, by up to ").arg(counts.late)))
        << told[0].toStdString();
    // Each step the PC was away in has a hole of 300 ms: a gap, told on a
    // line of its own after the late ones, before the advice. The late step
    // after it is read from its start to its end.
    const QStringList lines = told[0].split(u'\n');
    ASSERT_EQ(lines.size(), 3) << told[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("(a step may come 2.5 ms late at the measurement period of "
                                  "10.0 ms; a point needs 2 readings)."))
        << told[0].toStdString();
    EXPECT_EQ(counts.gap, 30);
    EXPECT_TRUE(lines[1].startsWith("30 points were measured with a gap"))
        << told[0].toStdString();
    EXPECT_TRUE(lines[2].startsWith("The PC was busy")) << told[0].toStdString();
    EXPECT_FALSE(told[0].contains("slower sweep")) << "the boards kept 10 ms easily";
}

// After almost every run on a busy PC a box waited for OK; a few late
// points now are told in the status bar, the graph rings them and the file
// keeps them.
TEST_F(FlaggedPointsInTheProgram, AFewLatePointsAreToldInTheStatusBarNotInABox)
{
    WriteIni(kRoomyRange);
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    // Three times 40 ms elsewhere: each makes one step late.
    for (int stall = 0; stall < 3; ++stall) {
        Tick(10);
        windows->Station->simulator().time().advance(40'000'000);
    }
    TickToEnd();
    const FlagCounts counts = CountPointFlags(form.Document().Data());
    ASSERT_EQ(counts.late, 3);
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front().text.toStdString();
    const QString status = form.statusBar()->currentMessage();
    EXPECT_TRUE(status.startsWith(QStringLiteral("%1 points were late").arg(counts.late)))
        << status.toStdString();
    EXPECT_TRUE(status.contains("The PC was busy")) << status.toStdString();
}

// 20000 mV/s in 1 mV steps leaves 0.05 ms a point, about one reading: the
// run fell behind, said "Sweep speed too fast" in a box too narrow for its
// own title, gave no advice, and a second box followed with the late points.
TEST_F(FlaggedPointsInTheProgram, ASweepTooFastForTheBoardsIsOneBoxThatSaysWhatToChange)
{
    WriteIni("[Setup]\r\n"
             "C min=-100\r\nC max=100\r\nC units=uA\r\n"
             "Sweep speed=20000\r\nP min=0\r\nP max=100\r\n"
             "[Simulator]\r\n"
             "Cell=Redox\r\n"
             "Board errors=0\r\n");
    TSDIAppForm &form = Start();
    EXPECT_EQ(FormChild<QLabel>(form, "Label3")->text(), "Measurement period: 0.05 ms");
    form.BitBtnRun->click();
    TickToEnd();
    ASSERT_EQ(prompter.messages.size(), 1u);
    const QString told = prompter.messages[0].text;
    EXPECT_TRUE(told.startsWith("Sweep speed too fast: the boards could not keep up with the "
                                "measurement period of 0.05 ms.\n"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("points were late")) << told.toStdString();
    EXPECT_TRUE(told.contains("measurement period of 0.05 ms; a point needs 2 readings)"))
        << "the message and the panel name the same period: " << told.toStdString();
    const QString advice = told.section(u'\n', -1);
    EXPECT_TRUE(advice.startsWith("Choose a slower sweep or a larger potential step: one reading "
                                  "takes about 0.0"))
        << told.toStdString();
    EXPECT_TRUE(advice.endsWith(" ms or more.")) << told.toStdString();
}

// Between two ticks the window repaints and answers the mouse; with 10 ms
// points and 110 ms ticks a tick that read to the end of its budget left
// that work just where a step fell due, and a few milliseconds of it made
// the step late. A tick now ends in the middle of a period, leaving half of
// it for the window's work.
TEST_F(FlaggedPointsInTheProgram, WindowWorkBetweenTicksMakesNoStepLate)
{
    WriteIni(kRoomyRange);
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    int ticks = 0;
    while (form.Document().Data().RunState != rsIdle && ticks++ < 3000) {
        windows->Station->run().Tick();
        windows->Station->simulator().time().advance(4'000'000); // 4 ms of window work
    }
    ASSERT_EQ(form.Document().Data().RunState, rsIdle);
    EXPECT_EQ(CountPointFlags(form.Document().Data()).late, 0);
    EXPECT_TRUE(MessagesContaining("late").empty());
}

TEST_F(FlaggedPointsInTheProgram, FileWithFlagsOpensWithThemAndReadsAsBeforeWithoutThem)
{
    WriteIni(kTooSmallRange);
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    TickToEnd();
    // A description line that reads as the flags' section line stays text.
    form.SetDescriptionLines({"Ferrocene 1 mM", "[Flags]", "Clipped=0-5"});
    const std::vector<std::uint8_t> measured = form.Document().Data().PointFlags;
    ASSERT_GT(CountPointFlags(form.Document().Data()).clipped, 0);

    const QString flaggedPath = dir.filePath("flagged.rxd");
    const QByteArray flagged = SavedAs(flaggedPath);
    ASSERT_FALSE(flagged.isEmpty());

    // The same measurement without flags, as the program wrote it before.
    form.Document().Data().PointFlags.assign(form.Document().Data().PointFlags.size(), 0);
    const QString plainPath = dir.filePath("plain.rxd");
    const QByteArray plain = SavedAs(plainPath);
    ASSERT_FALSE(plain.isEmpty());

    // The flags are one section before "[Info]", the rest byte for byte.
    const qsizetype section = flagged.indexOf("[Flags]\r\n");
    const qsizetype info = flagged.indexOf("[Info]\r\n");
    ASSERT_GT(section, 0);
    ASSERT_LT(section, info);
    QByteArray stripped = flagged;
    stripped.remove(section, info - section);
    EXPECT_EQ(stripped, plain);
    EXPECT_TRUE(ReadDataFileFlagLines(plain).isEmpty());

    // The plain reading path sees the same measurement in both files.
    const DataFileSetup a = ReadDataFileSetup(flagged), b = ReadDataFileSetup(plain);
    EXPECT_EQ(a.CurrMaxEdit, b.CurrMaxEdit);
    EXPECT_EQ(a.CyclesEdit, b.CyclesEdit);
    EXPECT_EQ(a.RunStartText, b.RunStartText);
    EXPECT_EQ(ReadDataFileDescription(flagged), ReadDataFileDescription(plain));
    EXPECT_EQ(ReadDataFileDescription(flagged),
              (QStringList{"Ferrocene 1 mM", "[Flags]", "Clipped=0-5"}));
    const DataFilePoints pa = ReadDataFilePoints(flagged, 1e-6),
                         pb = ReadDataFilePoints(plain, 1e-6);
    ASSERT_EQ(pa.PointCount, pb.PointCount);
    for (int i = 0; i <= pa.PointCount; ++i) {
        EXPECT_EQ(pa.Points[std::size_t(i)].Potential, pb.Points[std::size_t(i)].Potential);
        EXPECT_EQ(pa.Points[std::size_t(i)].Current, pb.Points[std::size_t(i)].Current);
    }

    // The program opens the flags with the points.
    prompter.fileNames.push_back(flaggedPath);
    FormChild<QAction>(form, "FileOpen1")->trigger();
    const std::int32_t n = form.Document().Data().PointCount;
    ASSERT_GT(n, 0);
    ASSERT_GE(form.Document().Data().PointFlags.size(), std::size_t(n) + 1);
    EXPECT_TRUE(std::equal(measured.begin(), measured.begin() + n + 1,
                           form.Document().Data().PointFlags.begin()));
    EXPECT_EQ(form.DescriptionLines(), (QStringList{"Ferrocene 1 mM", "[Flags]", "Clipped=0-5"}));
    // The plain file opens without a flag, the description's lines notwithstanding.
    prompter.fileNames.push_back(plainPath);
    FormChild<QAction>(form, "FileOpen1")->trigger();
    EXPECT_EQ(CountPointFlags(form.Document().Data()).clipped, 0);
}

} // namespace
