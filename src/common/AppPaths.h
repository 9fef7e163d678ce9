#pragma once

#include <QString>

namespace redox {

// The folder for the settings and calibration files: the program's own folder,
// or the user's configuration folder when the program's folder is not
// writable (an installed program). Ends with a separator.
QString DefaultConfigDir();

// The program's folder, ending with a separator.
QString ProgramDir();

// The folder of the help page, ending with a separator.
QString HelpDir();

// Where the help page of a program in programDir is: beside it in a build
// folder, under share/redoxlab/ once installed.
QString HelpDirFor(const QString &programDir);

// Copies the calibration files (*.cal) of fromDir that toDir lacks, so that an
// installed program starts with the calibration a lab put beside it while
// never overwriting one the user has made since.
void CopyMissingCalibrations(const QString &fromDir, const QString &toDir);

} // namespace redox
