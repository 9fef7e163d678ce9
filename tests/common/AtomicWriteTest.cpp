/*
 * Exercises WriteFileAtomic, which replaces a file's bytes so that a failed save leaves the
 * previous content in place. Faults are injected through a FileWriteCalls table:
 * SystemFileWriteCalls gives the real calls, and the helpers swap in a write that stops after a
 * byte budget or writes in small pieces, while single cases swap in a zero-byte write or a failing
 * fsync. The other tests use real files: the target's mode and any chain of symbolic links must
 * survive the save, a loop of links is refused, names up to 255 bytes still save, and a small
 * tmpfs from SmallDisk shows a full disk for both WriteFileAtomic and ProfileFile::UpdateFile.
 * After every save, good or failed, the folder must hold no leftover temporary file.
 */
#include "common/AtomicWrite.h"
#include "FileBytes.h"
#include "common/ProfileFile.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace redox;
using redox::test::readAll;
using redox::test::SmallDisk;
using redox::test::writeRaw;

namespace
{

QStringList filesIn(const QString &folder)
{
    // Hidden and system entries are listed too, so a temporary whose name starts with a dot would
    // still show; sorting by name makes list comparisons stable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Real system calls with one of them going wrong the way a disk that fills up
// during the save makes it go wrong.
FileWriteCalls writeStopsAfter(size_t bytes, int code)
{
    FileWriteCalls calls = SystemFileWriteCalls();
    // The budget is held by shared pointer, so every copy of the lambda (the table is copied into
    // each Case) draws on one count.
    auto left = std::make_shared<size_t>(bytes);
    calls.write = [left, code](int fd, const void *buffer, size_t count) -> ssize_t {
        // Once the budget is spent every call fails with the given code, 0 included, which is how
        // the case without a reason is made.
        if (*left == 0) {
            errno = code;
            return -1;
        }
        // Writes are clamped to what is left: with a budget of 8192 and 9066 bytes to save, the
        // first call writes 8192, leaving 0, and the call for the remaining 874 fails.
        const ssize_t n = ::write(fd, buffer, std::min(count, *left));
        if (n > 0)
            *left -= size_t(n);
        return n;
    };
    return calls;
}

FileWriteCalls writesInPieces(size_t piece, bool interruptFirst)
{
    FileWriteCalls calls = SystemFileWriteCalls();
    // The flag starts false only when the first call is to fail with EINTR; after that one failure
    // every call writes.
    auto interrupted = std::make_shared<bool>(!interruptFirst);
    calls.write = [piece, interrupted](int fd, const void *buffer, size_t count) -> ssize_t {
        if (!*interrupted) {
            *interrupted = true;
            errno = EINTR;
            return -1;
        }
        // At most one piece per call, so the writer must loop over short writes; 9066 bytes in
        // pieces of 1000 take ten calls.
        return ::write(fd, buffer, std::min(count, piece));
    };
    return calls;
}

} // namespace

TEST(WriteFileAtomic, DiskFillingUpDuringTheSaveKeepsThePreviousFile)
{
    const QByteArray previous = "[Setup]\r\nP min=-100\r\n";
    // 9066 bytes is more than the 8192 the first case lets through, so that save has to stop part
    // way.
    const QByteArray next(9066, 'n');

    FileWriteCalls zeroWrite = SystemFileWriteCalls();
    // A write that returns 0 sets no errno; the table expects it reported as no space all the
    // same.
    zeroWrite.write = [](int, const void *, size_t) -> ssize_t { return 0; };
    FileWriteCalls syncFails = SystemFileWriteCalls();
    // Every byte is written and only the flush fails, so the save must still count as lost.
    syncFails.fsync = [](int) {
        errno = EIO;
        return -1;
    };

    // The message names the file and the reason the system gave; a failure
    // the system gave no reason for still gets one.
    struct Case {
        const char *name;
        FileWriteCalls calls;
        bool saved;
        const char *reason;
    };
    // The failing cases expect the system's text for their errno, with errno 0 reported as an
    // input/output error; the two saved cases expect an empty message.
    const std::vector<Case> cases = {
        {"short write, then no space", writeStopsAfter(8192, ENOSPC), false,
         "No space left on device"},
        {"nothing written from the start", writeStopsAfter(0, ENOSPC), false,
         "No space left on device"},
        {"write returns zero bytes", zeroWrite, false, "No space left on device"},
        {"data lost at the flush", syncFails, false, "Input/output error"},
        {"quota exceeded half way", writeStopsAfter(4000, EDQUOT), false, "Disk quota exceeded"},
        {"write refused", writeStopsAfter(0, EACCES), false, "Permission denied"},
        {"failure without a reason", writeStopsAfter(100, 0), false, "Input/output error"},
        {"short writes that go on to the end", writesInPieces(1000, false), true, ""},
        {"interrupted write is tried again", writesInPieces(100000, true), true, ""},
    };
    for (const Case &c : cases) {
        // A fresh folder per case keeps a leftover file from one case out of the next case's file
        // list.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run.rxd"));
        ASSERT_TRUE(writeRaw(path, previous));
        QString error;
        const bool ok = WriteFileAtomic(path, next, &error, c.calls);
        EXPECT_EQ(ok, c.saved) << c.name;
        EXPECT_EQ(readAll(path), c.saved ? next : previous) << c.name;
        if (c.saved)
            EXPECT_EQ(error, QString()) << c.name;
        else
            EXPECT_EQ(error, QDir::toNativeSeparators(path) + QStringLiteral(": ") + c.reason)
                << c.name;
        // Whether the save worked or not, run.rxd must be the only file left.
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("run.rxd")}) << c.name;
    }
}

TEST(WriteFileAtomic, NewFileKeepsThePermissionsAndTheLinkOfTheOldOne)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("psx416.cal"));
    const QString link = dir.filePath(QStringLiteral("current.cal"));
    ASSERT_TRUE(writeRaw(real, "old"));
    // Mode 0600 on the link's target; the check at the end expects the same mode on the file after
    // the save.
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(real, link));
    QString error;
    // Saving through the link must write the real file and leave the link a link.
    ASSERT_TRUE(WriteFileAtomic(link, "new", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("new"));
    struct stat info {
    };
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(WriteFileAtomic, SaveOntoAFullDiskReportsWhyAndKeepsTheOldFile)
{
    SmallDisk disk;
    // Without root no tmpfs can be mounted, so the test is skipped rather than failed.
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";

    const QString data = disk.filePath("run.rxd");
    const QByteArray previous = "[Setup]\r\nC min=-10000\r\n[Info]\r\n[Data]\r\n";
    ASSERT_TRUE(writeRaw(data, previous));
    const QString settings = disk.filePath("redoxlab.ini");
    ASSERT_TRUE(writeRaw(settings, "[Setup]\r\nCycles=1\r\n"));
    // Less room is left than the 9066-byte save below needs.
    ASSERT_TRUE(disk.leaveFree(8 * 1024));

    QString error;
    EXPECT_FALSE(WriteFileAtomic(data, QByteArray(9066, 'x'), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("No space left"))) << error.toStdString();
    EXPECT_EQ(readAll(data), previous);

    ProfileFile ini(settings);
    // Four hundred keys grow the settings text past the room left, so UpdateFile has to fail and
    // keep the old text.
    for (int i = 0; i < 400; ++i)
        ini.WriteString(QStringLiteral("Info"), QStringLiteral("description line %1").arg(i),
                        QString());
    error.clear();
    EXPECT_FALSE(ini.UpdateFile(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(settings), QByteArray("[Setup]\r\nCycles=1\r\n"));

    // filler is SmallDisk's own file; besides it only the two saved files remain, so no temporary
    // was left on the full disk.
    EXPECT_EQ(filesIn(disk.path()),
              QStringList({QStringLiteral("filler"), QStringLiteral("redoxlab.ini"),
                           QStringLiteral("run.rxd")}));

    // With room again the same save goes through: the refusal was the disk.
    ASSERT_TRUE(QFile::remove(disk.filePath("filler")));
    // Removing filler frees the room, and the same save must now go through.
    EXPECT_TRUE(WriteFileAtomic(data, QByteArray(9066, 'x'), &error)) << error.toStdString();
    EXPECT_EQ(readAll(data), QByteArray(9066, 'x'));
}

TEST(WriteFileAtomic, AChainOfLinksWritesTheFileAtItsEnd)
{
    // Absolute and relative links, one or several in a row: every link
    // stays a link and the file at the end of the chain gets the bytes.
    struct Case {
        const char *name;
        QStringList links; // each points at the one before it; the first at "real"
        bool relative;
    };
    const Case cases[] = {
        {"one link", {"link"}, false},
        {"two links", {"link", "link2"}, false},
        {"three relative links", {"link", "sub/link2", "link3"}, true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        const QString real = dir.filePath(QStringLiteral("real.rxd"));
        ASSERT_TRUE(writeRaw(real, "old"));
        QString previous = real;
        for (const QString &name : c.links) {
            const QString link = dir.filePath(name);
            const QString target =
                c.relative ? QFileInfo(link).dir().relativeFilePath(previous) : previous;
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                                QFile::encodeName(link).constData()),
                      0)
                << c.name;
            previous = link;
        }
        QString error;
        // previous is now the last link of the chain, so the save starts at the far end.
        ASSERT_TRUE(WriteFileAtomic(previous, "new", &error)) << c.name << error.toStdString();
        EXPECT_EQ(readAll(real), QByteArray("new")) << c.name;
        for (const QString &name : c.links)
            EXPECT_TRUE(QFileInfo(dir.filePath(name)).isSymLink()) << c.name << name.toStdString();
        // Any file whose name contains "redoxlab-save" would be a temporary left behind.
        EXPECT_EQ(filesIn(dir.path()).filter(QStringLiteral("redoxlab-save")), QStringList())
            << c.name;
    }
}

TEST(WriteFileAtomic, ALoopOfLinksIsRefusedWithoutTouchingAnything)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.rxd"));
    const QString b = dir.filePath(QStringLiteral("b.rxd"));
    // a points at b and b at a, so following the links never reaches a file.
    ASSERT_EQ(::symlink(QFile::encodeName(b).constData(), QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    QString error;
    EXPECT_FALSE(WriteFileAtomic(a, "new", &error));
    // The refusal names symbolic links in its message, and both links must still be there
    // afterwards.
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic links"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_TRUE(QFileInfo(b).isSymLink());
}

TEST(WriteFileAtomic, NamesUpToTheFileSystemsLimitSave)
{
    // The temporary's name is longer than its target's; the longest names
    // leave it no room unless it is shortened. Multi-byte names are cut
    // between characters.
    const struct {
        const char *what;
        QString name;
    } cases[] = {
        {"245 bytes", QString(241, u'a') + QStringLiteral(".rxd")},
        {"246 bytes", QString(242, u'a') + QStringLiteral(".rxd")},
        {"255 bytes", QString(251, u'a') + QStringLiteral(".rxd")},
        {"255 bytes of two-byte letters", QString(125, QChar(0x00B5)) + QStringLiteral("x.rxd")},
        {"254 bytes of three-byte letters", QString(83, QChar(0x20AC)) + QStringLiteral("x.rxd")},
    };
    for (const auto &c : cases) {
        // Every name fits the 255-byte limit: 125 two-byte letters and "x.rxd" make 255 bytes, 83
        // three-byte letters and "x.rxd" make 254.
        ASSERT_LE(QFile::encodeName(c.name).size(), 255) << c.what;
        QTemporaryDir dir;
        const QString path = dir.filePath(c.name);
        QString error;
        EXPECT_TRUE(WriteFileAtomic(path, "points", &error)) << c.what << ": "
                                                             << error.toStdString();
        EXPECT_EQ(readAll(path), QByteArray("points")) << c.what;
        // The saved file must be the folder's only entry, so the shortened temporary name did not
        // survive.
        EXPECT_EQ(filesIn(dir.path()), QStringList{c.name}) << c.what;
    }
}
