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
class JournalWriter
{
  public:
    static constexpr std::chrono::milliseconds kDefaultInterval{250};

    // Creates the file (replacing one of that name) with the journal's first
    // line. isOpen() says whether that worked; the journal of a run that
    // cannot have one is simply not kept.
    explicit JournalWriter(const QString &path,
                           std::chrono::milliseconds interval = kDefaultInterval);
    // Writes what is pending and closes the file; the file stays.
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString &path() const { return path_; }

    // The appends and flush come from one thread, the run's.
    void appendPoint(std::int32_t index, const DataPoint &point);
    void appendSetup(QByteArrayView setup);
    void appendPointCount(std::int32_t count);

    // Hands records left in the spill buffer to the writer; for a caller
    // outside the tick, which may wait for the lock.
    void handOver();
    // Returns once everything appended so far is on the disk.
    void flush();
    // False once a write or flush has failed (a full disk): the journal then
    // holds only what came before.
    bool healthy() const;

  private:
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
    std::thread thread_;
};

} // namespace redox::journal
