#include "journal/JournalReader.h"

#include "journal/JournalFormat.h"
#include "journal/JournalFiles.h"

#include <bit>

namespace redox::journal
{

namespace
{

enum class Parse { Taken, Broken, Foreign };

class Reader
{
  public:
    Reader(JournalContents &contents, const char *end) : c_(contents), end_(end) {}

    // The record at p when it is complete and intact; its size through *size.
    Parse record(const char *p, qsizetype *size, bool resyncing)
    {
        if (end_ - p < kRecordOverhead)
            return Parse::Broken;
        const auto type = RecordType(std::uint8_t(p[0]));
        const std::uint32_t length = ReadU32(p + 1);
        // The length is checked against what is there before it is used, so
        // a garbled one can neither read past the end nor ask for memory.
        // While looking for the next record after damage, a setup record is
        // not looked for: its checksum would be computed over megabytes at
        // every byte that happens to look like its type.
        const bool lengthFits = type == RecordType::Point || type == RecordType::Edit
                                    ? length == kPointPayload
                                : type == RecordType::PointCount ? length == 4
                                : type == RecordType::Flags      ? length == kFlagsPayload
                                : type == RecordType::Setup      ? !resyncing
                                                                 : false;
        if (!lengthFits || end_ - p - kRecordOverhead < qsizetype(length))
            return Parse::Broken;
        const qsizetype checked = 5 + qsizetype(length);
        if (ReadU32(p + checked) != RecordChecksum(p, checked))
            return Parse::Broken;
        *size = checked + 4;
        return take(type, p + 5, length, resyncing);
    }

  private:
    Parse take(RecordType type, const char *payload, std::uint32_t length, bool resyncing)
    {
        const std::uint32_t slot = ReadU32(payload);
        switch (type) {
        case RecordType::Setup:
            c_.Setup = QByteArray(payload, qsizetype(length));
            return Parse::Taken;
        case RecordType::Point:
            // Points come in slot order. An intact one out of order is not
            // this program's writing, and nothing after it can be trusted;
            // after damage, it is one of the points the damage cut off.
            if (slot != c_.Points.size())
                return resyncing ? Parse::Broken : Parse::Foreign;
            c_.Points.push_back(pointAt(payload));
            c_.Flags.push_back(0);
            return Parse::Taken;
        case RecordType::Edit:
            if (slot >= c_.Points.size())
                return resyncing ? Parse::Broken : Parse::Foreign;
            c_.Points[slot] = pointAt(payload);
            return Parse::Taken;
        case RecordType::Flags:
            if (slot >= c_.Points.size())
                return resyncing ? Parse::Broken : Parse::Foreign;
            c_.Flags[slot] = ReadU32(payload + 4);
            c_.MostLateStep = std::bit_cast<double>(ReadU64(payload + 8));
            return Parse::Taken;
        case RecordType::PointCount:
            c_.PointCount = std::int32_t(slot);
            return Parse::Taken;
        }
        return Parse::Broken;
    }

    static DataPoint pointAt(const char *payload)
    {
        return {std::bit_cast<double>(ReadU64(payload + 4)),
                std::bit_cast<double>(ReadU64(payload + 12))};
    }

    JournalContents &c_;
    const char *end_;
};

} // namespace

JournalContents ReadJournal(QByteArrayView bytes)
{
    JournalContents contents;
    if (bytes.size() < kMagicSize || bytes.first(kMagicSize) != QByteArrayView(kMagic)) {
        contents.Damaged = !bytes.isEmpty();
        return contents;
    }
    contents.Recognised = true;
    const char *p = bytes.data() + kMagicSize;
    const char *const end = bytes.data() + bytes.size();
    contents.Points.reserve(std::size_t((end - p) / kPointRecordSize));
    Reader reader(contents, end);
    bool resyncing = false;
    while (p != end) {
        qsizetype size = 0;
        const Parse parsed = reader.record(p, &size, resyncing);
        if (parsed == Parse::Foreign) {
            contents.Damaged = true;
            break;
        }
        if (parsed == Parse::Broken) {
            // Damage: every later byte may start the next intact record.
            contents.Damaged = true;
            resyncing = true;
            ++p;
            continue;
        }
        resyncing = false;
        p += size;
    }
    return contents;
}

JournalContents ReadJournalFile(const QString &path, QString *refused)
{
    QByteArray bytes;
    QString why;
    if (!ReadJournalBytes(path, bytes, &why)) {
        if (refused)
            *refused = why;
        return {};
    }
    return ReadJournal(bytes);
}

} // namespace redox::journal
