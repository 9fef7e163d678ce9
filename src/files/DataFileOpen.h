#pragma once

#include "common/Progress.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace redox
{

struct MeasurementReader;

// Why these bytes are no data file, or nothing when they are one: a data
// file is text (UTF-16 text, pictures and other binary files all hold zero
// bytes, which no text this program writes does) with at least one of the
// lines "[Setup]", "[Info]" and "[Data]".
std::optional<QString> NotADataFileReason(const QByteArray &bytes);

// The largest data file that is opened: four times a million-point
// measurement. Anything larger is refused before it is read, so a stray
// huge file can neither exhaust the memory nor freeze the window.
inline constexpr qint64 kMaxDataFileBytes = 100 * 1024 * 1024;

// Reads a file chosen for opening, refusing anything that no reader of
// measurement files takes (or is larger than kMaxDataFileBytes) with a
// reason the operator can act on, before anything of the current
// measurement is replaced; *reader is the reader that takes it. Progress is
// told the bytes read; a cancel returns false with *error empty.
bool ReadDataFileBytes(const QString &path, QByteArray &bytes, QString *error,
                       const ProgressCallback &progress = {},
                       const MeasurementReader **reader = nullptr);

} // namespace redox
