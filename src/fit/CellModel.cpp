#include "fit/CellModel.h"

#include "instrument/InstrumentModel.h"
#include "instrument/sim/redox/RedoxCell.h"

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
    const ReadingCadence &c = s.cadence;
    const double spacing = c.spacing > 0 ? c.spacing : 70e-6;
    const double q = kTimerSecondsPerCount;
    // The sweep begins when the preelectrolysis ends, or when the cell is
    // switched on; the timer starts right after.
    const double origin = std::max(s.preTime, 0.0);
    const double timerStart = origin + c.connectToStart;
    const std::size_t n = s.potentials.size();
    startPotential_ = Applied(origin > 0             ? s.prePotential
                              : s.potentials.empty() ? 0
                                                     : s.potentials[0],
                              c.potentialQuantum);
    steps_.reserve(n);
    double change = origin;
    double firstSample = timerStart + c.startToSample;
    for (std::size_t k = 0; k < n; ++k) {
        // A point closes with the first reading whose timer count, read just
        // before it, lies beyond the point's due time.
        const double due = double(k) * s.period;
        const double count = std::floor(due / q * (1 + 1e-12)) + 1;
        const double closeAt = timerStart + count * q + c.timerLead;
        const long closing = std::max(0L, long(std::ceil((closeAt - firstSample) / spacing)));
        const long readings = closing + 1;
        runReadings_ += readings;
        Step step{change, Applied(s.potentials[k], c.potentialQuantum), int(times_.size()), 0,
                  double(readings)};
        const long exact = std::min<long>(readings, kExactReadings);
        for (long j = 0; j < exact; ++j) {
            times_.push_back(firstSample + double(j) * spacing);
            weights_.push_back(1);
        }
        const long rest = readings - exact;
        const long groups = std::min<long>(rest, kReadingGroups);
        for (long g = 0; g < groups; ++g) {
            const long a = exact + rest * g / groups, b = exact + rest * (g + 1) / groups;
            times_.push_back(firstSample + 0.5 * double(a + b - 1) * spacing);
            weights_.push_back(double(b - a));
        }
        step.end = int(times_.size());
        steps_.push_back(step);
        change = firstSample + double(closing) * spacing + c.afterSample;
        firstSample = change + c.firstDelay;
    }
    // Coarser than the simulator's own steps: the model's readings fall on
    // a fixed plan, and the result moves by far less than a count (see the
    // tests). The sweep's memory is all the diffusion sum has to span.
    numerics_.firstStep = kFirstStep;
    numerics_.stepGrowth = kStepGrowth;
    numerics_.kernelSpacing = kKernelSpacing;
    numerics_.shortestLag = 0.1 * kFirstStep;
    numerics_.memory = std::max(10.0, 2 * (change + s.period));
}

void CellModel::evaluate(const sim::RedoxParameters &p, std::vector<double> &currents) const
{
    currents.assign(steps_.size(), 0.0);
    sim::RedoxCell cell(p, numerics_);
    cell.applyPotential(0, startPotential_);
    cell.setConnected(0, true);
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        const Step &step = steps_[k];
        cell.applyPotential(step.change, step.applied);
        double sum = 0;
        for (int j = step.first; j < step.end; ++j)
            sum += weights_[std::size_t(j)] * cell.current(times_[std::size_t(j)]);
        currents[k] = sum / step.readings;
    }
}

} // namespace redox::fit
