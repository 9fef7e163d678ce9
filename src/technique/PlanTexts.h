#pragma once

#include "measurement/RunPlan.h"

#include <QString>

namespace redox
{

// "12345", or "over 1000000000000" beyond what the digits still tell.
QString PointCountText(double points);
// The memory that many points take in the store: "1.7 MB", "3.4 GB".
QString PointMemoryText(double points);

// A potential (V) as a limit text in mV, every digit kept.
QString MillivoltText(double volts);

// A run that cannot start, and why.
RunPlan RefusedPlan(const QString &problem);

// A single-cycle technique's points are all of cycle 1.
void NumberAsOneCycle(DataSet &data);

} // namespace redox
