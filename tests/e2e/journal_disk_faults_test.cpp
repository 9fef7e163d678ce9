#include "e2e/journal_faults_fixture.h"

using namespace redox;
using namespace redox::test;

// A full disk during a run is told at once (status bar and one message),
// the journal with the gap stays until a fresh complete one replaces it as
// soon as there is room, and a crash after that loses nothing.
TEST_F(JournalFaults, AFullDiskIsToldOnceAndAFreshJournalFollowsWhenThereIsRoom)
{
    NoOtherFolder();
    for (const auto kind : {FillingDisk::Kind::SmallTmpfs, FillingDisk::Kind::FileSizeLimit}) {
        QTemporaryDir folder;
        auto disk = std::make_unique<FillingDisk>(kind, folder.path());
        SCOPED_TRACE(disk->name());
        if (!disk->ready())
            continue; // the tmpfs needs root
        prompter.messages.clear();
        TSDIAppForm &form = StartIn(folder.path() + u'/');
        form.BitBtnRun->click();
        Tick(5);
        Journal().Flush();
        ASSERT_TRUE(Journal().Healthy());

        disk->fill(4096);
        for (int i = 0; i < 200 && Journal().Healthy() && form.Document().Data().RunState != rsIdle;
             ++i) {
            Tick(5);
            Journal().Flush();
        }
        ASSERT_FALSE(Journal().Healthy()) << "the disk never filled";
        const QString broken = Journal().Path();
        Recovery().Poll();
        Tick(5);
        Recovery().Poll();
        EXPECT_EQ(Recovery().StatusText(), QStringLiteral("Not journalled"));
        EXPECT_EQ(MessagesContaining(QStringLiteral("recovery journal cannot be written")).size(), 1u);
        EXPECT_TRUE(QFile::exists(broken));

        disk->free();
        Recovery().Poll();
        EXPECT_TRUE(Recovery().StatusText().isEmpty());
        EXPECT_TRUE(Journal().Healthy());
        EXPECT_FALSE(QFile::exists(broken));
        Tick(3000);
        ASSERT_EQ(form.Document().Data().RunState, rsIdle);
        const std::vector<DataPoint> measured = form.Document().Data().Points;
        const std::int32_t count = form.Document().Data().PointCount;
        Crash();

        TSDIAppForm &again = StartIn(folder.path() + u'/');
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        ASSERT_EQ(again.Document().Data().PointCount, count);
        for (std::size_t i = 0; i < std::size_t(count); ++i)
            ASSERT_TRUE(SameBits(again.Document().Data().Points[i], measured[i])) << "point " << i;
        windows.reset();
        disk.reset();
    }
}

// A settings folder that cannot be written: the run says so when it starts
// and journals to the user's data folder, where the next start finds it.
TEST_F(JournalFaults, AnUnwritableSettingsFolderJournalsElsewhereAndSaysSo)
{
    {
        QFile f(dir.filePath("a-file"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString unwritable = dir.filePath("a-file/settings/"); // under a file: even root cannot
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);

    TSDIAppForm &form = StartIn(unwritable);
    RunToEnd();
    EXPECT_EQ(QDir(Journal().Folder()), QDir(dataFolder));
    const auto told = MessagesContaining(QStringLiteral("cannot be written, so the recovery journal"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(dataFolder)));
    EXPECT_TRUE(Recovery().StatusText().startsWith(QStringLiteral("Journal in ")));
    const std::int32_t count = form.Document().Data().PointCount;
    Crash();

    TSDIAppForm &again = StartIn(unwritable);
    prompter.answers.push_back(Prompter::Yes);
    Recovery().OfferRecovery();
    EXPECT_EQ(again.Document().Data().PointCount, count);
    prompter.answers.push_back(Prompter::No);
    FormChild<QAction>(again, "FileNew1")->trigger();
    EXPECT_TRUE(journal::AbandonedJournals(dataFolder).isEmpty());
}

// Recovering on a full disk: the measurement comes back into the window, but
// its old journal stays, byte for byte, until this program's fresh journal
// of it is complete; a second crash before that still leaves it.
TEST_F(JournalFaults, RecoveringOnAFullDiskKeepsTheOldJournalUntilAFreshOneIsComplete)
{
    NoOtherFolder();
    for (const auto kind : {FillingDisk::Kind::SmallTmpfs, FillingDisk::Kind::FileSizeLimit}) {
        QTemporaryDir folder;
        auto disk = std::make_unique<FillingDisk>(kind, folder.path());
        SCOPED_TRACE(disk->name());
        if (!disk->ready())
            continue; // the tmpfs needs root
        prompter.messages.clear();
        StartIn(folder.path() + u'/');
        RunToEnd();
        const QString old = Journal().Path();
        const std::int32_t count = Form().Document().Data().PointCount;
        Crash();
        QFile oldFile(old);
        ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
        const QByteArray oldBytes = oldFile.readAll();
        oldFile.close();

        disk->fill(1024);
        TSDIAppForm &again = StartIn(folder.path() + u'/');
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        ASSERT_EQ(again.Document().Data().PointCount, count);
        EXPECT_EQ(MessagesContaining(QStringLiteral("recovery journal cannot be written")).size(), 1u);
        EXPECT_EQ(Recovery().StatusText(), QStringLiteral("Not journalled"));
        ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(oldFile.readAll(), oldBytes);
        oldFile.close();
        Crash(); // the second crash
        EXPECT_EQ(journal::AbandonedJournals(folder.path()), QStringList{old});

        StartIn(folder.path() + u'/');
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        disk->free();
        Recovery().Poll();
        EXPECT_TRUE(Journal().Healthy());
        EXPECT_FALSE(QFile::exists(old)) << "replaced once the fresh journal was complete";
        EXPECT_EQ(journal::ReadJournalFile(Journal().Path()).Points.size(), std::size_t(count));
        windows.reset();
        disk.reset();
    }
}

// In a shared folder, another user's journal (of a program running or not)
// is neither offered to this user, nor named, nor deleted.
TEST_F(JournalFaults, AnotherUsersJournalIsLeftToThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    Start();
    RunToEnd();
    const QString theirs = Journal().Path();
    Crash();
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 54321, 54321), 0);
    const qint64 size = QFileInfo(theirs).size();

    Start();
    Recovery().OfferRecovery();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(QFileInfo(theirs).size(), size);
    prompter.answers.push_back(Prompter::No);
    FormChild<QAction>(Form(), "FileNew1")->trigger();
    Form().FileExit1->trigger();
    EXPECT_TRUE(QFile::exists(theirs));
}
