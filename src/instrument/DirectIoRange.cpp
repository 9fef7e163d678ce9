/*
 * Turns the text of /proc/ioports into the ranges held by parallel-port drivers, and decides
 * whether a span of registers lies wholly inside one such range or inside a standard base or its
 * ECP block; DirectIoAllowed checks against the list that ParallelPortRanges produces.
 */
#include "instrument/DirectIoRange.h"

#include <QByteArray>
#include <QList>

namespace redox
{

namespace
{

constexpr std::uint16_t kStandardBases[] = {0x378, 0x278, 0x3BC};
constexpr std::uint32_t kPortSpan = 3;
constexpr std::uint32_t kEcpOffset = 0x400;

bool inside(std::uint32_t first, std::uint32_t last, const IoRange &range)
{
    return first >= range.first && last <= range.last;
}

} // namespace

std::vector<IoRange> ParallelPortRanges(QByteArrayView ioports)
{
    std::vector<IoRange> out;
    const QList<QByteArray> lines = QByteArray(ioports.data(), ioports.size()).split('\n');
    for (const QByteArray &raw : lines) {
        // Trimming removes the indentation of nested entries, so a parport range listed under a
        // parent range is found too.
        const QByteArray line = raw.trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || !line.mid(colon + 1).trimmed().startsWith("parport"))
            continue;
        const QList<QByteArray> ends = line.left(colon).trimmed().split('-');
        if (ends.size() != 2)
            continue;
        bool okFirst = false, okLast = false;
        const std::uint32_t first = ends[0].toUInt(&okFirst, 16);
        const std::uint32_t last = ends[1].toUInt(&okLast, 16);
        if (okFirst && okLast && last > 0 && first <= last)
            out.push_back({first, last});
    }
    return out;
}

bool DirectIoAllowed(std::uint16_t first, int count, const std::vector<IoRange> &parports)
{
    if (count <= 0)
        return false;
    const std::uint32_t from = first;
    // Held in 32 bits so the end cannot wrap: 0x778 with count 3 ends at 0x77A, inside 0x378's ECP
    // block 0x778-0x77A.
    const std::uint32_t to = from + static_cast<std::uint32_t>(count) - 1;
    for (const std::uint16_t base : kStandardBases) {
        for (const std::uint32_t offset : {0u, kEcpOffset}) {
            if (inside(from, to, {base + offset, base + offset + kPortSpan - 1}))
                return true;
        }
    }
    for (const IoRange &range : parports)
        if (inside(from, to, range))
            return true;
    return false;
}

} // namespace redox
