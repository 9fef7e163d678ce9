/*
 * Checks the helpers that decide where the program finds its own folder, its settings, its help
 * page and its calibration files. The first test ties ProgramDir to the application folder and
 * expects the default settings folder to be a writable folder that is the program folder whenever
 * that one is writable. The second builds a build tree and an installed tree inside a temporary
 * folder and checks which help folder HelpDirFor picks for each. The third runs
 * CopyMissingCalibrations between a program folder and a user folder and checks which files
 * arrive, that they are writable, and that later or failing calls leave the user's files alone.
 */
#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace redox;

TEST(AppPaths, FoldersEndWithSeparatorAndSettingsStayBesideAWritableProgram)
{
    const QString program = ProgramDir();
    // ProgramDir is the application folder with exactly one '/' appended.
    EXPECT_EQ(program, QCoreApplication::applicationDirPath() + u'/');

    const QString config = DefaultConfigDir();
    ASSERT_TRUE(config.endsWith(u'/'));
    // A doubled separator would mean a slash was added to a path that already ended in one.
    EXPECT_FALSE(config.endsWith(QStringLiteral("//")));
    const QFileInfo info(config);
    EXPECT_TRUE(info.isDir());
    EXPECT_TRUE(info.isWritable());
    // Settings must sit beside the program only when its folder is writable; otherwise any
    // writable folder passes.
    if (QFileInfo(QCoreApplication::applicationDirPath()).isWritable())
        EXPECT_EQ(config, program);
}

namespace {

// An ASSERT in a void helper only leaves the helper, so a failed open or short write stops this
// file while the test runs on and fails at its own checks.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", which no file written here holds, so
    // absence is compared like any content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(AppPaths, HelpPageIsFoundBesideABuiltProgramAndUnderShareOnceInstalled)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("build/bin")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("usr/bin")));
    // Only build/bin gets the help page; usr/bin stays empty, which is what makes that folder
    // count as installed.
    writeFile(dir.filePath(QStringLiteral("build/bin/redoxlab.html")), "<html/>");

    EXPECT_EQ(HelpDirFor(dir.filePath(QStringLiteral("build/bin"))),
              dir.filePath(QStringLiteral("build/bin/")));
    // Without the page beside it the share folder next to bin is chosen: root/usr/bin gives
    // root/usr/share/redoxlab/.
    EXPECT_EQ(HelpDirFor(dir.filePath(QStringLiteral("usr/bin"))),
              dir.filePath(QStringLiteral("usr/share/redoxlab/")));
    // A trailing slash on the program folder must not change the result.
    EXPECT_EQ(HelpDirFor(dir.filePath(QStringLiteral("usr/bin/"))),
              dir.filePath(QStringLiteral("usr/share/redoxlab/")));
}

TEST(AppPaths, FirstStartOfAnInstalledProgramTakesTheLabsCalibrationButKeepsTheUsersOwn)
{
    QTemporaryDir program;
    QTemporaryDir user;
    ASSERT_TRUE(program.isValid() && user.isValid());
    writeFile(program.filePath(QStringLiteral("psx416.cal")), "lab 416");
    writeFile(program.filePath(QStringLiteral("psxg474.cal")), "lab 474");
    writeFile(program.filePath(QStringLiteral("redoxlab.ini")), "[lab]");
    // The lab's file is made read-only so the check after the copy can show the copy did not keep
    // that mode.
    ASSERT_TRUE(QFile::setPermissions(program.filePath(QStringLiteral("psx416.cal")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    writeFile(user.filePath(QStringLiteral("psxg474.cal")), "user 474");

    CopyMissingCalibrations(program.path(), user.path());

    const struct {
        const char *name;
        QByteArray expected;
    } cases[] = {
        {"psx416.cal", "lab 416"},       // missing: copied from the lab's
        {"psxg474.cal", "user 474"},     // recalibrated by the user: kept
        {"psxg417.cal", "<missing>"},    // the lab has none: none invented
        {"redoxlab.ini", "<missing>"},   // only calibration is taken over
    };
    // Each name is read from the user folder; copied files show the lab's bytes, kept ones the
    // user's, absent ones "<missing>".
    for (const auto &c : cases)
        EXPECT_EQ(readFile(user.filePath(QString::fromLatin1(c.name))), c.expected) << c.name;
    // The owner must be able to write the copy even though its source was read-only.
    EXPECT_TRUE(QFileInfo(user.filePath(QStringLiteral("psx416.cal"))).permissions()
                & QFileDevice::WriteOwner)
        << "a read-only copy would stop the user from saving a new calibration";

    // A later start leaves the user's copy alone even when the lab's changes.
    writeFile(user.filePath(QStringLiteral("psx416.cal")), "user 416");
    CopyMissingCalibrations(program.path(), user.path());
    EXPECT_EQ(readFile(user.filePath(QStringLiteral("psx416.cal"))), "user 416");

    // A program folder that is gone or unreadable gives nothing and no fault.
    CopyMissingCalibrations(program.filePath(QStringLiteral("nowhere")), user.path());
    // After all three calls the user folder holds just psx416.cal and psxg474.cal, so the missing
    // program folder added nothing and removed nothing.
    EXPECT_EQ(QDir(user.path()).entryList(QDir::Files).size(), 2);
}
