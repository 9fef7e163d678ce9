#pragma once

#include "common/AtomicWrite.h"
#include "printing/Report.h"

#include <QPageLayout>
#include <QString>

namespace redox
{

// Pixels per inch of a report written to a PDF file. Line widths are counted
// in printer pixels and a PDF has none: at a printer's own resolution for
// files (1200 dpi) the frame and grid would be 0.02 mm wide and vanish in a
// viewer, so a file is laid out as a 300 dpi printer would print it.
constexpr int ReportPdfResolution = 300;

struct ReportPdfResult {
    bool Written = false;
    QString Error; // why not, with the file's name
    ReportOutcome Outcome;
};

// The report page as a PDF file on a sheet of `sheet`'s size and
// orientation (no margins: a file has no unprintable border). The document
// is made in memory and checked complete before anything touches the disk,
// then written as every file of the program is: to a temporary, flushed,
// synced, checked and renamed over the target only then. So a full disk, a
// failed flush or a broken document leave an earlier report as it was.
ReportPdfResult WriteReportPdfFile(const QString &path, const ReportData &data,
                                   const ReportStyle &style, const QPageLayout &sheet,
                                   ReportProgress *progress = nullptr,
                                   const FileWriteCalls &calls = SystemFileWriteCalls());

} // namespace redox
