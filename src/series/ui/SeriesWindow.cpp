/*
 * Builds the non-modal dialog that sets up and follows a series of runs, and passes its work on to
 * the SeriesDriver. FillParameters loads the technique's fields into ParameterBox, and
 * ShowParameter labels the values edit for the picked field. Start and Stop go straight to the
 * driver. The driver's Changed signal runs ShowCourse, which locks the inputs during a series and
 * starts or stops a timer that polls the driver's percentage for the bar. The Study button hands
 * the sequence's saved files to a callback set from outside.
 */
#include "series/ui/SeriesWindow.h"

#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "series/ui/SeriesDriver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace redox
{

QAction *SeriesWindow::AddMenuCommand(QMenu &runMenu)
{
    QAction *series = Named(new QAction(QStringLiteral("Ser&ies..."), &runMenu), "Series1");
    series->setStatusTip(QStringLiteral("Run the sweep at several sweep speeds, one file each"));
    runMenu.addAction(series);
    return series;
}

SeriesWindow::SeriesWindow(SeriesDriver &driver, Prompter &prompter, QWidget *parent)
    : QDialog(parent), prompter_(prompter), driver_(&driver)
{
    setObjectName(QStringLiteral("SeriesWindow"));
    setWindowTitle(QStringLiteral("Series of runs"));

    ParameterBox = Named(new QComboBox(this), "ParameterBox");
    ParameterBox->setToolTip(QStringLiteral("The field of the method the series sets before each run"));
    // The default list is sweep speeds and is left unchanged when another field is picked.
    SpeedsEdit =
        Named(new QLineEdit(QStringLiteral("10, 20, 50, 100, 200, 500"), this), "SpeedsEdit");
    valuesLabel_ = new QLabel(this);
    FolderEdit = Named(new QLineEdit(QDir::homePath(), this), "FolderEdit");
    BaseEdit = Named(new QLineEdit(QStringLiteral("series"), this), "BaseEdit");
    // The name pattern is told to the user only; the file names themselves come from the driver's
    // side.
    BaseEdit->setToolTip(QStringLiteral("Each run is saved as <base>_<speed>mVs.rxd"));
    BrowseButton = Named(new QPushButton(QStringLiteral("&Browse..."), this), "BrowseButton");
    StartButton = Named(new QPushButton(QStringLiteral("&Start"), this), "StartButton");
    StopButton = Named(new QPushButton(QStringLiteral("S&top"), this), "StopButton");
    StudyButton = Named(new QPushButton(QStringLiteral("St&udy"), this), "StudyButton");
    StudyButton->setToolTip(QStringLiteral("Scan-rate study of the files this series saved"));
    CloseButton = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseButton");
    RunLabel = Named(new QLabel(this), "RunLabel");
    RunLabel->setWordWrap(true);
    ProgressBar = Named(new QProgressBar(this), "ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Changing"), ParameterBox);
    form->addRow(valuesLabel_, SpeedsEdit);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(FolderEdit);
    folderRow->addWidget(BrowseButton);
    form->addRow(QStringLiteral("Folder"), folderRow);
    form->addRow(QStringLiteral("Base name"), BaseEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(StartButton);
    buttons->addWidget(StopButton);
    buttons->addWidget(StudyButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RunLabel);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);

    // The run itself has no progress signal; a look four times a second
    // moves the bar smoothly enough for sweeps of minutes.
    progressTimer_ = new QTimer(this);
    // The timer only runs while ShowCourse sees an active series.
    progressTimer_->setInterval(250);
    connect(progressTimer_, &QTimer::timeout, this,
            [this] { ProgressBar->setValue(driver_->Percent()); });

    connect(BrowseButton, &QPushButton::clicked, this, &SeriesWindow::BrowseButtonClick);
    connect(StartButton, &QPushButton::clicked, this, &SeriesWindow::StartButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &SeriesWindow::StopButtonClick);
    connect(StudyButton, &QPushButton::clicked, this, &SeriesWindow::StudyButtonClick);
    // Closing only hides the dialog, so the driver and a series going on are untouched, and the
    // dialog can be shown again.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
    connect(driver_, &SeriesDriver::Changed, this, &SeriesWindow::ShowCourse);
    connect(ParameterBox, &QComboBox::currentIndexChanged, this, &SeriesWindow::ShowParameter);
    // The fields must be in the box before ShowCourse runs, as the locking and labels depend on
    // the pick.
    FillParameters();
    ShowCourse();
}

// During a series the box is disabled and keeps the list the series' field was picked from. It is
// refilled only between series.
void SeriesWindow::showEvent(QShowEvent *event)
{
    // The method may have changed since the window was last open.
    if (!driver_->Sequence().Active())
        FillParameters();
    QDialog::showEvent(event);
}

void SeriesWindow::FillParameters()
{
    // Read before parameters_ is replaced, as Parameter() indexes into it. On the first fill there
    // is no pick yet, so the sweep speed is sought.
    const SeriesParameter kept = parameters_.empty() ? SweepSpeedParameter() : Parameter();
    parameters_ = driver_->Parameters();
    // Clearing and refilling would otherwise run ShowParameter once per change; it runs once,
    // after the pick is set.
    const QSignalBlocker quiet(ParameterBox);
    ParameterBox->clear();
    int chosen = -1;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const SeriesParameter &p = parameters_[i];
        ParameterBox->addItem(p.Unit.isEmpty() ? p.Caption
                                               : p.Caption + QStringLiteral(" [") + p.Unit + u']');
        // An exact match with the kept field wins over the sweep speed, even if it comes later in
        // the list.
        if (p == kept || (chosen < 0 && IsSweepSpeed(p)))
            chosen = int(i);
    }
    // If neither the kept field nor a sweep speed is found, the first field is picked. Example:
    // with fields [Potential, Sweep speed] and the kept field Potential, index 0 is picked; if
    // Potential is gone, index 1; with no sweep speed either, index 0. With no fields, the index
    // is -1.
    ParameterBox->setCurrentIndex(std::max(chosen, parameters_.empty() ? -1 : 0));
    ShowParameter();
}

SeriesParameter SeriesWindow::Parameter() const
{
    const int i = ParameterBox->currentIndex();
    // With nothing picked (empty box), the sweep speed stands in, matching the Start default.
    return i >= 0 && std::size_t(i) < parameters_.size() ? parameters_[std::size_t(i)]
                                                          : SweepSpeedParameter();
}

void SeriesWindow::ShowParameter()
{
    const SeriesParameter p = Parameter();
    const QString unit = p.Unit.isEmpty() ? QString() : QStringLiteral(" [") + p.Unit + u']';
    if (IsSweepSpeed(p)) {
        valuesLabel_->setText(QStringLiteral("Sweep speeds [mV/s]"));
        SpeedsEdit->setToolTip(QStringLiteral("Sweep speeds in mV/s, run in this order"));
    } else {
        // Example: a field "Potential" in "V" gives the label "Potential values [V]".
        valuesLabel_->setText(p.Caption + QStringLiteral(" values") + unit);
        SpeedsEdit->setToolTip(p.Caption + QStringLiteral(" of each run, in this order"));
    }
}

void SeriesWindow::BrowseButtonClick()
{
    // A save dialog names the folder and the base in one go.
    int filter = 0;
    // The current folder and base, joined, open the dialog where the last choice left off.
    const QString current = QDir(FolderEdit->text()).filePath(BaseEdit->text());
    const std::optional<QString> chosen =
        prompter_.saveFileName(QStringLiteral("Folder and base name of the series"), current,
                               {QStringLiteral("Data Files (*.rxd)")}, &filter);
    if (!chosen)
        return;
    const QFileInfo info(*chosen);
    FolderEdit->setText(info.absolutePath());
    QString base = info.fileName();
    // The suffix is checked without regard to case, so "run.RXD" also gives the base "run"; 4 is
    // the length of ".rxd".
    if (base.endsWith(QStringLiteral(".rxd"), Qt::CaseInsensitive))
        base.chop(4);
    BaseEdit->setText(base);
}

void SeriesWindow::StartButtonClick()
{
    // The raw texts are passed on. The driver trims the base, checks everything and shows its own
    // reasons on refusal.
    driver_->Start(SpeedsEdit->text(), FolderEdit->text(), BaseEdit->text(), Parameter());
}

void SeriesWindow::StopButtonClick()
{
    driver_->Stop();
}

void SeriesWindow::SetStudy(std::function<void(const QStringList &)> study)
{
    study_ = std::move(study);
    ShowCourse();
}

void SeriesWindow::StudyButtonClick()
{
    if (study_)
        study_(driver_->Sequence().SavedFiles());
}

void SeriesWindow::ShowCourse()
{
    const SeriesSequence &s = driver_->Sequence();
    const bool active = s.Active();
    StartButton->setEnabled(!active);
    StopButton->setEnabled(active);
    // Read-only rather than disabled, so the entries stay selectable while they cannot be edited.
    for (QLineEdit *edit : {SpeedsEdit, FolderEdit, BaseEdit})
        edit->setReadOnly(active);
    ParameterBox->setEnabled(!active);
    BrowseButton->setEnabled(!active);
    // A study needs two speeds at least.
    StudyButton->setEnabled(!active && study_ && s.SavedFiles().size() >= 2);
    if (active) {
        RunLabel->setText(s.RunText());
        progressTimer_->start();
    } else {
        RunLabel->setText(s.Outcome());
        progressTimer_->stop();
    }
    // Also sets the bar once when the series is not active, since the timer is stopped then.
    ProgressBar->setValue(driver_->Percent());
}

} // namespace redox
