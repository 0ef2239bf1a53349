// The floor model: room kinds against their pictures' turns, door linking when rooms
// are put, replaced and removed, neighbour listing, obstacle draws and reset.
#include "app/framework/random/VelmoriaRandom.h"
#include "engine/utils/lang/Throwable.h"
#include "games/in_the_darkness/model/TileMap.h"
#include "games/in_the_darkness/model/TileType.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

namespace test_house_map {

using namespace velmoria::in_the_darkness;
using velmoria::framework::VelmoriaRandom;
using Doors = std::array<bool, 4>;  // top, right, bottom, left

// The order top, right, bottom, left is shared by the turn below and by the arguments of
// getTileTypeForDoors.
Doors doorsOf(const TileType& t) { return {t.isTopDoor(), t.isRightDoor(), t.isBottomDoor(), t.isLeftDoor()}; }

// A clockwise quarter turn moves each door one side on: top->right->bottom->left->top.
Doors turn(Doors d, int32_t quarters) {
    // The new top is the old left, and so on round: tile1, {false, false, false, true}, becomes
    // {true, false, false, false} after one quarter, a door at the top.
    for (int32_t i = 0; i < quarters; ++i) d = {d[3], d[0], d[1], d[2]};
    return d;
}

TEST(HouseMapKinds, EveryKindIsItsPictureTurnedByItsRotation) {
    // The doors of each picture as drawn, before any turn. A kind with a picture not listed here
    // makes at() throw, so a new picture needs its row.
    const std::map<std::u16string, Doors> unturned{
        {u"gfx/tiles/tile0", {false, false, false, false}}, {u"gfx/tiles/tile1", {false, false, false, true}},
        {u"gfx/tiles/tile2I", {false, true, false, true}},  {u"gfx/tiles/tile2L", {true, false, false, true}},
        {u"gfx/tiles/tile3", {false, true, true, true}},    {u"gfx/tiles/tile4", {true, true, true, true}}};
    std::set<Doors> seen;
    for (const TileType* t : TileType::values()) {
        SCOPED_TRACE(t->name());
        EXPECT_EQ(doorsOf(*t), turn(unturned.at(t->getTexture()), t->getRotation()));
        Doors d = doorsOf(*t);
        // Adding the bools counts the doors: two or more let the detective through, a dead end
        // with one does not.
        EXPECT_EQ(t->isWalkThrough(), d[0] + d[1] + d[2] + d[3] >= 2);
        seen.insert(d);
        // Kinds are compared by address. Were two kinds to share the same doors, the lookup could
        // return only one of them and this would fail for the other.
        EXPECT_EQ(&TileType::getTileTypeForDoors(d[0], d[1], d[2], d[3]), t);
    }
    // Four doors, open or shut, give 2 * 2 * 2 * 2 = 16 sets, so together with the lookup each set
    // has exactly one kind.
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_TRUE(TileType::TILE_0.isWall());
    for (const TileType* t : TileType::END_TILES()) EXPECT_TRUE(t->isEndTile());
}

TEST(HouseMapKinds, HalfTurnExistsOnlyWhereThePictureHasThatRotation) {
    // A straight corridor, a crossing and a wall look the same after a half turn, so they have no
    // partner and the answer is null; a dead end with its door at the right gets the one with its
    // door at the left.
    const std::vector<std::pair<const TileType*, const TileType*>> cases{
        {&TileType::TILE_1A, &TileType::TILE_1C}, {&TileType::TILE_1B, &TileType::TILE_1D},
        {&TileType::TILE_2LA, &TileType::TILE_2LC}, {&TileType::TILE_3A, &TileType::TILE_3C},
        {&TileType::TILE_0, nullptr}, {&TileType::TILE_2IH, nullptr}, {&TileType::TILE_2IV, nullptr},
        {&TileType::TILE_4, nullptr}};
    for (auto [in, out] : cases) EXPECT_EQ(TileType::getSwipedTileType(*in), out) << in->name();
}

TEST(HouseMapKinds, RandomKindMeetsEveryConstraintAndFailsWithTheRule) {
    VelmoriaRandom random(7);
    std::set<const TileType*> drawn;
    // An empty optional leaves that door open to choice. The false asks for kinds that cannot be
    // walked through, which leaves the wall and the four dead ends. The fixed seed makes the 400
    // draws the same on each run.
    for (int i = 0; i < 400; ++i)
        drawn.insert(&TileType::getRandomTileTypeForAvailableDoors(std::nullopt, std::nullopt, std::nullopt,
                                                                   std::nullopt, false, random));
    EXPECT_EQ(drawn, (std::set<const TileType*>{&TileType::TILE_0, &TileType::TILE_1A, &TileType::TILE_1B,
                                                &TileType::TILE_1C, &TileType::TILE_1D}));
    // One draw even when a single kind qualifies.
    VelmoriaRandom a(3), b(3);
    EXPECT_EQ(&TileType::getRandomTileTypeForAvailableDoors(true, true, true, true, std::nullopt, a),
              &TileType::TILE_4);
    // nextInt(1) can only give 0 but still uses up a draw. Skipping it for a lone candidate would
    // shift all later draws and so change the floors a seed gives.
    b.nextInt(1);
    EXPECT_EQ(a.nextInt(), b.nextInt());
    try {
        // The rule contradicts itself: a single door at the left, yet a room to walk through. It
        // has to throw, not return some near match.
        TileType::getRandomTileTypeForAvailableDoors(false, false, false, true, true, random);
        FAIL() << "no kind has one door and walks through";
    } catch (const ruv::StateError& e) {
        // The message lists the rule in the order of the arguments, the walk-through wish last.
        EXPECT_EQ(ruv::String(e.getMessage()), ruv::String(u"Cannot generate random tile for rule [false, false, false, true, true]"));
    }
}

TEST(HouseMapGrid, LinksOnlyMatchingDoorsAndKeepsOldLinksOnReplace) {
    TileMap map(5, 6);
    auto left = ruv::make<Tile>(TileType::TILE_1B);  // door right
    auto wall = ruv::make<Tile>(TileType::TILE_0);
    ASSERT_TRUE(map.addTileAtPosition(1, 1, left));
    ASSERT_TRUE(map.addTileAtPosition(2, 1, wall));
    // A link needs a door on both sides of the edge; the left room opens to the right, but the
    // wall has none to meet it.
    EXPECT_EQ(left->getRightNeighbor(), nullptr);
    auto open = ruv::make<Tile>(TileType::TILE_2IH);
    map.addTileAtPosition(2, 1, open);
    // Putting the room links both sides at once. The local refs also keep replaced rooms alive, so
    // the addresses compared below stay valid.
    EXPECT_EQ(left->getRightNeighbor(), open.get());
    EXPECT_EQ(open->getLeftNeighbor(), left.get());
    EXPECT_EQ(open->getMapPositionX(), 2);
    // Replacing the left room: the old one's link stays on the neighbour's side until relinked.
    auto other = ruv::make<Tile>(TileType::TILE_1C);
    // This dead end opens only to the bottom, so it has no door towards the corridor and the link
    // there is not touched.
    map.addTileAtPosition(1, 1, other);
    EXPECT_EQ(open->getLeftNeighbor(), left.get());
    // The crossing has a door at the right that meets the corridor's left one, so the stale link
    // is overwritten.
    map.addTileAtPosition(1, 1, ruv::make<Tile>(TileType::TILE_4));
    EXPECT_EQ(open->getLeftNeighbor(), map.getTileAtPosition(1, 1));
    // Unlike a replacement, a removal clears the neighbour's side as well.
    map.removeTileAtPosition(1, 1);
    EXPECT_EQ(open->getLeftNeighbor(), nullptr);
    EXPECT_FALSE(map.isTileAtPosition(1, 1));
    // Outside the grid: nothing changes.
    EXPECT_FALSE(map.addTileAtPosition(5, 0, ruv::make<Tile>(TileType::TILE_4)));
    EXPECT_EQ(map.getTileAtPosition(-1, 0), nullptr);
    // Removing outside the grid has to pass quietly, without a throw.
    map.removeTileAtPosition(9, 9);
}

TEST(HouseMapGrid, BordersInScanOrder) {
    TileMap map(5, 6);
    using P = TileMapPosition;
    struct Case {
        int32_t x, y;
        bool onlyFree, orthogonal;
        std::vector<P> expected;
    };
    // Even a wall makes its cell taken, so the cases that want only free cells leave out 2,2.
    map.addTileAtPosition(2, 2, ruv::make<Tile>(TileType::TILE_0));
    // The vectors are compared in order: x runs outside, y inside. For 1,1 with diagonals there
    // are eight cells around, less the taken 2,2, which leaves seven; the corner 4,5 has only
    // three inside the grid.
    const std::vector<Case> cases{
        {0, 0, false, true, {{0, 1}, {1, 0}}},
        {2, 3, false, true, {{1, 3}, {2, 2}, {2, 4}, {3, 3}}},
        {2, 3, true, true, {{1, 3}, {2, 4}, {3, 3}}},
        {4, 5, false, false, {{3, 4}, {3, 5}, {4, 4}}},
        {1, 1, true, false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.getTileFreeBorders(c.x, c.y, c.onlyFree, c.orthogonal), c.expected) << c.x << "," << c.y;
}

TEST(HouseMapObstacles, DrawsMatchTheDoorsAndResetRestores) {
    struct Case {
        const TileType* kind;
        double probability;
        bool placed;
    };
    // A drawn double lies from 0 up to but not including 1, so a probability of 1.0 is met by each
    // draw and -1.0 by none, which makes the outcome certain for any seed.
    const std::vector<Case> cases{{&TileType::TILE_0, 1.0, false},
                                  {&TileType::TILE_1A, 1.0, false},  // no left or bottom door: one draw, nothing
                                  {&TileType::TILE_1C, 1.0, true},
                                  {&TileType::TILE_4, 1.0, true},
                                  {&TileType::TILE_4, -1.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind->name());
        for (int64_t seed = 0; seed < 40; ++seed) {
            VelmoriaRandom random(seed);
            auto tile = ruv::make<Tile>(*c.kind);
            tile->generateRandomObstacle(random, c.probability);
            // Slot 0 is the left edge and slot 1 the bottom one; an obstacle may stand only where
            // the room has a door on that edge.
            auto slots = tile->getMapObstacles();
            bool placed = slots[0] || slots[1];
            ASSERT_EQ(placed, c.placed);
            if (slots[0]) {
                EXPECT_TRUE(c.kind->isLeftDoor());
                EXPECT_EQ(&slots[0]->getMapObstacleType().getPosition(), &MapObstaclePosition::LEFT_POSITION);
            }
            if (slots[1]) {
                EXPECT_TRUE(c.kind->isBottomDoor());
                EXPECT_EQ(&slots[1]->getMapObstacleType().getPosition(), &MapObstaclePosition::BOTTOM_POSITION);
            }
            // Walls draw nothing; other rooms draw one double, and an edge and a kind when placed.
            VelmoriaRandom twin(seed);
            if (!c.kind->isWall()) twin.nextDouble();
            if (placed) {
                // The bound is the number of edges to choose from: two for the crossing, one for
                // the dead end open to the bottom, where the draw is still made.
                twin.nextInt(c.kind == &TileType::TILE_4 ? 2 : 1);
                twin.nextInt(2);
            }
            // Equal next numbers show that both randoms have used up the same draws, so obstacles
            // do not disturb what a seed builds afterwards.
            EXPECT_EQ(random.nextInt(), twin.nextInt());
        }
    }
    TileMap map(1, 1);
    auto t = ruv::make<Tile>(TileType::TILE_0);
    // Set by hand, an obstacle is not checked against the doors, so a plain wall will do here.
    t->setMapObstacle(MapObstaclePosition::BOTTOM_POSITION, MapObstacleType::DOG_H);
    t->setMapObject(MapObjectType::KEY);
    map.addTileAtPosition(0, 0, t);
    // Meeting the detective switches the dog off; the key is switched off directly, so that the
    // reset has both an obstacle and an object to restore.
    t->getMapObstacle(MapObstaclePosition::BOTTOM_POSITION)->reactWithPlayer();
    t->getMapObject()->setEnable(false);
    EXPECT_FALSE(t->getMapObstacle(MapObstaclePosition::BOTTOM_POSITION)->isEnabled());
    map.reset();
    EXPECT_TRUE(t->getMapObstacle(MapObstaclePosition::BOTTOM_POSITION)->isEnabled());
    EXPECT_TRUE(t->getMapObject()->isEnabled());
    // A door does not react to the detective.
    t->setMapObstacle(MapObstaclePosition::BOTTOM_POSITION, MapObstacleType::DOOR_H);
    t->getMapObstacle(MapObstaclePosition::BOTTOM_POSITION)->reactWithPlayer();
    EXPECT_TRUE(t->getMapObstacle(MapObstaclePosition::BOTTOM_POSITION)->isEnabled());
}

TEST(HouseMapGrid, PicturePositionsCountRowsFromTheTop) {
    auto t = ruv::make<Tile>(TileType::TILE_4);
    TileMap map(5, 6);
    map.addTileAtPosition(2, 0, t);
    // A room is 78 units wide and high: x is 2 * 78 = 156, and row 0 of 6 has five rows beneath
    // it, so y is 5 * 78 = 390. The last row lands at 0.
    EXPECT_EQ(t->getTilePosition(6), (std::array<float, 2>{156.f, 390.f}));
    // The same room is put a second time, and its own position follows the latest put, as its text
    // below also shows.
    map.addTileAtPosition(0, 5, t);
    EXPECT_EQ(t->getTilePosition(6), (std::array<float, 2>{0.f, 0.f}));
    EXPECT_EQ(t->toString(), ruv::String(u"Tile[0, 5]"));
    EXPECT_EQ((TileMapPosition{3, 4}).toString(), ruv::String(u"TileMapPosition[3, 4]"));
}

}  // namespace test_house_map
