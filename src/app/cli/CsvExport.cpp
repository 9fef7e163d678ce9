/*
 * Builds the comma-separated export of a saved measurement as UTF-8 bytes: one header line naming
 * each column with its unit, then one row per point in slot order. The first column is time in
 * seconds when the technique's x quantity is time, otherwise potential in mV, followed by current,
 * an optional charge column, one column per sampled part and an optional time column.
 */
#include "app/cli/CsvExport.h"

#include "common/NumberText.h"
#include "files/DataFile.h"
#include "files/TextExport.h"
#include "technique/Technique.h"
#include "technique/ca/CaCharge.h"

namespace redox::cli
{

QByteArray CsvExportBytes(const SavedMeasurement &m)
{
    // A negative PointCount counts as zero, so only the header is written.
    const std::int64_t points = std::max<std::int32_t>(m.PointCount, 0);
    QString out;
    // Room for the header and about 24 characters per row, so the string seldom has to grow while
    // rows are appended.
    out.reserve(qsizetype(32 + 24 * points));
    // Without a technique the first column is always potential.
    const bool timed = m.Method && m.Method->X().quantity == XQuantity::Time;
    const bool withCharge = ExportsCharge(m);
    // Charge is computed only when it is exported; otherwise the vector stays empty and is never
    // indexed.
    const std::vector<double> charge =
        withCharge ? CaCharge(m.Points, m.PointCount) : std::vector<double>();
    out.append(timed ? QStringLiteral("t/s,I/") : QStringLiteral("E/mV,I/"));
    out.append(m.Parameters.CurrUnitBox);
    if (withCharge)
        out.append(QStringLiteral(",Q/") + ChargeUnitOf(m.Parameters.CurrUnitBox));
    if (m.Method)
        for (const SampledPart &part : m.Method->SampledParts())
            out.append(u',' + QLatin1String(part.caption) + u'/' + m.Parameters.CurrUnitBox);
    const bool withTime = ExportsTime(m);
    if (withTime)
        out.append(QStringLiteral(",t/s"));
    out.append(u'\n');
    for (std::int64_t slot = 0; slot < points; ++slot) {
        const DataPoint point = PointAt(m.Points, slot);
        // Potential is held in volts and written in mV: 0.25 V prints as 250 with PotentialDigits
        // decimals.
        out.append(timed ? FixedText(point.Potential, kTimeDecimals)
                         : FixedText(point.Potential * 1000, m.PotentialDigits));
        out.append(u',');
        // Dividing by CurrentUnitFactor gives the current in the header's unit, with two more
        // decimals than the data file uses.
        out.append(FixedText(point.Current / m.CurrentUnitFactor, m.CurrentDigits + 2));
        if (withCharge) {
            out.append(u',');
            out.append(FixedText(charge[std::size_t(slot)] / m.CurrentUnitFactor,
                                 m.CurrentDigits + 4));
        }
        // Each vector in m.Parts adds one value per row, read for this slot by PartAt.
        for (const std::vector<double> &part : m.Parts) {
            out.append(u',');
            out.append(FixedText(PartAt(part, slot) / m.CurrentUnitFactor, m.CurrentDigits + 2));
        }
        if (withTime) {
            out.append(u',');
            out.append(FixedText(ExportTime(m, slot), kTimeDecimals));
        }
        out.append(u'\n');
    }
    return out.toUtf8();
}

} // namespace redox::cli
