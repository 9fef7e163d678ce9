#pragma once

#include "measurement/RunPlan.h"
#include "technique/pulse/PulseSteps.h"

#include <QString>

namespace redox
{

struct LimitTexts;

// What both pulse techniques plan alike: refused with `problem` when there
// is one, otherwise the start point, a point per step and the slot the run
// ends on, each point lasting its two phases.
RunPlan PulsePlan(const QString &problem, const PulseStaircase &staircase);

// The potentials a pulse run applies: where its staircase starts and ends,
// and the lowest and highest with the phases' offsets.
void PulsePotentialTexts(const PulseStaircase &staircase, LimitTexts &texts);

// A point's length `seconds` as the run's period per point, and the
// "Measurement period: ..." it shows.
void TakePulsePeriod(double seconds, SweepParameters &numbers, QString &periodText);

} // namespace redox
