/*
 * Studies one couple across files at several sweep speeds. UseOf first decides, row by row, which
 * peaks count and notes the rest. PeakLine then fits each direction's peak magnitudes against
 * sqrt(v), and D comes from the slope through the origin of the forward direction, which is chosen
 * by option or by a vote. Each row then gets its kinetics: psi from its own staircase's working
 * curve, or from Nicholson's table when it has no staircase. D is read again from the heights
 * corrected by their working-curve ratios, and k0 is averaged over the speeds. The uses, files and
 * kinetics vectors run parallel to the rows, and the two text functions format the result as
 * tab-separated text.
 */
#include "study/ScanRateStudy.h"

#include "study/WorkingCurve.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace redox
{

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Reads uses[i] for each row, so uses must be at least as long as rows. A row counts only when it
// has the peak, a positive speed (so sqrt is defined) and a use flag for that direction.
std::optional<LineFit> PeakLine(const std::vector<StudyRow> &rows, const std::vector<RowUse> &uses,
                                bool anodic)
{
    std::vector<double> x, y;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StudyRow &r = rows[i];
        const std::optional<PeakFit> &p = anodic ? r.Peaks.anodic : r.Peaks.cathodic;
        if (p && r.Speed > 0 && (anodic ? uses[i].anodic : uses[i].cathodic)) {
            x.push_back(std::sqrt(r.Speed));
            // Magnitudes, so cathodic peaks with negative heights lie on a rising line just as
            // anodic ones do.
            y.push_back(std::abs(p->height()));
        }
    }
    return FitLine(x, y);
}

// The form most files hold in the bulk: its wave gives D, as Randles-Sevcik
// with the bulk concentration has it. A file without a peak in use has no say.
bool AnodicForward(const std::vector<StudyRow> &rows, const std::vector<RowUse> &uses)
{
    int votes = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (uses[i].anodic || uses[i].cathodic)
            votes += rows[i].ReducedInBulk ? 1 : -1;
    // Rows with no peak in use never vote. A tie, including no votes at all, goes to the anodic
    // peaks.
    return votes >= 0;
}

bool ClearOfNoise(const StudyRow &r, const PeakFit &p)
{
    // For example, with 0.05 µA rms noise the floor is 0.5 µA, and a peak 0.4 µA high fails even
    // if its current stands far from the median.
    const double floor = kPeakToNoise * r.Noise;
    return std::abs(p.height()) > floor && std::abs(p.current - r.MedianCurrent) > floor;
}

QString Microamperes(double amperes)
{
    // Three significant digits, so 1.234e-7 A reads "0.123 µA".
    return QString::number(amperes * 1e6, 'g', 3) + QStringLiteral(" µA");
}

// Which peaks of row `i` count, and the notes on those that do not.
RowUse UseOf(const std::vector<StudyRow> &rows, std::size_t i, const StudyOptions &options)
{
    const StudyRow &r = rows[i];
    RowUse use;
    // Only earlier rows are checked, so the first file at a speed keeps its peaks and each later
    // one loses both. The tolerance is relative to this row's speed, so two zero speeds match only
    // when they are exactly equal.
    for (std::size_t k = 0; k < i; ++k)
        if (std::abs(rows[k].Speed - r.Speed) <= 1e-9 * std::abs(r.Speed)) {
            use.notes << QStringLiteral("same sweep speed as %1: left out").arg(rows[k].File);
            return use;
        }
    if (!r.Peaks.anodic && !r.Peaks.cathodic) {
        use.notes << QStringLiteral("no peak");
        return use;
    }
    const bool anodicClear = r.Peaks.anodic && ClearOfNoise(r, *r.Peaks.anodic);
    const bool cathodicClear = r.Peaks.cathodic && ClearOfNoise(r, *r.Peaks.cathodic);
    // Both peaks missing was handled above, so reaching here means every peak present is below the
    // noise floor.
    if (!anodicClear && !cathodicClear) {
        use.notes << QStringLiteral("pure noise: no peak stands clear of the noise (%1 rms): left "
                                    "out")
                         .arg(Microamperes(r.Noise));
        return use;
    }
    // Checks in order: missing, then noisy, then flagged. Each failure adds one note and returns
    // false. A flagged peak taken because of useFlaggedPeaks still gets its note.
    const auto judge = [&](const std::optional<PeakFit> &peak, bool clear, bool flagged,
                           const QString &name, const QString &direction) {
        if (!peak) {
            use.notes << QStringLiteral("no %1 peak").arg(direction);
            return false;
        }
        if (!clear) {
            use.notes << QStringLiteral("%1 does not stand clear of the noise (%2 rms): left out")
                             .arg(name, Microamperes(r.Noise));
            return false;
        }
        if (flagged) {
            use.notes << (options.useFlaggedPeaks
                              ? QStringLiteral("%1 read from flagged points").arg(name)
                              : QStringLiteral("%1 read from flagged points: left out").arg(name));
            return options.useFlaggedPeaks;
        }
        return true;
    };
    use.anodic = judge(r.Peaks.anodic, anodicClear, r.AnodicFlagged, QStringLiteral("Epa"),
                       QStringLiteral("anodic"));
    use.cathodic = judge(r.Peaks.cathodic, cathodicClear, r.CathodicFlagged, QStringLiteral("Epc"),
                         QStringLiteral("cathodic"));
    return use;
}

QString Number(double value, char format, int precision)
{
    // Non-finite values become empty cells rather than "nan" or "inf".
    return std::isfinite(value) ? QString::number(value, format, precision) : QString();
}

QString Fixed(double value, int decimals)
{
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QString();
}

} // namespace

StudyResults RunStudy(const std::vector<StudyRow> &rows, const CellConstants &constants,
                      const StudyOptions &options)
{
    StudyResults s;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each row's use is judged against all rows before it, and every later step reads s.uses
        // by the row index.
        s.uses.push_back(UseOf(rows, i, options));
        s.files << rows[i].File;
    }
    s.anodic = PeakLine(rows, s.uses, true);
    s.cathodic = PeakLine(rows, s.uses, false);
    // Randles-Sevcik puts the peak current in proportion to the square root of
    // the speed: D comes from the line through the origin. The line with an
    // intercept stays beside it as the check that the points follow the law.
    s.diffusionAnodic = s.anodic ? DiffusionFromSlope(s.anodic->originSlope, constants) : kNaN;
    s.diffusionCathodic =
        s.cathodic ? DiffusionFromSlope(s.cathodic->originSlope, constants) : kNaN;
    s.directionChosen = options.anodicGivesDiffusion.has_value();
    // An explicit option always wins over the vote, and directionChosen records which of the two
    // decided.
    s.anodicForward = options.anodicGivesDiffusion.value_or(AnodicForward(rows, s.uses));
    const std::optional<LineFit> &forward = s.anodicForward ? s.anodic : s.cathodic;
    s.diffusion = s.anodicForward ? s.diffusionAnodic : s.diffusionCathodic;
    // The relative error is twice the slope's, so a 2% slope error gives D ± 4%. Without a forward
    // line the error is NaN, as D is.
    s.diffusionError = forward ? s.diffusion * DiffusionRelativeError(forward->originSlope,
                                                                      forward->originSlopeError)
                               : kNaN;

    // The default NaN, a zero or a negative value all count as no known D.
    s.knownDiffusion = std::isfinite(options.knownDiffusion) && options.knownDiffusion > 0;
    // psi off each file's own working curve, and how far below a reversible
    // linear-sweep peak the curve's peaks lie at that psi. The curve's shape
    // does not depend on D, only its scale, so the D of the plain peaks
    // serves to draw it.
    const double drawnWith = s.knownDiffusion ? options.knownDiffusion : s.diffusion;
    // Rows never drawn keep NaN ratios, which later stops the corrected line for any direction
    // where one of their peaks is in use.
    std::vector<PeakRatios> ratios(rows.size(), PeakRatios{kNaN, kNaN});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StudyRow &r = rows[i];
        // The separation needs both peaks of the file, and both sound.
        const bool both = s.uses[i].anodic && s.uses[i].cathodic;
        SpeedKinetics k;
        k.nDeltaEp =
            both ? NDeltaEpAt25C(constants.electrons, r.Separation(), constants.temperature) : kNaN;
        if (r.Staircase && std::isfinite(drawnWith) && drawnWith > 0) {
            const WorkingCurveCell cell{constants,       drawnWith, r.Speed, r.Peaks.halfWave,
                                        r.ReducedInBulk, r.CycleFirst};
            // Where the couple sits matters little to the peaks' heights; a
            // file with one peak is drawn with it a little past that peak.
            WorkingCurveCell heights = cell;
            // With Epa at 0.250 V, the couple is placed at 0.221 V. When both peaks exist but the
            // half-wave is missing, the anodic peak is used.
            if (!std::isfinite(heights.halfWave) && (r.Peaks.anodic || r.Peaks.cathodic))
                heights.halfWave = r.Peaks.anodic ? r.Peaks.anodic->potential - 0.029
                                                  : r.Peaks.cathodic->potential + 0.029;
            std::optional<double> psi;
            if (both) {
                psi = WorkingCurvePsi(*r.Staircase, cell, r.Separation());
                // Only reached when both peaks are used; a staircase row with one peak is never
                // marked reversible.
                k.reversible = !psi; // as close as the curve's fastest couple, or closer
                if (psi)
                    k.psi = Psi{*psi, PsiForm::WorkingCurve};
                // Set as soon as any staircase row has both peaks, whether or not its psi was
                // found.
                s.workingCurve = true;
            }
            // One-peak and reversible rows take their ratios at kReversiblePsi.
            if (std::isfinite(heights.halfWave))
                ratios[i] = WorkingCurveRatios(*r.Staircase, heights, psi.value_or(kReversiblePsi));
        } else if (!r.Staircase) {
            // Comparisons with NaN are false, so a row without both peaks is not marked
            // reversible.
            k.reversible = std::isfinite(k.nDeltaEp) && k.nDeltaEp < kReversibleLimit;
            if (!k.reversible)
                k.psi = NicholsonPsi(k.nDeltaEp);
        }
        s.kinetics.push_back(k);
    }

    // A quasi-reversible peak is lower than a reversible one, and a staircase
    // and its sampling lower it again: Randles-Sevcik read on the plain
    // peaks gives D low, and k0 with it. Each peak over its ratio on the
    // working curve gives D as the law has it, when every peak of that
    // direction has one.
    const auto corrected = [&](bool anodic, double *smallest) -> std::optional<LineFit> {
        std::vector<double> x, y;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::optional<PeakFit> &p = anodic ? rows[i].Peaks.anodic : rows[i].Peaks.cathodic;
            if (!p || !(anodic ? s.uses[i].anodic : s.uses[i].cathodic))
                continue;
            const double ratio = anodic ? ratios[i].anodic : ratios[i].cathodic;
            // All or nothing per direction: one used peak without a positive ratio drops the whole
            // corrected line, so every point rests on the working curve.
            if (!(ratio > 0))
                return std::nullopt;
            x.push_back(std::sqrt(rows[i].Speed));
            // A 2 µA peak whose ratio is 0.8 counts as 2.5 µA, the height a reversible
            // linear-sweep peak would have.
            y.push_back(std::abs(p->height()) / ratio);
            *smallest = std::min(*smallest, y.back());
        }
        return FitLine(x, y);
    };
    // Starts at infinity so the first corrected height always replaces it.
    double smallestAnodic = std::numeric_limits<double>::infinity();
    double smallestCathodic = smallestAnodic;
    const std::optional<LineFit> anodicOnCurve = corrected(true, &smallestAnodic);
    const std::optional<LineFit> cathodicOnCurve = corrected(false, &smallestCathodic);
    // Only D changes: s.anodic and s.cathodic keep the plain lines that the table and figure show.
    if (anodicOnCurve)
        s.diffusionAnodic = DiffusionFromSlope(anodicOnCurve->originSlope, constants);
    if (cathodicOnCurve)
        s.diffusionCathodic = DiffusionFromSlope(cathodicOnCurve->originSlope, constants);
    // D and its error switch to the corrected line only when the forward direction has one. A
    // corrected line in the other direction alone changes only that direction's D.
    if (const std::optional<LineFit> &onCurve = s.anodicForward ? anodicOnCurve : cathodicOnCurve) {
        s.diffusionOnCurve = true;
        s.forwardOnCurve = onCurve;
        s.smallestOnCurve = s.anodicForward ? smallestAnodic : smallestCathodic;
        s.diffusion = s.anodicForward ? s.diffusionAnodic : s.diffusionCathodic;
        s.diffusionError =
            s.diffusion * DiffusionRelativeError(onCurve->originSlope, onCurve->originSlopeError);
    }

    // D must be settled here, after the correction; the working curves above were drawn with the
    // plain D.
    const double d = s.knownDiffusion ? options.knownDiffusion : s.diffusion;
    double sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SpeedKinetics &k = s.kinetics[i];
        // Reversible rows have no psi, so they get NaN and stay out of the mean.
        k.rateConstant = k.psi && std::isfinite(d) && d > 0
                             ? RateConstantFromPsi(k.psi->value, d, constants.electrons,
                                                   rows[i].Speed, constants.temperature)
                             : kNaN;
        if (std::isfinite(k.rateConstant)) {
            sum += k.rateConstant;
            ++s.rateConstantSpeeds;
        }
    }
    // For example, k0 of 0.01 and 0.03 cm/s at two speeds gives 0.02 from 2 speeds; with none it
    // is NaN.
    s.rateConstant = s.rateConstantSpeeds > 0 ? sum / s.rateConstantSpeeds : kNaN;
    return s;
}

QString StudyTableText(const std::vector<StudyRow> &rows, const StudyResults &results)
{
    // Nine columns: the same order is kept by the QStringList each row builds.
    QString text = QStringLiteral("File\tv / mV/s\tEpc / mV\tEpa / mV\tΔEp / mV\tipc / µA\tipa / "
                                  "µA\tψ\tk0 / cm/s\r\n");
    const auto potential = [](const std::optional<PeakFit> &p) {
        return p ? Fixed(p->potential * 1000, 1) : QString();
    };
    const auto current = [](const std::optional<PeakFit> &p) {
        return p ? Fixed(p->height() * 1e6, 4) : QString();
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StudyRow &r = rows[i];
        // A results object shorter than rows leaves the psi and k0 cells empty instead of reading
        // past its end.
        const SpeedKinetics *k = i < results.kinetics.size() ? &results.kinetics[i] : nullptr;
        QString psi, k0;
        // A reversible row shows kReversibleText in the k0 column and leaves psi empty.
        if (k && k->reversible)
            k0 = kReversibleText;
        else if (k && k->psi) {
            psi = Number(k->psi->value, 'g', 3);
            k0 = Number(k->rateConstant, 'g', 3);
        }
        // Speeds and potentials go from V/s and V to mV/s and mV. Heights go from A to µA and keep
        // their sign, unlike the fitted lines. A missing peak gives NaN, and so an empty cell.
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
    QString text = QStringLiteral("Line\tSlope / µA (V/s)^-1/2\t±\tIntercept / µA\t±\t"
                                  "Slope through 0 / µA (V/s)^-1/2\t±\tD / cm²/s\r\n");
    const auto line = [&](const QString &name, const std::optional<LineFit> &fit, double d) {
        if (!fit)
            return name + QStringLiteral("\t\t\t\t\t\t\t\r\n");
        return QStringList(
                   {name, Number(fit->slope * 1e6, 'g', 5), Number(fit->slopeError * 1e6, 'g', 2),
                    Number(fit->intercept * 1e6, 'g', 4), Number(fit->interceptError * 1e6, 'g', 2),
                    Number(fit->originSlope * 1e6, 'g', 5),
                    Number(fit->originSlopeError * 1e6, 'g', 2), Number(d, 'e', 3)})
                   .join(u'\t') +
               QStringLiteral("\r\n");
    };
    text += line(QStringLiteral("ipa vs √v"), s.anodic, s.diffusionAnodic);
    text += line(QStringLiteral("ipc vs √v"), s.cathodic, s.diffusionCathodic);
    text += QStringLiteral("D / cm²/s\t%1\t%2\tfrom the %3 (%4) peaks, line through 0%5\r\n")
                .arg(Number(s.diffusion, 'e', 3), Number(s.diffusionError, 'e', 1),
                     s.anodicForward ? QStringLiteral("anodic") : QStringLiteral("cathodic"),
                     s.directionChosen ? QStringLiteral("chosen") : QStringLiteral("bulk"),
                     s.diffusionOnCurve
                         ? QStringLiteral(", each peak over its height on the working curve "
                                          "against a reversible linear-sweep peak")
                         : QString());
    // The count includes only speeds that gave a finite k0.
    QString basis = QStringLiteral("mean of %1 speeds").arg(s.rateConstantSpeeds);
    if (s.workingCurve)
        basis += QStringLiteral(", ψ from the working curve the cell model computes for each "
                                "file's staircase");
    if (s.knownDiffusion)
        basis += QStringLiteral(", with the D given");
    text += QStringLiteral("k0 / cm/s\t%1\t\t%2\r\n").arg(Number(s.rateConstant, 'g', 3), basis);
    text += QStringLiteral("n\t%1\r\n").arg(c.electrons);
    text += QStringLiteral("Area / cm²\t%1\r\n").arg(c.area);
    text +=
        QStringLiteral("Concentration / mM\t%1\r\n").arg(c.concentration / kMolPerCm3PerMilliMolar);
    text += QStringLiteral("Temperature / K\t%1\r\n").arg(c.temperature);
    for (std::size_t i = 0; i < s.uses.size(); ++i)
        if (!s.uses[i].notes.isEmpty())
            text +=
                QStringLiteral("Note\t%1\t%2\r\n")
                    .arg(s.files.value(qsizetype(i)), s.uses[i].notes.join(QStringLiteral("; ")));
    return text;
}

} // namespace redox
