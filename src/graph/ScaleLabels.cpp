/*
 * Writes the value at each grid line and the two axis titles into the plot, keeping a list of
 * taken rectangles, each grown by a padding. The titles go first and always stand. The x values
 * follow along the bottom, then the current values along the left edge; each one is dropped when
 * Free finds it outside the frame or touching a taken box. The texts actually written come back
 * with their boxes.
 */
#include "graph/ScaleLabels.h"

#include "common/NumberText.h"
#include "graph/GraphScaling.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <cmath>
#include <vector>

namespace redox
{

int ScaleDecimals(double step)
{
    // Scales the step by growing powers of ten until it is whole: 0.05 is not, 0.5 is not, 5 is,
    // so 2 decimals.
    const double s = std::fabs(step);
    // A zero, NaN or infinite step gets no decimals.
    if (!(s > 0) || !std::isfinite(s))
        return 0;
    int decimals = 0;
    // The grid steps are 1, 2 or 5 times a power of ten; allow for the
    // rounding of that power in binary.
    while (decimals < 12 && std::fabs(s * std::pow(10.0, decimals) -
                                      std::nearbyint(s * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return decimals;
}

namespace
{

// The grid line numbers first..last of an axis from a to b with step s, as
// the grid draws them; false when the grid has no lines.
bool GridLines(double a, double b, double s, double &first, double &last)
{
    // A zero step would divide by zero below.
    if (s == 0 || !std::isfinite(a) || !std::isfinite(b))
        return false;
    // Lines are numbered by multiples of the step: an axis from -0.4 to 1.0 with step 0.2 gives
    // lines -2 to 5. The bounds keep these numbers whole in a double and cap the label loop.
    first = std::nearbyint(a / s);
    last = std::nearbyint(b / s);
    return std::abs(first) < 1e15 && std::abs(last) < 1e15 && last - first < 1000;
}

bool Free(const QRect &r, const std::vector<QRect> &taken, const QRect &inside)
{
    // A label must lie wholly inside the frame and touch no box already placed.
    if (!inside.contains(r))
        return false;
    for (const QRect &t : taken)
        if (t.intersects(r))
            return false;
    return true;
}

} // namespace

std::vector<ScaleLabel> DrawScaleLabels(QPainter &painter, const GraphState &graph, int width,
                                        int height, const QString &unitText, const QFont &font,
                                        const PlotXAxis &xAxis)
{
    std::vector<ScaleLabel> written;
    if (width <= 0 || height <= 0)
        return written;
    // The painter's font is changed here; save and restore hand it back as it was.
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    // The padding is about a sixth of a line's height, but never below 2 pixels; an 18-pixel font
    // gives 3.
    const int pad = std::max(2, metrics.height() / 6);
    // One pixel in from each edge, so a label never covers the frame line.
    const QRect inside(1, 1, width - 2, height - 2);
    std::vector<QRect> taken;

    // A kept text skips the check. Each placed box goes into the list grown by the padding, so
    // neighbours stay at least that far apart.
    const auto place = [&](const QString &text, QRect r, bool keep) {
        if (!keep && !Free(r, taken, inside))
            return;
        painter.drawText(r, Qt::AlignCenter, text);
        taken.push_back(r.adjusted(-pad, -pad, pad, pad));
        written.push_back({text, r});
    };
    const auto box = [&](const QString &text) {
        return QRect(0, 0, metrics.horizontalAdvance(text) + 2, metrics.height());
    };

    // The titles first: they always stand, the values give way to them.
    const QString potentialTitle = xAxis.title;
    const QString currentTitle = QStringLiteral("I / ") + unitText;
    QRect e = box(potentialTitle);
    e.moveBottomRight(QPoint(width - 1 - pad, height - 1 - pad));
    place(potentialTitle, e, true);
    QRect i = box(currentTitle);
    i.moveTopLeft(QPoint(1 + pad, 1 + pad));
    place(currentTitle, i, true);

    double first = 0, last = 0;
    const double ps = GridStep(graph.PotentialAxisMin, graph.PotentialAxisMax);
    if (GridLines(graph.PotentialAxisMin, graph.PotentialAxisMax, ps, first, last)) {
        // Decimals are chosen for the step in shown units: a 0.05 V step with factor 1000 is 50
        // mV, so none.
        const int decimals = ScaleDecimals(ps * xAxis.factor);
        // A reversed axis gives first above last; looping from the smaller number covers both
        // orders.
        const double from = std::min(first, last), to = std::max(first, last);
        for (double j = from; j <= to; ++j) {
            const double x = (j * ps - graph.PotentialAxisMin) * graph.PotentialScale;
            // Adding 0.0 turns -0.0 into 0, so the zero line never reads "-0".
            const QString text = FixedText(j * ps * xAxis.factor + 0.0, decimals);
            QRect r = box(text);
            r.moveBottom(height - 1 - pad);
            // Each label is centred on its grid line.
            r.moveLeft(int(std::lround(x)) - r.width() / 2);
            place(text, r, false);
        }
    }
    const double cs = GridStep(graph.CurrentAxisMin, graph.CurrentAxisMax);
    // The unit factor divides every value, so a factor that is not positive leaves the current
    // axis without labels.
    if (graph.CurrentUnitFactor > 0 &&
        GridLines(graph.CurrentAxisMin, graph.CurrentAxisMax, cs, first, last)) {
        const int decimals = ScaleDecimals(cs / graph.CurrentUnitFactor);
        const double from = std::min(first, last), to = std::max(first, last);
        for (double k = from; k <= to; ++k) {
            // Pixel rows grow downwards, so a current's height is measured up from the bottom
            // edge.
            const double y = height - (k * cs - graph.CurrentAxisMin) * graph.CurrentScale;
            const QString text = FixedText(k * cs / graph.CurrentUnitFactor + 0.0, decimals);
            QRect r = box(text);
            r.moveLeft(1 + pad);
            r.moveTop(int(std::lround(y)) - r.height() / 2);
            place(text, r, false);
        }
    }
    painter.restore();
    return written;
}

} // namespace redox
