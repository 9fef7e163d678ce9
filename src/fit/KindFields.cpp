/*
 * Finds the extra fields a cell kind defines by their settings key, reads and writes their text as
 * numbers, and maps them to solver coordinates the way FitParameters maps the couple's. Any field
 * whose rule is not Any is moved as a logarithm and must start above 0.
 */
#include "fit/KindFields.h"

#include "common/NumberText.h"
#include "electrochem/CellKinds.h"

#include <cmath>

namespace redox::fit
{

namespace
{

// Every rule except Any is treated as keeping the value positive, so the field is fitted on a
// logarithm.
bool IsLogarithmic(const electrochem::CellField &field)
{
    return field.rule != electrochem::FieldRule::Any;
}

} // namespace

std::optional<electrochem::CellField> KindFieldNamed(const QString &kind, const QString &key)
{
    const electrochem::CellKind *k = electrochem::FindCellKind(kind);
    if (!k)
        return std::nullopt;
    const QString wanted = key.trimmed();
    for (const electrochem::CellField &f : k->fields) {
        // Fields without a text member are skipped. The key match is exact once surrounding blanks
        // are dropped.
        if (f.text && wanted == QLatin1String(f.key))
            return f;
    }
    return std::nullopt;
}

bool IsKindFieldKey(const QString &key)
{
    for (const electrochem::CellKind &k : electrochem::CellKinds()) {
        // Only kinds that have a couple are searched.
        if (k.hasCouple() && KindFieldNamed(k.name, key))
            return true;
    }
    return false;
}

double KindValue(const electrochem::CellTexts &texts, const electrochem::CellField &field)
{
    return StrToFloat(field.in(texts));
}

void SetKindValue(electrochem::CellTexts &texts, const electrochem::CellField &field, double value)
{
    // Seventeen significant digits let the double read back unchanged.
    field.in(texts) = QString::number(value, 'g', 17);
}

double KindToSolver(const electrochem::CellField &field, double value)
{
    return IsLogarithmic(field) ? std::log(value) : value;
}

double KindFromSolver(const electrochem::CellField &field, double x)
{
    return IsLogarithmic(field) ? std::exp(x) : x;
}

double KindSolverSlope(const electrochem::CellField &field, double x)
{
    return IsLogarithmic(field) ? std::exp(x) : 1;
}

QString KindStartProblem(const electrochem::CellField &field, double value)
{
    const QString key = QLatin1String(field.key);
    if (!std::isfinite(value))
        return QStringLiteral("%1: the start value is not a number").arg(key);
    // The same test StartProblem applies: a log-mapped field cannot start at 0 or below.
    if (IsLogarithmic(field) && !(value > 0))
        return QStringLiteral("%1: the start value must be greater than 0 to fit it").arg(key);
    return {};
}

} // namespace redox::fit
