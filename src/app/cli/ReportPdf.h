#pragma once

#include "printing/PageSettings.h"
#include "printing/Report.h"

#include <QString>

namespace redox::cli
{

// The printed report as a PDF file with the page settings the page setup
// dialog stored, laid out as the window's "print to file" lays it out.
// The file appears only when complete. On failure returns false with why.
bool WriteReportPdf(const ReportData &data, const PageSettings &page, const QString &path,
                    QString *error);

ReportStyle StyleOf(const PageSettings &page);

} // namespace redox::cli
