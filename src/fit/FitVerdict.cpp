/*
 * Judges each free parameter of a fit result as determined, sitting at the transfer coefficient's
 * bound, or not fixed by the data, with a sentence that says why. The checks run in a fixed order
 * and the first that applies decides: a non-finite value, the bound, a non-finite error, an error
 * that is not positive, a faster rate constant fitting as well, an error too wide for the value or
 * the sweep, and then a strong correlation. Values and errors are read in the settings' units of
 * FitParameters, so the reasons name those units.
 */
#include "fit/FitVerdict.h"

#include <algorithm>
#include <cmath>

namespace redox::fit
{

namespace
{

using Kind = ParameterVerdict::Kind;

QString Short(double value)
{
    return QString::number(value, 'g', 4);
}

QString Key(FitParameter p)
{
    return QLatin1String(InfoOf(p).key);
}

QString WithUnit(double value, FitParameter p)
{
    const QString unit = QString::fromUtf8(InfoOf(p).unit);
    return unit.isEmpty() ? Short(value) : Short(value) + u' ' + unit;
}

// The sweep's span in mV, from potentials in V: -0.2 to 0.6 V gives 800 mV. Without potentials it
// is 0, so any positive error on the formal potential exceeds it.
double SweepWidthMv(const SweepSampling &sampling)
{
    if (sampling.potentials.empty())
        return 0;
    const auto [low, high] =
        std::minmax_element(sampling.potentials.begin(), sampling.potentials.end());
    return (*high - *low) * 1e3;
}

} // namespace

std::vector<ParameterVerdict> Verdicts(const FitRequest &request, const FitResult &result)
{
    // Only parameters that have both a name and a value are judged. A missing error counts as 0
    // and so reads as "standard error 0".
    const std::size_t p = std::min(request.free.size(), result.values.size());
    std::vector<ParameterVerdict> verdicts(p);
    for (std::size_t j = 0; j < p; ++j) {
        const FitParameter f = request.free[j];
        const double value = result.values[j];
        const double error = j < result.errors.size() ? result.errors[j] : 0;
        ParameterVerdict &v = verdicts[j];
        const auto notDetermined = [&](const QString &why) {
            v.kind = Kind::NotDetermined;
            v.reason = why;
        };
        if (!std::isfinite(value)) {
            notDetermined(QStringLiteral("the fit gave it no finite value"));
            continue;
        }
        // With a margin of 1e-3, a value below 0.051 or above 0.949 counts as at the bound. This
        // is tested before the error, so a pinned value reports the bound and not its error. The
        // comparison with 0.5 picks which bound to name.
        if (f == FitParameter::TransferCoefficient &&
            (value < kAlphaLow + kBoundMargin || value > kAlphaHigh - kBoundMargin)) {
            v.kind = Kind::AtBound;
            v.reason = QStringLiteral("at the %1 bound %2 of the fit: the data would take it "
                                      "further, which no transfer coefficient of a cell does")
                           .arg(value < 0.5 ? QStringLiteral("lower") : QStringLiteral("upper"))
                           .arg(value < 0.5 ? kAlphaLow : kAlphaHigh);
            continue;
        }
        if (!std::isfinite(error)) {
            notDetermined(QStringLiteral("the measurement does not pin it down (no finite "
                                         "standard error)"));
            continue;
        }
        if (!(error > 0)) {
            notDetermined(QStringLiteral("the measurement does not change with it (standard "
                                         "error 0)"));
            continue;
        }
        // A non-finite rise or change is ignored. Either a rise below 4 or a shift smaller than
        // the rms is enough.
        const bool fasterFitsAsWell =
            (std::isfinite(result.fasterRateRise) && result.fasterRateRise < kIndistinctRise) ||
            (std::isfinite(result.fasterRateChange) && result.fasterRateChange < result.rms);
        if (f == FitParameter::RateConstant && fasterFitsAsWell) {
            notDetermined(QStringLiteral("a rate constant %1 times faster fits as well: the "
                                         "couple is reversible at this sweep speed, and the "
                                         "data set only a lower limit of about %2")
                              .arg(kFasterRate, 0, 'g', 4)
                              .arg(WithUnit(value, f)));
            continue;
        }
        // The formal potential may be zero or negative, so its error is measured against the sweep
        // instead of the value: an 900 mV error on an 800 mV sweep is not determined.
        if (f == FitParameter::FormalPotential) {
            const double width = SweepWidthMv(request.sampling);
            if (error > width) {
                notDetermined(QStringLiteral("its standard error, %1, is wider than the sweep "
                                             "(%2 mV)")
                                  .arg(WithUnit(error, f), Short(width)));
                continue;
            }
        } else if (!IsBackground(f) && error > std::abs(value)) {
            // A background line may well be nothing: zero within its error
            // is a result, the absence of one.
            notDetermined(QStringLiteral("its standard error, %1, is larger than the value, %2")
                              .arg(WithUnit(error, f), WithUnit(value, f)));
            continue;
        }
        for (std::size_t k = 0; k < p && k < request.free.size(); ++k) {
            // The correlation is read as a row-major n by n matrix over request.free. The diagonal
            // is skipped, and so is any entry past the stored data.
            const std::size_t at = j * request.free.size() + k;
            if (k == j || at >= result.correlation.size())
                continue;
            const double r = result.correlation[at];
            if (std::isfinite(r) && std::abs(r) > kStrongCorrelation) {
                notDetermined(QStringLiteral("it cannot be told apart from %1 (correlation %2)")
                                  .arg(Key(request.free[k]))
                                  .arg(r, 0, 'f', 3));
                // The first partner beyond 0.99 is the one named.
                break;
            }
        }
    }
    return verdicts;
}

bool AllDetermined(const std::vector<ParameterVerdict> &verdicts)
{
    // True for an empty list of verdicts.
    return std::all_of(verdicts.begin(), verdicts.end(),
                       [](const ParameterVerdict &v) { return v.kind == Kind::Determined; });
}

} // namespace redox::fit
