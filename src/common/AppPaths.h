#pragma once

#include <QString>

namespace redox {

// The folder for the settings and calibration files: the program's own folder,
// or the user's configuration folder when the program's folder is not
// writable (an installed program). Ends with a separator.
QString DefaultConfigDir();

// The program's folder (where the help page is), ending with a separator.
QString ProgramDir();

} // namespace redox
