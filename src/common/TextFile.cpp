#include "common/TextFile.h"

#include "common/LargePages.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Writes the code point of a well-formed sequence of `length` bytes at p.
char16_t *putSequence(char16_t *out, const unsigned char *p, int length)
{
    switch (length) {
    case 2:
        *out++ = char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        break;
    case 3:
        *out++ = char16_t(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        break;
    default: {
        const char32_t c = (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                           (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
        *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
        *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    }
    return out;
}

// One pass over the bytes: every well-formed UTF-8 sequence is decoded, every
// other byte reads as Windows-1252, and (when asked) the position after each
// line feed is noted, so that splitting into lines needs no second pass. No
// byte gives more than one UTF-16 unit, so `out` needs room for as many units
// as there are bytes. A byte-order mark is decoded like any character: only
// the caller knows whether it stands at the start of the file.
char16_t *decodeInto(char16_t *out, QByteArrayView bytes, std::vector<qsizetype> *lineStarts)
{
    const char16_t *const base = out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p < end) {
#if defined(__SSE2__)
        // Plain ASCII, the bulk of every file, goes sixteen bytes at a time.
        while (end - p >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (_mm_movemask_epi8(block) != 0)
                break;
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, zero));
            if (lineStarts) {
                const __m128i lf = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
                for (unsigned at = unsigned(_mm_movemask_epi8(lf)); at != 0; at &= at - 1)
                    lineStarts->push_back((out - base) + std::countr_zero(at) + 1);
            }
            p += 16;
            out += 16;
        }
        if (p == end)
            break;
#endif
        const unsigned char u = *p;
        if (u < 0x80) {
            *out++ = u;
            ++p;
            if (u == '\n' && lineStarts)
                lineStarts->push_back(out - base);
        } else if (const int length = utf8SequenceLength(p, end)) {
            out = putSequence(out, p, length);
            p += length;
        } else {
            *out++ = cp1252Char(u).unicode();
            ++p;
        }
    }
    return out;
}

QString decodeMixed(QByteArrayView bytes, std::vector<qsizetype> *lineStarts)
{
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    PreferLargePages(out, std::size_t(text.size()) * sizeof(char16_t));
    text.truncate(decodeInto(out, bytes, lineStarts) - out);
    return text;
}

QString systemReason(const QString &path, int code)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                        QString::fromLocal8Bit(std::strerror(code != 0 ? code : EIO)));
}

} // namespace

QString DecodeTextPart(QByteArrayView bytes)
{
    return decodeMixed(bytes, nullptr);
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
    return TextLines(text).toStringList();
}

bool ReadFileBytes(const QString &path, QByteArray &bytes, QString *error,
                   const ProgressCallback &progress, qint64 maxBytes)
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
    const auto tooLarge = [&] {
        return abandon(QStringLiteral("%1 is too large to be read: it has more than %2 MB.")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(maxBytes / (1024 * 1024)));
    };
    if (maxBytes >= 0 && info.st_size > maxBytes)
        return tooLarge();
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
        if (total == read.size()) {
            if (maxBytes >= 0 && total >= maxBytes + 1)
                return tooLarge();
            read.resize(total + 65536); // the file grew since fstat
        }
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

bool ReadTextLines(const QString &path, TextLines &lines, QString *error, qint64 maxBytes)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes, error, {}, maxBytes))
        return false;
    const QByteArrayView body = WithoutEncodingMark(bytes);
    // The lines are found as the text is decoded, in the same pass.
    std::vector<qsizetype> starts;
    starts.reserve(std::size_t(body.size() / 16 + 2));
    PreferLargePages(starts.data(), starts.capacity() * sizeof(qsizetype));
    starts.push_back(0);
    QString text = decodeMixed(body, &starts);
    lines = TextLines(std::move(text), std::move(starts));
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
