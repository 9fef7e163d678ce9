#pragma once

#include <QString>

class QLineEdit;

namespace redox
{

// A parameter edit whose text its handler did not take keeps that text (it
// is the operator's, to correct) but shows that it is not used: its colours
// change, and its hint carries the notice after the edit's own hint.
// An empty notice takes the mark away.
void MarkEntry(QLineEdit *edit, const QString &notice);
// The edit's own hint; withToolTip for the edits whose hint is also a tip.
void SetEntryHint(QLineEdit *edit, const QString &hint, bool withToolTip);
QString MarkedNotice(const QLineEdit *edit);

} // namespace redox
