#pragma once

#include "electrochem/Mechanism.h"

#include <utility>
#include <vector>

namespace redox::electrochem
{

// The dissolved species of a mechanism on a grid that widens away from the
// electrode, stepped fully implicitly in time, and the surface couple beside
// them. In solution everything is linear for a given potential (a second-order
// step is linearized about the start of the step), so one step is solved once
// without current and once per unit flux of each electron transfer; at any
// potential the surface fluxes then follow from a system as small as the
// number of transfers. That lets the cell search the potential across the
// uncompensated resistance cheaply.
class ReactionDiffusion
{
  public:
    static constexpr int kMaxSpecies = 5;
    static constexpr int kMaxTransfers = 3;

    // `firstStep` (s) is the shortest time step the grid must resolve.
    ReactionDiffusion(const Mechanism &mechanism, double firstStep);

    // Set up a step of `dt` from the present state; `continuing` when the
    // potential has not changed since the step before.
    void begin(double dt, bool continuing);
    // Electrons leaving the electrode at the end of the step begun, per area
    // and time (mol/(cm2 s), oxidation positive), with the interface at
    // `potential`; `derivative` (per volt) when asked.
    double rate(double potential, double *derivative = nullptr) const;
    // Take the step begun with the interface at `potential`.
    void finish(double potential);
    // Go back to before the last step taken.
    void undo();
    // Let the solution relax for `duration` without current.
    void idle(double duration);

    // Over the last step taken the film's rate of oxidation was
    // rate * exp(-decay * time into the step): exactly so at a constant
    // potential, held constant behind a resistance.
    struct FilmStep {
        double rate = 0;  // mol/(cm2 s), times the film's electrons
        double decay = 0; // 1/s
    };
    const FilmStep &lastFilmStep() const { return film_; }

    // The surface couple's oxidized share of its coverage (0 without one).
    double filmOxidized() const { return filmOx_; }
    // The concentration of `species` at the surface (mol/cm3).
    double surface(int species) const { return c_[species]; }
    // The rest potential of the solution couple, or of the film alone.
    double restPotential() const;

  private:
    using Block = double[kMaxSpecies * kMaxSpecies];

    void buildGrid(double firstStep);
    void solve(const std::vector<double> &rhs, std::vector<double> &out) const;
    int fluxes(double potential, double *j) const; // returns the transfer count
    // The film's oxidized coverage at the step's end, its rate of oxidation
    // then, and how the step began.
    double filmAfter(double potential, double *rate, FilmStep *start) const;

    Mechanism m_;
    int s_ = 0;                  // species
    int n_ = 0;                  // unknown nodes per species (the last node is the bulk)
    std::vector<double> h_;      // spacing after node i
    std::vector<double> volume_; // control volume of node i
    std::vector<double> f_;      // n F / (R T) of each transfer
    double filmF_ = 0;

    std::vector<double> c_, saved_; // node-major: c_[i * s_ + species]
    std::vector<double> prev_, savedPrev_; // one step before c_, and before saved_
    double prevDt_ = 0;
    bool havePrev_ = false;
    std::pair<double, bool> savedHistory_{0, false};
    double filmOx_ = 0, savedFilmOx_ = 0;
    FilmStep film_;

    // The step begun.
    double dt_ = 0;
    std::vector<double> inverse_, upper_; // per node, s_ x s_
    std::vector<double> base_;
    std::vector<std::vector<double>> response_; // per transfer, per unit oxidation flux
};

} // namespace redox::electrochem
