/*
 * Carries each Prompter request to the matching Qt dialog, shown over parent_, and turns its
 * answer into the interface's terms. A cancelled file, colour or font dialog becomes an empty
 * optional. Message buttons travel in as bit flags and come back as one flag. A file dialog's
 * filter is passed in and reported back as an index into the list rather than as text. Progress
 * goes to ShowFileProgress, so a load or save gets its delayed, cancellable bar.
 */
#include "common/ui/Prompter.h"

#include "common/ui/ProgressDialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace redox {

Prompter::Button QtPrompter::message(Icon icon, const QString &title, const QString &text,
                                     int buttons)
{
    QMessageBox box(parent_);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(title);
    box.setText(text);
    // Each bit of `buttons` adds its button; for example, Yes | No (6) gives a Yes/No box. A box
    // asked for with no known bit still gets Ok, so that it can be closed.
    QMessageBox::StandardButtons standard;
    if (buttons & Ok) standard |= QMessageBox::Ok;
    if (buttons & Yes) standard |= QMessageBox::Yes;
    if (buttons & No) standard |= QMessageBox::No;
    if (buttons & Cancel) standard |= QMessageBox::Cancel;
    if (buttons & Discard) standard |= QMessageBox::Discard;
    if (!standard) standard = QMessageBox::Ok;
    box.setStandardButtons(standard);
    switch (box.exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Cancel: return Cancel;
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Discard: return Discard;
    // Any other result, as when the box is closed without pressing a button, is taken as Cancel if
    // one was offered, otherwise as Ok.
    default: return (buttons & Cancel) ? Cancel : Ok;
    }
}

namespace {

// The dialog opens on the filter given, and tells which one was chosen.
QString initialFilter(const QStringList &filters, const int *selectedFilter)
{
    // A null pointer or an index outside the list gives an empty filter, which leaves the dialog
    // on its own default.
    return selectedFilter && *selectedFilter >= 0 && *selectedFilter < filters.size()
               ? filters[*selectedFilter]
               : QString();
}

void reportFilter(const QStringList &filters, const QString &chosen, int *selectedFilter)
{
    // indexOf gives -1 for a filter not in the list, and that is reported as 0. For filters {"CSV
    // (*.csv)", "All (*)"} with "All (*)" chosen, *selectedFilter becomes 1.
    if (selectedFilter)
        *selectedFilter = int(std::max<qsizetype>(0, filters.indexOf(chosen)));
}

} // namespace

std::optional<QString> QtPrompter::openFileName(const QString &caption, const QString &dir,
                                                const QStringList &filters, int *selectedFilter)
{
    QString chosen = initialFilter(filters, selectedFilter);
    const QString name =
        QFileDialog::getOpenFileName(parent_, caption, dir, filters.join(";;"), &chosen);
    // An empty name is the dialog's cancel, and *selectedFilter is then left as it was.
    if (name.isEmpty())
        return std::nullopt;
    reportFilter(filters, chosen, selectedFilter);
    return name;
}

QStringList QtPrompter::openFileNames(const QString &caption, const QString &dir,
                                      const QStringList &filters)
{
    return QFileDialog::getOpenFileNames(parent_, caption, dir, filters.join(";;"));
}

std::optional<QString> QtPrompter::saveFileName(const QString &caption, const QString &dir,
                                                const QStringList &filters, int *selectedFilter)
{
    QString chosen = initialFilter(filters, selectedFilter);
    const QString name =
        QFileDialog::getSaveFileName(parent_, caption, dir, filters.join(";;"), &chosen);
    if (name.isEmpty())
        return std::nullopt;
    reportFilter(filters, chosen, selectedFilter);
    return name;
}

std::optional<QColor> QtPrompter::color(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent_);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtPrompter::font(const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent_);
    if (!ok)
        return std::nullopt;
    return f;
}

bool QtPrompter::printerSetup(QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

int QtPrompter::exec(QDialog &dialog)
{
    return dialog.exec();
}

ProgressCallback QtPrompter::progress(const QString &label)
{
    return ShowFileProgress(parent_, label);
}

} // namespace redox
