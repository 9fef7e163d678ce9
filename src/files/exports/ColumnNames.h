#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace redox
{

// What a column of another instrument's text export holds, as far as a
// voltammogram needs it.
enum class ColumnQuantity { None, Potential, Current, Time, Scan };

struct ColumnMeaning {
    ColumnQuantity Quantity = ColumnQuantity::None;
    double ToBase = 1;     // the column's unit in V, A or s
    bool Applied = false;  // a potential the instrument set rather than measured
    bool Averaged = false; // a current written as "<I>": the step's mean
};

// A column's heading, name and unit together: "Ewe/V", "<I>/mA",
// "Potential applied (V)", "WE(1).Current (A)", "Time (s)", "I [uA]",
// "Scan". A heading without a unit is taken in V, A or s; an unknown unit
// leaves the column unrecognised.
ColumnMeaning RecogniseColumn(QStringView heading);

// Where the potential, current, time and scan are among a row of headings;
// -1 for one that is not there. The applied potential wins over a measured
// one.
struct ColumnChoice {
    int Potential = -1;
    int Current = -1;
    int Time = -1;
    int Scan = -1;
    ColumnMeaning PotentialMeaning, CurrentMeaning, TimeMeaning;
    bool Usable() const { return Potential >= 0 && Current >= 0; }
};
ColumnChoice ChooseColumns(const QStringList &headings);

// A line's cells between delimiters, blanks and enclosing double quotes
// taken off.
QStringList SplitCells(QStringView line, QChar delimiter);

// The delimiter of a heading line: a tab, else a semicolon, else a comma.
QChar DelimiterOf(QStringView line);

// A whole cell as a number, "." or (with decimalComma) "," as the decimal
// mark; nothing for anything else ("4,5" with a decimal point, "4 mM",
// "nan").
std::optional<double> ReadCellNumber(QStringView cell, bool decimalComma);

} // namespace redox
