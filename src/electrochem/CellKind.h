#pragma once

#include "electrochem/Cell.h"
#include "electrochem/CellField.h"
#include "electrochem/CellTexts.h"

#include <QString>
#include <memory>
#include <vector>

namespace redox::electrochem
{

// A ready-made cell the operator can pick: a kind and the values of that
// kind's fields. Picking it leaves the other kinds' texts as they were.
struct CellPreset {
    QString name;
    QString cell;    // its kind's name
    CellTexts texts; // the values of its kind's fields; the rest is unused

    void applyTo(CellTexts &texts) const;
    // True when `texts` already describe this preset's cell (blanks around a
    // value aside, as every value is read without them).
    bool matches(const CellTexts &texts) const;
};

// One kind of cell the simulator can put behind its electrodes: the name
// stored in the settings and offered to the operator, the fields that
// describe it, ready-made examples, and how its model is made.
struct CellKind {
    QString name;
    std::vector<CellField> fields;
    std::vector<CellPreset> presets;
    std::unique_ptr<Cell> (*make)(const CellTexts &texts);

    bool has(const CellField &field) const;
    // A redox couple at the electrode, described by the couple's fields: it
    // has a faradaic peak to expect and constants a study can start from.
    bool hasCouple() const;
};

} // namespace redox::electrochem
