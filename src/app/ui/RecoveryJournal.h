#pragma once

#include "journal/JournalReader.h"
#include "journal/RunJournal.h"

#include <QObject>
#include <QTimer>
#include <cstdint>

namespace redox
{

class Prompter;
class TSDIAppForm;
class Workbench;

// Wires the journal of the unsaved measurement into the main window: the
// run feeds it, a save, New, Open or the program's close takes it away, and
// at start-up a journal left by a program that did not end offers its
// measurement back.
class RecoveryJournal final : public QObject
{
    Q_OBJECT

  public:
    RecoveryJournal(TSDIAppForm &form, Workbench &bench, Prompter &prompter,
                    const QString &configDir);
    ~RecoveryJournal() override;

    void RunStarted();
    void PointCompleted(std::int32_t index, double potential, double current);
    void RunStopped();
    // After a save: the journal goes, unless a run is still adding points.
    void DataSaved(bool running);
    // New, Open or the close: the operator has let the data go.
    void DataReplaced();

    // Offers the measurement of each journal no running program holds,
    // newest first, until one is taken back.
    void OfferRecovery();

    journal::RunJournal &Journal() { return journal_; }

  private:
    QByteArray CurrentSetup() const;
    void Restore(const journal::JournalContents &contents);

    TSDIAppForm &form_;
    Workbench &bench_;
    Prompter &prompter_;
    QString configDir_;
    journal::RunJournal journal_;
    // The description and parameters may change after the run started; they
    // are journalled again when they do, looked at once a second.
    QTimer setupTimer_;
};

} // namespace redox
