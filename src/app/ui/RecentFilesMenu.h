#pragma once

#include "app/RecentFileList.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace redox
{

class ProfileFile;

// "Recent files" in the File menu, above Exit: one entry per file of the
// list, newest first, each opening its file as File > Open would.
class RecentFilesMenu final : public QObject
{
    Q_OBJECT

  public:
    using OpenFile = std::function<void(const QString &path)>;
    RecentFilesMenu(QMenu &fileMenu, QAction *before, const ProfileFile &settings, OpenFile open);

    void Add(const QString &path);
    void Write(ProfileFile &file) const;
    const RecentFileList &List() const { return list_; }

  private:
    void Rebuild();

    RecentFileList list_;
    QMenu *menu_ = nullptr;
    OpenFile open_;
};

} // namespace redox
