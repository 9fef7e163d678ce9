#include "analysis/PeakFlags.h"
#include "flags/PointFlags.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

TEST(PeakFlags, APeakIsMarkedWhenAFlaggedPointIsAmongThoseItWasReadFrom)
{
    // Steps of 1/512 V (about 2 mV, exact in binary): the peak's parabola
    // takes the points within 10 mV of point 20, that is points 15 to 25.
    std::vector<DataPoint> points;
    for (int i = 0; i < 41; ++i)
        points.push_back({i / 512.0, 1e-6});
    PeakFit peak;
    peak.index = 20;

    const struct {
        int flagged;
        bool marked;
    } cases[] = {{20, true},  {19, true},  {15, true}, {25, true},
                 {14, false}, {26, false}, {-1, false}};
    for (const auto &c : cases) {
        std::vector<std::uint8_t> flags(points.size(), 0);
        if (c.flagged >= 0)
            flags[std::size_t(c.flagged)] = pfClipped;
        EXPECT_EQ(PeakOnFlaggedPoints(points, flags, peak), c.marked) << "flag at " << c.flagged;
    }

    // Steps wider than the window: the two neighbours still count.
    std::vector<DataPoint> coarse;
    for (int i = 0; i < 5; ++i)
        coarse.push_back({0.050 * i, 1e-6});
    peak.index = 2;
    const std::vector<std::uint8_t> neighbour = {0, 0, 0, pfLate, 0};
    const std::vector<std::uint8_t> further = {pfLate, 0, 0, 0, pfLate};
    EXPECT_TRUE(PeakOnFlaggedPoints(coarse, neighbour, peak));
    EXPECT_FALSE(PeakOnFlaggedPoints(coarse, further, peak));
    EXPECT_FALSE(PeakOnFlaggedPoints(coarse, {}, peak)) << "a measurement without flags";
}

TEST(PeakFlags, NoteNamesEachMarkedPeakByCycle)
{
    EXPECT_EQ(FlaggedPeaksNote({{0, 1, true}, {1, 2, false}}),
              "Read from clipped or late points (marked red): Epa of cycle 1, Epc of cycle 2.");
    EXPECT_TRUE(FlaggedPeaksNote({}).isEmpty());
}

} // namespace
} // namespace redox
