#include "app/ui/SeriesLink.h"

#include "app/ui/GraphTools.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RunStation.h"
#include "app/ui/TSDIAppForm.h"
#include "app/ui/MainCommands.h"
#include "common/WindowPlace.h"
#include "electrochem/CellKinds.h"
#include "graph/ui/PlotArea.h"
#include "measurement/RunNotice.h"
#include "series/RunLength.h"
#include "series/ui/SeriesDriver.h"
#include "series/ui/SeriesWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QScreen>

#include <utility>

namespace redox
{

SeriesLink::SeriesLink(TSDIAppForm &form, MainCommands &commands, RunStation &station,
                       Prompter &prompter)
    : form_(form), commands_(commands), station_(station), prompter_(prompter),
      driver_(std::make_unique<SeriesDriver>(*this, prompter))
{
    QObject::connect(SeriesWindow::AddMenuCommand(*form.Work1), &QAction::triggered, driver_.get(),
                     [this] { Series1Click(); });
    QObject::connect(&station_, &RunStation::RunEnded, driver_.get(),
                     [this](bool tooFast, const RunNotice &notice) {
                         ++runsEnded_;
                         if (holdingNotes_ && !notice.IsEmpty())
                             runNote_ = {notice.facts, notice.advice};
                         driver_->RunEnded(tooFast);
                     });
}

void SeriesLink::Series1Click()
{
    if (!window_) {
        window_ = new SeriesWindow(*driver_, prompter_, &form_);
        window_->SetStudy(study_);
        // Beside the main window, where it leaves the curves it runs in view.
        window_->adjustSize();
        const QRect graph(form_.PaintBox2->mapToGlobal(QPoint(0, 0)), form_.PaintBox2->size());
        const QScreen *screen = form_.screen();
        window_->move(PlaceBeside(form_.frameGeometry(), graph, window_->frameGeometry().size(),
                                  screen ? screen->availableGeometry() : form_.frameGeometry()));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

SeriesLink::~SeriesLink()
{
    delete window_.data();
}

QString SeriesLink::SweepSpeedText() const
{
    return form_.Document().Text(MethodField::SweepEdit);
}

void SeriesLink::SetSweepSpeedText(const QString &text)
{
    form_.Document().SetText(MethodField::SweepEdit, text);
}

bool SeriesLink::StartRun()
{
    // A run so short that it ends within its first tick has started too.
    const int ended = runsEnded_;
    commands_.Run();
    return station_.run().Running() || runsEnded_ != ended;
}

void SeriesLink::StirSolution()
{
    // The simulated cell starts afresh from the bulk concentrations; the
    // boards keep their errors. Real boards are not on the simulator and
    // are left alone: there the chemist stirs.
    station_.simulator().setCell(electrochem::MakeCell(station_.simulatorSettings()));
}

void SeriesLink::StopRun()
{
    station_.Stop();
}

bool SeriesLink::RunGoing() const
{
    return station_.run().Running();
}

bool SeriesLink::RunCompleted() const
{
    return station_.run().Completed();
}

double SeriesLink::PlannedRunSeconds(double millivoltsPerSecond) const
{
    const SweepLimits &g = form_.Document().Limits();
    const SweepParameters &sweep = form_.Document().Sweep();
    const std::int64_t points =
        ExpectedRunPoints(g.StartPotential, g.MinPotential, g.MaxPotential, g.EndPotential,
                          form_.Document().StartDirection() == 1, sweep.Cycles, sweep.PotStep);
    return ExpectedRunSeconds(points, sweep.PotStep, millivoltsPerSecond / 1000, sweep.PreTime);
}

double SeriesLink::RunFraction() const
{
    const DataSet &data = form_.Document().Data();
    const SweepParameters &sweep = form_.Document().Sweep();
    const double planned = PlannedRunSeconds(sweep.SweepSpeed * 1000);
    const double done =
        data.RunState == rsPreelectrolysis
            ? double(station_.clock().msecs() - data.RunStartClock) * 1e-3
            : sweep.PreTime + data.PointCount * sweep.MeasPeriod;
    return planned > 0 ? done / planned : 0.0;
}

bool SeriesLink::SaveRun(const QString &path, QString *error)
{
    return commands_.SaveTo(path, error);
}

void SeriesLink::AddOverlay(const QString &path)
{
    QString error;
    // The file was written a moment ago; should it not read back, the
    // series goes on without its curve rather than stop over a picture.
    commands_.graphTools().AddOverlayFile(path, &error);
}

void SeriesLink::HoldRunNotes(bool hold)
{
    runNote_ = {};
    holdingNotes_ = hold;
    station_.HoldRunNotes(hold);
}

RunNote SeriesLink::TakeRunNote()
{
    return std::exchange(runNote_, RunNote{});
}

} // namespace redox
