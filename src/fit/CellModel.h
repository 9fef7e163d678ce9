#pragma once

#include "electrochem/CellTexts.h"
#include "electrochem/RedoxParameters.h"
#include "electrochem/RedoxPlan.h"
#include "instrument/ReadingCadence.h"

#include <memory>
#include <vector>

namespace redox::fit
{

// How an instrument turns a step's current into its point: this program
// averages every reading of the step; many instruments take the current
// once, at the step's end, where the charging current and most of the
// step's Cottrell spike have died away (a lower peak, wider apart).
enum class PointSampling { Averaged, EndOfStep };

// How a measurement was taken, as far as the current it shows depends on it.
struct SweepSampling {
    std::vector<double> potentials; // V, each point's potential as the run set it
    double period = 0;              // s, the measurement period of one point
    double preTime = 0;             // s of preelectrolysis before the sweep; 0: none
    double prePotential = 0;        // V
    ReadingCadence cadence;
    PointSampling pointSampling = PointSampling::Averaged;
};

// The simulated redox cell run through the sweep of a measurement, off the
// bus: each point is the average of the currents its readings would have
// seen, each reading weighted by its share of the step as the run weighs it.
// A run reads a point a few hundred times; the model reads the start of each
// point (where the charging current and the Cottrell spike change within
// one reading's time) reading by reading, and the smooth rest of it as a few
// groups of readings, each taken at its middle reading and counted as many
// times as it holds readings. Against the all-readings mean the difference
// stays far below a count of the converter. The readings fall at the same
// times whatever the cell, so their plan is made once, here. Sampled at the
// step's end, a point is the one reading that closes its step.
class CellModel
{
  public:
    explicit CellModel(const SweepSampling &sampling);

    int points() const { return int(totals_.size()); }
    // Average current (A) of each point's readings for the cell `p`.
    void evaluate(const electrochem::RedoxParameters &p, std::vector<double> &currents) const;
    // The same for a cell of any kind, simulated whole: the plan above is the
    // plain couple's alone.
    void evaluate(const electrochem::CellTexts &cell, std::vector<double> &currents) const;

    // Readings the model takes in place of the run's, over the whole sweep.
    int modelReadings() const { return plan_->readings(); }
    long runReadings() const { return runReadings_; }

    static constexpr int kExactReadings = 12;
    static constexpr int kReadingGroups = 10;
    static constexpr double kFirstStep = 5e-6; // s
    static constexpr double kStepGrowth = 1.8;
    static constexpr double kKernelSpacing = 0.5;

  private:
    // When each step's potential goes out, and the readings it takes.
    struct Step {
        double change;  // s since the cell was connected
        double applied; // V
        int first, end; // its readings in times_ / weights_
    };
    std::vector<Step> steps_;
    std::vector<double> times_, weights_;
    double startPotential_ = 0; // V

    // Each point's sum of its readings' weights: readings at the start
    // point, seconds of its step at every other.
    std::vector<double> totals_;
    long runReadings_ = 0;
    std::shared_ptr<const electrochem::RedoxPlan> plan_;
};

} // namespace redox::fit
