#include "journal/JournalFiles.h"

#include "journal/JournalReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redox::journal
{

namespace
{

const QString kPattern = QStringLiteral("redoxlab-unsaved-*.journal");

// Opens without following a symbolic link and without blocking on a named
// pipe or a device that took the journal's name.
int openJournal(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool heldByARunningProgram(const QString &path)
{
    const int fd = openJournal(path);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString JournalPathFor(const QString &folder, qint64 processId, int variant)
{
    const QString name = variant <= 1
                             ? QStringLiteral("redoxlab-unsaved-%1.journal").arg(processId)
                             : QStringLiteral("redoxlab-unsaved-%1-%2.journal").arg(processId).arg(variant);
    return QDir(folder).filePath(name);
}

QStringList JournalFolders(const QString &configDir)
{
    QStringList folders{withSlash(configDir)};
    // The runtime folder only as the session sets it: the stand-in Qt would
    // make under /tmp is shared by every program of the user.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString &folder :
         {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
          runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("redoxlab"))}) {
        if (!folder.isEmpty() && !folders.contains(withSlash(folder)))
            folders << withSlash(folder);
    }
    return folders;
}

QStringList AbandonedJournals(const QStringList &folders)
{
    struct Found {
        QString path;
        qint64 modified;
    };
    std::vector<Found> found;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        // Symbolic links and special files are listed too, so that they can
        // be named when they are refused; they are never read or deleted.
        for (const QFileInfo &info : dir.entryInfoList({kPattern}, QDir::Files | QDir::System)) {
            const QString path = info.filePath();
            // Another user's journal is theirs to recover, not ours to offer
            // or to delete.
            struct stat named {};
            if (::lstat(QFile::encodeName(path).constData(), &named) != 0 ||
                named.st_uid != ::geteuid())
                continue;
            if (!heldByARunningProgram(path))
                found.push_back({path, info.lastModified().toMSecsSinceEpoch()});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found &a, const Found &b) { return a.modified > b.modified; });
    QStringList abandoned;
    for (const Found &f : found)
        abandoned << f.path;
    return abandoned;
}

bool ReadJournalBytes(const QString &path, QByteArray &bytes, QString *refused)
{
    const auto refuse = [&](const QString &why) {
        *refused = why;
        return false;
    };
    const int fd = openJournal(path);
    if (fd < 0)
        return refuse(errno == ELOOP ? QStringLiteral("a symbolic link")
                                     : QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    const auto close = [&](const QString &why) {
        ::close(fd);
        return refuse(why);
    };
    if (::fstat(fd, &info) != 0)
        return close(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        return close(QStringLiteral("not a regular file"));
    if (info.st_uid != ::geteuid())
        return close(QStringLiteral("another user's"));
    if (info.st_size > kMaxJournalBytes)
        return close(QStringLiteral("larger than %1 MB").arg(kMaxJournalBytes >> 20));
    QByteArray read(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < read.size()) {
        const ssize_t n = ::read(fd, read.data() + total, std::size_t(read.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return close(QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    read.truncate(total);
    bytes = std::move(read);
    return true;
}

bool RemoveJournal(const QString &path)
{
    const int fd = openJournal(path);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    const QByteArray name = QFile::encodeName(path);
    // Deleted under its own lock, and only while the name still leads to
    // the file that was looked at.
    const bool ours = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                      opened.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                      ::lstat(name.constData(), &named) == 0 && named.st_ino == opened.st_ino &&
                      named.st_dev == opened.st_dev;
    const bool removed = ours && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace redox::journal
