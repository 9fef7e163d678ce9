#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace redox::test
{

// A file's bytes as the tests compare them; a file that cannot be read gives
// a text no file written here holds.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// Puts bytes into a file past the program's own writers.
inline bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace redox::test
