/*
 * Tests the figure renderer that turns a measured voltammogram, its overlays and its cycles into
 * PNG and SVG pictures. Picture builds two cycles of a peaked curve, adds one overlay, scales a
 * 700 x 500 graph with XYFactors and fills GraphPictureInputs. The tests pass these inputs to
 * VoltammogramFigure, then write the figure with ExportFigure or render it in memory with
 * FigureImage. Sizes are given in millimetres at 96 dpi, and colours are counted within a
 * tolerance because lines are antialiased.
 */
#include "graph/CurvePalette.h"
#include "figure/FigureExport.h"
#include "graph/GraphPicture.h"
#include "graph/Overlays.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

namespace redox
{
namespace
{

// inputs.Overlays holds the address of this object's overlays, so a copied Picture would point at
// the original's.
struct Picture {
    std::vector<DataPoint> points;
    std::vector<std::uint8_t> cycles;
    OverlaySet overlays;
    GraphPictureInputs inputs;

    Picture()
    {
        // Two cycles of a peaked curve over -100 ... 1000 mV.
        for (int cycle = 1; cycle <= 2; ++cycle)
            for (int k = 0; k <= 2200; ++k) {
                // For k up to 1100 the potential rises from -0.1 V to 1.0 V in 1 mV steps, then
                // falls back to -0.1 V at k = 2200.
                const double e = k <= 1100 ? -0.1 + k * 0.001 : 1.0 - (k - 1100) * 0.001;
                // A Gaussian peak of 10 uA centred on 0.45 V, with a width of 0.05 V.
                const double peak = 10e-6 * std::exp(-std::pow((e - 0.45) / 0.05, 2));
                // The forward sweep is positive and the return negative; the second cycle has half
                // the height, so both cycles can be told apart.
                points.push_back({e, k <= 1100 ? peak / cycle : -peak / cycle});
                cycles.push_back(std::uint8_t(cycle));
            }
        // The overlay is a straight line from -15 uA at -0.1 V to 15 uA at 1.0 V.
        overlays.add("yesterday.rxd", {{-0.1, -15e-6}, {1.0, 15e-6}});
        AxisLabels labels;
        // The texts run start, end, potential min and max in mV, current min and max, then the
        // unit index, 2 being microamperes.
        const LimitTexts axes{"0", "0", "-100", "1000", "-20", "20", 2};
        XYFactors(SweepLimitsOf(axes, 0.001), axes, 700, 500, inputs.Graph, labels);
        inputs.Points = points;
        inputs.Cycles = cycles;
        inputs.Overlays = &overlays;
        inputs.UnitText = "uA";
    }
};

// A size of `px` pixels at 96 dpi, as a screen shows it.
FigureSize ScreenSize(QSize px)
{
    // Millimetres from pixels at 96 dpi: 1200 px gives 1200 * 25.4 / 96 = 317.5 mm.
    FigureSize size;
    size.Width = px.width() * 25.4 / 96;
    size.Height = px.height() * 25.4 / 96;
    size.Dpi = 96;
    return size;
}

// Pixels of about that colour: lines are antialiased, so their edges blend.
int CountColor(const QImage &image, QColor color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // A pixel counts when the summed channel differences stay below 40.
            n += std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) +
                     std::abs(p.blue() - color.blue()) <
                 40;
        }
    return n;
}

TEST(GraphPicture, PngHasTheAskedSizeAndShowsCurveOverlayAndCycles)
{
    Picture picture;
    QTemporaryDir dir;
    const QString path = dir.filePath("graph.png");
    QString error;
    ASSERT_TRUE(ExportFigure(path, FigureFormat::Png, VoltammogramFigure(picture.inputs),
                             ScreenSize(QSize(1200, 800)), &error))
        << error.toStdString();
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1200, 800));
    EXPECT_GT(CountColor(image, picture.inputs.CurveColor), 200);
    EXPECT_GT(CountColor(image, OverlayColor(0)), 200);

    // With cycle colours on, each cycle is drawn in its own colour, and both must show.
    picture.inputs.CycleColors = true;
    const QImage colored =
        FigureImage(VoltammogramFigure(picture.inputs), ScreenSize(QSize(1200, 800)));
    EXPECT_GT(CountColor(colored, CycleColor(1)), 200);
    EXPECT_GT(CountColor(colored, CycleColor(2)), 200);
}

TEST(GraphPicture, RefusesSizesNoPictureCanHaveAndKeepsTheOldFile)
{
    Picture picture;
    QTemporaryDir dir;
    const QString path = dir.filePath("graph.png");
    {
        // A file already at the path must survive every refused export.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString error;
    // A zero width, a width of 50 px and a height above kMaxFigurePixels are each rejected with an
    // error message.
    for (QSize size : {QSize(0, 500), QSize(50, 500), QSize(500, kMaxFigurePixels + 1)}) {
        EXPECT_FALSE(ExportFigure(path, FigureFormat::Png, VoltammogramFigure(picture.inputs),
                                  ScreenSize(size), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

TEST(GraphPicture, SvgKeepsTextAndOpensInAnSvgReader)
{
    Picture picture;
    QTemporaryDir dir;
    const QString path = dir.filePath("graph.svg");
    QString error;
    ASSERT_TRUE(ExportFigure(path, FigureFormat::Svg, VoltammogramFigure(picture.inputs),
                             ScreenSize(QSize(800, 600)), &error))
        << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains("<svg"));
    // Axis titles and the overlay's name stay as text in the SVG, and the curve is a polyline.
    EXPECT_TRUE(svg.contains(">E / mV<"));
    EXPECT_TRUE(svg.contains(">yesterday.rxd<"));
    EXPECT_TRUE(svg.contains("<polyline"));

    // The SVG is rendered with an external reader only when one is installed; otherwise the rest
    // of the test is skipped.
    const QString reader = QStandardPaths::findExecutable("rsvg-convert");
    if (reader.isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed";
    const QString png = dir.filePath("fromsvg.png");
    QProcess convert;
    convert.start(reader, {"-o", png, path});
    // The conversion gets 30 seconds before the test fails.
    ASSERT_TRUE(convert.waitForFinished(30000));
    EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The reader rounds the size it gets in millimetres.
    EXPECT_NEAR(image.width(), 800, 1);
    EXPECT_NEAR(image.height(), 600, 1);
    EXPECT_GT(CountColor(image, picture.inputs.CurveColor), 100);
}

} // namespace
} // namespace redox
