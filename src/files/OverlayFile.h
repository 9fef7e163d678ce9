#pragma once

#include "measurement/DataSet.h"
#include "technique/Technique.h"

#include <QString>
#include <optional>
#include <vector>

namespace redox
{

// The points of a saved data file as a reference curve: the points the graph
// would draw after opening it (0 ... PointCount - 1), in volts and amperes
// from the file's own current unit ("C units="; `fallbackUnitFactor` when the
// file names none). Nothing, with the reason in *error, for a file that is
// no data file or holds no point to draw, or whose x axis is not the plot's
// (`plotted`: a chronoamperogram is no curve over a voltammogram). Nothing of
// the present measurement is touched.
std::optional<std::vector<DataPoint>> ReadOverlayFile(const QString &path,
                                                      double fallbackUnitFactor, QString *error,
                                                      XQuantity plotted = XQuantity::Potential);

} // namespace redox
