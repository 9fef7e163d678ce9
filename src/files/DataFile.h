#pragma once

#include "common/Progress.h"
#include "files/SavedMeasurement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace redox {

// ---- Writing ----------------------------------------------------------------

// The data file (".rxd") as bytes: "[Setup]" with the parameter texts,
// "[Flags]" with the point flags when there are any (a section every reader
// passes over), "[Info]" with the description (a line that reads as a section line gets
// one more leading backslash), "[Data]" with one "potential<TAB>current"
// line for each of the slots 0..PointCount (none when PointCount is 0), with
// one more TAB-separated current per sampled part of the technique.
// Potentials in mV with PotentialDigits decimals, currents in the display
// unit with CurrentDigits + 2 decimals. UTF-8, every line ended by CR LF.
QByteArray DataFileBytes(const SavedMeasurement &m);
// The same, telling `progress` the points written; nothing when cancelled.
std::optional<QByteArray> DataFileBytes(const SavedMeasurement &m,
                                        const ProgressCallback &progress);

// Writes the data file through a temporary file, so a failed save leaves the
// previous file as it was. On failure returns false with the system's reason;
// a cancel through `progress` returns false with *error empty, the previous
// file untouched and no temporary file left.
bool SaveDataFile(const QString &path, const SavedMeasurement &m, QString *error,
                  const ProgressCallback &progress = {});

// ---- Reading ----------------------------------------------------------------
// A file is read in three passes over the lines of its bytes (UTF-8, or
// Windows-1252 where a byte is not UTF-8; a leading byte-order mark skipped):
// the setup keys first, so that the main window can apply them and recompute its
// current unit factor, then the description, then the points scaled with
// that factor.

// The "[Setup]" keys found in a file; a key that is absent leaves its control
// as it was. When a key occurs twice, the later line wins.
struct DataFileSetup {
    std::optional<QString> RunStartText; // "Date time="
    std::optional<QString> CurrMinEdit;
    std::optional<QString> CurrMaxEdit;
    std::optional<QString> CurrUnitBox;  // select the item equal to it, if any
    std::optional<QString> DampingEdit;
    std::optional<QString> DampingBox;   // select the item equal to it, if any
    std::optional<QString> PotStartEdit;
    std::optional<QString> PotEndEdit;
    std::optional<QString> PotMinEdit;
    std::optional<QString> PotMaxEdit;
    std::optional<int> StartDirection;   // item 0 or 1
    std::optional<QString> SweepEdit;
    std::optional<QString> PotStepEdit;
    std::optional<QString> CyclesEdit;
    // "Technique=": the key of the technique measured with; absent for
    // cyclic voltammetry.
    std::optional<QString> Technique;
    // Every "key=value" line of the section, the key with its "=", for the
    // fields of a technique other than cyclic voltammetry.
    std::vector<std::pair<QString, QString>> Keys;
};

// The text a file's setup holds for a key ("LSV start="), the later line
// of two; nothing when it has none.
std::optional<QString> SetupValue(const DataFileSetup &setup, const QString &key);

// The lines of the "[Flags]" section, which stands before "[Info]" and
// "[Data]" when it is there (the section of that name in a description is
// text); up to the next section line.
QStringList ReadDataFileFlagLines(QByteArrayView bytes);

// Setup pass: from the line "[Setup]" on, every line is searched for each key
// anywhere in it; the value is everything after the line's first "=". The
// pass ends after the first line that contains "[".
DataFileSetup ReadDataFileSetup(QByteArrayView bytes);

// Description pass: the lines after "[Info]" up to the line that is exactly
// "[Data]" (or "[Setup]" when the setup follows the description), or to the
// end of the file, each with the backslash added on writing taken off again.
// Empty without "[Info]".
QStringList ReadDataFileDescription(QByteArrayView bytes);

struct DataFilePoints {
    // Slots 0..PointCount hold the point lines read (the last line stays in
    // the slot after the last point); the store is sized in steps of 100.
    std::vector<DataPoint> Points;
    std::int32_t PointCount = 0; // point lines read minus one, 0 when none
    // A pulse technique's sampled parts, one column each after the current
    // (DataSet::PointParts), read when asked for; in the file's unit as the
    // currents are.
    std::vector<std::vector<double>> Parts;
};

// The point lines after "[Data]": every line that is not empty.
std::size_t CountDataFilePointLines(QByteArrayView bytes);

// Point pass: every line after "[Data]" is "mV<TAB>current in the unit"
// (a time-based technique's "s<TAB>current", read when timeX; a technique
// with `parts` sampled parts has as many more TAB-separated currents);
// a line without a TAB reads as potential 0 with the whole line as current;
// an empty line is passed over.
// The points take memory in proportion to the point lines; nothing is kept
// per line of the rest of the file.
DataFilePoints ReadDataFilePoints(QByteArrayView bytes, double currentUnitFactor);
// The same, telling `progress` the bytes of the points read; false, with
// `points` untouched, when cancelled.
bool ReadDataFilePoints(QByteArrayView bytes, double currentUnitFactor, DataFilePoints &points,
                        const ProgressCallback &progress, bool timeX = false,
                        std::size_t parts = 0);

// Decimals of a time in s in a data file: the timer's 10 us.
inline constexpr int kTimeDecimals = 5;

// ---- What the main window shows around a load or save ----------------------

inline const QString kStatusLoading = QStringLiteral("Loading");
inline const QString kStatusSaving = QStringLiteral("Saving");
inline const QString kStatusWriting = QStringLiteral("Writing"); // text export

// "Cyclic voltammetry [name.rxd]", the file name without its folder.
QString DataFileCaption(const QString &path);
// Hint of BitBtnRun and caption of Label10 after a load.
QString RunStartHint(const QString &runStartText);
QString RunTimeLabel(const QString &runStartText);

// File dialog filters (Qt name filters). The save dialog's second filter,
// index kTextExportFilter, turns a save into the text export.
QStringList DataOpenFilters();
QStringList DataSaveFilters();
inline constexpr int kTextExportFilter = 1;

// The name a save dialog's answer becomes: a name typed without an extension
// gets the one of the chosen filter (".rxd" for data, ".txt" for text).
QString WithDefaultSuffix(const QString &path, const QString &suffix);
QString SavePathForFilter(const QString &path, int filterIndex);

} // namespace redox
