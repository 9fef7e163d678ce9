#include "common/SaveTemporary.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redox
{

namespace
{

constexpr char kMark[] = ".redoxlab-save";
constexpr qsizetype kMarkLength = sizeof kMark - 1;
constexpr qsizetype kHexDigits = 8;

// A name cut within the given bytes, never inside a UTF-8 character.
QByteArray cutName(const QByteArray &name, qsizetype room)
{
    if (name.size() <= room)
        return name;
    qsizetype end = room;
    while (end > 0 && (uchar(name[end]) & 0xC0) == 0x80)
        --end;
    return name.left(end);
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

int CreateSaveTemporary(const QString &target, QByteArray &name)
{
    const QFileInfo info(target);
    const QByteArray folder = QFile::encodeName(info.absolutePath()) + '/';
    // The dot in front, the dot before the digits, the digits and the mark.
    constexpr qsizetype added = 1 + 1 + kHexDigits + kMarkLength;
    const QByteArray stem = cutName(QFile::encodeName(info.fileName()), NAME_MAX - added);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + '.' + stem + '.' +
               QByteArray::number(QRandomGenerator::global()->generate(), 16)
                   .rightJustified(kHexDigits, '0') +
               kMark;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A lock the clean-up respects; a file system without locks
            // still saves, it only cannot protect against that clean-up,
            // which also spares files written since it began.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

bool IsSaveTemporaryName(const QByteArray &fileName)
{
    const qsizetype fixed = 1 + 1 + kHexDigits + kMarkLength;
    if (fileName.size() <= fixed || !fileName.startsWith('.') || !fileName.endsWith(kMark))
        return false;
    const qsizetype digits = fileName.size() - kMarkLength - kHexDigits;
    if (fileName[digits - 1] != '.')
        return false;
    for (qsizetype i = digits; i < digits + kHexDigits; ++i)
        if (!isHex(fileName[i]))
            return false;
    return true;
}

void RemoveStaleSaveTemporaries(const QString &folder, std::time_t before)
{
    const QByteArray path = QFile::encodeName(folder);
    const int dirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    const uid_t me = ::geteuid();
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!IsSaveTemporaryName(name))
            continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {
        }, named{};
        // Still the file opened (not replaced meanwhile), a plain file of
        // ours, older than this save and with nobody writing it.
        const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                           opened.st_uid == me && opened.st_mtime < before &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
        if (stale)
            (void)::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace redox
