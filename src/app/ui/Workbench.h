#pragma once

#include "common/Clock.h"
#include "common/Progress.h"
#include "graph/ZoomMarkers.h"
#include "instrument/Instrument.h"
#include "instrument/PortDriver.h"
#include "instrument/PortSelector.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "app/InstrumentRunDevice.h"
#include "measurement/MeasurementRun.h"
#include "measurement/RunNotice.h"
#include "printing/Report.h"

#include <QByteArrayView>
#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QPoint;

namespace redox {

class FileDrop;
class GraphTools;
class RecentFilesMenu;
class RecoveryJournal;
class SeriesLink;
class SettingsAutoSave;
class StudyMenu;
class ProfileFile;
class Prompter;
class TDevice;
class TDeviceCal;
class TPage;
class TPotCal;
class TPrintBox1;
class TSDIAppForm;
class TViewdata;
class Tshowsem;
namespace fit
{
class FitCommand;
struct FitHost;
} // namespace fit
struct MeasurementText;
struct DataFileSetup;
struct MainSettings;

// What the main window works with besides its controls: the port driver,
// the simulated measurement system, the instrument, the run, the zoom and
// marker state, and the windows that use them. It carries out the commands
// the main window hands on through its hooks.
class Workbench final : public QObject, private RunListener
{
    Q_OBJECT

public:
    // The hardware side exists before the windows that use it: the port
    // driver is opened and set to read mode here, as at start-up.
    Workbench(TSDIAppForm &form, Prompter &prompter, const QString &configDir);
    ~Workbench() override;

    Instrument &instrument() { return instrument_; }
    PortSelector &ports() { return ports_; }
    sim::SimulatedSystem &simulator() { return simulator_; }
    const sim::SimulatorSettings &simulatorSettings() const { return simSettings_; }
    const Clock &clock() const { return clock_; }
    ZoomMarkers &markers() { return markers_; }
    MeasurementRun &run() { return run_; }
    GraphTools &graphTools() { return *graphTools_; }
    StudyMenu &study() { return *study_; }

    struct Windows {
        TPage *Page = nullptr;
        TPrintBox1 *PrintBox1 = nullptr;
        TViewdata *Viewdata = nullptr;
        TDevice *Device = nullptr;
    };
    // Connects the commands once every window exists.
    void Attach(const Windows &windows);

    // The simulator's section, into the settings file the main window writes.
    void WriteSettings(ProfileFile &file) const;
    // A setting outside the main window's controls changed (the simulated
    // cell, the recent files): the settings file is written soon.
    void SettingsChanged();

    // The file commands, as the main window hands them on.
    bool Save();
    void SaveAs();
    // While held, the note after a run is neither a message that waits for
    // OK nor a status bar text: it goes only with RunEnded (a series of runs
    // collects them).
    void HoldRunNotes(bool hold) { holdRunNotes_ = hold; }
    // Saves the data file to `path` as Save does once its name is known.
    bool SaveTo(const QString &path, QString *error, const ProgressCallback &progress = {});
    void Open();
    // Opens a file named outside the Open dialog (the command line, a drop,
    // the recent files), asking about unsaved data first as Open does.
    bool OpenFile(const QString &path);
    void Run();
    void Stop();
    void TurnSweep() { run_.TurnAfterNextPoint(); }
    // True when the instrument answers; the device dialog shows the port's state.
    bool DeviceTest();
    void PotentiostatOff() { instrument_.PotentiostatOff(); }
    void ClosePortDriver() { portDriver_.Close(); }
    void PrinterSetup();
    void Print();
    // What a report printed now shows, copied from the main window.
    ReportData ReportContents() const;

    MeasurementText CurrentMeasurementText() const;
    // The same without points or flags: the parameters and the description
    // alone (what the recovery journal records when they change); without
    // the description too when withDescription is false.
    MeasurementText CurrentSetupText(bool withDescription = true) const;
    // A data file's setup and description into the parameter edits and the
    // description, as a load puts them.
    void ApplySetup(const DataFileSetup &setup, const QStringList &description);
    RecoveryJournal &journal() { return *journal_; }

    // A zoomed graph's axis edits hold the zoom: at close they get the texts
    // from before it back, and the settings are written with those.
    void RestoreZoomTexts();
    void UnzoomSettings(MainSettings &settings) const;

signals:
    // Every run's stop, by hand or at its end, after the run's own message;
    // with the note about it, empty when all went well.
    void RunEnded(bool tooFast, const redox::RunNotice &notice);

private:
    // RunListener
    void SetPanel(Panel panel, const QString &text) override;
    void DrawPoint(double potential, double current) override;
    void RunStopped(bool tooFast) override;
    QString PrePotText() const override;
    QString CurrentUnitText() const override;
    bool StopOnChecked() const override;
    void TimingNotGuaranteed() override;

    void StartSettingsAutoSave();

    enum class SaveOutcome { Cancelled, Failed, DataSaved, Exported };
    SaveOutcome SaveData();
    void ShowError(const QString &text);
    bool LoadFile(const QString &path);
    void ApplyMarkerAction(const MarkerAction &action);
    PlotContext CurrentPlot() const;
    ZoomAxisTexts CurrentZoomTexts() const;
    void SetZoomTexts(const ZoomAxisTexts &texts);
    void MouseDown(Qt::MouseButton button, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons,
                 Qt::KeyboardModifiers modifiers, QPoint pos);
    void SimulatedCell();
    void SimulatorChosen(bool chosen);
    void PortProblem(const QString &problem);
    RunReview ReviewNow(bool tooFast) const;
    // What the fit window reads and changes.
    fit::FitHost fitHost();
    void FitDataReplaced();

    TSDIAppForm &form_;
    Prompter &prompter_;
    QString settingsPath_;
    SystemClock clock_;
    PortDriver portDriver_;
    sim::SimulatorSettings simSettings_;
    sim::SimulatedSystem simulator_;
    PortSelector ports_;
    Instrument instrument_;
    InstrumentRunDevice runDevice_;
    MeasurementRun run_;
    ZoomMarkers markers_;
    Windows windows_;
    QString saveDialogName_;
    // Each file dialog opens on the filter chosen in it last time.
    int saveFilter_ = 0;
    int openFilter_ = 0;
    QLabel *simulatedLabel_ = nullptr;
    QLabel *portProblemLabel_ = nullptr;
    QLabel *timingLabel_ = nullptr;
    // Takes the acquisition thread's finished points to the window.
    QTimer *drainTimer_ = nullptr;
    std::unique_ptr<GraphTools> graphTools_;
    std::unique_ptr<RecentFilesMenu> recentFiles_;
    std::unique_ptr<FileDrop> fileDrop_;
    std::unique_ptr<RecoveryJournal> journal_;
    std::unique_ptr<SeriesLink> series_;
    std::unique_ptr<StudyMenu> study_;
    fit::FitCommand *fitCommand_ = nullptr;
    SettingsAutoSave *settingsSave_ = nullptr; // a child of the main window
    bool holdRunNotes_ = false;
};

} // namespace redox
