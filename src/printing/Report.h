#pragma once

#include "graph/GraphState.h"
#include "graph/Overlays.h"
#include "measurement/DataSet.h"
#include "printing/PageGeometry.h"
#include "printing/ReportSections.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace redox
{

class Technique;

// The parameter texts as the main window's edits and boxes hold them; the
// report prints them verbatim, so a zoomed graph prints its zoomed axes.
struct ReportParameters {
    QString PotStart, PotEnd, PotMin, PotMax; // mV
    QString SweepSpeed;                       // mV/s
    QString PotStep;                          // mV
    QString Cycles;
    QString PrePot;  // mV
    QString PreTime; // s
    QString Damping;
    QString DampingUnit; // selected item of the damping box, may be empty
    QString CurrMin, CurrMax;
    QString CurrUnit;
    // A technique other than cyclic voltammetry: its fields, each as
    // "Caption:  text unit", in place of the sweep's lines above.
    QStringList MethodLines;
};

// Everything one report prints, copied from the main window, so that the
// printout does not depend on it (nor on a run that goes on meanwhile).
struct ReportData {
    QString Caption;      // the main window's caption: the document's title
    QString DataFileName; // full path; empty for data never saved or loaded
    QString RunStartText;
    QStringList Description; // lines of the description memo
    // How many points were clipped or late; printed under the date, and
    // only for a measurement that has such points.
    QString FlagLine;
    ReportParameters Parameters;
    std::vector<DataPoint> Points; // the PointCount measured points
    GraphState Graph;              // axis ends and DampingFactor as shown on screen
    OverlaySet Overlays;           // reference curves, printed under the data with a legend
    bool ScaleLabels = false;      // grid values and axis titles inside the frame
    // The optional sections: every one the program has at hand when it is
    // handed over, only those chosen when it is drawn; each prints on the
    // pages after the first, and none leaves the report one page as it
    // always was.
    std::vector<ReportSection> Sections;
};

// How the page setup dialog shapes the page.
struct ReportStyle {
    PageMargins Margins;
    QFont Font; // family, point size, style
    QColor FontColor = Qt::black;
    QColor CurveColor = QColor(0, 0, 255);
    int CurveWidth = 2; // printer pixels, 1 .. 20
    bool Grid = true;
};

// Where the report tells how far it has come ("Printing" box).
class ReportProgress
{
  public:
    virtual ~ReportProgress() = default;
    virtual void SetStatus(const QString &text) = 0;
    virtual void SetProgress(int percent) = 0;
};

// The twelve lines of the parameter table.
QStringList ParameterLines(const ReportParameters &parameters);
// A technique's fields as the report prints them, from their texts in the
// order of its fields.
QStringList MethodParameterLines(const Technique &technique, const QStringList &texts);

struct ReportTextLine {
    QString Text;
    int Y = 0; // top of the text
};

// The text block of the upper half: the title at (L, T), the rule under it
// and every line with its top edge, all drawn at x = L.
struct TextBlockLayout {
    int TitleY = 0;
    int RuleY = 0;
    std::vector<ReportTextLine> Lines;
};

TextBlockLayout LayoutTextBlock(const PageGeometry &geometry, int fontHeight, int titleHeight,
                                const ReportData &data);

struct GridLine {
    int Position = 0;   // y of a horizontal line, x of a vertical one
    bool Solid = false; // the zero line
};

// Grid lines of the graph frame; empty when an axis has no usable span.
std::vector<GridLine> HorizontalGridLines(const PageGeometry &geometry, double currentAxisMin,
                                          double currentAxisMax);
std::vector<GridLine> VerticalGridLines(const PageGeometry &geometry, double potentialAxisMin,
                                        double potentialAxisMax);

// Where a point with the given potential and smoothed current is plotted.
QPoint CurvePoint(const PageGeometry &geometry, const GraphState &graph, double potential,
                  double smoothedCurrent);

struct ReportOutcome {
    bool CurveDrawn = false;
    double FilteredCurrent = 0; // last smoothed current, when there were points
};

// Paints the whole report page onto a painter that is active on the device
// whose printable area `metrics` describes (a printer, a PDF writer, an
// image). The painter's origin is the top-left corner of the printable area.
ReportOutcome DrawReport(QPainter &painter, const PrinterMetrics &metrics, const ReportData &data,
                         const ReportStyle &style, ReportProgress *progress = nullptr);

} // namespace redox
