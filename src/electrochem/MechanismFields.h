#pragma once

#include "electrochem/CellField.h"
#include "electrochem/CellTexts.h"
#include "electrochem/Mechanism.h"

#include <vector>

namespace redox::electrochem
{

// The fields the mechanisms add to the couple's. Kinds that share a key
// share its text: the chemical step of EC, CE and ECE is one.
std::vector<CellField> FilmFields();      // the couple held on the surface
std::vector<CellField> ChemicalFields();  // a first-order step: kf and K
std::vector<CellField> CatalyticFields(); // the substrate that regenerates R
std::vector<CellField> SecondFields();    // the second electron transfer

// The couple's fields followed by `more`.
std::vector<CellField> CoupleFieldsAnd(const std::vector<std::vector<CellField>> &more);

// R <=> O + n e in solution (species 0 and 1) with the cell's area,
// temperature, double layer and resistance, from the couple's texts.
Mechanism CoupleMechanism(const CellTexts &texts);

// A mechanism's own number: the text read as every number is, or `fallback`
// when it is no number; held within [low, high].
double MechanismValue(const QString &text, double fallback, double low, double high);

// The chemical step's forward and backward constants (1/s) from the texts;
// an equilibrium constant of 0 leaves the step without way back.
void ChemicalRates(const CellTexts &texts, double *forward, double *backward);

} // namespace redox::electrochem
