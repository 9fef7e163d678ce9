/*
 * Writes and reads the [Flags] section. Per flag kind, a line lists the numbers of the points
 * carrying that bit, compressed into ranges, and a last line gives the latest step.
 * FlagSectionLines and IndexRanges turn one flag byte per point into lines. ReadFlagSection and
 * MarkRanges turn the lines back into bytes for a given number of points, passing over whatever
 * does not parse or lies beyond them. FlagSectionNames lists one point's kinds by the same keys.
 */
#include "flags/FlagSection.h"

#include "common/NumberText.h"
#include "flags/PointFlags.h"

#include <algorithm>
#include <cstring>

namespace redox
{

namespace
{

struct FlagKey {
    std::uint8_t bit;
    const char *key;
};
// The order of this table is the order of the lines written and of the names listed.
constexpr FlagKey kKeys[] = {
    {pfClipped, "Clipped="}, {pfLate, "Late="}, {pfFewReadings, "Few readings="}, {pfGap, "Gap="}};
const QString kMostLateKey = QStringLiteral("Most late=");

} // namespace

char *FlagSectionNames(char *out, std::uint8_t flags)
{
    char *const start = out;
    for (const FlagKey &k : kKeys) {
        if (!(flags & k.bit))
            continue;
        // A separator goes before every name but the first, so Clipped and Gap give "Clipped,
        // Gap".
        if (out != start) {
            *out++ = ',';
            *out++ = ' ';
        }
        // The key without its "=".
        const std::size_t length = std::strlen(k.key) - 1;
        std::memcpy(out, k.key, length);
        out += length;
    }
    return out;
}

namespace
{

// Runs of consecutive flagged points become first-last, and single points stand alone: bits at 0,
// 1, 2, 3 and 17 give "0-3,17".
QString IndexRanges(std::span<const std::uint8_t> flags, std::size_t n, std::uint8_t bit)
{
    QStringList ranges;
    for (std::size_t i = 0; i < n;) {
        if (!(flags[i] & bit)) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < n && (flags[last + 1] & bit))
            ++last;
        ranges << (last == i ? QString::number(i) : QStringLiteral("%1-%2").arg(i).arg(last));
        i = last + 1;
    }
    return ranges.join(u',');
}

void MarkRanges(QStringView value, std::uint8_t bit, std::vector<std::uint8_t> &flags)
{
    for (QStringView range : value.split(u',')) {
        const qsizetype dash = range.indexOf(u'-');
        bool okFirst = false, okLast = false;
        // A range without a dash is one point. A malformed number, a reversed range or a first
        // point past the end is skipped, while a last point past the end is cut: "5-99" over 10
        // points marks 5 to 9.
        const qulonglong first = range.left(dash < 0 ? range.size() : dash).toULongLong(&okFirst);
        const qulonglong last = dash < 0 ? first : range.mid(dash + 1).toULongLong(&okLast);
        if (!okFirst || (dash >= 0 && !okLast) || last < first || first >= flags.size())
            continue;
        const std::size_t end = std::min<std::size_t>(last + 1, flags.size());
        for (std::size_t i = first; i < end; ++i)
            flags[i] |= bit;
    }
}

} // namespace

QStringList FlagSectionLines(std::span<const std::uint8_t> flags, std::int64_t count,
                             double mostLate)
{
    // A negative count is taken as 0, and a count beyond the flags is cut to their size.
    const std::size_t n = std::min(flags.size(), std::size_t(std::max<std::int64_t>(count, 0)));
    QStringList lines;
    for (const FlagKey &k : kKeys) {
        const QString ranges = IndexRanges(flags, n, k.bit);
        if (!ranges.isEmpty())
            lines << QLatin1String(k.key) + ranges;
    }
    // The latest step is written only alongside some flagged point, and in ms, so 0.0125 s is
    // written as 12.5.
    if (!lines.isEmpty() && mostLate > 0)
        lines << kMostLateKey + FixedText(mostLate * 1000, 3);
    return lines;
}

StoredFlags ReadFlagSection(const QStringList &lines, std::size_t size)
{
    StoredFlags stored;
    stored.flags.assign(size, 0);
    for (const QString &line : lines) {
        for (const FlagKey &k : kKeys) {
            if (line.startsWith(QLatin1String(k.key)))
                MarkRanges(QStringView(line).mid(qsizetype(std::strlen(k.key))), k.bit,
                           stored.flags);
        }
        // Read back from ms into s; a line matching no key is passed over.
        if (line.startsWith(kMostLateKey))
            stored.mostLate = StrToFloat(line.mid(kMostLateKey.size())) / 1000;
    }
    return stored;
}

} // namespace redox
