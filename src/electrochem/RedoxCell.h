#pragma once

#include "electrochem/Cell.h"
#include "electrochem/RedoxParameters.h"
#include "electrochem/SemiInfiniteDiffusion.h"

#include <memory>

namespace redox::electrochem
{

class RedoxPlan;

// A redox couple O + n e <=> R in still solution at a planar electrode:
// semi-infinite linear diffusion of both forms, Butler-Volmer kinetics, and
// the double layer charged through the uncompensated resistance. The
// interface sees the applied potential less I * Ru, solved together with the
// kinetics and the diffusion at every time node.
//
// Time nodes are computed only as readings ask for them. Between two nodes the
// faradaic current is interpolated linearly and the charging current follows
// its exact exponential decay, so a reading costs a few operations.
class RedoxCell final : public Cell
{
  public:
    explicit RedoxCell(const RedoxParameters &parameters, const RedoxNumerics &numerics = {});
    RedoxCell(const RedoxParameters &parameters, std::shared_ptr<const DiffusionKernel> kernel);

    void applyPotential(double t, double volts) override;
    void setConnected(double t, bool connected) override;
    double current(double t) override;
    double openCircuitPotential(double t) override;

    // What the electrode shows at rest: Nernst from the bulk concentrations,
    // held within kRestLimit of the formal potential (with one form absent the
    // electrode drifts far to that form's side, but not without end).
    double restPotential() const;
    static constexpr double kRestLimit = 0.4; // V

    const RedoxParameters &parameters() const { return p_; }

  private:
    // A plan watches one cell find its nodes, and replays them through
    // another cell's own steps.
    friend class RedoxPlan;

    struct Node {
        double t = 0;
        double interface = 0; // V, potential across the double layer
        double faradaic = 0;  // A
    };

    void advanceTo(double t);
    void computeNode(double dt, int scheduleIndex);
    // The node dt after last_, its diffusion step begun; `relax` is
    // exp(-dt / tau), the part of the double layer's charge that remains.
    void solveNode(const SemiInfiniteDiffusion::Surface &s, double dt, double relax);
    void settleAt(double t);
    double solveInterface(const SemiInfiniteDiffusion::Surface &s, double relax,
                          double interfaceBefore, double *q) const;
    // ox and red: the surface concentrations before the step's own flux.
    double netOxidationRate(const SemiInfiniteDiffusion::Surface &s, double ox, double red,
                            double interface, double *derivative) const;
    void restartRegime();
    void updateInterval();
    // sinceBefore and sinceLast are 1/sqrt(time since the change) at
    // before_ and last_; sinceBefore is 0 on the interval that begins at it.
    void setInterval(double sinceBefore, double sinceLast);
    // The current s after before_.t, sinceNow being 1/sqrt(time since the
    // change) then (unused on the first interval).
    double interpolated(double s, double sinceNow) const;
    double relaxation(double dt) const;

    RedoxParameters p_;
    SemiInfiniteDiffusion diffusion_;
    double f_;   // n F / (R T), 1/V
    double nFA_; // C/mol times cm2
    double tau_; // s, Ru * Cdl * A
    double invTau_;

    bool connected_ = false;
    double applied_ = 0; // V
    double disconnectedAt_ = 0;

    Node before_, last_;      // the two latest nodes; readings fall between them
    int nextIndex_ = 0;       // schedule index of the next node
    bool regimeStart_ = true; // last_ is where the present potential began

    double regimeTime_ = 0; // when the present potential began

    // Interpolation over (before_.t, last_.t]: the faradaic current is linear
    // in 1/sqrt(t - regimeTime_) from sinceChange_ (its value at before_.t) on,
    // or in t when sinceChange_ is 0.
    double slope_ = 0;
    double sinceChange_ = 0;
    double chargeAmplitude_ = 0;

    RedoxPlan *recorder_ = nullptr; // told of each node, undo and reading
};

} // namespace redox::electrochem
