/*
 * Connects the series of runs to the main form, its commands and the run station by carrying out
 * the SeriesHost calls that the series driver makes. The constructor creates the driver and wires
 * two things: the run-menu item that opens the series window, and the station's run-ended signal.
 * That signal counts ended runs and, while notes are held, keeps the latest non-empty notice
 * before the driver hears of the end. Parameters are the fields of the document's current
 * technique, found by settings key. Planned times are worked out on a copy of the sweep with one
 * parameter changed, so asking never alters the document.
 */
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
#include "technique/Technique.h"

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
    // The driver is the context object of both connections, so they drop when the link's own
    // driver is destroyed and the lambdas that capture this cannot outlive the link.
    QObject::connect(SeriesWindow::AddMenuCommand(*form.Work1), &QAction::triggered, driver_.get(),
                     [this] { Series1Click(); });
    QObject::connect(&station_, &RunStation::RunEnded, driver_.get(),
                     [this](bool tooFast, const RunNotice &notice) {
                         // Counted for StartRun, which compares this count before and after the
                         // Run command.
                         ++runsEnded_;
                         // Notes are kept only while held, and an empty notice leaves an earlier
                         // note in place.
                         if (holdingNotes_ && !notice.IsEmpty())
                             runNote_ = {notice.facts, notice.advice};
                         // The note is stored first, so a TakeRunNote made while the driver
                         // handles the end already finds it.
                         driver_->RunEnded(tooFast);
                     });
}

void SeriesLink::Series1Click()
{
    // The QPointer turns null if the main window has deleted the window, and a fresh one is then
    // made here.
    if (!window_) {
        window_ = new SeriesWindow(*driver_, prompter_, &form_);
        window_->SetStudy(study_);
        // Beside the main window, where it leaves the curves it runs in view.
        window_->adjustSize();
        // The plot area's rectangle in screen coordinates, so the window can be placed clear of
        // the curves.
        const QRect graph(form_.PaintBox2->mapToGlobal(QPoint(0, 0)), form_.PaintBox2->size());
        const QScreen *screen = form_.screen();
        // Without a screen, the form's own frame serves as the area to place within.
        window_->move(PlaceBeside(form_.frameGeometry(), graph, window_->frameGeometry().size(),
                                  screen ? screen->availableGeometry() : form_.frameGeometry()));
    }
    // Showing, raising and activating also bring back a window that already exists but is hidden
    // or covered.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

SeriesLink::~SeriesLink()
{
    // data() is null when the form has already deleted the window, and deleting null does nothing.
    delete window_.data();
}

namespace
{

// A linear search by settings key; null when the current technique has no field with the
// parameter's key, for example after the technique changed.
const TechniqueField *FieldOf(const Experiment &document, const SeriesParameter &parameter)
{
    for (const TechniqueField &field : document.UsedTechnique().Fields())
        if (parameter.Key == QLatin1String(field.settingsKey))
            return &field;
    return nullptr;
}

} // namespace

std::vector<SeriesParameter> SeriesLink::Parameters() const
{
    std::vector<SeriesParameter> parameters;
    // One parameter per field, in the technique's field order, with key, caption and unit taken
    // from the field.
    for (const TechniqueField &field : form_.Document().UsedTechnique().Fields())
        parameters.push_back({QString::fromUtf8(field.settingsKey),
                              QString::fromUtf8(field.caption), QString::fromUtf8(field.unit)});
    return parameters;
}

QString SeriesLink::ParameterText(const SeriesParameter &parameter) const
{
    const TechniqueField *field = FieldOf(form_.Document(), parameter);
    // An empty text for a key the technique does not have.
    return field ? form_.Document().FieldText(*field) : QString();
}

QString SeriesLink::SetParameterText(const SeriesParameter &parameter, const QString &text)
{
    const TechniqueField *field = FieldOf(form_.Document(), parameter);
    // An unknown key is refused with a message; otherwise the text goes to the document and its
    // notice for that field is returned.
    if (!field)
        return QStringLiteral("The method has no field \"%1\".").arg(parameter.Caption);
    form_.Document().SetFieldText(*field, text);
    return form_.Document().FieldNotice(*field);
}

bool SeriesLink::StartRun()
{
    // A run so short that it ends within its first tick has started too.
    const int ended = runsEnded_;
    commands_.Run();
    // Running now, or at least one run ended during Run, counts as started.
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

double SeriesLink::PlannedRunSeconds(const SeriesParameter &parameter,
                                     const SeriesValue &value) const
{
    const Experiment &document = form_.Document();
    SweepParameters sweep = document.Sweep();
    // The series value is divided by 1000 for the sweep, so 50 becomes 0.05.
    if (IsSweepSpeed(parameter)) {
        sweep.SweepSpeed = value.Number / 1000;
    } else if (const TechniqueField *field = FieldOf(document, parameter); field && field->take) {
        QString periodText;
        // A value the field refuses gives a planned time of 0.
        if (!field->take(value.Text, sweep, periodText))
            return 0;
    }
    return PlannedSeconds(sweep);
}

double SeriesLink::PlannedSeconds(const SweepParameters &sweep) const
{
    const SweepLimits &g = form_.Document().Limits();
    // The point count comes from the limits, the start direction (1 or not), the cycles and the
    // potential step.
    const std::int64_t points =
        ExpectedRunPoints(g.StartPotential, g.MinPotential, g.MaxPotential, g.EndPotential,
                          form_.Document().StartDirection() == 1, sweep.Cycles, sweep.PotStep);
    return ExpectedRunSeconds(points, sweep.PotStep, sweep.SweepSpeed, sweep.PreTime);
}

double SeriesLink::RunFraction() const
{
    const DataSet &data = form_.Document().Data();
    const SweepParameters &sweep = form_.Document().Sweep();
    const double planned = PlannedSeconds(sweep);
    // While pre-electrolysis runs, the time elapsed on the station clock counts; after that, the
    // pre-time plus one period per point. For example, PreTime 2 s, 100 points and a 0.05 s period
    // give 7 s, which is 0.5 of a planned 14 s.
    const double done =
        data.RunState == rsPreelectrolysis
            ? double(station_.clock().msecs() - data.RunStartClock) * 1e-3
            : sweep.PreTime + data.PointCount * sweep.MeasPeriod;
    // A planned time of 0 gives 0 rather than a division by zero.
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
    // A note from before the change cannot come out afterwards.
    runNote_ = {};
    holdingNotes_ = hold;
    station_.HoldRunNotes(hold);
}

RunNote SeriesLink::TakeRunNote()
{
    // The note is handed over and left empty, so a second take gets an empty note.
    return std::exchange(runNote_, RunNote{});
}

} // namespace redox
