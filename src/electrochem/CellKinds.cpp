#include "electrochem/CellKinds.h"

namespace redox::electrochem
{

CellKind OpenKind();
CellKind ResistorKind();
CellKind RcKind();
CellKind RedoxKind();

const std::vector<CellKind> &CellKinds()
{
    static const std::vector<CellKind> kinds = {
        OpenKind(),
        ResistorKind(),
        RcKind(),
        RedoxKind(),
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
    static const CellKind &fallback = *FindCellKind(QStringLiteral("Resistor"));
    const CellKind *kind = FindCellKind(name);
    return kind ? *kind : fallback;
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
