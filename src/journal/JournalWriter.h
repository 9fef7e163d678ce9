#pragma once

#include "measurement/DataSet.h"

#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace redox::journal
{

// Appends records to a journal file from a thread of its own, so the run's
// tick never waits for the disk: the tick only copies a record into a
// buffer under a short lock; the writer takes the buffer at least every
// `interval`, appends it to the file and flushes it to the disk
// (fdatasync), so a crash or a power cut loses at most what one interval
// gathered. The file is locked (flock) while it is written, which tells a
// second program running at the same time that this journal is no orphan.
// The file is made under a temporary name, locked and given its first line
// before it takes its journal name, and that name is one no file has: a
// journal of another program is never opened for writing, let alone cut.
class JournalWriter
{
  public:
    static constexpr std::chrono::milliseconds kDefaultInterval{250};

    // Creates the file with the journal's first line, named `path` or, when
    // that name is taken, its next free variant ("name-2.journal", ...).
    // isOpen() says whether that worked, error() why not.
    explicit JournalWriter(const QString &path,
                           std::chrono::milliseconds interval = kDefaultInterval);
    // Writes what is pending and closes the file; the file stays.
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The name the journal got.
    const QString &path() const { return path_; }
    // Why the file could not be made, or the last write or flush failed.
    QString error() const;
    // Bytes appended so far, whether written yet or not.
    std::uint64_t size() const;

    // The appends and flush come from one thread, the run's.
    void appendPoint(std::int32_t index, const DataPoint &point);
    void appendSetup(QByteArrayView setup);
    void appendPointCount(std::int32_t count);
    void appendFlags(std::int32_t index, std::uint32_t flags, double mostLateStep);
    void appendEdit(std::int32_t index, const DataPoint &point);

    // Hands records left in the spill buffer to the writer; for a caller
    // outside the tick, which may wait for the lock.
    void handOver();
    // Returns once everything appended so far is on the disk.
    void flush();
    // False once a write or flush has failed (a full disk): the journal then
    // holds only what came before.
    bool healthy() const;

  private:
    bool create(const QString &wanted);
    void writerLoop();
    template <typename Encode> void append(Encode encode);
    void takeSpill(); // with the lock held

    QString path_;
    std::chrono::milliseconds interval_;
    int fd_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<char> pending_;
    std::vector<char> spill_;    // the appending thread's only, records the lock was busy for
    std::uint64_t appended_ = 0; // bytes handed to append so far
    std::uint64_t onDisk_ = 0;   // of those, bytes written and flushed
    bool flushWanted_ = false;
    bool stopping_ = false;
    bool healthy_ = true;
    int errno_ = 0;
    std::thread thread_;
};

} // namespace redox::journal
