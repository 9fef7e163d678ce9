/*
 * Tests the values and titles written along the plot's axes, the cycle and overlay colour
 * palettes, and the drawing of reference-curve overlays with their legend. Plot sets up a 600 x
 * 400 canvas and lets XYFactors fill the GraphState from limit texts. The tests then draw on
 * canvas.Image and check either the label boxes DrawScaleLabels returns or the pixels that result.
 * A white or off-white background makes drawn pixels easy to count.
 */
#include "graph/CurvePalette.h"
#include "graph/GraphDrawing.h"
#include "graph/Overlays.h"
#include "graph/ScaleLabels.h"
#include "technique/Techniques.h"
#include "label_font.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace redox
{
namespace
{

// A 600 x 400 plot of -100 ... 1000 mV against -20 ... 20 uA.
struct Plot {
    GraphCanvas canvas;
    GraphState graph;
    AxisLabels labels;

    explicit Plot(QString currMin = "-20", QString currMax = "20")
    {
        canvas.Image = NewPlotImage(600, 400);
        const LimitTexts axes{"0", "0", "-100", "1000", currMin, currMax, 2};
        XYFactors(SweepLimitsOf(axes, 0.001), axes, 600, 400, graph, labels);
    }
};


// ScaleDecimals gives the fewest decimals that still tell neighbouring grid values apart: none for
// steps of 100 and 1, one for 0.5 and 0.2, and two for 0.05. A step of 0 gives 0.
TEST(ScaleLabels, DecimalsTellTheGridStepsApart)
{
    struct Case {
        double step;
        int decimals;
    } cases[] = {{100, 0}, {1, 0}, {0.5, 1}, {0.2, 1}, {0.05, 2}, {0.001, 3}, {0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ScaleDecimals(c.step), c.decimals) << c.step;
}

TEST(ScaleLabels, ValuesAtTheGridLinesAndTitlesNeverOverlap)
{
    // The ranges tried include one straddling zero, one starting at it, a fractional one, and one
    // whose two limits are equal.
    for (const auto &[low, high] : {std::pair{"-20", "20"}, std::pair{"0", "5"},
                                    std::pair{"-0.5", "0.5"}, std::pair{"3", "3"}}) {
        SCOPED_TRACE(std::string(low) + " .. " + high);
        Plot plot(low, high);
        QPainter painter(&plot.canvas.Image);
        const std::vector<ScaleLabel> written =
            DrawScaleLabels(painter, plot.graph, 600, 400, QStringLiteral("uA"), testing::LabelFont());
        QStringList texts;
        for (std::size_t a = 0; a < written.size(); ++a) {
            texts << written[a].Text;
            // Every label box must lie at least one pixel inside the plot, and no two boxes may
            // intersect.
            EXPECT_TRUE(QRect(1, 1, 598, 398).contains(written[a].Box))
                << written[a].Text.toStdString();
            for (std::size_t b = a + 1; b < written.size(); ++b)
                EXPECT_FALSE(written[a].Box.intersects(written[b].Box))
                    << written[a].Text.toStdString() << " / " << written[b].Text.toStdString();
        }
        EXPECT_TRUE(texts.contains("E / mV"));
        EXPECT_TRUE(texts.contains("I / uA"));
        // The potential grid runs every 100 mV.
        EXPECT_TRUE(texts.contains("500"));
        EXPECT_TRUE(texts.contains("0"));
        EXPECT_FALSE(texts.contains("-0"));
    }
}

TEST(ScaleLabels, CurrentValuesFollowTheGridInTheDisplayUnit)
{
    Plot plot("-20", "20");
    QPainter painter(&plot.canvas.Image);
    const std::vector<ScaleLabel> written =
        DrawScaleLabels(painter, plot.graph, 600, 400, QStringLiteral("uA"), testing::LabelFont());
    // 40 uA over 400 px: a grid line every 5 uA, 50 px apart; "10" sits on
    // the line 100 px above the middle.
    bool found = false;
    for (const ScaleLabel &label : written)
        if (label.Text == "10") {
            found = true;
            // Current values are written at the left edge of the plot.
            EXPECT_LE(label.Box.left(), 10);
            EXPECT_NEAR(label.Box.center().y(), 100, 1);
        }
    EXPECT_TRUE(found);
}

// The x axis is the technique's: a sweep's potential in mV, the time in s
// of a technique that measures against time, with the values at the grid
// lines in that unit.
TEST(ScaleLabels, TheXAxisIsWrittenAsTheTechniqueMeasuresIt)
{
    struct Case {
        const char *technique;
        const char *title;
        const char *gridValue; // the grid line at 0.5 stored units
    } cases[] = {{"cv", "E / mV", "500"}, {"lsv", "E / mV", "500"}, {"ca", "t / s", "0.5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.technique);
        // ASSERT_NE inside the loop ends the whole test, not just this case, if a key is unknown.
        const Technique *technique = TechniqueByKey(QString::fromLatin1(c.technique));
        ASSERT_NE(technique, nullptr);
        Plot plot;
        QPainter painter(&plot.canvas.Image);
        QStringList texts;
        // The last argument carries the technique's x text. For cv and lsv the stored 0.5 appears
        // as 500 under "E / mV"; for ca it appears as 0.5 under "t / s".
        for (const ScaleLabel &label :
             DrawScaleLabels(painter, plot.graph, 600, 400, QStringLiteral("uA"), testing::LabelFont(),
                             XAxisTextOf(technique->X())))
            texts << label.Text;
        EXPECT_TRUE(texts.contains(c.title)) << texts.join(' ').toStdString();
        EXPECT_TRUE(texts.contains(c.gridValue)) << texts.join(' ').toStdString();
        EXPECT_TRUE(texts.contains("I / uA"));
    }
}

TEST(CurvePalette, OverlaysNeverTakeACycleColourOrTheDefaultCurveColour)
{
    // Each of seven overlay colours is compared with the default blue curve colour, with all seven
    // cycle colours, and with its neighbour in its own palette.
    for (int k = 0; k < 7; ++k) {
        EXPECT_NE(OverlayColor(k), QColor(0, 0, 255));
        for (int cycle = 1; cycle <= 7; ++cycle)
            EXPECT_NE(OverlayColor(k), CycleColor(cycle)) << k << " " << cycle;
        EXPECT_NE(OverlayColor(k), OverlayColor(k + 1));
        EXPECT_NE(CycleColor(k + 1), CycleColor(k + 2));
    }
    // The palettes repeat rather than run out.
    EXPECT_EQ(CycleColor(8), CycleColor(1));
    EXPECT_EQ(OverlayColor(7), OverlayColor(0));
}

TEST(Overlays, DrawnUnsmoothedInTheirOwnColoursWithALegend)
{
    Plot plot;
    plot.graph.DampingFactor = 0.9; // must not touch a reference curve
    plot.graph.DampingComplement = 0.1;
    OverlaySet overlays;
    overlays.add("flat.rxd", {{0.0, 10e-6}, {0.9, 10e-6}});
    overlays.add("step.rxd", {{0.0, -10e-6}, {0.5, -10e-6}});
    DrawOverlays(plot.canvas, plot.graph, overlays);
    const QImage &image = plot.canvas.Image;
    // +10 uA is 100 px above the middle, -10 uA 100 px below it; 0 mV is at
    // x = 600 * 100 / 1100.
    const int x = 100;
    // Masking with 0xffffff compares only the red, green and blue bytes, leaving alpha out.
    EXPECT_EQ(image.pixel(x, 100) & 0xffffff, OverlayColor(0).rgb() & 0xffffff);
    EXPECT_EQ(image.pixel(x, 300) & 0xffffff, OverlayColor(1).rgb() & 0xffffff);
    EXPECT_NE(OverlayColor(0), OverlayColor(1));

    // The copy taken before the legend is drawn lets the loop below count only the pixels the
    // legend changed.
    QImage before = image.copy();
    QPainter painter(&plot.canvas.Image);
    DrawOverlayLegend(painter, overlays, 600, 400, testing::LabelFont(), Qt::white);
    painter.end();
    // The legend sits in the top right corner and shows both colours there.
    int changed = 0, first = 0, second = 0;
    for (int yy = 0; yy < 60; ++yy)
        for (int xx = 400; xx < 600; ++xx) {
            const QRgb p = image.pixel(xx, yy) & 0xffffff;
            changed += p != (before.pixel(xx, yy) & 0xffffff);
            first += p == (OverlayColor(0).rgb() & 0xffffff);
            second += p == (OverlayColor(1).rgb() & 0xffffff);
        }
    EXPECT_GT(changed, 100);
    EXPECT_GT(first, 5);
    EXPECT_GT(second, 5);
}

TEST(Overlays, ManyOverlaysKeepTheLegendSmall)
{
    // A few overlays are all named; fifty leave a short list and "+k more",
    // the box within a fifth of the plot's height and a third of its width.
    struct Case {
        int overlays;
        int width, height;
    };
    // Three overlays fit and are all named. Fifty must be cut short, and on 300 x 120 the box may
    // be at most 24 px high and 100 px wide.
    for (const Case &c : {Case{3, 600, 400}, Case{50, 600, 400}, Case{50, 300, 120}}) {
        SCOPED_TRACE(::testing::Message() << c.overlays << " on " << c.width << "x" << c.height);
        OverlaySet overlays;
        for (int k = 0; k < c.overlays; ++k)
            overlays.add(QStringLiteral("a rather long measurement name %1.rxd").arg(k),
                         {{0.0, 1e-6}, {0.5, 1e-6}});
        QImage image = NewPlotImage(c.width, c.height);
        image.fill(Qt::white);
        QPainter painter(&image);
        const OverlayLegend legend =
            LayOutOverlayLegend(overlays, c.width, c.height, QFontMetrics(testing::LabelFont(), &image));
        // The legend box is filled off-white, so its inside counts as drawn and must cover more
        // than half the box's area.
        DrawOverlayLegend(painter, overlays, c.width, c.height, testing::LabelFont(), QColor(250, 250, 250));
        painter.end();

        // Every overlay is either named or counted in More. When the list is cut, one of the
        // kLegendLines lines is kept for "+k more".
        EXPECT_EQ(int(legend.Names.size()) + legend.More, c.overlays);
        EXPECT_EQ(legend.More > 0, c.overlays > 3);
        if (legend.More > 0)
            EXPECT_LE(legend.Names.size(), std::size_t(kLegendLines - 1));
        EXPECT_LE(legend.Box.height(), c.height / 5);
        EXPECT_LE(legend.Box.width(), c.width / 3);
        EXPECT_TRUE(QRect(0, 0, c.width, c.height).contains(legend.Box));
        int outside = 0, inside = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool drawn = (image.pixel(x, y) & 0xffffff) != 0xffffff;
                (legend.Box.adjusted(0, 0, 1, 1).contains(x, y) ? inside : outside) += drawn;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, legend.Box.width() * legend.Box.height() / 2);
    }
}

} // namespace
} // namespace redox
