/*
 * Builds the fit dialog and drives one fit at a time on a worker thread. FitButtonClick reads the
 * host's source, the free boxes, the start edits, the cycle and the range into request_. It then
 * runs FitCell on a QThread that shares result_ and cancel_ with the window. Progress comes back
 * as queued calls to Progress, and the thread's finished signal calls Finished, which reports,
 * plots and keeps a copyable result. DataReplaced and a new fit both clear the results through
 * ClearResults, and UpdateButtons locks the controls while thread_ is set.
 */
#include "fit/ui/FitWindow.h"

#include "common/ui/Named.h"
#include "fit/FitText.h"
#include "fit/FitVerdict.h"
#include "fit/FittedSettings.h"
#include "fit/FixedValues.h"
#include "fit/MeasuredSweep.h"
#include "fit/Plausibility.h"
#include "fit/ui/FitPlot.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <limits>

namespace redox::fit
{

namespace
{

// An object name made from a prefix and the parameter's key with its spaces removed: prefix Free
// and key "D ox" give FreeDox.
QString ControlName(const char *prefix, const FitParameterInfo &info)
{
    return QLatin1String(prefix) + QString::fromLatin1(info.key).remove(u' ');
}

} // namespace

FitWindow::FitWindow(FitHost host, QWidget *parent) : QDialog(parent), host_(std::move(host))
{
    setObjectName(QStringLiteral("FitWindow"));
    setWindowTitle(QStringLiteral("Fit cell model"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Free")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Start value")), 0, 1);
    // Each parameter sits on the row of its id plus one, below the header row, and all three
    // arrays are indexed by that id.
    for (const FitParameterInfo &info : FitParameters()) {
        const int i = int(info.id);
        const QString unit = QString::fromUtf8(info.unit);
        FreeBoxes[i] = new QCheckBox(QString::fromLatin1(info.key));
        FreeBoxes[i]->setObjectName(ControlName("Free", info));
        StartEdits[i] = new QLineEdit;
        StartEdits[i]->setObjectName(ControlName("Start", info));
        grid->addWidget(FreeBoxes[i], i + 1, 0);
        grid->addWidget(StartEdits[i], i + 1, 1);
        unitLabels_[i] = new QLabel(unit);
        grid->addWidget(unitLabels_[i], i + 1, 2);
    }
    SameDiffusionBox = Named(new QCheckBox(QStringLiteral("D red = D ox")), "SameDiffusionBox");
    SameDiffusionBox->setToolTip(QStringLiteral("D red takes D ox's value, fitted or not; "
                                                "unchecked, D red keeps the simulated cell's"));
    EndOfStepBox = Named(new QCheckBox(QStringLiteral("Current sampled at the &end of each step")),
                         "EndOfStepBox");
    EndOfStepBox->setToolTip(QStringLiteral("As many instruments take it; unchecked, averaged "
                                            "over the step, as this program measures"));
    CycleBox = Named(new QSpinBox, "CycleBox");
    CycleBox->setRange(0, 255);
    CycleBox->setSpecialValueText(QStringLiteral("All"));
    CycleBox->setToolTip(QStringLiteral("The cycle fitted; the model runs through the cycles "
                                        "before it, as the measurement did"));
    RangeLowEdit = Named(new QLineEdit, "RangeLowEdit");
    RangeHighEdit = Named(new QLineEdit, "RangeHighEdit");
    RangeLowEdit->setPlaceholderText(QStringLiteral("lowest"));
    RangeHighEdit->setPlaceholderText(QStringLiteral("highest"));
    // The options begin on the first row after the parameter rows.
    const int below = int(FitParameters().size()) + 1;
    grid->addWidget(SameDiffusionBox, below, 0, 1, 3);
    grid->addWidget(EndOfStepBox, below + 1, 0, 1, 3);
    auto *cycleLabel = new QLabel(QStringLiteral("C&ycle"));
    cycleLabel->setBuddy(CycleBox);
    grid->addWidget(cycleLabel, below + 2, 0);
    grid->addWidget(CycleBox, below + 2, 1);
    auto *range = new QHBoxLayout;
    range->addWidget(RangeLowEdit);
    range->addWidget(new QLabel(QStringLiteral("to")));
    range->addWidget(RangeHighEdit);
    auto *rangeLabel = new QLabel(QStringLiteral("&Potentials"));
    rangeLabel->setBuddy(RangeLowEdit);
    grid->addWidget(rangeLabel, below + 3, 0);
    grid->addLayout(range, below + 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("mV")), below + 3, 2);
    FitButton = Named(new QPushButton(QStringLiteral("&Fit")), "FitButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel")), "CancelButton");
    CopyToCellButton =
        Named(new QPushButton(QStringLiteral("Copy to &simulated cell")), "CopyToCellButton");
    FitProgress = Named(new QProgressBar, "FitProgress");
    // The bar ends at a default request's iteration limit, and Progress clamps to it.
    FitProgress->setRange(0, FitRequest{}.maxIterations);
    FitProgress->setFormat(QStringLiteral("iteration %v"));
    StatusLabel = Named(new QLabel, "StatusLabel");
    ResultText = Named(new QPlainTextEdit, "ResultText");
    ResultText->setReadOnly(true);
    Plot = new FitPlot;

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FitButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(CopyToCellButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(FitProgress);
    layout->addWidget(StatusLabel);
    layout->addWidget(ResultText);
    layout->addWidget(Plot, 1);

    connect(FitButton, &QPushButton::clicked, this, &FitWindow::FitButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &FitWindow::CancelButtonClick);
    connect(CopyToCellButton, &QPushButton::clicked, this, &FitWindow::CopyToCellButtonClick);
    // Only the formal potential starts checked.
    FreeBoxes[int(FitParameter::FormalPotential)]->setChecked(true);
    UpdateButtons();
}

FitWindow::~FitWindow()
{
    // The worker reads cancel_ and calls back through this, so the window asks it to stop and
    // waits for it before its members are destroyed.
    if (thread_) {
        cancel_ = true;
        thread_->wait();
    }
}

void FitWindow::Refresh()
{
    // With no source callback, every value comes from a default FitSource.
    const FitSource source = host_.source ? host_.source() : FitSource{};
    for (const FitParameterInfo &info : FitParameters()) {
        const int i = int(info.id);
        // A cell parameter takes its start text from the cell settings through the member pointer
        // in its info. A background parameter keeps what the operator typed, with an empty edit
        // becoming 0, and its unit label follows the measurement's current unit.
        if (!IsBackground(info.id)) {
            StartEdits[i]->setText(source.cell.*info.text);
            continue;
        }
        if (StartEdits[i]->text().trimmed().isEmpty())
            StartEdits[i]->setText(QStringLiteral("0"));
        unitLabels_[i]->setText(BackgroundUnit(info.id, source.currentUnit));
    }
    EndOfStepBox->setChecked(source.sampledAtStepEnd);
}

std::optional<FitRequest> FitWindow::RequestOfControls()
{
    QString problem;
    // The cycle box's value selects the points of one cycle, with 0 for all; on refusal, the
    // reason comes back in problem.
    std::optional<FitRequest> request =
        RequestForCycle(source_.points, std::int32_t(source_.points.size()), source_.sweep,
                        source_.cadence, CycleBox->value(), &problem);
    if (!request) {
        StatusLabel->setText(problem);
        return std::nullopt;
    }
    // A bound is a number of mV or nothing; "250 mV" or "250,5" is refused,
    // never read as the number it begins with.
    const std::pair<QLineEdit *, double *> bounds[] = {{RangeLowEdit, &request->lowPotential},
                                                       {RangeHighEdit, &request->highPotential}};
    // Each non-empty edit overwrites the request's bound in V, so 250 mV gives 0.25. An empty edit
    // leaves the bound the request already had.
    for (const auto &[edit, bound] : bounds) {
        if (edit->text().trimmed().isEmpty())
            continue;
        double mV = 0;
        if (!electrochem::StrictNumber(edit->text(), &mV)) {
            StatusLabel->setText(
                QStringLiteral("Potentials: \"%1\" is not a number of mV.").arg(edit->text()));
            return std::nullopt;
        }
        *bound = mV / 1000;
    }
    // Written as a negation, so equal bounds and NaN bounds, which compare false, are refused
    // alike.
    if (!(request->lowPotential < request->highPotential)) {
        StatusLabel->setText(QStringLiteral("Potentials: the first bound must lie below the "
                                            "second."));
        return std::nullopt;
    }
    // When unchecked, the request keeps the sampling it was built with.
    if (EndOfStepBox->isChecked())
        request->sampling.pointSampling = PointSampling::EndOfStep;
    return request;
}

void FitWindow::FitButtonClick()
{
    // Only one fit runs at a time, and without a source there is nothing to fit.
    if (thread_ || !host_.source)
        return;
    // Whatever the fit brings, the results of the one before are no longer
    // the window's.
    ClearResults();
    // The source is taken anew for each fit and kept, so progress and results use the unit of the
    // measurement the fit was made on.
    source_ = host_.source();
    if (!source_.refusal.isEmpty()) {
        StatusLabel->setText(source_.refusal);
        return;
    }
    // The start values stand in the simulated cell's settings for the fit.
    electrochem::RedoxSettings start = source_.cell;
    Background line;
    std::vector<FitParameter> free;
    // Only checked parameters are read: a fixed one keeps the cell's value, not the text in its
    // edit.
    for (const FitParameterInfo &info : FitParameters()) {
        if (!FreeBoxes[int(info.id)]->isChecked())
            continue;
        const QString text = StartEdits[int(info.id)]->text();
        double value = 0;
        if (!electrochem::StrictNumber(text, &value)) {
            StatusLabel->setText(
                QStringLiteral("%1: \"%2\" is not a number.").arg(QLatin1String(info.key), text));
            return;
        }
        // Background starts are typed in the display unit and stored in A. With a factor of 0.001
        // A per unit, an offset of 2 becomes 0.002 A.
        if (IsBackground(info.id)) {
            (info.id == FitParameter::BackgroundOffset ? line.offset : line.slope) =
                value * source_.currentUnitFactor;
        } else {
            // A cell parameter's start is the typed text itself, set through the same member
            // pointer that Refresh reads.
            start.*info.text = text;
        }
        free.push_back(info.id);
    }
    // The start settings and the free list are checked together before anything runs; a non-empty
    // message stops the fit.
    if (const QString problem = FixedValuesProblem(start, free); !problem.isEmpty()) {
        StatusLabel->setText(problem);
        return;
    }
    std::optional<FitRequest> asked = RequestOfControls();
    if (!asked)
        return;
    request_ = std::move(*asked);
    // These four fields overwrite whatever RequestOfControls left in them.
    request_.cell = start.parameters();
    request_.background = line;
    request_.free = free;
    request_.diffusionRedIsOx = SameDiffusionBox->isChecked();

    // Both flags are reset before the thread starts, since a cancel_ left set would stop the new
    // fit at its first check.
    cancel_ = false;
    replaced_ = false;
    // Each fit gets a fresh result. The thread writes through its own copy of the pointer, and
    // Finished reads result_ only after the thread has ended.
    result_ = std::make_shared<FitResult>();
    FitProgress->setValue(0);
    StatusLabel->setText(QStringLiteral("Fitting..."));
    // The lambda captures its own request and pointer by value, so the worker never reads the
    // window's members.
    const FitRequest request = request_;
    auto result = result_;
    thread_ = QThread::create([this, request, result] {
        *result = FitCell(request, &cancel_, [this](int iteration, double rms) {
            // Progress is reported on the worker thread; queued onto the window, the call runs
            // where the widgets may be touched.
            QMetaObject::invokeMethod(
                this, [this, iteration, rms] { Progress(iteration, rms); }, Qt::QueuedConnection);
        });
    });
    // finished is emitted from the worker, so the connection queues Finished onto the window's
    // thread.
    connect(thread_, &QThread::finished, this, &FitWindow::Finished);
    thread_->start();
    UpdateButtons();
}

void FitWindow::CancelButtonClick()
{
    // While a fit runs, this only asks it to stop at its next check; when idle, the same button
    // closes the window.
    if (thread_)
        cancel_ = true;
    else
        close();
}

void FitWindow::Progress(int iteration, double rms)
{
    // A fit made on replaced data reports no progress.
    if (replaced_)
        return;
    FitProgress->setValue(std::min(iteration, FitProgress->maximum()));
    StatusLabel->setText(QStringLiteral("Iteration %1: rms %2 %3")
                             .arg(iteration)
                             .arg(rms / source_.currentUnitFactor, 0, 'g', 4)
                             .arg(source_.currentUnit));
}

void FitWindow::Finished()
{
    // Deleted later rather than at once, because this slot runs on that thread object's own
    // finished signal.
    thread_->deleteLater();
    thread_ = nullptr;
    const FitResult &r = *result_;
    if (replaced_) {
        StatusLabel->setText(QStringLiteral("Fit cancelled: the measurement it was made on was "
                                            "replaced."));
    } else if (!r.usable()) {
        StatusLabel->setText(FitStatusText(r));
    } else {
        const std::vector<ParameterVerdict> verdicts = Verdicts(request_, r);
        QString status = FitStatusText(r);
        if (!AllDetermined(verdicts))
            status += QStringLiteral(" Some values are not results: see below.");
        StatusLabel->setText(status);
        QStringList lines =
            FitResultLines(request_, r, source_.currentUnitFactor, source_.currentUnit);
        for (const QString &warning : FitWarnings(request_, r))
            lines << QStringLiteral("Warning: ") + warning;
        ResultText->setPlainText(lines.join(u'\n'));
        // Only a converged fit with every value determined becomes the result Copy takes. Any
        // other fit is shown, but lastResult_ stays as ClearResults left it at the start of the
        // fit: empty.
        if (r.outcome == FitResult::Outcome::Converged && AllDetermined(verdicts)) {
            lastResult_ = r;
            lastRequest_ = request_;
        }
        if (host_.showCurve) {
            std::vector<DataPoint> curve;
            // The graph's curve starts at the request's firstPoint: with firstPoint 400 and 1200
            // curve values, 800 points are shown.
            for (std::size_t k = std::size_t(request_.firstPoint); k < r.curve.size(); ++k)
                curve.push_back({request_.sampling.potentials[k], r.curve[k]});
            host_.showCurve(std::move(curve));
        }
        ShowPlot(r);
    }
    UpdateButtons();
    emit fitEnded();
}

void FitWindow::ShowPlot(const FitResult &r)
{
    std::vector<DataPoint> measured, fitted;
    // last starts at -2, so no index follows it. A gap in the fitted indices, such as 10, 11, 40,
    // puts a NaN point before 40 that breaks the plotted curve there.
    int last = -2;
    for (int k : request_.fittedPoints()) {
        const auto i = std::size_t(k);
        // Plotting stops at the first fitted index beyond the computed curve.
        if (i >= r.curve.size())
            break;
        const double e = request_.sampling.potentials[i];
        measured.push_back({e, request_.measured[i]});
        if (k != last + 1 && !fitted.empty())
            fitted.push_back({e, std::numeric_limits<double>::quiet_NaN()});
        fitted.push_back({e, r.curve[i]});
        last = k;
    }
    Plot->Show(std::move(measured), std::move(fitted), FitResiduals(request_, r),
               source_.currentUnitFactor, source_.currentUnit);
}

void FitWindow::CopyToCellButtonClick()
{
    // Copy needs a kept result and the host's callbacks. The fitted values are laid over the cell
    // settings the host gives now, not over those the fit started from.
    if (!lastResult_ || !host_.copyToCell || !host_.source) {
        StatusLabel->setText(QStringLiteral("There are no fitted values to copy: fit first."));
        return;
    }
    host_.copyToCell(WithFittedValues(host_.source().cell, lastRequest_, *lastResult_));
    StatusLabel->setText(QStringLiteral("The fitted values are now the simulated cell's."));
}

void FitWindow::DataReplaced()
{
    // Only a running fit is flagged, so that its later progress and its Finished show nothing for
    // data no longer on screen.
    if (thread_) {
        replaced_ = true;
        cancel_ = true;
    }
    ClearResults();
    // The new measurement's file says how it was sampled.
    EndOfStepBox->setChecked(host_.source && host_.source().sampledAtStepEnd);
    StatusLabel->setText(QStringLiteral("The measurement was replaced: fit it for results."));
    UpdateButtons();
}

void FitWindow::ClearResults()
{
    lastResult_.reset();
    ResultText->clear();
    Plot->Clear();
    // Also takes any fitted curve off the host's graph.
    if (host_.hideCurve)
        host_.hideCurve();
}

void FitWindow::UpdateButtons()
{
    // Every input is locked while thread_ is set, so the controls keep showing what the running
    // fit was asked.
    FitButton->setEnabled(!thread_);
    CancelButton->setText(thread_ ? QStringLiteral("&Cancel") : QStringLiteral("Clos&e"));
    CopyToCellButton->setEnabled(!thread_ && lastResult_.has_value());
    for (QCheckBox *box : FreeBoxes)
        box->setEnabled(!thread_);
    SameDiffusionBox->setEnabled(!thread_);
    EndOfStepBox->setEnabled(!thread_);
    CycleBox->setEnabled(!thread_);
    RangeLowEdit->setEnabled(!thread_);
    RangeHighEdit->setEnabled(!thread_);
    for (QLineEdit *edit : StartEdits)
        edit->setEnabled(!thread_);
}

} // namespace redox::fit
