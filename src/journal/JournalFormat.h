#pragma once

#include "measurement/DataSet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

namespace redox::journal
{

// A journal is a fixed first line, then records, each
//     type (1 byte) | payload length (4 bytes, little-endian) | payload |
//     CRC-32 of type, length and payload (4 bytes, little-endian)
// so a reader can tell a complete record from one the crash tore off.
// Records only ever get appended: what is on the disk stays valid whatever
// the next write does.
inline constexpr char kMagic[] = "redoxlab recovery journal 1\n";
inline constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;

enum class RecordType : std::uint8_t {
    // The setup and description as a data file carries them (its lines up
    // to "[Data]"); a later one replaces an earlier one.
    Setup = 'S',
    // One completed point: slot index (int32), potential in V and current in A
    // (IEEE doubles), so a recovered point is bit for bit the measured one.
    Point = 'P',
    // The run has ended with this PointCount.
    PointCount = 'N',
    // The flag bits of a point already journalled (int32 slot, uint32 bits)
    // and the latest step of the measurement so far (double, s). The bits
    // are kept as the data set has them, so a new kind of flag needs no new
    // record.
    Flags = 'F',
    // A point already journalled, changed by the operator: slot, potential
    // and current as in Point.
    Edit = 'E',
};

inline constexpr qsizetype kRecordOverhead = 1 + 4 + 4;
inline constexpr std::uint32_t kPointPayload = 4 + 8 + 8;
inline constexpr qsizetype kPointRecordSize = kRecordOverhead + kPointPayload;
inline constexpr std::uint32_t kFlagsPayload = 4 + 4 + 8;

// Each appends one complete record to out.
void AppendSetupRecord(std::vector<char> &out, QByteArrayView setup);
void AppendPointRecord(std::vector<char> &out, std::int32_t index, const DataPoint &point);
void AppendPointCountRecord(std::vector<char> &out, std::int32_t count);
void AppendFlagsRecord(std::vector<char> &out, std::int32_t index, std::uint32_t flags,
                       double mostLateStep);
void AppendEditRecord(std::vector<char> &out, std::int32_t index, const DataPoint &point);

// Little-endian fields and the record checksum, shared with the reader.
std::uint32_t ReadU32(const char *p);
std::uint64_t ReadU64(const char *p);
std::uint32_t RecordChecksum(const char *record, qsizetype sizeWithoutChecksum);

} // namespace redox::journal
