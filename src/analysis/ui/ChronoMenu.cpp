/*
 * Adds the chronoamperometry analysis action to a menu and keeps it enabled only while the
 * experiment's technique is the one keyed "ca". On trigger it opens a single ChronoWindow, made
 * the first time, which reads the experiment's measured trace each time it analyses.
 */
#include "analysis/ui/ChronoMenu.h"

#include "analysis/chrono/MeasuredTrace.h"
#include "analysis/ui/ChronoWindow.h"
#include "common/ui/Named.h"
#include "measurement/Experiment.h"
#include "technique/Techniques.h"

#include <QAction>
#include <QMenu>

namespace redox
{

ChronoMenu::ChronoMenu(QMenu &menu, const Experiment &experiment, QWidget *parent)
    : QObject(parent), experiment_(experiment), parent_(parent)
{
    Chronoanalysis1 = Named(new QAction(QStringLiteral("C&hronoamperometry analysis..."), this),
                            "Chronoanalysis1");
    Chronoanalysis1->setStatusTip(
        QStringLiteral("Cottrell and Anson plots and the double-step ratio of the run"));
    menu.addAction(Chronoanalysis1);
    // Connected before the first call, so the action's state matches the technique at construction
    // and after every later change.
    connect(&experiment_, &Experiment::TechniqueChanged, this, &ChronoMenu::follow);
    follow();
    connect(Chronoanalysis1, &QAction::triggered, this, [this] {
        // Made at first use: most sessions never open it.
        if (!Window)
            Window = new ChronoWindow([this] { return MeasuredTrace(experiment_); }, parent_);
        // A window that is already visible gets no show event, so the Analyse below is what
        // refreshes it; a hidden one is also analysed by its own showEvent.
        Window->show();
        Window->raise();
        Window->Analyse();
    });
}

void ChronoMenu::follow()
{
    // Techniques are compared by address, so this holds only while TechniqueByKey returns the same
    // object that UsedTechnique refers to.
    Chronoanalysis1->setEnabled(&experiment_.UsedTechnique() == TechniqueByKey(u"ca"));
}

} // namespace redox
