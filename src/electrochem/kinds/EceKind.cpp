#include "electrochem/CellKind.h"
#include "electrochem/MechanismCell.h"
#include "electrochem/MechanismFields.h"

namespace redox::electrochem
{

namespace
{

CellPreset eceCell(const char *name, const char *rate, const char *second)
{
    CellPreset p{QLatin1String(name), QStringLiteral("ECE"), {}};
    p.texts.chemicalRate = QLatin1String(rate);
    p.texts.equilibrium = QStringLiteral("0");
    p.texts.secondPotential = QLatin1String(second);
    p.texts.redox.doubleLayer = QStringLiteral("10");
    return p;
}

} // namespace

// R <=> I + n e at the formal potential, I <=> J in solution (kf, K =
// [J]/[I]), and J <=> O + n e at the second formal potential. "C red" is R,
// "C ox" is O; I and J diffuse as O and do not react at the electrode
// otherwise.
CellKind EceKind()
{
    return {QStringLiteral("ECE"),
            CoupleFieldsAnd({ChemicalFields(), SecondFields()}),
            {eceCell("ECE, 10/s, second couple 200 mV easier (towards two electrons)", "10",
                     "200"),
             eceCell("ECE, 1/s, second couple 200 mV harder (second wave)", "1", "600")},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                Mechanism m = CoupleMechanism(t);
                double forward = 0, backward = 0;
                ChemicalRates(t, &forward, &backward);
                const Mechanism::Species product = m.species[1];
                m.species[1].bulk = 0;
                m.species.push_back({product.diffusion, 0}); // J
                m.species.push_back(product);                // O
                m.steps.push_back({1, 2, -1, forward, backward});
                Mechanism::Transfer second = m.transfers[0];
                second.red = 2;
                second.ox = 3;
                second.formalPotential = MechanismValue(t.secondPotential, 0.6e3, -1e5, 1e5) * 1e-3;
                second.rateConstant = MechanismValue(t.secondRate, 1, 0, 1e6);
                m.transfers.push_back(second);
                return std::make_unique<MechanismCell>(m);
            }};
}

} // namespace redox::electrochem
