/*
 * Paints the report into a PDF held in memory and checks that the bytes form a finished document.
 * Only then does it hand them to WriteFileAtomic, so a failure while painting never reaches the
 * target file.
 */
#include "printing/ReportPdf.h"

#include "printing/ReportPages.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace redox
{

namespace
{

// A PDF ends with its end-of-file marker, perhaps followed by a line end.
bool looksComplete(const QByteArray &pdf)
{
    // The header must start the data and the end marker must lie within the last 16 bytes once
    // whitespace is trimmed, so a trailing line end still passes and an empty buffer fails.
    return pdf.startsWith("%PDF-") && pdf.right(16).trimmed().endsWith("%%EOF");
}

} // namespace

ReportPdfResult WriteReportPdfFile(const QString &path, const ReportData &data,
                                   const ReportStyle &style, const QPageLayout &sheet,
                                   ReportProgress *progress, const FileWriteCalls &calls)
{
    ReportPdfResult result;
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(data.Caption);
        writer.setCreator(QStringLiteral("Cyclic voltammetry"));
        writer.setResolution(ReportPdfResolution);
        // The sheet keeps its size and orientation but has zero margins.
        writer.setPageLayout(
            QPageLayout(sheet.pageSize(), sheet.orientation(), QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            result.Error = QStringLiteral("Unable to write to %1").arg(path);
            return result;
        }
        result.Outcome = DrawReportPages(painter, writer, data, style, progress);
        if (!painter.end()) {
            result.Error = QStringLiteral("Unable to write to %1").arg(path);
            return result;
        }
    }
    if (!looksComplete(pdf)) {
        result.Error = QStringLiteral("Unable to write to %1: the report could not be made").arg(path);
        return result;
    }
    QString error;
    if (!WriteFileAtomic(path, pdf, &error, calls)) {
        result.Error = QStringLiteral("Unable to write to %1").arg(error);
        return result;
    }
    result.Written = true;
    return result;
}

} // namespace redox
