#pragma once

#include "electrochem/Cell.h"
#include "electrochem/Mechanism.h"
#include "electrochem/ReactionDiffusion.h"

namespace redox::electrochem
{

// How finely a mechanism's cell resolves time after each change of potential.
// Coarser than this loses the accuracy tests (a single step's ECE current, the
// plain couple against RedoxCell); finer costs time in every step.
struct MechanismNumerics {
    double firstStep = 1e-5; // s
    double stepGrowth = 1.4;
    double longestStep = 0.05; // s
};

// A cell whose electrode reaction is any `Mechanism`: coupled chemistry in
// solution, several electron transfers, a couple held on the surface. The
// double layer charges through the uncompensated resistance as in RedoxCell,
// and readings between time nodes are interpolated the same way: the faradaic
// current of the solution linearly in 1/sqrt(time since the change), the
// charging current and the film's current along their exact exponential
// decays.
class MechanismCell final : public Cell
{
  public:
    explicit MechanismCell(const Mechanism &mechanism, const MechanismNumerics &numerics = {});

    void applyPotential(double t, double volts) override;
    void setConnected(double t, bool connected) override;
    double current(double t) override;
    double openCircuitPotential(double t) override;

    const ReactionDiffusion &solution() const { return solver_; }

  private:
    struct Node {
        double t = 0;
        double interface = 0; // V
        double faradaic = 0;  // A
    };

    double step(int k) const;
    void advanceTo(double t);
    void settleAt(double t);
    // `recurring`: one of the steps that follow every change of potential.
    void computeNode(double dt, bool continuing, bool recurring);
    double solveInterface(double dt) const;
    void restartRegime();
    void updateInterval();

    Mechanism m_;
    MechanismNumerics numerics_;
    ReactionDiffusion solver_;
    double fA_;  // F A, C/mol times cm2
    double tau_; // s, Ru Cdl A

    bool connected_ = false;
    double applied_ = 0;
    double disconnectedAt_ = 0;
    Node before_, last_;
    int nextIndex_ = 0;
    bool regimeStart_ = true;
    double regimeTime_ = 0;
    double slope_ = 0, sinceChange_ = 0, chargeAmplitude_ = 0;
    double filmAmplitude_ = 0, filmDecay_ = 0, filmEnd_ = 0; // A, 1/s, A
};

} // namespace redox::electrochem
