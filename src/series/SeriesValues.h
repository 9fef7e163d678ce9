#pragma once

#include <QString>
#include <vector>

namespace redox
{

// The field of the technique a series sets before each run: its settings
// key, caption and unit as the technique gives them. The sweep speed is the
// series' parameter unless the operator picks another.
struct SeriesParameter {
    QString Key;
    QString Caption;
    QString Unit; // empty for a count
    bool operator==(const SeriesParameter &) const = default;
};
SeriesParameter SweepSpeedParameter();
bool IsSweepSpeed(const SeriesParameter &parameter);

// One value of a series. `Text` is the value as the series writes it into
// the field: the number typed, without leading zeros or trailing decimal
// zeros ("050" and "50.0" are both "50"); `Number` is it in the field's unit.
struct SeriesValue {
    QString Text;
    double Number = 0;
};

struct SeriesValueList {
    std::vector<SeriesValue> Values;
    QString Problem; // empty when the list can be run
};

// A list such as "10, 20, 50, 100" (commas, semicolons or blanks between
// the values) read in the order given. Each value is a plain number with "."
// as the decimal point and at most three decimals; a value given twice
// would write the same file twice and is refused like any other entry the
// series cannot run, with a message that names it. A sweep speed must be
// above 0; another field's value may have a sign (a potential), and the
// field's own rule judges it when it is set.
SeriesValueList ParseSeriesValues(const QString &text, const SeriesParameter &parameter);
// The sweep speeds of a series, in mV/s.
SeriesValueList ParseSeriesSpeeds(const QString &text);

} // namespace redox
