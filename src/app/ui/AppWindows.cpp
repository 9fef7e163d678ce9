/*
 * Builds and owns the program's windows and routes the main window's work to them. The constructor
 * makes the main form, passing itself as the form's MainWindowWork. Next come the run station and
 * the commands, sharing one read of the settings file, then every dialog of ProgramWindows(). The
 * commands are then wired to those dialogs. The destructor undoes this in reverse. Most overrides
 * hand the work on to the commands, the station or a dialog found by type.
 */
#include "app/ui/AppWindows.h"

#include "app/ui/GraphTools.h"
#include "app/ui/ProgramWindowList.h"
#include "app/ui/RecoveryJournal.h"
#include "app/ui/RunStation.h"
#include "app/ui/TSDIAppForm.h"
#include "app/ui/MainCommands.h"
#include "common/ProfileFile.h"
#include "common/ui/Prompter.h"
#include "graph/ui/TGColors.h"
#include "instrument/ui/TDevice.h"
#include "printing/ui/PrintReport.h"
#include "printing/ui/TPage.h"
#include "printing/ui/TPrintBox1.h"

#include <QAbstractButton>
#include <QAction>
#include <utility>

namespace redox {

AppWindows::AppWindows(const QString &configDir, Prompter &prompter, const QString &helpDir)
    : prompter_(prompter)
{
    // The form calls back through this interface while it is being made, before Station and
    // Commands exist; the overrides that can run then check for null.
    MainWindowWork &work = *this;
    SDIAppForm = std::make_unique<TSDIAppForm>(configDir, work, prompter, helpDir);
    TSDIAppForm &main = *SDIAppForm;
    // The settings file is read once here and the same contents go to both the station and the
    // commands.
    const ProfileFile settings(main.SettingsPath());
    Station = new RunStation(main, prompter, configDir, settings);
    Commands = new MainCommands(main, *Station, prompter, configDir, settings);

    const WindowParts parts{main, prompter, main.SettingsPath(), *Station};
    for (const ProgramWindow &window : ProgramWindows()) {
        windows_.push_back(window.make(parts));
        names_.push_back(window.name);
    }
    // Needs a TDevice among the windows just made: the result of Window<TDevice>() is dereferenced
    // without a check.
    Station->FollowDevice(*Window<TDevice>());
    Commands->Attach();
    // Runs only after windows_ is filled, since each open goes through OpenWindow and WindowNamed.
    ConnectCommands();
}

AppWindows::~AppWindows()
{
    // The calibration goes with the device dialog; the settings file was
    // written, port keys and all, when the main window closed.
    if (TDevice *device = Window<TDevice>())
        device->SaveCalibration();
    // Children of the main window: each goes before it, in reverse order;
    // the commands, which use the station, before the station.
    while (!windows_.empty())
        windows_.pop_back();
    // std::exchange sets each pointer to null before its delete, so PotentiostatOff or
    // DecorateGraph called during teardown see null and do nothing.
    delete std::exchange(Commands, nullptr);
    delete std::exchange(Station, nullptr);
    // The main form goes last, after everything that refers to it.
    SDIAppForm.reset();
}

void AppWindows::ConnectCommands()
{
    for (const ProgramWindow &window : ProgramWindows()) {
        const auto open = [this, &window] {
            // Windows that need the instrument open only after the main form's instrument check
            // passes; those flagged redrawsGraph redraw the graph after closing, whatever the
            // dialog's result.
            if (window.needsInstrument && !SDIAppForm->InstrumentCheck())
                return;
            OpenWindow(window.name);
            if (window.redrawsGraph)
                SDIAppForm->Redraw();
        };
        for (const QString &command : window.openedBy) {
            // A command name is looked up first as an action, then as a button; a name matching
            // neither is silently left unconnected.
            if (auto *action = SDIAppForm->findChild<QAction *>(command))
                QObject::connect(action, &QAction::triggered, SDIAppForm.get(), open);
            else if (auto *button = SDIAppForm->findChild<QAbstractButton *>(command))
                QObject::connect(button, &QAbstractButton::clicked, SDIAppForm.get(), open);
        }
    }
}

void AppWindows::Show()
{
    if (SDIAppForm->StartMaximized())
        SDIAppForm->showMaximized();
    else
        SDIAppForm->show();
}

void AppWindows::Start(int instanceNumber, QtPrompter &prompter, const QString &file, bool run)
{
    SDIAppForm->SetInstanceNumber(instanceNumber);
    prompter.setParent(SDIAppForm.get());
    Show();
    // Recovery is offered before the given file is opened, so the file cannot replace an unsaved
    // measurement first.
    Commands->journal().OfferRecovery();
    if (!file.isEmpty())
        Commands->OpenFile(file);
    if (run)
        Commands->Run();
}

// --- The main window's work -------------------------------------------------

bool AppWindows::Save()
{
    return Commands->Save();
}

void AppWindows::SaveAs()
{
    Commands->SaveAs();
}

void AppWindows::Open()
{
    Commands->Open();
}

void AppWindows::Print()
{
    const PrintResult result = PrintReport(Commands->ReportContents(), *Window<TPage>(),
                                           *Window<TPrintBox1>(), prompter_);
    // The print dialog may change the filtered-current choice; only when it returns one is the
    // graph's setting replaced.
    if (result.FilteredCurrent)
        SDIAppForm->Graph.FilteredCurrent = *result.FilteredCurrent;
}

void AppWindows::PrinterSetup()
{
    Window<TPage>()->Button4Click();
}

void AppWindows::Run()
{
    Commands->Run();
}

void AppWindows::Stop()
{
    Station->Stop();
}

void AppWindows::TurnSweep()
{
    Station->TurnSweep();
}

bool AppWindows::DeviceTest()
{
    const bool ok = Station->DeviceTest();
    // The port status is refreshed after every test, whether it passed or failed.
    Window<TDevice>()->refreshPortStatus();
    return ok;
}

// The main window sets its controls from the settings file, and may draw,
// while it is made: the instrument, the graph's tools and the colours come
// after it, and until then there is nothing to switch off or to add to the
// graph, and the colours are the defaults.
void AppWindows::PotentiostatOff()
{
    if (Station)
        Station->PotentiostatOff();
}

QDialog *AppWindows::WindowNamed(const QString &name) const
{
    // Linear search over the parallel lists; with duplicate names, the first entry wins.
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return windows_[i].get();
    return nullptr;
}

bool AppWindows::OpenWindow(const QString &name)
{
    QDialog *window = WindowNamed(name);
    // False both when no window has that name and when the dialog was not accepted.
    return window && prompter_.exec(*window) == QDialog::Accepted;
}

GraphColors AppWindows::Colors() const
{
    const TGColors *colors = Window<TGColors>();
    // Before the colour window exists (during construction), the default colours are returned.
    return colors ? colors->Colors() : GraphColors{};
}

void AppWindows::RestoreZoomTexts()
{
    Commands->RestoreZoomTexts();
}

void AppWindows::ClosePortDriver()
{
    Station->ClosePortDriver();
}

void AppWindows::UnzoomSettings(MainSettings &settings)
{
    Commands->UnzoomSettings(settings);
}

int AppWindows::SelectedDevice()
{
    return Window<TDevice>()->selectedModel();
}

void AppWindows::WritePageSetup(ProfileFile &file)
{
    Window<TPage>()->WriteSettings(file);
}

void AppWindows::WriteOtherSettings(ProfileFile &file)
{
    Window<TDevice>()->WriteSettings(file);
    Commands->WriteSettings(file);
}

void AppWindows::DecorateGraph(GraphInputs &inputs)
{
    // Commands is null while the main form is being made and after it is deleted, so graph
    // decoration is skipped then.
    if (Commands)
        Commands->graphTools().Decorate(inputs);
}

void AppWindows::GraphDecorated()
{
    if (Commands)
        Commands->graphTools().Decorated();
}

} // namespace redox
