#include "app/ui/RunStation.h"

#include "app/RunClipAdvice.h"
#include "app/ui/TSDIAppForm.h"
#include "common/ProfileFile.h"
#include "common/ui/Prompter.h"
#include "instrument/sim/SimulatedCadence.h"
#include "instrument/ui/SimCellDialog.h"
#include "instrument/ui/TDevice.h"
#include "measurement/PointFlagStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

namespace redox
{

namespace
{

const QString kRunCaption = QStringLiteral("Cyclic voltammetry");
// How often the window takes the finished points of a paced run: the live
// drawing stays smooth, and the end of a run is seen at once.
constexpr int kDrainInterval = 20; // ms

} // namespace

RunStation::RunStation(TSDIAppForm &form, Prompter &prompter, const QString &configDir,
                       const ProfileFile &settings)
    : QObject(&form), form_(form), prompter_(prompter), simulator_(&clock_),
      ports_(portDriver_, &simulator_), instrument_(portDriver_, configDir),
      runDevice_(instrument_), run_(form.Document().Data(), form.Document().RunSweep(),
                                    form.Document().Limits(), runDevice_, clock_, *this)
{
    simSettings_.load(settings);
    simulator_.apply(simSettings_);
    // No port is claimed here: the device dialog claims the stored choice
    // when it is created, and says (with the status bar) when it cannot.
    portDriver_.Open();
    portDriver_.SetLPTReadMode();

    connect(form_.Timer1, &QTimer::timeout, this, [this] { run_.Tick(); });
    // The chooser is locked while a run goes on; the run measures with the
    // technique chosen when it starts.
    const auto followTechnique = [this] { run_.SetTechnique(form_.Document().UsedTechnique()); };
    connect(&form_.Document(), &Experiment::TechniqueChanged, this, followTechnique);
    followTechnique();
    drainTimer_ = new QTimer(this);
    drainTimer_->setInterval(kDrainInterval);
    connect(drainTimer_, &QTimer::timeout, this, [this] { run_.Drain(); });

}

RunStation::~RunStation() = default;

void RunStation::FollowDevice(TDevice &device)
{
    simulatedLabel_ = new QLabel(QStringLiteral("Simulated instrument"), &form_);
    simulatedLabel_->setObjectName(QStringLiteral("SimulatedLabel"));
    form_.statusBar()->addPermanentWidget(simulatedLabel_);
    portProblemLabel_ = new QLabel(&form_);
    portProblemLabel_->setObjectName(QStringLiteral("PortProblemLabel"));
    form_.statusBar()->addPermanentWidget(portProblemLabel_);
    timingLabel_ = new QLabel(QStringLiteral("Timing not guaranteed"), &form_);
    timingLabel_->setObjectName(QStringLiteral("TimingLabel"));
    timingLabel_->hide();
    form_.statusBar()->addPermanentWidget(timingLabel_);
    // A model without a fourth electrode must not offer one.
    const auto followModel = [this](int model) {
        simulator_.setModel(model);
        form_.Electrodes->setMaximum(ModelTable(model).maxElectrodes);
    };
    connect(&device, &TDevice::modelChanged, this, followModel);
    connect(&device, &TDevice::simulatorChosenChanged, this, &RunStation::ShowSimulatorChosen);
    connect(&device, &TDevice::simulatedCellRequested, this,
            [this, &device] { EditSimulatedCell(&device); });
    connect(&device, &TDevice::portProblemChanged, this, &RunStation::PortProblem);
    followModel(device.selectedModel());
    ShowSimulatorChosen(device.simulatorChosen());
    PortProblem(device.portProblem());
}

ReadingCadence RunStation::Cadence() const
{
    return sim::SimulatedReadingCadence(simulator_.model(),
                                        form_.Document().Limits().MaxAbsPotential);
}

void RunStation::WriteSettings(ProfileFile &file) const
{
    simSettings_.save(file);
}

void RunStation::ShowSimulatorChosen(bool chosen)
{
    simulatorChosen_ = chosen;
    simulatedLabel_->setVisible(chosen);
}

void RunStation::PortProblem(const QString &problem)
{
    portProblemLabel_->setText(problem);
    portProblemLabel_->setVisible(!problem.isEmpty());
}

void RunStation::EditSimulatedCell(QWidget *over)
{
    sim::SimulatorSettings edited = simSettings_;
    SimCellDialog dialog(edited, prompter_, form_.Document().Sweep().SweepSpeed, over);
    if (prompter_.exec(dialog) != QDialog::Accepted)
        return;
    simSettings_ = edited;
    simulator_.apply(simSettings_);
    emit SettingsChanged();
}

void RunStation::CopyToSimulatedCell(const electrochem::RedoxSettings &cell)
{
    // The simulated boards belong to the acquisition thread while a run goes on.
    if (run_.Running()) {
        prompter_.message(Prompter::Icon::Information, kRunCaption,
                          QStringLiteral("The simulated cell can change once the run has "
                                         "ended."),
                          Prompter::Ok);
        return;
    }
    simSettings_.redox = cell;
    simulator_.apply(simSettings_);
    emit SettingsChanged();
}

// --- The run ----------------------------------------------------------------

QString RunStation::Start(bool startMax, const QString &startText)
{
    // The acquisition paces itself on its own thread, unless the simulated
    // boards keep a time of their own (tests): then the window's timer
    // ticks it, and no PC clock can make a point late.
    const bool paced = simulator_.time().followsClock();
    const QString refused = run_.Start(startMax, form_.Electrodes->value(), startText, paced);
    if (!refused.isEmpty())
        return refused;
    emit Started();
    timingLabel_->hide();
    if (paced) {
        drainTimer_->start();
    } else {
        form_.Timer1->start();
        run_.Tick();
    }
    return {};
}

void RunStation::Stop()
{
    if (run_.Running())
        run_.Stop();
}

void RunStation::SetPanel(Panel panel, const QString &text)
{
    QLabel *labels[] = {form_.Panel3, form_.Panel4, form_.Panel5,
                        form_.Panel6, form_.Panel7, form_.Panel8};
    labels[panel]->setText(text);
}

void RunStation::DrawPoint(double potential, double current)
{
    // A point measured after a save during the run is not in the file.
    form_.Document().Data().DataSaved = false;
    emit PointMeasured(potential, current);
}

void RunStation::TimingNotGuaranteed()
{
    timingLabel_->show();
}

void RunStation::RunStopped(bool tooFast)
{
    form_.Timer1->stop();
    drainTimer_->stop();
    form_.UpdateRunControls();
    for (QLabel *panel : {form_.Panel3, form_.Panel4, form_.Panel5, form_.Panel6, form_.Panel7,
                          form_.Panel8})
        panel->clear();
    emit Stopped();
    // One note at most: the verdict, the flagged points and what to change.
    const RunNotice notice = ReviewRun(ReviewNow(tooFast), RunClipAdvice(instrument_));
    if (!holdRunNotes_ && notice.waitsForOk)
        prompter_.message(Prompter::Icon::Information, kRunCaption, notice.Text(), Prompter::Ok);
    else if (!holdRunNotes_ && !notice.IsEmpty())
        form_.statusBar()->showMessage(notice.facts + u' ' + notice.advice);
    emit RunEnded(tooFast, notice);
}

RunReview RunStation::ReviewNow(bool tooFast) const
{
    RunReview review;
    review.tooFast = tooFast;
    review.counts = CountPointFlags(form_.Document().Data());
    review.points = form_.Document().Data().PointCount;
    review.mostLate = form_.Document().Data().MostLateStep;
    review.measPeriod = form_.Document().Sweep().MeasPeriod;
    // Real boards talk the same bus protocol as the simulated ones, a port
    // operation taking about as long: the simulated cadence of the model is
    // the best estimate of a reading on either.
    review.readingTime = Cadence().spacing;
    return review;
}

QString RunStation::PrePotText() const
{
    return form_.Document().Text(MethodField::PrePotEdit);
}

QString RunStation::CurrentUnitText() const
{
    return form_.Document().Text(MethodField::CurrUnitBox);
}

bool RunStation::StopOnChecked() const
{
    return form_.StopOn->isChecked();
}

} // namespace redox
