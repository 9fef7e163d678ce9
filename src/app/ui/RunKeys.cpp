/*
 * Watches key presses across the whole application. While the run reports itself running, Esc in
 * the given window calls stop and each arrow key calls turn. The filter is removed again when the
 * object is destroyed.
 */
#include "app/ui/RunKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace redox
{

RunKeys::RunKeys(QWidget &window, Actions actions)
    : QObject(&window), window_(window), actions_(std::move(actions))
{
    qApp->installEventFilter(this);
}

RunKeys::~RunKeys()
{
    qApp->removeEventFilter(this);
}

bool RunKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != &window_ || !actions_.running())
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
        actions_.stop();
        // Returning true swallows the key, so the focused control never gets it.
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        actions_.turn();
        return true;
    default:
        return false;
    }
}

} // namespace redox
