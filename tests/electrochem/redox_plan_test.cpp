#include "electrochem/RedoxPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace redox::electrochem
{
namespace
{

struct Event {
    double t;
    double volts; // a change of potential when not a reading
    bool read;
};

// A staircase read at an uneven spacing, with the turns a run can take: a
// reading at the very instant of a change, a change on (or a rounding away
// from) a time node, readings that looked past the next change, a step to the same
// potential, a potential that is not a number, changes closer together
// than the first step with no reading between them, and a long quiet
// stretch that reaches the longest steps.
std::vector<Event> Series(double start, const RedoxNumerics &numerics)
{
    std::vector<Event> e;
    double t = start;
    for (int k = 1; k <= 60; ++k) {
        const double change = start + 0.01 * k + 3e-6 * (k % 5);
        for (double r = t + 4.1e-5 * (1 + k % 3); r < change; r += 7e-5 * (1 + (k % 4 == 0) * 20))
            e.push_back({r, 0, true});
        e.push_back({change, 0.3 + 0.004 * (k % 40), false});
        t = change;
        if (k % 9 == 0)
            e.push_back({t, 0, true});
    }
    // A reading half way through the first step puts a node on the change
    // that follows it.
    e.push_back({t + 0.5 * numerics.firstStep, 0, true});
    t += numerics.firstStep;
    e.push_back({t, 0.25, false});
    e.push_back({t + 1e-3, 0.25, false});
    e.push_back({t + 2e-3, std::numeric_limits<double>::quiet_NaN(), false});
    e.push_back({t + 3e-3, 0, true});
    t += 3e-3;
    for (int m = 1; m <= 3; ++m)
        e.push_back({t + 0.3 * m * numerics.firstStep, 0.25 + 0.02 * m, false});
    for (double r : {1e-3, 0.5, 30.0, 31.0})
        e.push_back({t + r, 0, true});
    return e;
}

RedoxParameters Cell(double k0, double alpha, double ru, double cdl, double ox, double dOx)
{
    RedoxParameters p;
    p.rateConstant = k0;
    p.transferCoefficient = alpha;
    p.resistance = ru;
    p.doubleLayer = cdl;
    p.concentrationOx = ox;
    p.diffusionOx = dOx;
    return p;
}

TEST(RedoxPlan, GivesEveryReadingWhatTheCellDrivenDirectlyGives)
{
    struct Case {
        const char *name;
        RedoxParameters cell;
    };
    const Case cases[] = {
        {"reversible", Cell(1, 0.5, 100, 20e-6, 0, 2.4e-5)},
        {"slow transfer behind a large ohmic drop", Cell(1e-3, 0.3, 2000, 40e-6, 0, 2.4e-5)},
        {"no double layer", Cell(0.02, 0.6, 500, 0, 0, 2.4e-5)},
        {"double layer without resistance", Cell(0.05, 0.5, 0, 20e-6, 0, 2.4e-5)},
        {"both forms, unequal diffusion", Cell(0.01, 0.45, 300, 20e-6, 0.5e-6, 0.8e-5)},
    };
    RedoxNumerics coarse;
    coarse.firstStep = 5e-6;
    coarse.stepGrowth = 1.8;
    coarse.kernelSpacing = 0.5;
    coarse.shortestLag = 5e-7;
    coarse.memory = 100;
    const double connectAt = 0.25, startPotential = 0.2;
    for (const RedoxNumerics &numerics : {RedoxNumerics{}, coarse}) {
        const std::vector<Event> series = Series(connectAt, numerics);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            RedoxCell cell(c.cell, numerics);
            cell.applyPotential(connectAt, startPotential);
            cell.setConnected(connectAt, true);
            RedoxPlan plan(numerics, connectAt, startPotential);
            // Readings go into sums of three with unequal weights, as a
            // model's groups of readings do.
            std::vector<double> expected;
            int readings = 0;
            for (const Event &e : series) {
                if (!e.read) {
                    cell.applyPotential(e.t, e.volts);
                    plan.applyPotential(e.t, e.volts);
                    continue;
                }
                const int sum = readings / 3;
                const double weight = 1 + readings % 2;
                if (std::size_t(sum) >= expected.size())
                    expected.push_back(0);
                expected[std::size_t(sum)] += weight * cell.current(e.t);
                plan.read(e.t, sum, weight);
                ++readings;
            }
            std::vector<double> got;
            plan.run(c.cell, got);
            ASSERT_EQ(got.size(), expected.size());
            double scale = 0;
            for (double i : expected)
                scale = std::max(scale, std::abs(i));
            ASSERT_GT(scale, 0);
            for (std::size_t k = 0; k < got.size(); ++k)
                ASSERT_NEAR(got[k], expected[k], 1e-12 * scale) << "sum " << k;
        }
    }
}

} // namespace
} // namespace redox::electrochem
