/*
 * Tests the run journal, which writes a run's setup and points to a file in a given directory from
 * Begin until Discard lets the data go. Before Begin nothing is written. After it, Point, Setup,
 * Ended and Flush feed the file, and ReadJournal and ReadJournalFile parse that file back.
 * AbandonedJournals lists the journal files that no live RunJournal holds, which is what a run
 * that ends without Discard leaves behind.
 */
#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"
#include "journal/RunJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace redox;
using namespace redox::journal;

TEST(RunJournal, KeepsTheFileUntilTheDataAreLetGoAndJournalsOnlyAChangedSetup)
{
    QTemporaryDir dir;
    // The second argument picks the file name, as the next test shows when Path() equals
    // JournalPathFor(dir, 200).
    RunJournal journal({dir.path()}, 4242);
    journal.Point(0, {1, 2}); // nothing begun: nothing written, no file
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    journal.Begin("[Setup]\r\n[Info]\r\nfirst\r\n[Data]\r\n");
    ASSERT_TRUE(journal.Active());
    journal.Point(0, {0.0, 1e-6});
    journal.Setup("[Setup]\r\n[Info]\r\nfirst\r\n[Data]\r\n");
    journal.Setup("[Setup]\r\n[Info]\r\nsecond\r\n[Data]\r\n");
    journal.Ended(1);
    journal.Flush();
    QFile file(journal.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Two copies: one from the text Begin writes and one from the changed second setup, since the
    // first Setup call only repeats Begin's text.
    EXPECT_EQ(bytes.count("[Setup]"), 2) << "an unchanged setup is not journalled again";
    const JournalContents read = ReadJournal(bytes);
    EXPECT_EQ(read.Setup, "[Setup]\r\n[Info]\r\nsecond\r\n[Data]\r\n");
    // Only the point written after Begin counts; the one before it was dropped.
    EXPECT_EQ(read.Points.size(), 1u);
    EXPECT_EQ(read.PointCount, 1);

    // A second run starts the journal over rather than adding to the first.
        journal.Begin("[Setup]\r\n[Info]\r\nnext run\r\n[Data]\r\n");
    journal.Flush();
    EXPECT_TRUE(ReadJournalFile(journal.Path()).Points.empty());
    // The running journal itself is never listed, and the first run's file no longer exists.
    EXPECT_EQ(AbandonedJournals(dir.path()), QStringList()) << "the first run's journal is gone";

    const QString last = journal.Path();
    journal.Discard();
    EXPECT_FALSE(journal.Active());
    EXPECT_FALSE(QFile::exists(last));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << "no temporary file stays behind";
}

TEST(RunJournal, AJournalIsOfferedOnlyOnceNoRunningProgramHoldsIt)
{
    QTemporaryDir dir;
    const QString older = JournalPathFor(dir.path(), 100);
    const QString newer = JournalPathFor(dir.path(), 200);
    {
        RunJournal left({dir.path()}, 100);
        left.Begin("[Setup]\r\n");
    }
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Ages the orphan by a minute so the two files differ in modification time; the list below
        // puts the newer one first.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                         QFileDevice::FileModificationTime);
    }
    auto running = std::make_unique<RunJournal>(QStringList{dir.path()}, 200);
    running->Begin("[Setup]\r\n");
    ASSERT_EQ(running->Path(), newer);
    {
        // A file in the same directory that is not a journal must not be listed.
        QFile other(dir.filePath("redoxlab.ini"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(AbandonedJournals(dir.path()), QStringList{older});

    // The running one ends without letting its data go (a crash): both are left.
    running.reset();
    EXPECT_EQ(AbandonedJournals(dir.path()), (QStringList{newer, older}));
}
