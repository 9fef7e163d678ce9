#pragma once

namespace redox
{

// The operator gives concentrations in mM; the cell counts in mol/cm3.
inline constexpr double kMolPerCm3PerMilliMolar = 1e-6;

// What the peak currents of a couple depend on besides the sweep speed.
struct CellConstants {
    double electrons = 1;        // n
    double area = 0.0707;        // cm2
    double concentration = 1e-6; // mol/cm3 of the form the first sweep consumes
    double temperature = 298.15; // K
};

// The Randles-Sevcik peak current of a reversible couple grows with the
// square root of the sweep speed: ip = 0.4463 n F A C sqrt(n F D / (R T)) sqrt(v).
// The diffusion coefficient (cm2/s) whose line has `slope` (A per sqrt(V/s));
// the sign of the slope does not matter, so cathodic currents serve as well.
// NaN when the constants describe no cell.
double DiffusionFromSlope(double slope, const CellConstants &c);

// The magnitude of that peak current (A) for D (cm2/s) at the speed v (V/s).
double RandlesSevcikCurrent(double diffusion, double speed, const CellConstants &c);

// The relative error of that coefficient from the slope's: D goes with the
// square of the slope.
inline double DiffusionRelativeError(double slope, double slopeError)
{
    return 2 * slopeError / (slope < 0 ? -slope : slope);
}

} // namespace redox
