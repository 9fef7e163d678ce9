/*
 * Names the files of a series and checks its folder and base name before any run. Each check
 * returns the message to show, empty when there is nothing to report. A missing folder can be made
 * after asking, and the files that would be overwritten are gathered for a single replace
 * question.
 */
#include "series/SeriesFiles.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace redox
{

QString SeriesFileName(const QString &base, const SeriesValue &value,
                       const SeriesParameter &parameter)
{
    QString text = value.Text;
    // Every dot becomes "p", so "2.5" gives "2p5".
    text.replace(u'.', u'p');
    // The unit's letters alone ("mV/s" gives "mVs"); a count is named by its field.
    QString unit;
    // Any character that is not a letter or digit is dropped, from the unit or, without a unit,
    // from the key.
    for (const QChar c : parameter.Unit.isEmpty() ? parameter.Key : parameter.Unit)
        if (c.isLetterOrNumber())
            unit += c;
    return base + u'_' + text + unit + QStringLiteral(".rxd");
}

QString SeriesBaseProblem(const QString &base)
{
    if (base.trimmed().isEmpty())
        return QStringLiteral("Enter a base name for the files of the series.");
    // Both separators are refused on every platform, since the base is joined to the folder with
    // QDir::filePath and a separator would put the file into another folder.
    if (base.contains(u'/') || base.contains(u'\\'))
        return QStringLiteral("The base name \"%1\" names a folder: enter the folder apart "
                              "and a plain name as the base.")
            .arg(base);
    return {};
}

QString SeriesTargetProblem(const QString &folder, const QString &base)
{
    // The base-name message comes first, so it is shown ahead of any folder problem.
    if (const QString problem = SeriesBaseProblem(base); !problem.isEmpty())
        return problem;
    const QFileInfo info(folder);
    // The folder must already exist here; a missing one is meant to be offered for creation
    // through SeriesFolderMissing and CreateSeriesFolder beforehand.
    if (folder.isEmpty() || !info.isDir())
        return QStringLiteral("The folder \"%1\" does not exist.").arg(folder);
    if (!info.isWritable())
        return QStringLiteral("The folder \"%1\" cannot be written to.").arg(folder);
    return {};
}

bool SeriesFolderMissing(const QString &folder)
{
    // A blank folder does not count as missing, so it is reported by SeriesTargetProblem instead
    // of being offered for creation.
    return !folder.trimmed().isEmpty() && !QFileInfo::exists(folder);
}

QString CreateFolderQuestion(const QString &folder)
{
    return QStringLiteral("The folder \"%1\" does not exist. Create it?").arg(folder);
}

bool CreateSeriesFolder(const QString &folder, QString *error)
{
    std::error_code code;
    // The path is passed as UTF-16 so that non-ASCII folder names are kept; the error_code
    // overload reports failure instead of throwing.
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), code);
    // The isDir check also catches the case where no error code was set but the path is still not
    // a folder, which the message then blames on a file in the way.
    if (!code && QFileInfo(folder).isDir())
        return true;
    if (error)
        *error = QStringLiteral("The folder \"%1\" could not be created: %2.")
                     .arg(folder, code ? QString::fromLocal8Bit(code.message())
                                       : QStringLiteral("a file of that name is in the way"));
    return false;
}

QStringList ExistingSeriesFiles(const QString &folder, const QString &base,
                                const std::vector<SeriesValue> &values,
                                const SeriesParameter &parameter)
{
    const QDir dir(folder);
    QStringList existing;
    for (const SeriesValue &value : values) {
        // Names are built with SeriesFileName, the same way as for saving, so the check finds
        // exactly the files the runs would write.
        const QString path = dir.filePath(SeriesFileName(base, value, parameter));
        if (QFileInfo::exists(path))
            existing << path;
    }
    return existing;
}

QString ReplaceFilesQuestion(const QStringList &existing, int runs)
{
    QStringList names;
    for (const QString &path : existing)
        names << QFileInfo(path).fileName();
    // Example: two existing files out of 6 runs give "2 of the 6 files of this series exist
    // already:" followed by one file name per line.
    const QString count =
        existing.size() == 1
            ? QStringLiteral("1 of the %1 files of this series exists already").arg(runs)
            : QStringLiteral("%1 of the %2 files of this series exist already")
                  .arg(existing.size())
                  .arg(runs);
    return count + QStringLiteral(":\n") + names.join(u'\n') +
           QStringLiteral("\nReplace them with the new runs?");
}

} // namespace redox
