#include "instrument/Instrument.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of this program is counted, so the bus path can show it
// allocates nothing.
static std::atomic<long> g_allocations{0};

void *operator new(std::size_t size)
{
    ++g_allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

// A port that answers like a converter that is always ready: status 7, low
// byte 208. Writes are only kept from being optimised away.
class TrivialPort final : public redox::PortIo
{
public:
    void write(std::uint16_t address, std::uint8_t value) override { sink_ += address ^ value; }
    std::uint8_t read(std::uint16_t address) override
    {
        toggle_ = !toggle_;
        return toggle_ ? 7 : static_cast<std::uint8_t>(208 + (address & 0));
    }
    unsigned sink() const { return sink_; }

private:
    unsigned sink_ = 0;
    bool toggle_ = false;
};

// One current reading as the run makes it back to back: a start write, one
// status read and the low byte, through the instrument's conversion. The
// target is well under 2 us of CPU per reading, with nothing allocated.
void BM_PotentiostatGetCurrent(benchmark::State &state)
{
    QTemporaryDir dir;
    TrivialPort port;
    redox::Instrument instrument(port, dir.path());
    instrument.setDataAddress(redox::kLpt1Address);
    instrument.SelDeviceChange(static_cast<int>(state.range(0)));
    instrument.PotentiostatOn(2, 1.5e-3, 1.0, 0.0);
    const long before = g_allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(instrument.PotentiostatGetCurrent());
    const long allocations = g_allocations - before;
    benchmark::DoNotOptimize(port.sink());
    state.counters["allocs"] = static_cast<double>(allocations);
    if (allocations != 0)
        state.SkipWithError("the bus path allocated memory");
}
BENCHMARK(BM_PotentiostatGetCurrent)->Arg(0)->Arg(3);

void BM_PotentiostatSetPotential(benchmark::State &state)
{
    QTemporaryDir dir;
    TrivialPort port;
    redox::Instrument instrument(port, dir.path());
    instrument.setDataAddress(redox::kLpt1Address);
    instrument.SelDeviceChange(0);
    instrument.PotentiostatOn(2, 1.5e-3, 1.0, 0.0);
    double v = 0;
    for (auto _ : state) {
        instrument.PotentiostatSetPotential(v);
        v = v > 1 ? -1 : v + 0.001;
    }
    benchmark::DoNotOptimize(port.sink());
}
BENCHMARK(BM_PotentiostatSetPotential);

} // namespace

BENCHMARK_MAIN();
