#include "journal/JournalWriter.h"

#include "journal/JournalFormat.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace redox::journal
{

namespace
{

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

JournalWriter::JournalWriter(const QString &path, std::chrono::milliseconds interval)
    : path_(path), interval_(interval)
{
    const QByteArray name = QFile::encodeName(path);
    fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd_, kMagic, std::size_t(kMagicSize))) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    thread_ = std::thread([this] { writerLoop(); });
}

JournalWriter::~JournalWriter()
{
    if (fd_ < 0)
        return;
    {
        std::lock_guard lock(mutex_);
        takeSpill();
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    ::close(fd_);
}

template <typename Encode> void JournalWriter::append(Encode encode)
{
    if (fd_ < 0)
        return;
    // The tick never waits for the lock: should the writer hold it (or have
    // been put to sleep holding it on a busy machine), the record waits in
    // the spill buffer for the next append or flush.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) {
        encode(spill_);
        return;
    }
    takeSpill();
    const std::size_t before = pending_.size();
    encode(pending_);
    appended_ += pending_.size() - before;
}

void JournalWriter::takeSpill()
{
    if (spill_.empty())
        return;
    pending_.insert(pending_.end(), spill_.begin(), spill_.end());
    appended_ += spill_.size();
    spill_.clear();
}

void JournalWriter::appendPoint(std::int32_t index, const DataPoint &point)
{
    append([&](std::vector<char> &out) { AppendPointRecord(out, index, point); });
}

void JournalWriter::appendSetup(QByteArrayView setup)
{
    append([&](std::vector<char> &out) { AppendSetupRecord(out, setup); });
}

void JournalWriter::appendPointCount(std::int32_t count)
{
    append([&](std::vector<char> &out) { AppendPointCountRecord(out, count); });
}

void JournalWriter::handOver()
{
    if (fd_ < 0)
        return;
    std::lock_guard lock(mutex_);
    takeSpill();
}

void JournalWriter::flush()
{
    if (fd_ < 0)
        return;
    std::unique_lock lock(mutex_);
    takeSpill();
    const std::uint64_t target = appended_;
    flushWanted_ = true;
    wake_.notify_one();
    written_.wait(lock, [&] { return onDisk_ >= target || !healthy_; });
}

bool JournalWriter::healthy() const
{
    std::lock_guard lock(mutex_);
    return healthy_ && fd_ >= 0;
}

void JournalWriter::writerLoop()
{
    // Two buffers change places, so neither side allocates once both have
    // grown to the size one interval needs.
    std::vector<char> writing;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, interval_, [this] { return stopping_ || flushWanted_; });
        writing.swap(pending_);
        const std::uint64_t upTo = appended_;
        const bool stop = stopping_;
        flushWanted_ = false;
        lock.unlock();

        bool ok = true;
        if (!writing.empty())
            ok = writeAll(fd_, writing.data(), writing.size()) && ::fdatasync(fd_) == 0;
        writing.clear();

        lock.lock();
        if (ok)
            onDisk_ = upTo;
        else
            healthy_ = false;
        written_.notify_all();
        if (stop)
            return;
    }
}

} // namespace redox::journal
