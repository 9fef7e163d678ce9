#pragma once

#include "study/StudyRow.h"

#include <QString>
#include <optional>

namespace redox
{

// A data file read for the study: the sweep speed and the current unit come
// from its own setup lines, the cycles are numbered as the graph numbers
// them, and the peaks are those of cycle `cycle` (1: the first), each with
// whether it rests on flagged points, beside the noise of that cycle.
// Nothing, with the reason, for a file that cannot be opened, is no data
// file, does not say its sweep speed or current unit (a study cannot guess
// either), or holds fewer cycles than the one asked for.
std::optional<StudyRow> ReadStudyFile(const QString &path, QString *error, int cycle = 1);

} // namespace redox
