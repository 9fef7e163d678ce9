#pragma once

#include "electrochem/Cell.h"
#include "technique/pulse/PulseWaveform.h"
#include "technique/pulse/PulseWindows.h"

#include <vector>

namespace redox::test
{

// A pulse voltammogram as a run measures it: the potential changes at the
// start of each phase, the current is read every `spacing` s all along, and
// every point's readings go to the window sampler.
struct PulseRunResult {
    std::vector<double> potential, net, first, second;
    bool gaps = false;
};

inline PulseRunResult RunPulses(electrochem::Cell &cell, const PulseProgram &program,
                                double spacing)
{
    PulseRunResult result;
    PulseWindows sampler(program);
    const double duration = program.pointDuration();
    double reading = spacing;
    cell.applyPotential(0, program.points.front().phases[0].potential);
    cell.setConnected(0, true);
    for (std::size_t k = 0; k < program.points.size(); ++k) {
        const PulsePoint &point = program.points[k];
        const double start = double(k) * duration;
        sampler.Begin(start, start + duration);
        cell.applyPotential(start, point.phases[0].potential);
        const double change = start + point.phases[0].duration;
        bool changed = false;
        for (; reading <= start + duration * (1 + 1e-12); reading += spacing) {
            if (!changed && reading > change) {
                cell.applyPotential(change, point.phases[1].potential);
                changed = true;
            }
            sampler.Add(reading, cell.current(reading));
        }
        if (!changed)
            cell.applyPotential(change, point.phases[1].potential);
        const PointSample sample = sampler.Close();
        result.potential.push_back(point.potential);
        result.net.push_back(sample.current);
        result.first.push_back(sampler.WindowMean(0));
        result.second.push_back(sampler.WindowMean(1));
        result.gaps = result.gaps || sample.gap;
    }
    return result;
}

} // namespace redox::test
