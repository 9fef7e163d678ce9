/*
 * Turns the settings' cell name into a cell, checking Open, RC and Redox in turn and falling back
 * to a resistor of the settings' resistance when no name matches.
 */
#include "instrument/sim/CellFactory.h"

#include "instrument/sim/OpenCell.h"
#include "instrument/sim/RcCell.h"
#include "instrument/sim/ResistorCell.h"
#include "instrument/sim/redox/RedoxCell.h"

namespace redox::sim {

namespace {

bool named(const QString &text, const char *name)
{
    // Blanks at either end are dropped and case is ignored, so " rc " picks the RC cell.
    return text.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

std::unique_ptr<Cell> MakeCell(const SimulatorSettings &settings)
{
    if (named(settings.cell, "Open"))
        return std::make_unique<OpenCell>();
    if (named(settings.cell, "RC"))
        return std::make_unique<RcCell>(settings.resistanceOhms(), settings.capacitanceFarads());
    if (named(settings.cell, "Redox"))
        return std::make_unique<RedoxCell>(settings.redox.parameters());
    return std::make_unique<ResistorCell>(settings.resistanceOhms());
}

} // namespace redox::sim
