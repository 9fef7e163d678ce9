#pragma once

#include "common/Progress.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace redox
{

// Writes to a temporary file in the target's folder, flushes it to the disk
// and only then renames it over the target: either the complete new file is
// there, or the previous file is untouched and *error says why. A symbolic
// link stays a link; its target gets the new content.
// Progress is told the bytes written; a cancel removes the temporary file
// and returns false with *error empty, the previous file untouched.
bool WriteFileAtomic(const QString &path, const QByteArray &data, QString *error,
                     const ProgressCallback &progress = {});

// Formats the bytes, then writes them as above; each takes half of the
// progress bar. A format that was cancelled (no bytes) writes nothing and
// returns false with *error empty.
using FormatBytes = std::function<std::optional<QByteArray>(const ProgressCallback &)>;
bool WriteFormattedAtomic(const QString &path, const FormatBytes &format, QString *error,
                          const ProgressCallback &progress = {});

// The two system calls whose failure a full disk shows up in. The program
// uses the real ones; a test hands in a write that stops short, as a disk
// that fills up half way through a save does.
struct FileWriteCalls {
    std::function<ssize_t(int fd, const void *buffer, size_t count)> write;
    std::function<int(int fd)> fsync;
};
FileWriteCalls SystemFileWriteCalls();

bool WriteFileAtomic(const QString &path, const QByteArray &data, QString *error,
                     const FileWriteCalls &calls, const ProgressCallback &progress = {});

} // namespace redox
