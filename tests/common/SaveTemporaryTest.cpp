/*
 * Tests the hidden temporary file a save writes next to its target. CreateSaveTemporary makes one
 * and returns its descriptor and full path, IsSaveTemporaryName tells this program's names from
 * look-alikes, and RemoveStaleSaveTemporaries, also run by a WriteFileAtomic save, deletes dead
 * temporaries. File times are set with utime so a temporary looks left behind by a killed save or
 * newer than the save now running.
 */
#include "common/AtomicWrite.h"
#include "FileBytes.h"
#include "common/SaveTemporary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace redox;
using redox::test::readAll;
using redox::test::writeRaw;

namespace
{

// Lists every entry, hidden and non-regular ones included, sorted by name, so the check sees
// anything left behind or removed.
QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Sets both the access and the modification time to `when`; false if utime fails.
bool lastWritten(const QString &path, std::time_t when)
{
    struct utimbuf times {
    };
    times.actime = times.modtime = when;
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
}

// Last written an hour ago, as a temporary a killed save left behind is.
bool makeOld(const QString &path)
{
    return lastWritten(path, std::time(nullptr) - 3600);
}

} // namespace

// The second target name is 255 characters, so the temporary name must be cut to stay within 255
// bytes while still matching the pattern.
TEST(SaveTemporary, TheNameIsMarkedAsThisProgramsAndFitsTheFileSystem)
{
    QTemporaryDir dir;
    for (const QString &target :
         {QStringLiteral("run.rxd"), QString(251, u'a') + QStringLiteral(".rxd")}) {
        QByteArray name;
        const int fd = CreateSaveTemporary(dir.filePath(target), name);
        ASSERT_GE(fd, 0) << target.size();
        ::close(fd);
        // `name` holds the whole path; only its last part is checked against the pattern.
        const QByteArray fileName = name.mid(name.lastIndexOf('/') + 1);
        EXPECT_LE(fileName.size(), 255);
        EXPECT_TRUE(IsSaveTemporaryName(fileName)) << fileName.constData();
        EXPECT_TRUE(fileName.startsWith('.'));
        ::unlink(name.constData());
    }
    // Names that only resemble it are someone else's.
    for (const char *other : {".run.rxd.1234abcd", "run.rxd.1234abcd.redoxlab-save",
                              ".run.rxd.1234abcx.redoxlab-save", ".run.rxd1234abcd.redoxlab-save",
                              "..1234abcd.redoxlab-save"})
        EXPECT_FALSE(IsSaveTemporaryName(other)) << other;
}

// A save removes a temporary only when it matches this program's pattern, is a regular file, was
// last written before the save began and is not locked; the target it names does not matter, so
// ".other.rxd" goes too.
TEST(SaveTemporary, ASaveClearsOnlyTheDeadTemporariesOfThisProgram)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("run.rxd"));
    ASSERT_TRUE(writeRaw(target, "old"));
    const auto path = [&](const char *name) { return dir.filePath(QLatin1String(name)); };

    // Left by a save killed an hour ago: goes.
    ASSERT_TRUE(writeRaw(path(".run.rxd.0badf00d.redoxlab-save"), QByteArray(4096, 'x')));
    ASSERT_TRUE(makeOld(path(".run.rxd.0badf00d.redoxlab-save")));
    ASSERT_TRUE(writeRaw(path(".other.rxd.12345678.redoxlab-save"), "x"));
    ASSERT_TRUE(makeOld(path(".other.rxd.12345678.redoxlab-save")));
    // Written since the save began (another save of this program, now): stays.
    ASSERT_TRUE(writeRaw(path(".run.rxd.feedbeef.redoxlab-save"), "being written"));
    // Written 60 seconds in the future, that is, after this save begins.
    ASSERT_TRUE(lastWritten(path(".run.rxd.feedbeef.redoxlab-save"), std::time(nullptr) + 60));
    // Old, but locked by a save that is still going on: stays.
    ASSERT_TRUE(writeRaw(path(".run.rxd.00c0ffee.redoxlab-save"), "slow save"));
    ASSERT_TRUE(makeOld(path(".run.rxd.00c0ffee.redoxlab-save")));
    const int busy = ::open(QFile::encodeName(path(".run.rxd.00c0ffee.redoxlab-save")).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    // The lock is held for the whole save and released only after WriteFileAtomic returns.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    // Not this program's pattern, not a regular file: stay.
    ASSERT_TRUE(writeRaw(path(".run.rxd.deadbeef"), "someone else's"));
    ASSERT_TRUE(makeOld(path(".run.rxd.deadbeef")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".dir.rxd.11111111.redoxlab-save")));
    // A link named like a temporary, pointing at the target; it must stay.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                        QFile::encodeName(path(".ln.rxd.22222222.redoxlab-save")).constData()),
              0);

    QString error;
    ASSERT_TRUE(WriteFileAtomic(target, "new", &error)) << error.toStdString();
    ::close(busy);

    EXPECT_EQ(readAll(target), QByteArray("new"));
    EXPECT_EQ(entriesIn(dir.path()),
              QStringList({QStringLiteral(".dir.rxd.11111111.redoxlab-save"),
                           QStringLiteral(".ln.rxd.22222222.redoxlab-save"),
                           QStringLiteral(".run.rxd.00c0ffee.redoxlab-save"),
                           QStringLiteral(".run.rxd.deadbeef"),
                           QStringLiteral(".run.rxd.feedbeef.redoxlab-save"),
                           QStringLiteral("run.rxd")}));
}

TEST(SaveTemporary, AnotherUsersTemporaryIsLeftAlone)
{
    // Handing the file to uid 65534 with chown needs root, so the test is skipped otherwise. The
    // file is old and matches the pattern, so only its owner keeps it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir dir;
    const QString stale = dir.filePath(QStringLiteral(".run.rxd.abcdef01.redoxlab-save"));
    ASSERT_TRUE(writeRaw(stale, "theirs"));
    ASSERT_TRUE(makeOld(stale));
    ASSERT_EQ(::chown(QFile::encodeName(stale).constData(), 65534, 65534), 0);
    // Passing now as the start of the save makes any file written before it count as old.
    RemoveStaleSaveTemporaries(dir.path(), std::time(nullptr));
    EXPECT_TRUE(QFile::exists(stale));
}
