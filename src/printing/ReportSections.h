#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace redox
{

// The report's optional sections, as the page setup and `--sections` name
// them: "peaks", "study", "fit", "flags", "cell".
struct ReportSectionChoice {
    bool Peaks = false; // the peaks window's table
    bool Study = false; // the scan-rate study, when it holds this measurement
    bool Fit = false;   // the model fit, when it was made to this measurement
    bool Flags = false; // every flagged point
    bool Cell = false;  // the simulated cell and its electrode

    bool Any() const { return Peaks || Study || Fit || Flags || Cell; }
    bool operator==(const ReportSectionChoice &) const = default;
};

// "peaks,flags" and back; unknown words are left out of the choice and
// named in `unknown`.
QString SectionChoiceText(const ReportSectionChoice &choice);
ReportSectionChoice ParseSectionChoice(const QString &text, QStringList *unknown = nullptr);

// One section: its heading, then its lines. A line of tab-separated cells
// is a table row: the cells of a table's rows stand in columns.
struct ReportSection {
    QString Key; // its word in the choice: "peaks", ...
    QString Title;
    QStringList Lines;
};

// A section with a tab-separated text's lines (CR LF or LF ends).
ReportSection TabTextSection(const QString &key, const QString &title, const QString &text);

// The sections `choice` takes, in their order.
std::vector<ReportSection> ChosenSections(const std::vector<ReportSection> &available,
                                          const ReportSectionChoice &choice);

// Where the section pages put each text, in printable-area pixels. A page
// break falls between lines, never inside one.
struct PlacedText {
    QString Text;
    int X = 0, Y = 0; // top-left corner
    bool Heading = false;
};
using SectionPage = std::vector<PlacedText>;

struct SectionPageArea {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // the margin box
    int LineHeight = 0;                           // advance between lines
    int HeadingHeight = 0;                        // advance after a heading
    int ColumnGap = 0;                            // space between table columns
};

// Lays out the sections on as many pages as they need; `width` gives the
// width of a text in the body font.
std::vector<SectionPage> LayoutSections(const std::vector<ReportSection> &sections,
                                        const SectionPageArea &area,
                                        const std::function<int(const QString &)> &width);

} // namespace redox
