#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace redox {

// Text as the program's files hold it: written as UTF-8 with CR LF; read with
// CR LF or LF, and as Windows-1252 when the bytes are not valid UTF-8 (files
// from older installations).
QString DecodeText(const QByteArray &bytes);
QStringList SplitLines(const QString &text); // a final line without line end counts

// Reads a whole file into lines. On failure returns false with the system's
// reason in *error.
bool ReadTextLines(const QString &path, QStringList &lines, QString *error);

// Writes to a temporary file in the target's folder, then renames it over the
// target: the previous file stays intact when anything fails.
bool WriteFileAtomic(const QString &path, const QByteArray &data, QString *error);
QByteArray JoinLinesCrLf(const QStringList &lines); // every line ends with CR LF

} // namespace redox
