#include "journal/JournalWriter.h"

#include "journal/JournalFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

QString variantOf(const QString &path, int variant)
{
    if (variant <= 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.dir().filePath(info.completeBaseName() + u'-' + QString::number(variant) + suffix);
}

// Gives the file at `from` the name `to` unless a file has it already.
int nameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that kind of rename: a hard link is as safe.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

JournalWriter::JournalWriter(const QString &path, std::chrono::milliseconds interval)
    : path_(path), interval_(interval)
{
    if (!create(path)) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        healthy_ = false;
        return;
    }
    thread_ = std::thread([this] { writerLoop(); });
}

bool JournalWriter::create(const QString &wanted)
{
    const QFileInfo info(wanted);
    const QByteArray temporary = QFile::encodeName(
        info.dir().filePath(QStringLiteral(".%1.%2.new")
                                .arg(info.fileName())
                                .arg(QRandomGenerator::global()->generate64(), 0, 36)));
    fd_ = ::open(temporary.constData(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        errno_ = errno;
        return false;
    }
    const auto fail = [&] {
        errno_ = errno_ ? errno_ : errno;
        ::unlink(temporary.constData());
        return false;
    };
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd_, kMagic, std::size_t(kMagicSize)) ||
        ::fdatasync(fd_) != 0)
        return fail();
    for (int variant = 1; variant <= 1000; ++variant) {
        const QString name = variantOf(wanted, variant);
        const int error = nameWithoutReplacing(temporary, QFile::encodeName(name));
        if (error == 0) {
            path_ = name;
            return true;
        }
        if (error != EEXIST) {
            errno_ = error;
            return fail();
        }
    }
    errno_ = EEXIST;
    return fail();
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

void JournalWriter::appendFlags(std::int32_t index, std::uint32_t flags, double mostLateStep)
{
    append([&](std::vector<char> &out) { AppendFlagsRecord(out, index, flags, mostLateStep); });
}

void JournalWriter::appendEdit(std::int32_t index, const DataPoint &point)
{
    append([&](std::vector<char> &out) { AppendEditRecord(out, index, point); });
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

QString JournalWriter::error() const
{
    std::lock_guard lock(mutex_);
    return errno_ ? QString::fromLocal8Bit(std::strerror(errno_)) : QString();
}

std::uint64_t JournalWriter::size() const
{
    std::lock_guard lock(mutex_);
    return std::uint64_t(kMagicSize) + appended_ + spill_.size();
}

void JournalWriter::writerLoop()
{
    // Two buffers change places, so neither side allocates once both have
    // grown to the size one interval needs.
    std::vector<char> writing;
    bool failed = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, interval_, [this] { return stopping_ || flushWanted_; });
        writing.swap(pending_);
        const std::uint64_t upTo = appended_;
        const bool stop = stopping_;
        flushWanted_ = false;
        lock.unlock();

        // After a failed write the file has a gap or a torn record where the
        // lost bytes belong: nothing more goes into it, as records after a
        // gap could not be read back in order. The journal's owner starts a
        // fresh one instead.
        bool ok = !failed;
        if (ok && !writing.empty())
            ok = writeAll(fd_, writing.data(), writing.size()) && ::fdatasync(fd_) == 0;
        const int error = ok ? 0 : errno;
        writing.clear();

        lock.lock();
        if (ok) {
            onDisk_ = upTo;
        } else if (!failed) {
            failed = true;
            healthy_ = false;
            errno_ = error ? error : EIO;
        }
        written_.notify_all();
        if (stop)
            return;
    }
}

} // namespace redox::journal
