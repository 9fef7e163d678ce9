#pragma once

#include "measurement/DataSet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace redox::journal
{

// What a journal still holds. A crash leaves a torn last record; a damaged
// disk may leave anything. A damaged record costs what it held and no more:
// the reader finds the next intact record after it, so a damaged setup
// record costs the setup, not the points that follow. Points still come
// back only as an unbroken run from the first: after a damaged point the
// later ones are left out rather than moved up a slot. Nothing here ends the
// program or costs more memory than the journal's own size.
struct JournalContents {
    bool Recognised = false; // the journal's first line is there
    QByteArray Setup;        // the last intact setup record (data file lines up to "[Data]"); empty when none was
    std::vector<DataPoint> Points;
    // PointFlag bits of each point, as many as Points.
    std::vector<std::uint32_t> Flags;
    double MostLateStep = 0;                // s
    std::optional<std::int32_t> PointCount; // the run's own count, once it ended
    bool Damaged = false;                   // some bytes were not an intact record and were passed over
};

JournalContents ReadJournal(QByteArrayView bytes);

// A journal file larger than this is not read: no run writes one, and reading
// it would take the memory and the start-up time of the whole program.
inline constexpr qint64 kMaxJournalBytes = qint64(256) << 20;

// Reads the journal file at path, refusing (with the reason in *refused and
// nothing read) a symbolic link, anything but a regular file, a file of
// another user and one larger than kMaxJournalBytes. A file that cannot be
// opened is refused as well.
JournalContents ReadJournalFile(const QString &path, QString *refused = nullptr);

} // namespace redox::journal
