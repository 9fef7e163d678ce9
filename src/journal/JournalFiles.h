#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace redox::journal
{

// Where this program keeps the journal of its unsaved measurement: in the
// settings folder, named after the process. A name already taken (a second
// program with the same process number in another PID namespace, or a
// journal left by an earlier one) is never written over: the writer takes
// the next free variant, "redoxlab-unsaved-<pid>-2.journal" and so on.
QString JournalPathFor(const QString &folder, qint64 processId, int variant = 1);

// The folders a journal may be kept in, in the order they are tried: the
// settings folder, then the user's own data folder and the session's runtime
// folder ($XDG_RUNTIME_DIR/redoxlab) for when the settings folder cannot be
// written. Recovery looks in all of them.
QStringList JournalFolders(const QString &configDir);

// The journals in these folders that no running program holds: left behind
// by a program that ended without saving (a crash, a kill, a power cut). A
// journal still locked by its writer belongs to a program that is running;
// one of another user is theirs and not listed. Newest first.
QStringList AbandonedJournals(const QStringList &folders);
inline QStringList AbandonedJournals(const QString &folder)
{
    return AbandonedJournals(QStringList{folder});
}

// Reads a journal file whole, refusing what ReadJournalFile refuses.
bool ReadJournalBytes(const QString &path, QByteArray &bytes, QString *refused);

// Deletes a journal, but only a regular file of this user that no running
// program holds, and only while holding its lock. False when it stays.
bool RemoveJournal(const QString &path);

} // namespace redox::journal
