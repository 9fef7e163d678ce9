#pragma once

#include "app/MainSettings.h"
#include "app/cli/CommandLine.h"

#include <QString>

class QTextStream;

namespace redox
{
class ProfileFile;
}

namespace redox::cli
{

// --fit: the simulated cell of the settings fitted to the data file, one
// line per free parameter (or why it is not determined), the rms in the
// file's current unit and how the fit ended on `out`. The instrument model
// the settings select tells how the points were read. A value of the cell
// that no cell can have is refused, named, before the fit.
int FitFile(const Request &request, const MainSettings &settings, const ProfileFile &file,
            QTextStream &out, QTextStream &err);

} // namespace redox::cli
