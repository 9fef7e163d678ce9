#pragma once

#include <QString>

namespace redox::cli
{

// An error about the file at `path` that names it once, as given: the
// readers and writers begin many reasons with the path ("x/y.txt: Permission
// denied"), which then stands as it is, or with the bare file name ("y.rxd
// is not a data file: ..."), which the path then replaces; any other reason
// gets "path: " in front.
QString PathMessage(const QString &path, const QString &reason);

} // namespace redox::cli
