// Floors built from seeds: the same seed builds the same house; every room is reachable
// from the entrance; links match doors; the goal sits on the furthest dead end; the
// stairs line up between floors; the tutorial floor and the fallback open floor.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/shell/Log.h"
#include "games/in_the_darkness/map/MapGenerator.h"
#include "games/in_the_darkness/model/TileType.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace test_map_generator {

using namespace velmoria::in_the_darkness;
using velmoria::framework::VelmoriaRandom;

// The floor as text: kinds, obstacles and objects per room, then start, finish and key.
std::string describe(const TileMap& map) {
    std::string s;
    for (int32_t x = 0; x < map.getMapXSize(); ++x)
        for (int32_t y = 0; y < map.getMapYSize(); ++y) {
            Tile* t = map.getTileAtPosition(x, y);
            s += ruv::utf16ToUtf8(t->getTileType().name().view());
            // An empty obstacle slot writes a dash, so the same obstacle in another slot gives a
            // different text.
            for (MapObstacle* o : t->getMapObstacles())
                s += o ? ruv::utf16ToUtf8(o->getMapObstacleType().name().view()) : "-";
            if (t->getMapObject()) s += ruv::utf16ToUtf8(t->getMapObject()->getMapObjectType().name().view());
            s += ';';
        }
    s += ruv::utf16ToUtf8(map.getMapStartPosition().toString().view());
    s += ruv::utf16ToUtf8(map.getMapFinishPosition().toString().view());
    return s;
}

// Independent of the builder: step counts over doors that both rooms have.
std::vector<int32_t> stepsFrom(const TileMap& map, TileMapPosition from) {
    const int32_t X = map.getMapXSize(), Y = map.getMapYSize();
    // Rooms lie column by column at x * Y + y, so (2, 3) on a floor 6 high is 15; -1 marks a room
    // no step has reached.
    std::vector<int32_t> d(size_t(X * Y), -1);
    std::deque<TileMapPosition> q{from};
    d[size_t(from.positionX * Y + from.positionY)] = 0;
    while (!q.empty()) {
        auto p = q.front();
        q.pop_front();
        const TileType& t = map.getTileAtPosition(p)->getTileType();
        // y grows downwards, so the top door leads to y - 1 and the bottom door to y + 1.
        const std::array<std::tuple<bool, int, int>, 4> moves{std::tuple{t.isTopDoor(), 0, -1}, std::tuple{t.isRightDoor(), 1, 0},
                                                     std::tuple{t.isBottomDoor(), 0, 1}, std::tuple{t.isLeftDoor(), -1, 0}};
        for (auto [door, dx, dy] : moves) {
            TileMapPosition n{p.positionX + dx, p.positionY + dy};
            Tile* nt = map.getTileAtPosition(n);
            if (!door || !nt) continue;
            const TileType& k = nt->getTileType();
            // The neighbour's door must face back: going right (dx 1) asks for its left door,
            // going down (dy 1) for its top door. A one-sided door is no way through.
            bool back = dx == 1 ? k.isLeftDoor() : dx == -1 ? k.isRightDoor() : dy == 1 ? k.isTopDoor() : k.isBottomDoor();
            // The queue takes rooms in order of distance, so the first count a room gets is its
            // smallest and is not replaced; this also ends the loop on floors with circles.
            if (!back || d[size_t(n.positionX * Y + n.positionY)] >= 0) continue;
            d[size_t(n.positionX * Y + n.positionY)] = d[size_t(p.positionX * Y + p.positionY)] + 1;
            q.push_back(n);
        }
    }
    return d;
}

// below is the goal room of the floor underneath, or null for the first floor. The ASSERT lines
// leave only this function, so a caller that must stop has to ask HasFailure itself.
void checkFloor(const TileMap& map, const Tile* below, const MapContext& ctx) {
    const int32_t X = map.getMapXSize(), Y = map.getMapYSize();
    const Tile* start = map.getTileAtPosition(map.getMapStartPosition());
    ASSERT_NE(start, nullptr);
    if (!below) {
        EXPECT_EQ(map.getMapStartPosition(), ctx.defaultMapStartPosition);
        EXPECT_TRUE(start->getTileType().isRightDoor());
        EXPECT_TRUE(start->getTileType().isWalkThrough());
    } else {
        EXPECT_EQ(map.getMapStartPosition(), below->getTileMapPosition());
        ASSERT_NE(start->getMapObject(), nullptr);
        EXPECT_EQ(&start->getMapObject()->getMapObjectType(), &MapObjectType::STAIRS);
    }
    auto steps = stepsFrom(map, map.getMapStartPosition());
    bool hasDeadEnd = false;
    int32_t furthestDeadEnd = -1, keys = 0;
    for (int32_t x = 0; x < X; ++x)
        for (int32_t y = 0; y < Y; ++y) {
            Tile* t = map.getTileAtPosition(x, y);
            ASSERT_NE(t, nullptr);
            const TileType& k = t->getTileType();
            int32_t s = steps[size_t(x * Y + y)];
            // Both directions at once: a room that cannot be reached fails, and so does a wall
            // that can.
            EXPECT_EQ(s >= 0, !k.isWall()) << x << "," << y;
            // Links exactly where both rooms have the door.
            Tile* right = map.getTileAtPosition(x + 1, y);
            // In the last column right is null, so shared is false and the link must be null too;
            // the same holds for down in the last row.
            bool shared = right && k.isRightDoor() && right->getTileType().isLeftDoor();
            EXPECT_EQ(t->getRightNeighbor(), shared ? right : nullptr);
            Tile* down = map.getTileAtPosition(x, y + 1);
            shared = down && k.isBottomDoor() && down->getTileType().isTopDoor();
            EXPECT_EQ(t->getBottomNeighbor(), shared ? down : nullptr);
            // No door leads out of the house, but the first floor's entrance.
            if (!(below == nullptr && TileMapPosition{x, y} == ctx.defaultMapStartPosition)) {
                // Only the right side is exempt for the entrance, which must have a right door
                // (checked above); on a floor of 5 by 6 that room is (4, 4), in the last column.
                if (x == X - 1) {
                    EXPECT_FALSE(k.isRightDoor());
                }
            }
            if (x == 0) {
                EXPECT_FALSE(k.isLeftDoor());
            }
            if (y == 0) {
                EXPECT_FALSE(k.isTopDoor());
            }
            if (y == Y - 1) {
                EXPECT_FALSE(k.isBottomDoor());
            }
            // Unreached dead ends do not count, as the goal could not stand there.
            if (k.isEndTile() && s >= 0) hasDeadEnd = true, furthestDeadEnd = std::max(furthestDeadEnd, s);
            if (t->getMapObject() && &t->getMapObject()->getMapObjectType() == &MapObjectType::KEY) {
                ++keys;
                EXPECT_GE(s, 0);
            }
        }
    const Tile* finish = map.getTileAtPosition(map.getMapFinishPosition());
    int32_t finishSteps = steps[size_t(map.getMapFinishPosition().positionX * Y + map.getMapFinishPosition().positionY)];
    EXPECT_GE(finishSteps, 0);
    // A floor may have no dead end, as when every room has several doors; then the goal only has
    // to be reachable.
    if (hasDeadEnd) {
        EXPECT_TRUE(finish->getTileType().isEndTile());
        EXPECT_EQ(finishSteps, furthestDeadEnd);
    }
    EXPECT_LE(keys, 1);
}

struct House {
    std::vector<ruv::Ref<TileMap>> floors;
    int32_t maxAttempts = 0;
};

// One random source serves all floors in turn, so a floor depends on the seed and on the draws
// made for those below it.
House build(int64_t seed, const DaZozUvodudadMap& size, int32_t floors, bool key) {
    VelmoriaRandom random(seed);
    MapContext ctx = MapContext::forSize(size.getSizeX(), size.getSizeY());
    MapGenerator generator(random, ctx);
    House house;
    const Tile* below = nullptr;
    for (int32_t f = 0; f < floors; ++f) {
        bool last = f == floors - 1;
        // With 3 floors the goals are stairs, stairs and safe, and the key is asked for on floor 0
        // only.
        auto map = generator.prepareMap(below, ctx.mapSizeX, ctx.mapSizeY,
                                        last ? MapObjectType::SAFE : MapObjectType::STAIRS, key && f == 0);
        house.maxAttempts = std::max(house.maxAttempts, generator.getLastAttemptCount());
        // The goal room of this floor becomes the base of the next. The pointer outlives this turn
        // because house.floors keeps the map.
        below = map->getTileAtPosition(map->getMapFinishPosition());
        house.floors.push_back(map);
    }
    return house;
}

TEST(MapGenerator, EverySeedBuildsOneSoundHouse) {
    // A line per attempt would dominate the run.
    using velmoria::shell::Log;
    Log::setLoglevel(Log::VelmoriaLogLevel::ERROR);
    for (const DaZozUvodudadMap* size : DaZozUvodudadMap::values())
        for (int64_t seed = 0; seed < 250; ++seed) {
            SCOPED_TRACE(::testing::Message() << size->name() << " seed " << seed);
            House a = build(seed, *size, 3, true);
            House b = build(seed, *size, 3, true);
            // Strictly below: a count equal to the limit fails too.
            EXPECT_LT(a.maxAttempts, MapGenerator::MAX_ATTEMPTS);
            MapContext ctx = MapContext::forSize(size->getSizeX(), size->getSizeY());
            const Tile* below = nullptr;
            for (size_t f = 0; f < a.floors.size(); ++f) {
                EXPECT_EQ(describe(*a.floors[f]), describe(*b.floors[f]));
                checkFloor(*a.floors[f], below, ctx);
                // Stops at the first bad seed: later floors would be checked against a wrong base,
                // and its trace would drown among hundreds of others.
                if (::testing::Test::HasFailure()) return;
                below = a.floors[f]->getTileAtPosition(a.floors[f]->getMapFinishPosition());
            }
        }
    Log::setLoglevel(Log::VelmoriaLogLevel::INFO);
}

TEST(MapGenerator, ArrivalRoomOpensAwayFromTheStairs) {
    struct Case {
        const TileType* below;
        TileMapPosition at;
        const TileType* arrival;
    };
    // TILE_1B opens right and TILE_1D left. Over a TILE_1D at (3, 2) the arrival is the mirror,
    // TILE_1B; at (6, 2), the last of 7 columns, a right door would lead out, so TILE_1D stays.
    // Row 5, the last of 6, does the same to TILE_1A. In the corner (6, 0) neither a top nor a
    // right door is possible.
    const std::vector<Case> cases{
        {&TileType::TILE_1D, {3, 2}, &TileType::TILE_1B},
        {&TileType::TILE_1D, {6, 2}, &TileType::TILE_1D},  // the mirror would open through the border
        {&TileType::TILE_1A, {3, 5}, &TileType::TILE_1A},
        {&TileType::TILE_1A, {3, 2}, &TileType::TILE_1C},
        // A corridor goal (no dead end below) has no half-turned picture; its mirror serves.
        {&TileType::TILE_2IH, {3, 2}, &TileType::TILE_2IH},
        {&TileType::TILE_4, {6, 0}, &TileType::TILE_2LC},
    };
    for (const auto& c : cases) {
        VelmoriaRandom random(11);
        MapGenerator generator(random, MapContext::forSize(7, 6));
        TileMap lower(7, 6);
        auto stairs = ruv::make<Tile>(*c.below);
        lower.addTileAtPosition(c.at, stairs);
        auto map = generator.prepareMap(stairs.get(), 7, 6, MapObjectType::SAFE, false);
        EXPECT_EQ(&map->getTileAtPosition(c.at)->getTileType(), c.arrival) << c.below->name();
        checkFloor(*map, stairs.get(), MapContext::forSize(7, 6));
    }
}

TEST(MapGenerator, TutorialFloorIsTheFixedFourCardWalk) {
    MapTutorial tutorial(MapContext::forSize(5, 6));
    auto map = tutorial.prepareMap(nullptr, 5, 6, MapObjectType::SAFE, false);
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t y = 0; y < 6; ++y) {
            // Every place not named below must be TILE_0; the walk goes from (4, 4) left to (3, 4)
            // and up to (3, 3).
            const TileType* expected = &TileType::TILE_0;
            if (x == 4 && y == 4) expected = &TileType::TILE_2IH;
            if (x == 3 && y == 4) expected = &TileType::TILE_2LA;
            if (x == 3 && y == 3) expected = &TileType::TILE_1C;
            EXPECT_EQ(&map->getTileAtPosition(x, y)->getTileType(), expected) << x << "," << y;
        }
    EXPECT_EQ(map->getMapStartPosition(), (TileMapPosition{4, 4}));
    EXPECT_EQ(map->getMapFinishPosition(), (TileMapPosition{3, 3}));
    Tile* goal = map->getTileAtPosition(3, 3);
    ASSERT_NE(goal->getMapObstacle(MapObstaclePosition::BOTTOM_POSITION), nullptr);
    EXPECT_EQ(&goal->getMapObject()->getMapObjectType(), &MapObjectType::SAFE);
    // The obstacle on the goal's bottom side does not cut the link: the door is still shared with
    // (3, 4).
    EXPECT_EQ(goal->getBottomNeighbor(), map->getTileAtPosition(3, 4));
    EXPECT_EQ(map->getTileAtPosition(3, 4)->getRightNeighbor(), map->getTileAtPosition(4, 4));
}

TEST(MapGenerator, OpenFloorTiesGoToTheFirstRoomScannedXThenY) {
    VelmoriaRandom random(1);
    MapGenerator generator(random, MapContext::forSize(5, 6));
    auto map = generator.prepareOpenMap(nullptr, 5, 6, MapObjectType::SAFE, true);
    checkFloor(*map, nullptr, MapContext::forSize(5, 6));
    // From (4, 4) the furthest rooms (8 steps) are (0, 0) and others; (0, 0) is scanned first.
    EXPECT_EQ(map->getMapFinishPosition(), (TileMapPosition{0, 0}));
    // Every room of row 5 makes a 10-step detour; (0, 5) comes first.
    Tile* key = map->getTileAtPosition(0, 5);
    ASSERT_NE(key->getMapObject(), nullptr);
    EXPECT_EQ(&key->getMapObject()->getMapObjectType(), &MapObjectType::KEY);
    EXPECT_EQ(random.nextInt(), VelmoriaRandom(1).nextInt());  // the open floor draws nothing
}

TEST(MapGenerator, FurthestSearchSkipsUnreachedRooms) {
    TileMap map(3, 1);
    map.addTileAtPosition(0, 0, ruv::make<Tile>(TileType::TILE_1B));
    map.addTileAtPosition(1, 0, ruv::make<Tile>(TileType::TILE_1D));
    map.addTileAtPosition(2, 0, ruv::make<Tile>(TileType::TILE_0));
    // The facing doors of (0, 0) and (1, 0) meet, so they get the distances 0 and 1, while (2, 0)
    // has no link and stays unreached.
    MapGenerator::calculateTileDistances(map.getTileAtPosition(0, 0), 0);
    // An empty list of kinds lets every reached room take part.
    EXPECT_EQ(MapGenerator::searchFurthermostTile(map, {}), map.getTileAtPosition(1, 0));
    // Only wall kinds are asked for here, and (2, 0) was never reached, so there is no room to
    // return.
    EXPECT_EQ(MapGenerator::searchFurthermostTile(map, TileType::WALLS()), nullptr);
}

}  // namespace test_map_generator
