/*
 * Runs the export and copy commands for a figure. ExportFigureAsked shows GraphExportDialog and
 * writes the accepted choices back into the caller's `choices`. It then asks the prompter for a
 * file name and passes the figure, built from the chosen titles, to ExportFigure; a failure is
 * reported as an error message. CopyFigure puts one figure on the clipboard in three forms: a
 * picture sized by CopiedPictureSize, plus SVG and PDF bytes at the requested size.
 */
#include "graph/ui/FigureCommands.h"

#include "common/ui/Prompter.h"
#include "graph/ui/GraphExportDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>

namespace redox
{

bool ExportFigureAsked(Prompter &prompter, QWidget *parent, const QString &folder,
                       FigureExportChoices &choices,
                       const std::function<Figure(const FigureTitles &)> &figure)
{
    GraphExportDialog dialog(choices, parent);
    if (prompter.exec(dialog) != QDialog::Accepted)
        return false;
    // The accepted choices are stored before the file dialog opens, so they are kept even if the
    // file dialog is then cancelled.
    choices = dialog.Choices();
    const QStringList filters = {QStringLiteral("PNG Picture (*.png)"),
                                 QStringLiteral("SVG Drawing (*.svg)"),
                                 QStringLiteral("PDF Drawing (*.pdf)")};
    // The code uses the same number for the filter index and the FigureFormat value, so the chosen
    // format preselects its filter, and the filter the user leaves selected comes back through the
    // same int.
    int filter = int(choices.Format);
    std::optional<QString> path =
        prompter.saveFileName(QStringLiteral("Export graph"), folder, filters, &filter);
    if (!path)
        return false;
    std::optional<FigureFormat> format = FigureFormatOf(*path);
    if (!format) {
        // A name without a recognised suffix takes the format of the selected filter, clamped to
        // the three filters, and gets that format's suffix appended.
        format = FigureFormat(std::clamp(filter, 0, 2));
        *path += u'.' + FigureSuffix(*format);
    }
    QString error;
    if (ExportFigure(*path, *format, figure(choices.Titles), choices.Size, &error))
        return true;
    prompter.message(Prompter::Icon::Error, QStringLiteral("Export graph"),
                     QStringLiteral("The graph could not be exported.\n") + error, Prompter::Ok);
    return false;
}

FigureSize CopiedPictureSize(const FigureSize &size)
{
    constexpr int kCopiedSide = 4000;
    FigureSize copied = size;
    const QSizeF mm = size.Millimetres();
    // The longest side is scaled to about 4000 pixels. A 160 x 120 mm figure gives 4000 * 25.4 /
    // 160 = 635 dpi, which is clamped down to 300. A figure 1000 mm wide gives 101 dpi, which is
    // kept unless it is below kLeastFigureDpi.
    copied.Dpi = std::clamp(int(kCopiedSide * 25.4 / std::max(mm.width(), mm.height())),
                            kLeastFigureDpi, 300);
    return copied;
}

void CopyFigure(const Figure &figure, const FigureSize &size)
{
    // The clipboard takes ownership of the QMimeData given to setMimeData, so it is created with
    // new and not deleted here.
    auto *mime = new QMimeData;
    mime->setImageData(FigureImage(figure, CopiedPictureSize(size)));
    mime->setData(QStringLiteral("image/svg+xml"), FigureSvgBytes(figure, size));
    mime->setData(QStringLiteral("application/pdf"), FigurePdfBytes(figure, size));
    QApplication::clipboard()->setMimeData(mime);
}

} // namespace redox
