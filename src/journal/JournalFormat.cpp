/*
 * Appends journal records to a byte vector and reads back their little-endian integers. Each
 * record is a type byte, a 32-bit payload length, the payload, and a CRC-32 over the type, length
 * and payload. beginRecord reserves the whole record and returns the payload's position, and after
 * the payload is written, endRecord finds the record again from the vector's end and adds the
 * checksum. That is why each Append function must write its payload and finish its record before
 * anything else grows the vector, since growing it moves the data that the payload pointer points
 * into.
 */
#include "journal/JournalFormat.h"

#include <bit>
#include <cstring>
#include <zlib.h>

namespace redox::journal
{

namespace
{

void putU32(char *p, std::uint32_t v)
{
    // The least significant byte goes first, so 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xff);
}

void putU64(char *p, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = char((v >> (8 * i)) & 0xff);
}

// Makes room for a record of this payload at the end of out, writes the
// type and length, and returns where the payload goes.
char *beginRecord(std::vector<char> &out, RecordType type, std::uint32_t payload)
{
    const std::size_t at = out.size();
    out.resize(at + std::size_t(kRecordOverhead) + payload);
    char *record = out.data() + at;
    record[0] = char(type);
    putU32(record + 1, payload);
    return record + 5;
}

void endRecord(std::vector<char> &out, std::uint32_t payload)
{
    // This finds the record by counting back from the end of the vector, so the record must still
    // be the last thing appended.
    char *record = out.data() + out.size() - std::size_t(kRecordOverhead) - payload;
    putU32(record + 5 + payload, RecordChecksum(record, 5 + qsizetype(payload)));
}

} // namespace

std::uint32_t ReadU32(const char *p)
{
    std::uint32_t v = 0;
    // This reads from the last byte down, which undoes putU32: the bytes 78 56 34 12 give back
    // 0x12345678.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(p[i]);
    return v;
}

std::uint64_t ReadU64(const char *p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | std::uint8_t(p[i]);
    return v;
}

std::uint32_t RecordChecksum(const char *record, qsizetype sizeWithoutChecksum)
{
    // zlib's crc32_z(0, nullptr, 0) gives the CRC's starting value, and the record's bytes are
    // folded in from there.
    return std::uint32_t(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(record),
                                 std::size_t(sizeWithoutChecksum)));
}

void AppendSetupRecord(std::vector<char> &out, QByteArrayView setup)
{
    const auto payload = std::uint32_t(setup.size());
    char *p = beginRecord(out, RecordType::Setup, payload);
    // An empty setup still yields a whole record with a zero length, and the copy is skipped when
    // there is nothing to copy.
    if (payload > 0)
        std::memcpy(p, setup.data(), payload);
    endRecord(out, payload);
}

namespace
{

void appendPointLike(std::vector<char> &out, RecordType type, std::int32_t index,
                     const DataPoint &point)
{
    char *p = beginRecord(out, type, kPointPayload);
    // The index is stored as its 32-bit pattern, so a negative index keeps its two's-complement
    // bits. The potential and the current follow as raw IEEE bits at offsets 4 and 12.
    putU32(p, std::uint32_t(index));
    putU64(p + 4, std::bit_cast<std::uint64_t>(point.Potential));
    putU64(p + 12, std::bit_cast<std::uint64_t>(point.Current));
    endRecord(out, kPointPayload);
}

} // namespace

void AppendPointRecord(std::vector<char> &out, std::int32_t index, const DataPoint &point)
{
    appendPointLike(out, RecordType::Point, index, point);
}

void AppendEditRecord(std::vector<char> &out, std::int32_t index, const DataPoint &point)
{
    // An edit record differs from a point record only in its type byte.
    appendPointLike(out, RecordType::Edit, index, point);
}

void AppendFlagsRecord(std::vector<char> &out, std::int32_t index, std::uint32_t flags,
                       double mostLateStep)
{
    char *p = beginRecord(out, RecordType::Flags, kFlagsPayload);
    // The index is at offset 0, the flags at 4, and the bits of mostLateStep at 8.
    putU32(p, std::uint32_t(index));
    putU32(p + 4, flags);
    putU64(p + 8, std::bit_cast<std::uint64_t>(mostLateStep));
    endRecord(out, kFlagsPayload);
}

void AppendPointCountRecord(std::vector<char> &out, std::int32_t count)
{
    // The payload is just the count, 4 bytes.
    char *p = beginRecord(out, RecordType::PointCount, 4);
    putU32(p, std::uint32_t(count));
    endRecord(out, 4);
}

} // namespace redox::journal
