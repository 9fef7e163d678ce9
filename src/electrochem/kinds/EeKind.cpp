#include "electrochem/CellKind.h"
#include "electrochem/MechanismCell.h"
#include "electrochem/MechanismFields.h"

namespace redox::electrochem
{

namespace
{

CellPreset twoSteps(const char *name, const char *second)
{
    CellPreset p{QLatin1String(name), QStringLiteral("EE"), {}};
    p.texts.secondPotential = QLatin1String(second);
    p.texts.redox.doubleLayer = QStringLiteral("10");
    return p;
}

} // namespace

// R <=> I + n e at the formal potential, then I <=> O + n e at the second:
// two transfers in turn, each with its own rate constant and the couple's
// transfer coefficient. "C red" is R, "C ox" is O; I diffuses as O. No
// exchange between the forms in solution.
CellKind EeKind()
{
    return {QStringLiteral("EE"),
            CoupleFieldsAnd({SecondFields()}),
            {twoSteps("EE, second electron 200 mV later (two waves)", "600"),
             twoSteps("EE, both at 400 mV (one wave)", "400")},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                Mechanism m = CoupleMechanism(t);
                Mechanism::Transfer second = m.transfers[0];
                second.red = 1;
                second.ox = 2;
                second.formalPotential = MechanismValue(t.secondPotential, 0.6e3, -1e5, 1e5) * 1e-3;
                second.rateConstant = MechanismValue(t.secondRate, 1, 0, 1e6);
                m.species.push_back(m.species[1]);
                m.species[1].bulk = 0;
                m.transfers.push_back(second);
                return std::make_unique<MechanismCell>(m);
            }};
}

} // namespace redox::electrochem
