#include "electrochem/CellKind.h"
#include "electrochem/MechanismCell.h"
#include "electrochem/MechanismFields.h"

namespace redox::electrochem
{

namespace
{

CellPreset film(const char *name, const char *rateConstant, const char *inSolution)
{
    CellPreset p{QLatin1String(name), QStringLiteral("Adsorbed"), {}};
    p.texts.filmRateConstant = QLatin1String(rateConstant);
    p.texts.redox.concentrationRed = QLatin1String(inSolution);
    p.texts.filmPotential = QStringLiteral("250");
    p.texts.redox.doubleLayer = QStringLiteral("10");
    return p;
}

} // namespace

// A couple held on the surface (Laviron), with the couple's fields for a
// dissolved couple beside it when it has any concentration, and for the
// electrode's area, temperature, double layer and resistance.
CellKind AdsorbedKind()
{
    return {QStringLiteral("Adsorbed"),
            CoupleFieldsAnd({FilmFields()}),
            {film("Adsorbed film, 0.1 nmol/cm2 (fast)", "10000", "0"),
             film("Adsorbed film, slow (k 1/s)", "1", "0"),
             film("Adsorbed film beside 1 mM couple in solution", "10000", "1")},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                Mechanism m = CoupleMechanism(t);
                if (m.species[0].bulk <= 0 && m.species[1].bulk <= 0) {
                    m.species.clear();
                    m.transfers.clear();
                }
                const Mechanism::Transfer couple = CoupleMechanism(t).transfers[0];
                m.film.coverage = MechanismValue(t.coverage, 0, 0, 1e-6);
                m.film.electrons = couple.electrons;
                m.film.formalPotential = MechanismValue(t.filmPotential, 0.4e3, -1e5, 1e5) * 1e-3;
                m.film.rateConstant = MechanismValue(t.filmRateConstant, 0, 0, 1e9);
                m.film.alpha = MechanismValue(t.filmTransfer, 0.5, 0, 1);
                // Behind a resistance the film charges step by step with its
                // rate held over each: finer steps keep its peak in place.
                MechanismNumerics numerics;
                numerics.firstStep = 2e-6;
                numerics.stepGrowth = 1.25;
                return std::make_unique<MechanismCell>(m, numerics);
            }};
}

} // namespace redox::electrochem
