/*
 * Falls back to columns the operator chooses when the normal load refuses a file. Asking needs a
 * refusal with a reason, bytes that can be read again, and a column question found in them. A
 * choice remembered for the same question skips the dialog. A choice is remembered only after it
 * has read the file.
 */
#include "files/ui/ChoosingColumns.h"

#include "common/TextFile.h"
#include "common/ui/Prompter.h"
#include "files/DataFileLoad.h"
#include "files/DataFileOpen.h"
#include "files/ui/ColumnChoiceDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace redox
{

bool LoadDataFileChoosingColumns(const QString &path, LoadedDataFile &file, QString *error,
                                 const ProgressCallback &progress, Prompter &prompter,
                                 const QString &settingsPath)
{
    QString refusal;
    if (LoadDataFile(path, file, &refusal, progress))
        return true;
    if (error)
        *error = refusal;
    QByteArray bytes;
    // An empty refusal, as from a cancelled load, ends here without asking. *error already holds
    // the refusal.
    if (refusal.isEmpty() || !ReadFileBytes(path, bytes, nullptr, {}, kMaxDataFileBytes))
        return false;
    const std::optional<ColumnQuestion> question = ColumnsToChoose(bytes);
    if (!question)
        return false;
    const QString name = QFileInfo(path).fileName();
    QSettings settings(
        QFileInfo(settingsPath).absoluteDir().filePath(QStringLiteral("Column choices.ini")),
        QSettings::IniFormat);
    std::optional<ChosenColumns> choice = RememberedChoice(settings, *question);
    if (!choice) {
        ColumnChoiceDialog dialog(name, *question, ChosenColumns{});
        if (prompter.exec(dialog) != QDialog::Accepted) {
            // A cancelled choice clears the earlier refusal, so the caller treats it as a
            // cancelled load and reports no error.
            if (error)
                error->clear();
            return false;
        }
        choice = dialog.Choice();
    }
    // A choice that fails to read the file is not remembered, so the same headings will be asked
    // about again.
    if (!ReadChosenColumns(bytes, name, *choice, file, error))
        return false;
    RememberChoice(settings, *question, *choice);
    return true;
}

} // namespace redox
