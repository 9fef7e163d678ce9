#pragma once

#include "measurement/DataSet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace redox::journal
{

// What a journal still holds: everything up to its first record that is not
// complete and intact. A crash leaves a torn last record; a damaged disk
// may leave anything. Neither ends the program or costs more memory than
// the journal's own size.
struct JournalContents {
    bool Recognised = false; // the journal's first line is there
    QByteArray Setup;        // the last intact setup record (data file lines up to "[Data]")
    std::vector<DataPoint> Points;
    std::optional<std::int32_t> PointCount; // the run's own count, once it ended
    bool Damaged = false;                   // bytes after the last intact record were dropped
};

JournalContents ReadJournal(QByteArrayView bytes);
JournalContents ReadJournalFile(const QString &path);

} // namespace redox::journal
