#include "common/InstanceNumber.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace redox
{

InstanceNumber::InstanceNumber(const QString &folder)
{
    const QDir dir(folder);
    for (int n = 1; n <= Most; ++n) {
        auto lock = std::make_unique<QLockFile>(
            dir.filePath(QStringLiteral("redoxlab-instance-%1.lock").arg(n)));
        // A lock is stale only when its process has gone, never by its age:
        // a program may run for weeks.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            number_ = n;
            return;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return; // the folder cannot hold locks at all
    }
    number_ = Most;
}

InstanceNumber::~InstanceNumber() = default;

QString InstanceLockDir()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace redox
