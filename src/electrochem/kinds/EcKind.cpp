#include "electrochem/CellKind.h"
#include "electrochem/MechanismCell.h"
#include "electrochem/MechanismFields.h"

namespace redox::electrochem
{

namespace
{

CellPreset followUp(const char *name, const char *rate, const char *equilibrium)
{
    CellPreset p{QLatin1String(name), QStringLiteral("EC"), {}};
    p.texts.chemicalRate = QLatin1String(rate);
    p.texts.equilibrium = QLatin1String(equilibrium);
    p.texts.redox.doubleLayer = QStringLiteral("10");
    return p;
}

} // namespace

// R <=> O + n e, then O <=> P in solution: kf the chemical rate constant, K
// = [P]/[O] at equilibrium (0: P never returns). P does not react at the
// electrode; in the bulk it stands in equilibrium with O.
CellKind EcKind()
{
    return {QStringLiteral("EC"),
            CoupleFieldsAnd({ChemicalFields()}),
            {followUp("EC, product decays at 1/s (reverse peak shrinks)", "1", "0"),
             followUp("EC, fast decay 1000/s (no reverse peak, wave moves)", "1000", "0"),
             followUp("EC, fast equilibrium K 10 (wave 62 mV earlier)", "1e7", "10")},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                Mechanism m = CoupleMechanism(t);
                double forward = 0, backward = 0;
                ChemicalRates(t, &forward, &backward);
                const double k = backward > 0 ? forward / backward : 0;
                m.species.push_back({m.species[1].diffusion, k * m.species[1].bulk});
                m.steps.push_back({1, 2, -1, forward, backward});
                return std::make_unique<MechanismCell>(m);
            }};
}

} // namespace redox::electrochem
