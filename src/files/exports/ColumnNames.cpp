/*
 * Recognises the columns of other instruments' text exports from their headings. NameAndUnit
 * splits a heading into name and unit, QuantityOfName matches the lowercased name against known
 * names and prefixes, and UnitFactor turns the unit into a factor to V, A or s. ChooseColumns
 * applies this to a whole row of headings. SplitCells, DelimiterOf and ReadCellNumber split the
 * lines and parse their cells.
 */
#include "files/exports/ColumnNames.h"

#include <QLocale>
#include <cmath>
#include <utility>

namespace redox
{

namespace
{

// Heading text split into its name and its unit: "name (unit)",
// "name [unit]" or "name/unit".
std::pair<QString, QString> NameAndUnit(QStringView heading)
{
    // Examples: "Ewe/V" gives ("Ewe", "V"), "I [uA]" gives ("I", "uA"), and "WE(1).Current (A)"
    // splits at the last "(" to give ("WE(1).Current", "A").
    QString text = heading.trimmed().toString();
    for (const auto &[open, close] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}}) {
        if (!text.endsWith(close))
            continue;
        // at must be above 0, so a heading that is only "(V)" is not split and keeps its whole
        // text as the name.
        const qsizetype at = text.lastIndexOf(open);
        // "WE(1).Current" keeps its brackets: only a trailing group is a unit.
        if (at > 0)
            return {text.left(at).trimmed(), text.mid(at + 1, text.size() - at - 2).trimmed()};
    }
    // A slash is tried only when no bracket group matched, and a leading slash does not split the
    // heading.
    if (const qsizetype slash = text.lastIndexOf(u'/'); slash > 0)
        return {text.left(slash).trimmed(), text.mid(slash + 1).trimmed()};
    return {text, QString()};
}

std::optional<double> UnitFactor(ColumnQuantity quantity, QString unit)
{
    // "V vs. Ref.": the reference electrode after the unit is no unit.
    unit = unit.section(u' ', 0, 0);
    // Both the micro sign and the Greek mu become "u", so a unit written with either matches "uA".
    unit.replace(QChar(0x00B5), u'u').replace(QChar(0x03BC), u'u');
    struct Unit {
        ColumnQuantity quantity;
        const char *name;
        double factor;
    };
    // An empty unit is each quantity's base unit, and "#" is also accepted for scans.
    static const Unit units[] = {
        {ColumnQuantity::Potential, "", 1},      {ColumnQuantity::Potential, "V", 1},
        {ColumnQuantity::Potential, "mV", 1e-3}, {ColumnQuantity::Current, "", 1},
        {ColumnQuantity::Current, "A", 1},       {ColumnQuantity::Current, "mA", 1e-3},
        {ColumnQuantity::Current, "uA", 1e-6},   {ColumnQuantity::Current, "nA", 1e-9},
        {ColumnQuantity::Current, "pA", 1e-12},  {ColumnQuantity::Time, "", 1},
        {ColumnQuantity::Time, "s", 1},          {ColumnQuantity::Time, "ms", 1e-3},
        {ColumnQuantity::Scan, "", 1},           {ColumnQuantity::Scan, "#", 1}};
    for (const Unit &u : units)
        if (u.quantity == quantity && unit == QLatin1String(u.name))
            return u.factor;
    return std::nullopt;
}

ColumnQuantity QuantityOfName(const QString &name, bool &applied, bool &averaged)
{
    // Case and runs of blanks are ignored, so "Cycle   Number" matches "cycle number".
    QString n = name.toLower().simplified();
    // Angle brackets mark a mean: "<I>" sets averaged and is then matched as "i".
    averaged = n.startsWith(u'<') && n.endsWith(u'>');
    if (averaged)
        n = n.mid(1, n.size() - 2);
    applied = n.contains(QLatin1String("applied"));
    static const char *const potentials[] = {"e", "ewe", "vf", "voltage", "we(1).potential"};
    static const char *const currents[] = {"i", "im", "we(1).current"};
    static const char *const times[] = {"t", "elapsed time"};
    static const char *const scans[] = {"scan", "cycle", "cycle number", "scan number", "cycle no"};
    const auto among = [&](const auto &names) {
        for (const char *candidate : names)
            if (n == QLatin1String(candidate))
                return true;
        return false;
    };
    // Scan names are tried first. Any name containing "applied" counts as a potential before
    // current names are tried, so "applied current" is a potential.
    if (among(scans))
        return ColumnQuantity::Scan;
    if (n.startsWith(QLatin1String("potential")) || applied || among(potentials))
        return ColumnQuantity::Potential;
    if (n.startsWith(QLatin1String("current")) || among(currents))
        return ColumnQuantity::Current;
    if (n.startsWith(QLatin1String("time")) || among(times))
        return ColumnQuantity::Time;
    return ColumnQuantity::None;
}

} // namespace

ColumnMeaning RecogniseColumn(QStringView heading)
{
    const auto [name, unit] = NameAndUnit(heading);
    ColumnMeaning meaning;
    const ColumnQuantity quantity = QuantityOfName(name, meaning.Applied, meaning.Averaged);
    // An unrecognised name or unit returns a default meaning of None, whatever Applied and
    // Averaged were set to.
    if (quantity == ColumnQuantity::None)
        return {};
    const std::optional<double> factor = UnitFactor(quantity, unit);
    if (!factor)
        return {};
    meaning.Quantity = quantity;
    meaning.ToBase = *factor;
    return meaning;
}

ColumnChoice ChooseColumns(const QStringList &headings)
{
    ColumnChoice choice;
    for (int i = 0; i < int(headings.size()); ++i) {
        const ColumnMeaning m = RecogniseColumn(headings[i]);
        switch (m.Quantity) {
        case ColumnQuantity::Potential:
            // The first potential is kept unless a later one is applied and the kept one is not,
            // so ["Ewe/V", "E applied/V"] picks column 1.
            if (choice.Potential < 0 || (m.Applied && !choice.PotentialMeaning.Applied)) {
                choice.Potential = i;
                choice.PotentialMeaning = m;
            }
            break;
        case ColumnQuantity::Current:
            // For current, time and scan the first matching column wins.
            if (choice.Current < 0) {
                choice.Current = i;
                choice.CurrentMeaning = m;
            }
            break;
        case ColumnQuantity::Time:
            if (choice.Time < 0) {
                choice.Time = i;
                choice.TimeMeaning = m;
            }
            break;
        case ColumnQuantity::Scan:
            if (choice.Scan < 0)
                choice.Scan = i;
            break;
        case ColumnQuantity::None:
            break;
        }
    }
    return choice;
}

QStringList SplitCells(QStringView line, QChar delimiter)
{
    QStringList cells;
    for (QStringView cell : line.split(delimiter)) {
        cell = cell.trimmed();
        // Only a quote pair around the whole trimmed cell is removed, so a quoted "Ewe/V" becomes
        // Ewe/V; quotes play no part in the splitting itself.
        if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
            cell = cell.mid(1, cell.size() - 2).trimmed();
        cells << cell.toString();
    }
    return cells;
}

QChar DelimiterOf(QStringView line)
{
    // A tab wins even when the line also holds semicolons or commas.
    if (line.contains(u'\t'))
        return u'\t';
    if (line.contains(u';'))
        return u';';
    return u',';
}

std::optional<double> ReadCellNumber(QStringView cell, bool decimalComma)
{
    QString text = cell.trimmed().toString();
    // With a decimal comma any "." refuses the cell, so "1.234,5" is not a number, while "4,5"
    // reads as 4.5.
    if (decimalComma) {
        if (text.contains(u'.'))
            return std::nullopt;
        text.replace(u',', u'.');
    }
    // "4,5" is no thousands-grouped 45.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    // Infinities and NaN, even if QLocale accepts them, are refused as well.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace redox
