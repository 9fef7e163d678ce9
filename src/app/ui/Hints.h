#pragma once

#include <QString>

class QAction;
class QWidget;

namespace redox
{

// A hint "short|long": the long part is what the status bar shows while the
// pointer is on the control; a hint without "|" is both. Only tool-bar
// buttons show the short part as a tool tip as well: a tip popping up over
// the plot or a panel hides what the operator is aiming at.
void SetHint(QWidget *widget, const QString &hint);
void SetHint(QAction *action, const QString &hint);
// For the few controls besides the tool bar whose hint is worth a tip.
void SetHintWithToolTip(QWidget *widget, const QString &hint);

} // namespace redox
