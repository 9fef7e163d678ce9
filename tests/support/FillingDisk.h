#pragma once

#include <QFile>
#include <QString>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace redox::test
{

// A folder whose disk fills up on request: a small tmpfs mounted on it
// where the test runs as root, or a limit on the size of any file this
// process writes, which fails the writes as a full disk does (EFBIG for
// ENOSPC) and needs no root.
class FillingDisk
{
  public:
    enum class Kind { SmallTmpfs, FileSizeLimit };

    // folder must exist and be empty.
    FillingDisk(Kind kind, const QString &folder) : kind_(kind), folder_(folder)
    {
        if (kind_ == Kind::SmallTmpfs)
            ready_ = ::geteuid() == 0 && ::mount("tmpfs", pathName().constData(), "tmpfs", 0,
                                                 "size=256k") == 0;
        else
            ready_ = ::getrlimit(RLIMIT_FSIZE, &before_) == 0;
    }
    ~FillingDisk()
    {
        free();
        if (ready_ && kind_ == Kind::SmallTmpfs)
            ::umount2(pathName().constData(), MNT_DETACH);
    }
    FillingDisk(const FillingDisk &) = delete;
    FillingDisk &operator=(const FillingDisk &) = delete;

    bool ready() const { return ready_; }
    const char *name() const { return kind_ == Kind::SmallTmpfs ? "small tmpfs" : "file size limit"; }

    // Leaves room for about `room` bytes more.
    void fill(qint64 room = 8192)
    {
        if (kind_ == Kind::FileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = before_;
            limit.rlim_cur = rlim_t(room);
            limited_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
            ASSERT_TRUE(limited_);
            return;
        }
        struct statvfs s {};
        ASSERT_EQ(::statvfs(pathName().constData(), &s), 0);
        const qint64 available = qint64(s.f_bavail) * qint64(s.f_frsize);
        QFile filler(fillerPath());
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        ASSERT_EQ(filler.write(QByteArray(available - room, 'f')), available - room);
    }
    void free()
    {
        if (limited_)
            ::setrlimit(RLIMIT_FSIZE, &before_);
        limited_ = false;
        QFile::remove(fillerPath());
    }

  private:
    QByteArray pathName() const { return QFile::encodeName(folder_); }
    QString fillerPath() const { return folder_ + QStringLiteral("/filler"); }

    Kind kind_;
    QString folder_;
    bool ready_ = false;
    bool limited_ = false;
    rlimit before_{};
};

} // namespace redox::test
