#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace redox
{

// Why these bytes are no data file, or nothing when they are one: a data
// file is text (UTF-16 text, pictures and other binary files all hold zero
// bytes, which no text this program writes does) with at least one of the
// lines "[Setup]", "[Info]" and "[Data]".
std::optional<QString> NotADataFileReason(const QByteArray &bytes, const QStringList &lines);

// Reads a file chosen for opening into lines, refusing anything that is not
// a data file with a reason the operator can act on, before anything of the
// current measurement is replaced.
bool ReadDataFileLines(const QString &path, QStringList &lines, QString *error);

} // namespace redox
