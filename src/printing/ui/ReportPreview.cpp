#include "printing/ui/ReportPreview.h"

#include "common/ui/Prompter.h"
#include "printing/ReportPages.h"
#include "printing/ReportPdf.h"
#include "printing/ui/TPage.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace redox
{

void ShowReportPreview(const ReportData &data, TPage &page, Prompter &prompter)
{
    page.Panel1Click(); // the printer takes the orientation shown
    const ReportStyle style = page.Style();
    QPrintPreviewDialog preview(&page.Printer(), &page);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    preview.setWindowTitle(QStringLiteral("Print preview"));
    // The preview's own print and page setup would bypass the page setup
    // and the safe writing of a report file.
    for (QAction *action : preview.findChildren<QAction *>()) {
        const QString text = action->text().remove(u'&');
        if (text == QLatin1String("Print") || text == QLatin1String("Page setup"))
            action->setVisible(false);
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter *printer) {
                         QPainter painter(printer);
                         DrawReportPages(painter, *printer, data, style);
                     });
    // A report file is laid out at its own resolution whatever the printer's
    // (see ReportPdfResolution); the preview of one shows it so.
    QPrinter &printer = page.Printer();
    const int resolution = printer.resolution();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setResolution(ReportPdfResolution);
    prompter.exec(preview);
    printer.setResolution(resolution);
}

} // namespace redox
