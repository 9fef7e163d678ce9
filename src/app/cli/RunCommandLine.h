#pragma once

#include "app/cli/CommandLine.h"

#include <QString>

class QTextStream;

namespace redox::cli
{

// Carries out a windowless request and returns the exit status; results go
// to `out` only for an export without -o and for a study, every problem to
// `err`.
// defaultConfigDir: where the program's settings file is found, as the
// window finds it.
int RunCommandLine(const Request &request, const QString &defaultConfigDir, QTextStream &out,
                   QTextStream &err);

} // namespace redox::cli
