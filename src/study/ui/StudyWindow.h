#pragma once

#include "study/ScanRateStudy.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace redox
{

class Prompter;
class StudyPlot;

// "Scan-rate study": one couple measured at several sweep speeds, a file a
// speed. The table gives the peaks of each file's chosen cycle, the plot the peak
// currents against sqrt(v) with their lines, and the results D by
// Randles-Sevcik and k0 by Nicholson's method with the constants in the
// edits. "Copy" puts table and results on the clipboard as text. A peak
// read from flagged points is shown in red and, by default, left out; the
// results and the note under them name every file with a peak missing or
// left out, and why.
class StudyWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit StudyWindow(Prompter &prompter, QWidget *parent = nullptr);

    // The files to study instead of those shown, or in addition to them;
    // a file already in the study is read again. Files that cannot be read
    // are named in one message and left out.
    void SetFiles(const QStringList &paths);
    void AddFiles(const QStringList &paths);
    // Puts constants into the edits, as the window would read them back.
    void SetConstants(const CellConstants &constants);
    CellConstants Constants() const;

    void AddFilesClick();
    void CopyClick();
    void ClearClick();
    // Table and results as the clipboard gets them.
    QString Text() const;
    // Why the constants typed cannot serve the study; empty when they can.
    QString ConstantsProblem() const;
    const std::vector<StudyRow> &Rows() const { return rows_; }
    const StudyResults &Results() const { return results_; }

    QTableWidget *Table;
    StudyPlot *Plot;
    QLineEdit *ElectronsEdit, *AreaEdit, *ConcentrationEdit;
    // The cycle of each file whose peaks are read, from 1.
    QSpinBox *CycleBox;
    // Which peaks give D: "Automatic" (those of the form in the bulk),
    // "Anodic" or "Cathodic".
    QComboBox *DirectionBox;
    // A D known beforehand (cm²/s) that k0 rests on; empty: the peaks' D.
    QLineEdit *KnownDiffusionEdit;
    // Peaks read from flagged points are left out of D and k0 unless checked.
    QCheckBox *UseFlaggedBox;
    QPlainTextEdit *ResultsText;
    QLabel *Note;
    QPushButton *AddFilesButton, *ClearButton, *CopyButton, *CloseButton;

  private:
    void Recompute();
    void ReadAgain();
    StudyOptions Options() const;
    void ShowTable();
    void ShowPlot();

    Prompter &prompter_;
    QStringList paths_; // the files in the study, one a row
    QStringList added_; // every file added since the last clear, read or not at this cycle
    std::vector<StudyRow> rows_;
    StudyResults results_;
    double temperature_ = 298.15;
};

} // namespace redox
