/*
 * Checks that SameFile recognises one file under any of its names, a changed folder spelling, a
 * symbolic link, a chain of links or a hard link, whichever side each name is given on, while a
 * different file with the same bytes or a missing file never matches. FinalLinkTarget must follow
 * a chain of links to the file at its end and return a path that leads to nothing unchanged.
 */
#include "common/FileIdentity.h"
#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace redox;
using redox::test::writeRaw;

TEST(FileIdentity, OneFileByAnyOfItsNames)
{
    QTemporaryDir dir;
    const auto path = [&](const char *name) { return dir.filePath(QLatin1String(name)); };
    // sub must exist for "sub/../x.rxd" to name x.rxd.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(writeRaw(path("x.rxd"), "data"));
    ASSERT_TRUE(writeRaw(path("y.rxd"), "data"));
    ASSERT_TRUE(QFile::link(path("x.rxd"), path("link.rxd")));
    ASSERT_TRUE(QFile::link(path("link.rxd"), path("link2.rxd")));
    ASSERT_EQ(::link(QFile::encodeName(path("x.rxd")).constData(),
                     QFile::encodeName(path("hard.rxd")).constData()),
              0);
    const struct {
        const char *what;
        QString other;
        bool same;
    } cases[] = {
        {"the same path", path("x.rxd"), true},
        {"another spelling of the folder", path("sub/../x.rxd"), true},
        {"a link to it", path("link.rxd"), true},
        {"a link to a link to it", path("link2.rxd"), true},
        {"a hard link", path("hard.rxd"), true},
        {"another file of the same bytes", path("y.rxd"), false},
        {"a file that does not exist", path("none.rxd"), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SameFile(path("x.rxd"), c.other), c.same) << c.what;
        // The same answer is required with the two paths swapped.
        EXPECT_EQ(SameFile(c.other, path("x.rxd")), c.same) << c.what;
    }
    EXPECT_EQ(FinalLinkTarget(path("link2.rxd")), path("x.rxd"));
    // A path that exists nowhere comes back as it was given.
    EXPECT_EQ(FinalLinkTarget(path("none.rxd")), path("none.rxd"));
}
