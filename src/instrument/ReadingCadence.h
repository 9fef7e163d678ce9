#pragma once

namespace redox
{

// When a run's readings fall, as the instrument's own bus traffic sets it:
// the run loops over "read the timer, read the current", and a new
// potential goes out right after the reading that closed a point.
struct ReadingCadence {
    double spacing = 70e-6;        // s from one current sample to the next
    double afterSample = 10e-6;    // s from the closing sample to the new potential
    double firstDelay = 60e-6;     // s from the new potential to the next sample
    double timerLead = 30e-6;      // s from the timer read to the sample after it
    double connectToStart = 10e-6; // s from switching the cell on to starting the timer
    double startToSample = 90e-6;  // s from starting the timer to the first sample
    double potentialQuantum = 0;   // V per D/A code; 0: potentials as given
};

} // namespace redox
