/*
 * Keeps the recent-file list and shows it as a submenu put into the File menu before a given
 * action. Each change to the list rebuilds the submenu from scratch, and each entry hands its path
 * to the open callback.
 */
#include "app/ui/RecentFilesMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace redox
{

RecentFilesMenu::RecentFilesMenu(QMenu &fileMenu, QAction *before, const ProfileFile &settings,
                                 OpenFile open)
    : open_(std::move(open))
{
    list_.Read(settings);
    menu_ = new QMenu(QStringLiteral("&Recent files"), &fileMenu);
    menu_->setObjectName(QStringLiteral("RecentFiles1"));
    // The submenu and then a separator both go before that action, so the separator sits between
    // them.
    fileMenu.insertMenu(before, menu_);
    fileMenu.insertSeparator(before);
    Rebuild();
}

void RecentFilesMenu::Add(const QString &path)
{
    list_.Add(path);
    Rebuild();
}

void RecentFilesMenu::Write(ProfileFile &file) const
{
    list_.Write(file);
}

void RecentFilesMenu::Rebuild()
{
    menu_->clear();
    const QStringList &files = list_.Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // "&1 name.rxd": a digit to pick it by key; the whole path as tip.
        QString name = QFileInfo(path).fileName();
        // A single & would become a shortcut marker and vanish from the text; doubled, "a&b.rxd"
        // shows as written.
        name.replace(u'&', QStringLiteral("&&"));
        QAction *action = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        action->setData(path);
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { open_(path); });
    }
    // With no files the submenu stays in place but greyed out.
    menu_->setEnabled(!files.isEmpty());
}

} // namespace redox
