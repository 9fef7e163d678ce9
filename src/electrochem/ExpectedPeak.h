#pragma once

#include "electrochem/CellTexts.h"

#include <QString>

namespace redox::electrochem
{

// What a chemist expects of the first sweep of a simulated cell at `speed`
// (V/s), as a sentence for the simulated-cell dialog: each kind's own
// expectation where its theory gives a number, else why none is given.
// `current` writes a current (A) with its unit. Empty for a kind without a
// couple.
QString ExpectedPeakText(const CellTexts &texts, double speed, QString (*current)(double amps));

} // namespace redox::electrochem
