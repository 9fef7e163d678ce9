/*
 * Lays out the study's results as fixed-pitch text. First comes a table of the anodic and cathodic
 * line fits, then a two-column block of D, k0 and the cell constants with their basis, then one
 * note line per file with notes. AlignedColumns pads each cell to its column's widest cell plus
 * two spaces. Number and WithError turn values that are not finite into empty cells, so a missing
 * fit leaves a gap.
 */
#include "study/ui/StudyResultsColumns.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// NaN or infinity gives an empty cell.
QString Number(double value, char format, int precision)
{
    return std::isfinite(value) ? QString::number(value, format, precision) : QString();
}

// "value ± error", or what there is of it.
QString WithError(double value, double error, char format, int precision)
{
    // The error always has two significant digits. If either part is empty, the value alone is
    // given, which may itself be empty.
    const QString v = Number(value, format, precision);
    const QString e = Number(error, 'g', 2);
    return v.isEmpty() || e.isEmpty() ? v : v + QStringLiteral(" ± ") + e;
}

} // namespace

QString AlignedColumns(const std::vector<QStringList> &rows)
{
    // Rows may have different numbers of cells; widths grows to the longest row.
    std::vector<qsizetype> widths;
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (qsizetype(widths.size()) <= i)
                widths.push_back(0);
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], row[i].size());
        }
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        // The last cell of a row is not padded, so lines carry no trailing spaces. For example, a
        // widest cell of 9 characters pads that column to 11.
        for (qsizetype i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[std::size_t(i)] + 2)
                                       : row[i];
        text += line + u'\n';
    }
    return text;
}

QString StudyResultsColumns(const StudyResults &s, const CellConstants &c)
{
    // A line that was not fitted gives an empty cell whatever the quantity.
    const auto fit = [](const std::optional<LineFit> &f, auto value) {
        return f ? value(*f) : QString();
    };
    // Anodic then cathodic, matching the header's column order.
    const std::optional<LineFit> *lines[] = {&s.anodic, &s.cathodic};
    std::vector<QStringList> table = {{QString(), QStringLiteral("ipa vs √v"),
                                       QStringLiteral("ipc vs √v")}};
    const auto row = [&](const QString &name, auto value) {
        QStringList cells{name};
        for (const auto *line : lines)
            cells << fit(*line, value);
        table.push_back(cells);
    };
    // Fits are held in A; the 1e6 shows them in µA.
    row(QStringLiteral("Slope / µA (V/s)^-1/2"), [](const LineFit &f) {
        return WithError(f.slope * 1e6, f.slopeError * 1e6, 'g', 5);
    });
    row(QStringLiteral("Intercept / µA"), [](const LineFit &f) {
        return WithError(f.intercept * 1e6, f.interceptError * 1e6, 'g', 4);
    });
    row(QStringLiteral("Slope through 0"), [](const LineFit &f) {
        return WithError(f.originSlope * 1e6, f.originSlopeError * 1e6, 'g', 5);
    });
    // D is taken from the results themselves, not from the line fits.
    table.push_back({QStringLiteral("D / cm²/s"), Number(s.diffusionAnodic, 'e', 3),
                     Number(s.diffusionCathodic, 'e', 3)});
    QString text = AlignedColumns(table);

    // Names the direction D came from, and whether it was chosen or taken from the form in the
    // bulk.
    QString from = QStringLiteral("from the %1 (%2) peaks, line through 0")
                       .arg(s.anodicForward ? QStringLiteral("anodic") : QStringLiteral("cathodic"),
                            s.directionChosen ? QStringLiteral("chosen") : QStringLiteral("bulk"));
    if (s.diffusionOnCurve)
        from += QStringLiteral(", each peak over its height on the working curve against a "
                               "reversible linear-sweep peak");
    QString basis = QStringLiteral("mean of %1 speeds").arg(s.rateConstantSpeeds);
    if (s.workingCurve)
        basis += QStringLiteral(", ψ from the working curve the cell model computes for each "
                                "file's staircase");
    if (s.knownDiffusion)
        basis += QStringLiteral(", with the D given");
    // A second, separately aligned block, so its first column is as wide as its own labels, not
    // the table's.
    text += u'\n' + AlignedColumns({
                        {QStringLiteral("D / cm²/s"),
                         WithError(s.diffusion, s.diffusionError, 'e', 3)},
                        {QString(), from},
                        {QStringLiteral("k0 / cm/s"), Number(s.rateConstant, 'g', 3)},
                        {QString(), basis},
                        {QStringLiteral("n"), QString::number(c.electrons)},
                        {QStringLiteral("Area / cm²"), QString::number(c.area)},
                        {QStringLiteral("Concentration / mM"),
                         QString::number(c.concentration / kMolPerCm3PerMilliMolar)},
                        {QStringLiteral("Temperature / K"), QString::number(c.temperature)},
                    });
    for (std::size_t i = 0; i < s.uses.size(); ++i)
        if (!s.uses[i].notes.isEmpty())
            text += QStringLiteral("\nNote: %1: %2")
                        .arg(s.files.value(qsizetype(i)), s.uses[i].notes.join(QStringLiteral("; ")));
    return text;
}

} // namespace redox
