#pragma once

#include "files/MeasurementReader.h"

namespace redox
{

// Text exports of other instruments' programs. Each gives its rows in V, A
// and s, the setup taken from the data, and how the instrument sampled.

// Tab-separated, a first line of quoted headings with their units
// ("Potential applied (V)", "WE(1).Current (A)", "Time (s)", "Scan");
// currents sampled at the end of each step.
MeasurementReader QuotedTabReader();

// A header block whose first lines say how many lines it has
// ("Nb header lines : 24"); its last line holds the headings ("Ewe/V",
// "<I>/mA", "time/s", "cycle number"). "<I>" is the current averaged over
// the step, "I" the one at its end.
MeasurementReader HeaderCountReader();

// Comma-separated rows after a method header of "Name (unit) = value"
// lines ("Scan Rate (V/s) = 0.1") and a line of headings
// ("Potential/V, Current/A"); currents sampled at the end of each step.
MeasurementReader MethodHeaderReader();

// Named sections of "NAME<TAB>TYPE<TAB>value" lines, the curves as
// "CURVE1<TAB>TABLE" followed by a line of headings ("Vf", "Im", "T"),
// one of units ("V vs. Ref.", "A", "s") and rows each led by a tab; one
// table per cycle unless a "Cycle" column says otherwise; currents sampled
// at the end of each step.
MeasurementReader SectionTableReader();

// Any delimited text (tab, semicolon or comma; decimal point or comma)
// with a line of headings that names a potential and a current column;
// currents taken as the step's mean. Tried last.
MeasurementReader DelimitedTextReader();

} // namespace redox
