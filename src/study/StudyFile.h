#pragma once

#include "study/StudyRow.h"

#include <QString>
#include <optional>

namespace redox
{

// A data file read for the study: the sweep speed and the current unit come
// from its own setup lines, the cycles are numbered as the graph numbers
// them, and the peaks are those of the first cycle, each with whether it
// rests on flagged points, beside the noise of that cycle. Nothing, with the reason,
// for a file that cannot be opened, is no data file, or does not say its
// sweep speed or current unit (a study cannot guess either).
std::optional<StudyRow> ReadStudyFile(const QString &path, QString *error);

} // namespace redox
