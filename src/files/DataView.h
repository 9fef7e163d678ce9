#pragma once

#include "measurement/DataSet.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace redox {

// Which columns the data text view shows; always in this order.
struct ViewColumns {
    bool Point = true;
    bool Cycle = true;
    bool Time = true;
    bool Potential = true;
    bool Current = true;
    bool Flags = false; // the point's flags by the "[Flags]" section's names
};

// What the view reads from the main window each time it rebuilds.
struct ViewSource {
    std::span<const DataPoint> Points;
    std::int32_t PointCount = 0;
    double MeasPeriod = 0; // s
    std::int32_t PointsPerCycle = 0;
    double CurrentUnitFactor = 1; // A per display unit
    int CurrentDigits = 0;
    double DampingFactor = 0; // display smoothing, 0..1
    QString CurrUnitBox;      // text of the selected current unit
    std::span<const std::uint8_t> Flags; // one per point; empty when none is flagged
    // The points' x is their time (s), not a potential: the time column
    // shows it, and there is no potential column.
    bool XIsTime = false;
};

// The header line: the header cells of the selected columns, ending with a
// TAB unless the current column is selected; "Flags" after them when chosen.
// It heads the text file, so the unit is written as the unit box has it
// ("uA"); the view's own header shows the "µA" of the program's texts.
QString ViewHeader(const ViewColumns &columns, const QString &unitText);

// The table of the view as one text, rows joined by "\n" without a final
// line end; "No data" when PointCount is 0.
QString ViewTable(const ViewColumns &columns, const ViewSource &source);

// The table of the data text view: one row for each of the slots
// 0..PointCount (the slots a data file lists), the cells of the selected
// columns, currents display-smoothed from slot 0 on. Rebuild takes a
// snapshot, so a run that goes on meanwhile does not change the table. Rows
// are formatted only when asked for, so a million of them cost no more to
// show than a screenful; cells the user edits are kept until the next
// rebuild and count in the row text.
class DataViewModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Column { Point, Cycle, Time, Potential, Current, Flags };

    explicit DataViewModel(QObject *parent = nullptr);

    void Rebuild(const ViewColumns &columns, const ViewSource &source);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QString &HeaderLine() const { return header_; }
    QString RowText(int row) const; // cells joined by TABs, nothing after the last
    QString TableText() const;      // every row, joined by "\n"
    QByteArray FileBytes() const;   // the header line, then every row; UTF-8, CR LF

private:
    QString cellText(int row, int column) const;
    // A cell as ASCII in at most kCellRoom bytes, or null for a current with
    // more decimals than FixedChars writes, which wideCurrentText gives.
    static constexpr int kCellRoom = 400;
    char *cellChars(char *out, int row, int column) const;
    QString wideCurrentText(int row) const;
    bool asciiRows() const;
    void appendAsciiRows(QByteArray &out, std::string_view lineEnd, bool endAfterLast) const;
    void appendRow(QString &out, int row) const;

    std::vector<Column> shown_;
    QStringList headerCells_;
    QString header_;
    bool noData_ = true;
    int rows_ = 1;
    std::vector<double> potentials_; // V
    std::vector<double> damped_;     // A, display-smoothed
    std::vector<std::uint8_t> flags_; // per row; empty when none is flagged
    double measPeriod_ = 0;
    bool xIsTime_ = false;
    std::int32_t pointsPerCycle_ = 0;
    double currentUnitFactor_ = 1;
    int currentDecimals_ = 1;
    std::unordered_map<std::int64_t, QString> edits_; // row * 8 + column
};

} // namespace redox
