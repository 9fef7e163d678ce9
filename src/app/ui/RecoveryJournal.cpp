#include "app/ui/RecoveryJournal.h"

#include "app/ui/Hints.h"
#include "app/ui/TSDIAppForm.h"
#include "app/ui/MainCommands.h"
#include "common/ui/Prompter.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "files/SavedMeasurement.h"
#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

namespace redox
{

namespace
{

const QString kJournalCaption = QStringLiteral("Cyclic voltammetry");

QString SameFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

RecoveryJournal::RecoveryJournal(TSDIAppForm &form, MainCommands &commands, Prompter &prompter,
                                 const QString &configDir)
    : QObject(&commands), form_(form), commands_(commands), prompter_(prompter),
      journal_(journal::JournalFolders(configDir), QCoreApplication::applicationPid())
{
    pollTimer_.setInterval(1000);
    connect(&pollTimer_, &QTimer::timeout, this, &RecoveryJournal::Poll);
    pollTimer_.start();
    connect(&form_.Document(), &Experiment::DescriptionChanged, this,
            [this] { ++descriptionChanges_; });
    connect(&form_, &TSDIAppForm::DataCleared, this, &RecoveryJournal::DataReplaced);
    connect(&form_, &TSDIAppForm::Closing, this, &RecoveryJournal::DataReplaced);
    status_ = new QLabel(&form_);
    status_->setObjectName(QStringLiteral("JournalStatusLabel"));
    status_->hide();
    form_.statusBar()->addPermanentWidget(status_);
}

RecoveryJournal::~RecoveryJournal() = default;

const QByteArray &RecoveryJournal::CurrentSetup()
{
    QByteArray parameters = DataFileBytes(commands_.CurrentSetupText(false));
    if (setup_.isNull() || descriptionChanges_ != setupDescription_ || parameters != setupParameters_) {
        setupDescription_ = descriptionChanges_;
        setupParameters_ = std::move(parameters);
        setup_ = DataFileBytes(commands_.CurrentSetupText());
    }
    return setup_;
}

journal::JournalSnapshot RecoveryJournal::Snapshot()
{
    const DataSet &data = form_.Document().Data();
    const std::size_t count = std::min(std::size_t(std::max(data.PointCount, 0)), data.Points.size());
    journal::JournalSnapshot snapshot;
    snapshot.Setup = CurrentSetup();
    snapshot.Points = std::span(data.Points).first(count);
    snapshot.Flags = std::span(data.PointFlags).first(std::min(count, data.PointFlags.size()));
    snapshot.MostLateStep = data.MostLateStep;
    if (data.RunState == rsIdle)
        snapshot.PointCount = data.PointCount;
    return snapshot;
}

QString RecoveryJournal::StatusText() const
{
    return status_->text();
}

void RecoveryJournal::SetStatus(const QString &text)
{
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

void RecoveryJournal::JournalWorks()
{
    failureTold_ = false;
    const QString settingsFolder = journal_.Folders().first();
    if (SameFolder(journal_.Folder()) == SameFolder(settingsFolder)) {
        SetStatus(QString());
        return;
    }
    SetStatus(QStringLiteral("Journal in %1").arg(QDir::toNativeSeparators(journal_.Folder())));
    if (elsewhereTold_)
        return;
    elsewhereTold_ = true;
    prompter_.message(Prompter::Icon::Information, kJournalCaption,
                      QStringLiteral("The settings folder %1 cannot be written, so the recovery "
                                     "journal of the unsaved measurement is kept in %2.")
                          .arg(QDir::toNativeSeparators(settingsFolder),
                               QDir::toNativeSeparators(journal_.Folder())),
                      Prompter::Ok);
}

void RecoveryJournal::JournalFails()
{
    SetStatus(QStringLiteral("Not journalled"));
    if (failureTold_)
        return;
    failureTold_ = true;
    prompter_.message(Prompter::Icon::Warning, kJournalCaption,
                      QStringLiteral("The recovery journal cannot be written (%1).\nUntil it can, "
                                     "a crash would lose the unsaved measurement: save it to keep "
                                     "it safe.")
                          .arg(journal_.Problem()),
                      Prompter::Ok);
}

bool RecoveryJournal::StartFromData()
{
    if (journal_.Rewrite(Snapshot())) {
        JournalWorks();
        return true;
    }
    JournalFails();
    return false;
}

void RecoveryJournal::RunStarted()
{
    if (journal_.Begin(CurrentSetup()))
        JournalWorks();
    else
        JournalFails();
}

void RecoveryJournal::PointCompleted(std::int32_t index, double potential, double current)
{
    const DataSet &data = form_.Document().Data();
    const std::uint32_t flags =
        index >= 0 && std::size_t(index) < data.PointFlags.size() ? data.PointFlags[std::size_t(index)]
                                                                  : 0;
    journal_.Point(index, {potential, current}, flags, data.MostLateStep);
}

void RecoveryJournal::RunStopped()
{
    journal_.Ended(form_.Document().Data().PointCount);
}

void RecoveryJournal::PointEdited(std::int32_t index)
{
    if (journal_.Healthy())
        journal_.Edit(index, form_.Document().Data().Points[std::size_t(index)]);
    else
        StartFromData();
}

void RecoveryJournal::DataSaved(bool running)
{
    if (!running)
        DataReplaced();
}

void RecoveryJournal::DataReplaced()
{
    journal_.Discard();
    failureTold_ = false;
    SetStatus(QString());
}

void RecoveryJournal::Poll()
{
    const DataSet &data = form_.Document().Data();
    if (!journal_.Active()) {
        // Unsaved points without a journal: one that could not be made, or
        // a change to data that had been saved.
        if (!data.DataSaved && data.PointCount > 0)
            StartFromData();
        return;
    }
    journal_.HandOver();
    journal_.Setup(CurrentSetup());
    // A failed write leaves a gap: a fresh, complete journal replaces the
    // one with the gap, which stays until that is on the disk. A try on a
    // full disk fails at its first block, so it is made at every look.
    if (!journal_.Healthy() || journal_.Bloated())
        StartFromData();
}

void RecoveryJournal::OfferRecovery()
{
    QStringList leftAlone;
    bool asking = true;
    for (const QString &path : journal::AbandonedJournals(journal_.Folders())) {
        QString refused;
        const journal::JournalContents contents = journal::ReadJournalFile(path, &refused);
        if (!refused.isEmpty()) {
            leftAlone << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), refused);
            continue;
        }
        if (contents.Points.empty()) {
            // Read whole, it holds no point that was measured; anything else
            // stays for the operator to look at.
            if (contents.Recognised && !contents.Damaged)
                journal::RemoveJournal(path);
            else
                leftAlone << QStringLiteral("%1 (damaged, no point could be read)")
                                 .arg(QDir::toNativeSeparators(path));
            continue;
        }
        if (!asking)
            continue;
        const std::optional<QString> when = ReadDataFileSetup(contents.Setup).RunStartText;
        const QString question =
            contents.Setup.isEmpty()
                ? QStringLiteral("Recover the unsaved measurement (%1 points)? Its setup and "
                                 "description were damaged; its points are intact.")
                      .arg(contents.Points.size())
                : QStringLiteral("Recover the unsaved measurement of %1 (%2 points)?")
                      .arg(when.value_or(QString()))
                      .arg(contents.Points.size());
        const Prompter::Button answer =
            prompter_.message(Prompter::Icon::Question, kJournalCaption, question,
                              Prompter::Yes | Prompter::Discard | Prompter::Cancel);
        // Only "Discard" gives the measurement up; Esc or closing the box
        // leaves the journal for the next start.
        if (answer == Prompter::Discard) {
            journal::RemoveJournal(path);
            continue;
        }
        // The rest are not asked about: one is in the window now, or the
        // operator wants none of them now. The ones that cannot be read are
        // still named.
        asking = false;
        if (answer != Prompter::Yes)
            continue;
        Restore(contents);
        // The points are unsaved again, now in this program: its own
        // journal takes them over, and the old one goes once that is
        // complete on the disk.
        journal_.Adopt(path);
        StartFromData();
    }
    if (!leftAlone.isEmpty())
        prompter_.message(Prompter::Icon::Warning, kJournalCaption,
                          QStringLiteral("These recovery journals could not be read and are left "
                                         "as they are:\n%1")
                              .arg(leftAlone.join(u'\n')),
                          Prompter::Ok);
}

void RecoveryJournal::Restore(const journal::JournalContents &contents)
{
    DataSet &data = form_.Document().Data();
    data.RunStartText.clear();
    // The setup is a data file without points; a damaged one, kept empty,
    // leaves the parameters as they are and the description empty.
    LoadedDataFile setup;
    ReadDataBytes(contents.Setup, QString(), setup, nullptr);
    commands_.ApplySetup(setup.Setup, setup.Description);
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
    data.PointFlags.assign(data.Points.size(), 0);
    for (std::size_t i = 0; i < contents.Flags.size() && i < data.PointFlags.size(); ++i)
        data.PointFlags[i] = std::uint8_t(contents.Flags[i]);
    data.MostLateStep = contents.MostLateStep;
    data.DataSaved = false;
    data.AskFileName = true;
    data.DataFileName.clear();
    commands_.markers().DataSetReplaced();
    SetHint(form_.BitBtnRun, RunStartHint(data.RunStartText));
    form_.Label10->setText(RunTimeLabel(data.RunStartText));
    form_.SetCaptionFileName(QString());
    form_.Redraw();
}

} // namespace redox
