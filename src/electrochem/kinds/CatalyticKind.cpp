#include "electrochem/CellKind.h"
#include "electrochem/MechanismCell.h"
#include "electrochem/MechanismFields.h"

namespace redox::electrochem
{

namespace
{

CellPreset catalysis(const char *name, const char *rate, const char *substrate)
{
    CellPreset p{QLatin1String(name), QStringLiteral("Catalytic"), {}};
    p.texts.catalyticRate = QLatin1String(rate);
    p.texts.substrate = QLatin1String(substrate);
    p.texts.redox.concentrationRed = QStringLiteral("0.1");
    p.texts.redox.doubleLayer = QStringLiteral("10");
    return p;
}

} // namespace

// R <=> O + n e, and O + Z -> R + products in solution: the substrate Z
// regenerates R (second order, k in L/(mol s)). With Z in large excess the
// step is pseudo-first-order; with little Z, Z runs out near the electrode.
CellKind CatalyticKind()
{
    return {QStringLiteral("Catalytic"),
            CoupleFieldsAnd({CatalyticFields()}),
            {catalysis("Catalytic, substrate in excess (plateau)", "10000", "100"),
             catalysis("Catalytic, little substrate (it runs out)", "1e6", "0.3")},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                Mechanism m = CoupleMechanism(t);
                const double substrate = MechanismValue(t.substrate, 0, 0, 1e6) * 1e-6;
                const double diffusion = MechanismValue(t.substrateDiffusion, 1e-5, 1e-20, 1e3);
                m.species.push_back({diffusion, substrate});
                // L/(mol s) to cm3/(mol s).
                const double k = MechanismValue(t.catalyticRate, 0, 0, 1e12) * 1e3;
                m.steps.push_back({1, 0, 2, k, 0});
                return std::make_unique<MechanismCell>(m);
            }};
}

} // namespace redox::electrochem
