#include "fit/CellModel.h"

#include "electrochem/CellKinds.h"
#include "instrument/InstrumentModel.h"
#include "measurement/StepAverage.h"

#include <algorithm>
#include <cmath>

namespace redox::fit
{

namespace
{

double Applied(double potential, double quantum)
{
    // The D/A converter puts out whole codes; rounding to even as the
    // instrument rounds a code.
    return quantum > 0 ? std::nearbyint(potential / quantum) * quantum : potential;
}

} // namespace

CellModel::CellModel(const SweepSampling &s)
{
    std::vector<Step> &steps = steps_;
    std::vector<double> &times = times_, &weights = weights_;

    const ReadingCadence &c = s.cadence;
    const double spacing = c.spacing > 0 ? c.spacing : 70e-6;
    const double q = kTimerSecondsPerCount;
    // The sweep begins when the preelectrolysis ends, or when the cell is
    // switched on; the timer starts right after.
    const double origin = std::max(s.preTime, 0.0);
    const double timerStart = origin + c.connectToStart;
    const std::size_t n = s.potentials.size();
    const double startPotential = Applied(origin > 0             ? s.prePotential
                                          : s.potentials.empty() ? 0
                                                                 : s.potentials[0],
                                          c.potentialQuantum);
    steps.reserve(n);
    totals_.reserve(n);
    double change = origin;
    double firstSample = timerStart + c.startToSample;
    // The run weighs a reading by the time its timer reading, taken just
    // before it, stands for: from the timer time at which the step's
    // potential went out (its reading that closed the point before) to the
    // one of the reading that closes it.
    const auto timerAt = [&](double sample) {
        return std::floor((sample - c.timerLead - timerStart) / q + 1e-9) * q;
    };
    double stepStart = 0;
    std::vector<double> timerTimes, shares;
    for (std::size_t k = 0; k < n; ++k) {
        // A point closes with the first reading whose timer count, read just
        // before it, lies beyond the point's due time.
        const double due = double(k) * s.period;
        const double count = std::floor(due / q * (1 + 1e-12)) + 1;
        const double closeAt = timerStart + count * q + c.timerLead;
        const long closing = std::max(0L, long(std::ceil((closeAt - firstSample) / spacing)));
        const long readings = closing + 1;
        runReadings_ += readings;
        timerTimes.resize(std::size_t(readings));
        for (long j = 0; j < readings; ++j)
            timerTimes[std::size_t(j)] = timerAt(firstSample + double(j) * spacing);
        shares.resize(std::size_t(readings));
        // The start point is closed by its first reading and averages its
        // readings plainly; every later step stands for its whole length.
        const double stepEnd = std::max(double(k) * s.period, timerTimes.back());
        double total = 0;
        for (std::size_t j = 0; j < shares.size(); ++j) {
            shares[j] = k == 0 ? 1 : StepAverage::Share(stepStart, stepEnd, timerTimes, j);
            total += shares[j];
        }
        stepStart = timerTimes.back();
        Step step{change, Applied(s.potentials[k], c.potentialQuantum), int(times.size()), 0};
        if (s.pointSampling == PointSampling::EndOfStep) {
            totals_.push_back(1);
            times.push_back(firstSample + double(closing) * spacing);
            weights.push_back(1);
            step.end = int(times.size());
            steps.push_back(step);
            change = firstSample + double(closing) * spacing + c.afterSample;
            firstSample = change + c.firstDelay;
            continue;
        }
        totals_.push_back(total);
        const long exact = std::min<long>(readings, kExactReadings);
        for (long j = 0; j < exact; ++j) {
            times.push_back(firstSample + double(j) * spacing);
            weights.push_back(shares[std::size_t(j)]);
        }
        const long rest = readings - exact;
        const long groups = std::min<long>(rest, kReadingGroups);
        for (long g = 0; g < groups; ++g) {
            const long a = exact + rest * g / groups, b = exact + rest * (g + 1) / groups;
            double weight = 0;
            for (long j = a; j < b; ++j)
                weight += shares[std::size_t(j)];
            times.push_back(firstSample + 0.5 * double(a + b - 1) * spacing);
            weights.push_back(weight);
        }
        step.end = int(times.size());
        steps.push_back(step);
        change = firstSample + double(closing) * spacing + c.afterSample;
        firstSample = change + c.firstDelay;
    }
    // Coarser than the simulator's own steps: the model's readings fall on
    // a fixed plan, and the result moves by far less than a count (see the
    // tests). The sweep's memory is all the diffusion sum has to span.
    electrochem::RedoxNumerics numerics;
    numerics.firstStep = kFirstStep;
    numerics.stepGrowth = kStepGrowth;
    numerics.kernelSpacing = kKernelSpacing;
    numerics.shortestLag = 0.1 * kFirstStep;
    numerics.memory = std::max(10.0, 2 * (change + s.period));

    startPotential_ = startPotential;
    auto plan = std::make_shared<electrochem::RedoxPlan>(numerics, 0.0, startPotential);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        plan->applyPotential(steps[k].change, steps[k].applied);
        for (int j = steps[k].first; j < steps[k].end; ++j)
            plan->read(times[std::size_t(j)], int(k), weights[std::size_t(j)]);
    }
    plan_ = std::move(plan);
}

void CellModel::evaluate(const electrochem::RedoxParameters &p, std::vector<double> &currents) const
{
    plan_->run(p, currents);
    // Every point has a reading and so a sum; the plan cannot know of points
    // beyond the last one read.
    currents.resize(totals_.size());
    for (std::size_t k = 0; k < currents.size(); ++k)
        currents[k] /= totals_[k];
}

void CellModel::evaluate(const electrochem::CellTexts &texts, std::vector<double> &currents) const
{
    // The cell as the simulator builds it, driven through the same steps and
    // read at the same instants as the plan reads the couple.
    std::unique_ptr<electrochem::Cell> cell = electrochem::MakeCell(texts);
    currents.assign(totals_.size(), 0.0);
    cell->applyPotential(0, startPotential_);
    cell->setConnected(0, true);
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        const Step &step = steps_[k];
        cell->applyPotential(step.change, step.applied);
        double sum = 0;
        for (int j = step.first; j < step.end; ++j)
            sum += weights_[std::size_t(j)] * cell->current(times_[std::size_t(j)]);
        currents[k] = sum / totals_[k];
    }
}

} // namespace redox::fit
