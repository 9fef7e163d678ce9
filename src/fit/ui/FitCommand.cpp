/*
 * Adds the fit's entry to the menu and, on its first use, makes a FitWindow that it keeps; later
 * uses refresh the start values only while no fit runs, then show and raise the window.
 */
#include "fit/ui/FitCommand.h"

#include "common/ui/Named.h"

#include <QAction>
#include <QMenu>

namespace redox::fit
{

FitCommand::FitCommand(QMenu &options, QWidget &parent, FitHost host)
    : QObject(&parent), parent_(parent), host_(std::move(host))
{
    Fitcellmodel1 = Named(new QAction(QStringLiteral("&Fit cell model..."), this), "Fitcellmodel1");
    Fitcellmodel1->setStatusTip(
        QStringLiteral("Fit the simulated redox cell to the displayed voltammogram"));
    options.addAction(Fitcellmodel1);
    connect(Fitcellmodel1, &QAction::triggered, this, &FitCommand::Fitcellmodel1Click);
}

void FitCommand::Fitcellmodel1Click()
{
    // A running fit keeps its controls as they were, so only an idle window takes the cell's start
    // values anew.
    if (!Window) {
        Window = new FitWindow(host_, &parent_);
        Window->Refresh();
    } else if (!Window->Running()) {
        Window->Refresh();
    }
    Window->show();
    Window->raise();
}

void FitCommand::DataReplaced()
{
    // Before the first click there is no window and so nothing to clear.
    if (Window)
        Window->DataReplaced();
}

} // namespace redox::fit
