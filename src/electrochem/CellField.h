#pragma once

#include "electrochem/CellTexts.h"
#include "electrochem/FieldCheck.h"

#include <QString>
#include <vector>

namespace redox::electrochem
{

// One value a kind of cell is described by: its settings key (also its name
// in messages), its unit, what it must be, and where its text lives among
// the cell's texts. Kinds that share a key share the text.
struct CellField {
    const char *key;
    const char *unit;
    FieldRule rule;
    QString CellTexts::*text = nullptr;           // a text of the cell itself...
    QString RedoxSettings::*coupleText = nullptr; // ...or one of the couple's

    QString &in(CellTexts &texts) const;
    const QString &in(const CellTexts &texts) const;
    // Why `text` cannot be this field's value, as the message to show;
    // empty when it can.
    QString problem(const QString &text) const;
};

// The dummy cells' fields, and the couple's in the order of its settings keys.
CellField ResistanceField();
CellField CapacitanceField();
std::vector<CellField> CoupleFields();

} // namespace redox::electrochem
