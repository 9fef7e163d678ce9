/*
 * Keeps one journal writer for the unsaved measurement and turns run events into its records.
 * Begin deletes the previous journal before starting anew. Rewrite builds a complete fresh
 * journal, flushes it and checks its health before deleting the old one and any adopted one.
 * Point, Setup and Bloated rely on points_, setup_ and mostLateStep_ mirroring what the journal
 * holds.
 */
#include "journal/RunJournal.h"

#include "journal/JournalFiles.h"
#include "journal/JournalFormat.h"
#include "journal/JournalReader.h"

#include <QDir>
#include <QFileInfo>

namespace redox::journal
{

RunJournal::RunJournal(QStringList folders, qint64 processId, std::chrono::milliseconds interval)
    : folders_(std::move(folders)), processId_(processId), interval_(interval)
{
}

RunJournal::~RunJournal() = default;

// Folders are tried in order, each made if absent. The first writer that opens wins and clears
// problem_; when none does, problem_ joins every folder's reason with "; " and null comes back.
std::unique_ptr<JournalWriter> RunJournal::create()
{
    QStringList problems;
    for (const QString &folder : folders_) {
        QDir().mkpath(folder);
        auto writer = std::make_unique<JournalWriter>(JournalPathFor(folder, processId_), interval_);
        if (writer->isOpen()) {
            problem_.clear();
            return writer;
        }
        problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), writer->error());
    }
    problem_ = problems.join(QStringLiteral("; "));
    return nullptr;
}

void RunJournal::remove(std::unique_ptr<JournalWriter> writer)
{
    if (!writer)
        return;
    // The path is read first, since the reset destroys the writer.
    const QString path = writer->path();
    writer.reset(); // closed, so its own lock no longer keeps it
    RemoveJournal(path);
}

bool RunJournal::Begin(const QByteArray &setup)
{
    // Unlike Rewrite, the old journal goes before a new one exists; when create fails, writer_
    // stays null and Active() is false.
    remove(std::move(writer_));
    writer_ = create();
    if (!writer_)
        return false;
    setup_ = setup;
    points_ = 0;
    mostLateStep_ = 0;
    writer_->appendSetup(setup_);
    return true;
}

bool RunJournal::Rewrite(const JournalSnapshot &snapshot)
{
    std::unique_ptr<JournalWriter> fresh = create();
    if (!fresh)
        return false;
    fresh->appendSetup(snapshot.Setup);
    for (std::size_t i = 0; i < snapshot.Points.size(); ++i) {
        fresh->appendPoint(std::int32_t(i), snapshot.Points[i]);
        const bool last = i + 1 == snapshot.Points.size();
        // Flags may be shorter than Points; missing bits count as 0. The last point also carries
        // MostLateStep: three unflagged points with MostLateStep 0.2 yield one flags record, at
        // slot 2.
        const std::uint32_t flags = i < snapshot.Flags.size() ? snapshot.Flags[i] : 0;
        if (flags != 0 || (last && snapshot.MostLateStep != 0))
            fresh->appendFlags(std::int32_t(i), flags, snapshot.MostLateStep);
    }
    if (snapshot.PointCount)
        fresh->appendPointCount(*snapshot.PointCount);
    // Waits until everything is on the disk or the writer fails; only then is the old journal
    // removed, so a failure leaves it in place.
    fresh->flush();
    if (!fresh->healthy()) {
        problem_ = fresh->error();
        remove(std::move(fresh));
        return false;
    }
    remove(std::move(writer_));
    writer_ = std::move(fresh);
    setup_ = snapshot.Setup;
    points_ = snapshot.Points.size();
    mostLateStep_ = snapshot.MostLateStep;
    if (!adopted_.isEmpty()) {
        RemoveJournal(adopted_);
        adopted_.clear();
    }
    return true;
}

void RunJournal::Adopt(const QString &path)
{
    adopted_ = path;
}

void RunJournal::Point(std::int32_t index, const DataPoint &point, std::uint32_t flags,
                       double mostLateStep)
{
    if (!writer_)
        return;
    // The point record precedes its flags record, so the reader finds the slot already filled.
    writer_->appendPoint(index, point);
    ++points_;
    if (flags != 0 || mostLateStep != mostLateStep_)
        writer_->appendFlags(index, flags, mostLateStep);
    mostLateStep_ = mostLateStep;
}

void RunJournal::Edit(std::int32_t index, const DataPoint &point)
{
    if (writer_)
        writer_->appendEdit(index, point);
}

void RunJournal::Setup(const QByteArray &setup)
{
    // The same bytes handed in again are known without reading them.
    if (!writer_ || setup.isSharedWith(setup_) || setup == setup_)
        return;
    setup_ = setup;
    writer_->appendSetup(setup_);
}

void RunJournal::Ended(std::int32_t pointCount)
{
    if (writer_)
        writer_->appendPointCount(pointCount);
}

void RunJournal::Discard()
{
    remove(std::move(writer_));
    if (!adopted_.isEmpty()) {
        RemoveJournal(adopted_);
        adopted_.clear();
    }
    setup_.clear();
}

bool RunJournal::Bloated() const
{
    // A fresh journal is estimated at 54 bytes per point (29 for the point record plus 25 for a
    // flags record) plus the setup. At one million points that is about 54 MB, so Bloated needs
    // more than 108 MB.
    const std::uint64_t fresh =
        std::uint64_t(setup_.size()) + points_ * std::uint64_t(kPointRecordSize + kRecordOverhead + kFlagsPayload);
    return Size() > std::uint64_t(kMaxJournalBytes / 4) && Size() > 2 * fresh;
}

QString RunJournal::Folder() const
{
    return writer_ ? QFileInfo(writer_->path()).absolutePath() : QString();
}

void RunJournal::HandOver()
{
    if (writer_)
        writer_->handOver();
}

void RunJournal::Flush()
{
    if (writer_)
        writer_->flush();
}

} // namespace redox::journal
