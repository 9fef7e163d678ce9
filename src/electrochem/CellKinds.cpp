/*
 * Builds the list of cell kinds once from the per-kind factory functions and answers every lookup
 * from it. Pointers and references into the list therefore stay valid for the rest of the program.
 * Names are matched case-insensitively after trimming, and the field and preset lists are gathered
 * from the kinds in list order.
 */
#include "electrochem/CellKinds.h"

#include <algorithm>
#include <cstring>

namespace redox::electrochem
{

CellKind OpenKind();
CellKind ResistorKind();
CellKind RcKind();
CellKind RedoxKind();
CellKind AdsorbedKind();
CellKind EcKind();
CellKind CatalyticKind();
CellKind CeKind();
CellKind EeKind();
CellKind EceKind();

const std::vector<CellKind> &CellKinds()
{
    // A function-local static, built thread-safely on the first call and never rebuilt.
    static const std::vector<CellKind> kinds = {
        OpenKind(),
        ResistorKind(),
        RcKind(),
        RedoxKind(),
        AdsorbedKind(),
        EcKind(),
        CatalyticKind(),
        CeKind(),
        EeKind(),
        EceKind(),
    };
    return kinds;
}

const CellKind *FindCellKind(const QString &name)
{
    for (const CellKind &kind : CellKinds()) {
        if (name.trimmed().compare(kind.name, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

const CellKind &CellKindNamed(const QString &name)
{
    // Looked up once, on the first call; the list must hold a kind named Resistor.
    static const CellKind &fallback = *FindCellKind(QStringLiteral("Resistor"));
    const CellKind *kind = FindCellKind(name);
    return kind ? *kind : fallback;
}

std::vector<CellField> KindFields(bool couples)
{
    std::vector<CellField> fields;
    for (const CellKind &kind : CellKinds()) {
        if (kind.hasCouple() != couples)
            continue;
        for (const CellField &f : kind.fields) {
            // Fields are told apart by key, so a field that several kinds share is kept where the
            // first of those kinds lists it.
            const bool known = std::any_of(fields.begin(), fields.end(), [&](const CellField &g) {
                return std::strcmp(g.key, f.key) == 0;
            });
            if (!known)
                fields.push_back(f);
        }
    }
    return fields;
}

std::unique_ptr<Cell> MakeCell(const CellTexts &texts)
{
    return CellKindNamed(texts.cell).make(texts);
}

const std::vector<CellPreset> &CellPresets()
{
    static const std::vector<CellPreset> presets = [] {
        std::vector<CellPreset> all;
        for (bool couples : {true, false}) {
            for (const CellKind &kind : CellKinds()) {
                if (kind.hasCouple() == couples)
                    all.insert(all.end(), kind.presets.begin(), kind.presets.end());
            }
        }
        return all;
    }();
    return presets;
}

} // namespace redox::electrochem
