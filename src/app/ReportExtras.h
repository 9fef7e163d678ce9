#pragma once

#include "measurement/DataSet.h"
#include "printing/ReportSections.h"

#include <QString>
#include <vector>

namespace redox
{

class ProfileFile;

// The cycle the View menu shows (0: all), as the settings file keeps it.
int ShownCycleSetting(const ProfileFile &settings);

// The report's optional sections of one measurement, built alike for
// File > Print and `--report` so both print the same pages. Currents are in
// the display unit (`unitFactor` A per `unitText`).
//
// "peaks": the peaks window's table of the cycles shown (`cycle`, 0 for all).
ReportSection PeaksSection(DataSet data, int cycle, double unitFactor, const QString &unitText);
// "flags": every flagged point, a run of points flagged alike on one line,
// with its potentials and what is wrong with it; nothing when no point is
// flagged.
std::vector<ReportSection> FlaggedPointsSection(const DataSet &data);
// "cell": the simulated cell behind the electrodes as the settings describe
// it, its kind and every field of that kind with its unit.
ReportSection CellSection(const ProfileFile &settings);

} // namespace redox
