#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace redox
{

class MainCommands;
class Prompter;
class RunStation;
class TSDIAppForm;

// What a feature window is attached with.
struct FeatureParts {
    TSDIAppForm &main;       // its parent, with the document and the menus
    MainCommands &commands;  // the run command, the graph's tools, the other features
    RunStation &station;     // the instrument and the run
    Prompter &prompter;      // its questions and dialogs
};

// A window that works beside the main window (not a dialog it waits on):
// its name, the action that opens it (by object name) and how it is
// attached. Attaching adds that action to the main window's menus (the
// window is made when the operator first asks for it) and returns what
// keeps the command and the window.
struct FeatureWindow {
    QString name;
    QString openedBy;
    std::function<std::unique_ptr<QObject>(const FeatureParts &)> attach;
};

// The feature windows in the order their commands join the menus; the
// last of the Options menu closes it. A further window is one entry here.
const std::vector<FeatureWindow> &FeatureWindows();

} // namespace redox
