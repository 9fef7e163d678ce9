#pragma once

#include "printing/Report.h"

namespace redox
{

class Prompter;
class TPage;

// "Pre&view" of the page setup: Qt's print preview of the report exactly as
// the chosen printer or PDF file gets it (paper, orientation, margins, font,
// line width, grid). It only shows the page; printing stays with the page
// setup's "&Print", so a printout always takes the one checked way to the
// printer or file.
void ShowReportPreview(const ReportData &data, TPage &page, Prompter &prompter);

} // namespace redox
