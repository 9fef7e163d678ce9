#pragma once

#include "fit/CellFit.h"
#include "instrument/sim/redox/RedoxSettings.h"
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
class QPushButton;
class QThread;

namespace redox::fit
{

// What the window fits: the displayed measurement and how it was read.
struct FitSource {
    std::vector<DataPoint> points;
    SweepParameters sweep;
    ReadingCadence cadence;
    double currentUnitFactor = 1; // A per display unit
    QString currentUnit;
    sim::RedoxSettings cell; // the simulated cell's settings: the start values and the rest
};

// What the window asks of the program around it.
struct FitHost {
    std::function<FitSource()> source;
    std::function<void(std::vector<DataPoint>)> showCurve;
    std::function<void(const sim::RedoxSettings &)> copyToCell;
};

// "Fit cell model": a check box and a start value per parameter, Fit and
// Cancel, the progress, the result, and the copy into the simulated cell.
// The fit runs on a thread of its own; the window stays responsive and
// Cancel stops the fit at its next iteration.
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

    std::array<QCheckBox *, kFitParameterCount> FreeBoxes{};
    std::array<QLineEdit *, kFitParameterCount> StartEdits{};
    QPushButton *FitButton, *CancelButton, *CopyToCellButton;
    QProgressBar *FitProgress;
    QLabel *StatusLabel;
    QPlainTextEdit *ResultText;

  signals:
    // After a fit has ended, cancelled or not.
    void fitEnded();

  private:
    void Progress(int iteration, double rms);
    void Finished();
    void UpdateButtons();

    FitHost host_;
    FitSource source_;
    FitRequest request_;
    std::shared_ptr<FitResult> result_;
    std::optional<FitResult> lastResult_;
    FitRequest lastRequest_;
    std::atomic<bool> cancel_ = false;
    QThread *thread_ = nullptr;
};

} // namespace redox::fit
