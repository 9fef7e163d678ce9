/*
 * Crash-recovery tests on the JournalFaults fixture. Each test starts the program, runs a sweep to
 * its end, and calls Crash, which flushes the journal and drops the windows without closing them,
 * so the journal stays on disk. It then starts again and calls OfferRecovery with a prompter
 * answer queued. The tests check which journal files are deleted or kept, what messages and
 * buttons are shown, and whether points, flags and edited values come back bit for bit. Loops over
 * cases reset the windows and remove the abandoned journals at the end of each case, so every
 * start sees only its own journal.
 */
#include "e2e/journal_faults_fixture.h"

using namespace redox;
using namespace redox::test;

// Only "Discard" gives a measurement up: Esc and the close button answer
// Cancel, and the journal waits for the next start.
TEST_F(JournalFaults, OnlyDiscardAtTheRecoveryQuestionDeletesTheJournal)
{
    // Each case pairs an answer to the recovery question with the expected fate of the journal
    // file and of the points.
    struct Case {
        const char *name;
        std::optional<Prompter::Button> answer; // none: the box is closed unanswered
        bool journalKept;
        bool recovered;
    };
    const std::vector<Case> cases = {
        {"Esc", Prompter::Cancel, true, false},
        {"the box closed", std::nullopt, true, false},
        {"Discard", Prompter::Discard, false, false},
        {"Yes", Prompter::Yes, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        RunToEnd();
        const QString path = Journal().Path();
        // The path and the count are read before Crash destroys the form that holds them.
        const std::int32_t count = Form().Document().Data().PointCount;
        Crash();

        // The messages are cleared so that the count below covers only this start's question.
        prompter.messages.clear();
        TSDIAppForm &again = Start();
        if (c.answer)
            prompter.answers.push_back(*c.answer);
        Recovery().OfferRecovery();
        ASSERT_EQ(prompter.messages.size(), 1u);
        // The question offers exactly Yes, Discard and Cancel.
        EXPECT_EQ(prompter.messages[0].buttons, Prompter::Yes | Prompter::Discard | Prompter::Cancel);
        EXPECT_EQ(QFile::exists(path), c.journalKept);
        // Only Yes fills the new document; every other answer leaves it empty.
        EXPECT_EQ(again.Document().Data().PointCount, c.recovered ? count : 0);
        if (c.journalKept) {
            // Asked again at the next start.
            Recovery().OfferRecovery();
            EXPECT_EQ(prompter.messages.size(), 2u);
        }
        windows.reset();
        // Removing the leftover journals keeps the next case's start to a single question.
        ClearJournals(ConfigDir());
    }
}

// Clipped points come back clipped, so peaks and the report go on treating
// them as unsound.
TEST_F(JournalFaults, RecoveryRestoresThePointFlags)
{
    // kClippingSetup narrows the current axis, so the run's peaks exceed the converter's range and
    // points get clipped.
    WriteIni(kClippingSetup);
    Start();
    RunToEnd();
    const DataSet measured = Form().Document().Data();
    const FlagCounts counts = CountPointFlags(measured);
    ASSERT_GT(counts.clipped, 0) << "the run must clip for this test to mean anything";
    Crash();

    TSDIAppForm &again = Start();
    prompter.answers.push_back(Prompter::Yes);
    Recovery().OfferRecovery();
    ASSERT_EQ(again.Document().Data().PointCount, measured.PointCount);
    const auto n = std::size_t(measured.PointCount);
    // Only the first PointCount flag bytes are compared; slots past the last point are left out.
    EXPECT_EQ(std::vector<std::uint8_t>(again.Document().Data().PointFlags.begin(),
                                        again.Document().Data().PointFlags.begin() + long(n)),
              std::vector<std::uint8_t>(measured.PointFlags.begin(),
                                        measured.PointFlags.begin() + long(n)));
    // MostLateStep must come back along with the flags.
    EXPECT_EQ(again.Document().Data().MostLateStep, measured.MostLateStep);
    EXPECT_EQ(CountPointFlags(again.Document().Data()).clipped, counts.clipped);
    EXPECT_EQ(PointFlagLines(again.Document().Data()), PointFlagLines(measured))
        << "a save writes the same [Flags]";
}

// A Shift-click makes the data unsaved: it is journalled, whether the data
// came from a run not yet saved, a save just made or a file just opened,
// and a crash after it gives back the moved point.
TEST_F(JournalFaults, ShiftClickEditsAreJournalledAndRecovered)
{
    struct Case {
        const char *name;
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"unsaved run", [] {}},
        {"just saved",
         [this] {
             // Saving ends the journal, so the Shift-click edit is the only thing that can start a
             // new one.
             prompter.fileNames.push_back(dir.filePath("saved.rxd"));
             FormChild<QAction>(Form(), "FileSave1")->trigger();
             ASSERT_TRUE(Form().Document().Data().DataSaved);
             ASSERT_FALSE(Journal().Active());
         }},
        {"just opened",
         [this] {
             // The data is saved to a file and the same file is opened again, so the points come
             // from that file.
             prompter.fileNames.push_back(dir.filePath("opened.rxd"));
             FormChild<QAction>(Form(), "FileSave1")->trigger();
             prompter.fileNames.push_back(dir.filePath("opened.rxd"));
             FormChild<QAction>(Form(), "FileOpen1")->trigger();
             ASSERT_TRUE(Form().Document().Data().DataSaved);
             ASSERT_FALSE(Journal().Active());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        RunToEnd();
        c.before();
        // The points are copied before the edits and compared by their bits, so any change to
        // either coordinate counts as a move.
        const std::vector<DataPoint> before = Form().Document().Data().Points;
        ShiftClick(100, 45.10e-6);
        ShiftClick(300, -3.5e-6);
        ASSERT_FALSE(Form().Document().Data().DataSaved);
        std::vector<std::size_t> moved;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!SameBits(before[i], Form().Document().Data().Points[i]))
                moved.push_back(i);
        // Exactly two changed points show that each click moved only the point it aimed at.
        ASSERT_EQ(moved.size(), 2u);
        const std::vector<DataPoint> edited = Form().Document().Data().Points;
        const std::int32_t count = Form().Document().Data().PointCount;
        // The edit must start the journal again, even in the cases where a save or an open had
        // closed it.
        ASSERT_TRUE(Journal().Active());
        Crash();

        TSDIAppForm &again = Start();
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        ASSERT_EQ(again.Document().Data().PointCount, count);
        for (std::size_t i : moved)
            EXPECT_TRUE(SameBits(again.Document().Data().Points[i], edited[i])) << "point " << i;
        windows.reset();
        ClearJournals(ConfigDir());
    }
}

// A damaged setup record costs the setup, not the points.
TEST_F(JournalFaults, ADamagedSetupRecordStillOffersThePoints)
{
    Start();
    RunToEnd();
    const std::vector<DataPoint> measured = Form().Document().Data().Points;
    const std::int32_t count = Form().Document().Data().PointCount;
    const QString path = Journal().Path();
    Crash();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // One byte just past the magic is overwritten; the expected message shows it hits the
        // setup and description, yet every point must still match bit for bit.
        ASSERT_TRUE(file.seek(journal::kMagicSize + 5 + 3));
        file.write("!");
    }
    TSDIAppForm &again = Start();
    prompter.answers.push_back(Prompter::Yes);
    Recovery().OfferRecovery();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("setup and description were damaged")))
        << prompter.messages[0].text.toStdString();
    ASSERT_EQ(again.Document().Data().PointCount, count);
    for (std::size_t i = 0; i < std::size_t(count); ++i)
        ASSERT_TRUE(SameBits(again.Document().Data().Points[i], measured[i])) << "point " << i;
}

// What the recovery cannot read at start-up neither stops the start nor
// goes: a 64 GB sparse journal, a journal named link to /dev/zero and one
// too damaged to hold a point are named once and left as they are.
TEST_F(JournalFaults, UnreadableJournalsAreToldOnceAndKept)
{
    // Three journal paths in the settings folder are filled before the start, so recovery finds
    // them beside the real one.
    const QString sparse = journal::JournalPathFor(ConfigDir(), 9001);
    const QString zero = journal::JournalPathFor(ConfigDir(), 9002);
    const QString damaged = journal::JournalPathFor(ConfigDir(), 9003);
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Resizing without writing gives a sparse file of 64 << 30 = 68719476736 bytes.
        ASSERT_TRUE(f.resize(qint64(64) << 30));
    }
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The magic followed by 300 filler bytes makes the file look like a journal that holds no
        // point.
        f.write(QByteArray(journal::kMagic) + QByteArray(300, '\x5a'));
    }
    Start();
    RunToEnd();
    const QString real = Journal().Path();
    Crash();

    Start();
    // Cancel answers the question about the real journal, which keeps it on disk.
    prompter.answers.push_back(Prompter::Cancel);
    Recovery().OfferRecovery();
    // There are two messages: the question about the real journal, then a single message naming
    // the unreadable ones.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Question);
    const QString told = prompter.messages[1].text;
    for (const QString &path : {sparse, zero, damaged})
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
    // The readable journal is asked about, not listed as unreadable.
    EXPECT_FALSE(told.contains(QDir::toNativeSeparators(real)));
    for (const QString &path : {sparse, real, damaged})
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // The link stays a link, and the sparse file keeps its full size, so neither was removed or
    // rewritten.
    EXPECT_TRUE(QFileInfo(zero).isSymLink());
    EXPECT_EQ(QFileInfo(sparse).size(), qint64(64) << 30);
}

