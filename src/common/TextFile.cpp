#include "common/TextFile.h"

#include "common/LargePages.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redox {

namespace {

// Windows-1252 at 0x80..0x9F. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their Latin-1 code points, as Windows
// itself decodes them, so nothing is lost.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar cp1252Char(unsigned char u)
{
    return (u >= 0x80 && u <= 0x9F) ? QChar(cp1252High[u - 0x80]) : QChar(u);
}

bool isContinuation(unsigned char u)
{
    return (u & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at p (overlong forms, surrogates
// and code points beyond U+10FFFF are not well formed), or 0.
int utf8SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = p[0];
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(p[i]))
            return 0;
    return length;
}

// Qt's decoder drops a byte-order mark at the start of every piece it is
// handed; only the file's first one is an encoding mark, so the decoders keep
// them all and DecodeText takes off that one itself.
constexpr auto keepMarks =
    QStringConverter::Flags(QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);

// Runs of well-formed UTF-8 are decoded in one go, straight into the text;
// each byte between them reads as Windows-1252. No byte gives more than one
// UTF-16 unit, so the text never outgrows the byte count.
QString decodeMixed(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    PreferLargePages(out, std::size_t(text.size()) * sizeof(QChar));
    QStringDecoder utf8(QStringConverter::Utf8, keepMarks);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    const auto *run = p;
    auto appendRun = [&](const unsigned char *to) {
        out = utf8.appendToBuffer(out, QByteArrayView(run, to - run));
    };
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            // ASCII runs are skipped eight bytes at a time.
            std::uint64_t word;
            while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0))
                p += 8;
        } else if (const int length = utf8SequenceLength(p, end)) {
            p += length;
        } else {
            appendRun(p);
            *out++ = cp1252Char(*p++);
            run = p;
        }
    }
    appendRun(end);
    text.truncate(out - text.constData());
    return text;
}

// Whether every byte is below 0x80, looked at eight at a time.
bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    std::uint64_t high = 0;
    for (; end - p >= 32; p += 32) {
        std::uint64_t w[4];
        std::memcpy(w, p, sizeof w);
        high |= (w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL;
        if (high)
            return false;
    }
    for (; p < end; ++p)
        high |= std::uint64_t(static_cast<unsigned char>(*p)) & 0x80;
    return high == 0;
}

QString systemReason(const QString &path, int code)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                        QString::fromLocal8Bit(std::strerror(code != 0 ? code : EIO)));
}

} // namespace

QString DecodeTextPart(QByteArrayView bytes)
{
    // One pass: valid UTF-8 is decoded in whole runs, the bytes between them
    // one by one.
    return decodeMixed(bytes);
}

QByteArrayView WithoutEncodingMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

QString DecodeText(const QByteArray &bytes)
{
    return DecodeTextPart(WithoutEncodingMark(bytes));
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const QChar *const begin = text.constData();
    const qsizetype size = text.size();
    // Line ends are found once; the list grows in place as they are, each
    // line made straight from the text.
    lines.reserve(size / 32 + 1);
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = QStringView(begin + start, size - start).indexOf(u'\n');
        end = end < 0 ? size : start + end;
        const qsizetype next = end < size ? end + 1 : size;
        if (end > start && begin[end - 1] == u'\r')
            --end;
        lines.emplace_back(begin + start, end - start);
        start = next;
    }
    return lines;
}

bool ReadFileBytes(const QString &path, QByteArray &bytes, QString *error,
                   const ProgressCallback &progress)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(systemReason(path, errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("%1 is not a file that can be opened: it is %2.")
                        .arg(QDir::toNativeSeparators(path),
                             S_ISDIR(info.st_mode) ? QStringLiteral("a folder")
                             : S_ISFIFO(info.st_mode) ? QStringLiteral("a named pipe")
                                                      : QStringLiteral("a device")));
    // Non-blocking, so that a file swapped for a pipe after the check above
    // cannot hang the open either; the second check catches that swap.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(systemReason(path, errno));
    QByteArray read;
    auto abandon = [&](const QString &reason) {
        ::close(fd);
        return fail(reason);
    };
    if (::fstat(fd, &info) != 0)
        return abandon(systemReason(path, errno));
    if (!S_ISREG(info.st_mode))
        return abandon(systemReason(path, EINVAL));
    read.resize(qsizetype(info.st_size));
    PreferLargePages(read.data(), std::size_t(read.size()));
    qsizetype total = 0;
    // Read in pieces only when someone watches, so the bar can move.
    constexpr qsizetype piece = 4 * 1024 * 1024;
    ProgressTicker ticker(progress, qint64(info.st_size), piece);
    for (;;) {
        if (!ticker.at(total)) {
            ::close(fd);
            if (error)
                error->clear();
            return false;
        }
        if (total == read.size())
            read.resize(total + 65536); // the file grew since fstat
        const size_t want = size_t(read.size() - total);
        const ssize_t n = ::read(fd, read.data() + total,
                                 progress ? std::min(want, size_t(piece)) : want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(systemReason(path, errno));
        }
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    read.truncate(total);
    if (!ticker.finished()) {
        if (error)
            error->clear();
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool ReadTextLines(const QString &path, QStringList &lines, QString *error)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    const QByteArrayView text = WithoutEncodingMark(bytes);
    if (!isAscii(text)) {
        lines = SplitLines(DecodeTextPart(text));
        return true;
    }
    // Plain ASCII reads the same in every encoding: each line is made from
    // its bytes directly, with no text of the whole file in between.
    QStringList result;
    const char *p = text.data();
    const char *const end = p + text.size();
    qsizetype count = 1;
    for (const char *q = p; (q = static_cast<const char *>(std::memchr(q, '\n', std::size_t(end - q)))); ++q)
        ++count;
    result.reserve(count);
    PreferLargePages(result.data(), std::size_t(result.capacity()) * sizeof(QString));
    while (p < end) {
        const auto *lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        const char *lineEnd = lf ? lf : end;
        const char *next = lf ? lf + 1 : end;
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        result.append(QString::fromLatin1(p, lineEnd - p));
        p = next;
    }
    lines = std::move(result);
    return true;
}

QByteArray JoinLinesCrLf(const QStringList &lines)
{
    QString text;
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    text.reserve(total + 1);
    if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF)))
        text.append(QChar(0xFEFF));
    for (const QString &line : lines) {
        text.append(line);
        text.append(u"\r\n");
    }
    return text.toUtf8();
}

} // namespace redox
