#pragma once

#include "printing/Report.h"

class QPagedPaintDevice;

namespace redox
{

// The pages after the first: each chosen section's heading and lines in the
// margin box, the text a fifth smaller than the first page's so that a
// table's columns fit across. `newPage` starts each page.
void DrawSectionPages(QPainter &painter, const PrinterMetrics &metrics,
                      const std::vector<ReportSection> &sections, const ReportStyle &style,
                      const std::function<void()> &newPage);

// The whole report on a printer, a PDF writer or the print preview: the first
// page as DrawReport draws it, then the sections' pages.
ReportOutcome DrawReportPages(QPainter &painter, QPagedPaintDevice &device, const ReportData &data,
                              const ReportStyle &style, ReportProgress *progress = nullptr);

} // namespace redox
