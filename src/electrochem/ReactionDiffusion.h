#pragma once

#include "electrochem/BlockElimination.h"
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
    // potential has not changed since the step before; `recurring` when steps
    // of this length come again and again (the steps after every change of
    // potential follow one sequence), so that their factorisation is kept.
    void begin(double dt, bool continuing, bool recurring = false);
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
    // The rest potential of the solution couple, or of the film alone.
    double restPotential() const;

  private:
    // The step's matrix eliminated downwards, for one step length and
    // leading time coefficient, and the response to a unit flux of each
    // transfer; linear chemistry leaves it the same for every step of that
    // length.
    struct Factor {
        double dt = 0, a0 = 0;
        // Per group of species, per node, the group's size squared.
        std::vector<std::vector<double>> inverse, upper;
        std::vector<double> aloneInverse, aloneUpper; // the lone species', node-major
        std::vector<std::vector<double>> response; // per transfer, per unit oxidation flux
    };

    void buildGrid(double firstStep);
    BlockGroup blockGroup(int g) const;
    void factorize(Factor &f, const std::vector<double> &start) const;
    void solve(const Factor &f, const std::vector<double> &rhs, std::vector<double> &out) const;
    // The transfers' fluxes, and their derivatives by the potential when asked;
    // returns the transfer count.
    int fluxes(double potential, double *j, double *dj = nullptr) const;
    // The film's oxidized coverage at the step's end, its rate of oxidation
    // then, and how the step began.
    double filmAfter(double potential, double *rate, FilmStep *start) const;

    Mechanism m_;
    int s_ = 0;                  // species
    int n_ = 0;                  // unknown nodes per species (the last node is the bulk)
    std::vector<double> h_;      // spacing after node i
    std::vector<double> volume_; // control volume of node i
    std::vector<double> lower_;  // D / h between node i and i+1, per species
    std::vector<std::vector<int>> groups_; // species solved together; unfollowed ones in none
    std::vector<int> alone_;               // the species of the groups of one
    std::vector<double> f_;      // n F / (R T) of each transfer
    double filmF_ = 0;

    std::vector<double> c_; // node-major: c_[i * s_ + species]
    std::vector<double> prev_, savedPrev_; // one and two steps before c_
    double prevDt_ = 0;
    bool havePrev_ = false;
    std::pair<double, bool> savedHistory_{0, false};
    double filmOx_ = 0, savedFilmOx_ = 0;
    FilmStep film_;

    bool linear_ = true; // no second-order step
    std::vector<Factor> kept_; // factorisations of recurring steps
    Factor scratch_;

    // The step begun.
    double dt_ = 0;
    const Factor *factor_ = &scratch_;
    std::vector<double> rhs_, base_;
};

} // namespace redox::electrochem
