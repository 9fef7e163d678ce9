/*
 * Marks line edits whose text was not taken and combines that notice with the edit's own hint.
 * Both texts, and whether the hint is also a tip, are kept as dynamic properties on the edit
 * itself. ShowHint rebuilds the shown hint from them after either one changes.
 */
#include "app/ui/EntryMark.h"

#include "app/ui/Hints.h"

#include <QLineEdit>
#include <QPalette>
#include <QVariant>

namespace redox
{

namespace
{
// Stored on the widget, so no separate table has to follow the edit's lifetime.
const char *const NoticeProperty = "entryNotice";
const char *const HintProperty = "entryHint";
const char *const TipProperty = "entryHintIsTip";

void ShowHint(QLineEdit *edit)
{
    QString hint = edit->property(HintProperty).toString();
    const QString notice = MarkedNotice(edit);
    if (!notice.isEmpty())
        hint = hint.isEmpty() ? notice : hint + QStringLiteral(" - ") + notice;
    if (edit->property(TipProperty).toBool())
        SetHintWithToolTip(edit, hint);
    else
        SetHint(edit, hint);
}
} // namespace

void MarkEntry(QLineEdit *edit, const QString &notice)
{
    // Setting the same notice again changes nothing, so palette and hint are not redone on every
    // keystroke.
    if (notice == MarkedNotice(edit))
        return;
    edit->setProperty(NoticeProperty, notice);
    if (notice.isEmpty()) {
        // A default-constructed palette takes away the marked colours.
        edit->setPalette(QPalette());
    } else {
        // The current palette is copied so that only the base and text colours change.
        QPalette marked = edit->palette();
        marked.setColor(QPalette::Base, QColor(255, 224, 224));
        marked.setColor(QPalette::Text, QColor(160, 0, 0));
        edit->setPalette(marked);
    }
    ShowHint(edit);
}

void SetEntryHint(QLineEdit *edit, const QString &hint, bool withToolTip)
{
    edit->setProperty(HintProperty, hint);
    edit->setProperty(TipProperty, withToolTip);
    ShowHint(edit);
}

QString MarkedNotice(const QLineEdit *edit)
{
    return edit->property(NoticeProperty).toString();
}

} // namespace redox
