#pragma once

class QString;

namespace redox
{

struct GraphColors;
struct GraphInputs;
struct MainSettings;
class ProfileFile;

// The work the main window hands on to the rest of the program: the
// commands it has no means of its own to carry out, and what the settings
// file and the graph need from beyond its controls. The window is given one
// at creation, so that no command can be left doing nothing.
class MainWindowWork
{
  public:
    virtual ~MainWindowWork() = default;

    // File
    virtual bool Save() = 0; // "&Save"; true when the data were written
    virtual void SaveAs() = 0;
    virtual void Open() = 0;
    virtual void Print() = 0;
    virtual void PrinterSetup() = 0;

    // The run: BitBtnRunClick, BitBtnStopClick, and an arrow key during a
    // run, after which the current leg turns at the next point.
    virtual void Run() = 0;
    virtual void Stop() = 0;
    virtual void TurnSweep() = 0;

    // The instrument: false when it does not answer.
    virtual bool DeviceTest() = 0;
    virtual void PotentiostatOff() = 0;

    // The program's windows by the name of their entry: opens one, modal;
    // true when it was closed with OK.
    virtual bool OpenWindow(const QString &name) = 0;
    // The graph's colours, as the colours dialog keeps them.
    virtual GraphColors Colors() const = 0;

    // At close: a zoomed graph puts the axis texts from before the zoom
    // back; once the settings are written the port driver goes.
    virtual void RestoreZoomTexts() = 0;
    virtual void ClosePortDriver() = 0;

    // The settings file, written as a whole: a zoomed graph's axis edits
    // hold the zoom, so the settings get the axes from before it; then the
    // instrument list's item, the page setup, and the device dialog's port
    // keys with the simulator's section, so that the file is written (and a
    // failure told) once.
    virtual void UnzoomSettings(MainSettings &settings) = 0;
    virtual int SelectedDevice() = 0;
    virtual void WritePageSetup(ProfileFile &file) = 0;
    virtual void WriteOtherSettings(ProfileFile &file) = 0;

    // At each full redraw: what to draw beyond the data set, and what to
    // draw over the finished graph.
    virtual void DecorateGraph(GraphInputs &inputs) = 0;
    virtual void GraphDecorated() = 0;
};

} // namespace redox
