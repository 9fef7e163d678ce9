// The run reads currents back to back for most of each timer tick; with the
// simulated boards every reading goes through the bus decoder, the boards and
// the cell. One reading should cost well under 2 us of CPU and allocate
// nothing.
#include "electrochem/RcCell.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimulatedSystem.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{

std::atomic<long> allocations{0};

} // namespace

void *operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

void BM_SimulatedCurrentReading(benchmark::State &state)
{
    const int model = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    redox::sim::SimulatedSystem system;
    system.setModel(model);
    system.setCell(std::make_unique<redox::electrochem::RcCell>(10000.0, 1e-6));
    redox::Instrument instrument(system, dir.path());
    instrument.setDataAddress(888);
    instrument.SelDeviceChange(model);
    instrument.PotentiostatOn(3, 1e-4, 1.0, 0.5);

    const long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(instrument.PotentiostatGetCurrent());
    const long allocated = allocations.load() - before;

    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0)
        state.SkipWithError("the bus path allocated memory");
}

// A staircase step between readings, as the run makes one per point.
void BM_SimulatedPotentialStep(benchmark::State &state)
{
    QTemporaryDir dir;
    redox::sim::SimulatedSystem system;
    system.setCell(std::make_unique<redox::electrochem::RcCell>(10000.0, 1e-6));
    redox::Instrument instrument(system, dir.path());
    instrument.setDataAddress(888);
    instrument.SelDeviceChange(0);
    instrument.PotentiostatOn(3, 1e-4, 1.0, 0.0);

    const long before = allocations.load();
    double volts = 0.0;
    for (auto _ : state) {
        volts = volts > 0.9 ? -0.9 : volts + 0.001;
        instrument.PotentiostatSetPotential(volts);
    }
    if (allocations.load() != before)
        state.SkipWithError("the bus path allocated memory");
}

} // namespace

BENCHMARK(BM_SimulatedCurrentReading)->DenseRange(0, 3);
BENCHMARK(BM_SimulatedPotentialStep);

BENCHMARK_MAIN();
