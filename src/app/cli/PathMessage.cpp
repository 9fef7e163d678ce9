/*
 * Builds one error line that names a file exactly once, whatever form the reason already takes.
 */
#include "app/cli/PathMessage.h"

#include <QDir>
#include <QFileInfo>

namespace redox::cli
{

QString PathMessage(const QString &path, const QString &reason)
{
    // The path as given and its native-separator spelling both count as already naming the file.
    for (const QString &named : {path, QDir::toNativeSeparators(path)})
        if (!named.isEmpty() && reason.startsWith(named))
            return reason;
    const QString name = QFileInfo(path).fileName();
    if (!name.isEmpty() && (reason.startsWith(name + u' ') || reason.startsWith(name + u':')))
        return path + reason.mid(name.size());
    return QStringLiteral("%1: %2").arg(path, reason);
}

} // namespace redox::cli
