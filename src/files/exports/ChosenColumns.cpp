/*
 * Handles delimited text whose headings no reader recognises. FindRows finds the first heading
 * line that has a matching row of numbers under it, ColumnsToChoose offers those headings to the
 * operator, and ReadChosenColumns reads the rows with the operator's columns and units. The rows
 * go through the same ReadExportRows and RunRefusal checks as any export. Units come from two
 * fixed lists whose order matches the factor arrays in ReadChosenColumns. RememberedChoice and
 * RememberChoice keep choices in QSettings under a key hashed from the heading line, so a later
 * file with the same headings can reuse them.
 */
#include "files/exports/ChosenColumns.h"

#include "files/exports/ImportedRun.h"

#include <QCryptographicHash>
#include <algorithm>

namespace redox
{

namespace
{

// The headings stand within the first lines, as for any delimited text.
constexpr int kChosenHeadingWithin = 100;

// An empty list counts as all numbers; FindRows only calls this after checking the cell count.
bool AllNumbers(const QStringList &cells, bool decimalComma)
{
    return std::all_of(cells.begin(), cells.end(), [&](const QString &cell) {
        return ReadCellNumber(cell, decimalComma).has_value();
    });
}

struct FoundRows {
    ColumnQuestion question;
    RowsLayout rows;
};

// The first line of two or more cells with a line of as many numbers under
// it is the heading line, unless it is itself numbers.
std::optional<FoundRows> FindRows(const QStringList &lines)
{
    // A candidate needs a line after it to test, so the last line is never taken as a heading.
    for (int i = 0; i < kChosenHeadingWithin && i + 1 < int(lines.size()); ++i) {
        const QChar delimiter = DelimiterOf(lines[i]);
        const QStringList cells = SplitCells(lines[i], delimiter);
        if (cells.size() < 2)
            continue;
        // Whether a comma is the decimal mark is judged from the rows below the candidate heading.
        const bool decimalComma = DecimalCommaFrom(lines, i + 1, delimiter);
        const QStringList next = SplitCells(lines[i + 1], delimiter);
        // The next line must split into exactly as many cells, and every one of them must read as
        // a number.
        if (next.size() != cells.size() || !AllNumbers(next, decimalComma))
            continue;
        FoundRows found;
        found.rows.Delimiter = delimiter;
        found.rows.To = int(lines.size());
        // A first line that is itself numbers, such as "0.1,2" over "0.2,3", is a row: rows start
        // at i, the headings become "Column 1" and "Column 2", and HeadingLine stays empty.
        if (AllNumbers(cells, DecimalCommaFrom(lines, i, delimiter))) {
            found.rows.From = i;
            found.rows.DecimalComma = DecimalCommaFrom(lines, i, delimiter);
            for (int k = 1; k <= int(cells.size()); ++k)
                found.question.Headings << QStringLiteral("Column %1").arg(k);
        } else {
            // Otherwise the rows start under the heading line, whose text is kept for the settings
            // key.
            found.rows.From = i + 1;
            found.rows.DecimalComma = decimalComma;
            found.question.Headings = cells;
            found.question.HeadingLine = lines[i];
        }
        return found;
    }
    return std::nullopt;
}

double UnitFactor(const QString &unit, const QStringList &units, const double *factors)
{
    const qsizetype k = units.indexOf(unit);
    // A unit not in the list falls back to a factor of 1. factors is indexed in step with units,
    // so "uA" at index 2 gives 1e-6.
    return k < 0 ? 1 : factors[k];
}

QString SettingsKey(const ColumnQuestion &question)
{
    // Files with no heading line share a key by column count, such as "3 columns".
    const QString heading = question.HeadingLine.isEmpty()
                                ? QStringLiteral("%1 columns").arg(question.Headings.size())
                                : question.HeadingLine;
    // Hashing turns any heading text into a fixed-length key name under "Column choices/".
    return QStringLiteral("Column choices/") +
           QString::fromLatin1(
               QCryptographicHash::hash(heading.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

const QStringList &ChoosablePotentialUnits()
{
    static const QStringList units{QStringLiteral("V"), QStringLiteral("mV")};
    return units;
}

const QStringList &ChoosableCurrentUnits()
{
    static const QStringList units{QStringLiteral("A"), QStringLiteral("mA"), QStringLiteral("uA"),
                                   QStringLiteral("nA")};
    return units;
}

std::optional<ColumnQuestion> ColumnsToChoose(const QByteArray &bytes)
{
    const std::optional<QStringList> lines = ExportLines(bytes);
    if (!lines)
        return std::nullopt;
    const std::optional<FoundRows> found = FindRows(*lines);
    if (!found)
        return std::nullopt;
    return found->question;
}

bool ReadChosenColumns(const QByteArray &bytes, const QString &fileName,
                       const ChosenColumns &choice, LoadedDataFile &file, QString *error)
{
    const std::optional<QStringList> lines = ExportLines(bytes);
    std::optional<FoundRows> found = lines ? FindRows(*lines) : std::nullopt;
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1 is not opened: %2.").arg(fileName, why);
        return false;
    };
    if (!found)
        return fail(QStringLiteral("it holds no rows of numbers"));
    const int columns = int(found->question.Headings.size());
    // Potential and current must name real columns. The message counts from 1, so index 4 is
    // reported as column 5.
    for (const int column : {choice.Potential, choice.Current})
        if (column < 0 || column >= columns)
            return fail(QStringLiteral("it has no column %1").arg(column + 1));
    static const double potentialFactors[] = {1, 1e-3};
    static const double currentFactors[] = {1, 1e-3, 1e-6, 1e-9};
    // The choice overwrites the found layout's columns but keeps its delimiter, decimal mark and
    // row range.
    ColumnChoice &c = found->rows.Columns;
    c.Potential = choice.Potential;
    c.PotentialMeaning = {
        ColumnQuantity::Potential,
        UnitFactor(choice.PotentialUnit, ChoosablePotentialUnits(), potentialFactors)};
    c.Current = choice.Current;
    c.CurrentMeaning = {ColumnQuantity::Current,
                        UnitFactor(choice.CurrentUnit, ChoosableCurrentUnits(), currentFactors)};
    // Time is optional: -1 or any index outside the columns leaves the file without a time column.
    if (choice.Time >= 0 && choice.Time < columns) {
        c.Time = choice.Time;
        c.TimeMeaning = {ColumnQuantity::Time, 1};
    }
    ExportRows rows;
    // Errors from reading the rows come first; only rows that were read in full go on to
    // RunRefusal.
    std::optional<QString> why = ReadExportRows(*lines, found->rows, rows);
    if (!why)
        why = RunRefusal(rows);
    if (why)
        return fail(*why);
    ExportFacts facts;
    facts.Format = QStringLiteral("delimited text, columns chosen by hand");
    file = ImportedFile(std::move(rows), facts);
    return true;
}

std::optional<ChosenColumns> RememberedChoice(QSettings &settings, const ColumnQuestion &question)
{
    // A choice is stored as five comma-separated fields: the potential, current and time indices,
    // then the two units, such as "0,1,-1,V,mA".
    const QStringList parts = settings.value(SettingsKey(question)).toString().split(u',');
    if (parts.size() != 5)
        return std::nullopt;
    ChosenColumns choice;
    bool ok[3] = {};
    choice.Potential = parts[0].toInt(&ok[0]);
    choice.Current = parts[1].toInt(&ok[1]);
    choice.Time = parts[2].toInt(&ok[2]);
    choice.PotentialUnit = parts[3];
    choice.CurrentUnit = parts[4];
    const int columns = int(question.Headings.size());
    // A stored choice is ignored if it names a column beyond this file's headings or a unit that
    // is not offered.
    if (!ok[0] || !ok[1] || !ok[2] || choice.Potential < 0 || choice.Potential >= columns ||
        choice.Current < 0 || choice.Current >= columns || choice.Time >= columns ||
        !ChoosablePotentialUnits().contains(choice.PotentialUnit) ||
        !ChoosableCurrentUnits().contains(choice.CurrentUnit))
        return std::nullopt;
    return choice;
}

void RememberChoice(QSettings &settings, const ColumnQuestion &question,
                    const ChosenColumns &choice)
{
    // The final two-argument arg fills %4 and %5 together.
    settings.setValue(SettingsKey(question), QStringLiteral("%1,%2,%3,%4,%5")
                                                 .arg(choice.Potential)
                                                 .arg(choice.Current)
                                                 .arg(choice.Time)
                                                 .arg(choice.PotentialUnit, choice.CurrentUnit));
}

} // namespace redox
