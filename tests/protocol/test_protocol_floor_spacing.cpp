// Objects dropped too close on the floor: the nearest neighbour under 30, and either
// object pushed along the line of the centres until they are 30 apart.
#include "games/protocol/model/gameprotocol/FloorSpacing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmoria::games::protocol::test::test_protocol_floor_spacing {
namespace {

using ruv::math::Vector2;

float dist(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(ProtocolFloorSpacing, NearestNeighbourUnderTheMinimum) {
    struct Case {
        std::vector<Vector2> others;
        std::optional<size_t> self, nearest;
    };
    const Vector2 c{100, 100};
    const Case cases[] = {
        {{{129, 100}}, std::nullopt, 0},                     // 29 apart
        {{{130, 100}}, std::nullopt, std::nullopt},          // exactly 30: nothing
        {{{110, 100}, {100, 90}}, std::nullopt, 0},          // equal: the earlier one
        {{{120, 100}, {100, 90}}, std::nullopt, 1},
        {{{100, 100}, {105, 100}}, 0, 1},                    // itself skipped
    };
    for (const Case& k : cases) EXPECT_EQ(FloorSpacing::findMinCollisionObject(c, k.others, k.self), k.nearest);
}

TEST(ProtocolFloorSpacing, PushedAlongTheLineOfTheCentres) {
    struct Case {
        Vector2 centre, neighbour;
    };
    for (const Case& k : {Case{{100, 100}, {129, 100}}, Case{{100, 100}, {100, 80}}, Case{{50, 60}, {40, 45}},
                          Case{{10, 10}, {-5, 30}}}) {
        // Object position = centre here (centre point at the origin of the object).
        const Vector2 moved = FloorSpacing::movedObject(k.centre, k.centre, k.neighbour);
        EXPECT_NEAR(dist(moved, k.neighbour), 30, 1e-3) << k.neighbour.x << "," << k.neighbour.y;
        // Away from the neighbour, on the same line.
        EXPECT_NEAR(dist(moved, k.centre) + dist(k.centre, k.neighbour), 30, 1e-3);
        const Vector2 other = FloorSpacing::movedNeighbour(k.neighbour, k.centre, k.neighbour);
        EXPECT_NEAR(dist(other, k.centre), 30, 1e-3);
        EXPECT_NEAR(dist(other, k.neighbour) + dist(k.centre, k.neighbour), 30, 1e-3);
    }
    // 29 apart along x: the dropped one moves 1 further away.
    const Vector2 moved = FloorSpacing::movedObject({100, 100}, {100, 100}, {129, 100});
    EXPECT_NEAR(moved.x, 99, 1e-4);
    EXPECT_NEAR(moved.y, 100, 1e-4);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_floor_spacing
