/*
 * Groups the text fields that each mechanism adds beside the couple's and turns those texts into
 * numbers for the solver. Each list binds a label, a unit and a FieldRule to a CellTexts member.
 * CoupleFieldsAnd appends groups after the couple's own fields. MechanismValue clamps a reading
 * into its range, CoupleMechanism copies the sanitized couple into a two-species Mechanism, and
 * ChemicalRates derives the backward rate from the equilibrium constant.
 */
#include "electrochem/MechanismFields.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{

std::vector<CellField> FilmFields()
{
    using T = CellTexts;
    return {{"Coverage", "mol/cm2", FieldRule::NonNegative, &T::coverage},
            {"Film formal potential", "mV", FieldRule::Any, &T::filmPotential},
            {"Film rate constant", "1/s", FieldRule::NonNegative, &T::filmRateConstant},
            {"Film transfer coefficient", "", FieldRule::Fraction, &T::filmTransfer}};
}

std::vector<CellField> ChemicalFields()
{
    using T = CellTexts;
    return {{"Chemical rate constant", "1/s", FieldRule::NonNegative, &T::chemicalRate},
            {"Equilibrium constant", "", FieldRule::NonNegative, &T::equilibrium}};
}

std::vector<CellField> CatalyticFields()
{
    using T = CellTexts;
    return {{"Catalytic rate constant", "L/(mol s)", FieldRule::NonNegative, &T::catalyticRate},
            {"C substrate", "mM", FieldRule::NonNegative, &T::substrate},
            {"D substrate", "cm2/s", FieldRule::Positive, &T::substrateDiffusion}};
}

std::vector<CellField> SecondFields()
{
    using T = CellTexts;
    return {{"Second formal potential", "mV", FieldRule::Any, &T::secondPotential},
            {"Second rate constant", "cm/s", FieldRule::NonNegative, &T::secondRate}};
}

std::vector<CellField> CoupleFieldsAnd(const std::vector<std::vector<CellField>> &more)
{
    std::vector<CellField> fields = CoupleFields();
    // The couple's fields come first, then the groups in the order given.
    for (const std::vector<CellField> &group : more)
        fields.insert(fields.end(), group.begin(), group.end());
    return fields;
}

double MechanismValue(const QString &text, double fallback, double low, double high)
{
    const double v = StrToFloat(text);
    // A non-finite reading gives the fallback, while a finite one is clamped, so "5e-6" with the
    // range 0..1e-6 gives 1e-6.
    return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}

Mechanism CoupleMechanism(const CellTexts &texts)
{
    const RedoxParameters p = Sanitized(texts.redox.parameters());
    Mechanism m;
    // Species 0 is the reduced form and species 1 the oxidized one, matching the transfer's red =
    // 0 and ox = 1 below.
    m.species = {{p.diffusionRed, p.concentrationRed}, {p.diffusionOx, p.concentrationOx}};
    m.transfers = {{0, 1, p.electrons, p.formalPotential, p.rateConstant, p.transferCoefficient}};
    m.area = p.area;
    m.temperature = p.temperature;
    m.doubleLayer = p.doubleLayer;
    m.resistance = p.resistance;
    return m;
}

void ChemicalRates(const CellTexts &texts, double *forward, double *backward)
{
    *forward = MechanismValue(texts.chemicalRate, 0, 0, 1e9);
    const double k = MechanismValue(texts.equilibrium, 0, 0, 1e30);
    *backward = k > 0 ? *forward / k : 0;
}

} // namespace redox::electrochem
