#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace redox::test
{

// A file system of 64 KiB of its own, so that a save really meets a full
// disk. Mounting needs root; elsewhere the injected short writes of the
// tests stand in for it.
class SmallDisk
{
  public:
    SmallDisk()
    {
        if (::geteuid() != 0)
            return;
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString filePath(const char *name) const { return dir_.filePath(QLatin1String(name)); }
    QString path() const { return dir_.path(); }

    // Fills the disk up to `free` bytes.
    bool leaveFree(qint64 free)
    {
        struct statvfs s {
        };
        if (::statvfs(QFile::encodeName(dir_.path()).constData(), &s) != 0)
            return false;
        const qint64 available = qint64(s.f_bavail) * qint64(s.f_frsize);
        if (available < free)
            return false;
        QFile filler(filePath("filler"));
        const QByteArray bytes(available - free, 'f');
        return filler.open(QIODevice::WriteOnly) && filler.write(bytes) == bytes.size();
    }

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace redox::test
