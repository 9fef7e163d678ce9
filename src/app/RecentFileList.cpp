/*
 * Keeps the recent-file list in memory as absolute paths, newest first, and moves it to and from
 * the profile file, where entry i lives under key File(i+1), so index 0 is "File1".
 */
#include "app/RecentFileList.h"

#include "common/ProfileFile.h"

#include <QFileInfo>

namespace redox
{

const QString RecentFileList::Section = QStringLiteral("Recent files");

namespace
{

QString KeyOf(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

QString Absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void RecentFileList::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = Absolute(path);
    // Removing before prepending moves a reopened file to the front rather than listing it twice;
    // with six files kept, a seventh distinct one drops the oldest.
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > MaxFiles)
        files_.removeLast();
}

void RecentFileList::Remove(const QString &path)
{
    files_.removeAll(Absolute(path));
}

void RecentFileList::Read(const ProfileFile &file)
{
    files_.clear();
    // An empty or missing key does not end the loop, so File1 and File3 still load when File2 is
    // gone.
    for (int i = 0; i < MaxFiles; ++i) {
        const QString path = file.ReadString(Section, KeyOf(i), QString());
        if (!path.isEmpty() && !files_.contains(Absolute(path)))
            files_.append(Absolute(path));
    }
}

void RecentFileList::Write(ProfileFile &file) const
{
    file.EraseSection(Section);
    for (int i = 0; i < files_.size(); ++i)
        file.WriteString(Section, KeyOf(i), files_[i]);
}

} // namespace redox
