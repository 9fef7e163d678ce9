#pragma once

#include "technique/pulse/PulseWaveform.h"

#include <vector>

namespace redox
{

// What a reversible couple gives in a pulse voltammogram, to show beside the
// measured peak. f is nF/RT (1/V).

// Differential pulse: the peak lies half the pulse before the half-wave
// potential, on the base potential axis.
double DifferentialPulsePeakPotential(double halfWave, double amplitude);
// The width at half height for a pulse small against RT/nF:
// (4/f) ln(1 + sqrt 2), the 3.52 RT/nF of the textbooks.
double DifferentialPulseWidth(double f);

// The current of each point of `program` in units of nFAC sqrt(D / (pi tp)),
// tp the length of the program's last phase, for a couple whose bulk holds
// only the form that the staircase converts (the reduced form when the
// potentials rise). A reversible couple's surface holds its Nernst ratio at
// every instant, so after each change of potential the current is the sum
// of Cottrell terms, one per change: exact, not simulated. Each point's
// value is the mean over its windows as the program samples them (the
// value at the phase's end for a window of 0), taken as the program's
// difference; `first` and `second` get each phase's window when given (a
// square wave's forward and reverse currents).
std::vector<double> ReversiblePulseCurrents(const PulseProgram &program, double halfWave, double f,
                                            std::vector<double> *first = nullptr,
                                            std::vector<double> *second = nullptr);

// The net peak current of a square wave in those units (Delta psi_p), for
// a step and amplitude in volts, sampled at the end of each half period:
// the largest net current over the whole range of staircases that place
// E1/2 anywhere between two points.
double SquareWaveNetPeak(double step, double amplitude, double f);

} // namespace redox
