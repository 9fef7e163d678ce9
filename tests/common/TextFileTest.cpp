/*
 * Checks the text helpers on bytes as they come from files. DecodeText reads each valid UTF-8
 * sequence as UTF-8 and any other byte as Windows-1252, and drops one leading byte-order mark.
 * SplitLines breaks lines at LF or CRLF, and JoinLinesCrLf writes every line in UTF-8 ending in
 * CRLF. ReadTextLines must give the same lines as SplitLines(DecodeText(bytes)), and on failure it
 * keeps its output and gives a reason. WriteFileAtomic either replaces the whole file or keeps the
 * old one, and it leaves no temporary file either way.
 */
#include "common/TextFile.h"
#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace redox;
using redox::test::readAll;
using redox::test::writeRaw;

namespace
{

} // namespace

TEST(DecodeText, Utf8OrWindows1252)
{
    // The name is streamed into a failing expectation, so the report says which case broke.
    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    // The decoding is chosen per sequence, not per file. A valid UTF-8 sequence stays UTF-8 next
    // to a lone cp1252 byte. A truncated, overlong or surrogate sequence falls back to cp1252 one
    // byte at a time. The mark is removed only once, and only at offset zero.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), QString()},
        {"ascii", QByteArray("P min=-100"), QStringLiteral("P min=-100")},
        {"utf-8 degree micro euro", QByteArray("\xC2\xB0 \xC2\xB5 \xE2\x82\xAC"),
         QString::fromUtf16(u"\u00B0 \u00B5 \u20AC")},
        {"utf-8 mark dropped", QByteArray("\xEF\xBB\xBF[Setup]"), QStringLiteral("[Setup]")},
        {"only the mark", QByteArray("\xEF\xBB\xBF"), QString()},
        {"two marks lose only the first", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[Data]"),
         QChar(0xFEFF) + QStringLiteral("[Data]")},
        {"a mark inside the text stays",
         QByteArray("a\xEF\xBB\xBF"
                    "b"),
         QString::fromUtf16(u"a\uFEFFb")},
        {"a mark behind a cp1252 byte stays",
         QByteArray("\xB5\xEF\xBB\xBF"
                    "b"),
         QString::fromUtf16(u"\u00B5\uFEFFb")},
        {"cp1252 degree micro euro", QByteArray("\xB0 \xB5 \x80"),
         QString::fromUtf16(u"\u00B0 \u00B5 \u20AC")},
        {"cp1252 quotes and dashes", QByteArray("\x93x\x94 \x96 \x97 \x85"),
         QString::fromUtf16(u"\u201Cx\u201D \u2013 \u2014 \u2026")},
        {"cp1252 undefined bytes keep their code points", QByteArray("\x81\x8D\x8F\x90\x9D"),
         QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D")},
        {"cp1252 high letters", QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xFF"),
         QString::fromUtf16(u"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00FF")},
        {"truncated utf-8 sequence read as cp1252", QByteArray("a\xE2\x82"),
         QString::fromUtf16(u"a\u00E2\u201A")},
        {"a byte that is not utf-8 behind a utf-8 mark", QByteArray("\xEF\xBB\xBF\xB5"),
         QString::fromUtf16(u"\u00B5")},
        // One byte from an older installation does not turn the rest into
        // mojibake: "café" stays "café", only the lone byte reads as cp1252.
        {"utf-8 beside one cp1252 byte",
         QByteArray("caf\xC3\xA9 25\xB0"
                    "C \xE2\x82\xAC\x80"),
         QString::fromUtf16(u"caf\u00E9 25\u00B0C \u20AC\u20AC")},
        {"four-byte utf-8 beside cp1252", QByteArray("\xF0\x9F\x98\x80\xE9"),
         QString::fromUtf16(u"\U0001F600\u00E9")},
        {"overlong and surrogate forms are not utf-8", QByteArray("\xC0\xAF\xED\xA0\x80"),
         QString::fromUtf16(u"\u00C0\u00AF\u00ED\u00A0\u20AC")},
        {"lead byte followed by ascii", QByteArray("\xC3(\xE2\x82x"),
         QString::fromUtf16(u"\u00C3(\u00E2\u201Ax")},
    };
    // Every case runs even after one fails, because EXPECT does not stop the loop.
    for (const auto &c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.expected) << c.name;
}

TEST(SplitLines, LineEnds)
{
    struct Case {
        const char *text;
        QStringList expected;
    };
    // LF and CRLF end a line, and a trailing terminator adds no empty last line, so "\n" gives one
    // empty line. A lone CR stays part of the line, as in "a\rb", except at the very end: "a\r"
    // gives "a", and "a\r\r\n" keeps the first CR.
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\r\n", {"a\r"}},
        {"a\rb", {"a\rb"}},
        {"a\r", {"a"}},
    };
    // Percent-encoding makes the CR and LF of the input readable in the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(SplitLines(QString::fromLatin1(c.text)), c.expected)
            << QByteArray(c.text).toPercentEncoding().constData();
}

TEST(JoinLinesCrLf, EveryLineEndsWithCrLfInUtf8)
{
    // No lines give no bytes, but one empty line gives a CRLF. Every line, the last included, gets
    // its terminator.
    EXPECT_EQ(JoinLinesCrLf({}), QByteArray());
    EXPECT_EQ(JoinLinesCrLf({QString()}), QByteArray("\r\n"));
    EXPECT_EQ(JoinLinesCrLf({QStringLiteral("a=1"), QString::fromUtf16(u"\u00B5A")}),
              QByteArray("a=1\r\n\xC2\xB5"
                         "A\r\n"));
}

TEST(ReadTextLines, ReadsWindows1252FileWithMixedLineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    // One file mixes a CRLF, a bare LF and cp1252 bytes, with no terminator after the last line.
    ASSERT_TRUE(writeRaw(path, QByteArray("T=25\xB0"
                                          "C\r\nI=3\xB5"
                                          "A\nE=\x80")));
    TextLines lines;
    QString error;
    ASSERT_TRUE(ReadTextLines(path, lines, &error)) << error.toStdString();
    EXPECT_EQ(lines.toStringList(),
              QStringList({QString::fromUtf16(u"T=25\u00B0C"), QString::fromUtf16(u"I=3\u00B5A"),
                           QString::fromUtf16(u"E=\u20AC")}));
}

// A file of plain ASCII is split straight from its bytes; every file must
// still read as its decoded text split into lines, wherever in it a byte at
// or above 0x80 sits (the ASCII check looks at blocks of bytes).
TEST(ReadTextLines, GivesTheLinesOfTheDecodedText)
{
    // The 31 bytes are one short of two sixteen-byte blocks. So block + "\xB5" puts the high byte
    // at offset 31, the last byte of a block, and block + "x\xB5" puts it at offset 32, the first
    // byte of the next block. This way the ASCII check is tested at both edges of a block.
    const QByteArray block(31, 'x');
    const std::vector<QByteArray> files = {
        QByteArray(),
        QByteArray("a"),
        QByteArray("a\r\nb\r\n"),
        QByteArray("a\nb\r\nc"),
        QByteArray("\r\n\r\n"),
        QByteArray("a\r\r\nb\rc\r"),
        QByteArray("n\0ul\r\n", 7),
        QByteArray("\xEF\xBB\xBFkey=1\r\n"),
        QByteArray("\xEF\xBB\xBF"),
        QByteArray("a\r\n\xEF\xBB\xBF" "b\r\n"),
        block + "\xB5\r\n",
        block + "x\xB5\r\n",
        block + "xx\xC2\xB5\n" + block + block,
        block + block + block + "x\r\n" + block + "\x80",
        QByteArray("\xC2\xB5" "A\r\n\xB5" "A\n"),
        // Line ends inside, and at the very end of, the sixteen-byte blocks
        // that plain ASCII is decoded in.
        QByteArray("line one\r\nline two\r\nline three\nfour\r\n"),
        QByteArray(15, 'y') + "\n" + QByteArray(15, 'z') + "\n",
        QByteArray(40, '\n'),
        QByteArray(14, 'y') + "\r\n" + "\xC2\xB5\n" + QByteArray(20, 'z'),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    for (const QByteArray &bytes : files) {
        ASSERT_TRUE(writeRaw(path, bytes));
        TextLines lines;
        QString error;
        ASSERT_TRUE(ReadTextLines(path, lines, &error)) << error.toStdString();
        // The slow, general route is the reference here, so the quick ASCII split must agree with
        // it byte for byte.
        EXPECT_EQ(lines.toStringList(), SplitLines(DecodeText(bytes))) << bytes.toPercentEncoding().constData();
    }
}

// A named pipe or a device would block the read (and the window) for ever.
TEST(ReadTextLines, FailuresGiveTheReason)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.rxd"));
    // A FIFO with nobody writing to it is one of the inputs that must fail rather than wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The four failures are a missing file, a directory, a FIFO and an endless character device.
    const std::vector<QString> paths = {dir.filePath(QStringLiteral("missing.txt")), dir.path(),
                                        pipe, QStringLiteral("/dev/zero")};
    for (const QString &path : paths) {
        // The list is filled in advance so the check below can prove that a failed read leaves it
        // as it was.
        TextLines lines(QStringLiteral("untouched"));
        QString error;
        EXPECT_FALSE(ReadTextLines(path, lines, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
        EXPECT_EQ(lines.toStringList(), QStringList({QStringLiteral("untouched")}));
    }
}

TEST(ReadTextLines, MillionLineFileRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QStringList lines;
    // A million lines make the write and read paths work on a file of several megabytes.
    lines.reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        lines.append(QString::number(i));
    QString error;
    // The file is written through the real writer, so this is a full round trip through
    // JoinLinesCrLf, WriteFileAtomic and ReadTextLines.
    ASSERT_TRUE(WriteFileAtomic(path, JoinLinesCrLf(lines), &error)) << error.toStdString();
    TextLines back;
    ASSERT_TRUE(ReadTextLines(path, back, &error)) << error.toStdString();
    EXPECT_EQ(back.toStringList(), lines);
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporaries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    // The old content is longer than the new. A writer that overwrote in place without truncating
    // would leave its tail behind, and the readAll check would catch it.
    ASSERT_TRUE(writeRaw(path, "old content that is longer than the new one"));
    QString error;
    ASSERT_TRUE(WriteFileAtomic(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("new"));
    // QDir::Hidden is included so that a temporary file whose name starts with a dot is counted
    // too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("settings.ini")}));
}

TEST(WriteFileAtomic, UnwritableTargetsReportTheReason)
{
    QTemporaryDir dir;
    const QString plainFile = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(writeRaw(plainFile, "keep me"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Case {
        const char *name;
        QString target;
    };
    // A missing parent, a file used as a parent, and a folder as the target each make the write
    // fail.
    const std::vector<Case> cases = {
        {"parent is a regular file", plainFile + QStringLiteral("/settings.ini")},
        {"parent does not exist", dir.filePath(QStringLiteral("nowhere/settings.ini"))},
        {"target is a folder", folder},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(WriteFileAtomic(c.target, "data", &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // The failed writes touched neither the existing file nor the folder.
    EXPECT_EQ(readAll(plainFile), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Permissions do not stop root, but a file size limit does: the write into
// the temporary file fails part way, as it would on a full disk.
TEST(WriteFileAtomic, WriteFailingPartWayKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("redoxlab.ini"));
    ASSERT_TRUE(writeRaw(path, "[Setup]\r\nP min=-100\r\n"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past RLIMIT_FSIZE normally raises SIGXFSZ, which ends the process. Ignoring the signal
    // makes the write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A limit of 4096 bytes against a payload of 1 << 20 = 1048576 bytes makes the write stop part
    // way through.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    QString error;
    const bool ok = WriteFileAtomic(path, QByteArray(1 << 20, 'x'), &error);

    // The limit and the handler are restored right after the call, so the rest of the test and
    // later tests write without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    // The old content is still there, and no temporary file is left beside it.
    EXPECT_EQ(readAll(path), QByteArray("[Setup]\r\nP min=-100\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("redoxlab.ini")}));
}
