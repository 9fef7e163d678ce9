#pragma once

#include "printing/Report.h"

#include <QString>
#include <optional>

namespace redox
{

class Prompter;
class TPage;
class TPrintBox1;

struct PrintResult {
    bool Printed = false; // the page was handed to the printer or written
    QString Error;        // why it failed; already shown to the operator
    // The last smoothed current of the printed curve, for the graph's
    // FilteredCurrent; empty when nothing was printed or there were no points.
    std::optional<double> FilteredCurrent;
};

// The whole "&Print" command: shows the page setup dialog (its "Pre&view"
// shows this report as it will print), and unless it is cancelled prints the report on the chosen printer with the "Printing" box
// showing progress. Without a printer (or with "print to file" chosen in the
// printer setup) the report is written to a PDF file picked in a save
// dialog. A printer or file failure is shown in an error box with the reason
// and returned; nothing else changes.
// `available` holds every section the program has at hand; those chosen in
// the page setup print.
PrintResult PrintReport(const ReportData &available, TPage &page, TPrintBox1 &box,
                        Prompter &prompter);

} // namespace redox
