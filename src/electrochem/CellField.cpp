/*
 * Holds the fields that describe cells. Each field finds its text either among the cell's own
 * texts or, when `text` is null, inside the couple's settings in CellTexts::redox.
 */
#include "electrochem/CellField.h"

namespace redox::electrochem
{

QString &CellField::in(CellTexts &texts) const
{
    return text ? texts.*text : texts.redox.*coupleText;
}

const QString &CellField::in(const CellTexts &texts) const
{
    return text ? texts.*text : texts.redox.*coupleText;
}

QString CellField::problem(const QString &text) const
{
    return ParameterProblem(QLatin1String(key), QString::fromUtf8(unit), rule, text);
}

CellField ResistanceField()
{
    return {"Resistance", "ohm", FieldRule::Positive, &CellTexts::resistance};
}

CellField CapacitanceField()
{
    // Zero is allowed here, unlike for the resistance.
    return {"Capacitance", "F", FieldRule::NonNegative, &CellTexts::capacitance};
}

std::vector<CellField> CoupleFields()
{
    std::vector<CellField> fields;
    for (const RedoxSettings::Field &f : RedoxSettings::fields())
        fields.push_back({f.key, f.unit, f.rule, nullptr, f.text});
    return fields;
}

} // namespace redox::electrochem
