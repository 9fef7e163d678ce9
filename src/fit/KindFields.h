#pragma once

#include "electrochem/CellField.h"
#include "electrochem/CellTexts.h"

#include <QString>
#include <optional>

namespace redox::fit
{

// The fields a kind of cell has beyond the couple's (a chemical step's rate,
// a film's coverage, a second transfer's potential), which a fit may free
// beside the couple's parameters. Named by their settings keys, valued in
// their settings' units.
std::optional<electrochem::CellField> KindFieldNamed(const QString &kind, const QString &key);
// Whether any kind has a field of its own by that key.
bool IsKindFieldKey(const QString &key);

double KindValue(const electrochem::CellTexts &texts, const electrochem::CellField &field);
void SetKindValue(electrochem::CellTexts &texts, const electrochem::CellField &field, double value);

// As for the couple's parameters: the logarithm of a field that cannot be
// negative, a potential as it is.
double KindToSolver(const electrochem::CellField &field, double value);
double KindFromSolver(const electrochem::CellField &field, double x);
double KindSolverSlope(const electrochem::CellField &field, double x);
// Why `value` cannot start a fit of the field; empty when it can.
QString KindStartProblem(const electrochem::CellField &field, double value);

} // namespace redox::fit
