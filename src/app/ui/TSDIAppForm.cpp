/*
 * Builds the main window of the program and ties its controls to the experiment document. The
 * constructor creates the actions, menus, toolbar and the two panels, lays them out, and connects
 * the handlers before FormCreate loads the settings. The binding carries the panel's edits into
 * the document, and document signals update the period label, the entry notices and the graph.
 * Redraw requests are gathered by Timer2 into one drawing. Most commands are passed on to
 * MainWindowWork. The document's run state decides which controls are enabled. Closing asks about
 * unsaved data and then runs FormClose once, which writes the whole settings file.
 */
#include "app/ui/TSDIAppForm.h"

#include "app/ExperimentSettings.h"
#include "app/ui/EntryMark.h"
#include "app/ui/ExperimentBinding.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindowWork.h"
#include "app/ui/Hints.h"
#include "app/ui/RadioGroup.h"
#include "app/ui/RunKeys.h"
#include "app/ui/TechniquePanels.h"
#include "common/ProfileFile.h"
#include "common/ui/Prompter.h"
#include "graph/GraphDrawing.h"
#include "graph/PlotAxis.h"
#include "graph/ui/GraphFrame.h"
#include "graph/ui/PlotArea.h"
#include "measurement/SweepEdits.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolButton>

namespace redox
{

namespace
{
// The base window title, also used as the title of the program's messages.
const QString Caption = QStringLiteral("Cyclic voltammetry");
} // namespace

TSDIAppForm::TSDIAppForm(const QString &configDir, MainWindowWork &work, Prompter &prompter,
                         const QString &helpDir, QWidget *parent)
    : QMainWindow(parent), configDir_(configDir), helpDir_(helpDir), work_(work), prompter_(prompter)
{
    setObjectName(QStringLiteral("TSDIAppForm"));
    setWindowTitle(Caption);

    // Actions come first, because the menus and the toolbar hold them; Panel1 and Panel2 must
    // exist before the layout below adopts them.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateParameterPanel();
    CreateGraphPanel();
    auto *client = new QWidget(this);
    auto *row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // With a larger system font than the panel was laid out for, the
    // parameters scroll rather than squeeze.
    auto *parameters = new QScrollArea(client);
    parameters->setObjectName(QStringLiteral("Panel1Scroll"));
    parameters->setFrameShape(QFrame::NoFrame);
    parameters->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parameters->setWidgetResizable(true);
    parameters->setWidget(Panel1);
    // The panel's width plus a vertical scroll bar's width, so a scroll bar that appears never
    // covers the fields or needs horizontal scrolling.
    parameters->setFixedWidth(Panel1->width() +
                              parameters->verticalScrollBar()->sizeHint().width());
    row->addWidget(parameters);
    // Stretch 1: the graph panel takes all the width the parameters leave.
    row->addWidget(Panel2, 1);
    setCentralWidget(client);
    // The tab order is set once every control is in place.
    CreateTabOrder();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(110);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Timer2 gives the 100 ms delay between a redraw request and the drawing.
    Timer2->setInterval(100);

    help_ = new HelpWindow(this);
    // The panel was laid out for a client area of 782 x 588 below the menu
    // bar; the menu bar comes on top, so that a run time wrapped onto a
    // second line still fits without scrolling the parameters.
    const int menuHeight = menuBar()->sizeHint().height();
    resize(782, 588 + menuHeight);
    // The window may be 80 pixels lower than the laid-out height; below that, the parameters
    // scroll.
    setMinimumHeight(508 + menuHeight);

    // The handlers and the binding are in place before FormCreate loads the settings, so the
    // loaded values reach the controls and a redraw is requested.
    ConnectHandlers();
    // RunKeys gets three calls: whether Stop is enabled, Stop itself, and turning the sweep.
    new RunKeys(*this, {[this] { return BitBtnStop->isEnabled(); }, [this] { BitBtnStopClick(); },
                        [this] { work_.TurnSweep(); }});
    FormCreate();
}

TSDIAppForm::~TSDIAppForm() = default;

void TSDIAppForm::ConnectHandlers()
{
    connect(FileNew1, &QAction::triggered, this, &TSDIAppForm::FileNew1Execute);
    connect(FileOpen1, &QAction::triggered, this, &TSDIAppForm::FileOpen1Execute);
    // The Save item runs work_.Save and Save As runs work_.SaveAs, through handlers named the
    // other way round.
    connect(FileSave1, &QAction::triggered, this, &TSDIAppForm::FileSaveAs1Execute);
    connect(FileSaveAs1, &QAction::triggered, this, &TSDIAppForm::FileSaveAsItemClick);
    connect(Printersetup1, &QAction::triggered, this, &TSDIAppForm::Printersetup1Click);
    connect(Print1, &QAction::triggered, this, &TSDIAppForm::Print1Click);
    // The toolbar's print button and the Print item share one handler.
    connect(PrintButton, &QToolButton::clicked, this, &TSDIAppForm::Print1Click);
    connect(FileExit1, &QAction::triggered, this, &TSDIAppForm::FileExit1Execute);
    connect(EditCut1, &QAction::triggered, this, &TSDIAppForm::EditCut1Execute);
    connect(EditCopy1, &QAction::triggered, this, &TSDIAppForm::EditCopy1Execute);
    connect(EditPaste1, &QAction::triggered, this, &TSDIAppForm::EditPaste1Execute);
    connect(Run1, &QAction::triggered, this, &TSDIAppForm::BitBtnRunClick);
    connect(BitBtnRun, &QPushButton::clicked, this, &TSDIAppForm::BitBtnRunClick);
    connect(Stop1, &QAction::triggered, this, &TSDIAppForm::BitBtnStopClick);
    connect(BitBtnStop, &QPushButton::clicked, this, &TSDIAppForm::BitBtnStopClick);
    connect(Chargeanalysis1, &QAction::triggered, this, &TSDIAppForm::Chargeanalysis1Click);
    connect(Resistanceanalysis1, &QAction::triggered, this, &TSDIAppForm::Resistanceanalysis1Click);
    connect(Conductanceanalysis1, &QAction::triggered, this,
            &TSDIAppForm::Conductanceanalysis1Click);
    // The peak analysis has no handler of its own and goes straight to the exclusive choice.
    connect(Peakanalysis1, &QAction::triggered, this, [this] { ChooseAnalysis(Peakanalysis1); });
    connect(Helpindex1, &QAction::triggered, this, &TSDIAppForm::Helpindex1Click);

    // The document applies the entries' rules; the panel shows what came of
    // them. The binding comes first, so that every other handler of an edit
    // finds the document changed.
    binding_ = new ExperimentBinding(experiment_, *Panel1, *StartDirection, *Memo1, this);
    // This requires Panel1's layout to be a QVBoxLayout; the technique panels get that column and
    // GroupBox1's index in it.
    auto *column = static_cast<QVBoxLayout *>(Panel1->layout());
    techniques_ = new TechniquePanels(experiment_, *TechniqueBox, *column,
                                      column->indexOf(GroupBox1),
                                      {GroupBox1, StartDirection, GroupBox3, GroupBox4},
                                      *statusBar(), this);
    connect(&experiment_, &Experiment::PeriodTextChanged, this,
            &TSDIAppForm::ShowMeasurementPeriod);
    connect(&experiment_, &Experiment::TextChanged, this, &TSDIAppForm::ShowEntryNotice);
    connect(StopOn, &QCheckBox::toggled, this, &TSDIAppForm::StopOnClick);

    // The limits, the current unit and the damping change how the graph is drawn, so each change
    // requests a redraw.
    for (QLineEdit *edit :
         {PotStartEdit, PotEndEdit, PotMinEdit, PotMaxEdit, CurrMinEdit, CurrMaxEdit, DampingEdit})
        connect(edit, &QLineEdit::textChanged, this, &TSDIAppForm::Redraw);
    for (QComboBox *box : {CurrUnitBox, DampingBox})
        connect(box, &QComboBox::currentIndexChanged, this, &TSDIAppForm::Redraw);
    // Another technique, or a time of its own, gives the plot another x axis.
    connect(&experiment_, &Experiment::TechniqueChanged, this, &TSDIAppForm::Redraw);
    connect(&experiment_, &Experiment::FieldTextChanged, this, &TSDIAppForm::Redraw);

    connect(Timer2, &QTimer::timeout, this, &TSDIAppForm::Timer2Timer);
    // Each paint of the axis frame requests a redraw, which Timer2 gathers with any others.
    connect(PaintBox1, &GraphFrame::Painted, this, &TSDIAppForm::PaintBox1Paint);
    connect(PaintBox2, &PlotArea::Resized, this, &TSDIAppForm::Redraw);
}

// Start-up: the parameters come from the settings file into the document,
// whose rules derive the numbers; the controls show what it holds.
void TSDIAppForm::FormCreate()
{
    // The file is read once; both the settings and the description come from this one read.
    const ProfileFile file(SettingsPath());
    const MainSettings settings = ReadMainSettings(file);
    ApplySettings(settings);
    // Refused holds the names of values that were too long; their defaults were applied instead.
    if (!settings.Refused.isEmpty())
        prompter_.message(
            Prompter::Icon::Warning, Caption,
            QStringLiteral("%1 holds values too long to use (over %2 characters): %3.\n"
                           "Their defaults are used instead.")
                .arg(file.FileName())
                .arg(ProfileFile::MaxValueLength)
                .arg(settings.Refused.join(QStringLiteral(", "))),
            Prompter::Ok);
    // A non-empty refusal means the file as a whole could not be read.
    if (!file.Refused().isEmpty())
        prompter_.message(Prompter::Icon::Warning, Caption,
                          QStringLiteral("The settings were not read: %1\nThe program starts with "
                                         "the default settings and leaves that file as it is.")
                              .arg(file.Refused()),
                          Prompter::Ok);
    // The scale is worked out only after the settings are applied, so it uses the loaded limits.
    XYFactors();
    SetDescriptionLines(ReadDescription(file));
    ResetDataSetAtStart(experiment_.Data());
    // The run controls are set to match the run state just reset.
    UpdateRunControls();
}

void TSDIAppForm::ApplySettings(const MainSettings &s)
{
    ApplyExperimentSettings(experiment_, s);
    Electrodes->setValue(s.ElectrodeSystem);
    StopOn->setChecked(s.ElectrodesOn);
    Chargeanalysis1->setChecked(s.ChargeAnalysis);
    Resistanceanalysis1->setChecked(s.ResistanceAnalysis);
    Conductanceanalysis1->setChecked(s.ConductanceAnalysis);
    // The peak analysis is one of the exclusive analyses: checked, it wins.
    Peakanalysis1->setChecked(s.PeakAnalysis);
    // ChooseAnalysis unchecks the other three, so when the file marks peak and another analysis
    // together, only peak stays checked.
    if (s.PeakAnalysis)
        ChooseAnalysis(Peakanalysis1);
    initialDirectory_ = s.InitialDirectory;
    // Only stored here; the constructor does not act on it.
    startMaximized_ = s.WindowMaximized;
}

MainSettings TSDIAppForm::CollectSettings() const
{
    MainSettings s;
    CollectExperimentSettings(experiment_, s);
    s.ElectrodeSystem = Electrodes->value();
    s.ElectrodesOn = StopOn->isChecked();
    s.ChargeAnalysis = Chargeanalysis1->isChecked();
    s.ResistanceAnalysis = Resistanceanalysis1->isChecked();
    s.ConductanceAnalysis = Conductanceanalysis1->isChecked();
    s.PeakAnalysis = Peakanalysis1->isChecked();
    s.InitialDirectory = initialDirectory_;
    // The window's state at the time of collecting, so a maximized window starts maximized next
    // time.
    s.WindowMaximized = isMaximized();
    return s;
}

QString TSDIAppForm::SettingsPath() const
{
    return SettingsFileName(configDir_);
}

void TSDIAppForm::RememberFolderOf(const QString &path)
{
    // The folder, not the file, is remembered, and it is written with the settings.
    initialDirectory_ = QFileInfo(path).absolutePath();
}

QStringList TSDIAppForm::DescriptionLines() const
{
    return experiment_.Description();
}

void TSDIAppForm::SetDescriptionLines(const QStringList &lines)
{
    experiment_.SetDescription(lines);
}

bool TSDIAppForm::SettingDescription() const
{
    return binding_->Showing();
}

GraphColors TSDIAppForm::Colors() const
{
    return work_.Colors();
}

AxisLabels TSDIAppForm::CurrentLabels() const
{
    AxisLabels labels;
    labels.Label5 = Label5->text();
    labels.Label6 = Label6->text();
    labels.Label7 = Label7->text();
    labels.Label8 = Label8->text();
    return labels;
}

void TSDIAppForm::SetCaptionFileName(const QString &fileName)
{
    captionFileName_ = fileName;
    // For example, a second instance showing cell.dat gets "Cyclic voltammetry [cell.dat] [2]".
    // The number is shown only above 1.
    setWindowTitle(CaptionText() + (instanceNumber_ > 1
                                        ? QStringLiteral(" [%1]").arg(instanceNumber_)
                                        : QString()));
}

QString TSDIAppForm::CaptionText() const
{
    return captionFileName_.isEmpty()
               ? Caption
               : Caption + QStringLiteral(" [") + captionFileName_ + QStringLiteral("]");
}

void TSDIAppForm::SetInstanceNumber(int number)
{
    instanceNumber_ = number;
    // The title is rebuilt with the current file name and the new number.
    SetCaptionFileName(captionFileName_);
}

void TSDIAppForm::ShowAnalysisResult(const QString &text)
{
    Panel4->setText(text);
    // The status bar repeats the result, headed by the result field's status tip.
    statusBar()->showMessage(Panel4->statusTip() + QStringLiteral(": ") + text);
}

void TSDIAppForm::SetRunState(std::int32_t state)
{
    // The state is stored in the document before the controls are updated from it.
    experiment_.Data().RunState = state;
    UpdateRunControls();
}

void TSDIAppForm::UpdateRunControls()
{
    // Only rsIdle counts as idle; every other state, pre-electrolysis included, enables Stop.
    const bool idle = experiment_.Data().RunState == rsIdle;
    BitBtnRun->setEnabled(idle);
    Run1->setEnabled(idle);
    BitBtnStop->setEnabled(!idle);
    Stop1->setEnabled(!idle);
    // These switch the potentiostat to meter mode, switch it on in other
    // ranges or restart the timer: the run would go on with a spoilt cell.
    Calibration1->setEnabled(idle);
    Potentialmetercalibration1->setEnabled(idle);
    SpeedButton2->setEnabled(idle);
    Devicesetup1->setEnabled(idle);
    // The run keeps the technique it started with.
    TechniqueBox->setEnabled(idle);
}

bool TSDIAppForm::ConfirmDataLoss()
{
    // Saved data needs no question.
    if (experiment_.Data().DataSaved)
        return true;
    switch (prompter_.message(Prompter::Icon::Warning, QStringLiteral("Warning"),
                              QStringLiteral("Data not saved. Save?"),
                              Prompter::Yes | Prompter::No | Prompter::Cancel)) {
    case Prompter::Yes:
        // A save that did not happen (its dialog cancelled, the file not
        // written) must not let the data go.
        return work_.Save();
    case Prompter::No:
        return true;
    default:
        // Cancel, or a dialog closed without an answer, keeps the data and stops the caller.
        return false;
    }
}

bool TSDIAppForm::InstrumentCheck()
{
    // The device window opens only when the test fails, and the result is whether it could be
    // opened.
    return work_.DeviceTest() || work_.OpenWindow(QStringLiteral("Device"));
}

// --- File ---------------------------------------------------------------

void TSDIAppForm::FileNew1Execute()
{
    // When the question is cancelled, nothing changes, not even a run in progress.
    if (!ConfirmDataLoss())
        return;
    // A run in progress is stopped before its data are cleared.
    if (experiment_.Data().RunState != rsIdle)
        BitBtnStopClick();
    ResetDataSetForNew(experiment_.Data());
    // Listeners hear of the clearing only once the data set has been reset.
    emit DataCleared();
    Label10->setText(QStringLiteral("Run time:"));
    DrawGraph();
    SetHint(BitBtnRun, QStringLiteral("Start of measurement"));
    SetCaptionFileName(QString());
}

void TSDIAppForm::FileOpen1Execute()
{
    work_.Open();
}

void TSDIAppForm::FileSaveAs1Execute()
{
    work_.Save();
}

void TSDIAppForm::FileSaveAsItemClick()
{
    work_.SaveAs();
}

void TSDIAppForm::Printersetup1Click()
{
    work_.PrinterSetup();
}

void TSDIAppForm::Print1Click()
{
    work_.Print();
}

void TSDIAppForm::FileExit1Execute()
{
    if (!ConfirmDataLoss())
        return;
    // The flag tells closeEvent that the question was already asked. It is cleared afterwards for
    // a later close, in case this one did not end the window.
    exitConfirmed_ = true;
    close();
    exitConfirmed_ = false;
}

// Closing through the title bar asks about unsaved data as Exit does; then
// the closing steps run once.
void TSDIAppForm::closeEvent(QCloseEvent *event)
{
    // closed_ makes a second close event skip the closing steps and simply accept.
    if (!closed_) {
        if (!exitConfirmed_ && !ConfirmDataLoss()) {
            // The window stays open and nothing is written.
            event->ignore();
            return;
        }
        closed_ = true;
        FormClose();
    }
    event->accept();
}

bool TSDIAppForm::WriteSettingsFile(QString *reason)
{
    ProfileFile file(SettingsPath());
    MainSettings settings = CollectSettings();
    work_.UnzoomSettings(settings);
    // Every section goes into the one in-memory file first; UpdateFile then writes it all in one
    // go.
    WriteMainSettings(file, settings);
    WriteSelectedDevice(file, work_.SelectedDevice());
    WriteGraphColors(file, Colors());
    work_.WritePageSetup(file);
    work_.WriteOtherSettings(file);
    WriteDescription(file, DescriptionLines());
    QString why;
    if (file.UpdateFile(&why))
        return true;
    *reason = QStringLiteral("Unable to write to %1\n%2").arg(file.FileName(), why);
    return false;
}

void TSDIAppForm::FormClose()
{
    work_.PotentiostatOff();
    // This runs before the settings are collected, so the file gets the values after the restore.
    work_.RestoreZoomTexts();

    // The program ends all the same: the settings of this session are lost,
    // the file keeps those of the last good write.
    if (QString reason; !WriteSettingsFile(&reason))
        prompter_.message(Prompter::Icon::Error, Caption, reason, Prompter::Ok);

    // The port driver is closed only after the settings are written, and Closing is emitted last
    // of all.
    work_.ClosePortDriver();
    help_->close();
    emit Closing();
}

// --- Edit ---------------------------------------------------------------

void TSDIAppForm::EditCut1Execute()
{
    // Only line edits and plain text edits act on Cut, Copy and Paste; any other focused widget is
    // left as it is.
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->cut();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
        memo->cut();
}

void TSDIAppForm::EditCopy1Execute()
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->copy();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
        memo->copy();
}

void TSDIAppForm::EditPaste1Execute()
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->paste();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
        memo->paste();
}

// --- Work ---------------------------------------------------------------

void TSDIAppForm::BitBtnRunClick()
{
    work_.Run();
}

void TSDIAppForm::BitBtnStopClick()
{
    work_.Stop();
}

// --- Options ------------------------------------------------------------

void TSDIAppForm::ChooseAnalysis(QAction *chosen)
{
    // Exactly the chosen analysis is left checked, whatever was checked before.
    for (QAction *analysis :
         {Chargeanalysis1, Resistanceanalysis1, Conductanceanalysis1, Peakanalysis1})
        analysis->setChecked(analysis == chosen);
}

void TSDIAppForm::Chargeanalysis1Click()
{
    ChooseAnalysis(Chargeanalysis1);
}

void TSDIAppForm::Resistanceanalysis1Click()
{
    ChooseAnalysis(Resistanceanalysis1);
}

void TSDIAppForm::Conductanceanalysis1Click()
{
    ChooseAnalysis(Conductanceanalysis1);
}

// --- Help ---------------------------------------------------------------

void TSDIAppForm::Helpindex1Click()
{
    // helpDir_ is joined without a separator, so it must end with one.
    help_->ShowPage(helpDir_ + QStringLiteral("redoxlab.html"));
}

// --- Sweep parameters ---------------------------------------------------

void TSDIAppForm::ShowMeasurementPeriod(const QString &text)
{
    // The period text is shown in the label and as a hint on the sweep and step edits.
    Label3->setText(text);
    SetEntryHint(SweepEdit, text, true);
    SetEntryHint(PotStepEdit, text, true);
}

// An entry that is not taken is marked at its edit, and the status bar says
// which value the run goes on with; taking an entry clears both.
void TSDIAppForm::ShowEntryNotice(MethodField field)
{
    // Only the sweep, step and cycles entries carry notices here; other fields are ignored.
    if (field != MethodField::SweepEdit && field != MethodField::PotStepEdit &&
        field != MethodField::CyclesEdit)
        return;
    auto *edit = qobject_cast<QLineEdit *>(binding_->Control(field));
    const QString notice = experiment_.Notice(field);
    // The old notice is read before MarkEntry replaces it, so it can be recognised in the status
    // bar.
    const QString previous = MarkedNotice(edit);
    MarkEntry(edit, notice);
    if (!notice.isEmpty())
        statusBar()->showMessage(notice);
    else if (!previous.isEmpty() && statusBar()->currentMessage() == previous)
        statusBar()->clearMessage();
}

void TSDIAppForm::StopOnClick()
{
    // StopOnClickSwitchesOff decides from the box's new state and the run state whether the
    // potentiostat goes off.
    if (StopOnClickSwitchesOff(StopOn->isChecked(), experiment_.Data().RunState))
        work_.PotentiostatOff();
}

// --- Graph --------------------------------------------------------------

// A burst of requests gives one redraw, 100 ms after the first: starting a
// running timer again would restart it.
void TSDIAppForm::Redraw()
{
    Graph.PenUp = false;
    if (!Timer2->isActive())
        Timer2->start();
}

void TSDIAppForm::Timer2Timer()
{
    Graph.PenUp = false;
    // Timer2 is not single-shot, so it is stopped here to give one drawing per burst of requests.
    Timer2->stop();
    DrawGraph();
}

void TSDIAppForm::PaintBox1Paint()
{
    Redraw();
}

void TSDIAppForm::XYFactors()
{
    AxisLabels labels = CurrentLabels();
    const QImage &image = PaintBox2->Image();
    // The limit texts are read before TakeLimits, the same order DrawGraph keeps.
    LimitTexts texts = experiment_.CurrentLimitTexts();
    experiment_.TakeLimits();
    const SweepLimits plotted = PlottedLimits(experiment_, texts);
    // The scales are computed into Graph, and the labels are filled and then shown.
    redox::XYFactors(plotted, texts, image.width(), image.height(), Graph, labels);
    Label5->setText(labels.Label5);
    Label6->setText(labels.Label6);
    Label7->setText(labels.Label7);
    Label8->setText(labels.Label8);
}

void TSDIAppForm::DrawGraph()
{
    GraphInputs inputs;
    inputs.Axes = experiment_.CurrentLimitTexts();
    experiment_.TakeLimits();
    inputs.DampingText = experiment_.Text(MethodField::DampingEdit);
    inputs.DampingUnitIndex = experiment_.DampingUnitIndex();
    inputs.MeasPeriod = experiment_.Sweep().MeasPeriod;
    const GraphColors colors = Colors();
    inputs.Background = colors.Background;
    inputs.CurrentLine = colors.CurrentLine;

    // work_ may add to the inputs before drawing; GraphDecorated follows once the drawing is done.
    work_.DecorateGraph(inputs);

    AxisLabels labels = CurrentLabels();
    const SweepLimits plotted = PlottedLimits(experiment_, inputs.Axes);
    redox::DrawGraph(PaintBox2->Canvas(), Graph, plotted, experiment_.Data(), inputs, labels);
    work_.GraphDecorated();
    PaintBox1->ShowAxisLabels(labels);
    // The plot area is repainted from its canvas, and GraphDrawn is emitted after that.
    PaintBox2->update();
    emit GraphDrawn();
}

void TSDIAppForm::DrawPoint(double potential, double current)
{
    // Without a colour, the point takes the current-line colour from the graph colours.
    DrawPoint(potential, current, Colors().CurrentLine);
}

void TSDIAppForm::DrawPoint(double potential, double current, const QColor &color)
{
    // The plot area is given what drawing the point returns, so it can show the newly drawn part.
    PaintBox2->ShowDrawn(redox::DrawPoint(PaintBox2->Canvas(), Graph, potential, current, color));
}

} // namespace redox
