#pragma once

#include "app/cli/OpenedMeasurement.h"
#include "printing/PageSettings.h"
#include "printing/Report.h"

#include <QString>

namespace redox
{
class ProfileFile;
}

namespace redox::cli
{

// The printed report as a PDF file with the page settings the page setup
// dialog stored, laid out as the window's "print to file" lays it out and
// written by the same routine. The file appears only when complete. On
// failure returns false with why.
bool WriteReportPdf(const ReportData &data, const PageSettings &page, const QString &path,
                    QString *error);

ReportStyle StyleOf(const PageSettings &page);

// What File > Print prints for an opened file: its caption, parameters,
// description and points, the "Flagged points" line of its flags, the
// scale labels as the View menu's choice in `settings` has them, and the
// sections it can give without a window (peaks, flagged points, cell).
ReportData ReportOfFile(const QString &path, const OpenedMeasurement &opened,
                        const ProfileFile &settings);

} // namespace redox::cli
