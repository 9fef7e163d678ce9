/*
 * Drives the whole program through AppFixture to check the recovery journal: while a measurement's
 * points are unsaved they are written to a journal file, that file goes away once the operator
 * saves or lets the points go, and after the window set is destroyed without closing, a new start
 * offers them back. RunToEnd and the station's Tick advance a run by hand, and each read of the
 * journal file comes after Flush. The Prompter fixture is fed its answers and file names before
 * the action that asks for them.
 */
#include "app/ui/RecoveryJournal.h"
#include "e2e/journal_faults_fixture.h"
#include "files/DataFile.h"
#include "files/SavedMeasurement.h"
#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

using namespace redox;
using namespace redox::test;

namespace
{

class RecoveryJournalTest : public AppFixture
{
  protected:
    // Clicks Run and then ticks the station's run until the document is idle again. The 1000-tick
    // bound turns a run that never ends into a failed assertion instead of a hung test.
    void RunToEnd(TSDIAppForm &form)
    {
        form.BitBtnRun->click();
        for (int i = 0; i < 1000 && form.Document().Data().RunState != rsIdle; ++i)
            windows->Station->run().Tick();
        ASSERT_EQ(form.Document().Data().RunState, rsIdle);
    }
    // Goes through windows, so it needs Start to have run and windows not to have been reset.
    journal::RunJournal &Journal() { return windows->Commands->journal().Journal(); }
    // Gives the bytes a data file of the current saved measurement would hold, so files can be
    // compared across a crash.
    QByteArray DataFileNow() { return DataFileBytes(windows->Commands->CurrentSavedMeasurement()); }
};

} // namespace

TEST_F(RecoveryJournalTest, AFinishedRunStaysJournalledUntilTheOperatorLetsItsPointsGo)
{
    // Each way of letting the data go, after a run that ended by itself.
    struct Case {
        const char *name;
        std::function<void(TSDIAppForm &)> letGo;
    };
    // Each case queues its Prompter answers before triggering the action, because the dialogs take
    // them from those queues. Save queues a file name because a fresh run has none yet. Open
    // queues No for the save question first and then the file to open.
    const std::vector<Case> cases = {
        {"Save",
         [this](TSDIAppForm &form) {
             prompter.fileNames.push_back(dir.filePath("kept.rxd"));
             FormChild<QAction>(form, "FileSave1")->trigger();
             ASSERT_TRUE(form.Document().Data().DataSaved);
         }},
        {"New, not saving",
         [this](TSDIAppForm &form) {
             prompter.answers.push_back(Prompter::No);
             FormChild<QAction>(form, "FileNew1")->trigger();
         }},
        {"Open, not saving",
         [this](TSDIAppForm &form) {
             prompter.answers.push_back(Prompter::No);
             prompter.fileNames.push_back(
                 QDir::cleanPath(REDOX_FIXTURES "/../../cli/fixtures/three_points.rxd"));
             FormChild<QAction>(form, "FileOpen1")->trigger();
             ASSERT_TRUE(form.Document().Data().DataSaved);
         }},
        {"Exit, not saving",
         [this](TSDIAppForm &form) {
             prompter.answers.push_back(Prompter::No);
             form.FileExit1->trigger();
         }},
    };
    // Each case starts a fresh program and resets it at the end, so every case has its own
    // journal.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSDIAppForm &form = Start();
        RunToEnd(form);
        Journal().Flush();
        const QString path = Journal().Path();
        // The run ended by itself, but its points are not saved, so the journal file must remain.
        ASSERT_TRUE(QFile::exists(path)) << "a run that ended is still unsaved";
        const journal::JournalContents read = journal::ReadJournalFile(path);
        // The journal must hold as many points as the document, each equal bit for bit.
        ASSERT_EQ(read.Points.size(), std::size_t(form.Document().Data().PointCount));
        for (std::size_t i = 0; i < read.Points.size(); ++i)
            ASSERT_TRUE(SameBits(read.Points[i], form.Document().Data().Points[i]))
                << "point " << i;
        EXPECT_EQ(read.PointCount, form.Document().Data().PointCount);

        c.letGo(form);
        // Whichever way the points were let go, their journal file is removed.
        EXPECT_FALSE(QFile::exists(path));
        windows.reset();
    }
}

// Saves after three ticks of a run and ticks three more times, so the journal must also hold the
// points measured after that save.
TEST_F(RecoveryJournalTest, ASaveDuringARunKeepsJournallingThePointsThatFollow)
{
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    for (int i = 0; i < 3; ++i)
        windows->Station->run().Tick();
    prompter.fileNames.push_back(dir.filePath("early.rxd"));
    FormChild<QAction>(form, "FileSave1")->trigger();
    for (int i = 0; i < 3; ++i)
        windows->Station->run().Tick();
    ASSERT_TRUE(form.Document().Data().RunState != rsIdle);
    Journal().Flush();
    EXPECT_EQ(journal::ReadJournalFile(Journal().Path()).Points.size(),
              std::size_t(form.Document().Data().PointCount));
}

TEST_F(RecoveryJournalTest, AfterACrashYesBringsBackTheUnsavedMeasurementExactly)
{
    // A non-default potential step and a description with a section-like line check that settings
    // and description survive the crash too.
    TSDIAppForm &form = Start();
    form.PotStepEdit->setText(QStringLiteral("2"));
    form.Memo1->setPlainText(QStringLiteral("ferrocene 1 mM\n[Data]"));
    RunToEnd(form);
    // Typed after the run: the journal takes it at its next look.
    form.Memo1->appendPlainText(QStringLiteral("glassy carbon, polished"));
    // Leaves time for the journal's next look at the appended description before Flush.
    Wait(1300);
    Journal().Flush();
    // Everything to compare is captured before the reset, because the reset destroys the document.
    const QByteArray expected = DataFileNow();
    const std::vector<DataPoint> measured = form.Document().Data().Points;
    const std::int32_t count = form.Document().Data().PointCount;
    const QString started = form.Document().Data().RunStartText;
    windows.reset(); // the program goes without its close: a crash

    TSDIAppForm &again = Start();
    EXPECT_EQ(again.PotStepEdit->text(), QStringLiteral("2"))
        << "the settings were written soon after they changed, not only at the close";
    // Yes is queued before OfferRecovery, which asks exactly one question.
    prompter.answers.push_back(Prompter::Yes);
    windows->Commands->journal().OfferRecovery();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Recover the unsaved measurement of %1 (%2 points)?")
                  .arg(started)
                  .arg(count));
    EXPECT_EQ(again.PotStepEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(again.DescriptionLines(),
              (QStringList{"ferrocene 1 mM", "[Data]", "glassy carbon, polished"}));
    ASSERT_EQ(again.Document().Data().PointCount, count);
    for (std::size_t i = 0; i < std::size_t(count); ++i)
        ASSERT_TRUE(SameBits(again.Document().Data().Points[i], measured[i])) << "point " << i;
    EXPECT_EQ(DataFileNow(), expected) << "saved now, it is the file the lost program would save";
    // Recovered points count as unsaved and have no file name, so the title names no file and a
    // save asks for one.
    EXPECT_FALSE(again.Document().Data().DataSaved);
    EXPECT_TRUE(again.Document().Data().AskFileName);
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Cyclic voltammetry"));

    // Taken back, the points are journalled again by the program that has them.
    Journal().Flush();
    EXPECT_EQ(journal::ReadJournalFile(Journal().Path()).Points.size(), std::size_t(count));
    // New with No lets the recovered points go, after which no abandoned journal remains in the
    // config directory.
    prompter.answers.push_back(Prompter::No);
    FormChild<QAction>(again, "FileNew1")->trigger();
    EXPECT_TRUE(journal::AbandonedJournals(ConfigDir()).isEmpty());
}

// With Discard nothing is restored and the journal file is deleted. A second OfferRecovery then
// shows no message, so the message count stays at 1.
TEST_F(RecoveryJournalTest, AfterACrashDiscardDeletesTheJournalAndLeavesTheWindowEmpty)
{
    RunToEnd(Start());
    Journal().Flush();
    const QString path = Journal().Path();
    windows.reset();

    TSDIAppForm &again = Start();
    prompter.answers.push_back(Prompter::Discard);
    windows->Commands->journal().OfferRecovery();
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(again.Document().Data().PointCount, 0);
    EXPECT_TRUE(again.Document().Data().DataSaved);
    EXPECT_FALSE(QFile::exists(path));
    // Nothing left to offer at the next start.
    windows->Commands->journal().OfferRecovery();
    EXPECT_EQ(prompter.messages.size(), 1u);
}
