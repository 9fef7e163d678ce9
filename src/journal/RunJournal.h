#pragma once

#include "journal/JournalWriter.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace redox::journal
{

// Keeps the journal of the measurement in memory while it is unsaved: a run
// begins a fresh one, every completed point and a changed setup or
// description go into it, and it goes away when the data are saved,
// replaced or given up by the operator. A run that merely ends keeps it:
// its points are still unsaved.
class RunJournal
{
  public:
    explicit RunJournal(QString path,
                        std::chrono::milliseconds interval = JournalWriter::kDefaultInterval);
    ~RunJournal();

    // A new measurement: the journal starts over with this setup (the lines
    // of a data file up to "[Data]").
    void Begin(const QByteArray &setup);
    void Point(std::int32_t index, const DataPoint &point);
    // Appended only when it differs from the setup journalled last. Called
    // about once a second, outside the run's tick.
    void Setup(const QByteArray &setup);
    void Ended(std::int32_t pointCount);
    // Saved, replaced or given up: the journal file goes.
    void Discard();

    bool Active() const { return writer_ != nullptr; }
    const QString &Path() const { return path_; }
    // Waits until everything so far is on the disk.
    void Flush();

  private:
    QString path_;
    std::chrono::milliseconds interval_;
    std::unique_ptr<JournalWriter> writer_;
    QByteArray setup_;
};

} // namespace redox::journal
