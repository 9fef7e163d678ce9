#pragma once

#include "fit/CellFit.h"

#include <QString>
#include <vector>

namespace redox::fit
{

// How far the measurement pins down one fitted value. A least-squares fit
// always ends somewhere; whether that place means anything is read off the
// standard errors and the correlations of the covariance.
struct ParameterVerdict {
    enum class Kind {
        Determined,
        AtBound,       // the value ran into the edge of what the fit lets it take
        NotDetermined, // the data do not fix it: the value is no result
    };
    Kind kind = Kind::Determined;
    QString reason; // empty when Determined
};

// Two parameters whose estimates move together this closely cannot be told
// apart by the data: any value of one is matched by a shift of the other.
inline constexpr double kStrongCorrelation = 0.99;
// A rate constant whose fit worsens by less than this (in units of the
// residual variance, a likelihood-ratio bound near 95 %) when it is made
// kFasterRate times faster is not told apart from a reversible couple.
inline constexpr double kIndistinctRise = 4;
// The transfer coefficient counts as sitting at its bound this close to it.
inline constexpr double kBoundMargin = 1e-3;

// One verdict per free parameter of a usable result, in the order of
// `request.free`. A value is not determined when it is not finite, when its
// standard error is zero (the fit cannot tell) or not finite, larger than
// the value itself (the formal potential: wider than the sweep; the
// background: never, as none is a result too), or when it
// correlates with another free parameter by more than kStrongCorrelation;
// the rate constant also when a much faster one fits as well: the fit
// worsens by less than kIndistinctRise, or the curve moves nowhere by as much
// as the rms.
std::vector<ParameterVerdict> Verdicts(const FitRequest &request, const FitResult &result);

// Whether every value of the result is determined and inside its bounds,
// so that it may stand in the simulated cell.
bool AllDetermined(const std::vector<ParameterVerdict> &verdicts);

} // namespace redox::fit
