#include "figure/CurveGeometry.h"
#include "figure/FigureExport.h"
#include "figure/FigurePainter.h"
#include "figure/PngWriter.h"
#include "graph/CurvePalette.h"
#include "graph/GraphPicture.h"
#include "graph/GraphScaling.h"
#include "graph/Overlays.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cmath>
#include <set>

namespace redox
{
namespace
{

// The default voltammogram (-100 ... 1000 mV, -20 ... 20 uA, three cycles)
// with two overlays, as the window exports it.
struct Voltammogram {
    std::vector<DataPoint> points;
    std::vector<std::uint8_t> cycles;
    OverlaySet overlays;
    GraphPictureInputs inputs;

    Voltammogram()
    {
        for (int cycle = 1; cycle <= 3; ++cycle)
            for (int k = 0; k <= 2200; ++k) {
                const double e = k <= 1100 ? -0.1 + k * 0.001 : 1.0 - (k - 1100) * 0.001;
                const double peak = 15e-6 * std::exp(-std::pow((e - 0.45) / 0.05, 2));
                points.push_back({e, (k <= 1100 ? peak : -peak) * (1 - 0.1 * cycle)});
                cycles.push_back(std::uint8_t(cycle));
            }
        std::vector<DataPoint> slower, blank;
        for (const DataPoint &p : points) {
            slower.push_back({p.Potential, p.Current * 0.6});
            blank.push_back({p.Potential, p.Potential * 2e-6});
        }
        overlays.add("run2_slow_scan.rxd", slower);
        overlays.add("blank_KCl.rxd", blank);
        AxisLabels labels;
        const LimitTexts axes{"0", "0", "-100", "1000", "-20", "20", 2};
        XYFactors(SweepLimitsOf(axes, 0.001), axes, 700, 500, inputs.Graph, labels);
        inputs.Name = "run3_ru0.rxd";
        inputs.Points = points;
        inputs.Cycles = cycles;
        inputs.Overlays = &overlays;
        inputs.UnitText = "uA";
    }
};

FigureSize Size(double widthMm, double heightMm, int dpi)
{
    FigureSize size;
    size.Width = widthMm;
    size.Height = heightMm;
    size.Dpi = dpi;
    return size;
}

// Draws the figure as the PNG export does and gives its layout.
FigureLayout Render(const Figure &figure, const FigureSize &size, QImage *image)
{
    *image = QImage(size.Pixels(), QImage::Format_RGB32);
    image->fill(Qt::white);
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing);
    return DrawFigure(painter, QRectF(QPointF(0, 0), QSizeF(image->size())), figure,
                      StyleForSize(size.Millimetres(), size.Dpi));
}

bool Near(QRgb pixel, const QColor &color)
{
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
               std::abs(qBlue(pixel) - color.blue()) <
           30;
}

// Tick labels, titles and legend never overlap one another; those outside
// the frame keep off its line and its inside, the legend keeps off the
// line inside; every curve is named, with its whole name unless the figure
// is too small for it (then cut in the middle); and no curve's colour shows
// inside a label's box.
void ExpectCleanLayout(const Figure &figure, const FigureSize &size, bool wholeNames = true)
{
    QImage image;
    const FigureLayout layout = Render(figure, size, &image);
    const QRectF frame = layout.Frame;
    const double line = StyleForSize(size.Millimetres(), size.Dpi).FramePx;
    const QRectF outer = frame.adjusted(-line, -line, line, line);
    const QRectF inner = frame.adjusted(line, line, -line, -line);
    const std::vector<FigureText> texts = layout.Texts();
    ASSERT_GE(layout.XLabels.size(), 3u);
    ASSERT_GE(layout.YLabels.size(), 3u);
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(texts[a].Box.intersects(texts[b].Box))
                << texts[a].Text.toStdString() << " meets " << texts[b].Text.toStdString();
        EXPECT_TRUE(QRectF(image.rect()).contains(texts[a].Box)) << texts[a].Text.toStdString();
    }
    std::vector<FigureText> outside(layout.XLabels);
    outside.insert(outside.end(), layout.YLabels.begin(), layout.YLabels.end());
    outside.push_back(layout.XTitle);
    outside.push_back(layout.YTitle);
    for (const FigureText &t : outside)
        EXPECT_FALSE(t.Box.intersects(outer)) << t.Text.toStdString();
    ASSERT_FALSE(layout.LegendBox.isEmpty());
    EXPECT_TRUE(inner.contains(layout.LegendBox));
    for (const LegendEntry &e : layout.Legend)
        EXPECT_TRUE(layout.LegendBox.contains(e.Label.Box)) << e.Label.Text.toStdString();

    // Every named curve has its line in the legend, by its whole name.
    std::set<int> listed;
    for (const LegendEntry &e : layout.Legend) {
        ASSERT_GE(e.Curve, 0);
        listed.insert(e.Curve);
        const QString &name = figure.Curves[std::size_t(e.Curve)].Name;
        if (wholeNames || !e.Label.Text.contains(QChar(0x2026)))
            EXPECT_EQ(e.Label.Text.toStdString(), name.toStdString());
        else
            EXPECT_TRUE(name.startsWith(e.Label.Text.left(2))) << name.toStdString();
    }
    for (int k = 0; k < int(figure.Curves.size()); ++k)
        EXPECT_TRUE(listed.count(k)) << figure.Curves[std::size_t(k)].Name.toStdString();

    for (const FigureText &t : outside) {
        const QRect box = t.Box.toAlignedRect() & image.rect();
        for (const FigureCurve &curve : figure.Curves)
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    ASSERT_FALSE(Near(image.pixel(x, y), curve.Color))
                        << curve.Name.toStdString() << " inside " << t.Text.toStdString();
    }
}

TEST(FigureLayout, DefaultVoltammogramWithTwoOverlaysHasEveryTextApartAndEveryCurveNamed)
{
    Voltammogram v;
    const Figure figure = VoltammogramFigure(v.inputs);
    ASSERT_EQ(figure.Curves.size(), 3u);
    EXPECT_EQ(figure.Curves.back().Name, "run3_ru0.rxd");
    EXPECT_EQ(figure.X.Title, "E / mV");
    EXPECT_EQ(figure.Y.Title, QStringLiteral("I / µA"));
    // A column of a paper, a page's width, a screen's size.
    for (const FigureSize &size : {Size(85, 65, 600), Size(170, 110, 150), Size(150, 110, 96)}) {
        SCOPED_TRACE(size.Width);
        ExpectCleanLayout(figure, size);
    }
    // A thumbnail cuts the long names but still keeps every text apart.
    ExpectCleanLayout(figure, Size(40, 30, 300), false);
}

TEST(FigureLayout, EachCycleAndATitleAreListedAndPlacedApartToo)
{
    Voltammogram v;
    v.inputs.CycleColors = true;
    v.inputs.Titles = {"Ferrocene in MeCN", "", "I_total / µA"};
    const Figure figure = VoltammogramFigure(v.inputs);
    ASSERT_EQ(figure.Curves.size(), 5u);
    EXPECT_EQ(figure.Curves[2].Name, "run3_ru0.rxd, cycle 1");
    EXPECT_EQ(figure.Curves[4].Name, "run3_ru0.rxd, cycle 3");
    EXPECT_EQ(figure.Curves[3].Color, CycleColor(2));
    EXPECT_EQ(figure.Y.Title, "I_total / µA");
    // The overlays are drawn first and wider, earlier cycles wider than later.
    EXPECT_GT(figure.Curves[0].Width, figure.Curves[2].Width);
    EXPECT_GT(figure.Curves[2].Width, figure.Curves[4].Width);
    ExpectCleanLayout(figure, Size(85, 65, 600));
    ExpectCleanLayout(figure, Size(160, 110, 300));
}

TEST(FigureLayout, LegendTakesTheCornerTheCurvesLeaveFree)
{
    Figure figure;
    figure.X = {"x", 0, 10};
    figure.Y = {"y", 0, 10};
    // A rising line crosses the top right and bottom left corners.
    figure.Curves.push_back({"rising", Qt::red, CurveStyle::Line, 1, {}});
    for (int k = 0; k <= 100; ++k)
        figure.Curves.back().Points.emplace_back(k / 10.0, k / 10.0);
    QImage image;
    const FigureLayout layout = Render(figure, Size(100, 80, 100), &image);
    ASSERT_FALSE(layout.LegendBox.isEmpty());
    EXPECT_LT(layout.LegendBox.center().x(), layout.Frame.center().x());
    EXPECT_LT(layout.LegendBox.center().y(), layout.Frame.center().y());
}

TEST(FigureLayout, TextAndLinesGrowWithThePhysicalSizeAndResolution)
{
    const FigureStyle column = StyleForSize(QSizeF(85, 65), 600);
    const FigureStyle page = StyleForSize(QSizeF(170, 120), 600);
    const FigureStyle screen = StyleForSize(QSizeF(85, 65), 96);
    // About 8 pt at a column's width: 8 / 72 inch at 600 dpi.
    EXPECT_NEAR(column.FontPx, 8.0 / 72 * 600, 1);
    EXPECT_GT(page.FontPx, column.FontPx);
    EXPECT_NEAR(column.FontPx / screen.FontPx, 600.0 / 96, 0.01);
    EXPECT_NEAR(column.LinePx / screen.LinePx, 600.0 / 96, 0.3);

    // On a 600 dpi picture the frame is several pixels wide, not a hairline.
    Voltammogram v;
    QImage image;
    const FigureLayout layout = Render(VoltammogramFigure(v.inputs), Size(85, 65, 600), &image);
    const int y = int(layout.Frame.center().y());
    int dark = 0;
    for (int x = int(layout.Frame.left()) - 10; x <= int(layout.Frame.left()) + 10; ++x)
        dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GE(dark, 4);
}

TEST(FigureExport, DrawingsStateTheSizeAskedAndPicturesTheirResolution)
{
    Voltammogram v;
    const Figure figure = VoltammogramFigure(v.inputs);
    const QByteArray svg = FigureSvgBytes(figure, Size(85, 60, 600));
    EXPECT_TRUE(svg.contains("width=\"85mm\"")) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains("height=\"60mm\""));
    EXPECT_TRUE(svg.contains("run3_ru0.rxd"));
    EXPECT_TRUE(svg.contains(QStringLiteral("I / µA").toUtf8()));

    FigureSize inches = Size(3.5, 2.5, 300);
    inches.Units = FigureSize::Unit::Inch;
    EXPECT_EQ(inches.Pixels(), QSize(1050, 750));
    const QByteArray pdf = FigurePdfBytes(figure, inches);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // The page is the figure: 3.5 x 2.5 inches are 252 x 180 points.
    const QRegularExpression mediaBox(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 252, 0.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 180, 0.5);

    QImage png;
    ASSERT_TRUE(png.loadFromData(FigurePngBytes(figure, Size(85, 60, 600)), "PNG"));
    EXPECT_EQ(png.size(), QSize(2008, 1417));
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 600, 0.5);

    for (const FigureSize &refused : {Size(10, 60, 300), Size(85, 60, 5000), Size(1500, 1000, 600)})
        EXPECT_FALSE(FigureSizeProblem(refused, FigureFormat::Png).isEmpty()) << refused.Width;
    EXPECT_TRUE(FigureSizeProblem(Size(1500, 1000, 600), FigureFormat::Svg).isEmpty());
}

// An SVG keeps no clip, so a curve beyond the axes is cut to the frame
// before it is drawn: a peak above the current axis stops at the frame's
// top and goes on where it comes back.
TEST(FigureLayout, CurvesAreCutAtTheFrameAndGoOnWhereTheyComeBack)
{
    Figure figure;
    figure.X = {"x", 0, 10};
    figure.Y = {"y", 0, 10};
    FigureCurve peak{"peak", Qt::red, CurveStyle::Line, 1, {}};
    for (double x = 0; x <= 10; x += 0.5)
        peak.Points.emplace_back(x, 20 - std::abs(x - 5) * 4); // above 10 between 2.5 and 7.5
    figure.Curves.push_back(peak);
    const QRectF frame(100, 50, 400, 300);
    const std::vector<QPolygonF> pieces = CurvePolylines(figure, frame, figure.Curves.front());
    ASSERT_EQ(pieces.size(), 2u);
    for (const QPolygonF &piece : pieces)
        for (const QPointF &p : piece)
            EXPECT_TRUE(frame.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(p)) << p.x() << " " << p.y();
    EXPECT_NEAR(pieces[0].back().y(), frame.top(), 1e-9);
    EXPECT_NEAR(pieces[0].back().x(), 100 + 2.5 * 40, 1e-9);
    EXPECT_NEAR(pieces[1].front().y(), frame.top(), 1e-9);
    EXPECT_NEAR(pieces[1].front().x(), 100 + 7.5 * 40, 1e-9);

    // Nor does the SVG drawing show any of it above the frame: its grid is
    // 2540 units an inch, read back a tenth as large.
    const QByteArray svg = FigureSvgBytes(figure, Size(100, 80, 300));
    const FigureStyle style = StyleForSize(QSizeF(100, 80), 2540);
    const FigureLayout layout = LayOutFigure(figure, QRectF(0, 0, 10000, 8000), style,
                                             QFontMetricsF(style.Font()));
    QSvgRenderer reader(svg);
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    reader.render(&painter);
    painter.end();
    int above = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), Qt::red))
                (y < layout.Frame.top() / 10 - 1 ? above : inside)++;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(above, 0);
}

// A picture written a band of rows at a time reads back pixel for pixel,
// whatever the band's height.
TEST(FigureExport, PngWrittenInBandsReadsBackAsDrawn)
{
    Voltammogram v;
    const QImage drawn = FigureImage(VoltammogramFigure(v.inputs), Size(60, 40, 300));
    for (int rows : {1, 97, drawn.height()}) {
        PngStream png(drawn.size(), 300);
        for (int top = 0; top < drawn.height(); top += rows)
            png.AddRows(drawn.copy(0, top, drawn.width(), rows),
                        std::min(rows, drawn.height() - top));
        QImage read;
        ASSERT_TRUE(read.loadFromData(png.Finish(), "PNG")) << rows;
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), drawn) << rows;
        EXPECT_NEAR(read.dotsPerMeterX() * 0.0254, 300, 0.5);
    }
    // Too few rows, or too many, give no file.
    PngStream shortOne(drawn.size(), 300);
    shortOne.AddRows(drawn, drawn.height() - 1);
    EXPECT_TRUE(shortOne.Finish().isEmpty());
    PngStream longOne(QSize(drawn.width(), 10), 300);
    longOne.AddRows(drawn, 11);
    EXPECT_TRUE(longOne.Finish().isEmpty());
}

} // namespace
} // namespace redox
