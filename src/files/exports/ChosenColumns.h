#pragma once

#include "files/MeasurementReader.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

namespace redox
{

// Rows of numbers under headings that no reader knows (or under none): the
// operator says which column is which. HeadingLine is the line of headings
// as the file has it, empty for a file that starts with its rows; the
// headings are then "Column 1", "Column 2", ...
struct ColumnQuestion {
    QStringList Headings;
    QString HeadingLine;
};
std::optional<ColumnQuestion> ColumnsToChoose(const QByteArray &bytes);

// The operator's answer: the columns (-1 for no time) and their units.
struct ChosenColumns {
    int Potential = 0;
    int Current = 1;
    int Time = -1;
    QString PotentialUnit = QStringLiteral("V"); // "V" or "mV"
    QString CurrentUnit = QStringLiteral("A");   // "A", "mA", "uA" or "nA"
    bool operator==(const ChosenColumns &) const = default;
};
const QStringList &ChoosablePotentialUnits();
const QStringList &ChoosableCurrentUnits();

// The rows read with the chosen columns, as a reader reads an export;
// false with the reason (a line named for a number that cannot be read).
bool ReadChosenColumns(const QByteArray &bytes, const QString &fileName,
                       const ChosenColumns &choice, LoadedDataFile &file, QString *error);

// Choices are remembered by the heading line, for the next file that has it.
std::optional<ChosenColumns> RememberedChoice(QSettings &settings, const ColumnQuestion &question);
void RememberChoice(QSettings &settings, const ColumnQuestion &question,
                    const ChosenColumns &choice);

} // namespace redox
