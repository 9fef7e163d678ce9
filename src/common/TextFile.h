#pragma once

#include "common/AtomicWrite.h"
#include "common/Progress.h"
#include "common/TextLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace redox {

// Text as the program's files hold it: written as UTF-8 with CR LF; read with
// CR LF or LF. Every valid UTF-8 sequence reads as UTF-8; only the bytes that
// are not part of one read as Windows-1252 (text from older installations,
// or a line pasted in by another editor), so one such byte never turns the
// rest of a file into mojibake.
// A UTF-8 byte-order mark at the very start is taken off; any further one is
// text (U+FEFF), as only the first can say how the file is encoded.
QString DecodeText(const QByteArray &bytes);
// The same for a piece of a file, which has no encoding mark of its own. As
// no UTF-8 sequence spans a line end, decoding a file line by line gives the
// same text as decoding it whole.
QString DecodeTextPart(QByteArrayView bytes);
QByteArrayView WithoutEncodingMark(QByteArrayView bytes);
QStringList SplitLines(const QString &text); // a final line without line end counts

// Reads a whole regular file. Anything else (a folder, a named pipe, a
// device) is refused before it is opened, as reading it could block the
// window for ever. On failure returns false with the reason in *error.
// Progress is told the bytes read; a cancel returns false with *error empty
// and `bytes` as they were. A file larger than maxBytes (when not negative)
// is refused before anything is read or allocated, and so is one that grows
// past it while it is read.
bool ReadFileBytes(const QString &path, QByteArray &bytes, QString *error,
                   const ProgressCallback &progress = {}, qint64 maxBytes = -1);

// Reads a whole file into lines (ReadFileBytes, DecodeText, SplitLines). On
// failure `lines` stay as they were.
bool ReadTextLines(const QString &path, TextLines &lines, QString *error, qint64 maxBytes = -1);
// Every line ends with CR LF. Text that begins with U+FEFF (a file that had
// two marks) gets an encoding mark in front, which the next read takes off,
// so that the character stays text and a section line after it stays none.
QByteArray JoinLinesCrLf(const QStringList &lines);

} // namespace redox
