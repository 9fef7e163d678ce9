#include "analysis/pulse/ReversiblePulse.h"

#include <algorithm>
#include <cmath>

namespace redox
{

double DifferentialPulsePeakPotential(double halfWave, double amplitude)
{
    return halfWave - 0.5 * amplitude;
}

double DifferentialPulseWidth(double f)
{
    return 4 / f * std::log(1 + std::sqrt(2.0));
}

std::vector<double> ReversiblePulseCurrents(const PulseProgram &program, double halfWave, double f,
                                            std::vector<double> *first, std::vector<double> *second)
{
    std::vector<double> net;
    if (program.points.empty())
        return net;
    const double tp = program.points.front().phases[1].duration;
    // The staircase converts the bulk's form: it runs away from the wave's
    // far side.
    const double way = program.points.back().potential >= program.points.front().potential ? 1 : -1;
    // The converted share of the surface at each potential, 0 at rest.
    auto converted = [&](double e) { return 1 / (1 + std::exp(-way * f * (e - halfWave))); };

    std::vector<double> changeTime, changeSize; // each change of the surface's share
    double share = 0, t = 0;
    auto mean = [&](double a, double b) {
        // The mean of the sum of the Cottrell terms over [a, b].
        double sum = 0;
        for (std::size_t j = 0; j < changeTime.size(); ++j) {
            const double ra = std::sqrt(std::max(a - changeTime[j], 0.0));
            const double rb = std::sqrt(b - changeTime[j]);
            sum += changeSize[j] * (b > a ? 2 / (rb + ra) : 1 / rb);
        }
        return way * sum * std::sqrt(tp);
    };
    for (const PulsePoint &point : program.points) {
        double window[2];
        for (int phase = 0; phase < 2; ++phase) {
            const PulsePhase &p = point.phases[std::size_t(phase)];
            const double now = converted(p.potential);
            if (now != share) {
                changeTime.push_back(t);
                changeSize.push_back(now - share);
                share = now;
            }
            t += p.duration;
            window[phase] = mean(t - program.window, t);
        }
        if (first)
            first->push_back(window[0]);
        if (second)
            second->push_back(window[1]);
        net.push_back(program.difference * (window[1] - window[0]));
    }
    return net;
}

double SquareWaveNetPeak(double step, double amplitude, double f)
{
    // From far before the wave to far past it; any frequency gives the same
    // dimensionless currents.
    const double reach = 12 / f + 2 * amplitude;
    double peak = 0;
    constexpr int kOffsets = 20;
    for (int k = 0; k < kOffsets; ++k) {
        SquareWave wave;
        wave.initial = -reach + step * k / kOffsets;
        wave.final = reach;
        wave.step = step;
        wave.amplitude = amplitude;
        wave.frequency = 1;
        const std::vector<double> net = ReversiblePulseCurrents(DescribeSquareWave(wave), 0, f);
        peak = std::max(peak, *std::max_element(net.begin(), net.end()));
    }
    return peak;
}

} // namespace redox
