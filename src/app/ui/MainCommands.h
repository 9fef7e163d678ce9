#pragma once

#include "common/Progress.h"
#include "graph/ZoomMarkers.h"
#include "measurement/DataSet.h"
#include "printing/Report.h"

#include <QObject>
#include <memory>
#include <vector>

class QPoint;

namespace redox {

class FileDrop;
class GraphTools;
class RecentFilesMenu;
class RecoveryJournal;
class RunStation;
class SettingsAutoSave;
class ProfileFile;
class Prompter;
class TSDIAppForm;
struct SavedMeasurement;
struct DataFileSetup;
struct MainSettings;

// The main window's commands beyond its own controls: the file commands
// (Save, Save As, Open, a drop, the recent files), the run command, the
// markers and the zoom on the plot, the report's contents, and the tools
// and feature windows attached to the menus (the graph's tools, the
// windows of FeatureWindows(), the recovery journal, the settings written
// soon after a change). The hardware and the run itself are the station's.
class MainCommands final : public QObject
{
    Q_OBJECT

public:
    MainCommands(TSDIAppForm &form, RunStation &station, Prompter &prompter,
              const QString &configDir, const ProfileFile &settings);
    ~MainCommands() override;

    ZoomMarkers &markers() { return markers_; }
    GraphTools &graphTools() { return *graphTools_; }
    // The feature window of the list that is a T (its command, which makes
    // and keeps the window); null before Attach.
    template <typename T> T *Feature() const
    {
        for (const auto &feature : features_)
            if (auto *found = dynamic_cast<T *>(feature.get()))
                return found;
        return nullptr;
    }

    // Once every window exists: the feature windows' commands, the plot's
    // mouse, and the settings written soon after a change of any control.
    void Attach();

    // The simulator's and the graph view's sections and the recent files,
    // into the settings file the main window writes.
    void WriteSettings(ProfileFile &file) const;
    // A setting outside the main window's controls changed (the simulated
    // cell, the recent files): the settings file is written soon.
    void SettingsChanged();

    // The file commands, as the main window hands them on.
    bool Save();
    void SaveAs();
    // Saves the data file to `path` as Save does once its name is known.
    bool SaveTo(const QString &path, QString *error, const ProgressCallback &progress = {});
    void Open();
    // Opens a file named outside the Open dialog (the command line, a drop,
    // the recent files), asking about unsaved data first as Open does.
    bool OpenFile(const QString &path);
    // BitBtnRunClick: a run on the document's parameters, once the
    // instrument answers and the data on screen may go.
    void Run();
    // What a report printed now shows, copied from the main window.
    ReportData ReportContents() const;
    // Every optional section of the report this window has at hand.
    std::vector<ReportSection> ReportSectionsAtHand(const QString &reportedFile) const;

    SavedMeasurement CurrentSavedMeasurement() const;
    // The same without points or flags: the parameters and the description
    // alone (what the recovery journal records when they change); without
    // the description too when withDescription is false.
    SavedMeasurement CurrentSetupText(bool withDescription = true) const;
    // A data file's setup and description into the parameter edits and the
    // description, as a load puts them.
    void ApplySetup(const DataFileSetup &setup, const QStringList &description);
    RecoveryJournal &journal() { return *journal_; }

    // A zoomed graph's axis edits hold the zoom: at close they get the texts
    // from before it back, and the settings are written with those.
    void RestoreZoomTexts();
    void UnzoomSettings(MainSettings &settings) const;

signals:
    // The points on screen were replaced (a run, a file opened, cleared):
    // what was worked out from the old ones no longer holds.
    void MeasurementReplaced();

private:
    void RunStarted();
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
    void DataReplaced();

    TSDIAppForm &form_;
    RunStation &station_;
    Prompter &prompter_;
    QString settingsPath_;
    ZoomMarkers markers_;
    QString saveDialogName_;
    // Each file dialog opens on the filter chosen in it last time.
    int saveFilter_ = 0;
    int openFilter_ = 0;
    std::unique_ptr<GraphTools> graphTools_;
    std::unique_ptr<RecentFilesMenu> recentFiles_;
    std::unique_ptr<FileDrop> fileDrop_;
    std::unique_ptr<RecoveryJournal> journal_;
    // The commands of FeatureWindows(), in its order.
    std::vector<std::unique_ptr<QObject>> features_;
    SettingsAutoSave *settingsSave_ = nullptr; // a child of the main window
};

} // namespace redox
