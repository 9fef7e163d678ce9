#pragma once

#include "app/cli/CommandLine.h"

class QTextStream;

namespace redox::cli
{

// --study: reads every file (all must open), then writes the study's table,
// an empty line and its results to `out`.
int RunStudyCommand(const Request &request, QTextStream &out, QTextStream &err);

} // namespace redox::cli
