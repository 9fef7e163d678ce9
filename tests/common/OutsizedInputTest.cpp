#include "common/ProfileFile.h"
#include "common/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace redox;

namespace
{

// The outside input a start-up reads, as an attacker or a broken disk may
// leave it. Sparse, so no disk is used.
struct Outsized {
    const char *name;
    std::function<bool(const QString &)> make;
};

const std::vector<Outsized> kOutsized = {
    {"64 GB sparse file",
     [](const QString &path) {
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.resize(qint64(64) << 30);
     }},
    {"sparse file one byte over the limit",
     [](const QString &path) {
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.resize(ProfileFile::MaxFileBytes + 1);
     }},
    {"link to /dev/zero",
     [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    {"named pipe",
     [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
};

} // namespace

TEST(ReadFileBytes, AFileOverTheLimitIsRefusedBeforeAnythingIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(64) << 30));
    f.close();
    QByteArray bytes = "kept";
    QString error;
    EXPECT_FALSE(ReadFileBytes(path, bytes, &error, {}, 1024));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
    EXPECT_EQ(bytes, "kept");

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(1024, 'a')), 1024);
    f.close();
    EXPECT_TRUE(ReadFileBytes(path, bytes, &error, {}, 1024)) << "exactly the limit is read";
    EXPECT_EQ(bytes.size(), 1024);
}

// The settings and calibration files: an outsized or special file is not
// read (and costs neither the memory nor the time to read it), reads as
// empty, says why, and is never written over by a file of defaults.
TEST(ProfileFile, AnOutsizedOrSpecialFileIsRefusedAndNeverWrittenOver)
{
    for (const Outsized &c : kOutsized) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("redoxlab.ini");
        ASSERT_TRUE(c.make(path));
        const QFileInfo before(path);

        ProfileFile file(path);
        EXPECT_FALSE(file.Refused().isEmpty());
        EXPECT_EQ(file.ReadString("Setup", "Sweep speed", "default"), "default");
        file.WriteString("Setup", "Sweep speed", "100");
        QString error;
        EXPECT_FALSE(file.UpdateFile(&error));
        EXPECT_TRUE(error.contains(QStringLiteral("not written over"))) << error.toStdString();
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
    }

    // A missing file is no refusal: it is made at the first write.
    QTemporaryDir dir;
    ProfileFile missing(dir.filePath("redoxlab.ini"));
    EXPECT_TRUE(missing.Refused().isEmpty());
    missing.WriteString("Setup", "Sweep speed", "100");
    EXPECT_TRUE(missing.UpdateFile());
    EXPECT_EQ(ProfileFile(dir.filePath("redoxlab.ini")).ReadString("Setup", "Sweep speed", ""), "100");
}
