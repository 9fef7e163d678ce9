#pragma once

#include <QString>

namespace redox
{

// Where a path really leads: every symbolic link of a chain followed to the
// path that is not a link (which need not exist yet). The path itself when it
// is no link; empty, with *error set, for a loop or a chain too long to follow.
QString FinalLinkTarget(const QString &path, QString *error = nullptr);

// Whether two paths name one file: the same final path, or, when both exist,
// the same device and inode (hard links, bind mounts, differently spelt
// folders). A path that does not exist is no other file.
bool SameFile(const QString &a, const QString &b);

} // namespace redox
