#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QDialog;

namespace redox
{

class Prompter;
class RunStation;
class TSDIAppForm;

// What the program's windows are made with.
struct WindowParts {
    TSDIAppForm &main;    // their parent, with the document and the graph they show
    Prompter &prompter;   // their questions and dialogs
    QString settingsPath; // the settings file those that keep settings read
    RunStation &station;  // the instrument, its ports and its clock
};

// One window of the program: the name it goes by, the main window's
// actions and buttons that open it (by object name; none where another
// command uses it), whether the instrument must answer first (or the device
// dialog be closed with OK), whether the graph is drawn again after it, and
// how it is made.
struct ProgramWindow {
    QString name;
    std::vector<QString> openedBy;
    bool needsInstrument = false;
    bool redrawsGraph = false;
    std::function<std::unique_ptr<QDialog>(const WindowParts &)> make;
};

// The program's windows in the order they are made; they go in the reverse
// order. A further window is one entry here.
const std::vector<ProgramWindow> &ProgramWindows();

} // namespace redox
