/*
 * Drives the main form through the shared fixture and checks how it answers each command. Start()
 * builds the form with its dialogs. Each test then triggers actions, clicks buttons, types into
 * edits or sends keys. The fixture's `prompter` records every message and dialog it is asked to
 * show and answers them from preset values. The fixture's `work` holds callables that the form
 * calls for running, stopping, saving, printing and the device test. Tests set these before acting
 * and read the recorded calls afterwards. Three small helpers count signals, send keys and wait
 * until a window is on screen.
 */
#include "app_fixture.h"

#include "app/ui/HelpWindow.h"
#include "app/ui/TAboutBox.h"
#include "calibration/ui/TDeviceCal.h"
#include "calibration/ui/TPotCal.h"
#include "calibration/ui/Tshowsem.h"
#include "files/ui/TViewdata.h"
#include "graph/GraphDrawing.h"
#include "graph/ui/GraphFrame.h"
#include "graph/ui/PlotArea.h"
#include "graph/ui/TGColors.h"
#include "instrument/ui/TDevice.h"
#include "printing/ui/TPage.h"
#include "printing/ui/TPrintBox1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace redox::test
{
namespace
{

// How often a signal was sent from now on.
template <typename Signal> std::shared_ptr<int> Count(TSDIAppForm &form, Signal signal)
{
    // The counter is held by a shared pointer because the lambda keeps its own copy. The count
    // therefore stays valid for as long as the connection exists, even after the caller drops its
    // pointer.
    auto count = std::make_shared<int>(0);
    // The form is the context object, so the connection ends when the form is destroyed.
    QObject::connect(&form, signal, &form, [count] { ++*count; });
    return count;
}

// Sends only a key press, with no release. sendEvent delivers it at once, so its effect can be
// checked on the next line.
void PressKey(QWidget &widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Returns false if the native window is not exposed within 5000 ms. Callers assert on the result
// before they read pixels or rely on focus.
bool Exposed(QWidget &widget)
{
    widget.show();
    return WaitFor([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); },
                   5000);
}

using MainWindow = AppFixture;

// Checks the captions of the main window and the nine dialogs, and that the dialogs hang under the
// main window in creation order.
TEST_F(MainWindow, WindowsAreCreatedInOrderWithTheirCaptions)
{
    Start();
    const std::vector<std::pair<QWidget *, QString>> windowsInOrder = {
        {windows->SDIAppForm.get(), "Cyclic voltammetry"},
        {windows->Window<TAboutBox>(), "About"},
        {windows->Window<TPage>(), "Print report"},
        {windows->Window<TPrintBox1>(), "Printing"},
        {windows->Window<TViewdata>(), "View data text"},
        {windows->Window<TGColors>(), "Graph colors"},
        {windows->Window<TDevice>(), "Measurement device test"},
        {windows->Window<TDeviceCal>(), "Hardware calibration"},
        {windows->Window<Tshowsem>(), "Electrode potential in open circuit"},
        {windows->Window<TPotCal>(), "Potential meter calibration"},
    };
    for (const auto &[window, caption] : windowsInOrder)
        EXPECT_EQ(window->windowTitle(), caption);
    // Each dialog is a child of the main window, added in creation order.
    QList<QDialog *> dialogs = Form().findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    // The help window is also a QDialog child of the form. It is dropped here so that only the
    // nine dialogs listed above are counted and compared.
    dialogs.removeIf([](QDialog *d) { return qobject_cast<HelpWindow *>(d) != nullptr; });
    ASSERT_EQ(dialogs.size(), 9);
    // Entry 0 of the list is the main form itself, so dialog i is compared with entry i + 1.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(dialogs[i], windowsInOrder[i + 1].first) << i;
}

TEST_F(MainWindow, MenuItemsHaveTheirCaptionsShortcutsAndHints)
{
    TSDIAppForm &f = Start();
    // A null status tip means the tip is not checked. An empty string means the tip must be empty.
    struct Item {
        const char *name, *caption;
        QKeySequence shortcut;
        const char *statusTip;
    };
    // An empty `{}` shortcut means the action must have no shortcut at all.
    const std::vector<Item> items = {
        {"FileNew1", "&New", QKeySequence("Ctrl+N"), "Create a new file"},
        {"FileOpen1", "&Open", QKeySequence("Ctrl+O"), "Open a file"},
        {"FileSave1", "&Save", QKeySequence("Ctrl+S"), "Save current file"},
        {"FileSaveAs1", "Save &As...", {}, "Save current file with different name"},
        {"Printersetup1", "Pri&nter setup", {}, ""},
        {"Print1", "&Print", {}, ""},
        {"FileExit1", "E&xit", {}, "Exit application"},
        {"EditCut1", "Cu&t", QKeySequence("Ctrl+X"), nullptr},
        {"EditCopy1", "&Copy", QKeySequence("Ctrl+C"), nullptr},
        {"EditPaste1", "&Paste", QKeySequence("Ctrl+V"), nullptr},
        {"Viewdatatext1", "&View data text", {}, ""},
        {"Run1", "&Run", {}, ""},
        {"Stop1", "&Stop", QKeySequence("Esc"), ""},
        {"Chargeanalysis1", "&Charge analysis", {}, ""},
        {"Resistanceanalysis1", "Resistance analysis", {}, ""},
        {"Conductanceanalysis1", "Conductance analysis", {}, ""},
        {"Graphsetup1", "&Graph setup", {}, ""},
        {"Devicesetup1", "&Device setup", {}, ""},
        {"Calibration1", "&Potentiostat calibration", {}, ""},
        {"Potentialmetercalibration1", "Potential &meter calibration", {}, ""},
        {"Helpindex1", "&Help index", QKeySequence("F1"), ""},
        {"HelpAbout1", "&About...", {}, ""},
    };
    for (const Item &item : items) {
        auto *action = f.findChild<QAction *>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.caption) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
        if (item.statusTip)
            EXPECT_EQ(action->statusTip(), item.statusTip) << item.name;
    }
    // The tool button shows the short hint "New", while the action keeps its longer status tip.
    EXPECT_EQ(FormChild<QAction>(f, "FileNew1")->toolTip(), "New") << "the short hint goes to the tool button";
    QStringList menus;
    // Each menu's text and status tip are joined with "|", so a single list comparison checks
    // both. Nothing after the bar means the menu has no status tip.
    for (QAction *menu : f.menuBar()->actions())
        menus << menu->text() + "|" + menu->statusTip();
    EXPECT_EQ(menus, QStringList({"&File|File related commands", "&Edit|Edit commands", "&Work|",
                                  "&Options|", "&Setup|", "&Help|Help topics"}));
}

TEST_F(MainWindow, ControlsAreFoundByNameWithTheirTextsAndHints)
{
    TSDIAppForm &f = Start();
    // A null text skips the text check, while an empty text requires the widget to show nothing. A
    // null hint skips the status tip check.
    struct Control {
        const char *name, *text, *hint;
    };
    const std::vector<Control> controls = {
        {"BitBtnRun", "&Run", "Start of measurement"},
        {"BitBtnStop", "S&top", "Stop of measurement"},
        {"SpeedButton1", nullptr, "View data text"},
        {"SpeedButton2", nullptr, "Display electrode potential in open circuit"},
        {"PrintButton", nullptr, "Printing of report from measurements"},
        {"Panel5", "", "Current status of the program"},
        {"Panel6", "", "Time"},
        {"Panel7", "", "Potential"},
        {"Panel8", "", "Capacitance"},
        {"Panel3", "", "Number of point"},
        {"Panel4", "", "Analysis result"},
        {"PaintBox2", nullptr, "Graphic presentation of the signal"},
        {"Memo1", nullptr, "Description of the experiment"},
        {"Label10", "Run time:", nullptr},
        {"Label9", "0", nullptr},
        {"Label7", "-100", nullptr},
        {"Label8", "1000", nullptr},
        {"Label5", "100", nullptr},
        {"Label6", "-100", nullptr},
        {"SweepEdit", "100", "Measurement period: 10.0 ms"},
        {"PotStepEdit", "1", "Measurement period: 10.0 ms"},
    };
    for (const Control &c : controls) {
        auto *w = f.findChild<QWidget *>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        if (c.hint)
            EXPECT_EQ(w->statusTip(), c.hint) << c.name;
        if (!c.text)
            continue;
        // The text is read from whichever of QLabel, QAbstractButton or QLineEdit the widget is.
        // Any other widget type leaves the text empty.
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->text();
        EXPECT_EQ(text, c.text) << c.name;
    }
    // These widgets are only checked to exist; their texts are not compared.
    for (const char *name :
         {"Panel1",      "Panel2",      "GroupBox1",      "GroupBox2",    "GroupBox3",
          "GroupBox4",   "GroupBox5",   "GroupBox6",      "CurrMinEdit",  "CurrMaxEdit",
          "CurrUnitBox", "DampingEdit", "DampingBox",     "PotStartEdit", "PotEndEdit",
          "PotMinEdit",  "PotMaxEdit",  "StartDirection", "CyclesEdit",   "PrePotEdit",
          "PreTimeEdit", "Electrodes",  "StopOn",         "Label3",       "PaintBox1",
          "ToolBar1"})
        EXPECT_NE(f.findChild<QWidget *>(name), nullptr) << name;
    // In the idle state after start-up, Stop is disabled and Timer1 is set to 110 ms but not yet
    // running.
    EXPECT_FALSE(FormChild<QPushButton>(f, "BitBtnStop")->isEnabled());
    EXPECT_FALSE(FormChild<QAction>(f, "Stop1")->isEnabled());
    EXPECT_EQ(f.Timer1->interval(), 110);
    EXPECT_FALSE(f.Timer1->isActive());
}

// Each change to an axis edit restarts the 100 ms Timer2. The drawing happens only when the timer
// fires, so two quick edits lead to one redraw.
TEST_F(MainWindow, TypingFiveThenFiftyIntoTheMaximumRedrawsOnce)
{
    TSDIAppForm &f = Start();
    // Performs the redraw that start-up queued. The signal count below then only sees draws caused
    // by the edits.
    f.Timer2Timer(); // the redraw the start-up asked for
    auto drawn = Count(f, &TSDIAppForm::GraphDrawn);
    f.PotMaxEdit->setText("5");
    f.PotMaxEdit->setText("50");
    EXPECT_TRUE(FormChild<QTimer>(f, "Timer2")->isActive());
    EXPECT_EQ(FormChild<QTimer>(f, "Timer2")->interval(), 100);
    EXPECT_EQ(*drawn, 0) << "nothing is drawn until the timer fires";
    // Waits up to 5 s for the first draw. The extra 300 ms afterwards gives a second, unwanted
    // draw time to show up before the count is checked.
    ASSERT_TRUE(WaitFor([&] { return *drawn > 0; }, 5000));
    Wait(300);
    EXPECT_EQ(*drawn, 1);
    EXPECT_FALSE(FormChild<QTimer>(f, "Timer2")->isActive());
    // The edit is read as millivolts: "50" becomes a maximum potential of 0.05 V, and the axis end
    // label shows "50".
    EXPECT_DOUBLE_EQ(f.Document().Limits().MaxPotential, 0.05);
    EXPECT_EQ(f.Label8->text(), "50");
}

TEST_F(MainWindow, EveryAxisAndDampingControlRequestsARedraw)
{
    TSDIAppForm &f = Start();
    auto changes = std::vector<std::function<void()>>{
        [&] { f.PotStartEdit->setText("1"); },      [&] { f.PotEndEdit->setText("1"); },
        [&] { f.PotMinEdit->setText("1"); },        [&] { f.PotMaxEdit->setText("1"); },
        [&] { f.CurrMinEdit->setText("1"); },       [&] { f.CurrMaxEdit->setText("1"); },
        [&] { f.CurrUnitBox->setCurrentIndex(4); }, [&] { f.DampingEdit->setText("1"); },
        [&] { f.DampingBox->setCurrentIndex(2); },
    };
    // Timer2 is stopped before each change. If it is running afterwards, that single change
    // started it. The index in the message names the change that failed.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        FormChild<QTimer>(f, "Timer2")->stop();
        changes[i]();
        EXPECT_TRUE(FormChild<QTimer>(f, "Timer2")->isActive()) << i;
    }
    FormChild<QTimer>(f, "Timer2")->stop();
    f.SweepEdit->setText("20");
    EXPECT_FALSE(FormChild<QTimer>(f, "Timer2")->isActive()) << "the sweep edits do not redraw";
}

// Sets the axes and both colours, draws three points and reads the plot's back-buffer image.
// Pixels at computed positions must show the curve, the background and the zero line in the
// expected colours.
TEST_F(MainWindow, GraphShowsInThePlotAreaWithTheChosenColours)
{
    TSDIAppForm &f = Start();
    ASSERT_TRUE(Exposed(f));
    f.PotMinEdit->setText("-500");
    f.CurrMinEdit->setText("-20");
    f.CurrMaxEdit->setText("20");
    // The two colour dialogs take these colours in order. The first is used for the curve and the
    // second for the background, as the pixel checks below show.
    prompter.colors = {QColor(200, 0, 0), QColor(0, 200, 0)};
    windows->Window<TGColors>()->Button2Click();
    windows->Window<TGColors>()->Button4Click();
    // The points are placed straight into the document and PointCount is set to 3, so DrawGraph
    // draws exactly these points.
    f.Document().Data().Points = {{0.0, 0.0}, {0.1, 10e-6}, {0.2, 10e-6}};
    f.Document().Data().PointCount = 3;
    f.DrawGraph();

    const QImage &image = f.PaintBox2->Image();
    ASSERT_EQ(image.size(), f.PaintBox2->size()) << "the picture has the plot's size";
    const int h = image.height();
    // The alpha byte is forced to full so each pixel can be compared with qRgb, which is always
    // opaque.
    auto at = [&](QPoint p) { return image.pixel(p) | 0xff000000u; };
    const QPoint second = ToPixel(f.Graph, h, 0.1, 10e-6);
    const QPoint third = ToPixel(f.Graph, h, 0.2, 10e-6);
    // The segment at 10 µA must be more than 10 px long. The probe 3 px right of the second point
    // then lands on the curve, not on a point marker's edge.
    ASSERT_GT(third.x() - second.x(), 10);
    EXPECT_EQ(at(second + QPoint(3, 0)), qRgb(200, 0, 0)) << "the curve";
    EXPECT_EQ(at(QPoint(1, 1)), qRgb(0, 200, 0)) << "the background";
    // With the potential minimum at -500 mV, the zero line starts at x for -0.5 V. One pixel to
    // the right lies on the grey line.
    const QPoint zero = ToPixel(f.Graph, h, -0.5, 0);
    EXPECT_EQ(at(zero + QPoint(1, 0)), qRgb(128, 128, 128)) << "the zero line";
    // The zero line passes through the middle rows of the 12-pixel "0" label;
    // label and line round half the plot height separately, so on a plot of
    // odd height they can be a row apart.
    const int row = f.PaintBox2->geometry().top() + zero.y() - FormChild<QLabel>(f, "Label9")->geometry().top();
    EXPECT_GE(row, 4) << "the 0 label beside the zero line";
    EXPECT_LE(row, 7) << "the 0 label beside the zero line";

    // DrawPoint adds a live fourth point. The test checks only that the curve colour appears at
    // the third point.
    f.DrawPoint(0.3, 0);
    const QPoint fourth = ToPixel(f.Graph, h, 0.3, 0);
    EXPECT_EQ(at(third), qRgb(200, 0, 0)) << "a live point joins on";
    EXPECT_NE(at(fourth), qRgb(200, 0, 0));
}

// Graph setup runs the colour dialog modally, then queues a redraw through Timer2.
TEST_F(MainWindow, GraphSetupShowsTheColoursAndThenRedraws)
{
    TSDIAppForm &f = Start();
    FormChild<QTimer>(f, "Timer2")->stop();
    FormChild<QAction>(f, "Graphsetup1")->trigger();
    EXPECT_EQ(prompter.execTitles, std::vector<QString>{"Graph colors"});
    EXPECT_TRUE(FormChild<QTimer>(f, "Timer2")->isActive());
}

// Unsaved points trigger a warning with Yes, No and Cancel. Cancel must leave the points and the
// caption's file name as they were.
TEST_F(MainWindow, NewWithUnsavedDataAsksAndCancelChangesNothing)
{
    TSDIAppForm &f = Start();
    f.Document().Data().DataSaved = false;
    f.Document().Data().PointCount = 7;
    f.Document().Data().DataFileName = "/data/a.rxd";
    f.SetCaptionFileName(f.Document().Data().DataFileName);
    prompter.answers = {Prompter::Cancel};
    FormChild<QAction>(f, "FileNew1")->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Data not saved. Save?");
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Warning);
    EXPECT_EQ(prompter.messages[0].buttons, Prompter::Yes | Prompter::No | Prompter::Cancel);
    EXPECT_EQ(f.Document().Data().PointCount, 7);
    EXPECT_EQ(f.windowTitle(), "Cyclic voltammetry [/data/a.rxd]");
}

TEST_F(MainWindow, NewDuringARunStopsItAndLeavesAnEmptyUnsavedDataSet)
{
    TSDIAppForm &f = Start();
    // The stop callable really switches the form to idle. This lets New observe that the run
    // ended.
    work.Stop = [&f] { f.SetRunState(rsIdle); };
    f.SetRunState(rsMeasuring);
    f.Document().Data().DataSaved = false;
    f.Document().Data().PointCount = 40;
    f.Document().Data().RunStartText = "1.1.2024 10:00:00";
    f.Label10->setText("Run time: 1.1.2024 10:00:00");
    // Each signal must fire exactly once for a single New: one clear and one redraw.
    auto cleared = Count(f, &TSDIAppForm::DataCleared);
    auto drawn = Count(f, &TSDIAppForm::GraphDrawn);
    prompter.answers = {Prompter::No};
    FormChild<QAction>(f, "FileNew1")->trigger();
    EXPECT_EQ(f.Document().Data().RunState, rsIdle);
    EXPECT_TRUE(f.BitBtnRun->isEnabled());
    EXPECT_EQ(f.Document().Data().PointCount, 0);
    EXPECT_FALSE(f.Document().Data().DataSaved);
    EXPECT_TRUE(f.Document().Data().RunStartText.isEmpty());
    EXPECT_EQ(f.Label10->text(), "Run time:");
    EXPECT_EQ(f.BitBtnRun->statusTip(), "Start of measurement");
    EXPECT_EQ(f.windowTitle(), "Cyclic voltammetry");
    EXPECT_EQ(*cleared, 1);
    EXPECT_EQ(*drawn, 1);

    // After the clear, DataSaved is still false. A second New therefore asks again: two messages
    // in total.
    prompter.answers = {Prompter::No};
    FormChild<QAction>(f, "FileNew1")->trigger();
    EXPECT_EQ(prompter.messages.size(), 2u) << "the emptied data set still counts as unsaved";
}

TEST_F(MainWindow, AnsweringYesSavesAndGoesOnOnlyWhenTheSaveHappened)
{
    TSDIAppForm &f = Start();
    bool saveSucceeds = false;
    int saves = 0;
    // New calls save once per Yes answer. It goes on to clear the data only when save returns
    // true.
    work.Save = [&] {
        ++saves;
        if (saveSucceeds)
            f.Document().Data().DataSaved = true;
        return saveSucceeds;
    };
    f.Document().Data().DataSaved = false;
    f.Document().Data().PointCount = 9;
    prompter.answers = {Prompter::Yes};
    FormChild<QAction>(f, "FileNew1")->trigger();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(f.Document().Data().PointCount, 9) << "a cancelled save keeps the data";

    saveSucceeds = true;
    prompter.answers = {Prompter::Yes};
    FormChild<QAction>(f, "FileNew1")->trigger();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(f.Document().Data().PointCount, 0);
}

TEST_F(MainWindow, ClosingThroughTheTitleBarAsksAboutUnsavedDataAsExitDoes)
{
    TSDIAppForm &f = Start();
    f.show();
    f.Document().Data().DataSaved = false;
    prompter.answers = {Prompter::Cancel};
    // close() runs the same unsaved-data question as Exit. On Cancel it returns false and no
    // settings file is written.
    EXPECT_FALSE(f.close()) << "Cancel keeps the program open";
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(QFile::exists(IniPath()));

    prompter.answers = {Prompter::Cancel};
    f.FileExit1->trigger();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(prompter.messages.size(), 2u);

    // On No the window closes and the settings file is written. Exit asks only once, so the close
    // it causes does not ask again.
    prompter.answers = {Prompter::No};
    f.FileExit1->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(prompter.messages.size(), 3u) << "Exit asks once, not again while closing";
    EXPECT_TRUE(QFile::exists(IniPath()));
}

TEST_F(MainWindow, ClosingWithSavedDataAsksNothing)
{
    TSDIAppForm &f = Start();
    f.show();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(QFile::exists(IniPath()));
}

TEST_F(MainWindow, OneClickLeavesExactlyOneAnalysisChecked)
{
    // Two analyses are checked in the settings file, and both load as checked. Only a click makes
    // the choice exclusive.
    WriteIni("[Setup]\r\nCharge analysis=1\r\nConductance analysis=1\r\n"
             "Resistance analysis=0\r\n");
    TSDIAppForm &f = Start();
    EXPECT_TRUE(f.Chargeanalysis1->isChecked());
    EXPECT_TRUE(f.Conductanceanalysis1->isChecked());
    // Conductance is triggered twice. The second click on the already checked item must leave it
    // checked, not clear it.
    for (QAction *chosen : {f.Chargeanalysis1, f.Resistanceanalysis1, f.Conductanceanalysis1,
                            f.Conductanceanalysis1}) {
        chosen->trigger();
        for (QAction *item : {f.Chargeanalysis1, f.Resistanceanalysis1, f.Conductanceanalysis1})
            EXPECT_EQ(item->isChecked(), item == chosen) << item->objectName().toStdString();
    }
}

TEST_F(MainWindow, RunAndStopControlsFollowTheRunState)
{
    TSDIAppForm &f = Start();
    // Run and Stop swap their enabled states with the run state. Calibration, device setup and the
    // open-circuit button work only while idle, but the parameter edits stay enabled throughout.
    for (std::int32_t state : {rsMeasuring, rsPreelectrolysis, rsIdle}) {
        f.SetRunState(state);
        const bool idle = state == rsIdle;
        EXPECT_EQ(f.BitBtnRun->isEnabled(), idle) << state;
        EXPECT_EQ(FormChild<QAction>(f, "Run1")->isEnabled(), idle);
        EXPECT_EQ(FormChild<QPushButton>(f, "BitBtnStop")->isEnabled(), !idle);
        EXPECT_EQ(FormChild<QAction>(f, "Stop1")->isEnabled(), !idle);
        // Every window that switches the potentiostat or the timer would
        // spoil the run.
        EXPECT_EQ(FormChild<QAction>(f, "Calibration1")->isEnabled(), idle);
        EXPECT_EQ(FormChild<QAction>(f, "Potentialmetercalibration1")->isEnabled(), idle);
        EXPECT_EQ(FormChild<QToolButton>(f, "SpeedButton2")->isEnabled(), idle);
        EXPECT_EQ(FormChild<QAction>(f, "Devicesetup1")->isEnabled(), idle);
        EXPECT_TRUE(f.PotMinEdit->isEnabled()) << "parameters stay editable";
    }
}

TEST_F(MainWindow, RunStopAndKeysReachTheRunOnlyWhileItIsGoingOn)
{
    TSDIAppForm &f = Start();
    QStringList calls;
    work.Run = [&] { calls << "run"; };
    work.Stop = [&] { calls << "stop"; };
    work.TurnSweep = [&] { calls << "turn"; };
    // While idle, the Run button and Run1 each call Run once. The arrow key and Escape are
    // ignored.
    f.BitBtnRun->click();
    FormChild<QAction>(f, "Run1")->trigger();
    PressKey(f, Qt::Key_Left);
    PressKey(f, Qt::Key_Escape);
    EXPECT_EQ(calls, QStringList({"run", "run"})) << "keys count only during a run";
    calls.clear();
    f.SetRunState(rsMeasuring);
    // During a run, each of the four arrow keys calls TurnSweep once and A calls nothing. Escape,
    // the Stop button and Stop1 each call Stop, giving three "stop" entries.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_A})
        PressKey(f, key);
    PressKey(f, Qt::Key_Escape);
    FormChild<QPushButton>(f, "BitBtnStop")->click();
    FormChild<QAction>(f, "Stop1")->trigger();
    EXPECT_EQ(calls, QStringList({"turn", "turn", "turn", "turn", "stop", "stop", "stop"}));
}

TEST_F(MainWindow, UncheckingStopOnWhileIdleSwitchesThePotentiostatOff)
{
    TSDIAppForm &f = Start();
    int offs = 0;
    work.PotentiostatOff = [&] { ++offs; };
    // The first click checks the box and calls nothing. The second click unchecks it while idle
    // and switches the potentiostat off once.
    f.StopOn->click();
    EXPECT_EQ(offs, 0) << "checking switches nothing";
    f.StopOn->click();
    EXPECT_EQ(offs, 1);
    f.SetRunState(rsMeasuring);
    f.StopOn->click();
    f.StopOn->click();
    EXPECT_EQ(offs, 1) << "during a run the box only decides what the stop does";
}

TEST_F(MainWindow, ToolsNeedTheInstrumentOrTheDeviceDialogClosedWithOk)
{
    TSDIAppForm &f = Start();
    bool answers = false;
    work.DeviceTest = [&] { return answers; };
    // Trace of the expected titles. While the device test dialog is rejected and DeviceTest
    // returns false, each of the first three commands shows only that dialog. The fourth command
    // shows it again, now accepted, and then opens the open-circuit window. Once DeviceTest
    // returns true, both calibrations open without the test. Device setup always shows the test
    // dialog.
    prompter.onExec = [](QDialog &d) {
        return d.windowTitle() == "Measurement device test" ? QDialog::Rejected : QDialog::Accepted;
    };
    FormChild<QToolButton>(f, "SpeedButton2")->click();
    FormChild<QAction>(f, "Potentialmetercalibration1")->trigger();
    FormChild<QAction>(f, "Calibration1")->trigger();
    prompter.onExec = [](QDialog &) { return QDialog::Accepted; };
    FormChild<QToolButton>(f, "SpeedButton2")->click();
    answers = true;
    FormChild<QAction>(f, "Potentialmetercalibration1")->trigger();
    FormChild<QAction>(f, "Calibration1")->trigger();
    FormChild<QAction>(f, "Devicesetup1")->trigger();
    FormChild<QAction>(f, "HelpAbout1")->trigger();
    f.Viewdatatext1->trigger();
    FormChild<QToolButton>(f, "SpeedButton1")->click();
    const std::vector<QString> expected = {"Measurement device test",
                                           "Measurement device test",
                                           "Measurement device test",
                                           "Measurement device test",
                                           "Electrode potential in open circuit",
                                           "Potential meter calibration",
                                           "Hardware calibration",
                                           "Measurement device test",
                                           "About",
                                           "View data text",
                                           "View data text"};
    EXPECT_EQ(prompter.execTitles, expected);
}

TEST_F(MainWindow, FileAndPrintCommandsAreHandedOn)
{
    // Each file or print command calls its matching callable once. Print1 and PrintButton both
    // lead to "print".
    TSDIAppForm &f = Start();
    QStringList calls;
    work.Open = [&] { calls << "open"; };
    work.Save = [&] {
        calls << "save";
        return true;
    };
    work.SaveAs = [&] { calls << "save as"; };
    work.Print = [&] { calls << "print"; };
    work.PrinterSetup = [&] { calls << "printer"; };
    FormChild<QAction>(f, "FileOpen1")->trigger();
    FormChild<QAction>(f, "FileSave1")->trigger();
    FormChild<QAction>(f, "FileSaveAs1")->trigger();
    FormChild<QAction>(f, "Print1")->trigger();
    FormChild<QToolButton>(f, "PrintButton")->click();
    f.Printersetup1->trigger();
    EXPECT_EQ(calls, QStringList({"open", "save", "save as", "print", "print", "printer"}));
}

TEST_F(MainWindow, CutCopyAndPasteWorkOnTheFocusedEditOrMemo)
{
    TSDIAppForm &f = Start();
    ASSERT_TRUE(Exposed(f));
    // The Edit actions work on the focused widget. The window must therefore be shown and active
    // first, or setFocus does not take effect.
    f.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return f.isActiveWindow(); }, 5000));
    f.CurrMinEdit->setFocus();
    f.CurrMinEdit->selectAll();
    FormChild<QAction>(f, "EditCopy1")->trigger();
    // "-100" is the default text of the current minimum edit, copied by the selectAll above.
    EXPECT_EQ(QApplication::clipboard()->text(), "-100");
    FormChild<QAction>(f, "EditCut1")->trigger();
    EXPECT_EQ(f.CurrMinEdit->text(), "");
    f.Memo1->setFocus();
    FormChild<QAction>(f, "EditPaste1")->trigger();
    EXPECT_EQ(f.DescriptionLines(), QStringList({"-100"}));
}

TEST_F(MainWindow, HelpIndexShowsTheHelpPageWithoutBlocking)
{
    TSDIAppForm &f = Start();
    // The help page opens without exec, so no modal dialog is recorded and the window stays
    // non-modal.
    FormChild<QAction>(f, "Helpindex1")->trigger();
    auto *help = f.findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_TRUE(help->Browser->toPlainText().contains("Cyclic voltammetry"));
    EXPECT_TRUE(help->Browser->toPlainText().contains("simulated measurement system"));
    EXPECT_TRUE(prompter.execTitles.empty());
}

TEST(AboutBox, TitleDateLineAndOk)
{
    TAboutBox about(QDate(2024, 3, 5));
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.ProductName->text(), "Cyclic voltammetry");
    // The date line uses the system locale's short date format, so the expected text is built the
    // same way.
    EXPECT_EQ(about.Comments->text(),
              "Last modification: " +
                  QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    about.show();
    about.OKButton->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
} // namespace redox::test
