#include "app/ui/AppWindows.h"

#include "app/ui/GraphTools.h"

#include "app/ui/RecoveryJournal.h"
#include "app/ui/TAboutBox.h"
#include "app/ui/TSDIAppForm.h"
#include "app/ui/Workbench.h"
#include "calibration/ui/TDeviceCal.h"
#include "calibration/ui/TPotCal.h"
#include "calibration/ui/Tshowsem.h"
#include "common/ui/Prompter.h"
#include "files/ui/TViewdata.h"
#include "graph/ui/TGColors.h"
#include "instrument/ui/TDevice.h"
#include "printing/ui/TPage.h"
#include "printing/ui/TPrintBox1.h"

#include <QComboBox>
#include <QDialog>

namespace redox {

AppWindows::AppWindows(const QString &configDir, Prompter &prompter, const QString &helpDir)
{
    MainWindowWork &work = *this;
    SDIAppForm = std::make_unique<TSDIAppForm>(configDir, work, prompter, helpDir);
    TSDIAppForm *main = SDIAppForm.get();
    Bench = new Workbench(*main, prompter, configDir); // a child of the main window
    const QString settingsPath = SDIAppForm->SettingsPath();

    AboutBox = std::make_unique<TAboutBox>(ProgramModificationDate(), main);
    Page = std::make_unique<TPage>(settingsPath, prompter, main);
    PrintBox1 = std::make_unique<TPrintBox1>(main);
    Viewdata = std::make_unique<TViewdata>(
        settingsPath,
        [main] {
            ViewSource source;
            source.Points = std::span<const DataPoint>(main->Document().Data().Points);
            source.PointCount = main->Document().Data().PointCount;
            source.MeasPeriod = main->Document().Sweep().MeasPeriod;
            source.PointsPerCycle = main->Document().Limits().PointsPerCycle;
            source.CurrentUnitFactor = main->Graph.CurrentUnitFactor;
            source.CurrentDigits = main->Graph.CurrentDigits;
            source.DampingFactor = main->Graph.DampingFactor;
            source.CurrUnitBox = main->Document().Text(MethodField::CurrUnitBox);
            return source;
        },
        prompter, main);
    GColors = std::make_unique<TGColors>(settingsPath, prompter, main);
    Device = std::make_unique<TDevice>(settingsPath, prompter, Bench->instrument(), Bench->ports(),
                                       main);
    DeviceCal = std::make_unique<TDeviceCal>(Bench->instrument(), Bench->clock(), prompter, main);
    showsem = std::make_unique<Tshowsem>(
        Bench->instrument(), Bench->clock(),
        [main] { return main->Document().Limits().MaxAbsPotential; }, main);
    PotCal = std::make_unique<TPotCal>(Bench->instrument(), Bench->clock(), prompter, main);

    ProgramWindows windows;
    windows.AboutBox = AboutBox.get();
    windows.Page = Page.get();
    windows.PrintBox1 = PrintBox1.get();
    windows.Viewdata = Viewdata.get();
    windows.GColors = GColors.get();
    windows.Device = Device.get();
    windows.DeviceCal = DeviceCal.get();
    windows.showsem = showsem.get();
    windows.PotCal = PotCal.get();
    SDIAppForm->AttachWindows(windows);
    Bench->Attach({Page.get(), PrintBox1.get(), Viewdata.get(), Device.get()});
}

AppWindows::~AppWindows()
{
    // The calibration goes with the device dialog; the settings file was
    // written, port keys and all, when the main window closed.
    if (Device)
        Device->SaveCalibration();
    // Children of the main window: each goes before it, in reverse order.
    PotCal.reset();
    showsem.reset();
    DeviceCal.reset();
    Device.reset();
    GColors.reset();
    Viewdata.reset();
    PrintBox1.reset();
    Page.reset();
    AboutBox.reset();
    SDIAppForm.reset();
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
    Bench->journal().OfferRecovery();
    if (!file.isEmpty())
        Bench->OpenFile(file);
    if (run)
        Bench->Run();
}

// --- The main window's work -------------------------------------------------

bool AppWindows::Save()
{
    return Bench->Save();
}

void AppWindows::SaveAs()
{
    Bench->SaveAs();
}

void AppWindows::Open()
{
    Bench->Open();
}

void AppWindows::Print()
{
    Bench->Print();
}

void AppWindows::PrinterSetup()
{
    Bench->PrinterSetup();
}

void AppWindows::Run()
{
    Bench->Run();
}

void AppWindows::Stop()
{
    Bench->Stop();
}

void AppWindows::TurnSweep()
{
    Bench->TurnSweep();
}

bool AppWindows::DeviceTest()
{
    return Bench->DeviceTest();
}

// The main window sets its controls from the settings file, and may draw,
// while it is made: the instrument and the graph's tools come after it, and
// until then there is nothing to switch off or to add to the graph.
void AppWindows::PotentiostatOff()
{
    if (Bench)
        Bench->PotentiostatOff();
}

void AppWindows::RestoreZoomTexts()
{
    Bench->RestoreZoomTexts();
}

void AppWindows::ClosePortDriver()
{
    Bench->ClosePortDriver();
}

void AppWindows::UnzoomSettings(MainSettings &settings)
{
    Bench->UnzoomSettings(settings);
}

int AppWindows::SelectedDevice()
{
    return Device ? Device->selectedModel() : 0;
}

void AppWindows::WritePageSetup(ProfileFile &file)
{
    if (Page)
        Page->WriteSettings(file);
}

void AppWindows::WriteOtherSettings(ProfileFile &file)
{
    if (Device)
        Device->WriteSettings(file);
    Bench->WriteSettings(file);
}

void AppWindows::DecorateGraph(GraphInputs &inputs)
{
    if (Bench)
        Bench->graphTools().Decorate(inputs);
}

void AppWindows::GraphDecorated()
{
    if (Bench)
        Bench->graphTools().Decorated();
}

} // namespace redox
