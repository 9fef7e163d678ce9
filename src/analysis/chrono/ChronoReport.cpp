/*
 * Writes the chronoamperometry summary as lines of text from three analyses. The first is a
 * Cottrell fit of the first step, and the second is an Anson analysis that uses the same range
 * after both steps. The third is the double-step ratio. Each section that cannot be computed is
 * replaced by a line that says why, and charges and currents are shown in micro-units by scaling
 * by 1e6.
 */
#include "analysis/chrono/ChronoReport.h"

#include "analysis/chrono/AnsonPlot.h"
#include "analysis/chrono/CottrellPlot.h"
#include "analysis/chrono/DoubleStepRatio.h"

#include <QStringList>
#include <cmath>

namespace redox
{

namespace
{

QString Number(double value, int digits = 4)
{
    // Non-finite values, such as the NaN a missing amount produces, print as a dash. Finite values
    // print with 4 significant digits.
    return std::isfinite(value) ? QString::number(value, 'g', digits) : QStringLiteral("-");
}

QString Diffusion(double d, double error)
{
    // DiffusionFromSlope returns NaN when n, F, A and C give no positive product, so this message
    // stands in for D.
    if (!std::isfinite(d))
        return QStringLiteral("D needs n, the area and the concentration");
    QString text = QStringLiteral("D = %1 cm²/s").arg(QString::number(d, 'e', 3));
    // An infinite or NaN error, such as one from a zero slope, is left out.
    if (std::isfinite(error))
        text += QStringLiteral(" ± %1").arg(QString::number(error, 'e', 1));
    return text;
}

QString Range(ChronoRange r)
{
    return QStringLiteral("%1 to %2 s").arg(Number(r.from), Number(r.to));
}

} // namespace

QString ChronoReport(const ChronoTrace &trace, ChronoRange range, const ElectrodeAmount &amount)
{
    QStringList lines;
    // Without a step or a point, the report is this single sentence.
    if (trace.steps.empty() || trace.time.empty())
        return QStringLiteral("No chronoamperogram to analyse.");

    // Step 0 is the first potential step.
    if (const auto cottrell = CottrellAnalysis(trace, 0, range.from, range.to, amount)) {
        lines << QStringLiteral("Cottrell plot, i against t^-1/2, %1 after step 1: %2 points")
                     .arg(Range(range))
                     .arg(cottrell->line.count);
        lines << QStringLiteral("  slope %1 uA s^1/2, intercept %2 uA; %3")
                     .arg(Number(cottrell->line.slope * 1e6), Number(cottrell->line.intercept * 1e6),
                          Diffusion(cottrell->diffusion, cottrell->diffusionError));
    } else {
        lines << QStringLiteral("Cottrell plot: fewer than two points %1 after step 1.")
                     .arg(Range(range));
    }

    // The same range is used after the first step for the forward plot and after the second for
    // the reverse plot.
    if (const auto anson = AnsonAnalysis(trace, range.from, range.to, range.from, range.to, amount)) {
        lines << QStringLiteral("Anson plot, Q against t^1/2, %1 after step 1:").arg(Range(range));
        lines << QStringLiteral("  slope %1 uC s^-1/2, intercept %2 uC; %3")
                     .arg(Number(anson->forward.line.slope * 1e6),
                          Number(anson->forward.line.intercept * 1e6),
                          Diffusion(anson->forward.diffusion, anson->forward.diffusionError));
        if (anson->reverse) {
            QString adsorbed = QStringLiteral("nFAΓ = %1 uC").arg(Number(anson->adsorbedCharge * 1e6));
            // Γ needs an area; without one, only nFAΓ is shown.
            if (std::isfinite(anson->adsorbedAmount))
                adsorbed += QStringLiteral(", Γ = %1 mol/cm²")
                                .arg(QString::number(anson->adsorbedAmount, 'e', 2));
            lines << QStringLiteral("  reverse plot after step 2: intercept Q_dl = %1 uC; %2")
                         .arg(Number(anson->doubleLayerCharge * 1e6), adsorbed);
        } else {
            // This branch covers a run with a single step as well as one whose second step has
            // fewer than two points in the range.
            lines << QStringLiteral("  the intercept splits into Q_dl and nFAΓ with a second step "
                                    "back (its reverse plot).");
        }
    } else {
        lines << QStringLiteral("Anson plot: fewer than two points %1 after step 1.")
                     .arg(Range(range));
    }

    const double ratio = DoubleStepRatio(trace);
    // The ratio is NaN without two steps or when no points reach 2τ, and then the explanatory line
    // is shown instead.
    lines << (std::isfinite(ratio)
                  ? QStringLiteral("Double-step ratio -i(2τ)/i(τ) = %1 (%2 for a product that "
                                   "stays unchanged)")
                        .arg(Number(ratio), Number(kStableProductRatio, 3))
                  : QStringLiteral("Double-step ratio: needs a second step at least as long as "
                                   "the first."));
    return lines.join(u'\n');
}

} // namespace redox
