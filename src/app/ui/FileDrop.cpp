/*
 * Lets the main window take a file dragged onto it. An event filter on the window accepts a drag
 * only when it carries exactly one local file. On the drop, it hands that path to the open
 * function given at construction, and the call runs only after the drop event has returned.
 */
#include "app/ui/FileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace redox
{

FileDrop::FileDrop(QWidget &window, OpenFile open) : open_(std::move(open))
{
    // Both steps are needed: without setAcceptDrops the window receives no drag events, and the
    // filter is what sees them.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QString FileDrop::DroppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // Two or more URLs, or one that is not a local file, are refused. A folder passes this test
    // but fails the isFile test below.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (DroppedFile(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->acceptProposedAction();
        // The open may ask about unsaved data; the drag source must not wait
        // for that answer, so the file opens once the drop has returned.
        QMetaObject::invokeMethod(
            this, [this, path] { open_(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace redox
