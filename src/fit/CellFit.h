#pragma once

#include "fit/CellModel.h"
#include "fit/FitParameters.h"
#include "measurement/DataSet.h"
#include "fit/KindFields.h"

#include <QString>
#include <atomic>
#include <functional>
#include <limits>
#include <vector>

namespace redox::fit
{

struct FitRequest {
    SweepSampling sampling;
    std::vector<double> measured;      // A, one per point of the sampling
    electrochem::RedoxParameters cell; // every value the fit does not free, and the start values
    // Added to the cell's current at every point; zero unless given or freed.
    Background background;
    std::vector<FitParameter> free;
    // The cell's kind and the texts of its own fields (the couple's are
    // `cell`'s). A kind with a couple other than the plain one is simulated
    // whole; the plain couple, or a kind without one, by the couple alone.
    electrochem::CellTexts kind;
    // The kind's own fields freed, by settings key (see KindFields), fitted
    // beside `free`.
    std::vector<QString> freeFields;
    // "D red = D ox": D red takes D ox's value throughout, given or fitted.
    // Otherwise D red keeps the value the cell gives, like every value that
    // is not free.
    bool diffusionRedIsOx = false;
    // Points from this one on enter the fit. The first point of a run is a
    // reading or two of the charging spike at the very switching-on, and
    // the second still carries its tail, which depends on microseconds of
    // timing (and after a preelectrolysis on when in its last millisecond
    // the run turned to the sweep).
    int firstPoint = 2;
    // Points from this one on stay out of the fit; -1: none. The model still
    // runs from the first point, so a later cycle is fitted on the
    // concentrations every earlier one left behind.
    int endPoint = -1;
    // V: only points whose potential lies within enter the fit.
    double lowPotential = -std::numeric_limits<double>::infinity();
    double highPotential = std::numeric_limits<double>::infinity();
    int maxIterations = 100;

    // The points that enter the fit, in order.
    std::vector<int> fittedPoints() const;
};

struct FitResult {
    enum class Outcome { Converged, IterationLimit, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    QString problem; // why the fit could not run or failed
    // Per free parameter, in the settings' unit.
    std::vector<double> values, errors;
    // The correlation of each pair of free parameters of the couple from the
    // covariance, row by row (p x p); NaN where the covariance gives none.
    std::vector<double> correlation;
    electrochem::RedoxParameters cell; // the fitted cell
    Background background;             // the fitted (or given) straight line
    // Per freed field of the kind, in its unit, and the kind's texts with them.
    std::vector<double> fieldValues, fieldErrors;
    electrochem::CellTexts kind;
    double rms = 0;                    // A, of the residuals of the fitted points
    // How much worse the fit gets, in units of the residual variance, with
    // the rate constant made kFasterRate times faster and all else kept;
    // NaN when the rate constant is not free. Near zero, the wave looks the
    // same for any faster electron transfer: the couple is reversible at
    // this sweep speed and the data set only a lower limit, however small
    // the covariance makes its standard error.
    double fasterRateRise = std::numeric_limits<double>::quiet_NaN();
    // The largest change (A) of the fitted curve at any point with that
    // faster rate constant; NaN when the rate constant is not free. Smaller
    // than the rms, the change hides in the data's scatter everywhere: on
    // noise-free data the scatter is the converter's rounding, which is no
    // random noise for the variance above to judge by.
    double fasterRateChange = std::numeric_limits<double>::quiet_NaN();
    int iterations = 0;
    std::vector<double> curve; // A, the fitted model at every point, background included

    bool usable() const
    {
        return outcome == Outcome::Converged || outcome == Outcome::IterationLimit;
    }
};

// How much faster the rate constant is made to see whether the data tell it
// from a reversible couple.
inline constexpr double kFasterRate = 1e3;

// Called after each iteration with its number and the rms residual (A).
using FitProgress = std::function<void(int iteration, double rms)>;

// Whether the measured currents show a peak that stands clear of the noise
// on any leg of the sweep: without a wave there is nothing to fit the
// cell's electrochemistry to.
bool HoldsPeak(const SweepSampling &sampling, const std::vector<double> &measured);

// Measured minus fitted current (A) at each point that entered the fit,
// against its potential (V); empty for a result without a curve.
std::vector<DataPoint> FitResiduals(const FitRequest &request, const FitResult &result);

// Nonlinear least squares (GSL's trust-region Levenberg-Marquardt) of the
// cell model to the measured currents. Standard errors come from the
// covariance of the fitted parameters scaled by the residual variance.
// A measurement without a peak is refused before the first iteration.
// `cancel`, when set from another thread, stops the fit before its next
// iteration.
FitResult FitCell(const FitRequest &request, const std::atomic<bool> *cancel = nullptr,
                  const FitProgress &progress = {});

} // namespace redox::fit
