#pragma once

#include "electrochem/RedoxSettings.h"
#include "fit/CellFit.h"
#include "measurement/DataSet.h"

#include <QDialog>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;
class QPushButton;
class QThread;

namespace redox::fit
{

class FitPlot;

// What the window fits: the displayed measurement and how it was read.
struct FitSource {
    std::vector<DataPoint> points;
    SweepParameters sweep;
    ReadingCadence cadence;
    double currentUnitFactor = 1; // A per display unit
    QString currentUnit;
    electrochem::RedoxSettings cell; // the simulated cell's settings: the start values and the rest
    bool sampledAtStepEnd = false;   // as the measurement's file says it was sampled
    // Why the measurement is no voltammogram the model can be fitted to (a
    // chronoamperogram, say); empty for one it can.
    QString refusal;
};

// What the window asks of the program around it.
struct FitHost {
    std::function<FitSource()> source;
    std::function<void(std::vector<DataPoint>)> showCurve;
    // Takes the fitted curve off the graph: its results are gone.
    std::function<void()> hideCurve;
    std::function<void(const electrochem::RedoxSettings &)> copyToCell;
};

// "Fit cell model": a check box and a start value per parameter (the cell's
// and a straight-line background's), the cycle
// and the potential range fitted, how the points were sampled (preset from
// the measurement's file, as the operator may change it), Fit and Cancel,
// the progress, the result with the fitted curve and its residuals drawn,
// and the copy into the simulated cell.
// The fit runs on a thread of its own; the window stays responsive and
// Cancel stops the fit at its next iteration. Results belong to the fit
// that made them and to the measurement it was made on: a new fit clears
// them, and so does a measurement replaced (DataReplaced); only a converged
// result whose every value is determined may be copied into the cell.
class FitWindow final : public QDialog
{
    Q_OBJECT

  public:
    FitWindow(FitHost host, QWidget *parent = nullptr);
    ~FitWindow() override;

    // Start values from the simulated cell's settings, as the window opens.
    void Refresh();
    bool Running() const { return thread_ != nullptr; }

    void FitButtonClick();
    void CancelButtonClick();
    void CopyToCellButtonClick();
    // The measurement on screen is another one now (Open, New, a new run):
    // a fit in progress is cancelled and the results are cleared.
    void DataReplaced();

    std::array<QCheckBox *, kFitParameterCount> FreeBoxes{};
    // The background's start values are in the measurement's current unit
    // (per volt for the slope); 0 when the window opens.
    std::array<QLineEdit *, kFitParameterCount> StartEdits{};
    QCheckBox *SameDiffusionBox;
    QCheckBox *EndOfStepBox;
    // The one cycle fitted (0: "All"), and the potentials (mV) fitted
    // between; an empty edit sets no bound.
    QSpinBox *CycleBox;
    QLineEdit *RangeLowEdit, *RangeHighEdit;
    QPushButton *FitButton, *CancelButton, *CopyToCellButton;
    QProgressBar *FitProgress;
    QLabel *StatusLabel;
    QPlainTextEdit *ResultText;
    FitPlot *Plot;

  signals:
    // After a fit has ended, cancelled or not.
    void fitEnded();

  private:
    void Progress(int iteration, double rms);
    void Finished();
    void UpdateButtons();
    void ClearResults();
    // The request for the source as the controls ask it; nothing, with the
    // reason in the status, for a cycle or range that cannot be fitted.
    std::optional<FitRequest> RequestOfControls();
    // The fitted points, the curve and the residuals into the plot.
    void ShowPlot(const FitResult &result);

    FitHost host_;
    FitSource source_;
    FitRequest request_;
    std::shared_ptr<FitResult> result_;
    // The result Copy takes: set only for a converged fit whose values are
    // all determined.
    std::optional<FitResult> lastResult_;
    FitRequest lastRequest_;
    std::atomic<bool> cancel_ = false;
    bool replaced_ = false; // the fit running was made on data no longer shown
    QThread *thread_ = nullptr;
    std::array<QLabel *, kFitParameterCount> unitLabels_{};
};

} // namespace redox::fit
