// Keeping hanging objects inside their wall: the two- and three-corner corrections on
// small walls worked by hand, and over the real walls against Boost.Geometry's own
// point-in-polygon test.
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/WallPosition.h"
#include "app/model/definitions/GameDifficulty.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace velmoria::games::protocol::test::test_protocol_wall_position {
namespace {

using ruv::math::Vector2;
using model::definitions::GameDifficulty;

Corners box(float x, float y, float w, float h) { return {{x, y}, {x, y + h}, {x + w, y}, {x + w, y + h}}; }
Corners moved(const Corners& c, Vector2 s) {
    auto m = [&](Vector2 p) { return Vector2(p.x + s.x, p.y + s.y); };
    return {m(c.lB), m(c.lT), m(c.rB), m(c.rT)};
}

TEST(ProtocolWallPosition, HandWorkedCorrections) {
    // A side wall in perspective: top edge y = 200 - x / 2.
    const Corners slanted{{0, 0}, {0, 200}, {100, 50}, {100, 150}};
    const Corners square = box(0, 0, 200, 100);
    struct Case {
        const char* what;
        Corners wall, object;
        const WallType* type;
        std::optional<Vector2> shift;
    };
    const Case cases[] = {
        // Both top corners stick out: the right top corner goes 10 below where the right
        // side meets the top edge (60, 170).
        {"top out, left wall", slanted, box(40, 100, 20, 90), &WallType::LEFT_WALL, Vector2(0, -30)},
        // Elsewhere the left side is used: it meets the edge at (40, 180).
        {"top out, middle wall", slanted, box(40, 100, 20, 90), &WallType::MIDDLE_WALL, Vector2(0, -20)},
        // Only the right bottom corner inside: the left top lands 10 inside the wall's.
        {"three out", square, box(-20, 50, 40, 80), &WallType::MIDDLE_WALL, Vector2(30, -40)},
        {"one out", slanted, box(10, 100, 60, 80), &WallType::LEFT_WALL, std::nullopt},
        {"inside", square, box(10, 10, 40, 40), &WallType::MIDDLE_WALL, std::nullopt},
        // On the edge counts as outside: two corners on the bottom edge.
        {"bottom on the edge", square, box(10, 0, 40, 40), &WallType::MIDDLE_WALL, Vector2(0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shift = WallPosition::controlWallPosition(c.object, c.wall, *c.type);
        ASSERT_EQ(shift.has_value(), c.shift.has_value());
        if (shift) {
            EXPECT_FLOAT_EQ(shift->x, c.shift->x);
            EXPECT_FLOAT_EQ(shift->y, c.shift->y);
        }
    }
}

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;

BPolygon polygonOf(const Corners& w) {
    BPolygon p;
    for (Vector2 v : {w.lB, w.lT, w.rT, w.rB, w.lB}) bg::append(p.outer(), BPoint(v.x, v.y));
    bg::correct(p);
    return p;
}

// Small objects dropped near the corners of the real walls (their centre on the wall):
// no shift is ever not a number, and on the middle wall every corrected corner is within
// the wall (Boost.Geometry) unless one or four corners were out.
TEST(ProtocolWallPosition, CorrectedObjectsLieWithinTheRealWalls) {
    for (const GameDifficulty* difficulty : {&GameDifficulty::MEDIUM, &GameDifficulty::BONUS})
        for (const WallType* type : WallType::values()) {
            const EdgePoints* edges = type->getEdgePointsByDifficulty(*difficulty);
            if (edges == nullptr) continue;
            const float W = 1024, H = 768;
            const Corners wall{edges->getlBPoint(W, H), edges->getlTPoint(W, H), edges->getrBPoint(W, H),
                               edges->getrTPoint(W, H)};
            const BPolygon polygon = polygonOf(wall);
            int corrected = 0;
            for (const Vector2& corner : {wall.lB, wall.lT, wall.rB, wall.rT})
                for (float dx = -40; dx <= 20; dx += 7)
                    for (float dy = -40; dy <= 20; dy += 7) {
                        const Corners object = box(corner.x + dx, corner.y + dy, 24, 24);
                        // Only objects dropped on the wall hang there: the centre is on it.
                        if (!bg::within(BPoint(corner.x + dx + 12, corner.y + dy + 12), polygon)) continue;
                        const int k = WallPosition::countOutside(object, wall);
                        const auto shift = WallPosition::controlWallPosition(object, wall, *type);
                        if (shift) {
                            ASSERT_FALSE(std::isnan(shift->x) || std::isnan(shift->y));
                        }
                        // The corrections assume the wall's sides meet at right angles: on the
                        // slanted side walls a corrected corner may still stick out.
                        if (k == 0 || k == 1 || k == 4 || !shift || type != &WallType::MIDDLE_WALL) continue;
                        ++corrected;
                        const Corners after = moved(object, *shift);
                        for (Vector2 p : {after.lB, after.lT, after.rB, after.rT})
                            EXPECT_TRUE(bg::within(BPoint(p.x, p.y), polygon))
                                << type->name() << " " << difficulty->name() << " k=" << k << " at " << p.x << ","
                                << p.y << " from " << corner.x + dx << "," << corner.y + dy;
                    }
            if (type == &WallType::MIDDLE_WALL) {
                EXPECT_GT(corrected, 0);
            }
        }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_wall_position
