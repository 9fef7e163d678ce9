#pragma once

#include "electrochem/CellKind.h"

#include <memory>
#include <vector>

namespace redox::electrochem
{

// Every kind of cell, in the order the operator is offered them. A kind is
// one file under kinds/, declared and entered in this list's file.
const std::vector<CellKind> &CellKinds();

// The kind `name` names, matched without regard to case or blanks around
// it; null when none does.
const CellKind *FindCellKind(const QString &name);

// The kind the simulator builds for `name`: an unknown name gives the
// resistor, the dummy cell every potentiostat is checked with.
const CellKind &CellKindNamed(const QString &name);

// The fields of the kinds that describe a couple (or of those that do not),
// each once, in the order of the kinds.
std::vector<CellField> KindFields(bool couples);

// The cell the texts describe.
std::unique_ptr<Cell> MakeCell(const CellTexts &texts);

// Every kind's presets: the couples' first, then the dummy cells', each in
// the order of the kinds.
const std::vector<CellPreset> &CellPresets();

} // namespace redox::electrochem
