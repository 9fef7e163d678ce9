// The main window's controls, menus and tool bar.

#include "app/ui/DescriptionEdit.h"
#include "app/ui/Hints.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/SnappingSpinBox.h"
#include "app/ui/TSDIAppForm.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Named.h"
#include "graph/ui/GraphFrame.h"
#include "graph/ui/PlotArea.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace redox
{

namespace
{

// A status panel keeps its width whatever it shows: a long result is cut on
// screen and read whole in the status bar.
QLabel *MakePanel(QWidget *parent, const char *name, const QString &hint, int width)
{
    // Every status panel is an ElidedLabel, so a text wider than its fixed width is cut on screen
    // instead of widening the row, and the cast in CreateGraphPanel relies on this.
    auto *panel = new ElidedLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(22);
    // A width of 0 leaves the panel free to grow; Panel4 is made this way so that it can take the
    // rest of the row.
    if (width > 0)
        panel->setFixedWidth(width);
    SetHint(panel, hint);
    return panel;
}

// The program's own pictures, one style for the whole tool bar.
QIcon ToolIcon(const char *name)
{
    // Each icon is an SVG in the ui/icons resource folder, found by its bare name: ToolIcon("run")
    // loads ":/ui/icons/run.svg", and an unknown name gives an icon with no picture.
    return QIcon(QStringLiteral(":/ui/icons/") + QLatin1String(name) + QStringLiteral(".svg"));
}

// The form is installed on the group box itself, with the same tight margins and row spacing as
// the two hand-built grids, so every group in the parameter panel has the same density.
QFormLayout *MakeForm(QGroupBox *group)
{
    auto *form = new QFormLayout(group);
    form->setContentsMargins(4, 2, 4, 2);
    form->setVerticalSpacing(2);
    return form;
}

} // namespace

// Must run before CreateMenus and CreateToolBar, which add these actions by pointer; an action
// made later would be added as a null pointer. Each action is parented to the window, which
// deletes it.
void TSDIAppForm::CreateActions()
{
    // The text after "&" is the menu mnemonic; Ctrl+N is the shortcut, which works only once the
    // action is added to the window at the end.
    FileNew1 = Named(new QAction(QStringLiteral("&New"), this), "FileNew1");
    FileNew1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    FileNew1->setIcon(ToolIcon("new"));
    SetHint(FileNew1, QStringLiteral("New|Create a new file"));
    FileOpen1 = Named(new QAction(QStringLiteral("&Open"), this), "FileOpen1");
    FileOpen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileOpen1->setIcon(ToolIcon("open"));
    SetHint(FileOpen1, QStringLiteral("Open|Open a file"));
    FileSave1 = Named(new QAction(QStringLiteral("&Save"), this), "FileSave1");
    FileSave1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSave1->setIcon(ToolIcon("save"));
    SetHint(FileSave1, QStringLiteral("Save|Save current file"));
    // Save As has no shortcut and no icon, so it stays out of the tool bar and out of the window's
    // shortcut list below.
    FileSaveAs1 = Named(new QAction(QStringLiteral("Save &As..."), this), "FileSaveAs1");
    SetHint(FileSaveAs1, QStringLiteral("Save As|Save current file with different name"));
    Printersetup1 = Named(new QAction(QStringLiteral("Pri&nter setup"), this), "Printersetup1");
    Print1 = Named(new QAction(QStringLiteral("&Print"), this), "Print1");
    Print1->setIcon(ToolIcon("print"));
    FileExit1 = Named(new QAction(QStringLiteral("E&xit"), this), "FileExit1");
    SetHint(FileExit1, QStringLiteral("Exit|Exit application"));

    // The standard edit actions: their own shortcuts are also what a focused
    // edit answers to, so both ways do the same.
    EditCut1 = Named(new QAction(QStringLiteral("Cu&t"), this), "EditCut1");
    EditCut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    EditCut1->setIcon(ToolIcon("cut"));
    SetHint(EditCut1, QStringLiteral("Cut|Cuts the selection and puts it on the Clipboard"));
    EditCopy1 = Named(new QAction(QStringLiteral("&Copy"), this), "EditCopy1");
    EditCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    EditCopy1->setIcon(ToolIcon("copy"));
    SetHint(EditCopy1, QStringLiteral("Copy|Copies the selection and puts it on the Clipboard"));
    EditPaste1 = Named(new QAction(QStringLiteral("&Paste"), this), "EditPaste1");
    EditPaste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    EditPaste1->setIcon(ToolIcon("paste"));
    SetHint(EditPaste1, QStringLiteral("Paste|Inserts Clipboard contents"));
    // The shortcut is live only while the focus is in this window or one of its children, so a key
    // pressed in another top-level window, such as help, does not reach these actions.
    for (QAction *edit : {EditCut1, EditCopy1, EditPaste1})
        edit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Its icon is shared with SpeedButton1, which offers the same command on the tool bar.
    Viewdatatext1 = Named(new QAction(QStringLiteral("&View data text"), this), "Viewdatatext1");
    Viewdatatext1->setIcon(ToolIcon("data"));

    Run1 = Named(new QAction(QStringLiteral("&Run"), this), "Run1");
    Run1->setIcon(ToolIcon("run"));
    Stop1 = Named(new QAction(QStringLiteral("&Stop"), this), "Stop1");
    Stop1->setIcon(ToolIcon("stop"));
    // Escape stops a run from the keyboard; like Stop, it does nothing while the action is
    // disabled.
    Stop1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Disabled until a run starts; SetRunState is what enables it again.
    Stop1->setEnabled(false);

    Chargeanalysis1 =
        Named(new QAction(QStringLiteral("&Charge analysis"), this), "Chargeanalysis1");
    Resistanceanalysis1 =
        Named(new QAction(QStringLiteral("Resistance analysis"), this), "Resistanceanalysis1");
    Conductanceanalysis1 =
        Named(new QAction(QStringLiteral("Conductance analysis"), this), "Conductanceanalysis1");
    Peakanalysis1 = Named(new QAction(QStringLiteral("&Peak analysis"), this), "Peakanalysis1");
    Peakanalysis1->setStatusTip(
        QStringLiteral("Peak between two markers over the line through them"));
    // Checkable, so the Options menu shows a tick next to the analysis that is chosen.
    for (QAction *analysis :
         {Chargeanalysis1, Resistanceanalysis1, Conductanceanalysis1, Peakanalysis1})
        analysis->setCheckable(true);

    Graphsetup1 = Named(new QAction(QStringLiteral("&Graph setup"), this), "Graphsetup1");
    Devicesetup1 = Named(new QAction(QStringLiteral("&Device setup"), this), "Devicesetup1");
    Calibration1 =
        Named(new QAction(QStringLiteral("&Potentiostat calibration"), this), "Calibration1");
    Potentialmetercalibration1 =
        Named(new QAction(QStringLiteral("Potential &meter calibration"), this),
              "Potentialmetercalibration1");

    Helpindex1 = Named(new QAction(QStringLiteral("&Help index"), this), "Helpindex1");
    Helpindex1->setShortcut(QKeySequence(Qt::Key_F1));
    HelpAbout1 = Named(new QAction(QStringLiteral("&About..."), this), "HelpAbout1");

    // Shortcuts work while the menu bar is closed.
    addActions(
        {FileNew1, FileOpen1, FileSave1, EditCut1, EditCopy1, EditPaste1, Stop1, Helpindex1});
}

void TSDIAppForm::CreateMenus()
{
    // Menus appear on the bar in the order this lambda is called: File, Edit, Work, Options,
    // Setup, Help. The object name lets other code find a menu by name.
    auto makeMenu = [this](const char *name, const QString &title) {
        QMenu *menu = menuBar()->addMenu(title);
        menu->setObjectName(QLatin1String(name));
        return menu;
    };
    File1 = makeMenu("File1", QStringLiteral("&File"));
    // The tip is set on the menu's own action, so it shows in the status bar while the pointer
    // rests on the "File" title.
    File1->menuAction()->setStatusTip(QStringLiteral("File related commands"));
    // The same action objects serve the menu, the tool bar and the shortcuts, so enabling or
    // disabling one changes every place it appears.
    File1->addActions({FileNew1, FileOpen1, FileSave1, FileSaveAs1});
    File1->addSeparator();
    File1->addActions({Printersetup1, Print1});
    File1->addSeparator();
    File1->addAction(FileExit1);

    Edit1 = makeMenu("Edit1", QStringLiteral("&Edit"));
    Edit1->menuAction()->setStatusTip(QStringLiteral("Edit commands"));
    Edit1->addActions({EditCut1, EditCopy1, EditPaste1});
    Edit1->addSeparator();
    Edit1->addAction(Viewdatatext1);

    Work1 = makeMenu("Work1", QStringLiteral("&Work"));
    Work1->addActions({Run1, Stop1});

    Options1 = makeMenu("Options1", QStringLiteral("&Options"));
    Options1->addActions({Chargeanalysis1, Resistanceanalysis1, Conductanceanalysis1, Peakanalysis1});

    Setup1 = makeMenu("Setup1", QStringLiteral("&Setup"));
    Setup1->addActions({Graphsetup1, Devicesetup1, Calibration1, Potentialmetercalibration1});

    Help1 = makeMenu("Help1", QStringLiteral("&Help"));
    Help1->menuAction()->setStatusTip(QStringLiteral("Help topics"));
    Help1->addActions({Helpindex1, HelpAbout1});

    // The technique chooser sits where the menu bar has room, so that the
    // parameter panel keeps its height; the technique's panel follows it
    // (TechniquePanels).
    TechniqueBox = Named(new QComboBox(menuBar()), "TechniqueBox");
    SetHint(TechniqueBox, QStringLiteral("The technique Run measures with"));
    // The combo box becomes part of the menu bar and is laid out at its right end, not in the
    // parameter panel.
    menuBar()->setCornerWidget(TechniqueBox, Qt::TopRightCorner);
}

void TSDIAppForm::CreateToolBar()
{
    // A fixed tool bar keeps the Run and Stop buttons where the operator expects them.
    ToolBar1 = addToolBar(QStringLiteral("Tool bar"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->addActions({FileNew1, FileOpen1, FileSave1});
    ToolBar1->addSeparator();
    ToolBar1->addActions({EditCut1, EditCopy1, EditPaste1});
    ToolBar1->addSeparator();

    // Each call appends its button to the tool bar, so the order of the calls below is the order
    // of the buttons.
    auto makeToolButton = [this](const char *name, const QString &text, const QString &hint,
                                 const char *icon) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setIcon(ToolIcon(icon));
        button->setAutoRaise(true);
        SetHint(button, hint);
        ToolBar1->addWidget(button);
        return button;
    };
    PrintButton = makeToolButton("PrintButton", QStringLiteral("Print"),
                                 QStringLiteral("Printing of report from measurements"), "print");
    SpeedButton1 =
        makeToolButton("SpeedButton1", QStringLiteral("Data"), QStringLiteral("View data text"), "data");
    ToolBar1->addSeparator();
    SpeedButton2 = makeToolButton("SpeedButton2", QStringLiteral("Open circuit"),
                                  QStringLiteral("Display electrode potential in open circuit"),
                                  "opencircuit");
    ToolBar1->addSeparator();

    // Run is a push button with its own object rather than Run1, so the two have to be enabled and
    // disabled separately.
    BitBtnRun = new QPushButton(ToolIcon("run"), QStringLiteral("&Run"), ToolBar1);
    BitBtnRun->setObjectName(QStringLiteral("BitBtnRun"));
    SetHint(BitBtnRun, QStringLiteral("Start of measurement"));
    ToolBar1->addWidget(BitBtnRun);
    ToolBar1->addSeparator();
    // Alt+S is the "&Setup" menu's; a second owner would make both do nothing.
    BitBtnStop = new QPushButton(ToolIcon("stop"), QStringLiteral("S&top"), ToolBar1);
    BitBtnStop->setObjectName(QStringLiteral("BitBtnStop"));
    SetHint(BitBtnStop, QStringLiteral("Stop of measurement"));
    // Disabled until a run starts, as Stop1 is.
    BitBtnStop->setEnabled(false);
    ToolBar1->addWidget(BitBtnStop);
}

void TSDIAppForm::CreateParameterPanel()
{
    // Created without a parent, so the caller has to place it in the window; until then it is not
    // shown.
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *column = new QVBoxLayout(Panel1);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    GroupBox2 = Named(new QGroupBox(QStringLiteral(" Current axis "), Panel1), "GroupBox2");
    // Two rows of three: the minimum, the maximum and the unit, then the damping label, its value
    // and its unit.
    auto *current = new QGridLayout(GroupBox2);
    current->setContentsMargins(4, 2, 4, 2);
    current->setVerticalSpacing(2);
    CurrMinEdit = Named(new QLineEdit(GroupBox2), "CurrMinEdit");
    CurrMaxEdit = Named(new QLineEdit(GroupBox2), "CurrMaxEdit");
    CurrUnitBox = new QComboBox(GroupBox2);
    CurrUnitBox->setObjectName(QStringLiteral("CurrUnitBox"));
    // The items follow the order of CurrentUnitNames, so an index in this box is an index into
    // that array.
    for (const char *unit : CurrentUnitNames)
        CurrUnitBox->addItem(QLatin1String(unit));
    auto *dampingLabel = new QLabel(QStringLiteral("Damping"), GroupBox2);
    DampingEdit = Named(new QLineEdit(GroupBox2), "DampingEdit");
    DampingBox = new QComboBox(GroupBox2);
    DampingBox->setObjectName(QStringLiteral("DampingBox"));
    DampingBox->addItems({QStringLiteral("%"), QStringLiteral("ms"), QStringLiteral("s")});
    // With index -1 no damping unit is chosen until the settings pick one.
    DampingBox->setCurrentIndex(-1);
    current->addWidget(CurrMinEdit, 0, 0);
    current->addWidget(CurrMaxEdit, 0, 1);
    current->addWidget(CurrUnitBox, 0, 2);
    current->addWidget(dampingLabel, 1, 0);
    current->addWidget(DampingEdit, 1, 1);
    current->addWidget(DampingBox, 1, 2);

    GroupBox1 = Named(new QGroupBox(QStringLiteral(" Potential [mV] "), Panel1), "GroupBox1");
    auto *potential = new QGridLayout(GroupBox1);
    potential->setContentsMargins(4, 2, 4, 2);
    potential->setVerticalSpacing(2);
    PotStartEdit = Named(new QLineEdit(GroupBox1), "PotStartEdit");
    PotEndEdit = Named(new QLineEdit(GroupBox1), "PotEndEdit");
    PotMinEdit = Named(new QLineEdit(GroupBox1), "PotMinEdit");
    PotMaxEdit = Named(new QLineEdit(GroupBox1), "PotMaxEdit");
    // Each row is a label and its edit twice: Start and End on the first row, Min and Max on the
    // second.
    potential->addWidget(new QLabel(QStringLiteral("Start"), GroupBox1), 0, 0);
    potential->addWidget(PotStartEdit, 0, 1);
    potential->addWidget(new QLabel(QStringLiteral("End"), GroupBox1), 0, 2);
    potential->addWidget(PotEndEdit, 0, 3);
    potential->addWidget(new QLabel(QStringLiteral("Min"), GroupBox1), 1, 0);
    potential->addWidget(PotMinEdit, 1, 1);
    potential->addWidget(new QLabel(QStringLiteral("Max"), GroupBox1), 1, 2);
    potential->addWidget(PotMaxEdit, 1, 3);

    StartDirection =
        new RadioGroup(QStringLiteral(" Run direction "),
                       {QStringLiteral("Start-Min"), QStringLiteral("Start-Max")}, 2, Panel1);
    StartDirection->setObjectName(QStringLiteral("StartDirection"));
    // "Start-Min" is selected until the settings say otherwise.
    StartDirection->SetItemIndex(0);

    GroupBox3 = Named(new QGroupBox(QStringLiteral(" Sweep "), Panel1), "GroupBox3");
    QFormLayout *sweep = MakeForm(GroupBox3);
    SweepEdit = Named(new QLineEdit(GroupBox3), "SweepEdit");
    PotStepEdit = Named(new QLineEdit(GroupBox3), "PotStepEdit");
    CyclesEdit = Named(new QLineEdit(GroupBox3), "CyclesEdit");
    sweep->addRow(QStringLiteral("Sweep speed [mV/s]"), SweepEdit);
    sweep->addRow(QStringLiteral("Potential step [mV]"), PotStepEdit);
    sweep->addRow(QStringLiteral("Number of cycles"), CyclesEdit);

    GroupBox4 = Named(new QGroupBox(QStringLiteral(" Preelectrolysis"), Panel1), "GroupBox4");
    QFormLayout *pre = MakeForm(GroupBox4);
    PrePotEdit = Named(new QLineEdit(GroupBox4), "PrePotEdit");
    PreTimeEdit = Named(new QLineEdit(GroupBox4), "PreTimeEdit");
    pre->addRow(QStringLiteral("Potential [mV]"), PrePotEdit);
    pre->addRow(QStringLiteral("Time [s]"), PreTimeEdit);

    GroupBox5 = Named(new QGroupBox(QStringLiteral(" Options "), Panel1), "GroupBox5");
    QFormLayout *options = MakeForm(GroupBox5);
    // Its maximum follows the instrument model (the run station sets it).
    Electrodes = new SnappingSpinBox(GroupBox5);
    Electrodes->setObjectName(QStringLiteral("Electrodes"));
    Electrodes->setRange(2, 4);
    Electrodes->setValue(2);
    options->addRow(QStringLiteral("Electrode system"), Electrodes);
    // The box is parented to GroupBox5 but placed by the form as a whole row, with no label cell.
    StopOn = new QCheckBox(QStringLiteral("Potentiostat On during stop"), GroupBox5);
    StopOn->setObjectName(QStringLiteral("StopOn"));
    StopOn->setLayoutDirection(Qt::RightToLeft); // its text left of the box
    options->addRow(StopOn);

    GroupBox6 = Named(new QGroupBox(QStringLiteral(" Informations "), Panel1), "GroupBox6");
    auto *info = new QVBoxLayout(GroupBox6);
    // Narrow side margins leave the run time ("Run time: " with the date and
    // time) room for one line in the panel's 201 pixels.
    info->setContentsMargins(1, 2, 1, 2);
    info->setSpacing(1);
    // Filled in later by ShowMeasurementPeriod; the caption shown here is only the starting text.
    Label3 = new QLabel(QStringLiteral("Measurement period:"), GroupBox6);
    Label3->setObjectName(QStringLiteral("Label3"));
    // "Measurement period: no sweep speed" is wider than the panel.
    Label3->setWordWrap(true);
    // Word wrap lets a long run time take a second line instead of widening the panel.
    Label10 = new QLabel(QStringLiteral("Run time:"), GroupBox6);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setWordWrap(true);
    info->addWidget(Label3);
    info->addWidget(Label10);

    // The groups stack in this order from top to bottom; note that the current axis (GroupBox2)
    // comes before the potential (GroupBox1).
    for (QWidget *part : std::initializer_list<QWidget *>{
             GroupBox2, GroupBox1, StartDirection, GroupBox3, GroupBox4, GroupBox5, GroupBox6})
        column->addWidget(part);
    // The stretch takes up any extra height below the groups, so they stay packed at the top.
    column->addStretch();
    // 201 pixels, or what the system's font needs to show every caption.
    Panel1->setFixedWidth(std::max(201, Panel1->minimumSizeHint().width()));
}

void TSDIAppForm::CreateGraphPanel()
{
    // Like Panel1, this panel is made without a parent and is placed by the caller.
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *column = new QVBoxLayout(Panel2);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The five fixed panels take 110 + 70 + 100 + 110 + 60 = 450 pixels plus spacing; Panel4,
    // added last with stretch 1, gets what is left of the row.
    auto *panels = new QHBoxLayout;
    panels->setSpacing(2);
    Panel5 = MakePanel(Panel2, "Panel5", QStringLiteral("Current status of the program"), 110);
    Panel6 = MakePanel(Panel2, "Panel6", QStringLiteral("Time"), 70);
    Panel7 = MakePanel(Panel2, "Panel7", QStringLiteral("Potential"), 100);
    Panel8 = MakePanel(Panel2, "Panel8", QStringLiteral("Capacitance"), 110);
    Panel3 = MakePanel(Panel2, "Panel3", QStringLiteral("Number of point"), 60);
    Panel4 = MakePanel(Panel2, "Panel4", QStringLiteral("Analysis result"), 0);
    Panel4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A result is read where the pointer rests, not only where it entered.
    static_cast<ElidedLabel *>(Panel4)->SetWholeTextTip(true);
    for (QLabel *panel : {Panel5, Panel6, Panel7, Panel8, Panel3})
        panels->addWidget(panel);
    panels->addWidget(Panel4, 1);
    column->addLayout(panels);

    // The frame creates the plot and its axis labels; the fields below point at its children so
    // that other code can reach them through the window's names.
    PaintBox1 = new GraphFrame(Panel2);
    PaintBox2 = PaintBox1->PaintBox2;
    Label5 = PaintBox1->Label5;
    Label6 = PaintBox1->Label6;
    Label7 = PaintBox1->Label7;
    Label8 = PaintBox1->Label8;
    Label9 = PaintBox1->Label9;
    // Stretch 1 gives the graph all the height the status row and the description leave free.
    column->addWidget(PaintBox1, 1);

    // A DescriptionEdit held as a QPlainTextEdit, which is the type the rest of the window reads
    // and writes it as.
    Memo1 = new DescriptionEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // No wrapping, so each description entry stays on one visible line, as DescriptionLines and
    // SetDescriptionLines treat them.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed height keeps the graph's share of the panel the same whatever the description holds;
    // a long description scrolls instead.
    Memo1->setFixedHeight(96);
    SetHint(Memo1, QStringLiteral("Description of the experiment"));
    column->addWidget(Memo1);
}

// Needs every widget named in the list below, so it must run after the parameter panel, the graph
// panel and the tool bar are built.
void TSDIAppForm::CreateTabOrder()
{
    // Tab runs through the parameters, the description, the graph and the
    // tool bar's buttons, and back to the first parameter. The graph takes
    // the focus from the keyboard only: a click on it sets a marker and
    // leaves the edit being typed in as it was.
    PaintBox2->setFocusPolicy(Qt::TabFocus);
    // The keyboard order before StopOn is left as the widgets were created; this list links only
    // from StopOn onward and closes the loop at CurrMinEdit.
    QWidget *const order[] = {StopOn,       Memo1,     PaintBox2,  PrintButton, SpeedButton1,
                              SpeedButton2, BitBtnRun, BitBtnStop, CurrMinEdit};
    // With nine widgets the loop runs for i = 0 to 7, making eight links; the last one sends Tab
    // from BitBtnStop back to CurrMinEdit.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

} // namespace redox
