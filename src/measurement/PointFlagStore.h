#pragma once

#include "flags/PointFlags.h"
#include "measurement/DataSet.h"

#include <QStringList>

namespace redox
{

// The data set's point flags as a whole: counted over the points measured,
// written to and restored from a data file's flag lines.

// The points a measurement holds, with the slot the run closed last.
FlagCounts CountPointFlags(const DataSet &data);

QStringList PointFlagLines(const DataSet &data);

// The report's "Flagged points" line; empty when no point is flagged.
QString PointFlagReportLine(const DataSet &data);

// After a load: one flag per slot of Points, all clear without flag lines.
void RestorePointFlags(DataSet &data, const QStringList &flagLines);

} // namespace redox
