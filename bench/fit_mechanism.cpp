#include "fit/CellFit.h"
#include "fit/CellModel.h"
#include "instrument/sim/SimulatedCadence.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

using namespace redox::fit;
using redox::electrochem::CellTexts;
using redox::electrochem::RedoxParameters;

// The default sweep of a fresh program (0 mV to -100 mV to 1000 mV and back
// to 0 mV in 1 mV steps at 100 mV/s: 2,200 points) read at the simulated
// boards' cadence.
SweepSampling DefaultSweep()
{
    SweepSampling s;
    for (int k = 0; k <= 100; ++k)
        s.potentials.push_back(-0.001 * k);
    for (int k = 1; k <= 1100; ++k)
        s.potentials.push_back(-0.1 + 0.001 * k);
    for (int k = 1; k <= 1000; ++k)
        s.potentials.push_back(1.0 - 0.001 * k);
    s.period = 0.01;
    s.cadence = redox::sim::SimulatedReadingCadence(0, 1.0);
    return s;
}

// A quasi-reversible couple whose product decays at 1/s.
CellTexts TrueCell()
{
    CellTexts t;
    t.cell = QStringLiteral("EC");
    t.redox.rateConstant = QStringLiteral("0.01");
    t.chemicalRate = QStringLiteral("1");
    return t;
}

void BM_EcModelEvaluation(benchmark::State &state)
{
    const CellModel model(DefaultSweep());
    std::vector<double> currents;
    for (auto _ : state) {
        model.evaluate(TrueCell(), currents);
        benchmark::DoNotOptimize(currents.data());
    }
    state.counters["points"] = model.points();
}
BENCHMARK(BM_EcModelEvaluation)->Unit(benchmark::kMillisecond);

// E0, k0, D ox and the chemical rate constant started 30 % away, on the
// model's own curve with noise of a point's mean added.
void BM_EcFitFourParameters(benchmark::State &state)
{
    FitRequest request;
    request.sampling = DefaultSweep();
    const CellTexts truth = TrueCell();
    CellModel(request.sampling).evaluate(truth, request.measured);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 2e-9);
    for (double &i : request.measured)
        i += noise(random);
    request.kind = truth;
    request.kind.chemicalRate = QStringLiteral("1.3");
    request.cell = truth.redox.parameters();
    request.cell.formalPotential *= 1.3;
    request.cell.rateConstant *= 0.7;
    request.cell.diffusionOx *= 1.3;
    request.diffusionRedIsOx = true;
    request.free = {FitParameter::FormalPotential, FitParameter::RateConstant,
                    FitParameter::DiffusionOx};
    request.freeFields = {QStringLiteral("Chemical rate constant")};
    int iterations = 0;
    double rate = 0;
    for (auto _ : state) {
        const FitResult r = FitCell(request);
        iterations = r.iterations;
        rate = r.fieldValues.empty() ? 0 : r.fieldValues[0];
        benchmark::DoNotOptimize(r.rms);
    }
    state.counters["iterations"] = iterations;
    state.counters["chemical_rate"] = rate;
}
BENCHMARK(BM_EcFitFourParameters)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
