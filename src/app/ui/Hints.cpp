/*
 * Splits a hint at its first bar into a tool-tip part and a status-bar part, and sets them on a
 * widget or an action.
 */
#include "app/ui/Hints.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace redox
{

namespace
{
QString ShortHint(const QString &hint)
{
    // Only the first bar splits: "a|b|c" gives "a" here and "b|c" as the long part.
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}
} // namespace

void SetHint(QWidget *widget, const QString &hint)
{
    // A widget counts as a tool-bar button when its direct parent is a QToolBar.
    if (qobject_cast<QToolBar *>(widget->parentWidget()))
        SetHintWithToolTip(widget, hint);
    else
        widget->setStatusTip(LongHint(hint));
}

void SetHintWithToolTip(QWidget *widget, const QString &hint)
{
    widget->setToolTip(ShortHint(hint));
    widget->setStatusTip(LongHint(hint));
}

// Menu items show no tips; a tool-bar button made from the action does.
void SetHint(QAction *action, const QString &hint)
{
    action->setToolTip(ShortHint(hint));
    action->setStatusTip(LongHint(hint));
}

} // namespace redox
