/*
 * Turns the rows of another instrument's export into a measurement file, and holds the shared
 * steps the export readers use along the way: deciding the decimal mark, reading rows by a layout,
 * refusing rows that are no cyclic voltammogram, and deriving the setup from the data. The median
 * potential step drives both the noise margin of the turn count and the sweep speed. The turns
 * give the start direction and, when there is no scan column, the cycle count.
 */
#include "files/exports/ImportedRun.h"

#include "common/NumberText.h"
#include "common/TextFile.h"
#include "measurement/RunPlan.h"
#include "measurement/SweepLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace redox
{

namespace
{

// Smaller potential differences are one potential written twice.
constexpr double kSamePotential = 1e-9; // V

// Median takes its argument by value because nth_element reorders it. For an even count it returns
// the upper middle value: {1, 2, 3, 4} gives 3. An empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The typical potential step: the median of the changes between points.
double MedianStep(const std::vector<DataPoint> &points)
{
    // Repeated potentials are left out so that several readings per step do not pull the median
    // step down to zero.
    std::vector<double> steps;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (const double d = std::abs(points[i].Potential - points[i - 1].Potential);
            d > kSamePotential)
            steps.push_back(d);
    return Median(std::move(steps));
}

// The time one step lasts: the median time between the points where the
// potential changes, so that several readings per step count once.
std::optional<double> TimePerStep(const ExportRows &rows)
{
    // Times that are not one per point cannot be paired with the potentials, so there is no time
    // per step.
    if (rows.Times.size() != rows.Points.size())
        return std::nullopt;
    std::vector<double> spans;
    std::optional<double> lastChange;
    for (std::size_t i = 1; i < rows.Points.size(); ++i) {
        // Spans run from one potential change to the next. Potentials 0, 0, 0.01, 0.01, 0.02 at
        // times 0 to 4 change at times 2 and 4, giving a single span of 2 s. The first change only
        // starts the clock.
        if (std::abs(rows.Points[i].Potential - rows.Points[i - 1].Potential) <= kSamePotential)
            continue;
        if (lastChange)
            spans.push_back(rows.Times[i] - *lastChange);
        lastChange = rows.Times[i];
    }
    const double time = Median(std::move(spans));
    // Fewer than two changes leave no spans, and a median of 0 gives nothing. The same holds for
    // times that run backwards or are not numbers, so the caller falls back to the header's sweep
    // speed.
    if (!(time > 0))
        return std::nullopt;
    return time;
}

struct Turns {
    int count = 0;
    int firstDirection = 0; // +1 up, -1 down, 0 never moved
};

// Returns of the sweep, each counted once the potential has come back more
// than a few steps from its extreme, so that a measured potential's noise
// is no return.
Turns CountTurns(const std::vector<DataPoint> &points, double step)
{
    // The margin is two and a half median steps. With a 10 mV step, the potential must first leave
    // the start by more than 25 mV to set a direction, and then come back more than 25 mV from its
    // extreme to count as a turn.
    const double margin = 2.5 * step;
    Turns turns;
    int direction = 0;
    double extreme = points.empty() ? 0 : points.front().Potential;
    for (const DataPoint &p : points) {
        const double e = p.Potential;
        if (direction == 0) {
            if (std::abs(e - extreme) > margin) {
                direction = e > extreme ? 1 : -1;
                turns.firstDirection = direction;
                extreme = e;
            }
            continue;
        }
        // Moving further in the current direction only pushes the extreme along. Moving back by no
        // more than the margin changes nothing.
        if ((e - extreme) * direction > 0) {
            extreme = e;
        } else if ((extreme - e) * direction > margin) {
            ++turns.count;
            direction = -direction;
            extreme = e;
        }
    }
    return turns;
}

// Counts runs of equal values, not distinct values: scans 1, 1, 2, 2, 1 give 3.
int ScanCount(const std::vector<double> &scans)
{
    int count = scans.empty() ? 0 : 1;
    for (std::size_t i = 1; i < scans.size(); ++i)
        if (scans[i] != scans[i - 1])
            ++count;
    return count;
}

// A number as the setup writes it: no exponent, no trailing zeros.
QString SetupNumber(double value, int decimals)
{
    // Trailing zeros are trimmed only after a decimal point, so "2.500" becomes "2.5" and
    // "100.000" becomes "100", while "100" stays as it is. A "-0" left after trimming is written
    // "0".
    QString text = FixedText(value, decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The unit whose numbers for the largest current lie between 1 and 1000.
int CurrentUnitFor(const std::vector<DataPoint> &points)
{
    // All-zero currents give unit 0. Otherwise the unit climbs while the largest magnitude reaches
    // the next unit's factor, stopping at the last entry of CurrentUnitNames.
    double largest = 0;
    for (const DataPoint &p : points)
        largest = std::max(largest, std::abs(p.Current));
    int unit = 0;
    while (unit + 1 < int(std::size(CurrentUnitNames)) && largest >= CurrentUnitFactorOf(unit + 1))
        ++unit;
    return unit;
}

} // namespace

bool DecimalCommaFrom(const QStringList &lines, int from, QChar delimiter)
{
    // Cells delimited by commas cannot also use the comma as their decimal mark.
    if (delimiter == u',')
        return false;
    for (int i = from; i < int(lines.size()); ++i) {
        const QString &line = lines[i];
        // Lines without digits, such as headings or units, are skipped. The first line with a
        // digit decides: "1,5<TAB>2,3" gives true, while "1.5<TAB>2.3" and "1,234.5" give false.
        if (std::none_of(line.begin(), line.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        return line.contains(u',') && !line.contains(u'.');
    }
    return false;
}

std::optional<QString> ReadExportRows(const QStringList &lines, const RowsLayout &layout,
                                      ExportRows &rows)
{
    const ColumnChoice &c = layout.Columns;
    // A layout whose end lies past the file stops at the file's last line.
    const int to = std::min(layout.To, int(lines.size()));
    for (int i = layout.From; i < to; ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QStringList cells = SplitCells(lines[i], layout.Delimiter);
        const auto cell = [&](int column) {
            return column >= 0 && column < int(cells.size()) ? cells[column] : QString();
        };
        // An empty or missing chosen cell skips the row before any number is read, so a short or
        // partial row is passed over rather than refusing the file.
        bool gap = false;
        for (const int column : {c.Potential, c.Current, c.Time, c.Scan})
            if (column >= 0 && cell(column).isEmpty())
                gap = true;
        if (gap)
            continue;
        double values[4] = {};
        const int columns[4] = {c.Potential, c.Current, c.Time, c.Scan};
        // Columns that were not chosen keep the value 0 and are never parsed.
        for (int k = 0; k < 4; ++k) {
            if (columns[k] < 0)
                continue;
            const std::optional<double> value =
                ReadCellNumber(cell(columns[k]), layout.DecimalComma);
            if (!value)
                return QStringLiteral("line %1 holds \"%2\" where a number belongs")
                    .arg(i + 1)
                    .arg(cell(columns[k]));
            values[k] = *value;
        }
        // The ToBase factors turn the cells into V, A and s. Scan values are kept exactly as
        // written, because only changes between them count.
        rows.Points.push_back(
            {values[0] * c.PotentialMeaning.ToBase, values[1] * c.CurrentMeaning.ToBase});
        if (c.Time >= 0)
            rows.Times.push_back(values[2] * c.TimeMeaning.ToBase);
        if (c.Scan >= 0)
            rows.Scans.push_back(values[3]);
        rows.LineNumbers.push_back(i + 1);
        // Reading stops one point past MaxRunPoints, which is enough for RunRefusal to see the
        // excess without reading the rest.
        if (rows.Points.size() > std::size_t(MaxRunPoints))
            break;
    }
    return std::nullopt;
}

std::optional<QString> RunRefusal(const ExportRows &rows)
{
    // The checks run in order: too few points, then too many, then no turn. The first one that
    // applies gives the reason.
    if (rows.Points.size() < 3)
        return QStringLiteral("it holds fewer than three points");
    if (rows.Points.size() > std::size_t(MaxRunPoints))
        return QStringLiteral("it holds more than the %1 points one measurement can have")
            .arg(MaxRunPoints);
    if (CountTurns(rows.Points, MedianStep(rows.Points)).count == 0)
        return QStringLiteral("its potential never turns, so it holds no cyclic voltammogram");
    return std::nullopt;
}

LoadedDataFile ImportedFile(ExportRows &&rows, const ExportFacts &facts)
{
    LoadedDataFile file;
    const std::vector<DataPoint> &points = rows.Points;
    const double step = MedianStep(points);
    const Turns turns = CountTurns(points, step);
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(),
        [](const DataPoint &a, const DataPoint &b) { return a.Potential < b.Potential; });
    const int unit = CurrentUnitFor(points);
    const double unitFactor = CurrentUnitFactorOf(unit);
    const auto [least, most] = std::minmax_element(
        points.begin(), points.end(),
        [](const DataPoint &a, const DataPoint &b) { return a.Current < b.Current; });

    DataFileSetup &s = file.Setup;
    s.RunStartText = facts.RunStartText;
    s.CurrUnitBox = QLatin1String(CurrentUnitNames[unit]);
    // The current limits are the extremes rounded outward to whole units: -3.2 and 7.1 in the
    // chosen unit give "-4" and "8".
    s.CurrMinEdit = SetupNumber(std::floor(least->Current / unitFactor), 0);
    s.CurrMaxEdit = SetupNumber(std::ceil(most->Current / unitFactor), 0);
    s.PotStartEdit = SetupNumber(points.front().Potential * 1000, 6);
    s.PotEndEdit = SetupNumber(points.back().Potential * 1000, 6);
    s.PotMinEdit = SetupNumber(low->Potential * 1000, 6);
    s.PotMaxEdit = SetupNumber(high->Potential * 1000, 6);
    // Only an upward first move gives 1. A downward move, or a potential that never left the
    // margin, gives 0.
    s.StartDirection = turns.firstDirection > 0 ? 1 : 0;
    s.PotStepEdit = SetupNumber(step * 1000, 6);
    // A time per step from the time column overrides the header's speed. A 0.002 V step every 0.02
    // s gives 0.1 V/s, written as "100".
    std::optional<double> speed = facts.SweepSpeed;
    if (const std::optional<double> time = TimePerStep(rows))
        speed = step / *time;
    if (speed)
        s.SweepEdit = SetupNumber(*speed * 1000, 6);
    // Without a scan column, the cycles are half the turns rounded up, and at least one: 3 turns
    // give 2, 4 turns give 2, 0 turns give 1.
    const int cycles =
        rows.Scans.empty() ? std::max(1, (turns.count + 1) / 2) : ScanCount(rows.Scans);
    s.CyclesEdit = QString::number(cycles);

    file.Description << QStringLiteral("Imported from a %1.").arg(facts.Format);

    // As after a run, the slot after the last point holds a copy of it.
    const std::size_t count = points.size();
    // The storage is the next multiple of 100 above the count, so there is always a slot for the
    // copy. 250 points give 300 slots, and 200 points also give 300.
    file.Points.Points.reserve((count / 100 + 1) * 100);
    for (const DataPoint &p : points)
        file.Points.Points.push_back({p.Potential, p.Current / unitFactor});
    file.Points.Points.push_back(file.Points.Points.back());
    file.Points.Points.resize((count / 100 + 1) * 100);
    // The point count is the true count, not the padded size.
    file.Points.PointCount = std::int32_t(count);
    // The times are moved out only here, after TimePerStep has read them. Moving them earlier
    // would leave it no times and lose the derived sweep speed.
    file.PointTimes = std::move(rows.Times);
    file.SampledAtStepEnd = facts.SampledAtStepEnd;
    file.Imported = true;
    return file;
}

std::optional<QStringList> ExportLines(const QByteArray &bytes)
{
    // A zero byte is taken to mean the bytes are not text, so they give no lines.
    if (bytes.contains('\0'))
        return std::nullopt;
    return SplitLines(DecodeText(bytes));
}

} // namespace redox
