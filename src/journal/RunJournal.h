#pragma once

#include "journal/JournalWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace redox::journal
{

// Everything a fresh journal of a measurement starts with.
struct JournalSnapshot {
    QByteArray Setup; // the lines of a data file up to "[Data]"
    std::span<const DataPoint> Points;
    std::span<const std::uint8_t> Flags; // PointFlag bits, one per point (or fewer)
    double MostLateStep = 0;
    std::optional<std::int32_t> PointCount; // once the run has ended
};

// Keeps the journal of the measurement in memory while it is unsaved: a run
// begins a fresh one, every completed point, its flags, an edited point and
// a changed setup or description go into it, and it goes away when the data
// are saved, replaced or given up by the operator. A run that merely ends
// keeps it: its points are still unsaved.
//
// The journal is kept in the first of `folders` that takes it. A journal is
// never deleted before the one that replaces it is complete on the disk.
class RunJournal
{
  public:
    explicit RunJournal(QStringList folders, qint64 processId,
                        std::chrono::milliseconds interval = JournalWriter::kDefaultInterval);
    ~RunJournal();

    // A new measurement: the journal starts over with this setup (the lines
    // of a data file up to "[Data]"). False when no folder takes it.
    bool Begin(const QByteArray &setup);
    // Starts a fresh journal holding all of `snapshot` and, once it is on
    // the disk, deletes the one it replaces (and an adopted one). When the
    // fresh one cannot be written, the one before stays. False then.
    bool Rewrite(const JournalSnapshot &snapshot);
    // The journal of another program whose measurement this one took over:
    // it goes once this program's journal holds the measurement.
    void Adopt(const QString &path);

    // flags: the point's PointFlag bits; mostLateStep: the measurement's
    // latest step so far. A record for them only when there are flags or
    // the latest step changed.
    void Point(std::int32_t index, const DataPoint &point, std::uint32_t flags = 0,
               double mostLateStep = 0);
    void Edit(std::int32_t index, const DataPoint &point);
    // Appended only when it differs from the setup journalled last.
    void Setup(const QByteArray &setup);
    void Ended(std::int32_t pointCount);
    // Saved, replaced or given up: the journal file goes.
    void Discard();

    bool Active() const { return writer_ != nullptr; }
    // False once a write failed: the journal then holds only what came
    // before, and wants a Rewrite.
    bool Healthy() const { return writer_ && writer_->healthy(); }
    // Why the last Begin or Rewrite found no folder, or a write failed.
    const QString &Problem() const { return problem_; }
    QString Path() const { return writer_ ? writer_->path() : QString(); }
    // The folder the journal is in, empty without one.
    QString Folder() const;
    const QStringList &Folders() const { return folders_; }
    std::uint64_t Size() const { return writer_ ? writer_->size() : 0; }
    // Grown far beyond what a fresh journal of the same measurement would
    // take (a long description journalled again at every change): wants a
    // Rewrite before it nears what a reader takes.
    bool Bloated() const;

    // Hands records the tick left in the spill buffer to the writer.
    void HandOver();
    // Waits until everything so far is on the disk.
    void Flush();

  private:
    std::unique_ptr<JournalWriter> create();
    void remove(std::unique_ptr<JournalWriter> writer);

    QStringList folders_;
    qint64 processId_;
    std::chrono::milliseconds interval_;
    std::unique_ptr<JournalWriter> writer_;
    QByteArray setup_;
    std::uint64_t points_ = 0; // point records in the journal
    double mostLateStep_ = 0;  // as journalled last
    QString adopted_;
    QString problem_;
};

} // namespace redox::journal
