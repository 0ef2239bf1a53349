// The built-in street graphs: counts, geometry and storage the game relies on.
#include "app/model/definitions/GameDifficulty.h"
#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace test_trail_maps {

namespace {

using velmoria::model::definitions::GameDifficulty;
using namespace velmoria::games::on_the_trail;
using controller::Direction;

// Loads the built-in cities through MapController and holds them against fixed tables and
// geometric rules. The large shape test walks the neighbour lists once to gather counts and
// extents and to check single streets, then hands the whole map to the crossing check and searches
// it for unreachable crossroads. Circle streets are judged by building the same CircleArc from the
// two crossroads, the circle and the direction. Most tables hold values for scale 1, and further
// tests repeat the circle table at a second scale and check which city each difficulty loads.
struct Expected {
    const char16_t* text;
    size_t crossroads, streets, junctions, deadEnds;
    // The highest direction ordinal the city may use: 3 for straight moves, 7 with sloping ones,
    // 11 with circle moves.
    int32_t maxOrdinal;
    // The extents are the outermost crossroad centres, compared exactly; mapSize is a limit that
    // both maxima must stay below.
    float minX, maxX, minY, maxY, mapSize;
    size_t circles, circleCrossroads;
};

// Both ends of a circle street lie on one circle, and the direction's turning sense
// takes the short way round from one to the other.
void expectCircleStreet(const controller::MapController& map, const controller::Crossroad& from,
                        const controller::Crossroad& to, Direction d) {
    // Ends on different circles would make the lookup below meaningless. A failed assertion leaves
    // only this helper, and the caller goes on with the next street.
    ASSERT_EQ(from.getCID(), to.getCID()) << from.getId() << " -> " << to.getId();
    auto it = map.getCircles().find(from.getCID());
    ASSERT_NE(it, map.getCircles().end()) << from.getId() << " circle " << from.getCID();
    const controller::Circle& c = it->second;
    CircleArc arc({c.getCenterX(), c.getCenterY()}, c.getRX(), c.getRY(), from.getCenter(), to.getCenter(), d);
    // A sweep of half a turn or more would mean that the stored direction goes the long way round.
    EXPECT_LT(arc.getSweep(), std::numbers::pi_v<float>) << from.getId() << " -> " << to.getId();
}

// Distance from the centre measured in radii: 1 on the ellipse, less inside, more outside. With rX
// 172, a point 86 units right of the centre gives 0.5.
float ellipseRadius(const controller::Circle& c, float x, float y) {
    return std::hypot((x - c.getCenterX()) / c.getRX(), (y - c.getCenterY()) / c.getRY());
}

// The side of the line from a to b on which c lies, as 1, -1 or 0 when the three are in line. For
// (0,0), (1,0), (0,1) the product is 1, a turn to the left with y pointing up.
int orientation(ruv::math::Vector2 a, ruv::math::Vector2 b, ruv::math::Vector2 c) {
    float v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return (v > 0) - (v < 0);
}

// Straight streets meet only at crossroads and keep out of the middle of every circle.
void expectStreetsMeetOnlyAtCrossroads(const controller::MapController& map) {
    struct Street {
        int32_t a, b;
        ruv::math::Vector2 p, q;
    };
    // A street is listed at both ends, and id < nid keeps it once. Circle streets are left out
    // because they are not straight lines. Each neighbour must exist, as its pointer is used
    // unchecked; the shape test asserts that before it calls this.
    std::vector<Street> streets;
    for (const auto& [id, c] : map.getCrossRoads())
        for (const auto& [d, nid] : c.getNeighbors())
            if (!isCircle(d) && id < nid) streets.push_back({id, nid, c.getCenter(), map.findCrossroad(nid)->getCenter()});
    for (size_t i = 0; i < streets.size(); ++i) {
        const Street& s = streets[i];
        for (size_t k = i + 1; k < streets.size(); ++k) {
            const Street& t = streets[k];
            // Streets that share a crossroad touch there by design and would otherwise be
            // reported.
            if (s.a == t.a || s.a == t.b || s.b == t.a || s.b == t.b) continue;
            // Two segments cross if each has the ends of the other on different sides. For
            // (0,0)-(2,0) and (1,-1)-(1,1) both comparisons see -1 against 1. An end lying exactly
            // on the other street gives 0, which also differs from 1 and -1, so such a touch can
            // be reported too.
            bool crosses = orientation(s.p, s.q, t.p) != orientation(s.p, s.q, t.q) &&
                           orientation(t.p, t.q, s.p) != orientation(t.p, t.q, s.q);
            EXPECT_FALSE(crosses) << s.a << "-" << s.b << " crosses " << t.a << "-" << t.b;
        }
        // Five points from 30 to 70 percent of the street are tested. The ends are left out
        // because they may lie on the ring, and the bound 0.71 keeps the 0.7 sample despite
        // rounding in the repeated addition.
        for (const auto& [cid, c] : map.getCircles())
            for (float f = 0.3f; f <= 0.71f; f += 0.1f)
                EXPECT_GE(ellipseRadius(c, s.p.x + (s.q.x - s.p.x) * f, s.p.y + (s.q.y - s.p.y) * f), 1.0f)
                    << s.a << "-" << s.b << " through circle " << cid;
    }
}

// Straight and sloping moves must point the way their name says.
bool trueToGeometry(Direction d, float dx, float dy) {
    // A positive dy points up. Straight moves need their own axis to be the longer one, while
    // sloping moves need only the two signs, so a step of (-10, 4) is true to both LEFT and
    // SLOPING_UP_LEFT.
    switch (d) {
        case Direction::LEFT: return dx < 0 && std::fabs(dx) > std::fabs(dy);
        case Direction::RIGHT: return dx > 0 && std::fabs(dx) > std::fabs(dy);
        case Direction::UP: return dy > 0 && std::fabs(dy) > std::fabs(dx);
        case Direction::DOWN: return dy < 0 && std::fabs(dy) > std::fabs(dx);
        case Direction::SLOPING_UP_LEFT: return dx < 0 && dy > 0;
        case Direction::SLOPING_UP_RIGHT: return dx > 0 && dy > 0;
        case Direction::SLOPING_DOWN_LEFT: return dx < 0 && dy < 0;
        case Direction::SLOPING_DOWN_RIGHT: return dx > 0 && dy < 0;
        // Circle moves follow an arc, so the line between their ends proves nothing here;
        // expectCircleStreet judges them.
        default: return true;
    }
}

TEST(TrailMaps, BuiltInGraphsHaveTheirShape) {
    const Expected maps[] = {{data::MapData::MAP_1_E, 147, 208, 110, 1, 3, 601, 1862, 620, 1904, 2490, 0, 0},
                             {data::MapData::MAP_1_M, 129, 168, 75, 8, 7, 709, 2261, 737, 2343, 2988, 0, 0},
                             {data::MapData::MAP_1_H, 145, 204, 104, 1, 11, 466, 2043, 508, 2021, 2490, 8, 36}};
    for (const Expected& m : maps) {
        SCOPED_TRACE(m.crossroads);
        controller::MapController map;
        map.setMapText(ruv::String(m.text), 1.0f);
        EXPECT_EQ(map.getCircles().size(), m.circles);
        size_t onCircles = 0, oneWay = 0;
        const auto& all = map.getCrossRoads();
        ASSERT_EQ(all.size(), m.crossroads);
        // The order list and the table keyed by id must be equally long; an id occurring twice in
        // the text would be one entry in the table.
        ASSERT_EQ(map.getOrder().size(), m.crossroads) << "ids are unique";
        size_t ends = 0, junctions = 0, halfStreets = 0;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minLen = 1e9f, maxLen = 0;
        for (const auto& [id, c] : all) {
            EXPECT_TRUE(id >= 100000 && id <= 9999999) << id;
            minX = std::min(minX, c.getCenter().x);
            maxX = std::max(maxX, c.getCenter().x);
            minY = std::min(minY, c.getCenter().y);
            maxY = std::max(maxY, c.getCenter().y);
            size_t n = c.getNeighbors().size();
            // The comparisons add 0 or 1, so a crossroad with exactly two neighbours counts
            // neither as an end nor as a junction.
            ends += n == 1;
            junctions += n > 2;
            halfStreets += n;
            // Crossroads off the circles carry an id that is not in the table, so a failed lookup
            // is normal and simply leaves them out of the count.
            if (auto circle = map.getCircles().find(c.getCID()); circle != map.getCircles().end()) {
                ++onCircles;
                EXPECT_NEAR(ellipseRadius(circle->second, c.getCenter().x, c.getCenter().y), 1.0f, 0.1f) << id;
            }
            for (const auto& [d, nid] : c.getNeighbors()) {
                EXPECT_LE(ordinal(d), m.maxOrdinal);
                // The assertion has to come before the pointer is used, and it also covers the
                // crossing check after the loop.
                const controller::Crossroad* o = map.findCrossroad(nid);
                ASSERT_NE(o, nullptr) << id << " -> " << nid;
                // A missing way back compares unequal to the id as well, so this catches both no
                // street and a street to somewhere else.
                if (o->getNeighbor(getOppositeDirection(d)) != id) {
                    // Only a circle street running round the left end is stored as a left-going
                    // start from both ends.
                    const bool leftEnd = (d == Direction::CIRCLE_UP_LEFT &&
                                          o->getNeighbor(Direction::CIRCLE_DOWN_LEFT) == id) ||
                                         (d == Direction::CIRCLE_DOWN_LEFT &&
                                          o->getNeighbor(Direction::CIRCLE_UP_LEFT) == id);
                    EXPECT_TRUE(leftEnd) << id << " -> " << nid << " stored one way";
                    // This counts directed entries, not streets: two streets seen from two ends
                    // give 4.
                    ++oneWay;
                }
                float dx = o->getCenter().x - c.getCenter().x, dy = o->getCenter().y - c.getCenter().y;
                EXPECT_TRUE(trueToGeometry(d, dx, dy)) << id << " -> " << nid;
                if (isCircle(d)) expectCircleStreet(map, c, *o, d);
                // The length is the straight distance between the two ends, for circle streets
                // too.
                float len = std::hypot(dx, dy);
                minLen = std::min(minLen, len);
                maxLen = std::max(maxLen, len);
            }
        }
        // Every street appears in the lists of both its ends, so 416 entries in the first city are
        // 208 streets. This holds for the left-end circle streets as well.
        EXPECT_EQ(halfStreets / 2, m.streets);
        EXPECT_EQ(onCircles, m.circleCrossroads);
        EXPECT_EQ(oneWay, m.circles > 0 ? 4u : 0u) << "two left-end circle streets, seen from both ends";
        expectStreetsMeetOnlyAtCrossroads(map);
        EXPECT_EQ(junctions, m.junctions);
        EXPECT_EQ(ends, m.deadEnds);
        // Equality without a tolerance works because the coordinates are whole numbers small
        // enough for a float and the scale is 1.
        EXPECT_EQ(minX, m.minX);
        EXPECT_EQ(maxX, m.maxX);
        EXPECT_EQ(minY, m.minY);
        EXPECT_EQ(maxY, m.maxY);
        EXPECT_GE(minLen, 23.0f);
        EXPECT_LE(maxLen, 316.0f);
        EXPECT_LT(maxX, m.mapSize);
        EXPECT_LT(maxY, m.mapSize);
        // One connected graph.
        std::set<int32_t> seen{map.getOrder().front()};
        // A depth-first search from the first crossroad. The insert succeeds only at the first
        // visit, so each id is pushed once and the search ends despite loops in the streets.
        std::vector<int32_t> stack{map.getOrder().front()};
        while (!stack.empty()) {
            int32_t id = stack.back();
            stack.pop_back();
            for (const auto& [d, nid] : all.at(id).getNeighbors())
                if (seen.insert(nid).second) stack.push_back(nid);
        }
        // Fewer visited than loaded crossroads would mean that part of the city cannot be reached
        // from the first one.
        EXPECT_EQ(seen.size(), m.crossroads);
    }
}

// Each city opens with its telling crossroads; EASY and MEDIUM put all on circle id 0,
// HARD leaves crossroads off its circles at -1.
TEST(TrailMaps, CitiesOpenWithTheirFirstCrossroad) {
    const struct {
        const char16_t* text;
        size_t index;
        int32_t id;
        ruv::math::Vector2 center;
        std::map<Direction, int32_t> neighbors;
        int32_t cID;
    } rows[] = {{data::MapData::MAP_1_E,
                 0,
                 6340705,
                 {1488.0f, 919.0f},
                 {{Direction::UP, 6330686}, {Direction::LEFT, 5640704}, {Direction::DOWN, 6380770}},
                 0},
                {data::MapData::MAP_1_M,
                 0,
                 1530130,
                 {803.0f, 2240.0f},
                 {{Direction::SLOPING_DOWN_LEFT, 1170161}, {Direction::SLOPING_UP_RIGHT, 1810110}},
                 0},
                {data::MapData::MAP_1_H,
                 0,
                 1760542,
                 {754.0f, 948.0f},
                 {{Direction::RIGHT, 2180540}, {Direction::SLOPING_UP_LEFT, 1330492}, {Direction::DOWN, 1750602}},
                 -1},
                {data::MapData::MAP_1_H,
                 1,
                 6570594,
                 {1808.0f, 824.0f},
                 {{Direction::UP, 6590539}, {Direction::CIRCLE_UP_LEFT, 6180588}, {Direction::CIRCLE_UP_RIGHT, 6910629}},
                 372299}};
    for (const auto& r : rows) {
        controller::MapController map;
        map.setMapText(ruv::String(r.text), 1.0f);
        // The index counts in the order of the map text, which the table sorted by id does not
        // show. Both at calls throw if the entry is missing.
        const controller::Crossroad& c = map.getCrossRoads().at(map.getOrder().at(r.index));
        EXPECT_EQ(c.getId(), r.id);
        EXPECT_EQ(c.getCenter(), r.center) << r.id;
        // The whole neighbour table is compared, so an extra street fails as well as a missing
        // one.
        EXPECT_EQ(c.getNeighbors(), r.neighbors) << r.id;
        EXPECT_EQ(c.getCID(), r.cID) << r.id;
        if (r.cID == 0) {
            for (const auto& [id, other] : map.getCrossRoads()) EXPECT_EQ(other.getCID(), 0) << id;
        }
    }
}

// The circle table of HARD, read with the map scale: extreme points become radii.
// The hard city's circle crossroads lie on their ring, to the map text's whole units,
// except the one whose position the city's description tells (6570594, 8.9 units off);
// every circle walk runs from its start crossroad to its finish without a jump (the walk
// used to start on the ellipse and snap onto the finish at the end, up to 14 units).
TEST(TrailMaps, HardCityCircleWalksRunFromCrossroadToCrossroad) {
    controller::MapController map;
    map.setMapText(ruv::String(data::MapData::MAP_1_H), 1.0f);
    // Counts the arcs actually checked, as the loops would pass without testing anything if no
    // circles were loaded.
    size_t walks = 0;
    for (const auto& [id, c] : map.getCrossRoads()) {
        auto circle = map.getCircles().find(c.getCID());
        if (circle == map.getCircles().end()) continue;
        const controller::Circle& k = circle->second;
        const float dx = c.getCenter().x - k.getCenterX(), dy = c.getCenter().y - k.getCenterY();
        // Dividing the distance from the centre by r gives the distance of the ring on the same
        // ray. For 6570594 the offset (78, 138) is 158.5 long and r is 0.947, so the ring lies at
        // about 167.4, which is 8.9 units away.
        const float r = ellipseRadius(k, c.getCenter().x, c.getCenter().y);
        // The distance to the ring along the ray from the centre, in map units.
        const float off = std::hypot(dx, dy) * std::fabs(1.0f - 1.0f / r);
        if (id == 6570594)
            EXPECT_NEAR(off, 8.9f, 0.5f);
        else
            EXPECT_LE(off, 0.75f) << id << " off circle " << c.getCID();
        for (const auto& [d, nid] : c.getNeighbors()) {
            // A crossroad on a ring may also have straight streets, and those have no arc.
            if (!isCircle(d)) continue;
            const controller::Crossroad& o = map.getCrossRoads().at(nid);
            SCOPED_TRACE(::testing::Message() << id << " -> " << nid);
            CircleArc arc({k.getCenterX(), k.getCenterY()}, k.getRX(), k.getRY(), c.getCenter(), o.getCenter(), d);
            // The start is compared with a small tolerance, while the finish below must equal the
            // crossroad exactly.
            const ruv::math::Vector2 first = arc.pointAt(0.0f);
            EXPECT_NEAR(first.x, c.getCenter().x, 1e-3f);
            EXPECT_NEAR(first.y, c.getCenter().y, 1e-3f);
            // 400 steps of an arc at most 1.1 x (its radii x sweep) long.
            const float step = 1.1f * std::max(k.getRX(), k.getRY()) * arc.getSweep() / 400 + 0.01f;
            // The longest gap between neighbouring samples reveals a jump anywhere on the way.
            // With the largest radius, 190, and a sweep under half a turn the allowance stays
            // below 1.66 units, so a snap of several units fails.
            ruv::math::Vector2 last = first;
            float longest = 0;
            for (int i = 1; i <= 400; ++i) {
                const ruv::math::Vector2 p = arc.pointAt(static_cast<float>(i) / 400);
                longest = std::max(longest, std::hypot(p.x - last.x, p.y - last.y));
                last = p;
            }
            EXPECT_LE(longest, step);
            EXPECT_EQ(last, o.getCenter());
            ++walks;
        }
    }
    // 72 walks over the 36 crossroads on circles are two per crossroad on average, as closed rings
    // give.
    EXPECT_EQ(walks, 2u * 36u) << "each circle street walked both ways";
}

TEST(TrailMaps, HardCityCirclesScaleWithTheTextureSet) {
    const struct {
        int32_t id;
        float cx, cy, rX, rY;
    } rows[] = {{259378, 943, 1325, 159, 134}, {460174, 1395, 1699, 166, 145}, {257135, 925, 1826, 73, 77},
                {260542, 933, 944, 83, 79},    {415643, 1286, 729, 96, 99},    {372299, 1730, 686, 172, 166},
                {458377, 1365, 1301, 190, 174}, {660133, 1815, 1826, 72, 72}};
    // At scale 1 the table is checked as it stands; 2.6 then shows that centres and radii grow
    // together, for example rX 172 to 447.2.
    for (float scale : {1.0f, 2.6f}) {
        controller::MapController map;
        map.setMapData(&GameDifficulty::HARD, scale);
        // The sizes are compared first, so together with the lookups by id below no circle can be
        // missing or extra.
        ASSERT_EQ(map.getCircles().size(), std::size(rows));
        for (const auto& r : rows) {
            const controller::Circle& c = map.getCircles().at(r.id);
            EXPECT_FLOAT_EQ(c.getCenterX(), r.cx * scale) << r.id;
            EXPECT_FLOAT_EQ(c.getCenterY(), r.cy * scale) << r.id;
            // A radius is the difference of two larger coordinates, whose rounding weighs more in
            // the small result, hence an absolute tolerance here instead of the relative one used
            // for the centres.
            EXPECT_NEAR(c.getRX(), r.rX * scale, 1e-3f) << r.id;
            EXPECT_NEAR(c.getRY(), r.rY * scale, 1e-3f) << r.id;
        }
        EXPECT_FLOAT_EQ(map.getCrossRoads().at(1760542).getCenter().x, 754.0f * scale);
    }
}

TEST(TrailMaps, DifficultiesNameTheirTileImages) {
    const struct {
        const GameDifficulty* d;
        std::u16string letter;
    } rows[] = {{&GameDifficulty::TUTORIAL, u"E"}, {&GameDifficulty::EASY, u"E"}, {&GameDifficulty::MEDIUM, u"M"},
                {&GameDifficulty::BONUS, u"M"},    {&GameDifficulty::HARD, u"H"}};
    for (const auto& r : rows) {
        EXPECT_EQ(data::MapData::getPathDifficulty(r.d), r.letter) << r.d->name();
        controller::MapController map;
        map.setMapData(r.d, 1.0f);
        // The first crossroad identifies the city really loaded, so the letter and setMapData must
        // agree: BONUS gives M and has to open with 1530130, just like MEDIUM.
        const int32_t first = r.letter == u"E" ? 6340705 : r.letter == u"M" ? 1530130 : 1760542;
        EXPECT_EQ(map.getOrder().front(), first) << r.d->name();
    }
}

}  // namespace

}  // namespace test_trail_maps
