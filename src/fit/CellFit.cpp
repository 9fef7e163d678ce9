/*
 * Fits the simulated cell to a measured sweep by nonlinear least squares with GSL. FitCell checks
 * the request first (named kind fields, point counts, period, a visible peak, start values), then
 * builds a Problem that the solver hands back to Residuals through its params pointer. The solver
 * vector holds the couple's free parameters first and the kind's freed fields after them, and at,
 * kindAt and the result loops all keep that order. Each call of Residuals rebuilds a trial cell
 * from the vector, runs the model over every point and returns scaled residuals at the fitted
 * points only. After the loop, the covariance of the last Jacobian gives standard errors and
 * correlations, and one extra run with a faster rate constant shows whether the data can tell it
 * apart.
 */
#include "fit/CellFit.h"

#include "analysis/CyclePeaks.h"
#include "electrochem/CellKinds.h"
#include "electrochem/RedoxSettings.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace redox::fit
{

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What the solver's callbacks see.
struct Problem {
    const FitRequest *request;
    // Indices of the points that enter the fit; the j-th residual belongs to fitted[j].
    std::vector<int> fitted;
    CellModel model;
    double scale; // A; residuals are divided by it to keep them near 1
    // Reused buffer that Residuals overwrites on each call, so each trial avoids a new allocation.
    std::vector<double> curve;
    std::vector<electrochem::CellField> fields; // the kind's, freed
    bool wholeCell = false; // a kind other than the plain couple

    // The solver's unit of a parameter: the background's is the size of the
    // current (per volt for the slope), so that it moves as far as the
    // others do for the same step.
    double unit(FitParameter p) const { return IsBackground(p) ? scale : 1.0; }
    // toSolver and fromSolver convert between the settings' value and the solver's coordinate.
    // slope is the derivative of the settings value with respect to that coordinate, by the chain
    // rule through unit.
    double toSolver(FitParameter p, double value) const { return ToSolver(p, value) / unit(p); }
    double fromSolver(FitParameter p, double x) const { return FromSolver(p, x * unit(p)); }
    double slope(FitParameter p, double x) const { return SolverSlope(p, x * unit(p)) * unit(p); }

    struct Trial {
        electrochem::RedoxParameters cell;
        Background line;
    };
    // Starts from the request's cell and background, so every parameter that is not free keeps its
    // given value. Only the first request->free.size() entries of x are read here.
    Trial at(const gsl_vector *x) const
    {
        Trial t{request->cell, request->background};
        for (std::size_t j = 0; j < request->free.size(); ++j)
            SetSettingsValue(t.cell, t.line, request->free[j],
                             fromSolver(request->free[j], gsl_vector_get(x, j)));
        // Runs after the loop, so a fitted D ox is carried over to D red on every trial.
        if (request->diffusionRedIsOx)
            t.cell.diffusionRed = t.cell.diffusionOx;
        return t;
    }

    // The kind's fields sit after the couple's entries in x, from offset `first` on.
    electrochem::CellTexts kindAt(const gsl_vector *x) const
    {
        electrochem::CellTexts t = request->kind;
        const std::size_t first = request->free.size();
        for (std::size_t j = 0; j < fields.size(); ++j)
            SetKindValue(t, fields[j], KindFromSolver(fields[j], gsl_vector_get(x, first + j)));
        return t;
    }

    // The whole-cell path copies the trial couple into the kind's texts, so both paths simulate
    // the same couple. The background is added at each point's potential, bounded by the shorter
    // of the two vectors.
    void evaluate(const electrochem::RedoxParameters &cell, electrochem::CellTexts kind,
                  const Background &line, std::vector<double> &currents) const
    {
        if (wholeCell) {
            kind.redox = electrochem::SettingsOf(cell);
            model.evaluate(kind, currents);
        } else {
            model.evaluate(cell, currents);
        }
        const auto &e = request->sampling.potentials;
        for (std::size_t i = 0; i < currents.size() && i < e.size(); ++i)
            currents[i] += line.at(e[i]);
    }
};

// Example: with scale 1e-5 A, a model current of 3e-6 A and a measured 2e-6 A, the residual is
// 0.1. A non-finite residual becomes 1e6, so the solver sees a very high cost rather than a NaN.
int Residuals(const gsl_vector *x, void *data, gsl_vector *f)
{
    auto &p = *static_cast<Problem *>(data);
    const Problem::Trial t = p.at(x);
    p.evaluate(t.cell, p.kindAt(x), t.line, p.curve);
    for (std::size_t j = 0; j < p.fitted.size(); ++j) {
        const auto i = std::size_t(p.fitted[j]);
        const double r = (p.curve[i] - p.request->measured[i]) / p.scale;
        gsl_vector_set(f, j, std::isfinite(r) ? r : 1e6);
    }
    return GSL_SUCCESS;
}

struct WorkspaceFree {
    void operator()(gsl_multifit_nlinear_workspace *w) const { gsl_multifit_nlinear_free(w); }
};
struct VectorFree {
    void operator()(gsl_vector *v) const { gsl_vector_free(v); }
};
struct MatrixFree {
    void operator()(gsl_matrix *m) const { gsl_matrix_free(m); }
};

// Converts the norm of the scaled residuals back to amperes. Example: four residuals of 0.1 give a
// norm of 0.2; divided by sqrt(4) that is 0.1, and times a scale of 1e-5 A it is 1e-6 A.
double Rms(const gsl_vector *f, double scale)
{
    return scale * gsl_blas_dnrm2(f) / std::sqrt(double(f->size));
}

} // namespace

// Bounded by the shorter of potentials and measured. A negative endPoint means no end, firstPoint
// is clamped to 0, and the potential window includes both of its limits. Example: 10 points,
// firstPoint 2, no window gives points 2 to 9.
std::vector<int> FitRequest::fittedPoints() const
{
    const int points = int(std::min(sampling.potentials.size(), measured.size()));
    const int end = endPoint < 0 ? points : std::min(endPoint, points);
    std::vector<int> fitted;
    for (int i = std::max(firstPoint, 0); i < end; ++i) {
        const double e = sampling.potentials[std::size_t(i)];
        if (e >= lowPotential && e <= highPotential)
            fitted.push_back(i);
    }
    return fitted;
}

// Indices beyond the curve are skipped, so a result with an empty curve yields no residuals.
std::vector<DataPoint> FitResiduals(const FitRequest &request, const FitResult &result)
{
    std::vector<DataPoint> residuals;
    for (int k : request.fittedPoints()) {
        const auto i = std::size_t(k);
        if (i < result.curve.size())
            residuals.push_back(
                {request.sampling.potentials[i], request.measured[i] - result.curve[i]});
    }
    return residuals;
}

// Pairs potentials with currents up to the shorter length, splits them into legs over the whole
// range and stops at the first leg that has a main peak.
bool HoldsPeak(const SweepSampling &sampling, const std::vector<double> &measured)
{
    std::vector<DataPoint> points;
    const std::size_t n = std::min(sampling.potentials.size(), measured.size());
    for (std::size_t k = 0; k < n; ++k)
        points.push_back({sampling.potentials[k], measured[k]});
    if (points.empty())
        return false;
    for (const SweepLeg &leg : SplitLegs(points, 0, std::int32_t(points.size()) - 1))
        if (MainPeakOfLeg(points, leg))
            return true;
    return false;
}

FitResult FitCell(const FitRequest &request, const std::atomic<bool> *cancel,
                  const FitProgress &progress)
{
    FitResult result;
    std::vector<electrochem::CellField> fields;
    // Stops at the first key that is not a field of the kind, or whose start value
    // KindStartProblem rejects.
    for (const QString &key : request.freeFields) {
        const std::optional<electrochem::CellField> f = KindFieldNamed(request.kind.cell, key);
        if (!f) {
            result.problem = QStringLiteral("the cell of kind %1 has no field \"%2\" to fit")
                                 .arg(request.kind.cell, key.trimmed());
            return result;
        }
        if (QString why = KindStartProblem(*f, KindValue(request.kind, *f)); !why.isEmpty()) {
            result.problem = why;
            return result;
        }
        fields.push_back(*f);
    }
    const std::size_t couple = request.free.size();
    const std::size_t p = couple + fields.size();
    const int points = int(request.sampling.potentials.size());
    if (p == 0) {
        result.problem = QStringLiteral("no parameter is free to fit");
        return result;
    }
    if (int(request.measured.size()) != points) {
        result.problem = QStringLiteral("the measurement has no current for every point");
        return result;
    }
    std::vector<int> fitted = request.fittedPoints();
    const int used = int(fitted.size());
    // Needing more points than parameters keeps n - p positive, so the variance below never
    // divides by zero. Example: 3 free parameters and 3 fitted points are refused.
    if (used <= int(p)) {
        result.problem = QStringLiteral("%1 points cannot fit %2 parameters").arg(used).arg(p);
        return result;
    }
    // Written as a negation so that a NaN period is refused as well.
    if (!(request.sampling.period > 0)) {
        result.problem = QStringLiteral("the measurement has no measurement period");
        return result;
    }
    if (!HoldsPeak(request.sampling, request.measured)) {
        result.problem = QStringLiteral("the measurement shows no peak, so there is no wave to "
                                        "fit the cell to");
        return result;
    }
    for (FitParameter f : request.free)
        if (QString why = StartProblem(f, SettingsValue(request.cell, request.background, f));
            !why.isEmpty()) {
            result.problem = why;
            return result;
        }

    // The largest absolute measured current, or 1 when every current is zero.
    double scale = 0;
    for (double i : request.measured)
        scale = std::max(scale, std::abs(i));
    const electrochem::CellKind *kind = electrochem::FindCellKind(request.kind.cell);
    // Initialised in the order of Problem's members. wholeCell is set only for a kind that is
    // found, has a couple and is not the one named "Redox".
    Problem problem{&request,
                    std::move(fitted),
                    CellModel(request.sampling),
                    scale > 0 ? scale : 1.0,
                    {},
                    fields,
                    kind && kind->hasCouple() && kind->name != QLatin1String("Redox")};

    // With the handler off, GSL reports errors as status codes instead of aborting.
    gsl_set_error_handler_off();
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = nullptr; // forward differences
    fdf.fvv = nullptr;
    fdf.n = std::size_t(used);
    fdf.p = p;
    fdf.params = &problem;
    gsl_multifit_nlinear_parameters params = gsl_multifit_nlinear_default_parameters();
    params.trs = gsl_multifit_nlinear_trs_lm;
    // The model is exact to far below this step, so the differences are
    // not lost in its rounding.
    params.h_df = 1e-6;
    // The workspace is sized for n residuals and p parameters and must match x0 and the covariance
    // matrix.
    std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceFree> w(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &params, fdf.n, p));
    std::unique_ptr<gsl_vector, VectorFree> x0(gsl_vector_alloc(p));
    for (std::size_t j = 0; j < couple; ++j)
        gsl_vector_set(x0.get(), j,
                       problem.toSolver(request.free[j], SettingsValue(request.cell,
                                                                       request.background,
                                                                       request.free[j])));
    for (std::size_t j = 0; j < fields.size(); ++j)
        gsl_vector_set(x0.get(), couple + j,
                       KindToSolver(fields[j], KindValue(request.kind, fields[j])));
    gsl_multifit_nlinear_init(x0.get(), &fdf, w.get());

    // Stays IterationLimit if the loop runs out. With maxIterations of 0 or less no step is taken,
    // and the result is built from the start values.
    result.outcome = FitResult::Outcome::IterationLimit;
    for (int iter = 0; iter < request.maxIterations; ++iter) {
        // Checked before each step; a cancelled fit returns with no values or curve.
        if (cancel && cancel->load()) {
            result.outcome = FitResult::Outcome::Cancelled;
            return result;
        }
        const int status = gsl_multifit_nlinear_iterate(w.get());
        result.iterations = iter + 1;
        if (progress)
            progress(result.iterations, Rms(gsl_multifit_nlinear_residual(w.get()), problem.scale));
        if (status == GSL_ENOPROG) {
            // No step lowers the cost any more: as good as it gets.
            result.outcome = FitResult::Outcome::Converged;
            break;
        }
        if (status != GSL_SUCCESS) {
            result.outcome = FitResult::Outcome::Failed;
            result.problem = QString::fromLatin1(gsl_strerror(status));
            return result;
        }
        int info = 0;
        // Converges on a relative step size or gradient below 1e-8; the third tolerance is passed
        // as 0.
        if (gsl_multifit_nlinear_test(1e-8, 1e-8, 0.0, &info, w.get()) == GSL_SUCCESS) {
            result.outcome = FitResult::Outcome::Converged;
            break;
        }
    }

    // Whatever the outcome of the loop, the result is built from the solver's last position.
    const gsl_vector *x = gsl_multifit_nlinear_position(w.get());
    const gsl_vector *f = gsl_multifit_nlinear_residual(w.get());
    std::unique_ptr<gsl_matrix, MatrixFree> covar(gsl_matrix_alloc(p, p));
    gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(w.get()), 0.0, covar.get());
    double chi2 = 0;
    gsl_blas_ddot(f, f, &chi2);
    // chi2 is in scaled units, and so is the variance.
    const double variance = chi2 / double(fdf.n - p);
    // Standard error in solver units: sqrt(diagonal times variance), with a negative diagonal
    // clamped to zero.
    const auto spread = [&](std::size_t j) {
        return std::sqrt(std::max(0.0, gsl_matrix_get(covar.get(), j, j)) * variance);
    };
    for (std::size_t j = 0; j < couple; ++j) {
        const double xj = gsl_vector_get(x, j);
        result.values.push_back(problem.fromSolver(request.free[j], xj));
        // Carried into the settings' unit through the slope. Example: a slope of 2 and a spread of
        // 0.01 give an error of 0.02.
        result.errors.push_back(std::abs(problem.slope(request.free[j], xj)) * spread(j));
    }
    for (std::size_t j = 0; j < fields.size(); ++j) {
        const double xj = gsl_vector_get(x, couple + j);
        result.fieldValues.push_back(KindFromSolver(fields[j], xj));
        result.fieldErrors.push_back(std::abs(KindSolverSlope(fields[j], xj)) * spread(couple + j));
    }
    // Only the couple's parameters take part, which gives a couple by couple matrix. A product of
    // diagonals that is zero or negative yields NaN.
    for (std::size_t i = 0; i < couple; ++i)
        for (std::size_t j = 0; j < couple; ++j) {
            const double cij = gsl_matrix_get(covar.get(), i, j);
            const double scale2 =
                gsl_matrix_get(covar.get(), i, i) * gsl_matrix_get(covar.get(), j, j);
            const double r = scale2 > 0 ? cij / std::sqrt(scale2) : kNaN;
            result.correlation.push_back(std::isfinite(r) ? r : kNaN);
        }
    const Problem::Trial best = problem.at(x);
    result.cell = best.cell;
    result.background = best.line;
    result.kind = problem.kindAt(x);
    result.rms = Rms(f, problem.scale);
    // The curve is recomputed at the best parameters, so it covers every point, including those
    // outside the fit.
    problem.evaluate(result.cell, result.kind, result.background, result.curve);
    // Runs only when the rate constant is free and the variance is positive, since the rise is
    // divided by the variance.
    if (std::find(request.free.begin(), request.free.end(), FitParameter::RateConstant) !=
            request.free.end() &&
        variance > 0) {
        electrochem::RedoxParameters faster = result.cell;
        faster.rateConstant *= kFasterRate;
        std::vector<double> curve;
        problem.evaluate(faster, result.kind, result.background, curve);
        double chi2Faster = 0;
        double most = 0;
        for (int k : problem.fitted) {
            const auto i = std::size_t(k);
            const double r = (curve[i] - request.measured[i]) / problem.scale;
            // A non-finite residual adds 1e12, so it counts as a much worse fit.
            chi2Faster += std::isfinite(r) ? r * r : 1e12;
            most = std::max(most, std::abs(curve[i] - result.curve[i]));
        }
        // Example: chi2 0.5, variance 0.01 and chi2Faster 0.52 give a rise of 2.
        result.fasterRateRise = (chi2Faster - chi2) / variance;
        result.fasterRateChange = most;
    }
    return result;
}

} // namespace redox::fit
