/*
 * Builds the table a data view shows from a measurement. Rebuild copies the potentials and the
 * smoothed currents once, and every cell is then formatted on demand from those copies. cellChars
 * writes a cell as ASCII into a caller's buffer; only a current with more decimals than FixedChars
 * handles, or a cell the user edited, takes the QString route. Edits live in a map keyed by row
 * and column and show in the view, in TableText's tab-separated text and in FileBytes, which adds
 * the header and CR LF line ends.
 */
#include "files/DataView.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "common/LargePages.h"
#include "common/NumberText.h"
#include "files/SavedMeasurement.h"
#include "flags/FlagSection.h"
#include "graph/GraphState.h"

#include <climits>

namespace redox {

namespace {

const QString kNoData = QStringLiteral("No data");

// The unit as the program's texts write it: "uA" becomes "µA".
QString ShownUnit(const QString &unit)
{
    return unit == QLatin1String("uA") ? QStringLiteral("µA") : unit;
}

std::int64_t editKey(int row, int column)
{
    // Row times 8 plus column is distinct for every cell because shown_ holds at most six columns;
    // row 3, column 2 gives 26.
    return std::int64_t(row) * 8 + column;
}

} // namespace

QString ViewHeader(const ViewColumns &columns, const QString &unitText)
{
    QString header;
    if (columns.Point)
        header += QStringLiteral("Point\t");
    if (columns.Cycle)
        header += QStringLiteral("Cycle\t");
    if (columns.Time)
        header += QStringLiteral("Time [s]\t");
    if (columns.Potential)
        header += QStringLiteral("E [V]\t");
    if (columns.Current)
        header += QStringLiteral("i [") + unitText + u']';
    // Each column before the current brings its own trailing tab; the flags column takes a leading
    // tab only after the current, which has none.
    if (columns.Flags)
        header += columns.Current ? QStringLiteral("\tFlags") : QStringLiteral("Flags");
    return header;
}

QString ViewTable(const ViewColumns &columns, const ViewSource &source)
{
    DataViewModel model;
    model.Rebuild(columns, source);
    return model.TableText();
}

DataViewModel::DataViewModel(QObject *parent) : QAbstractTableModel(parent) {}

void DataViewModel::Rebuild(const ViewColumns &chosen, const ViewSource &source)
{
    ViewColumns columns = chosen;
    // A time-based measurement keeps its times in the potential slots, so its potential column is
    // dropped even when chosen.
    columns.Potential = chosen.Potential && !source.XIsTime;
    beginResetModel();
    shown_.clear();
    headerCells_.clear();
    if (columns.Point) {
        shown_.push_back(Column::Point);
        headerCells_ << QStringLiteral("Point");
    }
    if (columns.Cycle) {
        shown_.push_back(Column::Cycle);
        headerCells_ << QStringLiteral("Cycle");
    }
    if (columns.Time) {
        shown_.push_back(Column::Time);
        headerCells_ << QStringLiteral("Time [s]");
    }
    if (columns.Potential) {
        shown_.push_back(Column::Potential);
        headerCells_ << QStringLiteral("E [V]");
    }
    if (columns.Current) {
        shown_.push_back(Column::Current);
        headerCells_ << QStringLiteral("i [") + ShownUnit(source.CurrUnitBox) + u']';
    }
    if (columns.Flags) {
        shown_.push_back(Column::Flags);
        headerCells_ << QStringLiteral("Flags");
    }
    // The file header takes the unit as stored ("uA") and the adjusted columns, while the view's
    // header cell shows ShownUnit's form.
    header_ = ViewHeader(columns, source.CurrUnitBox);

    edits_.clear();
    potentials_.clear();
    damped_.clear();
    flags_.clear();
    measPeriod_ = source.MeasPeriod;
    xIsTime_ = source.XIsTime;
    // A measurement against time is one cycle.
    pointsPerCycle_ = source.XIsTime ? 0 : source.PointsPerCycle;
    currentUnitFactor_ = source.CurrentUnitFactor;
    // The view shows one more decimal of current than CurrentDigits; the data file writes two
    // more.
    currentDecimals_ = source.CurrentDigits + 1;

    // With no points the model has one row whose first cell reads "No data", and no cell is
    // editable.
    noData_ = source.PointCount <= 0;
    if (noData_) {
        rows_ = 1;
    } else {
        // Slots 0..PointCount make PointCount + 1 rows, capped at INT_MAX because Qt counts rows
        // in int.
        rows_ = int(std::min<std::int64_t>(std::int64_t(source.PointCount) + 1, INT_MAX));
        for (std::vector<double> *column : {&potentials_, &damped_}) {
            column->reserve(std::size_t(rows_));
            PreferLargePages(column->data(), std::size_t(rows_) * sizeof(double));
            column->resize(std::size_t(rows_));
        }
        // The smoothing runs over every row in order, from the current of
        // slot 0, so the first row shows slot 0 unsmoothed.
        double damped = PointAt(source.Points, 0).Current;
        for (int i = 0; i < rows_; ++i) {
            const DataPoint point = PointAt(source.Points, i);
            damped = SmoothStep(damped, point.Current, source.DampingFactor);
            // Potentials are copied as stored; the current unit factor is applied only when a cell
            // is formatted.
            potentials_[std::size_t(i)] = point.Potential;
            damped_[std::size_t(i)] = damped;
        }
        if (columns.Flags && !source.Flags.empty()) {
            // Flags beyond the last row are dropped, and rows beyond the last flag show an empty
            // flag cell.
            const std::size_t n = std::min(source.Flags.size(), std::size_t(rows_));
            flags_.assign(source.Flags.begin(), source.Flags.begin() + std::ptrdiff_t(n));
        }
    }
    endResetModel();
}

int DataViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataViewModel::columnCount(const QModelIndex &parent) const
{
    // One column even when none is chosen, to show "No data" or the empty rows.
    return parent.isValid() ? 0 : std::max<int>(1, int(shown_.size()));
}

QString DataViewModel::cellText(int row, int column) const
{
    if (noData_)
        return column == 0 ? kNoData : QString();
    if (column < 0 || std::size_t(column) >= shown_.size())
        return {};
    // An edit replaces the computed text of its cell until the next Rebuild clears edits_.
    const auto edit = edits_.find(editKey(row, column));
    if (edit != edits_.end())
        return edit->second;

    char chars[kCellRoom];
    // cellChars returns null only for a current with more decimals than FixedChars handles;
    // wideCurrentText formats that one as a QString.
    if (const char *end = cellChars(chars, row, column))
        return QString::fromLatin1(chars, end - chars);
    return wideCurrentText(row);
}

QString DataViewModel::wideCurrentText(int row) const
{
    return FixedText(damped_[std::size_t(row)] / currentUnitFactor_, currentDecimals_);
}

// A cell's own text as ASCII, so that copying or writing a million rows
// makes no string for each cell.
char *DataViewModel::cellChars(char *out, int row, int column) const
{
    const std::size_t i = std::size_t(row);
    auto fixed = [out](double value, int decimals) { return FixedChars(out, value, decimals); };
    switch (shown_[std::size_t(column)]) {
    case Column::Point:
        return std::to_chars(out, out + kCellRoom, row).ptr;
    // With 100 points per cycle, row 98 gives 99 / 100 + 1 = 1 and row 99 gives 100 / 100 + 1 = 2:
    // the count moves on at the row whose number plus one is a multiple of pointsPerCycle_.
    case Column::Cycle:
        // Without steps between the vertex potentials there is no cycle to
        // count: every row belongs to the first.
        return std::to_chars(out, out + kCellRoom,
                             pointsPerCycle_ > 0 ? (std::int64_t(row) + 1) / pointsPerCycle_ + 1
                                                 : std::int64_t(1))
            .ptr;
    case Column::Time: {
        // A period the sweep edits accept is finite, but a long one times a
        // late row need not be; such a time is shown as the longest there is
        // rather than as "inf".
        const double time = xIsTime_ && i < potentials_.size() ? potentials_[i]
                                                               : double(row) * measPeriod_;
        // Three decimals of a second; a time-based measurement shows its stored x value, any other
        // the row number times the measuring period.
        return fixed(std::isfinite(time) ? time : std::numeric_limits<double>::max(), 3);
    }
    case Column::Potential:
        // Potentials are held in volts, matching the "E [V]" header, and are shown with three
        // decimals.
        return fixed(potentials_[i], 3);
    case Column::Current:
        if (currentDecimals_ > kFixedCharsMaxDecimals)
            return nullptr;
        return fixed(damped_[i] / currentUnitFactor_, currentDecimals_);
    case Column::Flags:
        return i < flags_.size() ? FlagSectionNames(out, flags_[i]) : out;
    }
    return out;
}

QVariant DataViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cellText(index.row(), index.column());
}

bool DataViewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only shown columns of a model with data accept an edit; the edited text is kept as typed and
    // is not checked as a number.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    edits_[editKey(index.row(), index.column())] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags DataViewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!noData_ && std::size_t(index.column()) < shown_.size())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers are the row numbers from 0, the same numbers as the Point column.
    if (orientation == Qt::Vertical)
        return section;
    return section < headerCells_.size() ? headerCells_[section] : QString();
}

void DataViewModel::appendRow(QString &out, int row) const
{
    if (noData_) {
        out.append(kNoData);
        return;
    }
    for (std::size_t c = 0; c < shown_.size(); ++c) {
        if (c > 0)
            out.append(u'\t');
        // The map lookup is skipped when nothing was edited, so an unedited copy of many rows
        // costs no search per cell.
        if (!edits_.empty()) {
            const auto edit = edits_.find(editKey(row, int(c)));
            if (edit != edits_.end()) {
                out.append(edit->second);
                continue;
            }
        }
        char chars[kCellRoom];
        if (const char *end = cellChars(chars, row, int(c)))
            out.append(QLatin1StringView(chars, end - chars));
        else
            out.append(wideCurrentText(row));
    }
}

QString DataViewModel::RowText(int row) const
{
    QString out;
    appendRow(out, row);
    return out;
}

// Without edits every cell is ASCII: the rows go into one byte buffer, into
// room made beforehand, and become text in one conversion at the end.
bool DataViewModel::asciiRows() const
{
    // Edits may hold any characters, a wide current needs QString, and the no-data row is text, so
    // each of these sends the rows through appendRow.
    return !noData_ && edits_.empty() && currentDecimals_ <= kFixedCharsMaxDecimals;
}

void DataViewModel::appendAsciiRows(QByteArray &out, std::string_view lineEnd,
                                    bool endAfterLast) const
{
    // The most one row can take: every cell at full room with its separator, plus two bytes for
    // the CR LF that FileBytes passes.
    const qsizetype rowRoom = qsizetype(shown_.size()) * (kCellRoom + 1) + 2;
    qsizetype used = out.size();
    // A first guess of 8 + 10 bytes per column per row: 3 columns over 1000 rows reserve 38000
    // bytes plus one row's worst case; the loop grows the buffer by half when less than that worst
    // case is left.
    out.resize(used + qsizetype(rows_) * qsizetype(8 + 10 * shown_.size()) + rowRoom);
    PreferLargePages(out.data() + used, std::size_t(out.size() - used));
    for (int row = 0; row < rows_; ++row) {
        if (out.size() - used < rowRoom) {
            out.resize(used + used / 2 + rowRoom);
            PreferLargePages(out.data(), std::size_t(out.size()));
        }
        char *const start = out.data() + used;
        char *p = start;
        for (std::size_t c = 0; c < shown_.size(); ++c) {
            if (c > 0)
                *p++ = '\t';
            p = cellChars(p, row, int(c));
        }
        // endAfterLast decides whether the last row also takes lineEnd; FileBytes asks for it, so
        // every line of the file ends with CR LF.
        if (endAfterLast || row + 1 < rows_) {
            std::memcpy(p, lineEnd.data(), lineEnd.size());
            p += lineEnd.size();
        }
        used += p - start;
    }
    // The unused room is dropped, so the size is exactly the bytes written.
    out.truncate(used);
}

QString DataViewModel::TableText() const
{
    if (asciiRows()) {
        // Each row is written as bytes beside the text and widened onto its
        // end (Qt widens Latin-1 many characters at a time), into room made
        // beforehand: one pass, one text.
        constexpr std::size_t maxColumns = 6;
        // One row's worst case for the six columns there can be, each at full room with its
        // separator, plus the newline.
        char row[maxColumns * (kCellRoom + 1) + 1];
        QString text;
        text.reserve(qsizetype(rows_) * qsizetype(8 + 10 * shown_.size()));
        PreferLargePages(text.data(), std::size_t(text.capacity()) * sizeof(QChar));
        for (int r = 0; r < rows_; ++r) {
            char *p = row;
            for (std::size_t c = 0; c < shown_.size(); ++c) {
                if (c > 0)
                    *p++ = '\t';
                p = cellChars(p, r, int(c));
            }
            // Rows are joined with LF and the last takes none, so the text ends with the last
            // row's last cell.
            if (r + 1 < rows_)
                *p++ = '\n';
            text.append(QLatin1StringView(row, p - row));
        }
        return text;
    }
    // Each row goes through appendRow, cell by cell, for edits, wide currents and the no-data row
    // alike.
    QString out;
    out.reserve(qsizetype(rows_) * qsizetype(8 + 10 * shown_.size()));
    for (int row = 0; row < rows_; ++row) {
        if (row > 0)
            out.append(u'\n');
        appendRow(out, row);
    }
    return out;
}

QByteArray DataViewModel::FileBytes() const
{
    if (asciiRows()) {
        // The header is converted to UTF-8; the rows after it are ASCII, which UTF-8 leaves byte
        // for byte as they are.
        QByteArray bytes = header_.toUtf8();
        bytes.append("\r\n");
        appendAsciiRows(bytes, "\r\n", true);
        return bytes;
    }
    QString out;
    // Every row, the last one included, ends with CR LF, as in the ASCII path above.
    out.reserve(header_.size() + qsizetype(rows_) * qsizetype(10 + 10 * shown_.size()));
    out.append(header_);
    out.append(u"\r\n");
    for (int row = 0; row < rows_; ++row) {
        appendRow(out, row);
        out.append(u"\r\n");
    }
    return out.toUtf8();
}

} // namespace redox
