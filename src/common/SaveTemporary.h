#pragma once

#include <QByteArray>
#include <QString>
#include <ctime>

namespace redox
{

// The temporary file a save writes beside its target before renaming it
// over the target: hidden, named after the target and marked as this
// program's (".NAME.XXXXXXXX.redoxlab-save"), its name shortened where the
// target's name leaves no room under the file system's limit of 255 bytes.
// Opened for writing and locked for as long as it stays open, so that a
// second program's clean-up can tell a save in progress from a dead one.
// -1 with errno set when no temporary could be made.
int CreateSaveTemporary(const QString &target, QByteArray &name);

// Whether a file name is one that CreateSaveTemporary makes.
bool IsSaveTemporaryName(const QByteArray &fileName);

// Removes the temporaries that saves killed half way (a crash, SIGKILL, a
// power cut) left in a folder: only names of this program's pattern, only
// regular files of this user, only those last written before `before` and
// not locked by a save in progress. Whatever cannot be removed stays.
void RemoveStaleSaveTemporaries(const QString &folder, std::time_t before);

} // namespace redox
