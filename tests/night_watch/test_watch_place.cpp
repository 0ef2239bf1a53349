// The watch's place on the bottom edge: the widest free size up to its own, nearest the
// middle, never over a box, inside the screen.
#include "games/night_watch/helper/WatchPlace.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace test_watch_place {

using velmoria::games::night_watch::WatchPlace;
using Box = WatchPlace::Box;

TEST(WatchPlaceSearch, WidestFreePlaceNearestTheMiddle) {
    // A screen 0..1000, the bottom at 0, a watch of 300 x 240 made at most three times narrower.
    struct Case {
        const char* name;
        std::vector<Box> blockers;
        std::optional<Box> expected;
    };
    const Case cases[] = {
        {"nothing in the way: the middle, whole", {}, Box{350, 0, 300, 240}},
        {"a box that only touches the watch's top", {{400, 240, 40, 50}}, Box{350, 0, 300, 240}},
        {"a box beside the middle's reach", {{650, 0, 40, 50}}, Box{350, 0, 300, 240}},
        // The nearest free place at full size lies right of the box, as near as it can.
        {"a box left of the middle", {{340, 100, 40, 50}}, Box{380, 0, 300, 240}},
        {"a box right of the middle", {{620, 100, 40, 50}}, Box{320, 0, 300, 240}},
        // A row low across the screen: no full-size place; under it the watch is 100 high.
        {"a row across at 100: smaller, under it", {{0, 100, 1000, 50}}, Box{437.5f, 0, 125, 100}},
        // The row leaves a gap at the left 240 wide: 240 wide there beats 125 under the row.
        {"a gap at the left", {{240, 62, 760, 50}, {0, 241, 240, 50}}, Box{0, 0, 240, 192}},
        {"no place even a third as wide", {{0, 10, 1000, 50}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Box> got = WatchPlace::find(c.blockers, 0, 1000, 0, 300, 100, 0.8f);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->x, c.expected->x);
        EXPECT_FLOAT_EQ(got->y, c.expected->y);
        EXPECT_FLOAT_EQ(got->width, c.expected->width);
        EXPECT_FLOAT_EQ(got->height, c.expected->height);
        for (const Box& b : c.blockers) EXPECT_FALSE(WatchPlace::overlap(*got, b));
        EXPECT_GE(got->x, 0);
        EXPECT_LE(got->x + got->width, 1000);
    }
}

}  // namespace test_watch_place
