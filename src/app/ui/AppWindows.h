#pragma once

#include "app/ui/MainWindowWork.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

namespace redox {

class Prompter;
class QtPrompter;
class RunStation;
class TSDIAppForm;
class MainCommands;

// The program's windows: the main window first, then the hardware and the
// run, the main window's commands, and the windows of ProgramWindows() in
// their order; kept until the program ends and destroyed in the reverse
// order, so the windows that write their settings when they go do so after
// the main window has written its own at close. The work the main window
// hands on goes from here to the part that does it.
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
    // Children of the main window, made with it.
    RunStation *Station = nullptr;
    MainCommands *Commands = nullptr;

    // The window of the list's entry of that name; null for no such entry.
    QDialog *WindowNamed(const QString &name) const;
    // The window of the list that is a T.
    template <typename T> T *Window() const
    {
        for (const auto &window : windows_)
            if (auto *found = dynamic_cast<T *>(window.get()))
                return found;
        return nullptr;
    }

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
    bool OpenWindow(const QString &name) override;
    GraphColors Colors() const override;
    void RestoreZoomTexts() override;
    void ClosePortDriver() override;
    void UnzoomSettings(MainSettings &settings) override;
    int SelectedDevice() override;
    void WritePageSetup(ProfileFile &file) override;
    void WriteOtherSettings(ProfileFile &file) override;
    void DecorateGraph(GraphInputs &inputs) override;
    void GraphDecorated() override;

private:
    // Each window opens from the main window's commands its entry names.
    void ConnectCommands();

    Prompter &prompter_;
    // The windows of ProgramWindows(), in its order.
    std::vector<std::unique_ptr<QDialog>> windows_;
    std::vector<QString> names_;
};

} // namespace redox
