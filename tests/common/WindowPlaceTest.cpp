/*
 * Checks where PlaceBeside puts a window of a given size next to its owner. It tries right of the
 * owner, then below, then left, then above. When no side fits, it picks the place that covers the
 * least of the graph. In every case the result must lie fully on the screen.
 */
#include "common/WindowPlace.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

// The series window opened over the graph the operator wanted to watch.
TEST(WindowPlace, BesideTheOwnerWhereItFitsElseWhereItCoversLeastOfTheGraph)
{
    struct Case {
        const char *what;
        QRect owner, graph;
        QSize size;
        QRect screen;
        QPoint expected;
    };
    const QRect wide(0, 0, 1920, 1080);
    const Case cases[] = {
        {"room on the right", {100, 100, 800, 650}, {310, 170, 580, 450}, {400, 250}, wide,
         {900, 100}},
        {"below when the right is full", {1100, 100, 800, 650}, {1310, 170, 580, 450},
         {400, 250}, wide, {1100, 750}},
        {"left when right and below are full", {1000, 300, 900, 780}, {1210, 370, 680, 560},
         {400, 250}, wide, {600, 300}},
        {"above as the last place beside", {300, 500, 1300, 580}, {510, 570, 1080, 400},
         {500, 250}, wide, {300, 250}},
        {"a maximised owner: over the parameters, not the graph", wide, {210, 70, 1700, 900},
         {200, 250}, wide, {0, 830}},
        {"a small screen: below, over the least of the graph", {0, 0, 782, 640},
         {205, 60, 575, 430}, {380, 200}, {0, 0, 800, 600}, {0, 400}},
        {"a second screen to the left", {-1500, 100, 800, 650}, {-1290, 170, 580, 450},
         {400, 250}, {-1920, 0, 1920, 1080}, {-700, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = PlaceBeside(c.owner, c.graph, c.size, c.screen);
        EXPECT_EQ(at, c.expected);
        // The window must fit on the screen in every case, including a screen with a negative
        // origin.
        EXPECT_TRUE(c.screen.contains(QRect(at, c.size)));
    }
}

} // namespace
} // namespace redox
