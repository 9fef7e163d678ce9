/*
 * Applies and recognises presets through their kind's fields only, and answers questions about a
 * kind's fields by key.
 */
#include "electrochem/CellKind.h"

#include "electrochem/CellKinds.h"

#include <algorithm>
#include <cstring>

namespace redox::electrochem
{

void CellPreset::applyTo(CellTexts &target) const
{
    const CellKind *kind = FindCellKind(cell);
    // A preset whose kind is not found leaves the texts untouched.
    if (!kind)
        return;
    target.cell = kind->name;
    for (const CellField &f : kind->fields)
        f.in(target) = f.in(texts);
}

bool CellPreset::matches(const CellTexts &given) const
{
    const CellKind *kind = FindCellKind(given.cell);
    // The given kind name is matched loosely, but the preset's cell must be that kind's exact
    // name. The given values are compared trimmed, while the preset's are compared as stored.
    if (!kind || kind->name != cell)
        return false;
    return std::all_of(kind->fields.begin(), kind->fields.end(),
                       [&](const CellField &f) { return f.in(given).trimmed() == f.in(texts); });
}

bool CellKind::has(const CellField &field) const
{
    return std::any_of(fields.begin(), fields.end(),
                       [&](const CellField &f) { return std::strcmp(f.key, field.key) == 0; });
}

bool CellKind::hasCouple() const
{
    return std::any_of(fields.begin(), fields.end(),
                       [](const CellField &f) { return f.coupleText != nullptr; });
}

} // namespace redox::electrochem
