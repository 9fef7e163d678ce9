// What the recovery journal adds to a run: the CPU time of one current
// reading through the whole stack (run, instrument, bus, simulated boards,
// cell) with and without every completed point going into the journal, and
// the longest time one point's append holds the run's tick while the
// writer thread writes and flushes to the disk beside it.
#include "RunBench.h"
#include "measurement/SweepLimits.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "journal/JournalFormat.h"
#include "journal/JournalWriter.h"
#include "journal/RunJournal.h"
#include "measurement/MeasurementRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace redox;

namespace
{

// The window's part of a point, less the drawing: the journal append.
class JournalListener final : public RunListener
{
  public:
    JournalListener(const DataSet &data, journal::RunJournal *journal)
        : data_(data), journal_(journal)
    {
    }
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double potential, double current) override
    {
        if (journal_)
            journal_->Point(data_.PointCount, {potential, current});
    }
    void RunStopped(bool) override {}
    QString PrePotText() const override { return {}; }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return false; }

  private:
    const DataSet &data_;
    journal::RunJournal *journal_;
};

// range(0): 1 with the journal, 0 without.
void ReadingThroughTheStack(benchmark::State &state)
{
    QTemporaryDir dir;
    journal::RunJournal journal({dir.path()}, 1);
    const bool journalled = state.range(0) != 0;

    bench::SimulatedStack stack;
    bench::CountingDevice device(stack.device);
    sim::SimClock clock(stack.system.time());
    bench::BenchSweep s;
    DataSet &data = s.data;
    JournalListener listener(data, journalled ? &journal : nullptr);
    MeasurementRun run(data, s.sweep, s.limits, device, clock, listener);
    const auto start = [&] {
        run.Start(false, 2, {});
        if (journalled)
            journal.Begin("[Setup]\r\n[Info]\r\n[Data]\r\n");
    };
    start();
    long points = 0;
    for (auto _ : state) {
        if (!run.Running()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        const std::int32_t before = data.PointCount;
        run.Tick();
        points += data.PointCount - before;
    }
    state.counters["per_reading"] = benchmark::Counter(
        double(device.readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["points"] = double(points);
}
// The CPU time of the whole process, so the writer thread's writing counts.
BENCHMARK(ReadingThroughTheStack)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(3);

// One point's append as the tick makes it, with the writer writing and
// flushing meanwhile: max_us is the longest single append seen, over_1ms how
// many took longer than a millisecond. The same record put into a plain
// vector beside it (plain_max_us, plain_over_1ms) shows what the machine's
// scheduler alone does to so short a step, lock or no lock.
void PointAppendWhileTheWriterFlushes(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    QTemporaryDir dir;
    journal::RunJournal journal({dir.path()}, 1);
    journal.Begin("[Setup]\r\n[Info]\r\n[Data]\r\n");
    std::vector<char> plain;
    std::int32_t index = 0;
    double longest = 0, plainLongest = 0;
    long over = 0, plainOver = 0;
    const auto micros = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    for (auto _ : state) {
        const DataPoint point{0.001 * index, 1e-6};
        const auto t0 = Clock::now();
        journal.Point(index, point);
        const auto t1 = Clock::now();
        journal::AppendPointRecord(plain, index, point);
        const auto t2 = Clock::now();
        ++index;
        longest = std::max(longest, micros(t0, t1));
        plainLongest = std::max(plainLongest, micros(t1, t2));
        over += micros(t0, t1) > 1000;
        plainOver += micros(t1, t2) > 1000;
        // A real run makes a point every few milliseconds; this pace keeps the
        // writer busy so that appends meet its lock as often as they can.
        if (index % 1000 == 0) {
            plain.clear();
            journal.Flush();
        }
    }
    state.counters["max_us"] = longest;
    state.counters["over_1ms"] = double(over);
    state.counters["plain_max_us"] = plainLongest;
    state.counters["plain_over_1ms"] = double(plainOver);
}
BENCHMARK(PointAppendWhileTheWriterFlushes)->Iterations(2000000);

} // namespace

BENCHMARK_MAIN();
