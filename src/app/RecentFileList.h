#pragma once

#include <QString>
#include <QStringList>

namespace redox
{

class ProfileFile;

// The last few data files opened or saved, newest first, kept in section
// "Recent files" of the settings file as "File1" .. "FileN".
class RecentFileList
{
  public:
    static const QString Section;
    static constexpr int MaxFiles = 6;

    // A file used again moves to the front; the oldest falls off the end.
    // Names are compared as absolute paths, so one file is listed once.
    void Add(const QString &path);
    void Remove(const QString &path);
    const QStringList &Files() const { return files_; }

    // Empty values and files listed twice in a hand-edited file are skipped.
    void Read(const ProfileFile &file);
    // The section is written whole, so a shorter list leaves no stale keys.
    void Write(ProfileFile &file) const;

  private:
    QStringList files_;
};

} // namespace redox
