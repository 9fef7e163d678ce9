#include "journal/JournalFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace redox::journal
{

namespace
{

const QString kPattern = QStringLiteral("redoxlab-unsaved-*.journal");

bool heldByARunningProgram(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace

QString JournalPathFor(const QString &configDir, qint64 processId)
{
    return QDir(configDir).filePath(QStringLiteral("redoxlab-unsaved-%1.journal").arg(processId));
}

QString OwnJournalPath(const QString &configDir)
{
    return JournalPathFor(configDir, QCoreApplication::applicationPid());
}

QStringList AbandonedJournals(const QString &configDir)
{
    const QDir dir(configDir);
    QStringList abandoned;
    for (const QString &name : dir.entryList({kPattern}, QDir::Files, QDir::Time)) {
        const QString path = dir.filePath(name);
        if (!heldByARunningProgram(path))
            abandoned << path;
    }
    return abandoned;
}

} // namespace redox::journal
