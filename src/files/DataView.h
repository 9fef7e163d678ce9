#pragma once

#include "measurement/DataSet.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

namespace redox {

// Which columns the data text view shows; always in this order.
struct ViewColumns {
    bool Point = true;
    bool Cycle = true;
    bool Time = true;
    bool Potential = true;
    bool Current = true;
};

// What the view reads from the main window each time it rebuilds.
struct ViewSource {
    std::span<const DataPoint> Points;
    std::int32_t PointCount = 0;
    double MeasPeriod = 0;           // s
    std::int32_t PointsPerCycle = 0;
    double CurrentUnitFactor = 1;    // A per display unit
    int CurrentDigits = 0;
    double DampingFactor = 0;        // display smoothing, 0..1
    QString CurrUnitBox;             // text of the selected current unit
};

// The header line: the header cells of the selected columns, ending with a
// TAB unless the current column is selected.
QString ViewHeader(const ViewColumns &columns, const QString &unitText);

// The table, rows joined by "\n" without a final line end: one row for each
// of the slots 0..PointCount, cells joined by TABs, currents display-smoothed
// from slot 0 on. "No data" when PointCount is 0.
QString ViewTable(const ViewColumns &columns, const ViewSource &source);

// The view's text file: the header line, then every line of the table text
// as it stands (the user may have edited it). UTF-8, CR LF.
QByteArray ViewFileBytes(const QString &header, const QString &table);

} // namespace redox
