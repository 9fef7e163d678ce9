#pragma once

namespace redox::electrochem
{

// The physical description of the simulated electrochemical cell O + n e <=> R
// at a planar electrode, in the units the cell computes in.
struct RedoxParameters {
    double electrons = 1;             // n
    double formalPotential = 0.4;     // V
    double rateConstant = 1;          // cm/s, standard heterogeneous rate constant k0
    double transferCoefficient = 0.5; // alpha
    double diffusionOx = 2.4e-5;      // cm2/s
    double diffusionRed = 2.4e-5;     // cm2/s
    double concentrationOx = 0;       // mol/cm3 in the bulk (1 mM = 1e-6 mol/cm3)
    double concentrationRed = 1e-6;   // mol/cm3
    double area = 0.0707;             // cm2
    double temperature = 298.15;      // K
    double doubleLayer = 20e-6;       // F/cm2
    double resistance = 100;          // ohm, uncompensated, in series with the interface
};

// A copy in which every value no electrode could have is replaced, so the
// simulation never meets it: not a number, a non-positive diffusion
// coefficient, area, temperature or electron count, a negative rate constant
// take the default; a negative concentration, capacitance or resistance 0;
// a transfer coefficient is held within 0..1, and values beyond any real cell
// (k0 above 1e6 cm/s, concentrations above 1 mol/cm3, ...) at that bound.
RedoxParameters Sanitized(const RedoxParameters &p);

} // namespace redox::electrochem
