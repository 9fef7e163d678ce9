#pragma once

#include <vector>

namespace redox::electrochem
{

// A mechanism at a planar electrode in still solution, as the reaction-
// diffusion solver takes it: dissolved species that diffuse, electron
// transfers between pairs of them at the surface, chemical steps between them
// in solution, and a couple held on the surface. Units are the cell's: mol/cm3,
// cm2/s, cm/s, 1/s, V, K.
struct Mechanism {
    struct Species {
        double diffusion = 1e-5; // cm2/s
        double bulk = 0;         // mol/cm3, far from the electrode and at the start
    };
    // red <=> ox + n e at the surface, Butler-Volmer kinetics.
    struct Transfer {
        int red = 0, ox = 1; // species indices
        double electrons = 1;
        double formalPotential = 0; // V
        double rateConstant = 1;    // cm/s
        double alpha = 0.5;
    };
    // from (+ partner) => to in solution at `forward` (1/s, or cm3/(mol s) with
    // a partner, which it consumes), and back at `backward` (1/s; only
    // without a partner).
    struct Step {
        int from = 0, to = 1;
        int partner = -1;
        double forward = 0;
        double backward = 0;
    };
    // A couple held on the surface, reduced <=> oxidized + n e, with
    // kinetics after Laviron. It starts at equilibrium with the rest potential.
    struct Film {
        double coverage = 0;        // mol/cm2, both forms together
        double electrons = 1;
        double formalPotential = 0; // V
        double rateConstant = 0;    // 1/s
        double alpha = 0.5;
    };

    std::vector<Species> species;
    std::vector<Transfer> transfers;
    std::vector<Step> steps;
    Film film;
    double area = 0.0707;        // cm2
    double temperature = 298.15; // K
    double doubleLayer = 0;      // F/cm2
    double resistance = 0;       // ohm, uncompensated
};

} // namespace redox::electrochem
