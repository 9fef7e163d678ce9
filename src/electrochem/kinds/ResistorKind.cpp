#include "electrochem/CellKind.h"
#include "electrochem/ResistorCell.h"

namespace redox::electrochem
{

// A resistor: the dummy cell the potentiostat's ranges are checked with.
CellKind ResistorKind()
{
    CellTexts tenKiloOhm;
    tenKiloOhm.resistance = QStringLiteral("10000");
    return {QStringLiteral("Resistor"),
            {ResistanceField()},
            {{QStringLiteral("10 kohm resistor"), QStringLiteral("Resistor"), tenKiloOhm}},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                return std::make_unique<ResistorCell>(t.resistanceOhms());
            }};
}

} // namespace redox::electrochem
