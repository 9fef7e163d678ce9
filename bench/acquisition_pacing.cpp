// The old pacing and the acquisition thread side by side, on the simulated
// reversible couple (no noise, ideal boards) attached to the PC clock, while
// two busy processes at normal priority occupy the cores. For each pacing
// and sweep it prints the late points, the worst lateness, the gap points,
// the points more than two converter counts off a smooth curve through their
// neighbours, and the CPU the acquisition used. Run by hand (about a
// minute and a half); it is built but never run by the tests.
//
//   bench_acquisition_pacing [--quick] [--idle] [--trace]
//     --quick: the fast sweep alone
//     --idle:  without the two busy processes
//     --trace: after each run on the acquisition thread, where the time of
//              every late or gap point went (see PrintTrace)
#include "app/InstrumentRunDevice.h"
#include "flags/PointFlags.h"
#include "measurement/SweepLimits.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/MeasurementRun.h"
#include "measurement/PacingTrace.h"
#include "measurement/PointFlagStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace redox;
using Wall = std::chrono::steady_clock;

namespace
{

class Listener final : public RunListener
{
  public:
    bool refused = false;
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double, double) override {}
    void RunStopped(bool) override {}
    QString PrePotText() const override { return {}; }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return false; }
    void TimingNotGuaranteed() override { refused = true; }
};

struct SweepCase {
    const char *name;
    double speed, step; // V/s, V
};

enum class Pacing { Ticks, Thread };

struct Figures {
    int points = 0;
    FlagCounts flags;
    double worstLate = 0; // s
    int offCurve = 0;
    double cpu = 0; // share of one core
    bool realtime = false;
};

double CpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

// Points more than `limit` off the curve a cubic through the two neighbours
// on either side makes, within one leg. The neighbours leave out the start
// point and each turn's point, whose charging spike is the cell's own and no
// smooth curve's.
int OffCurve(const DataSet &data, double limit)
{
    int off = 0;
    const auto &p = data.Points;
    for (int i = 3; i + 2 < data.PointCount; ++i) {
        const auto at = [&](int k) { return p[std::size_t(k)]; };
        const double d = at(i + 1).Potential - at(i).Potential;
        bool oneLeg = true;
        for (int k = i - 3; k < i + 2; ++k)
            oneLeg = oneLeg && (at(k + 1).Potential - at(k).Potential) * d > 0;
        if (!oneLeg)
            continue;
        const double fit = (-at(i - 2).Current + 4 * at(i - 1).Current + 4 * at(i + 1).Current -
                            at(i + 2).Current) /
                           6;
        off += std::fabs(at(i).Current - fit) > limit;
    }
    return off;
}

// For every flagged point of a traced run, the passes of the acquisition
// loop from the point before it to the point after it whose reading or rest
// took longer than it should: a reading (timer, converter, closing the
// point, handing it to the window) that took over 0.3 ms, or a rest that
// ended over 0.3 ms after it was asked to. A long reading is the program's
// own (or the simulated boards waiting for the PC clock); a late wake-up is
// the scheduler's or the virtual machine's.
void PrintTrace(const PacingTrace &trace, const DataSet &data)
{
    std::printf("  acquisition thread: %ld minor and %ld major page faults, %ld times the "
                "processor taken away\n",
                trace.minorFaults, trace.majorFaults, trace.involuntarySwitches);
    double longestRead = 0, latestWake = 0;
    for (std::size_t i = 0; i < trace.used; ++i) {
        const PacingTrace::Pass &p = trace.passes[i];
        longestRead = std::max(longestRead, p.read - p.begin);
        if (p.wakeAsked > 0)
            latestWake = std::max(latestWake, p.woke - p.wakeAsked);
    }
    std::printf("  longest reading %.3f ms, latest wake-up %.3f ms\n", longestRead * 1e3,
                latestWake * 1e3);
    for (int point = 1; point < data.PointCount; ++point) {
        if (data.PointFlags[std::size_t(point)] == 0)
            continue;
        std::printf("  point %d flags %d:", point, int(data.PointFlags[std::size_t(point)]));
        for (std::size_t i = 0; i < trace.used; ++i) {
            const PacingTrace::Pass &p = trace.passes[i];
            if (p.point < point - 1 || p.point > point + 1)
                continue;
            const double reading = p.read - p.begin;
            const double late = p.wakeAsked > 0 ? p.woke - p.wakeAsked : 0;
            if (reading > 0.3e-3)
                std::printf(" [timer %.3f ms: reading took %.3f ms]", p.timer * 1e3,
                            reading * 1e3);
            if (late > 0.3e-3)
                std::printf(" [timer %.3f ms: woke %.3f ms late]", p.timer * 1e3, late * 1e3);
        }
        std::printf("\n");
    }
}

Figures Measure(const SweepCase &sweepCase, Pacing pacing, bool traced = false)
{
    QTemporaryDir dir;
    SystemClock pc;
    sim::SimulatedSystem system(&pc);
    sim::SimulatorSettings settings;
    settings.noise = QStringLiteral("0");
    settings.boardErrors = QStringLiteral("0");
    system.apply(settings);
    Instrument instrument(system, dir.path() + "/");
    instrument.setDataAddress(system.dataAddress());
    instrument.SelDeviceChange(0);
    InstrumentRunDevice device(instrument);
    DataSet data;
    SweepParameters sweep;
    sweep.SweepSpeed = sweepCase.speed;
    sweep.PotStep = sweepCase.step;
    sweep.MeasPeriod = sweepCase.step / sweepCase.speed;
    sweep.Cycles = 1;
    const SweepLimits limits =
        SweepLimitsOf(LimitTexts{"0", "0", "-100", "1000", "-100", "100", 2}, sweep.PotStep);
    Listener listener;
    MeasurementRun run(data, sweep, limits, device, pc, listener);

    PacingTrace trace(traced ? 400'000 : 0);
    if (traced)
        run.TraceNextRun(&trace);
    const double cpu0 = CpuSeconds();
    const auto start = Wall::now();
    run.Start(false, 3, QStringLiteral("15.12.2026 07:00:00"), pacing == Pacing::Thread);
    if (pacing == Pacing::Thread) {
        while (run.Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            run.Drain();
        }
    } else {
        // The window's 110 ms timer, as the run was paced before.
        auto due = start;
        while (run.Running()) {
            run.Tick();
            due += std::chrono::milliseconds(110);
            std::this_thread::sleep_until(due);
        }
    }
    const double wall = std::chrono::duration<double>(Wall::now() - start).count();
    Figures f;
    f.cpu = (CpuSeconds() - cpu0) / wall;
    f.points = data.PointCount;
    f.flags = CountPointFlags(data);
    f.worstLate = data.MostLateStep;
    f.offCurve = OffCurve(data, 2 * std::fabs(instrument.currentScale()));
    f.realtime = pacing == Pacing::Thread && !listener.refused;
    if (traced)
        PrintTrace(trace, data);
    return f;
}

// Leaves the process without the right to real-time scheduling, as an
// ordinary user without an rtprio limit is.
void GiveUpRealtime()
{
    rlimit none{0, 0};
    setrlimit(RLIMIT_RTPRIO, &none);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (syscall(SYS_capget, &header, caps) == 0) {
        caps[0].effective &= ~(1u << CAP_SYS_NICE);
        caps[0].permitted &= ~(1u << CAP_SYS_NICE);
        syscall(SYS_capset, &header, caps);
    }
}

void Print(const char *sweep, const char *pacing, const Figures &f)
{
    std::printf("%-26s %-26s %6d %5d %9.3f %5d %9d %6.1f %%\n", sweep, pacing, f.points,
                f.flags.late, f.worstLate * 1000, f.flags.gap, f.offCurve, f.cpu * 100);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool quick = false, idle = false, traced = false;
    for (int i = 1; i < argc; ++i) {
        quick = quick || std::strcmp(argv[i], "--quick") == 0;
        idle = idle || std::strcmp(argv[i], "--idle") == 0;
        traced = traced || std::strcmp(argv[i], "--trace") == 0;
    }

    std::vector<pid_t> busy;
    for (int i = 0; i < (idle ? 0 : 2); ++i) {
        const pid_t child = fork();
        if (child == 0) {
            std::atomic<unsigned long> n{0};
            for (;;)
                n.fetch_add(1, std::memory_order_relaxed);
        }
        busy.push_back(child);
    }

    const SweepCase sweeps[] = {{"default, 100 mV/s, 1 mV", 0.1, 0.001},
                                {"fast, 1000 mV/s, 2 mV", 1.0, 0.002}};
    std::printf("%s on %u cores\n", idle ? "no busy process" : "two busy processes at normal priority",
                std::thread::hardware_concurrency());
    std::printf("%-26s %-26s %6s %5s %9s %5s %9s %8s\n", "sweep", "pacing", "points", "late",
                "worst ms", "gap", ">2 counts", "CPU");
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            GiveUpRealtime();
        for (const SweepCase &s : sweeps) {
            if (quick && &s == &sweeps[0])
                continue;
            if (pass == 0)
                Print(s.name, "110 ms ticks (old)", Measure(s, Pacing::Ticks));
            const Figures f = Measure(s, Pacing::Thread, traced);
            Print(s.name, f.realtime ? "thread, real-time" : "thread, normal priority", f);
        }
    }
    for (pid_t child : busy) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 0;
}
