#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

namespace redox
{

// The flags ride in a data file as a section of its own, "[Flags]", between
// the setup lines and "[Info]". Every reader of the format skips it: the
// setup pass ends at its section line, and the description and the points
// are found by their own section lines. A file without flagged points has
// no such section, so it is byte for byte what it always was.
inline const QString kFlagsSection = QStringLiteral("[Flags]");

// The section's lines after "[Flags]": one line per kind of flag listing the
// point numbers as ranges ("Clipped=0-3,17"), and "Most late=" the latest
// step in ms. Empty when no point of 0..count-1 is flagged.
QStringList FlagSectionLines(std::span<const std::uint8_t> flags, std::int64_t count,
                             double mostLate);

// A point's flags by the section's names, "Clipped, Late", written at `out`
// (kFlagNamesRoom characters at most, nothing for none); returns the end.
inline constexpr int kFlagNamesRoom = 40;
char *FlagSectionNames(char *out, std::uint8_t flags);

struct StoredFlags {
    std::vector<std::uint8_t> flags;
    double mostLate = 0; // s
};

// The flags of `size` points from the section's lines. Whatever is not
// understood (a hand-edited line, a point beyond the file's) is passed over.
StoredFlags ReadFlagSection(const QStringList &lines, std::size_t size);

} // namespace redox
