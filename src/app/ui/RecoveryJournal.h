#pragma once

#include "journal/JournalReader.h"
#include "journal/RunJournal.h"

#include <QObject>
#include <QTimer>
#include <cstdint>

class QLabel;

namespace redox
{

class Prompter;
class TSDIAppForm;
class MainCommands;

// Wires the journal of the unsaved measurement into the main window: the
// run feeds it, a save, New, Open or the program's close takes it away, and
// at start-up a journal left by a program that did not end offers its
// measurement back. Whatever keeps the journal from being written is told
// at once: in the status bar while it lasts, and in one message.
class RecoveryJournal final : public QObject
{
    Q_OBJECT

  public:
    RecoveryJournal(TSDIAppForm &form, MainCommands &commands, Prompter &prompter,
                    const QString &configDir);
    ~RecoveryJournal() override;

    void RunStarted();
    void PointCompleted(std::int32_t index, double potential, double current);
    void RunStopped();
    // The operator moved a point of the data set.
    void PointEdited(std::int32_t index);
    // After a save: the journal goes, unless a run is still adding points.
    void DataSaved(bool running);
    // New, Open or the close: the operator has let the data go.
    void DataReplaced();

    // Offers the measurement of each journal no running program holds,
    // newest first, until one is taken back or the question is closed
    // unanswered. Only "Discard" deletes a journal.
    void OfferRecovery();

    journal::RunJournal &Journal() { return journal_; }
    // What the status bar says about the journal; empty while all is well.
    QString StatusText() const;
    // The journal's look at the setup, its health and unsaved data without
    // one; the window's timer calls it once a second.
    void Poll();

  private:
    // The setup as a data file has it, made again only when it changed.
    const QByteArray &CurrentSetup();
    journal::JournalSnapshot Snapshot();
    void Restore(const journal::JournalContents &contents);
    // A fresh journal of the data as they are, replacing the one there is.
    bool StartFromData();
    void JournalWorks();
    void JournalFails();
    void SetStatus(const QString &text);

    TSDIAppForm &form_;
    MainCommands &commands_;
    Prompter &prompter_;
    journal::RunJournal journal_;
    QTimer pollTimer_;
    // The setup is journalled again when it changes: the description is
    // followed by its change notices, so a long one is neither read nor
    // compared while nothing happens to it; the few parameter texts are
    // compared at each look.
    std::uint64_t descriptionChanges_ = 0;
    std::uint64_t setupDescription_ = 0;
    QByteArray setupParameters_;
    QByteArray setup_;
    QLabel *status_ = nullptr;
    bool failureTold_ = false;
    bool elsewhereTold_ = false;
};

} // namespace redox
