/*
 * Times one evaluation of the cell model over the default sweep, and a fit that recovers four
 * parameters from the model's own curve with noise added. DefaultSweep supplies the potentials and
 * read timing for both benchmarks. TrueCell is the cell that makes the curve, and the fit starts
 * away from it.
 */
#include "fit/CellFit.h"
#include "fit/CellModel.h"
#include "instrument/sim/SimulatedCadence.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

using namespace redox::fit;
using redox::electrochem::RedoxParameters;

// The default sweep of a fresh program (0 mV to -100 mV to 1000 mV and back
// to 0 mV in 1 mV steps at 100 mV/s: 2,200 points) read at the simulated
// boards' cadence.
SweepSampling DefaultSweep()
{
    SweepSampling s;
    // The three legs give 101, 1100 and 1000 potentials; the last leg ends at 1.0 - 1.0 = 0 V.
    for (int k = 0; k <= 100; ++k)
        s.potentials.push_back(-0.001 * k);
    for (int k = 1; k <= 1100; ++k)
        s.potentials.push_back(-0.1 + 0.001 * k);
    for (int k = 1; k <= 1000; ++k)
        s.potentials.push_back(1.0 - 0.001 * k);
    // 0.01 s is one 1 mV step at 100 mV/s.
    s.period = 0.01;
    s.cadence = redox::sim::SimulatedReadingCadence(0, 1.0);
    return s;
}

RedoxParameters TrueCell()
{
    RedoxParameters p;
    p.rateConstant = 0.01;
    p.resistance = 500;
    return p;
}

void BM_ModelEvaluation(benchmark::State &state)
{
    const CellModel model(DefaultSweep());
    std::vector<double> currents;
    for (auto _ : state) {
        model.evaluate(TrueCell(), currents);
        benchmark::DoNotOptimize(currents.data());
    }
    // Reported after the loop: the point count and the model's and the run's reading counts.
    state.counters["points"] = model.points();
    state.counters["model_readings"] = model.modelReadings();
    state.counters["run_readings"] = double(model.runReadings());
}
BENCHMARK(BM_ModelEvaluation)->Unit(benchmark::kMillisecond);

// Four free parameters started 30 % away, on the model's own curve with
// noise of a point's mean added.
void BM_FitFourParameters(benchmark::State &state)
{
    FitRequest request;
    request.sampling = DefaultSweep();
    const RedoxParameters truth = TrueCell();
    CellModel(request.sampling).evaluate(truth, request.measured);
    // A fixed seed gives the same noisy curve on every run; each point moves by noise with a
    // deviation of 2 nA.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 2e-9);
    for (double &i : request.measured)
        i += noise(random);
    // Formal potential, both diffusion coefficients and resistance start 1.3 times too large, and
    // the rate constant starts 0.7 times too small. diffusionRed is scaled but is not in
    // request.free.
    request.cell = truth;
    request.cell.formalPotential *= 1.3;
    request.cell.rateConstant *= 0.7;
    request.cell.diffusionOx *= 1.3;
    request.cell.diffusionRed *= 1.3;
    request.cell.resistance *= 1.3;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant,
                    FitParameter::DiffusionOx, FitParameter::Resistance};
    int iterations = 0;
    // Each pass fits afresh from the same request; only the last pass's iteration count is
    // reported.
    for (auto _ : state) {
        const FitResult r = FitCell(request);
        iterations = r.iterations;
        benchmark::DoNotOptimize(r.rms);
    }
    state.counters["iterations"] = iterations;
}
BENCHMARK(BM_FitFourParameters)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
