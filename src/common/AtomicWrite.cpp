#include "common/AtomicWrite.h"

#include "common/FileIdentity.h"
#include "common/SaveTemporary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redox
{

namespace
{

// A call that fails without setting errno would otherwise be reported as
// "Success"; the operator is better served by a plain input/output error.
QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code != 0 ? code : EIO));
}

QString withPath(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

FileWriteCalls SystemFileWriteCalls()
{
    return {[](int fd, const void *buffer, size_t count) { return ::write(fd, buffer, count); },
            [](int fd) { return ::fsync(fd); }};
}

bool WriteFileAtomic(const QString &path, const QByteArray &data, QString *error,
                     const ProgressCallback &progress)
{
    return WriteFileAtomic(path, data, error, SystemFileWriteCalls(), progress);
}

bool WriteFormattedAtomic(const QString &path, const FormatBytes &format, QString *error,
                          const ProgressCallback &progress)
{
    constexpr qint64 whole = 1000;
    const std::optional<QByteArray> bytes = format(ProgressStep(progress, 0, whole / 2, whole));
    if (!bytes) {
        if (error)
            error->clear();
        return false;
    }
    return WriteFileAtomic(path, *bytes, error, ProgressStep(progress, whole / 2, whole / 2, whole));
}

bool WriteFileAtomic(const QString &path, const QByteArray &data, QString *error,
                     const FileWriteCalls &calls, const ProgressCallback &progress)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = withPath(path, reason);
        return false;
    };
    QFileInfo info(path);
    if (info.isDir())
        return fail(systemReason(EISDIR));
    // A link, or a chain of links, stays as it is; the file at its end
    // gets the new content.
    QString reason;
    const QString target = FinalLinkTarget(path, &reason);
    if (target.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    if (QFileInfo(target).isDir())
        return fail(systemReason(EISDIR));
    RemoveStaleSaveTemporaries(QFileInfo(target).absolutePath(), std::time(nullptr));

    QByteArray temporary;
    int fd = CreateSaveTemporary(target, temporary);
    if (fd < 0)
        return fail(systemReason(errno));

    // From here on every failure removes the temporary file, so a failed
    // save leaves the folder exactly as it was.
    auto abandon = [&](int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return fail(systemReason(code));
    };

    // The new file keeps the permissions of the one it replaces. A file
    // system without permissions (a FAT stick) refuses this, which does not
    // endanger the data.
    struct stat old {
    };
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);

    const char *bytes = data.constData();
    const size_t size = size_t(data.size());
    size_t written = 0;
    // Written in pieces only when someone watches, so the bar can move.
    constexpr size_t piece = 4 * 1024 * 1024;
    ProgressTicker ticker(progress, qint64(size), qint64(piece));
    auto cancel = [&] {
        ::close(fd);
        ::unlink(temporary.constData());
        if (error)
            error->clear();
        return false;
    };
    while (written < size) {
        if (!ticker.at(qint64(written)))
            return cancel();
        const size_t want = size - written;
        const ssize_t n = calls.write(fd, bytes + written, progress ? std::min(want, piece) : want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        // Nothing written and no error is what a full disk can look like
        // too; trying again would spin for ever.
        if (n == 0)
            return abandon(ENOSPC);
        written += size_t(n);
    }
    if (!ticker.finished())
        return cancel();
    // A delayed-allocation file system reports a full disk only here.
    if (calls.fsync(fd) != 0)
        return abandon(errno);
    struct stat done {
    };
    if (::fstat(fd, &done) != 0)
        return abandon(errno);
    if (done.st_size != off_t(size))
        return abandon(EIO);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return abandon(errno);
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        return abandon(errno);

    // Makes the rename itself survive a power cut. The new file is complete
    // and in place whatever this returns; some file systems cannot sync a
    // folder at all.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace redox
