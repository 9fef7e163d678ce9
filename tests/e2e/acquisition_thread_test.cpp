#include "app/app_fixture.h"
#include "app/ui/MainCommands.h"
#include "measurement/PointFlagStore.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>
#include <sstream>

using namespace redox;
using namespace redox::test;

namespace
{

// The simulated couple on ideal boards without noise or double layer, in a
// short sweep of 101 points every 20 ms (100 mV/s in 2 mV steps from 300 to
// 400 mV and back), on a roomy current axis. A step of 20 ms leaves room for
// the wake-ups of a thread on a loaded virtual machine, which here come up
// to about a millisecond late now and then, whatever its priority; a run of
// two seconds leaves the machine's rarer stalls of several milliseconds
// little time to land in it.
const QByteArray kShortSweep = "[Setup]\r\n"
                               "C min=-100\r\nC max=100\r\nC units=uA\r\n"
                               "P min=300\r\nP max=400\r\nP start=300\r\nP end=300\r\n"
                               "Sweep speed=100\r\nPotential step=2\r\n"
                               "[Simulator]\r\n"
                               "Cell=Redox\r\n"
                               "Noise=0\r\n"
                               "Double layer=0\r\n"
                               "Board errors=0\r\n";

// The program as a user has it: the simulated boards on the PC clock, the
// run on its acquisition thread. These runs take their real time.
class AcquisitionThread : public AppFixture
{
  protected:
    struct Measured {
        std::vector<DataPoint> points;
        FlagCounts flags;
        std::string flagged; // "12:2 40:8": point and flags
        std::vector<int> flagsOf;
        double count = 0;    // A per converter count
        bool ended = false;
    };

    // A fresh program measures the sweep while `disturb` keeps its window
    // busy; the run's points once it has ended.
    Measured Measure(const std::function<void()> &disturb)
    {
        windows.reset();
        WriteIni(kShortSweep);
        windows = std::make_unique<AppWindows>(ConfigDir(), prompter, HelpDir());
        TSDIAppForm &form = Form();
        form.BitBtnRun->click();
        EXPECT_TRUE(windows->Station->run().Paced()) << "the run went on in the window's thread";
        if (disturb)
            disturb();
        Measured m;
        m.ended = WaitFor([&] { return form.Document().Data().RunState == rsIdle; }, 30000);
        const auto n = std::size_t(std::max(form.Document().Data().PointCount, 0));
        m.points.assign(form.Document().Data().Points.begin(),
                        form.Document().Data().Points.begin() + std::ptrdiff_t(n));
        m.flags = CountPointFlags(form.Document().Data());
        for (std::size_t i = 0; i < n; ++i)
            m.flagsOf.push_back(int(form.Document().Data().PointFlags[i]));
        for (std::size_t i = 0; i < n; ++i)
            if (form.Document().Data().PointFlags[i] != 0)
                m.flagged += std::to_string(i) + ':' +
                             std::to_string(form.Document().Data().PointFlags[i]) + ' ';
        m.count = std::fabs(windows->Station->instrument().currentScale());
        return m;
    }
};

void BusyFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
    }
}

} // namespace

// Whatever holds the window (a slot that works 50 ms, a modal message), the
// acquisition goes on in time: no point of the held run is flagged, and
// every point is what an undisturbed run gives within one converter count.
//
// Two things here lie outside what the pacing can keep. The first two points
// carry the cell's switch-on: its current halves within tens of
// microseconds, and where in them the first reading falls is the bus's
// business, so those points are compared for their flags alone. And this
// virtual machine, loaded, now and then wakes a real-time thread several
// milliseconds late, window or no window; the acquisition rightly flags such
// a step. Where that befell the undisturbed run, its flagged point (and the
// next one, whose step a late step shortened) is no measure for the held
// run there, and those points are not compared; where it befell the held
// run, the pair is measured again, up to three times. A window that held up
// the acquisition did so in every run (with the slot above, the old pacing
// made dozens of late points each time), so no retry hides it.
TEST_F(AcquisitionThread, AWindowHeldBusyDelaysNoStepAndChangesNoPoint)
{
    constexpr std::size_t kSwitchOnPoints = 2;
    std::ostringstream tried;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const Measured calm = Measure({});
        ASSERT_TRUE(calm.ended);
        ASSERT_EQ(calm.points.size(), 101u);
        ASSERT_GT(calm.count, 0);

        prompter.messages.clear();
        // The points the run had measured when the window was held: by the
        // run's progress, not by the clock, so that a machine slow to run
        // the window's timers still shows whether it was held all through.
        std::vector<std::int32_t> heldAt;
        std::int32_t modalAt = -1;
        const auto measured = [&] { return Form().Document().Data().PointCount; };
        const Measured busy = Measure([&] {
            // 50 ms of work in a slot every 120 ms, all through the run.
            auto *work = new QTimer(&Form());
            QObject::connect(work, &QTimer::timeout, [&] {
                heldAt.push_back(measured());
                BusyFor(50);
            });
            work->start(120);
            // A modal message half a second in, held open for 400 ms.
            prompter.onExec = [](QDialog &) {
                QEventLoop loop;
                QTimer::singleShot(400, &loop, &QEventLoop::quit);
                loop.exec();
                return int(QDialog::Rejected);
            };
            QTimer::singleShot(500, &Form(), [&] {
                modalAt = measured();
                QDialog dialog(&Form());
                prompter.exec(dialog);
            });
        });
        ASSERT_TRUE(busy.ended);
        ASSERT_EQ(busy.points.size(), calm.points.size());
        // The window was held early in the run, late in it, and by the
        // modal message while it went on.
        const auto quarter = std::int32_t(calm.points.size() / 4);
        ASSERT_FALSE(heldAt.empty());
        EXPECT_LT(heldAt.front(), quarter);
        EXPECT_GT(heldAt.back(), 3 * quarter);
        EXPECT_GE(modalAt, 0);
        EXPECT_LT(modalAt, std::int32_t(calm.points.size()));
        bool tooFast = false;
        for (const auto &m : prompter.messages)
            tooFast = tooFast || m.text.contains("Sweep speed too fast");

        std::ostringstream differ;
        std::size_t compared = 0;
        for (std::size_t i = 0; i < calm.points.size(); ++i) {
            ASSERT_DOUBLE_EQ(busy.points[i].Potential, calm.points[i].Potential) << "point " << i;
            const bool calmCovered = calm.flagsOf[i] == 0 && (i == 0 || calm.flagsOf[i - 1] == 0);
            if (i < kSwitchOnPoints || !calmCovered)
                continue;
            ++compared;
            const double off = std::fabs(busy.points[i].Current - calm.points[i].Current);
            if (off > calm.count)
                differ << i << ':' << off / calm.count << " counts ";
        }
        // The undisturbed run must still be a measure for nearly the whole sweep.
        const bool enoughCompared = compared + 10 >= calm.points.size();
        if (!busy.flags.any() && !tooFast && enoughCompared && differ.str().empty())
            return;
        tried << "attempt " << attempt << ": flagged undisturbed " << calm.flagged << "| held "
              << busy.flagged << (tooFast ? "(too fast) " : "") << "| compared " << compared
              << " | off " << differ.str() << '\n';
    }
    FAIL() << tried.str();
}
