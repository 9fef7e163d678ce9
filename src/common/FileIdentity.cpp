/*
 * Resolves chains of symbolic links and tells whether two paths name one file. FinalLinkTarget
 * follows the chain one lstat and readlink at a time, resolving each relative target against the
 * link's own folder, and gives up after kMostLinks hops. SameFile first compares the two final
 * paths, then falls back to the device and inode numbers from stat.
 */
#include "common/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace redox
{

namespace
{

// The kernel gives up after as many links; so does a save.
constexpr int kMostLinks = 40;

} // namespace

QString FinalLinkTarget(const QString &path, QString *error)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat info {
        };
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        // A target that fills the whole buffer may have been cut short, so it is not followed and
        // ends in the same ELOOP message as a loop.
        if (length < 0 || length == ssize_t(sizeof target))
            break;
        const QString text = QFile::decodeName(QByteArray(target, qsizetype(length)));
        // A relative target "../b" of the link "/x/y/l" becomes "/x/b".
        current = QDir::cleanPath(QDir::isAbsolutePath(text)
                                      ? text
                                      : QFileInfo(current).absolutePath() + u'/' + text);
    }
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                              QString::fromLocal8Bit(std::strerror(ELOOP)));
    return {};
}

bool SameFile(const QString &a, const QString &b)
{
    const QString finalA = FinalLinkTarget(a);
    const QString finalB = FinalLinkTarget(b);
    if (!finalA.isEmpty() && finalA == finalB)
        return true;
    struct stat first {
    }, second{};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace redox
