// The built-in street graphs: counts, geometry and storage the game relies on.
#include "app/model/definitions/GameDifficulty.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using velmoria::model::definitions::GameDifficulty;
using namespace velmoria::games::on_the_trail;
using controller::Direction;

struct Expected {
    const char16_t* text;
    size_t crossroads, streets, junctions, deadEnds;
    int32_t maxOrdinal;
    float minX, maxX, minY, maxY, mapSize;
};

// Straight and sloping moves must point the way their name says.
bool trueToGeometry(Direction d, float dx, float dy) {
    switch (d) {
        case Direction::LEFT: return dx < 0 && std::fabs(dx) > std::fabs(dy);
        case Direction::RIGHT: return dx > 0 && std::fabs(dx) > std::fabs(dy);
        case Direction::UP: return dy > 0 && std::fabs(dy) > std::fabs(dx);
        case Direction::DOWN: return dy < 0 && std::fabs(dy) > std::fabs(dx);
        case Direction::SLOPING_UP_LEFT: return dx < 0 && dy > 0;
        case Direction::SLOPING_UP_RIGHT: return dx > 0 && dy > 0;
        case Direction::SLOPING_DOWN_LEFT: return dx < 0 && dy < 0;
        case Direction::SLOPING_DOWN_RIGHT: return dx > 0 && dy < 0;
        default: return true;
    }
}

TEST(TrailMaps, BuiltInGraphsHaveTheirShape) {
    const Expected maps[] = {{data::MapData::MAP_1_E, 147, 208, 110, 1, 3, 601, 1862, 620, 1904, 2490},
                             {data::MapData::MAP_1_M, 129, 168, 75, 8, 7, 709, 2261, 737, 2343, 2988}};
    for (const Expected& m : maps) {
        controller::MapController map;
        map.setMapText(ruv::String(m.text), 1.0f);
        const auto& all = map.getCrossRoads();
        ASSERT_EQ(all.size(), m.crossroads);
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
            ends += n == 1;
            junctions += n > 2;
            halfStreets += n;
            for (const auto& [d, nid] : c.getNeighbors()) {
                EXPECT_LE(ordinal(d), m.maxOrdinal);
                const controller::Crossroad* o = map.findCrossroad(nid);
                ASSERT_NE(o, nullptr) << id << " -> " << nid;
                EXPECT_EQ(o->getNeighbor(getOppositeDirection(d)), id) << id << " -> " << nid << " stored one way";
                float dx = o->getCenter().x - c.getCenter().x, dy = o->getCenter().y - c.getCenter().y;
                EXPECT_TRUE(trueToGeometry(d, dx, dy)) << id << " -> " << nid;
                float len = std::hypot(dx, dy);
                minLen = std::min(minLen, len);
                maxLen = std::max(maxLen, len);
            }
        }
        EXPECT_EQ(halfStreets / 2, m.streets);
        EXPECT_EQ(junctions, m.junctions);
        EXPECT_EQ(ends, m.deadEnds);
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
        std::vector<int32_t> stack{map.getOrder().front()};
        while (!stack.empty()) {
            int32_t id = stack.back();
            stack.pop_back();
            for (const auto& [d, nid] : all.at(id).getNeighbors())
                if (seen.insert(nid).second) stack.push_back(nid);
        }
        EXPECT_EQ(seen.size(), m.crossroads);
    }
}

// Each city opens with its telling crossroad, and all its crossroads carry circle id 0.
TEST(TrailMaps, CitiesOpenWithTheirFirstCrossroad) {
    const struct {
        const char16_t* text;
        int32_t id;
        ruv::math::Vector2 center;
        std::map<Direction, int32_t> neighbors;
    } rows[] = {{data::MapData::MAP_1_E,
                 6340705,
                 {1488.0f, 919.0f},
                 {{Direction::UP, 6330686}, {Direction::LEFT, 5640704}, {Direction::DOWN, 6380770}}},
                {data::MapData::MAP_1_M,
                 1530130,
                 {803.0f, 2240.0f},
                 {{Direction::SLOPING_DOWN_LEFT, 1170161}, {Direction::SLOPING_UP_RIGHT, 1810110}}}};
    for (const auto& r : rows) {
        controller::MapController map;
        map.setMapText(ruv::String(r.text), 1.0f);
        const controller::Crossroad& first = map.getCrossRoads().at(map.getOrder().front());
        EXPECT_EQ(first.getId(), r.id);
        EXPECT_EQ(first.getCenter(), r.center) << r.id;
        EXPECT_EQ(first.getNeighbors(), r.neighbors) << r.id;
        for (const auto& [id, c] : map.getCrossRoads()) EXPECT_EQ(c.getCID(), 0) << id;
    }
}

TEST(TrailMaps, DifficultiesNameTheirTileImages) {
    const struct {
        const GameDifficulty* d;
        std::u16string letter;
    } rows[] = {{&GameDifficulty::TUTORIAL, u"E"}, {&GameDifficulty::EASY, u"E"}, {&GameDifficulty::MEDIUM, u"M"},
                {&GameDifficulty::BONUS, u"M"},    {&GameDifficulty::HARD, u"H"}};
    for (const auto& r : rows) EXPECT_EQ(data::MapData::getPathDifficulty(r.d), r.letter) << r.d->name();
}

}  // namespace
