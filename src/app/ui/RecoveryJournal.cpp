#include "app/ui/RecoveryJournal.h"

#include "app/ui/Hints.h"
#include "app/ui/TSDIAppForm.h"
#include "app/ui/Workbench.h"
#include "common/ui/Prompter.h"
#include "files/DataFile.h"
#include "files/MeasurementText.h"
#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace redox
{

RecoveryJournal::RecoveryJournal(TSDIAppForm &form, Workbench &bench, Prompter &prompter,
                                 const QString &configDir)
    : QObject(&bench), form_(form), bench_(bench), prompter_(prompter), configDir_(configDir),
      journal_(journal::OwnJournalPath(configDir))
{
    setupTimer_.setInterval(1000);
    connect(&setupTimer_, &QTimer::timeout, this, [this] { journal_.Setup(CurrentSetup()); });
    connect(&form_, &TSDIAppForm::DataCleared, this, &RecoveryJournal::DataReplaced);
    connect(&form_, &TSDIAppForm::Closing, this, &RecoveryJournal::DataReplaced);
}

RecoveryJournal::~RecoveryJournal() = default;

QByteArray RecoveryJournal::CurrentSetup() const
{
    return DataFileBytes(bench_.CurrentSetupText());
}

void RecoveryJournal::RunStarted()
{
    journal_.Begin(CurrentSetup());
    if (journal_.Active())
        setupTimer_.start();
}

void RecoveryJournal::PointCompleted(std::int32_t index, double potential, double current)
{
    journal_.Point(index, {potential, current});
}

void RecoveryJournal::RunStopped()
{
    journal_.Ended(form_.Data.PointCount);
}

void RecoveryJournal::DataSaved(bool running)
{
    if (!running)
        DataReplaced();
}

void RecoveryJournal::DataReplaced()
{
    setupTimer_.stop();
    journal_.Discard();
}

void RecoveryJournal::OfferRecovery()
{
    for (const QString &path : journal::AbandonedJournals(configDir_)) {
        const journal::JournalContents contents = journal::ReadJournalFile(path);
        // A journal of no complete point has nothing to give back.
        if (contents.Points.empty()) {
            QFile::remove(path);
            continue;
        }
        const QString when = ReadDataFileSetup(contents.Setup).RunStartText.value_or(QString());
        const Prompter::Button answer =
            prompter_.message(Prompter::Icon::Question, QStringLiteral("Cyclic voltammetry"),
                              QStringLiteral("Recover the unsaved measurement of %1 (%2 points)?")
                                  .arg(when)
                                  .arg(contents.Points.size()),
                              Prompter::Yes | Prompter::No);
        // Only a plain No gives the measurement up; a box closed unanswered
        // leaves the journal for the next start.
        if (answer == Prompter::No) {
            QFile::remove(path);
            continue;
        }
        if (answer != Prompter::Yes)
            return;
        Restore(contents);
        // The points are unsaved again, now in this program: its own
        // journal takes them over before the old one goes.
        const bool own = path == journal_.Path();
        RunStarted();
        for (std::size_t i = 0; i < contents.Points.size(); ++i)
            journal_.Point(std::int32_t(i), contents.Points[i]);
        journal_.Ended(form_.Data.PointCount);
        journal_.Flush();
        if (!own)
            QFile::remove(path);
        return;
    }
}

void RecoveryJournal::Restore(const journal::JournalContents &contents)
{
    bench_.ApplySetupLines(contents.Setup);
    DataSet &data = form_.Data;
    const auto measured = std::int32_t(contents.Points.size());
    // The run's own count when it ended; one cut short ends with its points.
    const std::int32_t count =
        contents.PointCount && *contents.PointCount >= 0 && *contents.PointCount <= measured
            ? *contents.PointCount
            : measured;
    data.Points = contents.Points;
    // As after a run, the store has the slot at PointCount that a data file lists.
    data.Points.resize(std::size_t(std::max(measured, count + 1)));
    // and, as a run leaves it, a copy of the last point there.
    if (count > 0 && count >= measured)
        data.Points[std::size_t(count)] = data.Points[std::size_t(count - 1)];
    data.PointCount = count;
    data.DataSaved = false;
    data.AskFileName = true;
    data.DataFileName.clear();
    bench_.markers().DataSetReplaced();
    SetHint(form_.BitBtnRun, RunStartHint(data.RunStartText));
    form_.Label10->setText(RunTimeLabel(data.RunStartText));
    form_.SetCaptionFileName(QString());
    form_.Redraw();
}

} // namespace redox
