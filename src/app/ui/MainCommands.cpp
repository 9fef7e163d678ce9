/*
 * Carries out the main window's commands on the measurement document: starting a run, opening,
 * saving and exporting files, building reports, and zooming and markers on the plot. The
 * constructor makes the graph tools, the recent-files menu and the recovery journal, and connects
 * the station's run signals. Attach, called separately, adds the file drop, the feature windows,
 * the plot's mouse handlers and the settings autosave. When the points on screen are replaced by a
 * run, a load or clearing, DataReplaced hides the fitted curve and emits MeasurementReplaced.
 * ApplyMarkerAction applies to the form each MarkerAction that markers_ returns.
 */
#include "app/ui/MainCommands.h"

#include "analysis/ResistanceAnalysis.h"
#include "app/ReportExtras.h"
#include "app/ui/FeatureWindowList.h"
#include "app/ui/FileDrop.h"
#include "app/ui/GraphTools.h"
#include "app/ui/Hints.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RecentFilesMenu.h"
#include "app/ui/RecoveryJournal.h"
#include "app/ui/RunStation.h"
#include "app/ui/SettingsAutoSave.h"
#include "app/ui/TSDIAppForm.h"
#include "common/DateTimeText.h"
#include "common/ProfileFile.h"
#include "common/TextFile.h"
#include "common/ui/Prompter.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "files/DataFileOpen.h"
#include "files/ExperimentFile.h"
#include "files/SavedMeasurement.h"
#include "files/TextExport.h"
#include "files/ui/ChoosingColumns.h"
#include "fit/ui/FitCommand.h"
#include "fit/ui/FitWindow.h"
#include "flags/FlagTexts.h"
#include "graph/XAxisText.h"
#include "graph/ui/PlotArea.h"
#include "measurement/PointFlagStore.h"
#include "printing/ExperimentReport.h"
#include "study/ui/StudyMenu.h"
#include "technique/Technique.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace redox {

namespace {

const QString kCaption = QStringLiteral("Cyclic voltammetry");

QString RunStartNow()
{
    return RunStartDateTimeText(QDateTime::currentDateTime(), QLocale::system());
}

} // namespace

MainCommands::MainCommands(TSDIAppForm &form, RunStation &station, Prompter &prompter,
                     const QString &configDir, const ProfileFile &settings)
    : QObject(&form), form_(form), station_(station), prompter_(prompter),
      settingsPath_(form.SettingsPath())
{
    // The tools and the journal are made before the station's signals are connected, since the
    // handlers below use them.
    graphTools_ = std::make_unique<GraphTools>(form_, prompter_, settings);
    // Recent files are listed in the File menu, positioned by FileExit1. Each one opens through
    // OpenFile, which asks ConfirmDataLoss before loading.
    recentFiles_ = std::make_unique<RecentFilesMenu>(*form_.File1, form_.FileExit1, settings,
                                                     [this](const QString &p) { OpenFile(p); });
    journal_ = std::make_unique<RecoveryJournal>(form_, *this, prompter_, configDir);

    connect(&station_, &RunStation::Started, this, &MainCommands::RunStarted);
    connect(&station_, &RunStation::PointMeasured, this, [this](double potential, double current) {
        const DataSet &data = form_.Document().Data();
        journal_->PointCompleted(data.PointCount, potential, current);
        // Each measured point goes to the journal and is drawn at once, ringed when the data set's
        // flags mark it at the current PointCount.
        graphTools_->DrawLivePoint(potential, current, IsFlagged(data.PointFlags, data.PointCount));
    });
    connect(&station_, &RunStation::Stopped, this, [this] {
        journal_->RunStopped();
        // When a run stops while the plot is zoomed, the status panel shows Zoom again.
        if (markers_.state().Zoomed)
            form_.Panel5->setText(QStringLiteral("Zoom"));
    });
    connect(&station_, &RunStation::SettingsChanged, this, &MainCommands::SettingsChanged);
}

MainCommands::~MainCommands() = default;

void MainCommands::DataReplaced()
{
    // A fit describes the points it was made on, and no others.
    graphTools_->HideFittedCurve();
    emit MeasurementReplaced();
}

void MainCommands::Attach()
{
    // Attaching is kept out of the constructor because the features receive this object and call
    // back into it.
    fileDrop_ = std::make_unique<FileDrop>(form_, [this](const QString &p) { OpenFile(p); });
    const FeatureParts parts{form_, *this, station_, prompter_};
    for (const FeatureWindow &window : FeatureWindows())
        features_.push_back(window.attach(parts));
    // Markers drawn on the old image are forgotten whenever the form redraws.
    connect(&form_, &TSDIAppForm::GraphDrawn, this, [this] { markers_.GraphRedrawn(); });
    // Clearing the data drops the markers and the fit, as a load or a run does.
    connect(&form_, &TSDIAppForm::DataCleared, this, [this] {
        markers_.DataSetReplaced();
        DataReplaced();
    });

    PlotArea *plot = form_.PaintBox2;
    connect(plot, &PlotArea::MouseDown, this,
            [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
                MouseDown(button, pos);
            });
    connect(plot, &PlotArea::MouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { MouseMove(pos); });
    connect(plot, &PlotArea::MouseUp, this, &MainCommands::MouseUp);
    connect(plot, &PlotArea::DblClick, this,
            [this] { ApplyMarkerAction(markers_.PaintBox2DblClick(form_.Document().Data())); });

    // Started last, once the graph tools and the form's controls exist, since the autosave watches
    // both.
    StartSettingsAutoSave();
}

void MainCommands::RestoreZoomTexts()
{
    // When markers_ holds no unzoomed texts, the axis texts are left as they are.
    if (const auto texts = markers_.UnzoomedAxisTexts())
        SetZoomTexts(*texts);
}

void MainCommands::UnzoomSettings(MainSettings &s) const
{
    // While zoomed, the settings get the limits from before the zoom rather than the zoomed ones.
    if (const auto texts = markers_.UnzoomedAxisTexts()) {
        s.PMin = texts->PotMin;
        s.PMax = texts->PotMax;
        s.CMin = texts->CurrMin;
        s.CMax = texts->CurrMax;
    }
}

void MainCommands::StartSettingsAutoSave()
{
    // The autosave gets three functions: one that writes the settings file, one that says whether
    // a run is going, and one that reports a failed write.
    settingsSave_ = new SettingsAutoSave(
        form_, {[this](QString *reason) { return form_.WriteSettingsFile(reason); },
                [this] { return station_.run().Running(); },
                [this](const QString &reason) { ShowError(reason); }});
    settingsSave_->WatchControlsOf(form_);
    settingsSave_->WatchChoicesOf(*graphTools_);
    // Cancel is called when the form closes.
    connect(&form_, &TSDIAppForm::Closing, settingsSave_, &SettingsAutoSave::Cancel);
    // A description typed in belongs to the points on screen: they are no
    // longer what their file holds.
    connect(form_.Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // A change made while the form reports SettingDescription, or made with no points, leaves
        // DataSaved alone.
        if (!form_.SettingDescription() && form_.Document().Data().PointCount > 0)
            form_.Document().Data().DataSaved = false;
    });
}

void MainCommands::SettingsChanged()
{
    // There is no autosave before Attach, so earlier changes are ignored here.
    if (settingsSave_)
        settingsSave_->Changed();
}

void MainCommands::WriteSettings(ProfileFile &file) const
{
    // The station, the graph tools and the recent files each write their own part into the same
    // file.
    station_.WriteSettings(file);
    graphTools_->Save(file);
    recentFiles_->Write(file);
}

// --- The run ----------------------------------------------------------------

void MainCommands::Run()
{
    // A second Run while one is going does nothing.
    if (station_.run().Running())
        return;
    // The checks go in order: the instrument, then the parameters, then unsaved data. Each one
    // stops the command before anything is changed.
    if (!form_.InstrumentCheck())
        return;
    form_.XYFactors();
    // A StartDirection of 1 starts at the maximum, and any other value starts at the minimum.
    const bool startMax = form_.Document().StartDirection() == 1;
    const QString problem = station_.run().CheckParameters(startMax);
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

    // The start text is the current date and time, written in the system locale's form.
    const QString refused = station_.Start(startMax, RunStartNow());
    if (!refused.isEmpty()) {
        // Only the count was zeroed, so restoring it brings the old points back; the markers stay
        // reset.
        form_.Document().Data().PointCount = kept;
        form_.Redraw();
        prompter_.message(Prompter::Icon::Information, kCaption, refused, Prompter::Ok);
    }
}

// The run has started; its points follow.
void MainCommands::RunStarted()
{
    const QString &started = form_.Document().Data().RunStartText;
    // The caption drops its file name, because the new points belong to no file yet.
    form_.SetCaptionFileName(QString());
    form_.Label10->setText(RunTimeLabel(started));
    SetHint(form_.BitBtnRun, RunStartHint(started));
    form_.UpdateRunControls();
    graphTools_->RunStarted();
    journal_->RunStarted();
    // DataReplaced comes last, after the run controls, the graph tools and the journal have been
    // set for the run.
    DataReplaced();
}

// --- Files ------------------------------------------------------------------

SavedMeasurement MainCommands::CurrentSavedMeasurement() const
{
    return SavedMeasurementOf(form_.Document());
}

SavedMeasurement MainCommands::CurrentSetupText(bool withDescription) const
{
    return SavedMeasurementOf(form_.Document(), withDescription, false);
}

bool MainCommands::Save()
{
    // Only a real save of the data returns true; an export, a cancel or a failure returns false.
    return SaveData() == SaveOutcome::DataSaved;
}

MainCommands::SaveOutcome MainCommands::SaveData()
{
    DataSet &data = form_.Document().Data();
    // After a save, the next dialog starts at the file just saved.
    if (data.DataSaved)
        saveDialogName_ = data.DataFileName;
    // Without a dialog the points go back to the file they came from, never
    // to a name typed into an earlier dialog for other points; with no such
    // file there is nothing to go on but a dialog.
    QString path = data.DataFileName;
    int filter = 0;
    // A dialog opens when the data ask for a name or have none. Its filter starts as last chosen
    // and is remembered only when a name is chosen.
    if (data.AskFileName || path.isEmpty()) {
        filter = saveFilter_;
        // Points never saved start where the operator last opened or saved.
        const QString start =
            saveDialogName_.isEmpty() ? form_.InitialDirectory() : saveDialogName_;
        const auto chosen = prompter_.saveFileName(QStringLiteral("Save As"), start,
                                                   DataSaveFilters(), &filter);
        if (!chosen)
            return SaveOutcome::Cancelled;
        saveFilter_ = filter;
        // SavePathForFilter turns the chosen name and filter into the path that is written.
        path = SavePathForFilter(*chosen, filter);
        saveDialogName_ = path;
    }

    QString error;
    const QString name = QFileInfo(path).fileName();
    // A cancelled save leaves the previous file as it was and the data
    // unsaved, as a cancelled dialog does; a failed one leaves the status
    // showing what failed.
    auto failed = [&](const QString &kept) {
        // A failure without an error text is taken as a cancel: the status goes back and no
        // message shows.
        if (!error.isEmpty()) {
            ShowError(error);
            return SaveOutcome::Failed;
        }
        form_.Panel5->setText(kept);
        return SaveOutcome::Cancelled;
    };
    if (filter == kTextExportFilter) {
        // The text export is no save of the data: the flags stay as they are.
        const QString kept = form_.Panel5->text();
        form_.Panel5->setText(kStatusWriting);
        if (!FileWriteText(path, CurrentSavedMeasurement(), &error,
                           prompter_.progress(kStatusWriting + u' ' + name)))
            return failed(kept);
        // The status is put back after a successful export as well.
        form_.Panel5->setText(kept);
        return SaveOutcome::Exported;
    }
    const QString kept = form_.Panel5->text();
    // SaveTo restores the status on its own failure as well; failed then adds the message or the
    // cancel outcome.
    if (!SaveTo(path, &error, prompter_.progress(kStatusSaving + u' ' + name)))
        return failed(kept);
    return SaveOutcome::DataSaved;
}

bool MainCommands::SaveTo(const QString &path, QString *error, const ProgressCallback &progress)
{
    DataSet &data = form_.Document().Data();
    const QString kept = form_.Panel5->text();
    form_.Panel5->setText(kStatusSaving);
    // On failure nothing of the data's state changes: DataSaved, AskFileName and the file name
    // stay as they were.
    if (!SaveDataFile(path, CurrentSavedMeasurement(), error, progress)) {
        form_.Panel5->setText(kept);
        return false;
    }
    // From here the points belong to this file: the report may name it, and the next Save writes
    // to it without a dialog.
    data.DataSaved = true;
    data.AskFileName = false;
    form_.Panel5->setText(kept);
    data.DataFileName = path;
    form_.SetCaptionFileName(QFileInfo(path).fileName());
    form_.RememberFolderOf(path);
    recentFiles_->Add(path);
    SettingsChanged();
    // The journal is told whether a run is still going, since more points may follow the save.
    journal_->DataSaved(station_.run().Running());
    return true;
}

void MainCommands::SaveAs()
{
    DataSet &data = form_.Document().Data();
    const bool saved = data.DataSaved;
    const bool askFileName = data.AskFileName;
    data.DataSaved = false;
    // AskFileName forces the dialog, which starts at the current file's name.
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

void MainCommands::Open()
{
    // Opening replaces the data: unsaved points are offered for saving first.
    if (!form_.ConfirmDataLoss())
        return;
    // The filter starts as last chosen and is remembered only when a file is picked.
    int filter = openFilter_;
    const auto chosen = prompter_.openFileName(QStringLiteral("Open"), form_.InitialDirectory(),
                                               DataOpenFilters(), &filter);
    if (!chosen)
        return;
    openFilter_ = filter;
    LoadFile(*chosen);
}

bool MainCommands::OpenFile(const QString &path)
{
    if (!form_.ConfirmDataLoss())
        return false;
    // Used by the recent-files menu and by a drop. It makes the same check as Open, without the
    // dialog, and returns false when the operator declines or the load fails.
    return LoadFile(path);
}

void MainCommands::ApplySetup(const DataFileSetup &setup, const QStringList &description)
{
    ApplyDataFileSetup(form_.Document(), setup, description);
    form_.XYFactors();
}

bool MainCommands::LoadFile(const QString &path)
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
        // A cancelled load leaves no error text, so no message appears.
        if (!error.isEmpty())
            ShowError(error);
        return false;
    }
    // A run is stopped only once the file has been read in full.
    station_.Stop();

    TakeLoadedFile(form_.Document(), std::move(file), *chosen);
    form_.XYFactors();
    // The markers, the journal and the fit all drop the old points before the new ones are drawn.
    markers_.DataSetReplaced();
    journal_->DataReplaced();
    DataReplaced();

    const DataSet &data = form_.Document().Data();
    form_.Panel5->clear();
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

ReportData MainCommands::ReportContents() const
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
    // A negative PointCount gives no points, and the copy never runs past the stored points:
    // PointCount 50 with 40 stored copies 40.
    const auto count = static_cast<std::size_t>(std::max(0, form_.Document().Data().PointCount));
    report.Points.assign(
        form_.Document().Data().Points.begin(),
        form_.Document().Data().Points.begin() +
            static_cast<std::ptrdiff_t>(std::min(count, form_.Document().Data().Points.size())));
    report.Graph = form_.Graph;
    report.Overlays = graphTools_->Overlays();
    report.ScaleLabels = graphTools_->ScaleLabelsShown();
    // Sections are chosen by the file name just set, so a study that holds some other file is left
    // out.
    report.Sections = ReportSectionsAtHand(report.DataFileName);
    return report;
}

std::vector<ReportSection> MainCommands::ReportSectionsAtHand(const QString &reportedFile) const
{
    const DataSet &data = form_.Document().Data();
    const double unitFactor = form_.Graph.CurrentUnitFactor;
    const QString unit = form_.Document().Text(MethodField::CurrUnitBox);
    // The peaks section always comes first, for the cycle now shown.
    std::vector<ReportSection> sections = {
        PeaksSection(data, graphTools_->Cycles().Cycle, unitFactor, unit)};
    // The study and the fit count only where they were made of this
    // measurement: the study names its files, the fit forgets its results
    // when the measurement on screen is replaced.
    const StudyMenu *studyMenu = Feature<StudyMenu>();
    if (const QString study =
            studyMenu ? studyMenu->TextIfHolding(QFileInfo(reportedFile).fileName()) : QString();
        !study.isEmpty())
        sections.push_back(
            TabTextSection(QStringLiteral("study"), QStringLiteral("Scan-rate study"), study));
    const fit::FitCommand *fitCommand = Feature<fit::FitCommand>();
    // The fit section needs a window that exists and holds result text. Its status line heads that
    // text.
    if (const fit::FitWindow *fit = fitCommand ? fitCommand->Window : nullptr;
        fit && !fit->ResultText->toPlainText().isEmpty())
        sections.push_back(TabTextSection(
            QStringLiteral("fit"), QStringLiteral("Model fit"),
            fit->StatusLabel->text() + u'\n' + fit->ResultText->toPlainText()));
    // The flag sections follow, then the cell section, read from the settings file at
    // settingsPath_.
    for (ReportSection &flags : FlaggedPointsSection(data))
        sections.push_back(flags);
    sections.push_back(CellSection(ProfileFile(settingsPath_)));
    return sections;
}

// --- Zoom and markers -------------------------------------------------------

PlotContext MainCommands::CurrentPlot() const
{
    PlotContext plot;
    plot.graph = form_.Graph;
    plot.height = form_.PaintBox2->Image().height();
    plot.unitText = form_.Document().Text(MethodField::CurrUnitBox);
    plot.x = XAxisTextOf(form_.Document().UsedTechnique().X());
    // Markers may land only on the points shown: with one cycle chosen, only that cycle's range.
    const PointRange shown = graphTools_->ShownRange();
    plot.shownFirst = shown.first;
    plot.shownEnd = shown.end;
    return plot;
}

ZoomAxisTexts MainCommands::CurrentZoomTexts() const
{
    return {form_.Document().Text(MethodField::PotMinEdit),
            form_.Document().Text(MethodField::PotMaxEdit),
            form_.Document().Text(MethodField::CurrMinEdit),
            form_.Document().Text(MethodField::CurrMaxEdit)};
}

void MainCommands::SetZoomTexts(const ZoomAxisTexts &texts)
{
    form_.Document().SetText(MethodField::PotMinEdit, texts.PotMin);
    form_.Document().SetText(MethodField::PotMaxEdit, texts.PotMax);
    form_.Document().SetText(MethodField::CurrMinEdit, texts.CurrMin);
    form_.Document().SetText(MethodField::CurrMaxEdit, texts.CurrMax);
}

void MainCommands::MouseDown(Qt::MouseButton button, QPoint pos)
{
    ApplyMarkerAction(markers_.PaintBox2MouseDown(button, pos.x(), pos.y(), form_.Document().Data(),
                                                  CurrentPlot(), form_.Panel5->text(),
                                                  form_.PaintBox2->Canvas().Image));
}

void MainCommands::MouseMove(QPoint pos)
{
    ApplyMarkerAction(markers_.PaintBox2MouseMove(pos.x(), pos.y(), CurrentPlot(),
                                                  form_.PaintBox2->Canvas().Image));
}

void MainCommands::MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers, QPoint pos)
{
    ApplyMarkerAction(markers_.PaintBox2MouseUp(
        button, ShiftState{modifiers, buttons}, pos.x(), pos.y(), form_.Document().Data(),
        CurrentPlot(), CurrentZoomTexts(), form_.PaintBox2->Canvas().Image));
}

void MainCommands::ApplyMarkerAction(const MarkerAction &action)
{
    // A panel changes only where the action carries a text. An absent text leaves the panel as it
    // was, and an empty text clears it.
    const std::pair<QLabel *, const std::optional<QString> *> panels[] = {
        {form_.Panel3, &action.Panel3}, {form_.Panel4, &action.Panel4},
        {form_.Panel5, &action.Panel5}, {form_.Panel6, &action.Panel6},
        {form_.Panel7, &action.Panel7}, {form_.Panel8, &action.Panel8}};
    for (const auto &[label, text] : panels)
        if (*text)
            label->setText(**text);
    if (action.axes)
        SetZoomTexts(*action.axes);
    // Peak analysis takes the marked pair when its menu item is checked. Otherwise the charge,
    // resistance and conductance checks go to SelectedAnalysis, which picks the analysis.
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
    // An edited point is reported to the journal.
    if (action.editedPoint)
        journal_->PointEdited(*action.editedPoint);
    // When both are asked, DrawGraph takes the place of Redraw. The canvas update comes after
    // either.
    if (action.drawGraphNow)
        form_.DrawGraph();
    else if (action.redraw)
        form_.Redraw();
    if (action.canvasChanged)
        form_.PaintBox2->update();
}

void MainCommands::ShowError(const QString &text)
{
    prompter_.message(Prompter::Icon::Error, kCaption, text, Prompter::Ok);
}

} // namespace redox
