#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <optional>
#include <vector>

namespace redox
{

// The points of a saved data file as a reference curve: the points the graph
// would draw after opening it (0 ... PointCount - 1), in volts and amperes
// from the file's own current unit ("C units="; `fallbackUnitFactor` when the
// file names none). Nothing, with the reason in *error, for a file that is
// no data file or holds no point to draw. Nothing of the present
// measurement is touched.
std::optional<std::vector<DataPoint>> ReadOverlayFile(const QString &path,
                                                      double fallbackUnitFactor, QString *error);

} // namespace redox
