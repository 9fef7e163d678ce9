#include "files/TextExport.h"

#include "common/NumberText.h"
#include "common/TextFile.h"

namespace redox {

QByteArray TextExportBytes(const MeasurementText &m)
{
    const ParameterTexts &p = m.Parameters;
    const std::int64_t points = std::max<std::int32_t>(m.PointCount, 0);

    QStringList head;
    head << QStringLiteral("Cyclic voltammetry");
    head << m.Description;
    head << QStringLiteral("Current: ") + p.CurrMinEdit + QStringLiteral(" .. ") + p.CurrMaxEdit +
                u' ' + p.CurrUnitBox;
    head << QStringLiteral("Damping: ") + p.DampingEdit + u' ' + p.DampingBox;
    head << QStringLiteral("Potential start: ") + p.PotStartEdit + QStringLiteral(" mV");
    head << QStringLiteral("Potential end: ") + p.PotEndEdit + QStringLiteral(" mV");
    head << QStringLiteral("Potential min: ") + p.PotMinEdit + QStringLiteral(" mV");
    head << QStringLiteral("Potential max: ") + p.PotMaxEdit + QStringLiteral(" mV");
    head << (p.StartDirection == 0 ? QStringLiteral("Start direction: start-Min")
                                   : QStringLiteral("Start direction: Start-Max"));
    head << QStringLiteral("Sweep speed: ") + p.SweepEdit + QStringLiteral(" mV/s");
    head << QStringLiteral("Potential step: ") + p.PotStepEdit + QStringLiteral(" mV");
    head << QStringLiteral("Number of cycles: ") + p.CyclesEdit;
    head << QStringLiteral("Point\tPotential\tCurrent");
    head << QStringLiteral("\tmV\t") + p.CurrUnitBox;

    QString out;
    out.reserve(qsizetype(1024 + 64 * m.Description.size() + 32 * points));
    for (const QString &line : head) {
        out.append(line);
        out.append(u"\r\n");
    }

    const int potentialDecimals = m.PotentialDigits + 1;
    const int currentDecimals = m.CurrentDigits + 1;
    for (std::int64_t slot = 0; slot < points; ++slot) {
        const DataPoint point = PointAt(m.Points, slot);
        out.append(QString::number(slot));
        out.append(u'\t');
        out.append(FixedText(point.Potential * 1000, potentialDecimals));
        out.append(u'\t');
        out.append(FixedText(point.Current / m.CurrentUnitFactor, currentDecimals));
        out.append(u"\r\n");
    }
    return out.toUtf8();
}

bool FileWriteText(const QString &path, const MeasurementText &m, QString *error)
{
    return WriteFileAtomic(path, TextExportBytes(m), error);
}

} // namespace redox
