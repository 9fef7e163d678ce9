#pragma once

#include "app/MainSettings.h"
#include "graph/GraphColors.h"
#include "graph/GraphDrawing.h"
#include "graph/GraphScaling.h"
#include "graph/GraphState.h"
#include "measurement/Experiment.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolBar;
class QToolButton;

namespace redox
{

class ExperimentBinding;
class GraphFrame;
class HelpWindow;
class MainWindowWork;
class PlotArea;
class ProfileFile;
class Prompter;
class RadioGroup;
class TechniquePanels;

// "Cyclic voltammetry": the parameter panel, the graph with its status
// panels and the description, the menus and the tool bar. It owns the
// measurement document, which its controls mirror, and the graph state; the
// parameters come from the settings file at creation and go back at close.
class TSDIAppForm : public QMainWindow
{
    Q_OBJECT

  public:
    // configDir holds the settings file; helpDir the help page; work carries
    // out the commands the window hands on.
    TSDIAppForm(const QString &configDir, MainWindowWork &work, Prompter &prompter,
                const QString &helpDir, QWidget *parent = nullptr);
    ~TSDIAppForm() override;

    // The measurement the panel shows: its texts, numbers, description and
    // points. The sweep's limits are taken from it when the graph is scaled.
    Experiment &Document() { return experiment_; }
    const Experiment &Document() const { return experiment_; }
    GraphState Graph;

    QString SettingsPath() const;
    // The folder the Open and Add overlay dialogs start in: where the
    // operator last opened or saved a file, kept in the settings file.
    QString InitialDirectory() const { return initialDirectory_; }
    void RememberFolderOf(const QString &path);
    bool StartMaximized() const { return startMaximized_; }

    // The description of the experiment, one entry per line of Memo1.
    QStringList DescriptionLines() const;
    void SetDescriptionLines(const QStringList &lines);
    // Whether Memo1 is being filled by the program, not typed into.
    bool SettingDescription() const;

    // The settings file as the window's controls and its work have it now,
    // written as a whole; false with a message for the operator.
    bool WriteSettingsFile(QString *reason);

    GraphColors Colors() const;

    // "Cyclic voltammetry", followed by " [file]" after a load or save.
    void SetCaptionFileName(const QString &fileName);
    QString CaptionText() const;
    // The file name the caption shows: the measurement's, empty for an unsaved run.
    const QString &CaptionFileName() const { return captionFileName_; }
    // The second and later program running at the same time add their number
    // to the window's title (not to the caption a report prints): " [2]".
    void SetInstanceNumber(int number);

    // An analysis result: into Panel4, and whole into the status bar, as
    // the panel cuts a long one at the window's default size.
    void ShowAnalysisResult(const QString &text);

    // The run calls this at every change of RunState; Run and Stop, and
    // "&Potentiostat calibration", follow it.
    void SetRunState(std::int32_t state);
    void UpdateRunControls();

    // "Data not saved. Save?" when the data are unsaved. True when the
    // command may go on: the data were saved, or the operator chose No.
    bool ConfirmDataLoss();
    // Before a tool that needs the instrument: true when it answers, or when
    // the device dialog opened instead was closed with OK.
    bool InstrumentCheck();

    // The controls the rest of the program works with, by the names it
    // knows them by; the others are found by their object names.
    QToolBar *ToolBar1;
    QAction *Printersetup1, *FileExit1, *Viewdatatext1;
    QAction *Chargeanalysis1, *Resistanceanalysis1, *Conductanceanalysis1, *Peakanalysis1;
    QMenu *File1, *Edit1, *Work1, *Options1;
    QPushButton *BitBtnRun;

    QLineEdit *CurrMinEdit, *CurrMaxEdit, *DampingEdit;
    QComboBox *CurrUnitBox, *DampingBox;
    QLineEdit *PotStartEdit, *PotEndEdit, *PotMinEdit, *PotMaxEdit;
    RadioGroup *StartDirection;
    QLineEdit *SweepEdit, *PotStepEdit, *CyclesEdit;
    QSpinBox *Electrodes;
    QCheckBox *StopOn;
    QLabel *Label10;
    QLabel *Panel3, *Panel4, *Panel5, *Panel6, *Panel7, *Panel8;
    GraphFrame *PaintBox1;
    PlotArea *PaintBox2;
    QLabel *Label5, *Label6, *Label7, *Label8;
    QPlainTextEdit *Memo1;
    QTimer *Timer1; // the run's tick, 110 ms

  signals:
    // A full redraw has wiped the plot (and with it any marker on it).
    void GraphDrawn();
    // New has emptied the data set.
    void DataCleared();
    // The window is closing: the operator has saved the data or let them go.
    void Closing();

  public slots:
    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSaveAs1Execute();  // "&Save"
    void FileSaveAsItemClick(); // "Save &As..."
    void Printersetup1Click();
    void Print1Click();
    void FileExit1Execute();
    void EditCut1Execute();
    void EditCopy1Execute();
    void EditPaste1Execute();
    void BitBtnRunClick();
    void BitBtnStopClick();
    void Chargeanalysis1Click();
    void Resistanceanalysis1Click();
    void Conductanceanalysis1Click();
    void Helpindex1Click();

    void StopOnClick();

    void Redraw();
    void Timer2Timer();
    void PaintBox1Paint();
    void XYFactors();
    void DrawGraph();
    void DrawPoint(double potential, double current);
    void DrawPoint(double potential, double current, const QColor &color);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateParameterPanel();
    void CreateGraphPanel();
    // Once every control is in the window.
    void CreateTabOrder();
    void ConnectHandlers();
    void FormCreate();
    void FormClose();
    void ApplySettings(const MainSettings &settings);
    MainSettings CollectSettings() const;
    void ShowMeasurementPeriod(const QString &text);
    void ShowEntryNotice(MethodField field);
    void ChooseAnalysis(QAction *chosen);
    AxisLabels CurrentLabels() const;

    // Controls no other part of the program touches.
    QAction *FileNew1, *FileOpen1, *FileSave1, *FileSaveAs1, *Print1;
    QAction *EditCut1, *EditCopy1, *EditPaste1;
    QAction *Run1, *Stop1;
    QAction *Graphsetup1, *Devicesetup1, *Calibration1, *Potentialmetercalibration1;
    QAction *Helpindex1, *HelpAbout1;
    QMenu *Setup1, *Help1;
    QToolButton *PrintButton, *SpeedButton1, *SpeedButton2;
    QPushButton *BitBtnStop;
    QWidget *Panel1, *Panel2;
    QLabel *Label3, *Label9;
    QTimer *Timer2; // redraw coalescing, 100 ms
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;
    QLineEdit *PrePotEdit, *PreTimeEdit;
    QComboBox *TechniqueBox;

    Experiment experiment_;
    ExperimentBinding *binding_ = nullptr;
    TechniquePanels *techniques_ = nullptr;
    QString configDir_;
    QString helpDir_;
    MainWindowWork &work_;
    Prompter &prompter_;
    HelpWindow *help_ = nullptr;
    QString initialDirectory_;
    QString captionFileName_;
    int instanceNumber_ = 1;
    bool startMaximized_ = false;
    bool exitConfirmed_ = false;
    bool closed_ = false;
};

} // namespace redox
