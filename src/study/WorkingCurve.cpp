/*
 * Computes Nicholson's psi from a measured peak separation, and each peak's height over the
 * Randles-Sevcik current, by running the cell model through the measurement's own staircase. A
 * Curve holds the model and the cell. For a given psi it fills every point's current, marks the
 * points from cycleFirst on as a second cycle and reads that cycle's peaks. WorkingCurvePsi walks
 * psi down a geometric ladder from the reversible value until the simulated separation reaches the
 * measured one, then interpolates between rungs on log psi. WorkingCurveRatios reads both peaks at
 * a single psi.
 */
#include "study/WorkingCurve.h"

#include "analysis/CyclePeaks.h"
#include "study/Nicholson.h"
#include "study/RandlesSevcik.h"

#include <cmath>
#include <limits>
#include <vector>

namespace redox
{

namespace
{

// The psi the ladder climbs down from, and its rungs: ample for a
// separation from just off reversible to some 300 mV.
constexpr double kTopPsi = kReversiblePsi;
// Each rung divides psi by 1.5. Thirty rungs take 200 down to 200 / 1.5^30, about 0.001.
constexpr double kRung = 1.5;
constexpr int kRungs = 30;

// Keeps the model, the points and the current buffer between calls, so each psi asked reuses them.
// Only the currents change from one psi to the next.
class Curve
{
  public:
    Curve(const fit::SweepSampling &s, const WorkingCurveCell &c) : model_(s), cell_(c)
    {
        // The potentials are the measurement's own; the currents start at 0 and are written by
        // peaks.
        for (double e : s.potentials)
            points_.push_back({e, 0});
    }

    // The separation (V) of the cycle read at psi; NaN without both peaks.
    double separation(double psi)
    {
        const CyclePeaks c = peaks(psi);
        if (!c.anodic || !c.cathodic)
            return std::numeric_limits<double>::quiet_NaN();
        return c.anodic->potential - c.cathodic->potential;
    }

    // The peaks of the cycle read at psi.
    CyclePeaks peaks(double psi)
    {
        electrochem::RedoxParameters p;
        p.electrons = cell_.constants.electrons;
        p.temperature = cell_.constants.temperature;
        p.area = cell_.constants.area;
        p.formalPotential = cell_.halfWave;
        // The ladder runs in psi while the model takes k0, so each psi is turned into k0 at this
        // cell's D, n, speed and temperature.
        p.rateConstant = RateConstantOf(psi, cell_);
        // Alpha 0.5 and equal diffusion coefficients, the couple the working curve is defined for.
        p.transferCoefficient = 0.5;
        p.diffusionOx = p.diffusionRed = cell_.diffusion;
        // Only the bulk form has a concentration, so the first simulated wave consumes that form,
        // as in the measurement.
        p.concentrationOx = cell_.reducedInBulk ? 0 : cell_.constants.concentration;
        p.concentrationRed = cell_.reducedInBulk ? cell_.constants.concentration : 0;
        // No double layer and no resistance, so the separation comes from the kinetics and the
        // staircase alone.
        p.doubleLayer = 0;
        p.resistance = 0;
        model_.evaluate(p, currents_);
        // Bounded by both sizes; points beyond the currents returned keep what they held.
        for (std::size_t k = 0; k < points_.size() && k < currents_.size(); ++k)
            points_[k].Current = currents_[k];
        // Points before cycleFirst are numbered 1 and the rest 2, so the last cycle found is the
        // one the measurement reads. With cycleFirst 0 every point is cycle 1.
        std::vector<std::uint8_t> cycles(points_.size(), 1);
        for (std::size_t k = cell_.cycleFirst; k < cycles.size(); ++k)
            cycles[k] = 2;
        const std::vector<CyclePeaks> all = PeaksPerCycle(points_, cycles);
        // No cycles gives no peaks, which makes separation return NaN.
        return all.empty() ? CyclePeaks{} : all.back();
    }

  private:
    fit::CellModel model_;
    WorkingCurveCell cell_;
    std::vector<DataPoint> points_;
    std::vector<double> currents_;
};

} // namespace

PeakRatios WorkingCurveRatios(const fit::SweepSampling &sampling, const WorkingCurveCell &cell,
                              double psi)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The reversible linear-sweep peak at this D and speed is the denominator of both ratios.
    const double reversible = RandlesSevcikCurrent(cell.diffusion, cell.speed, cell.constants);
    // The negated comparisons reject NaN as well as zero or negative values. Fewer than 8
    // potentials also gives NaN for both ratios.
    if (!(psi > 0) || !(reversible > 0) || sampling.potentials.size() < 8)
        return {nan, nan};
    Curve curve(sampling, cell);
    const CyclePeaks c = curve.peaks(psi);
    // Heights are taken unsigned. For example, a simulated peak of 8 µA over a reversible 10 µA
    // gives 0.8.
    return {c.anodic ? std::abs(c.anodic->height()) / reversible : nan,
            c.cathodic ? std::abs(c.cathodic->height()) / reversible : nan};
}

double RateConstantOf(double psi, const WorkingCurveCell &c)
{
    return RateConstantFromPsi(psi, c.diffusion, c.constants.electrons, c.speed,
                               c.constants.temperature);
}

std::optional<double> WorkingCurvePsi(const fit::SweepSampling &sampling,
                                      const WorkingCurveCell &cell, double deltaEp)
{
    // A NaN separation, a D or speed that is not positive, or fewer than 8 potentials gives no
    // psi.
    if (!std::isfinite(deltaEp) || !(cell.diffusion > 0) || !(cell.speed > 0) ||
        sampling.potentials.size() < 8)
        return std::nullopt;
    Curve curve(sampling, cell);
    // Down the ladder until the separation passes the measured one, then
    // between the two rungs on log psi, closing in on the bracket.
    double hiPsi = kTopPsi, hiSep = curve.separation(hiPsi);
    // The reversible end must already separate the peaks less than the measurement does. Otherwise
    // the measured separation is no wider than a reversible couple's, or it is NaN.
    if (!(hiSep < deltaEp))
        return std::nullopt; // as close as a reversible couple's
    double loPsi = hiPsi, loSep = hiSep;
    // The separation widens as psi falls. The loop stops at the first rung whose separation
    // reaches deltaEp, while hi keeps the last rung below it.
    for (int i = 0; i < kRungs; ++i) {
        loPsi = hiPsi / kRung;
        loSep = curve.separation(loPsi);
        // A NaN separation means a peak vanished, a couple too slow for the sweep to show both
        // peaks, so there is no psi.
        if (!std::isfinite(loSep))
            return std::nullopt;
        if (loSep >= deltaEp)
            break;
        hiPsi = loPsi;
        hiSep = loSep;
    }
    // After all 30 rungs the separation is still narrower than measured, so it lies beyond the
    // curve.
    if (loSep < deltaEp)
        return std::nullopt;
    // Four steps of false position on log psi. For example, hiSep 0.07, loSep 0.09 and deltaEp
    // 0.08 give t = 0.5. Between psi 1 and 1/1.5 that is their geometric mean, about 0.816.
    for (int i = 0; i < 4; ++i) {
        const double t = (deltaEp - hiSep) / (loSep - hiSep);
        const double psi = std::exp(std::log(hiPsi) + t * (std::log(loPsi) - std::log(hiPsi)));
        const double sep = curve.separation(psi);
        if (!std::isfinite(sep))
            break;
        // Within 1 µV of the measured separation, the psi is returned at once.
        if (std::abs(sep - deltaEp) < 1e-6)
            return psi;
        // A separation still below the measured one replaces the high-psi end; otherwise it
        // replaces the low end. The bracket always holds deltaEp.
        if (sep < deltaEp) {
            hiPsi = psi;
            hiSep = sep;
        } else {
            loPsi = psi;
            loSep = sep;
        }
    }
    // After four steps, or on a NaN, one last interpolation in the bracket without running the
    // model again. loSep >= deltaEp > hiSep keeps the divisor nonzero.
    const double t = (deltaEp - hiSep) / (loSep - hiSep);
    return std::exp(std::log(hiPsi) + t * (std::log(loPsi) - std::log(hiPsi)));
}

} // namespace redox
