#pragma once

#include <QString>

class QAction;
class QWidget;

namespace redox
{

// A hint "short|long": the short part is the tool tip, the long part what the
// status bar shows while the pointer is on the control. A hint without "|"
// is both.
void SetHint(QWidget *widget, const QString &hint);
void SetHint(QAction *action, const QString &hint);

} // namespace redox
