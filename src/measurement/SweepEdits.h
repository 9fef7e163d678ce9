#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace redox
{

// The change handlers of the sweep edits: each turns the operator's text into
// the numeric run parameters. An entry that is out of range or not a number
// leaves the previous value; nothing is ever reported and the edit keeps the
// text typed.

// "Measurement period: 10.0 ms" for a period of 0.01 s, "0.05 ms" for
// 0.00005 s: as many digits as the period needs (PeriodText). While no sweep
// speed has been accepted yet the period cannot be derived, and the text
// says so.
QString MeasurementPeriodText(const SweepParameters &sweep);

// Sweep speed in mV/s. Returns true when the speed was taken; periodText then
// holds the new text for Label3 and the hints of SweepEdit and PotStepEdit.
bool SweepEditChange(QStringView text, SweepParameters &sweep, QString &periodText);

// Potential step in mV, taken when positive; the same period text as above.
bool PotStepEditChange(QStringView text, SweepParameters &sweep, QString &periodText);

// Number of cycles, taken when the whole text is a positive count: "1e9",
// "2.5" or "3x" are not taken.
bool CyclesEditChange(QStringView text, SweepParameters &sweep);

// Preelectrolysis potential in mV, any value.
void PrePotEditChange(QStringView text, SweepParameters &sweep);

// Preelectrolysis time in s; a negative time is stored as 0 (no hold).
void PreTimeEditChange(QStringView text, SweepParameters &sweep);

// The five entries taken in one go, as from a settings or data file: the
// speed before the step, so that the period follows from both.
void TakeSweepTexts(QStringView speed, QStringView step, QStringView cycles, QStringView prePot,
                    QStringView preTime, SweepParameters &sweep);

// Unchecking "Potentiostat On during stop" while no run is going on switches
// the cell off at once; during a run the box only decides what the stop does.
bool StopOnClickSwitchesOff(bool nowChecked, std::int32_t runState);

// The planned point count of a run: every one of the 2 * cycles + 1 legs
// counted as a full sweep between the vertices. 0 when the parameters give no
// usable count (no step, equal vertices, numbers beyond the 32-bit range).
std::int32_t PlannedPointCount(double minPotential, double maxPotential, std::int32_t cycles,
                               double potStep);

// Start state of the data set at program start and after New.
void ResetDataSetAtStart(DataSet &data);
void ResetDataSetForNew(DataSet &data);

} // namespace redox
