/*
 * Fits a least-squares line of current against potential through the points between two markers.
 * Its slope is written for the analysis panel as a resistance or a conductance, followed by the
 * mean potential and mean current of the fitted points. FitLine solves the two normal equations
 * itself by Gauss-Jordan elimination. ResistanceAnalysis scales the result with one of the unit
 * tables below, and SelectedAnalysis runs the charge analysis first so that a resistance or
 * conductance text replaces it.
 */
#include "analysis/ResistanceAnalysis.h"

#include "analysis/AnalysisText.h"
#include "analysis/ChargeAnalysis.h"
#include "common/NumberText.h"

#include <algorithm>
#include <utility>

namespace redox {

namespace {

// Entries run from the largest scale to the smallest; PickAnalysisUnit chooses among them for each
// value.
constexpr std::array<AnalysisUnit, 4> kResistanceUnits{{
    {1e9, " Gohm"},
    {1e6, " Mohm"},
    {1e3, " kohm"},
    {1, " ohm"},
}};

constexpr std::array<AnalysisUnit, 5> kConductanceUnits{{
    {1, " S"},
    {1e-3, " mS"},
    {1e-6, " uS"},
    {1e-9, " nS"},
    {1e-12, " pS"},
}};

// The index must lie below both PointCount and the stored vector's size.
bool isValidPointIndex(const DataSet &data, std::int32_t index)
{
    return index >= 0 && index < data.PointCount && std::size_t(index) < data.Points.size();
}

QString scaledText(double value, const AnalysisUnit &unit)
{
    // For 50000 ohm and the kohm entry (scale 1e3), the number formatted is 50, with decimals
    // chosen from that scaled value.
    const double scaled = value / unit.scale;
    return FixedText(scaled, AnalysisDecimals(scaled)) + QLatin1String(unit.text);
}

} // namespace

std::optional<LineFit> FitLine(const DataSet &data, std::int32_t first, std::int32_t second)
{
    // Equal indices leave a single point, which fixes no line.
    if (first == second || !isValidPointIndex(data, first) || !isValidPointIndex(data, second))
        return std::nullopt;
    const std::int32_t lo = std::min(first, second);
    const std::int32_t hi = std::max(first, second);

    // Normal equations as an augmented matrix: row 0 (sum E^2, sum E, sum E*I),
    // row 1 (sum E, n, sum I).
    double m[2][3] = {{0, 0, 0}, {0, 0, 0}};
    // Every point's potential is compared with the first one's to detect a run that sits at one
    // potential.
    const double firstPotential = data.Points[std::size_t(lo)].Potential;
    bool onePotential = true;
    for (std::int32_t k = lo; k <= hi; ++k) {
        const double e = data.Points[std::size_t(k)].Potential;
        const double i = data.Points[std::size_t(k)].Current;
        m[0][0] += e * e;
        m[0][1] += e;
        m[0][2] += e * i;
        m[1][0] += e;
        m[1][1] += 1;
        m[1][2] += i;
        onePotential = onePotential && e == firstPotential;
    }
    // Rounding in the sums can leave a tiny non-zero pivot where the points
    // share one potential, which would show a meaningless huge slope.
    if (onePotential)
        return std::nullopt;

    LineFit fit;
    // n is hi - lo + 1, so at least 2 here.
    const double n = m[1][1];
    fit.meanPotential = m[1][0] / n;
    fit.meanCurrent = m[1][2] / n;

    // Gauss-Jordan with partial pivoting; of equal magnitudes the later row.
    for (int c = 0; c < 2; ++c) {
        // With two rows, column 0 compares row 1 with row 0 and takes row 1 on a tie; column 1 has
        // no later row to compare.
        int pivotRow = c;
        for (int r = c + 1; r < 2; ++r) {
            if (std::fabs(m[r][c]) >= std::fabs(m[pivotRow][c]))
                pivotRow = r;
        }
        const double pivot = m[pivotRow][c];
        // A zero pivot means the system is singular and has no unique line.
        if (pivot == 0)
            return std::nullopt;
        if (pivotRow != c) {
            for (int k = c; k < 3; ++k)
                std::swap(m[pivotRow][k], m[c][k]);
        }
        // The pivot entry itself is not rescaled, because only the entries to its right are read
        // later.
        for (int k = c + 1; k < 3; ++k)
            m[c][k] /= pivot;
        // With two rows, the other row is 1 - c. Clearing column c from it leaves the slope in
        // m[0][2] and the intercept in m[1][2].
        const int other = 1 - c;
        for (int k = c + 1; k < 3; ++k)
            m[other][k] -= m[other][c] * m[c][k];
    }
    // A slope of -0 would read as "-0.000".
    fit.slope = m[0][2] == 0 ? 0.0 : m[0][2];
    fit.intercept = m[1][2];
    return fit;
}

std::optional<QString> ResistanceAnalysis(const DataSet &data, const GraphState &graph,
                                          const QString &unitText, const AnalysisMenu &menu,
                                          std::int32_t first, std::int32_t second)
{
    // With neither item checked, no line is fitted at all.
    if (!menu.Resistanceanalysis1 && !menu.Conductanceanalysis1)
        return std::nullopt;
    const std::optional<LineFit> fit = FitLine(data, first, second);
    if (!fit)
        return std::nullopt;

    // The mean potential is shown in mV with one decimal, and the mean current in the display unit
    // with the graph's digits.
    const QString tail =
        QStringLiteral(" (Pot: ") + FixedText(fit->meanPotential * 1000, 1) +
        QStringLiteral(" mV, Curr: ") +
        FixedText(fit->meanCurrent / graph.CurrentUnitFactor, graph.CurrentDigits) + u' ' +
        unitText + u')';

    // A slope in A/V is already in siemens, so the conductance needs no inversion.
    if (menu.Conductanceanalysis1)
        return QStringLiteral(" Conductance: ") +
               scaledText(fit->slope, PickAnalysisUnit(kConductanceUnits, fit->slope)) + tail;

    // A slope of 2e-5 S gives 50000 ohm. A slope of zero gives infinity under IEEE division, which
    // the check below catches.
    const double resistance = 1 / fit->slope;
    // A flat line (or one so flat that its inverse overflows) has no finite
    // resistance.
    if (!std::isfinite(resistance))
        return QStringLiteral(" Resistance: infinite") + tail;
    return QStringLiteral(" Resistance: ") +
           scaledText(resistance, PickAnalysisUnit(kResistanceUnits, resistance)) + tail;
}

std::optional<QString> SelectedAnalysis(const DataSet &data, const SweepParameters &sweep,
                                        const GraphState &graph, const QString &unitText,
                                        const AnalysisMenu &menu, std::int32_t first,
                                        std::int32_t second)
{
    std::optional<QString> text;
    // ChargeAnalysis takes the sweep's MeasPeriod, and its text is kept only when
    // ResistanceAnalysis returns nothing.
    if (menu.Chargeanalysis1)
        text = ChargeAnalysis(data, sweep.MeasPeriod, first, second);
    if (std::optional<QString> line =
            ResistanceAnalysis(data, graph, unitText, menu, first, second))
        text = std::move(line);
    return text;
}

} // namespace redox
