/*
 * Ties the main form to the acquisition run, the simulated and real instrument, data files,
 * printing, fitting and the graph's zoom markers. The constructor loads the simulator settings and
 * makes the graph tools, recent-files menu and recovery journal. Attach must follow once the child
 * windows exist: it installs the form's hooks, makes the series, study and fit commands, connects
 * the timers and plot mouse signals, and adds the status-bar labels. The run object is built with
 * the Workbench itself as its counterpart. Save, Save As and Open go through SaveData, SaveTo and
 * LoadFile, which keep DataSaved, AskFileName and DataFileName consistent. Plot mouse events go to
 * markers_, whose returned MarkerAction is carried out by ApplyMarkerAction.
 */
#include "app/ui/Workbench.h"

#include "analysis/ResistanceAnalysis.h"
#include "app/RunClipAdvice.h"
#include "app/ui/FileDrop.h"
#include "app/ui/GraphTools.h"
#include "app/ui/Hints.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RecentFilesMenu.h"
#include "app/ui/RecoveryJournal.h"
#include "app/ui/SeriesLink.h"
#include "app/ui/SettingsAutoSave.h"
#include "app/ui/TSDIAppForm.h"
#include "common/DateTimeText.h"
#include "common/ProfileFile.h"
#include "common/TextFile.h"
#include "common/ui/Prompter.h"
#include "electrochem/CellKinds.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "files/DataFileOpen.h"
#include "files/ExperimentFile.h"
#include "files/MeasurementText.h"
#include "files/TextExport.h"
#include "files/ui/ChoosingColumns.h"
#include "fit/ui/FitCommand.h"
#include "flags/FlagTexts.h"
#include "graph/ui/PlotArea.h"
#include "instrument/sim/SimulatedCadence.h"
#include "instrument/ui/SimCellDialog.h"
#include "instrument/ui/TDevice.h"
#include "measurement/PointFlagStore.h"
#include "measurement/RunNotice.h"
#include "printing/ExperimentReport.h"
#include "printing/ui/PrintReport.h"
#include "printing/ui/TPage.h"
#include "printing/ui/TPrintBox1.h"
#include "study/ui/StudyMenu.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace redox {

namespace {

// The title of every message box this class shows.
const QString kCaption = QStringLiteral("Cyclic voltammetry");
// How often the window takes the finished points of a paced run: the live
// drawing stays smooth, and the end of a run is seen at once.
constexpr int kDrainInterval = 20; // ms

// The run's start stamp, taken from the local clock and formatted for the system locale; the same
// text feeds the time label, the Run button hint and the run itself.
QString RunStartNow()
{
    return RunStartDateTimeText(QDateTime::currentDateTime(), QLocale::system());
}

} // namespace

// Several of these members take references to members listed before them (clock_, portDriver_,
// simulator_, runDevice_). C++ initialises members in declaration order, so the header must
// declare them in the order they are used here.
Workbench::Workbench(TSDIAppForm &form, Prompter &prompter, const QString &configDir)
    : QObject(&form), form_(form), prompter_(prompter), settingsPath_(form.SettingsPath()),
      simulator_(&clock_), ports_(portDriver_, &simulator_), instrument_(portDriver_, configDir),
      runDevice_(instrument_), run_(form.Document().Data(), form.Document().RunSweep(),
                                    form.Document().Limits(), runDevice_, clock_, *this)
{
    const ProfileFile settings(settingsPath_);
    simSettings_.load(settings);
    // The simulator is configured before anything else is made, so graph tools or a run never see
    // default simulator settings.
    simulator_.apply(simSettings_);
    graphTools_ = std::make_unique<GraphTools>(form_, prompter_, settings);
    recentFiles_ = std::make_unique<RecentFilesMenu>(*form_.File1, form_.FileExit1, settings,
                                                     [this](const QString &p) { OpenFile(p); });
    journal_ = std::make_unique<RecoveryJournal>(form_, *this, prompter_, configDir);
    // No port is claimed here: the device dialog claims the stored choice
    // when it is created, and says (with the status bar) when it cannot.
    portDriver_.Open();
    portDriver_.SetLPTReadMode();
}

Workbench::~Workbench() = default;

// Each callback captures this, so the FitHost must not outlive the Workbench.
fit::FitHost Workbench::fitHost()
{
    fit::FitHost host;
    host.source = [this] {
        fit::FitSource s;
        // The points copied are the first PointCount, clamped to zero and to the stored size:
        // PointCount -3 copies none, and PointCount 500 with 400 points stored copies 400.
        const auto count = std::size_t(std::max(form_.Document().Data().PointCount, 0));
        s.points.assign(form_.Document().Data().Points.begin(),
                        form_.Document().Data().Points.begin() +
                            std::ptrdiff_t(std::min(count, form_.Document().Data().Points.size())));
        s.sweep = form_.Document().Sweep();
        // The reading spacing is the simulated model's cadence at the current largest absolute
        // potential, the same estimate ReviewNow uses.
        s.cadence = sim::SimulatedReadingCadence(simulator_.model(),
                                                 form_.Document().Limits().MaxAbsPotential);
        s.currentUnitFactor = form_.Document().Limits().CurrentUnitFactor;
        s.currentUnit = form_.Document().Text(MethodField::CurrUnitBox);
        s.cell = simSettings_.redox;
        s.sampledAtStepEnd = form_.Document().Data().SampledAtStepEnd;
        return s;
    };
    host.showCurve = [this](std::vector<DataPoint> curve) {
        graphTools_->ShowFittedCurve(std::move(curve));
    };
    host.hideCurve = [this] { graphTools_->HideFittedCurve(); };
    host.copyToCell = [this](const electrochem::RedoxSettings &cell) {
        // The simulated boards belong to the acquisition thread while a run goes on.
        if (run_.Running()) {
            prompter_.message(Prompter::Icon::Information, kCaption,
                              QStringLiteral("The simulated cell can change once the run has "
                                             "ended."),
                              Prompter::Ok);
            return;
        }
        simSettings_.redox = cell;
        simulator_.apply(simSettings_);
        // Changing the cell through the fit also schedules the settings file to be written.
        SettingsChanged();
    };
    return host;
}

void Workbench::FitDataReplaced()
{
    // A fit describes the points it was made on, and no others.
    graphTools_->HideFittedCurve();
    // fitCommand_ is made in Attach, so before that only the fitted curve is hidden.
    if (fitCommand_)
        fitCommand_->DataReplaced();
}

void Workbench::Attach(const Windows &windows)
{
    // The window pointers are copied and may be null; each hook below checks the one it uses.
    windows_ = windows;
    MainWindowHooks &hooks = form_.Hooks;
    hooks.Save = [this] { return Save(); };
    hooks.SaveAs = [this] { SaveAs(); };
    hooks.Open = [this] { Open(); };
    hooks.Run = [this] { Run(); };
    hooks.Stop = [this] { Stop(); };
    // Turning the sweep is left to the run, to act after its next point.
    hooks.TurnSweep = [this] { run_.TurnAfterNextPoint(); };
    hooks.Print = [this] { Print(); };
    hooks.PrinterSetup = [this] {
        if (windows_.Page)
            windows_.Page->Button4Click();
    };
    hooks.DeviceTest = [this] {
        const bool ok = instrument_.DeviceTest();
        if (windows_.Device)
            windows_.Device->refreshPortStatus();
        return ok;
    };
    hooks.PotentiostatOff = [this] { instrument_.PotentiostatOff(); };
    hooks.RestoreZoomTexts = [this] {
        if (const auto texts = markers_.UnzoomedAxisTexts())
            SetZoomTexts(*texts);
    };
    // Without a device window the selected model is reported as 0.
    hooks.SelectedDevice = [this] { return windows_.Device ? windows_.Device->selectedModel() : 0; };
    hooks.WritePageSetup = [this](ProfileFile &file) {
        if (windows_.Page)
            windows_.Page->WriteSettings(file);
    };
    hooks.ClosePortDriver = [this] { portDriver_.Close(); };
    hooks.DecorateGraph = [this](GraphInputs &inputs) { graphTools_->Decorate(inputs); };
    hooks.GraphDecorated = [this] { graphTools_->Decorated(); };
    hooks.WriteOtherSettings = [this](ProfileFile &file) {
        // The device window's settings are written before the Workbench's own simulator,
        // graph-tool and recent-file settings.
        if (windows_.Device)
            windows_.Device->WriteSettings(file);
        WriteSettings(file);
    };

    fileDrop_ = std::make_unique<FileDrop>(form_, [this](const QString &p) { OpenFile(p); });
    series_ = std::make_unique<SeriesLink>(form_, *this, prompter_);
    // The study's constants start from the simulated redox cell while it is the instrument.
    study_ = std::make_unique<StudyMenu>(
        *form_.Options1, prompter_,
        [this]() -> std::optional<CellConstants> {
            // Constants are offered only with a device window, the simulator chosen and a
            // simulated cell kind that has a couple. The concentration used is the larger of the
            // oxidised and reduced ones; e.g. 2 and 5 give 5.
            if (!windows_.Device || !windows_.Device->simulatorChosen() ||
                !electrochem::CellKindNamed(simSettings_.cell).hasCouple())
                return std::nullopt;
            const electrochem::RedoxParameters p =
                electrochem::Sanitized(simSettings_.redox.parameters());
            return CellConstants{p.electrons, p.area,
                                 std::max(p.concentrationOx, p.concentrationRed), p.temperature};
        },
        &form_);
    series_->SetStudy([this](const QStringList &files) { study_->Open(files); });
    // The fit closes the Options menu, after the study it builds on.
    fitCommand_ = new fit::FitCommand(*form_.Options1, form_, fitHost());
    // Timer1 ticks runs that are not self-paced, while drainTimer_ collects the points of a paced
    // run; Run starts the matching one, and RunStopped stops both.
    connect(form_.Timer1, &QTimer::timeout, this, [this] { run_.Tick(); });
    drainTimer_ = new QTimer(this);
    drainTimer_->setInterval(kDrainInterval);
    connect(drainTimer_, &QTimer::timeout, this, [this] { run_.Drain(); });
    // Markers are told when the graph is redrawn or the points are cleared, so they never refer to
    // points that are gone.
    connect(&form_, &TSDIAppForm::GraphDrawn, this, [this] { markers_.GraphRedrawn(); });
    connect(&form_, &TSDIAppForm::DataCleared, this, [this] {
        markers_.DataSetReplaced();
        FitDataReplaced();
    });

    // Every plot mouse event goes to markers_, and what they return is carried out by
    // ApplyMarkerAction.
    PlotArea *plot = form_.PaintBox2;
    connect(plot, &PlotArea::MouseDown, this,
            [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
                MouseDown(button, pos);
            });
    connect(plot, &PlotArea::MouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { MouseMove(pos); });
    connect(plot, &PlotArea::MouseUp, this, &Workbench::MouseUp);
    connect(plot, &PlotArea::DblClick, this,
            [this] { ApplyMarkerAction(markers_.PaintBox2DblClick(form_.Document().Data())); });

    // The three labels are permanent status-bar widgets, so a temporary status message does not
    // hide them.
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
    // Besides following the device's signals, the current model, simulator choice and port problem
    // are applied at once, since the signals only report later changes. Without a device window
    // the labels show no simulator and no problem.
    if (TDevice *device = windows_.Device) {
        // A model without a fourth electrode must not offer one.
        const auto followModel = [this](int model) {
            simulator_.setModel(model);
            // The electrode spin box is capped at the model's maximum electrode count.
            form_.Electrodes->setMaximum(ModelTable(model).maxElectrodes);
        };
        connect(device, &TDevice::modelChanged, this, followModel);
        connect(device, &TDevice::simulatorChosenChanged, this, &Workbench::SimulatorChosen);
        connect(device, &TDevice::simulatedCellRequested, this, &Workbench::SimulatedCell);
        connect(device, &TDevice::portProblemChanged, this, &Workbench::PortProblem);
        followModel(device->selectedModel());
        SimulatorChosen(device->simulatorChosen());
        PortProblem(device->portProblem());
    } else {
        SimulatorChosen(false);
        PortProblem(QString());
    }
    StartSettingsAutoSave();
}

void Workbench::StartSettingsAutoSave()
{
    // While zoomed, the unzoomed axis texts replace the current ones in the saved settings, so a
    // zoom is not stored as the graph's range.
    form_.Hooks.UnzoomSettings = [this](MainSettings &s) {
        if (const auto texts = markers_.UnzoomedAxisTexts()) {
            s.PMin = texts->PotMin;
            s.PMax = texts->PotMax;
            s.CMin = texts->CurrMin;
            s.CMax = texts->CurrMax;
        }
    };
    // The auto-save gets three callbacks: one writes the settings file and reports a reason on
    // failure, one tells whether a run is going on, and one shows a failure.
    settingsSave_ = new SettingsAutoSave(
        form_, {[this](QString *reason) { return form_.WriteSettingsFile(reason); },
                [this] { return run_.Running(); },
                [this](const QString &reason) { ShowError(reason); }});
    settingsSave_->WatchControlsOf(form_);
    settingsSave_->WatchChoicesOf(*graphTools_);
    // A pending save is cancelled when the form closes.
    connect(&form_, &TSDIAppForm::Closing, settingsSave_, &SettingsAutoSave::Cancel);
    // A description typed in belongs to the points on screen: they are no
    // longer what their file holds.
    connect(form_.Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // Text set while SettingDescription() is true, or typed with no points loaded, leaves
        // DataSaved alone.
        if (!form_.SettingDescription() && form_.Document().Data().PointCount > 0)
            form_.Document().Data().DataSaved = false;
    });
}

void Workbench::SettingsChanged()
{
    // Before Attach there is no auto-save, and a change is simply not scheduled.
    if (settingsSave_)
        settingsSave_->Changed();
}

void Workbench::WriteSettings(ProfileFile &file) const
{
    simSettings_.save(file);
    graphTools_->Save(file);
    recentFiles_->Write(file);
}

void Workbench::SimulatorChosen(bool chosen)
{
    simulatedLabel_->setVisible(chosen);
}

void Workbench::PortProblem(const QString &problem)
{
    portProblemLabel_->setText(problem);
    portProblemLabel_->setVisible(!problem.isEmpty());
}

void Workbench::SimulatedCell()
{
    // The dialog edits a copy: only an accepted dialog changes the settings and the simulator, and
    // a cancel leaves both as they were.
    sim::SimulatorSettings edited = simSettings_;
    SimCellDialog dialog(edited, prompter_, form_.Document().Sweep().SweepSpeed, windows_.Device);
    if (prompter_.exec(dialog) != QDialog::Accepted)
        return;
    simSettings_ = edited;
    simulator_.apply(simSettings_);
    SettingsChanged();
}

// --- The run ----------------------------------------------------------------

void Workbench::Run()
{
    // Each guard returns before anything changes: a run already going, an instrument check that
    // fails, parameters refused, or the operator declining to lose unsaved data.
    if (run_.Running())
        return;
    if (!form_.InstrumentCheck())
        return;
    form_.XYFactors();
    // A start direction of 1 starts the sweep at its maximum.
    const bool startMax = form_.Document().StartDirection() == 1;
    const QString problem = run_.CheckParameters(startMax);
    if (!problem.isEmpty()) {
        prompter_.message(Prompter::Icon::Information, kCaption, problem, Prompter::Ok);
        return;
    }
    if (!form_.ConfirmDataLoss())
        return;

    // The double-click action undoes a zoom and redraws at once; with the
    // old points dropped first, it draws the empty axes. Should the run
    // still be refused (the unzoomed limits, or no memory for its points),
    // the old points come back.
    const std::int32_t kept = form_.Document().Data().PointCount;
    form_.Document().Data().PointCount = 0;
    markers_.DataSetReplaced();
    ApplyMarkerAction(markers_.PaintBox2DblClick(form_.Document().Data()));

    const QString started = RunStartNow();
    // The acquisition paces itself on its own thread, unless the simulated
    // boards keep a time of their own (tests): then the window's timer
    // ticks it, and no PC clock can make a point late.
    const bool paced = simulator_.time().followsClock();
    // A refused start restores the kept point count and redraws, so the old points reappear as
    // they were.
    const QString refused = run_.Start(startMax, form_.Electrodes->value(), started, paced);
    if (!refused.isEmpty()) {
        form_.Document().Data().PointCount = kept;
        form_.Redraw();
        prompter_.message(Prompter::Icon::Information, kCaption, refused, Prompter::Ok);
        return;
    }
    // New points belong to no file, so the caption loses its file name.
    form_.SetCaptionFileName(QString());
    form_.Label10->setText(RunTimeLabel(started));
    SetHint(form_.BitBtnRun, RunStartHint(started));
    form_.UpdateRunControls();
    graphTools_->RunStarted();
    journal_->RunStarted();
    FitDataReplaced();
    timingLabel_->hide();
    // An unpaced run also gets one tick at once, so its first point does not wait for Timer1's
    // first timeout.
    if (paced) {
        drainTimer_->start();
    } else {
        form_.Timer1->start();
        run_.Tick();
    }
}

void Workbench::Stop()
{
    if (run_.Running())
        run_.Stop();
}

void Workbench::SetPanel(Panel panel, const QString &text)
{
    // Panel values 0 to 5 pick Panel3 to Panel8 in this order.
    QLabel *labels[] = {form_.Panel3, form_.Panel4, form_.Panel5,
                        form_.Panel6, form_.Panel7, form_.Panel8};
    labels[panel]->setText(text);
}

void Workbench::DrawPoint(double potential, double current)
{
    // A point measured after a save during the run is not in the file.
    form_.Document().Data().DataSaved = false;
    // The point's index handed to the journal and the flag lookup is the current PointCount.
    journal_->PointCompleted(form_.Document().Data().PointCount, potential, current);
    graphTools_->DrawLivePoint(
        potential, current,
        IsFlagged(form_.Document().Data().PointFlags, form_.Document().Data().PointCount));
}

void Workbench::TimingNotGuaranteed()
{
    timingLabel_->show();
}

void Workbench::RunStopped(bool tooFast)
{
    // Both timers are stopped whichever one the run used.
    form_.Timer1->stop();
    drainTimer_->stop();
    journal_->RunStopped();
    form_.UpdateRunControls();
    for (QLabel *panel : {form_.Panel3, form_.Panel4, form_.Panel5, form_.Panel6, form_.Panel7,
                          form_.Panel8})
        panel->clear();
    // Clearing the panels also clears the zoom indicator, so it is put back while the graph is
    // still zoomed.
    if (markers_.state().Zoomed)
        form_.Panel5->setText(QStringLiteral("Zoom"));
    // One note at most: the verdict, the flagged points and what to change.
    const RunNotice notice = ReviewRun(ReviewNow(tooFast), RunClipAdvice(instrument_));
    // A non-empty note goes to runNoteSink_ when one is set. Otherwise a note that waits for OK
    // becomes a message box, and any other note becomes a status-bar line of its facts and advice.
    if (!notice.IsEmpty() && runNoteSink_)
        runNoteSink_(notice);
    else if (notice.waitsForOk)
        prompter_.message(Prompter::Icon::Information, kCaption, notice.Text(), Prompter::Ok);
    else if (!notice.IsEmpty())
        form_.statusBar()->showMessage(notice.facts + u' ' + notice.advice);
    emit RunEnded(tooFast);
}

RunReview Workbench::ReviewNow(bool tooFast) const
{
    RunReview review;
    review.tooFast = tooFast;
    // The review reads the flag counts, point count, latest step and measurement period straight
    // from the document as they stand when the run stops.
    review.counts = CountPointFlags(form_.Document().Data());
    review.points = form_.Document().Data().PointCount;
    review.mostLate = form_.Document().Data().MostLateStep;
    review.measPeriod = form_.Document().Sweep().MeasPeriod;
    // Real boards talk the same bus protocol as the simulated ones, a port
    // operation taking about as long: the simulated cadence of the model is
    // the best estimate of a reading on either.
    review.readingTime =
        sim::SimulatedReadingCadence(simulator_.model(), form_.Document().Limits().MaxAbsPotential)
            .spacing;
    return review;
}

QString Workbench::PrePotText() const
{
    return form_.Document().Text(MethodField::PrePotEdit);
}

QString Workbench::CurrentUnitText() const
{
    return form_.Document().Text(MethodField::CurrUnitBox);
}

bool Workbench::StopOnChecked() const
{
    return form_.StopOn->isChecked();
}

// --- Files ------------------------------------------------------------------

MeasurementText Workbench::CurrentMeasurementText() const
{
    return MeasurementTextOf(form_.Document());
}

MeasurementText Workbench::CurrentSetupText(bool withDescription) const
{
    return MeasurementTextOf(form_.Document(), withDescription, false);
}

bool Workbench::Save()
{
    // Only a real save of the data counts: an export or a cancelled or failed save returns false.
    return SaveData() == SaveOutcome::DataSaved;
}

Workbench::SaveOutcome Workbench::SaveData()
{
    DataSet &data = form_.Document().Data();
    // For saved data, the next dialog starts at the file the data were saved to.
    if (data.DataSaved)
        saveDialogName_ = data.DataFileName;
    // Without a dialog the points go back to the file they came from, never
    // to a name typed into an earlier dialog for other points; with no such
    // file there is nothing to go on but a dialog.
    QString path = data.DataFileName;
    int filter = 0;
    // A dialog is shown only when the data ask for a name or have no file. Otherwise filter stays
    // 0, the data-file format, and the points go back to DataFileName.
    if (data.AskFileName || path.isEmpty()) {
        filter = saveFilter_;
        // Points never saved start where the operator last opened or saved.
        const QString start =
            saveDialogName_.isEmpty() ? form_.InitialDirectory() : saveDialogName_;
        const auto chosen = prompter_.saveFileName(QStringLiteral("Save As"), start,
                                                   DataSaveFilters(), &filter);
        if (!chosen)
            return SaveOutcome::Cancelled;
        // The filter is remembered only for a dialog that was not cancelled.
        saveFilter_ = filter;
        path = SavePathForFilter(*chosen, filter);
        saveDialogName_ = path;
    }

    QString error;
    const QString name = QFileInfo(path).fileName();
    // A cancelled save leaves the previous file as it was and the data
    // unsaved, as a cancelled dialog does; a failed one leaves the status
    // showing what failed.
    auto failed = [&](const QString &kept) {
        if (!error.isEmpty()) {
            ShowError(error);
            return SaveOutcome::Failed;
        }
        form_.Panel5->setText(kept);
        return SaveOutcome::Cancelled;
    };
    // An export writes the text form of the measurement to the chosen path and reports Exported,
    // touching none of DataSaved, AskFileName or DataFileName.
    if (filter == kTextExportFilter) {
        // The text export is no save of the data: the flags stay as they are.
        const QString kept = form_.Panel5->text();
        form_.Panel5->setText(kStatusWriting);
        if (!FileWriteText(path, CurrentMeasurementText(), &error,
                           prompter_.progress(kStatusWriting + u' ' + name)))
            return failed(kept);
        form_.Panel5->setText(kept);
        return SaveOutcome::Exported;
    }
    const QString kept = form_.Panel5->text();
    if (!SaveTo(path, &error, prompter_.progress(kStatusSaving + u' ' + name)))
        return failed(kept);
    return SaveOutcome::DataSaved;
}

bool Workbench::SaveTo(const QString &path, QString *error, const ProgressCallback &progress)
{
    DataSet &data = form_.Document().Data();
    const QString kept = form_.Panel5->text();
    form_.Panel5->setText(kStatusSaving);
    // On failure the status text is restored and none of the data's flags or names change.
    if (!SaveDataFile(path, CurrentMeasurementText(), error, progress)) {
        form_.Panel5->setText(kept);
        return false;
    }
    // The saved flags, file name, caption, folder, recent list and journal are updated only after
    // the file was written.
    data.DataSaved = true;
    data.AskFileName = false;
    form_.Panel5->setText(kept);
    data.DataFileName = path;
    form_.SetCaptionFileName(QFileInfo(path).fileName());
    form_.RememberFolderOf(path);
    recentFiles_->Add(path);
    SettingsChanged();
    // The journal is told whether the run is still going on, since points measured after this save
    // are not in the file.
    journal_->DataSaved(run_.Running());
    return true;
}

void Workbench::SaveAs()
{
    DataSet &data = form_.Document().Data();
    const bool saved = data.DataSaved;
    const bool askFileName = data.AskFileName;
    // Clearing DataSaved and setting AskFileName forces SaveData to show its dialog. The dialog
    // then starts at the current file, since SaveData's own DataSaved branch is skipped.
    data.DataSaved = false;
    data.AskFileName = true;
    saveDialogName_ = data.DataFileName;
    // An export through this dialog saves no data: the data are exactly as
    // saved or unsaved as before, and Exit asks only when it asked before.
    // Nor does a dialog cancelled or a save that failed: the earlier file is
    // still what it was.
    if (SaveData() != SaveOutcome::DataSaved) {
        data.DataSaved = saved;
        data.AskFileName = askFileName;
    }
}

void Workbench::Open()
{
    // Opening replaces the data: unsaved points are offered for saving first.
    if (!form_.ConfirmDataLoss())
        return;
    // The dialog opens on the filter chosen last, and a cancel leaves that choice unchanged.
    int filter = openFilter_;
    const auto chosen = prompter_.openFileName(QStringLiteral("Open"), form_.InitialDirectory(),
                                               DataOpenFilters(), &filter);
    if (!chosen)
        return;
    openFilter_ = filter;
    LoadFile(*chosen);
}

bool Workbench::OpenFile(const QString &path)
{
    if (!form_.ConfirmDataLoss())
        return false;
    // False when the operator keeps the unsaved data or the file does not load.
    return LoadFile(path);
}

void Workbench::ApplySetup(const DataFileSetup &setup, const QStringList &description)
{
    ApplyDataFileSetup(form_.Document(), setup, description);
    // XYFactors runs after the setup is applied, so the graph's factors follow the new setup.
    form_.XYFactors();
}

bool Workbench::LoadFile(const QString &path)
{
    const std::optional<QString> chosen = path;
    // Read whole before anything is replaced: a file that is no data file,
    // or a load cancelled, leaves the points, the caption and a run going on
    // as they were.
    LoadedDataFile file;
    QString error;
    const QString kept = form_.Panel5->text();
    form_.Panel5->setText(kStatusLoading);
    const bool loaded = LoadDataFileChoosingColumns(
        *chosen, file, &error,
        prompter_.progress(kStatusLoading + u' ' + QFileInfo(*chosen).fileName()), prompter_,
        settingsPath_);
    if (!loaded) {
        form_.Panel5->setText(kept);
        if (!error.isEmpty())
            ShowError(error);
        return false;
    }
    // A run going on is stopped only once the new file has been read whole, so a failed load
    // leaves it running.
    if (run_.Running())
        run_.Stop();

    // After the document takes the file, XYFactors is recomputed and the markers, journal and fit
    // are told before anything is drawn.
    TakeLoadedFile(form_.Document(), std::move(file), *chosen);
    form_.XYFactors();
    markers_.DataSetReplaced();
    journal_->DataReplaced();
    FitDataReplaced();

    const DataSet &data = form_.Document().Data();
    form_.Panel5->clear();
    // The Run button hint and time label show the loaded file's run start, not the last run's.
    SetHint(form_.BitBtnRun, RunStartHint(data.RunStartText));
    form_.Label10->setText(RunTimeLabel(data.RunStartText));
    form_.Redraw();
    form_.SetCaptionFileName(QFileInfo(*chosen).fileName());
    form_.RememberFolderOf(*chosen);
    recentFiles_->Add(*chosen);
    SettingsChanged();
    return true;
}

// --- Printing ---------------------------------------------------------------

void Workbench::Print()
{
    // Printing needs both the page window and the print box; without either, Print does nothing.
    if (!windows_.Page || !windows_.PrintBox1)
        return;
    const PrintResult result =
        PrintReport(ReportContents(), *windows_.Page, *windows_.PrintBox1, prompter_);
    // A current-filter choice made in the print dialog is carried back into the graph settings.
    if (result.FilteredCurrent)
        form_.Graph.FilteredCurrent = *result.FilteredCurrent;
}

ReportData Workbench::ReportContents() const
{
    ReportData report;
    report.Caption = form_.CaptionText();
    // The report names a file only while the points are exactly what it
    // holds: an edited point, a later run or points measured after a save
    // during the run are not in it.
    if (form_.Document().Data().DataSaved && !form_.Document().Data().AskFileName)
        report.DataFileName = form_.Document().Data().DataFileName;
    report.RunStartText = form_.Document().Data().RunStartText;
    report.Description = form_.DescriptionLines();
    report.FlagLine = PointFlagReportLine(form_.Document().Data());
    report.Parameters = ReportParametersOf(form_.Document());
    // The same clamp as in fitHost: at most PointCount points and never more than are stored.
    const auto count = static_cast<std::size_t>(std::max(0, form_.Document().Data().PointCount));
    report.Points.assign(
        form_.Document().Data().Points.begin(),
        form_.Document().Data().Points.begin() +
            static_cast<std::ptrdiff_t>(std::min(count, form_.Document().Data().Points.size())));
    report.Graph = form_.Graph;
    report.Overlays = graphTools_->Overlays();
    report.ScaleLabels = graphTools_->ScaleLabelsShown();
    return report;
}

// --- Zoom and markers -------------------------------------------------------

PlotContext Workbench::CurrentPlot() const
{
    PlotContext plot;
    plot.graph = form_.Graph;
    plot.height = form_.PaintBox2->Image().height();
    plot.unitText = form_.Document().Text(MethodField::CurrUnitBox);
    // The plot context carries the range of points currently shown, so markers work on what is on
    // screen.
    const PointRange shown = graphTools_->ShownRange();
    plot.shownFirst = shown.first;
    plot.shownEnd = shown.end;
    return plot;
}

ZoomAxisTexts Workbench::CurrentZoomTexts() const
{
    return {form_.Document().Text(MethodField::PotMinEdit),
            form_.Document().Text(MethodField::PotMaxEdit),
            form_.Document().Text(MethodField::CurrMinEdit),
            form_.Document().Text(MethodField::CurrMaxEdit)};
}

void Workbench::SetZoomTexts(const ZoomAxisTexts &texts)
{
    form_.Document().SetText(MethodField::PotMinEdit, texts.PotMin);
    form_.Document().SetText(MethodField::PotMaxEdit, texts.PotMax);
    form_.Document().SetText(MethodField::CurrMinEdit, texts.CurrMin);
    form_.Document().SetText(MethodField::CurrMaxEdit, texts.CurrMax);
}

void Workbench::MouseDown(Qt::MouseButton button, QPoint pos)
{
    // Each handler passes the points, the current plot and the canvas image to markers_ and
    // carries out the returned action.
    ApplyMarkerAction(markers_.PaintBox2MouseDown(button, pos.x(), pos.y(), form_.Document().Data(),
                                                  CurrentPlot(), form_.Panel5->text(),
                                                  form_.PaintBox2->Canvas().Image));
}

void Workbench::MouseMove(QPoint pos)
{
    ApplyMarkerAction(markers_.PaintBox2MouseMove(pos.x(), pos.y(), CurrentPlot(),
                                                  form_.PaintBox2->Canvas().Image));
}

void Workbench::MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers, QPoint pos)
{
    ApplyMarkerAction(markers_.PaintBox2MouseUp(
        button, ShiftState{modifiers, buttons}, pos.x(), pos.y(), form_.Document().Data(),
        CurrentPlot(), CurrentZoomTexts(), form_.PaintBox2->Canvas().Image));
}

void Workbench::ApplyMarkerAction(const MarkerAction &action)
{
    // A panel whose optional is empty keeps its text; only those with a value are set.
    const std::pair<QLabel *, const std::optional<QString> *> panels[] = {
        {form_.Panel3, &action.Panel3}, {form_.Panel4, &action.Panel4},
        {form_.Panel5, &action.Panel5}, {form_.Panel6, &action.Panel6},
        {form_.Panel7, &action.Panel7}, {form_.Panel8, &action.Panel8}};
    for (const auto &[label, text] : panels)
        if (*text)
            label->setText(**text);
    if (action.axes)
        SetZoomTexts(*action.axes);
    // With peak analysis checked it alone runs on the selected range. Otherwise SelectedAnalysis
    // runs, told which of charge, resistance and conductance analysis are checked.
    if (action.analysis && form_.Peakanalysis1->isChecked()) {
        if (const auto text =
                graphTools_->PeakAnalysisBetween(action.analysis->first, action.analysis->second))
            form_.ShowAnalysisResult(*text);
    } else if (action.analysis) {
        AnalysisMenu menu;
        menu.Chargeanalysis1 = form_.Chargeanalysis1->isChecked();
        menu.Resistanceanalysis1 = form_.Resistanceanalysis1->isChecked();
        menu.Conductanceanalysis1 = form_.Conductanceanalysis1->isChecked();
        if (const auto text =
                SelectedAnalysis(form_.Document().Data(), form_.Document().Sweep(), form_.Graph,
                                 form_.Document().Text(MethodField::CurrUnitBox), menu,
                                 action.analysis->first, action.analysis->second))
            form_.ShowAnalysisResult(*text);
    }
    // An edited point is recorded in the recovery journal before the graph is redrawn.
    if (action.editedPoint)
        journal_->PointEdited(*action.editedPoint);
    // drawGraphNow takes precedence over redraw, so at most one of DrawGraph and Redraw runs for
    // each action.
    if (action.drawGraphNow)
        form_.DrawGraph();
    else if (action.redraw)
        form_.Redraw();
    if (action.canvasChanged)
        form_.PaintBox2->update();
}

void Workbench::ShowError(const QString &text)
{
    // Errors from saving, loading and the settings auto-save all end up here, shown as an error
    // message box under the common title.
    prompter_.message(Prompter::Icon::Error, kCaption, text, Prompter::Ok);
}

} // namespace redox
