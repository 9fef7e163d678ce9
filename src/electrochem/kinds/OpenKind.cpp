/*
 * Registers a cell kind named Open, with no fields and no presets, whose factory always builds an
 * OpenCell.
 */
#include "electrochem/CellKind.h"
#include "electrochem/OpenCell.h"

namespace redox::electrochem
{

// Nothing between the electrodes.
CellKind OpenKind()
{
    return {QStringLiteral("Open"), {}, {}, [](const CellTexts &) -> std::unique_ptr<Cell> {
                return std::make_unique<OpenCell>();
            }};
}

} // namespace redox::electrochem
