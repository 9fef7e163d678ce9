#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace redox
{

// Chronocoulometry from a chronoamperometric run: the charge (A s) passed
// from the first step up to each of the points 0..count-1, the current
// integrated over the points' times (their x, s). The start point's reading
// falls on the step itself and stands for no interval: the first interval
// counts as a current falling as one over the square root of the time,
// as a diffusion-limited current does after a step (2 i t), every later one
// by the trapezoid rule.
std::vector<double> CaCharge(std::span<const DataPoint> points, std::int32_t count);

// The unit of a charge in a current's unit times seconds: "uC" for "uA".
QString ChargeUnitOf(const QString &currentUnit);

} // namespace redox
