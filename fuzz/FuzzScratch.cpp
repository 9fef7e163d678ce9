/*
 * Keeps one temporary folder, created on the first call and removed at exit, and writes each input
 * into it whole, aborting through FUZZ_CHECK when that fails.
 */
#include "FuzzCheck.h"

#include <QFile>
#include <QTemporaryDir>

namespace redox::fuzz
{

QString ScratchFolder()
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    return folder.path() + u'/';
}

QString WriteScratchFile(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = ScratchFolder() + name;
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    return path;
}

} // namespace redox::fuzz
