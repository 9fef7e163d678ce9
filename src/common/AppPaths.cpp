#include "common/AppPaths.h"

#include "common/ProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace redox {

namespace {

const QString HelpPage = QStringLiteral("redoxlab.html");

QString withSeparator(const QString &dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

QString DefaultConfigDir()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    if (QFileInfo(programDir).isWritable())
        return withSeparator(programDir);
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(userDir);
    CopyMissingCalibrations(programDir, userDir);
    return withSeparator(userDir);
}

QString ProgramDir()
{
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString HelpDir()
{
    return HelpDirFor(QCoreApplication::applicationDirPath());
}

QString HelpDirFor(const QString &programDir)
{
    const QDir program(programDir);
    if (program.exists(HelpPage))
        return withSeparator(program.absolutePath());
    return withSeparator(QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/redoxlab"))));
}

void CopyMissingCalibrations(const QString &fromDir, const QString &toDir)
{
    const QDir from(fromDir);
    const QDir to(toDir);
    const QStringList names = from.entryList({QStringLiteral("*.cal")}, QDir::Files | QDir::Readable);
    for (const QString &name : names) {
        const QString target = to.filePath(name);
        // Only what the calibration store would read: a special file or one
        // too large to be a calibration would freeze the start-up while copied.
        const QFileInfo source(from.filePath(name));
        if (!source.isFile() || source.size() > ProfileFile::MaxFileBytes)
            continue;
        if (to.exists(name) || !QFile::copy(from.filePath(name), target))
            continue;
        // A lab's read-only copy must not stop the user from recalibrating.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
}

} // namespace redox
