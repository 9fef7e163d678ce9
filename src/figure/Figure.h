#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

namespace redox
{

// One axis of a figure: its title as a reader of a paper expects it
// ("E / mV", "I / µA", "t / s") and its ends in the unit the title names.
// The quantity and unit are the caller's, so any plot (a voltammogram, a
// current against time, a study's peaks against the root of the speed)
// draws through the same engine.
struct FigureAxis {
    QString Title;
    double Min = 0, Max = 1;
};

// "E / mV" from a symbol and a unit, with the unit written as printed:
// "uA" becomes "µA".
QString AxisTitle(const QString &symbol, const QString &unit);
QString PrintedUnit(const QString &unit);

enum class CurveStyle { Line, Dots, Squares };

// A curve in the axes' units. A point that is not a number lifts the pen.
// Curves are drawn in their order, later ones on top; one drawn under
// others is given a wider line (Width, a multiple of the figure's line) so
// that it shows at the edges of whatever covers it.
struct FigureCurve {
    QString Name; // the legend's text; empty: not listed
    QColor Color = Qt::black;
    CurveStyle Style = CurveStyle::Line;
    double Width = 1;
    std::vector<QPointF> Points;
};

// What a figure shows, apart from its size: everything a paper or a report
// needs to draw it again.
struct Figure {
    QString Title; // above the frame; empty: none
    FigureAxis X, Y;
    std::vector<FigureCurve> Curves;
    bool Legend = true;
    bool Grid = true;
    QColor Background = Qt::white; // inside the frame
};

} // namespace redox
