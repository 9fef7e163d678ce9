#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

namespace redox
{

// Data files dropped on the main window open as File > Open would; anything
// else (text, several files, a folder) is not taken, so the cursor says so.
class FileDrop final : public QObject
{
    Q_OBJECT

  public:
    using OpenFile = std::function<void(const QString &path)>;
    FileDrop(QWidget &window, OpenFile open);

    // The one local file a drop carries, or empty when it is no such drop.
    static QString DroppedFile(const QMimeData *mime);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    OpenFile open_;
};

} // namespace redox
