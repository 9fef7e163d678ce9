/*
 * Decides whether a file may be opened as a measurement before anything of the current one is
 * replaced. The size is checked from the file's metadata before reading, and the reader is then
 * chosen on the bytes read. The text check refuses any zero byte, then looks for a section line
 * directly in the bytes, found with memchr, without building a list of lines. Results reach the
 * caller only after every check passes.
 */
#include "files/DataFileOpen.h"

#include "common/TextFile.h"
#include "files/DataFile.h"
#include "files/MeasurementReader.h"

#include <QFileInfo>

#include <cstring>
#include <string_view>

namespace redox
{

namespace
{

// A section line anywhere in the file, found on the bytes without splitting
// them into lines: every "[" is checked for standing alone on its line.
bool hasSectionLine(QByteArrayView bytes)
{
    // The byte-order mark is dropped first, so a "[" right after it counts as the start of the
    // first line.
    const QByteArrayView text = WithoutEncodingMark(bytes);
    const char *begin = text.data();
    const char *end = begin + text.size();
    for (const char *p = begin; p < end;) {
        const auto *bracket = static_cast<const char *>(std::memchr(p, '[', std::size_t(end - p)));
        if (!bracket)
            return false;
        p = bracket + 1;
        // A line starts and ends at a CR or an LF, whichever line ends
        // the file has.
        if (bracket != begin && bracket[-1] != '\n' && bracket[-1] != '\r')
            continue;
        // The line runs to the next CR, LF or the end of the bytes, and the comparison is exact:
        // "[Data] " with a trailing space is no section line.
        const char *lineEnd = bracket;
        while (lineEnd != end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        const std::string_view line(bracket, std::size_t(lineEnd - bracket));
        if (line == "[Setup]" || line == "[Info]" || line == "[Data]")
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> NotADataFileReason(const QByteArray &bytes)
{
    // A zero byte anywhere refuses the file before any scan for sections.
    if (bytes.contains('\0'))
        return QStringLiteral("it holds binary data, not text");
    if (hasSectionLine(bytes))
        return std::nullopt;
    return QStringLiteral("it has no [Setup], [Info] or [Data] section");
}

bool ReadDataFileBytes(const QString &path, QByteArray &bytes, QString *error,
                       const ProgressCallback &progress, const MeasurementReader **reader)
{
    const QFileInfo info(path);
    // A path that is no regular file skips this check and goes straight on to ReadFileBytes.
    if (info.isFile() && info.size() > kMaxDataFileBytes) {
        // The size in MB is rounded up, so a file one byte over 100 MiB shows as 101 MB and never
        // as equal to the limit.
        if (error)
            *error = QStringLiteral("%1 is not opened: at %2 MB it is larger than the %3 MB a "
                                    "data file can have.")
                         .arg(info.fileName())
                         .arg((info.size() + 1024 * 1024 - 1) / (1024 * 1024))
                         .arg(kMaxDataFileBytes / (1024 * 1024));
        return false;
    }
    QByteArray read;
    if (!ReadFileBytes(path, read, error, progress))
        return false;
    const MeasurementReader *taker = ReaderFor(read, info.fileName(), error);
    if (!taker)
        return false;
    // The caller's buffer and reader are set only once a reader has taken the file, so a refusal
    // leaves both as they were.
    bytes = std::move(read);
    if (reader)
        *reader = taker;
    return true;
}

} // namespace redox
