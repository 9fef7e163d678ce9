#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"
#include "journal/RunJournal.h"
#include "support/FillingDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace redox;
using namespace redox::journal;

namespace
{

const QByteArray kSetup = "[Setup]\r\nDate time=15.12.2026 14:39:00\r\n[Info]\r\n[Data]\r\n";
// A user no test machine logs in as.
constexpr uid_t kOtherUser = 54321;

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray SomeJournal(int points)
{
    QTemporaryDir dir;
    RunJournal journal({dir.path()}, 1);
    journal.Begin(kSetup);
    for (int i = 0; i < points; ++i)
        journal.Point(i, {-0.001 * i, 1e-6 * i});
    journal.Flush();
    return ReadAll(journal.Path());
}

// A second program, with a process of its own, holding a journal's lock as
// its writer does.
class LockHolder
{
  public:
    explicit LockHolder(const QString &path)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0)
            return;
        const QByteArray name = QFile::encodeName(path);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const int fd = ::open(name.constData(), O_RDONLY);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(release_[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char ok = 'n';
        holding_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        if (pid_ <= 0)
            return;
        ::close(release_[1]);
        ::waitpid(pid_, nullptr, 0);
    }
    bool holding() const { return holding_; }

  private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool holding_ = false;
};

} // namespace

// Two programs with one process number (two PID namespaces over one folder),
// or a journal left by an earlier program of that number: the name is taken,
// and the file behind it is never opened for writing, let alone cut.
TEST(JournalWriter, ATakenNameIsLeftAloneAndTheJournalTakesTheNextFreeOne)
{
    const QByteArray theirs = SomeJournal(3);
    struct Case {
        const char *name;
        bool heldByAnotherProcess;
    };
    for (const Case &c : {Case{"held by another program", true}, Case{"left by a crash", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString taken = JournalPathFor(dir.path(), 4242);
        ASSERT_TRUE(WriteAll(taken, theirs));
        std::unique_ptr<LockHolder> holder;
        if (c.heldByAnotherProcess) {
            holder = std::make_unique<LockHolder>(taken);
            ASSERT_TRUE(holder->holding());
        }
        RunJournal journal({dir.path()}, 4242);
        ASSERT_TRUE(journal.Begin("[Setup]\r\n[Info]\r\nmine\r\n[Data]\r\n"));
        journal.Point(0, {0, 1e-6});
        journal.Flush();
        EXPECT_EQ(journal.Path(), JournalPathFor(dir.path(), 4242, 2));
        EXPECT_EQ(ReadAll(taken), theirs) << "the other journal is byte for byte as it was";
        EXPECT_EQ(ReadJournalFile(journal.Path()).Setup, "[Setup]\r\n[Info]\r\nmine\r\n[Data]\r\n");
        journal.Discard();
        EXPECT_EQ(ReadAll(taken), theirs) << "discarding ours leaves theirs";
    }
}

// The first folder that takes the journal keeps it: an unwritable settings
// folder sends it to the next.
TEST(RunJournal, AFolderThatCannotBeWrittenSendsTheJournalToTheNext)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteAll(dir.filePath("a-file"), "x"));
    const QString unwritable = dir.filePath("a-file/settings"); // under a file: even root cannot
    const QString writable = dir.filePath("state");
    RunJournal journal({unwritable, writable}, 7);
    ASSERT_TRUE(journal.Begin(kSetup));
    EXPECT_EQ(QDir(journal.Folder()), QDir(writable));
    EXPECT_EQ(AbandonedJournals(QStringList{unwritable, writable}), QStringList())
        << "ours is held while we run";

    RunJournal none({unwritable}, 7);
    EXPECT_FALSE(none.Begin(kSetup));
    EXPECT_FALSE(none.Active());
    EXPECT_TRUE(none.Problem().contains(QDir::toNativeSeparators(unwritable))) << none.Problem().toStdString();
}

// What no run of this user writes is never read into memory, and what a
// user did not write or a running program holds is never deleted.
TEST(JournalFiles, OutsizedSpecialAndForeignJournalsAreRefusedAndNeverDeleted)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        std::function<bool(const QString &)> make;
        bool deletable; // by this user, when asked to (never unasked: see the recovery)
        bool rootOnly = false;
    };
    const std::vector<Case> cases = {
        {"64 GB sparse file",
         [](const QString &path) {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(64) << 30);
         },
         true},
        {"symbolic link to /dev/zero",
         [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
         false},
        {"named pipe",
         [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         false},
        {"another user's journal",
         [](const QString &path) {
             return WriteAll(path, SomeJournal(5)) &&
                    ::chown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser) == 0;
         },
         false, true},
    };
    int pid = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && ::geteuid() != 0)
            continue;
        const QString path = JournalPathFor(dir.path(), ++pid);
        ASSERT_TRUE(c.make(path));
        QString refused;
        const JournalContents read = ReadJournalFile(path, &refused);
        EXPECT_FALSE(refused.isEmpty());
        EXPECT_FALSE(read.Recognised);
        EXPECT_TRUE(read.Points.empty());
        if (!c.deletable) {
            EXPECT_FALSE(RemoveJournal(path));
            EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
        }
    }
    if (::geteuid() == 0)
        EXPECT_FALSE(AbandonedJournals(dir.path()).contains(JournalPathFor(dir.path(), 104)))
            << "another user's journal is not offered to this one";

    // A journal of this user is deleted, but not while a program holds it.
    const QString held = JournalPathFor(dir.path(), 200);
    ASSERT_TRUE(WriteAll(held, SomeJournal(2)));
    {
        LockHolder holder(held);
        ASSERT_TRUE(holder.holding());
        EXPECT_FALSE(RemoveJournal(held));
        EXPECT_TRUE(QFile::exists(held));
    }
    EXPECT_TRUE(RemoveJournal(held));
    EXPECT_FALSE(QFile::exists(held));
}


// A full disk stops the journal: nothing more goes after the gap, a fresh
// complete journal cannot replace it while the disk is full (and the old one
// stays, with every point it had), and once there is room again the fresh
// one holds every point and the old one goes.
TEST(RunJournal, AFullDiskKeepsTheLastCompleteJournalUntilAFreshOneIsOnTheDisk)
{
    for (const auto kind : {test::FillingDisk::Kind::SmallTmpfs, test::FillingDisk::Kind::FileSizeLimit}) {
        QTemporaryDir dir;
        const auto disk = std::make_unique<test::FillingDisk>(kind, dir.path());
        SCOPED_TRACE(disk->name());
        if (!disk->ready())
            continue; // the tmpfs needs root
        std::vector<DataPoint> points;
        RunJournal journal({dir.path()}, 7, std::chrono::milliseconds(10));
        ASSERT_TRUE(journal.Begin(kSetup));
        const auto next = [&] {
            points.push_back({-0.001 * double(points.size()), 1e-6});
            journal.Point(std::int32_t(points.size() - 1), points.back());
        };
        for (int i = 0; i < 10; ++i)
            next();
        journal.Flush();
        ASSERT_TRUE(journal.Healthy());

        disk->fill();
        for (int i = 0; i < 20000 && journal.Healthy(); ++i) {
            next();
            if (i % 50 == 0)
                journal.Flush();
        }
        journal.Flush();
        ASSERT_FALSE(journal.Healthy()) << "the disk never filled";
        const QString broken = journal.Path();
        const QByteArray brokenBytes = ReadAll(broken);
        const std::size_t kept = ReadJournal(brokenBytes).Points.size();
        EXPECT_GE(kept, 10u);
        next();
        journal.Flush();
        EXPECT_EQ(ReadAll(broken), brokenBytes) << "nothing is appended after a gap";

        JournalSnapshot all;
        all.Setup = kSetup;
        all.Points = points;
        EXPECT_FALSE(journal.Rewrite(all));
        EXPECT_FALSE(journal.Problem().isEmpty());
        EXPECT_EQ(ReadAll(broken), brokenBytes) << "the last journal stays while no fresh one can be written";
        EXPECT_EQ(AbandonedJournals(dir.path()), QStringList()) << "no half-written fresh journal";

        disk->free();
        ASSERT_TRUE(journal.Rewrite(all));
        EXPECT_TRUE(journal.Healthy());
        EXPECT_FALSE(QFile::exists(broken)) << "the journal with the gap went once the fresh one was complete";
        const JournalContents read = ReadJournalFile(journal.Path());
        EXPECT_FALSE(read.Damaged);
        EXPECT_EQ(read.Points.size(), points.size());
        next();
        journal.Flush();
        EXPECT_EQ(ReadJournalFile(journal.Path()).Points.size(), points.size())
            << "points after the fresh start follow on";
        journal.Discard();
    }
}
