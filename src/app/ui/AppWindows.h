#pragma once

#include "app/ui/MainWindowWork.h"

#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace redox {

class Prompter;
class QtPrompter;
class TAboutBox;
class TDevice;
class TDeviceCal;
class TGColors;
class TPage;
class TPotCal;
class TPrintBox1;
class TSDIAppForm;
class TViewdata;
class Tshowsem;
class Workbench;

// The program's ten windows, created in this order and kept until the
// program ends; destroyed in the reverse order, so the windows that write
// their settings when they go do so after the main window has written its
// own at close. The work the main window hands on goes from here to the
// part that does it.
class AppWindows : protected MainWindowWork
{
public:
    // configDir: where the settings file lives; helpDir: the help page's folder.
    AppWindows(const QString &configDir, Prompter &prompter, const QString &helpDir);
    ~AppWindows() override;

    // Shows the main window, maximised when it was left so.
    void Show();
    // The program as the operator starts it: the instance number in the
    // title, the prompter's dialogs over the main window, the window shown,
    // a measurement a crash left unsaved offered before anything replaces
    // it, then the file given opened and, when asked, a run started.
    void Start(int instanceNumber, QtPrompter &prompter, const QString &file, bool run);

    std::unique_ptr<TSDIAppForm> SDIAppForm;
    // The port driver, instrument, simulator and run: made with the main
    // window, before the windows that use them.
    Workbench *Bench = nullptr;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TPage> Page;
    std::unique_ptr<TPrintBox1> PrintBox1;
    std::unique_ptr<TViewdata> Viewdata;
    std::unique_ptr<TGColors> GColors;
    std::unique_ptr<TDevice> Device;
    std::unique_ptr<TDeviceCal> DeviceCal;
    std::unique_ptr<Tshowsem> showsem;
    std::unique_ptr<TPotCal> PotCal;

  protected:
    bool Save() override;
    void SaveAs() override;
    void Open() override;
    void Print() override;
    void PrinterSetup() override;
    void Run() override;
    void Stop() override;
    void TurnSweep() override;
    bool DeviceTest() override;
    void PotentiostatOff() override;
    void RestoreZoomTexts() override;
    void ClosePortDriver() override;
    void UnzoomSettings(MainSettings &settings) override;
    int SelectedDevice() override;
    void WritePageSetup(ProfileFile &file) override;
    void WriteOtherSettings(ProfileFile &file) override;
    void DecorateGraph(GraphInputs &inputs) override;
    void GraphDecorated() override;
};

} // namespace redox
