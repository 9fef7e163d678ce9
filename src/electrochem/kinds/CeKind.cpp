#include "electrochem/CellKind.h"
#include "electrochem/MechanismCell.h"
#include "electrochem/MechanismFields.h"

namespace redox::electrochem
{

namespace
{

CellPreset preceding(const char *name, const char *rate, const char *equilibrium)
{
    CellPreset p{QLatin1String(name), QStringLiteral("CE"), {}};
    p.texts.chemicalRate = QLatin1String(rate);
    p.texts.equilibrium = QLatin1String(equilibrium);
    p.texts.redox.doubleLayer = QStringLiteral("10");
    return p;
}

} // namespace

// Y <=> R in solution, then R <=> O + n e: kf the chemical rate constant, K
// = [R]/[Y] at equilibrium (0: Y turns into R one way only). "C red" is R and
// Y together, shared between them as the equilibrium has it; Y diffuses as R.
CellKind CeKind()
{
    return {QStringLiteral("CE"),
            CoupleFieldsAnd({ChemicalFields()}),
            {preceding("CE, slow equilibrium K 0.001 (kinetic plateau)", "10", "0.001"),
             preceding("CE, K 0.1 at 100/s (wave between)", "100", "0.1")},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                Mechanism m = CoupleMechanism(t);
                double forward = 0, backward = 0;
                ChemicalRates(t, &forward, &backward);
                const double total = m.species[0].bulk;
                const double k = backward > 0 ? forward / backward : 0;
                const double inR = backward > 0 ? k / (1 + k) : 1;
                m.species[0].bulk = total * inR;
                m.species.push_back({m.species[0].diffusion, total * (1 - inR)});
                m.steps.push_back({2, 0, -1, forward, backward});
                return std::make_unique<MechanismCell>(m);
            }};
}

} // namespace redox::electrochem
