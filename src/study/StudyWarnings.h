#pragma once

#include "study/ScanRateStudy.h"

#include <QStringList>

namespace redox
{

// mM: a concentration below looks like one typed in mol/L, above like one in uM.
inline constexpr double kLowestMilliMolar = 0.01, kHighestMilliMolar = 2000;

// What in a study's result looks implausible, one sentence each: a D
// outside the liquids' range, a D whose error is larger than itself, a
// forward line of ip against sqrt(v) that misses the origin by more than a
// tenth of its smallest peak (not Randles-Sevcik; judged on the peaks
// corrected for kinetics when D comes from those),
// a concentration whose unit looks wrong.
QStringList StudyWarnings(const std::vector<StudyRow> &rows, const StudyResults &results,
                          const CellConstants &constants);

} // namespace redox
