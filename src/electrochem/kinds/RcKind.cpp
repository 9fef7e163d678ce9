#include "electrochem/CellKind.h"
#include "electrochem/RcCell.h"

namespace redox::electrochem
{

// A resistor and a capacitor in series: a dummy cell for charging currents.
CellKind RcKind()
{
    CellTexts dummy;
    dummy.resistance = QStringLiteral("1000");
    dummy.capacitance = QStringLiteral("1e-5");
    return {QStringLiteral("RC"),
            {ResistanceField(), CapacitanceField()},
            {{QStringLiteral("RC dummy cell (1 kohm, 10 uF)"), QStringLiteral("RC"), dummy}},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                return std::make_unique<RcCell>(t.resistanceOhms(), t.capacitanceFarads());
            }};
}

} // namespace redox::electrochem
