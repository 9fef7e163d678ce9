#include "study/StudyWarnings.h"

#include "fit/Plausibility.h"

#include <cmath>

namespace redox
{

QStringList StudyWarnings(const std::vector<StudyRow> &rows, const StudyResults &s,
                          const CellConstants &c)
{
    QStringList warnings;
    const double mM = c.concentration / kMolPerCm3PerMilliMolar;
    if (mM > 0 && mM < kLowestMilliMolar)
        warnings << QStringLiteral("a concentration of %1 mM looks like one in mol/L: the study "
                                   "takes mM (%2 mol/L is %3 mM)")
                        .arg(mM)
                        .arg(mM)
                        .arg(mM * 1000);
    else if (mM > kHighestMilliMolar)
        warnings << QStringLiteral("a concentration of %1 mM looks like one in µM: the study "
                                   "takes mM (%2 µM is %3 mM)")
                        .arg(mM)
                        .arg(mM)
                        .arg(mM / 1000);
    if (const QString w = fit::DiffusionWarning(s.diffusion); !w.isEmpty())
        warnings << w;
    if (std::isfinite(s.diffusionError) && s.diffusionError > std::abs(s.diffusion))
        warnings << QStringLiteral("the error of D (%1 cm²/s) is larger than D itself: the peaks "
                                   "do not fix it")
                        .arg(QString::number(s.diffusionError, 'e', 1));
    // Judged on the peaks D comes from: slow kinetics lower the peaks of the
    // slow speeds less than those of the fast ones, so the plain peaks of a
    // sound quasi-reversible couple miss the origin; over their ratios on
    // the working curve they no longer do, and what is left is a background
    // or a couple the cell model does not describe.
    const bool onCurve = s.diffusionOnCurve && s.forwardOnCurve;
    const std::optional<LineFit> &forward =
        onCurve ? s.forwardOnCurve : s.anodicForward ? s.anodic : s.cathodic;
    if (forward) {
        double smallest = onCurve ? s.smallestOnCurve : INFINITY;
        for (std::size_t i = 0; !onCurve && i < rows.size() && i < s.uses.size(); ++i) {
            const std::optional<PeakFit> &p =
                s.anodicForward ? rows[i].Peaks.anodic : rows[i].Peaks.cathodic;
            if (p && (s.anodicForward ? s.uses[i].anodic : s.uses[i].cathodic))
                smallest = std::min(smallest, std::abs(p->height()));
        }
        if (std::isfinite(smallest) && std::abs(forward->intercept) > 0.1 * smallest)
            warnings << QStringLiteral("the line of ip against √v misses the origin by %1 µA, "
                                       "more than a tenth of the smallest peak (%2 µA)%3: the "
                                       "peaks do not grow as Randles-Sevcik has them (a "
                                       "background current, or %4)")
                            .arg(QString::number(forward->intercept * 1e6, 'g', 3),
                                 QString::number(smallest * 1e6, 'g', 3),
                                 onCurve ? QStringLiteral(", each peak corrected for kinetics "
                                                          "on the working curve")
                                         : QString(),
                                 onCurve ? QStringLiteral("a reaction the couple's model "
                                                          "leaves out")
                                         : QStringLiteral("slow kinetics"));
    }
    return warnings;
}

} // namespace redox
