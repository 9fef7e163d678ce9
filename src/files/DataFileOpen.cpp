#include "files/DataFileOpen.h"

#include "common/TextFile.h"

#include <QFileInfo>

namespace redox
{

std::optional<QString> NotADataFileReason(const QByteArray &bytes, const QStringList &lines)
{
    if (bytes.contains('\0'))
        return QStringLiteral("it holds binary data, not text");
    for (const QString &section :
         {QStringLiteral("[Setup]"), QStringLiteral("[Info]"), QStringLiteral("[Data]")}) {
        if (lines.contains(section))
            return std::nullopt;
    }
    return QStringLiteral("it has no [Setup], [Info] or [Data] section");
}

bool ReadDataFileLines(const QString &path, QStringList &lines, QString *error)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    QStringList read = SplitLines(DecodeText(bytes));
    if (const auto reason = NotADataFileReason(bytes, read)) {
        if (error)
            *error = QStringLiteral("%1 is not a data file: %2.")
                         .arg(QFileInfo(path).fileName(), *reason);
        return false;
    }
    lines = std::move(read);
    return true;
}

} // namespace redox
