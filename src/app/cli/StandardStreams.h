#pragma once

#include <QString>

class QTextStream;

namespace redox::cli
{

// A program started with standard input, output or error closed would hand
// those numbers to the first files it opens, and write its output into
// them. Each closed one is given /dev/null instead, standard output read-only,
// so that every write to it fails and is reported as the failure it is.
void GuardStandardStreams();

// Flushes what a command wrote to standard output; false, with the reason,
// when any of it did not arrive (a full disk, /dev/full, a closed stream, a
// reader that went away).
bool FinishStandardOutput(QTextStream &out, QString *why);

} // namespace redox::cli
