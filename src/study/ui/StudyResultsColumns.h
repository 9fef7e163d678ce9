#pragma once

#include "study/RandlesSevcik.h"
#include "study/ScanRateStudy.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace redox
{

// Rows of cells as lines in which every column starts at the same character,
// the columns two spaces apart; for a fixed-pitch font.
QString AlignedColumns(const std::vector<QStringList> &rows);

// The study window's results: the two lines' numbers side by side, one
// quantity a row with its error after "±", then D, k0 and the constants with
// where they come from on a line of their own, so the narrow panel shows
// every column. Copy and the command line keep the tab-separated text.
QString StudyResultsColumns(const StudyResults &results, const CellConstants &constants);

} // namespace redox
