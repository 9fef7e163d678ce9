#include "graph/CurvePalette.h"
#include "graph/CycleView.h"
#include "graph/GraphDrawing.h"
#include "graph/MarkerSearch.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

// Three cycles between 0 and 1000 mV in 10 mV steps, starting at Min, each
// cycle's currents at its own level (1, 2, 3 uA), so a pixel row tells which
// cycle was drawn.
struct ThreeCycles {
    DataSet data;
    GraphCanvas canvas;
    GraphState graph;
    GraphInputs inputs;
    SweepLimits limits;
    double potStep = 0.01; // V
    AxisLabels labels;

    ThreeCycles()
    {
        for (int cycle = 1; cycle <= 3; ++cycle) {
            for (int k = cycle == 1 ? 0 : 1; k <= 200; ++k) {
                const double e = k <= 100 ? k * 0.01 : 2.0 - k * 0.01;
                data.Points.push_back({e, cycle * 1e-6});
            }
        }
        data.PointCount = std::int32_t(data.Points.size());
        canvas.Image = NewPlotImage(400, 400);
        inputs.Axes = {"0", "0", "0", "1000", "0", "4", 2};
        inputs.DampingText = "0";
        inputs.DampingUnitIndex = 0;
        inputs.MeasPeriod = 0.1;
    }

    void Draw()
    {
        TakeSweepLimits(inputs.Axes, potStep, limits);
        DrawGraph(canvas, graph, limits, data, inputs, labels);
    }
    // The colour in the middle of the row of `microamps`.
    QRgb Row(double microamps) const
    {
        return canvas.Image.pixel(200, 400 - int(microamps * 100)) & 0xffffff;
    }
};

TEST(CycleView, CountsAndFindsEachCycleOfTheData)
{
    ThreeCycles t;
    t.Draw();
    EXPECT_EQ(CycleCount(t.data), 3);
    const PointRange all = ShownPoints(t.data, 0);
    EXPECT_EQ(all.first, 0);
    EXPECT_EQ(all.end, t.data.PointCount);
    const PointRange second = ShownPoints(t.data, 2);
    ASSERT_FALSE(second.empty());
    for (std::int32_t i = second.first; i < second.end; ++i)
        EXPECT_EQ(t.data.Points[std::size_t(i)].Current, 2e-6) << i;
    EXPECT_TRUE(ShownPoints(t.data, 4).empty());
}

TEST(CycleView, OneChosenCycleIsAllTheGraphDrawsAndAllTheMarkersReach)
{
    ThreeCycles t;
    t.inputs.Cycles.Cycle = 2;
    t.Draw();
    const QRgb curve = t.inputs.CurrentLine.rgb() & 0xffffff;
    EXPECT_NE(t.Row(1), curve);
    EXPECT_EQ(t.Row(2), curve);
    EXPECT_NE(t.Row(3), curve);

    // A click on the first cycle's line finds the nearest point of cycle 2.
    const PointRange shown = ShownPoints(t.data, 2);
    const NearestPointResult hit =
        NearestPoint(t.data, shown.end, t.graph, 400, 200, 300, shown.first);
    EXPECT_TRUE(shown.contains(hit.index));
}

TEST(CycleView, ACycleTheDataDoNotHaveShowsEverything)
{
    ThreeCycles t;
    t.inputs.Cycles.Cycle = 7;
    t.Draw();
    const QRgb curve = t.inputs.CurrentLine.rgb() & 0xffffff;
    for (int cycle = 1; cycle <= 3; ++cycle)
        EXPECT_EQ(t.Row(cycle), curve) << cycle;
    const PointRange shown = ShownPointsOrAll(t.data, 7);
    EXPECT_EQ(shown.end - shown.first, t.data.PointCount);
}

TEST(CycleView, LiveNumberingAgreesWithTheRedraw)
{
    // Starting on a vertex (every return closes a cycle) and between the
    // vertices (every second one does).
    for (double start : {0.0, 0.5}) {
        SCOPED_TRACE(start);
        ThreeCycles t;
        if (start != 0) {
            // Three cycles from 500 mV down to 0, up to 1000 and back to 500.
            t.data.Points.clear();
            t.data.Points.push_back({0.5, 1e-6});
            for (int cycle = 1; cycle <= 3; ++cycle)
                for (int k = 1; k <= 200; ++k) {
                    const double e = k <= 50    ? 0.5 - k * 0.01
                                     : k <= 150 ? (k - 50) * 0.01
                                                : 1.0 - (k - 150) * 0.01;
                    t.data.Points.push_back({e, cycle * 1e-6});
                }
            t.data.PointCount = std::int32_t(t.data.Points.size());
        }
        t.Draw();
        EXPECT_EQ(CycleCount(t.data), 3);
        LiveCycles live;
        live.Reset();
        for (std::int32_t i = 0; i < t.data.PointCount; ++i)
            ASSERT_EQ(live.Next(t.data.Points[std::size_t(i)].Potential),
                      t.data.PointCycles[std::size_t(i)])
                << i;
    }
}

TEST(CycleView, EditsForTheNextRunNeverRenumberTheDataShown)
{
    // A new start, new vertices or a new step typed after the run: the
    // cycles, their colours and the chosen cycle stay those of the data.
    ThreeCycles t;
    t.inputs.Cycles = {2, true};
    t.Draw();
    const std::vector<std::uint8_t> before = t.data.PointCycles;
    const QImage picture = t.canvas.Image;
    struct Edit {
        const char *start, *min, *max;
        double step;
    };
    for (const Edit &e : {Edit{"-100", "0", "1000", 0.01}, Edit{"500", "0", "1000", 0.01},
                          Edit{"0", "-200", "1200", 0.01}, Edit{"0", "0", "1000", 0.002}}) {
        SCOPED_TRACE(e.start);
        t.inputs.Axes.PotStart = e.start;
        t.inputs.Axes.PotMin = e.min;
        t.inputs.Axes.PotMax = e.max;
        t.potStep = e.step;
        t.Draw();
        EXPECT_EQ(t.data.PointCycles, before);
        EXPECT_EQ(t.Row(2), CycleColor(2).rgb() & 0xffffff);
        EXPECT_NE(t.Row(1), CycleColor(1).rgb() & 0xffffff);
        t.inputs.Axes = {"0", "0", "0", "1000", "0", "4", 2};
    }
    t.Draw();
    EXPECT_EQ(t.canvas.Image, picture);
}

TEST(CycleView, EachCycleInItsOwnColour)
{
    ThreeCycles t;
    t.inputs.Cycles.Colors = true;
    t.Draw();
    for (int cycle = 1; cycle <= 3; ++cycle)
        EXPECT_EQ(t.Row(cycle), CycleColor(cycle).rgb() & 0xffffff) << cycle;
}

} // namespace
} // namespace redox

namespace redox
{
namespace
{

TEST(CycleView, CyclesOfAMeasuredSweepAreCountedThoughItsPotentialsCarryRounding)
{
    // Three cycles from 0 V between -0.1 and 0.1 V, the potentials summed
    // step by step as a run sums them, so they miss 0 V by the rounding of
    // the sums; and a 3 mV step that ends its legs off the start's grid.
    for (double step : {0.001, 0.003}) {
        SCOPED_TRACE(step);
        DataSet data;
        double e = 0, s = -step;
        int turns = 0;
        data.Points.push_back({e, 0});
        while (turns < 6) {
            e += s;
            if (e <= -0.1 || e >= 0.1) {
                e = e <= -0.1 ? -0.1 : 0.1;
                s = -s;
                ++turns;
            }
            data.Points.push_back({e, 0});
        }
        data.PointCount = std::int32_t(data.Points.size());
        ComputePointCycles(data);
        EXPECT_EQ(CycleCount(data), 3);
        // Cycle 2 begins right after the second pass through the start.
        const PointRange second = ShownPoints(data, 2);
        ASSERT_GT(second.first, 0);
        EXPECT_LE(std::fabs(data.Points[std::size_t(second.first - 1)].Potential), step / 2);
    }
}

} // namespace
} // namespace redox
