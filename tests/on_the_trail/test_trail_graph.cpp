// Loading trail map texts, the move directions and the robber's routes.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace test_trail_graph {

namespace {

// Checks how MapController reads street maps and draws random routes, on small hand-made texts, a
// generated grid and the built-in cities. A map has to be loaded with setMapText before
// generateWay can pick a route, and getSolution then gives the ids and moves that the tests walk
// step by step against the neighbour lists. The direction helpers and Solution are also tested
// alone, without a map. Failures inside the seed loops name the seed, so that one route can be
// replayed.
std::string dn(velmoria::games::on_the_trail::controller::Direction d) {
    return ruv::utf16ToUtf8(velmoria::games::on_the_trail::controller::directionName(d));
}

using velmoria::framework::VelmoriaRandom;
using velmoria::model::definitions::GameDifficulty;
using namespace velmoria::games::on_the_trail::controller;
using velmoria::games::on_the_trail::data::MapData;

const char* const kCross = "cz.pelnor.velmoria.game.games.on_the_trail.map.data.CrossJsonData";
const char* const kNeighbor = "cz.pelnor.velmoria.game.games.on_the_trail.map.data.NeighborJsonData";

// A w x h street grid (ids 1000000 + 1000 r + c, 100 units apart) in the stored text
// form; a spur hangs off the top-left corner so the grid has one dead end.
std::string gridText(int w, int h) {
    // Row and column are packed into one number, so row 2, column 3 becomes 1002003. Ids stay
    // unique as long as a row has at most 1000 columns.
    auto id = [](int r, int c) { return 1000000 + r * 1000 + c; };
    std::string s = "{crossRoads:[";
    // The direction is written as its ordinal, the same number that directionOf and ordinal use.
    auto nb = [&](int dir, int nid) {
        return std::string("{class:") + kNeighbor + ",direction:" + std::to_string(dir) + ",nID:" +
               std::to_string(nid) + "}";
    };
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Neighbours are collected per crossroad, because edge and corner crossroads have
            // fewer than four. The comma goes before an entry unless it is the first.
            std::string n;
            auto add = [&](std::string x) { n += (n.empty() ? "" : ",") + x; };
            if (c > 0) add(nb(0, id(r, c - 1)));
            if (c + 1 < w) add(nb(1, id(r, c + 1)));
            // The y coordinate grows with the row, so the next row lies above (direction 2, UP)
            // and the previous one below (direction 3, DOWN).
            if (r + 1 < h) add(nb(2, id(r + 1, c)));
            if (r > 0) add(nb(3, id(r - 1, c)));
            // The spur gives this corner a third neighbour, which makes it a junction, while the
            // other corners keep two and do not count towards a route's ten.
            if (r == h - 1 && c == 0) add(nb(4, 999999));
            s += std::string("{class:") + kCross + ",id:" + std::to_string(id(r, c)) + ",x:" +
                 std::to_string(100 + 100 * c) + ",y:" + std::to_string(100 + 100 * r) + ",neighbors:[" + n + "]},";
        }
    // The spur is written after the grid because each grid entry ends in a comma. It lies 50 units
    // left of and above its corner, hence sloping up left (4) on the way out and sloping down
    // right (7) on the way back.
    s += std::string("{class:") + kCross + ",id:999999,x:50,y:" + std::to_string(100 * h + 50) + ",neighbors:[" +
         nb(7, id(h - 1, 0)) + "]}";
    // A null circle list has to load as an empty table; the text loading test relies on this.
    return s + "],circles:null}";
}

TEST(TrailDirection, OppositesPairUpAndDifficultiesPickLeadingDirections) {
    const struct {
        Direction d, opposite;
    } pairs[] = {{Direction::LEFT, Direction::RIGHT},
                 {Direction::UP, Direction::DOWN},
                 {Direction::SLOPING_UP_LEFT, Direction::SLOPING_DOWN_RIGHT},
                 {Direction::SLOPING_UP_RIGHT, Direction::SLOPING_DOWN_LEFT},
                 {Direction::CIRCLE_UP_LEFT, Direction::CIRCLE_UP_RIGHT},
                 {Direction::CIRCLE_DOWN_LEFT, Direction::CIRCLE_DOWN_RIGHT}};
    // Both directions of each pair are asked, so the six rows cover all twelve directions.
    for (const auto& p : pairs) {
        EXPECT_EQ(getOppositeDirection(p.d), p.opposite) << dn(p.d);
        EXPECT_EQ(getOppositeDirection(p.opposite), p.d) << dn(p.d);
    }
    const struct {
        const GameDifficulty* difficulty;
        size_t count;
    } rows[] = {{&GameDifficulty::TUTORIAL, 4}, {&GameDifficulty::EASY, 4}, {&GameDifficulty::MEDIUM, 8},
                {&GameDifficulty::HARD, 12},   {&GameDifficulty::BONUS, 4}};
    for (const auto& r : rows) {
        auto dirs = getDirectionByDifficulty(r.difficulty);
        ASSERT_EQ(dirs.size(), r.count) << r.difficulty->name();
        // The list must be the leading part of the enum in order: entry i has ordinal i, so a
        // difficulty with four directions gets ordinals 0 to 3.
        for (size_t i = 0; i < dirs.size(); ++i) EXPECT_EQ(ordinal(dirs[i]), static_cast<int32_t>(i));
    }
    // Ordinals run from 0 to 11, so 12 is the first value out of range.
    EXPECT_THROW(directionOf(12), ruv::ArgumentError);
}

TEST(TrailMapText, LoadsScaledCrossroadsCirclesAndMissingCircleIds) {
    // The second crossroad has no cID, and 6180588 is named as a neighbour but not defined, so
    // loading must keep a neighbour id without looking it up.
    std::string text = std::string("{crossRoads:[{class:") + kCross +
                       ",id:6570594,x:1808,y:824,neighbors:[{class:" + kNeighbor +
                       ",direction:2,nID:6590539},{class:" + kNeighbor + ",direction:8,nID:6180588}],cID:372299},{class:" +
                       kCross + ",id:6590539,x:1808,y:900,neighbors:[{class:" + kNeighbor +
                       ",direction:3,nID:6570594}]}],circles:[{class:cz.pelnor.velmoria.game.games.on_the_trail.map."
                       "data.CircleJsonData,cID:372299,centerX:1730,centerY:686,rx:1558,ry:520}]}";
    MapController map;
    // A scale other than 1 shows that positions are multiplied: 1808 becomes 3616 and 824 becomes
    // 1648.
    map.setMapText(ruv::String::fromUtf8(text), 2.0f);
    ASSERT_EQ(map.getCrossRoads().size(), 2u);
    const Crossroad* c = map.findCrossroad(6570594);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getCID(), 372299);
    EXPECT_FLOAT_EQ(c->getCenter().x, 3616.0f);
    EXPECT_FLOAT_EQ(c->getCenter().y, 1648.0f);
    EXPECT_EQ(c->getNeighbor(Direction::CIRCLE_UP_LEFT), 6180588);
    EXPECT_FALSE(c->getNeighbor(Direction::LEFT).has_value());
    EXPECT_EQ(map.findCrossroad(6590539)->getCID(), -1);
    ASSERT_EQ(map.getCircles().size(), 1u);
    const Circle& circle = map.getCircles().at(372299);
    // The stored rx and ry are extreme coordinates, not radii: 1730 - 1558 = 172 and 686 - 520 =
    // 166, each then doubled by the scale.
    EXPECT_FLOAT_EQ(circle.getRX(), 2.0f * 172.0f);
    EXPECT_FLOAT_EQ(circle.getRY(), 2.0f * 166.0f);
    EXPECT_EQ(map.findCrossroad(6590539)->toString(),
              u"CROSSROAD ID: 6590539 x: 3616.0 y: 1800.0\nDOWN(3) - 6570594\n");

    // Loading again into the same controller replaces the city: nine grid crossroads and the spur
    // make 10, and nothing of the earlier crossroads or circle remains.
    map.setMapText(ruv::String::fromUtf8(gridText(3, 3)), 1.0f);
    EXPECT_EQ(map.getCrossRoads().size(), 10u);
    EXPECT_TRUE(map.getCircles().empty());
}

// Over many seeds: every step follows a street, the route counts exactly ten junction
// arrivals (ending on one), turns straight back only at a dead end and is reproducible.
TEST(TrailRoute, RandomWalksCountJunctionsAndTurnBackOnlyAtDeadEnds) {
    const ruv::String texts[] = {ruv::String::fromUtf8(gridText(5, 4)), ruv::String(MapData::MAP_1_E),
                                 ruv::String(MapData::MAP_1_M), ruv::String(MapData::MAP_1_H)};
    for (const ruv::String& text : texts) {
    MapController map;
    map.setMapText(text, 1.0f);
    std::set<std::vector<int32_t>> distinct;
    for (int64_t seed = 1; seed <= 1000; ++seed) {
        // One generator serves both the choice of the start and the walk, so a seed fixes the
        // whole route only if the draws come in this order.
        VelmoriaRandom random(seed);
        map.generateWay(map.getRandomCrossRoads(random), random, 10);
        const Solution& s = map.getSolution();
        const auto& ids = s.getIds();
        // Move i is the one that leads to crossroad i, so the start has none and the checks begin
        // at 1.
        ASSERT_FALSE(s.getMoves()[0].has_value());
        int junctions = 0;
        for (size_t i = 1; i < ids.size(); ++i) {
            const Crossroad* from = map.findCrossroad(ids[i - 1]);
            ASSERT_EQ(from->getNeighbor(*s.getMoves()[i]), ids[i]) << "seed " << seed;
            // More than two neighbours make a junction. The start is not counted even if it is
            // one.
            if (map.findCrossroad(ids[i])->getNeighbors().size() > 2) ++junctions;
            // Equal ids two steps apart mean the walk went A, B, A, which is allowed only if B has
            // no other street.
            if (i >= 2 && ids[i] == ids[i - 2]) {
                EXPECT_EQ(from->getNeighbors().size(), 1u) << "U-turn away from a dead end, seed " << seed;
            }
        }
        EXPECT_EQ(junctions, 10) << "seed " << seed;
        EXPECT_GT(map.findCrossroad(ids.back())->getNeighbors().size(), 2u);
        VelmoriaRandom again(seed);
        // The copy is taken before the route is generated again, so the comparison does not depend
        // on what ids shows afterwards.
        std::vector<int32_t> first = ids;
        map.generateWay(map.getRandomCrossRoads(again), again, 10);
        EXPECT_EQ(map.getSolution().getIds(), first) << "seed " << seed;
        distinct.insert(first);
    }
    // Some seeds may share a route, but a generator that ignored its seed would leave just one.
    EXPECT_GT(distinct.size(), 900u);
    }
}

// A move is right if its crossroad and its direction belong to the same step. Crossroad 3 with
// RIGHT fails although both occur in the route, and the start matches no direction because it was
// added without one.
TEST(TrailRoute, ChecksMovesAnywhereInTheRoute) {
    Solution s;
    s.addWay(1, std::nullopt);
    s.addWay(2, Direction::RIGHT);
    s.addWay(3, Direction::UP);
    EXPECT_TRUE(s.checkMove(3, Direction::UP));
    EXPECT_TRUE(s.checkMove(2, Direction::RIGHT));
    EXPECT_FALSE(s.checkMove(3, Direction::RIGHT));
    EXPECT_FALSE(s.checkMove(1, Direction::LEFT));
}

}  // namespace

}  // namespace test_trail_graph
