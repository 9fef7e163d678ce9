/*
 * Parses an own field's text as a number in the C locale, whatever the user's locale, and words
 * the notice for refused text.
 */
#include "technique/OwnNumber.h"

#include <QLocale>
#include <cmath>

namespace redox
{

std::optional<double> OwnNumberOf(QStringView text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Infinite or NaN results are refused like text that does not parse.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString OwnNumberNotice(QStringView text, const SweepParameters &)
{
    return QStringLiteral("\"%1\" is not a number: the value before it is kept.")
        .arg(text.toString());
}

} // namespace redox
