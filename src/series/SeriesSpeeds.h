#pragma once

#include <QString>
#include <vector>

namespace redox
{

// One sweep speed of a series, in mV/s. `Text` is the speed as the series
// writes it into the sweep speed edit: the number typed, without leading
// zeros or trailing decimal zeros ("050" and "50.0" are both "50").
struct SeriesSpeed {
    QString Text;
    double MillivoltsPerSecond = 0;
};

struct SeriesSpeedList {
    std::vector<SeriesSpeed> Speeds;
    QString Problem; // empty when the list can be run
};

// A list such as "10, 20, 50, 100" (commas, semicolons or blanks between
// the speeds) read in the order given. Each speed is a plain positive number
// with "." as the decimal point and at most three decimals; a speed given
// twice would write the same file twice and is refused like any other
// entry the series cannot run, with a message that names it.
SeriesSpeedList ParseSeriesSpeeds(const QString &text);

} // namespace redox
