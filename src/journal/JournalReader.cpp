#include "journal/JournalReader.h"

#include "journal/JournalFormat.h"

#include <QFile>
#include <bit>

namespace redox::journal
{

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
    while (p != end) {
        if (end - p < kRecordOverhead)
            break;
        const auto type = RecordType(std::uint8_t(p[0]));
        const std::uint32_t length = ReadU32(p + 1);
        // The length is checked against what is there before it is used, so
        // a garbled one can neither read past the end nor ask for memory.
        const bool lengthFits = type == RecordType::Point        ? length == kPointPayload
                                : type == RecordType::PointCount ? length == 4
                                : type == RecordType::Setup      ? length <= kMaxSetupPayload
                                                                 : false;
        if (!lengthFits || end - p - kRecordOverhead < qsizetype(length))
            break;
        const qsizetype checked = 5 + qsizetype(length);
        if (ReadU32(p + checked) != RecordChecksum(p, checked))
            break;
        const char *payload = p + 5;
        if (type == RecordType::Setup) {
            contents.Setup = QByteArray(payload, qsizetype(length));
        } else if (type == RecordType::Point) {
            // Points come in slot order; one out of order is not this
            // program's writing, and nothing after it can be trusted.
            if (ReadU32(payload) != contents.Points.size())
                break;
            contents.Points.push_back({std::bit_cast<double>(ReadU64(payload + 4)),
                                       std::bit_cast<double>(ReadU64(payload + 12))});
        } else {
            contents.PointCount = std::int32_t(ReadU32(payload));
        }
        p += checked + 4;
    }
    contents.Damaged = p != end;
    return contents;
}

JournalContents ReadJournalFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadJournal(file.readAll());
}

} // namespace redox::journal
