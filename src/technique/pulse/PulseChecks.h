#pragma once

#include "technique/pulse/PulseWaveform.h"

#include <QString>

namespace redox
{

// Why a run with these parameters may not start, in words the operator can
// act on; empty when it may. Refused: what is not a number, a step or pulse
// of nothing, a pulse or half period shorter than one count of the timer
// that paces it, a sampling window longer than the phase it samples, and
// more points than one run's store holds.
QString PulseProblem(const DifferentialPulse &p);
QString PulseProblem(const SquareWave &p);

} // namespace redox
