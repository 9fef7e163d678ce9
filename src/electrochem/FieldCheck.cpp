/*
 * Checks a field's text before it may describe a cell. StrictNumber accepts only a plain decimal
 * number in C-locale form. ParameterProblem runs it and then the field's rule, and returns the
 * message to show, which is empty when the text passes.
 */
#include "electrochem/FieldCheck.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace redox::electrochem
{

bool StrictNumber(const QString &text, double *value)
{
    // "5", "5.", ".5" and "-1.5e-3" match, while "1,5", "e5", "inf" and blanks inside the number
    // do not.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    // The C locale keeps "." as the separator whatever the system's locale is.
    const double v = QLocale::c().toDouble(t, &ok);
    // Text that matches the pattern but overflows, such as "1e400", is rejected here.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString ParameterProblem(const QString &name, const QString &unit, FieldRule rule,
                         const QString &text)
{
    using Rule = FieldRule;
    double v = 0;
    if (!StrictNumber(text, &v))
        return QStringLiteral("%1: \"%2\" is not a number.").arg(name, text.trimmed());
    const QString inUnit = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
    switch (rule) {
    case Rule::Any:
        break;
    case Rule::NonNegative:
        if (v < 0)
            return QStringLiteral("%1 must not be negative.").arg(name);
        break;
    case Rule::Positive:
        if (v <= 0)
            return QStringLiteral("%1 must be greater than 0%2.").arg(name, inUnit);
        break;
    case Rule::Fraction:
        if (v < 0 || v > 1)
            return QStringLiteral("%1 must lie between 0 and 1.").arg(name);
        break;
    case Rule::AboveAbsoluteZero:
        // -273.15 itself is refused, since the bound is strict.
        if (v <= -273.15)
            return QStringLiteral("%1 must be above -273.15%2.").arg(name, inUnit);
        break;
    }
    return QString();
}

} // namespace redox::electrochem
