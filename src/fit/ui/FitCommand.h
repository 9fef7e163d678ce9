#pragma once

#include "fit/ui/FitWindow.h"

#include <QObject>

class QAction;
class QMenu;

namespace redox::fit
{

// The fit's entry at the end of the Options menu, "&Fit cell model...",
// and the window it opens (made on first use, kept afterwards).
class FitCommand final : public QObject
{
    Q_OBJECT

  public:
    FitCommand(QMenu &options, QWidget &parent, FitHost host);

    void Fitcellmodel1Click();
    // The measurement on screen was replaced: the window's results go.
    void DataReplaced();

    QAction *Fitcellmodel1;
    FitWindow *Window = nullptr;

  private:
    QWidget &parent_;
    FitHost host_;
};

} // namespace redox::fit
