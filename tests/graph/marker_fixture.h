#pragma once

#include "graph/MarkerDrawing.h"
#include "graph/ZoomMarkers.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace redox::testing {

// A 200 x 100 plot at one pixel per millivolt (0 ... 200 mV) and one pixel
// per microampere (0 ... 100 uA), so a point's pixel is easy to read off:
// x = E in mV, y = 100 - I in uA.
inline PlotContext microampPlot(double damping = 0)
{
    PlotContext plot;
    GraphState &g = plot.graph;
    g.PotentialAxisMin = 0;
    g.PotentialAxisMax = 0.2;
    g.PotentialScale = 1000;
    g.CurrentAxisMin = 0;
    g.CurrentAxisMax = 100e-6;
    g.CurrentScale = 1e6;
    g.CurrentUnitFactor = 1e-6;
    g.PotentialDigits = 1;
    g.CurrentDigits = 3;
    g.DampingFactor = damping;
    g.DampingComplement = 1 - damping;
    plot.height = 100;
    plot.unitText = QStringLiteral("uA");
    return plot;
}

// Points given as (mV, uA), all in cycle 1.
inline DataSet dataAt(const std::vector<std::pair<double, double>> &millivoltsMicroamps)
{
    DataSet data;
    for (const auto &[mv, ua] : millivoltsMicroamps)
        data.Points.push_back(DataPoint{mv * 1e-3, ua * 1e-6});
    data.PointCount = std::int32_t(data.Points.size());
    data.PointCycles.assign(data.Points.size(), 1);
    return data;
}

// A plot image whose pixels all differ, so a misplaced inversion shows.
inline QImage patternedImage(int width = 200, int height = 100)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 13) & 0xff, (x + y) & 0xff));
    }
    return image;
}

// The original image with marker crosses at the given places.
inline QImage withMarkers(const QImage &original, const std::vector<PixelPoint> &places)
{
    QImage expected = original.copy();
    for (const PixelPoint &p : places)
        DrawMarker(expected, p.x, p.y);
    return expected;
}

inline ShiftState plain()
{
    return ShiftState{Qt::NoModifier, Qt::NoButton};
}

inline ShiftState held(Qt::KeyboardModifiers keys)
{
    return ShiftState{keys, Qt::NoButton};
}

} // namespace redox::testing
