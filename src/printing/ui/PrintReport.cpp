/*
 * Runs the print command. The page setup dialog is shown with its preview using the current
 * section choice. The report then goes to the chosen printer or, for PDF output, to a file picked
 * in a save dialog. Both paths show the progress box while drawing. They end in Failed, which
 * shows the error and returns it, or in Printed, which carries the curve's filtered current.
 */
#include "printing/ui/PrintReport.h"

#include "printing/ReportPages.h"
#include "printing/ReportPdf.h"

#include "common/ui/Prompter.h"
#include "printing/ui/ReportPreview.h"
#include "printing/ui/TPage.h"
#include "printing/ui/TPrintBox1.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace redox
{

namespace
{

// Hides the progress box however the printout ends.
class BoxShown
{
  public:
    explicit BoxShown(TPrintBox1 &box) : box_(box)
    {
        box_.SetStatus(QStringLiteral("Data printing..."));
        box_.ShowBox();
    }
    // Hides the box on every exit, including the early failure returns inside the drawing blocks.
    ~BoxShown() { box_.hide(); }
    BoxShown(const BoxShown &) = delete;
    BoxShown &operator=(const BoxShown &) = delete;

  private:
    TPrintBox1 &box_;
};

PrintResult Failed(Prompter &prompter, const QString &error)
{
    prompter.message(Prompter::Icon::Error, QStringLiteral("Cyclic voltammetry"), error,
                     Prompter::Ok);
    PrintResult result;
    result.Error = error;
    return result;
}

PrintResult Printed(const ReportData &data, const ReportOutcome &outcome)
{
    PrintResult result;
    result.Printed = true;
    // FilteredCurrent stays empty when the data have no points.
    if (!data.Points.empty())
        result.FilteredCurrent = outcome.FilteredCurrent;
    return result;
}

// The whole page is made first and written only when complete, so a failed
// printout never leaves half a file in place of an earlier report.
PrintResult PrintToPdf(const ReportData &data, const ReportStyle &style, QPrinter &printer,
                       const QString &fileName, TPrintBox1 &box, Prompter &prompter)
{
    ReportPdfResult written;
    {
        BoxShown shown(box);
        // The printer's page layout supplies the sheet size and orientation, and the box also
        // receives progress.
        written = WriteReportPdfFile(fileName, data, style, printer.pageLayout(), &box);
    }
    // The box's scope has already ended here, so it is hidden before any error box appears.
    if (!written.Written)
        return Failed(prompter, written.Error);
    return Printed(data, written.Outcome);
}

PrintResult PrintToPrinter(const ReportData &data, const ReportStyle &style, QPrinter &printer,
                           TPrintBox1 &box, Prompter &prompter)
{
    const QString name = printer.printerName();
    // An unknown printer name fails before any document is started.
    if (QPrinterInfo::printerInfo(name).isNull())
        return Failed(prompter, QStringLiteral("The printer \"%1\" is not available.").arg(name));
    printer.setDocName(data.Caption);
    ReportOutcome outcome;
    {
        BoxShown shown(box);
        QPainter painter;
        if (!painter.begin(&printer))
            return Failed(
                prompter,
                QStringLiteral("The printer \"%1\" could not start the document.").arg(name));
        outcome = DrawReportPages(painter, printer, data, style, &box);
        const bool ended = painter.end();
        // Even if the painter ended normally, a printer left in the error or aborted state counts
        // as a failure.
        if (!ended || printer.printerState() == QPrinter::Error ||
            printer.printerState() == QPrinter::Aborted)
            return Failed(
                prompter,
                QStringLiteral("The printer \"%1\" did not accept the report.").arg(name));
    }
    return Printed(data, outcome);
}

} // namespace

PrintResult PrintReport(const ReportData &available, TPage &page, TPrintBox1 &box,
                        Prompter &prompter)
{
    ReportData data = available;
    // The choice is read from the page each time, because the check boxes can change while the
    // dialog is open.
    const auto choose = [&] { data.Sections = ChosenSections(available.Sections, page.Sections()); };
    // The preview shows these contents while the page setup is open.
    const QMetaObject::Connection preview = QObject::connect(
        page.PreviewButton, &QPushButton::clicked, &page,
        [&] {
            choose();
            ShowReportPreview(data, page, prompter);
        });
    const int answer = prompter.exec(page);
    // The connection is removed once the dialog closes, because its lambda refers to locals of
    // this call.
    QObject::disconnect(preview);
    if (answer != QDialog::Accepted)
        return {};
    choose();
    QPrinter &printer = page.Printer();
    const ReportStyle style = page.Style();

    if (printer.outputFormat() != QPrinter::PdfFormat)
        return PrintToPrinter(data, style, printer, box, prompter);

    const auto chosen =
        prompter.saveFileName(QStringLiteral("Print report to file"), printer.outputFileName(),
                              {QStringLiteral("PDF files (*.pdf)")}, nullptr);
    // A cancelled save dialog or an empty name returns without an error, just like a cancelled
    // page setup.
    if (!chosen || chosen->isEmpty())
        return {};
    QString fileName = *chosen;
    // A name with no suffix gets ".pdf", so "report" becomes "report.pdf"; "report.txt" is left as
    // it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    printer.setOutputFileName(fileName);
    // Refreshes the page, so the printer label now shows the chosen file name.
    page.Panel1Click();
    return PrintToPdf(data, style, printer, fileName, box, prompter);
}

} // namespace redox
