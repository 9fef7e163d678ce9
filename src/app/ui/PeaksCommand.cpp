/*
 * Adds the Peaks command to the Options menu and the tool bar, and opens a peaks window that is
 * made at its first use. The window is given a callback instead of data, so each Refresh pulls a
 * fresh PeaksSource from the document through PeaksData. The command also refreshes a visible
 * window whenever the graph tools choose another cycle.
 */
#include "app/ui/PeaksCommand.h"

#include "analysis/ui/PeaksWindow.h"
#include "app/ui/GraphTools.h"
#include "app/ui/TSDIAppForm.h"
#include "common/ui/Named.h"
#include "flags/PointFlags.h"
#include "technique/Technique.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

namespace redox
{

PeaksCommand::PeaksCommand(TSDIAppForm &form, GraphTools &tools)
    : QObject(&form), form_(form), tools_(tools)
{
    Peaks1 = Named(new QAction(QStringLiteral("Pea&ks..."), this), "Peaks1");
    Peaks1->setStatusTip(
        QStringLiteral("Peaks of every cycle with E1/2, peak separation and ratio"));
    Peaks1->setIcon(QIcon(QStringLiteral(":/ui/icons/peaks.svg")));
    Peaks1->setToolTip(QStringLiteral("Peaks of every cycle"));
    connect(Peaks1, &QAction::triggered, this, &PeaksCommand::Peaks1Click);
    // First of the graph's reading tools in the menu, after them on the tool bar.
    form_.Options1->insertAction(tools_.Scalelabels1, Peaks1);
    form_.ToolBar1->addSeparator();
    form_.ToolBar1->addAction(Peaks1);
    // A hidden window, or one not made yet, is skipped here. Peaks1Click calls Refresh itself when
    // it shows the window, so nothing is missed.
    connect(&tools_, &GraphTools::CycleChosen, this, [this] {
        if (Window && Window->isVisible())
            Window->Refresh();
    });
}

void PeaksCommand::Peaks1Click()
{
    // Made at first use: most sessions never open it.
    if (!Window)
        Window = new PeaksWindow([this] { return PeaksData(); }, &form_);
    Window->show();
    Window->raise();
    Window->Refresh();
}

PeaksSource PeaksCommand::PeaksData() const
{
    PeaksSource source;
    DataSet &data = form_.Document().Data();
    // Cycles are numbered first, and the count is read from PointCycles afterwards. So Points,
    // Cycles and Flags all get that many entries, even when Points holds more.
    form_.Document().UsedTechnique().NumberCycles(data);
    const std::size_t count = data.PointCycles.size();
    source.Points.assign(data.Points.begin(), data.Points.begin() + std::ptrdiff_t(count));
    source.Cycles = data.PointCycles;
    // Flags start at zero and only flagged points get their stored value, so an unflagged point
    // reads 0 whatever PointFlags holds at its index.
    source.Flags.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (IsFlagged(data.PointFlags, std::int64_t(i)))
            source.Flags[i] = data.PointFlags[i];
    // ShownFirst and ShownEnd come from the cycle chosen in the graph tools, as ShownPointsOrAll
    // resolves it.
    const PointRange shown = ShownPointsOrAll(data, tools_.Cycles().Cycle);
    source.ShownFirst = shown.first;
    source.ShownEnd = shown.end;
    source.UnitFactor = form_.Graph.CurrentUnitFactor;
    source.UnitText = form_.Document().Text(MethodField::CurrUnitBox);
    // When the X axis is time, a refusal text naming the technique in lower case is set. The other
    // fields above are still filled.
    if (const Technique &t = form_.Document().UsedTechnique(); t.X().quantity == XQuantity::Time)
        source.Refusal = QStringLiteral("The measurement is by %1, current against time: it has "
                                        "no peaks to read.")
                             .arg(t.Name().toLower());
    return source;
}

} // namespace redox
