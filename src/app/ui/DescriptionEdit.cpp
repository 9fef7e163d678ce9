/*
 * A plain-text edit in which Tab moves focus and Ctrl+Tab, alone and outside read-only mode, types
 * a tab character.
 */
#include "app/ui/DescriptionEdit.h"

#include <QKeyEvent>

namespace redox
{

DescriptionEdit::DescriptionEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void DescriptionEdit::keyPressEvent(QKeyEvent *event)
{
    // Only Ctrl exactly: Ctrl+Shift+Tab, or any key in a read-only edit, goes to the normal
    // handling.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier &&
        !isReadOnly()) {
        insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace redox
