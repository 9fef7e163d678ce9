#include "study/ScanRateStudy.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace redox
{

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::optional<LineFit> PeakLine(const std::vector<StudyRow> &rows, bool anodic)
{
    std::vector<double> x, y;
    for (const StudyRow &r : rows) {
        const std::optional<PeakFit> &p = anodic ? r.Peaks.anodic : r.Peaks.cathodic;
        if (p && r.Speed > 0) {
            x.push_back(std::sqrt(r.Speed));
            y.push_back(std::abs(p->height()));
        }
    }
    return FitLine(x, y);
}

// The direction most files start in; a file without both peaks has no say.
bool AnodicForward(const std::vector<StudyRow> &rows)
{
    int votes = 0;
    for (const StudyRow &r : rows)
        if (r.Peaks.anodic && r.Peaks.cathodic)
            votes += r.Peaks.anodicFirst ? 1 : -1;
    return votes >= 0;
}

QString Number(double value, char format, int precision)
{
    return std::isfinite(value) ? QString::number(value, format, precision) : QString();
}

QString Fixed(double value, int decimals)
{
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QString();
}

} // namespace

StudyResults RunStudy(const std::vector<StudyRow> &rows, const CellConstants &constants)
{
    StudyResults s;
    s.anodic = PeakLine(rows, true);
    s.cathodic = PeakLine(rows, false);
    // Randles-Sevcik puts the peak current in proportion to the square root of
    // the speed: D comes from the line through the origin. The line with an
    // intercept stays beside it as the check that the points follow the law.
    s.diffusionAnodic = s.anodic ? DiffusionFromSlope(s.anodic->originSlope, constants) : kNaN;
    s.diffusionCathodic =
        s.cathodic ? DiffusionFromSlope(s.cathodic->originSlope, constants) : kNaN;
    s.anodicForward = AnodicForward(rows);
    const std::optional<LineFit> &forward = s.anodicForward ? s.anodic : s.cathodic;
    s.diffusion = s.anodicForward ? s.diffusionAnodic : s.diffusionCathodic;
    s.diffusionError =
        forward ? s.diffusion * DiffusionRelativeError(forward->originSlope,
                                                       forward->originSlopeError)
                : kNaN;

    double sum = 0;
    for (const StudyRow &r : rows) {
        SpeedKinetics k;
        k.nDeltaEp = NDeltaEpAt25C(constants.electrons, r.Separation(), constants.temperature);
        k.reversible = std::isfinite(k.nDeltaEp) && k.nDeltaEp < kReversibleLimit;
        k.psi = NicholsonPsi(k.nDeltaEp);
        k.rateConstant = k.psi && std::isfinite(s.diffusion) && s.diffusion > 0
                             ? RateConstantFromPsi(k.psi->value, s.diffusion, constants.electrons,
                                                   r.Speed, constants.temperature)
                             : kNaN;
        if (std::isfinite(k.rateConstant)) {
            sum += k.rateConstant;
            ++s.rateConstantSpeeds;
        }
        s.kinetics.push_back(k);
    }
    s.rateConstant = s.rateConstantSpeeds > 0 ? sum / s.rateConstantSpeeds : kNaN;
    return s;
}

QString StudyTableText(const std::vector<StudyRow> &rows, const StudyResults &results)
{
    QString text = QStringLiteral("File\tv / mV/s\tEpc / V\tEpa / V\tΔEp / mV\tipc / µA\tipa / "
                                  "µA\tψ\tk0 / cm/s\r\n");
    const auto potential = [](const std::optional<PeakFit> &p) {
        return p ? Fixed(p->potential, 4) : QString();
    };
    const auto current = [](const std::optional<PeakFit> &p) {
        return p ? Fixed(p->height() * 1e6, 4) : QString();
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StudyRow &r = rows[i];
        const SpeedKinetics *k = i < results.kinetics.size() ? &results.kinetics[i] : nullptr;
        QString psi, k0;
        if (k && k->reversible)
            k0 = kReversibleText;
        else if (k && k->psi) {
            psi = Number(k->psi->value, 'g', 3);
            k0 = Number(k->rateConstant, 'g', 3);
        }
        text += QStringList({r.File, Fixed(r.Speed * 1000, 1), potential(r.Peaks.cathodic),
                             potential(r.Peaks.anodic), Fixed(r.Separation() * 1000, 1),
                             current(r.Peaks.cathodic), current(r.Peaks.anodic), psi, k0})
                    .join(u'\t');
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString StudyResultsText(const StudyResults &s, const CellConstants &c)
{
    QString text =
        QStringLiteral("Line\tSlope / µA (V/s)^-1/2\t±\tIntercept / µA\t±\t"
                       "Slope through 0 / µA (V/s)^-1/2\t±\tD / cm²/s\r\n");
    const auto line = [&](const QString &name, const std::optional<LineFit> &fit, double d) {
        if (!fit)
            return name + QStringLiteral("\t\t\t\t\t\t\t\r\n");
        return QStringList({name, Number(fit->slope * 1e6, 'g', 5),
                            Number(fit->slopeError * 1e6, 'g', 2),
                            Number(fit->intercept * 1e6, 'g', 4),
                            Number(fit->interceptError * 1e6, 'g', 2),
                            Number(fit->originSlope * 1e6, 'g', 5),
                            Number(fit->originSlopeError * 1e6, 'g', 2), Number(d, 'e', 3)})
                   .join(u'\t') +
               QStringLiteral("\r\n");
    };
    text += line(QStringLiteral("ipa vs √v"), s.anodic, s.diffusionAnodic);
    text += line(QStringLiteral("ipc vs √v"), s.cathodic, s.diffusionCathodic);
    text += QStringLiteral("D / cm²/s\t%1\t%2\tfrom the %3 (forward) peaks, line through 0\r\n")
                .arg(Number(s.diffusion, 'e', 3), Number(s.diffusionError, 'e', 1),
                     s.anodicForward ? QStringLiteral("anodic") : QStringLiteral("cathodic"));
    text += QStringLiteral("k0 / cm/s\t%1\t\tmean of %2 speeds\r\n")
                .arg(Number(s.rateConstant, 'g', 3))
                .arg(s.rateConstantSpeeds);
    text += QStringLiteral("n\t%1\r\n").arg(c.electrons);
    text += QStringLiteral("Area / cm²\t%1\r\n").arg(c.area);
    text +=
        QStringLiteral("Concentration / mM\t%1\r\n").arg(c.concentration / kMolPerCm3PerMilliMolar);
    text += QStringLiteral("Temperature / K\t%1\r\n").arg(c.temperature);
    return text;
}

} // namespace redox
