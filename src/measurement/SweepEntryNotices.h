#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <QStringView>

namespace redox
{

// What the operator is told about a sweep entry its change handler did not
// take: the edit keeps the text typed, the run goes on with the value in
// force, and the notice names both, e.g.
// Sweep speed "abc" is not used; 100 mV/s stays in force.
QString SweepSpeedNotice(QStringView text, const SweepParameters &sweep);
QString PotStepNotice(QStringView text, const SweepParameters &sweep);
QString CyclesNotice(QStringView text, const SweepParameters &sweep);

} // namespace redox
