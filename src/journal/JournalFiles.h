#pragma once

#include <QString>
#include <QStringList>

namespace redox::journal
{

// Where this program keeps the journal of its unsaved measurement: in the
// settings folder, named after the process, so that two programs running at
// once never write into one journal.
QString OwnJournalPath(const QString &configDir);
QString JournalPathFor(const QString &configDir, qint64 processId);

// The journals in configDir that no running program holds: left behind by a
// program that ended without saving (a crash, a kill, a power cut). A
// journal still locked by its writer belongs to a program that is running.
// Newest first.
QStringList AbandonedJournals(const QString &configDir);

} // namespace redox::journal
