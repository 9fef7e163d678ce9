#include "figure/Figure.h"

namespace redox
{

QString PrintedUnit(const QString &unit)
{
    // The settings spell the micro prefix with a plain "u".
    if (unit.size() >= 2 && unit.front() == u'u')
        return QStringLiteral("µ") + unit.mid(1);
    return unit;
}

QString AxisTitle(const QString &symbol, const QString &unit)
{
    if (unit.isEmpty())
        return symbol;
    return symbol + QStringLiteral(" / ") + PrintedUnit(unit);
}

} // namespace redox
