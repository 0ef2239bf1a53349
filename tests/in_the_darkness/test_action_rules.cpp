// The cards' rules on small floors (walls, doors, dogs, keys, stairs), the card lists
// of each difficulty, and plans found by a search over generated floors carried out
// card by card to the goal.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "games/in_the_darkness/map/MapGenerator.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/rules/ActionRules.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace test_action_rules {

using namespace velmoria::in_the_darkness;
using velmoria::framework::VelmoriaRandom;
using A = DaZozUvodudadActionType;

// Two rooms side by side, (0, 0) and (1, 0), joined through the left edge of (1, 0).
ruv::Ref<TileMap> corridor(const MapObstacleType* obstacle, bool active) {
    // The obstacle is stored once, on the left edge of (1, 0). Cards played from (0, 0) facing
    // RIGHT and from (1, 0) facing LEFT must both find this same object, and the table below has
    // rows for both sides.
    auto map = ruv::make<TileMap>(2, 1);
    map->addTileAtPosition(0, 0, ruv::make<Tile>(TileType::TILE_1B));
    auto right = ruv::make<Tile>(TileType::TILE_1D);
    // With a null obstacle the passage is free and `active` has no effect.
    if (obstacle) {
        right->setMapObstacle(MapObstaclePosition::LEFT_POSITION, *obstacle);
        // An obstacle starts out active; inactive stands for an open door or an awake dog.
        if (!active) right->getMapObstacle(MapObstaclePosition::LEFT_POSITION)->setInactive();
    }
    map->addTileAtPosition(1, 0, right);
    return map;
}

TEST(ActionRules, CardsOnEdgesTable) {
    struct Case {
        const char* what;
        const MapObstacleType* obstacle;
        bool active;
        TileMapPosition from;
        const PlayerOrientation* facing;
        const A* card;
        ActionEffect effect;
        bool success;
        TileMapPosition after;
        // Compared only when the row has an obstacle; rows without one carry a filler true.
        bool obstacleActiveAfter;
    };
    const auto R = &PlayerOrientation::RIGHT;
    const auto L = &PlayerOrientation::LEFT;
    const auto T = &PlayerOrientation::TOP;
    const auto* DV = &MapObstacleType::DOOR_V;
    const auto* GV = &MapObstacleType::DOG_V;
    // The sleeping dog is the case where a failing card still changes the floor: GO gives CRASH
    // and leaves the player at (0, 0), yet the dog is inactive afterwards, so a second GO would
    // meet the state of the next row and walk to (1, 0). DOG succeeds in both states and leaves
    // the dog as it was, while a failed DOOR or DOG changes nothing.
    const std::vector<Case> cases{
        {"go through a free door", nullptr, true, {0, 0}, R, &A::GO, ActionEffect::WALK, true, {1, 0}, true},
        {"go into the border", nullptr, true, {0, 0}, T, &A::GO, ActionEffect::CRASH, false, {0, 0}, true},
        {"go into a wall side", nullptr, true, {0, 0}, L, &A::GO, ActionEffect::CRASH, false, {0, 0}, true},
        {"go into a closed door", DV, true, {0, 0}, R, &A::GO, ActionEffect::CRASH, false, {0, 0}, true},
        {"go through an open door", DV, false, {0, 0}, R, &A::GO, ActionEffect::WALK, true, {1, 0}, false},
        {"go into a sleeping dog wakes it", GV, true, {0, 0}, R, &A::GO, ActionEffect::CRASH, false, {0, 0}, false},
        {"go past an awake dog", GV, false, {0, 0}, R, &A::GO, ActionEffect::WALK, true, {1, 0}, false},
        {"open a closed door", DV, true, {0, 0}, R, &A::DOOR, ActionEffect::OPEN_DOOR, true, {0, 0}, false},
        {"open from the other side", DV, true, {1, 0}, L, &A::DOOR, ActionEffect::OPEN_DOOR, true, {1, 0}, false},
        {"open an open door", DV, false, {0, 0}, R, &A::DOOR, ActionEffect::FAIL, false, {0, 0}, false},
        {"open a dog", GV, true, {0, 0}, R, &A::DOOR, ActionEffect::FAIL, false, {0, 0}, true},
        {"jump a sleeping dog", GV, true, {0, 0}, R, &A::DOG, ActionEffect::JUMP, true, {1, 0}, true},
        {"jump an awake dog", GV, false, {1, 0}, L, &A::DOG, ActionEffect::JUMP, true, {0, 0}, false},
        {"jump a door", DV, true, {0, 0}, R, &A::DOG, ActionEffect::FAIL, false, {0, 0}, true},
        {"jump nothing", nullptr, true, {0, 0}, R, &A::DOG, ActionEffect::FAIL, false, {0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // apply works on the map and the player in place, so a row needs a fresh pair of its own;
        // a door opened by one row would otherwise stand open for the next.
        auto map = corridor(c.obstacle, c.active);
        PlayerState p{c.from, c.facing};
        ActionOutcome out = c.card->apply(*map, p);
        EXPECT_EQ(out.effect, c.effect);
        EXPECT_EQ(out.success, c.success);
        EXPECT_EQ(p.position, c.after);
        if (c.obstacle) {
            EXPECT_EQ(map->getTileAtPosition(1, 0)->getMapObstacle(MapObstaclePosition::LEFT_POSITION)->isEnabled(),
                      c.obstacleActiveAfter);
        }
    }
}

TEST(ActionRules, KeyOnceStairsOnlyOnStairsTurnsCycle) {
    auto map = corridor(nullptr, true);
    map->getTileAtPosition(0, 0)->setMapObject(MapObjectType::KEY);
    map->getTileAtPosition(1, 0)->setMapObject(MapObjectType::STAIRS);
    PlayerState p{{0, 0}, &PlayerOrientation::RIGHT};
    // The first KEY card takes the key and sets p.key; the same card played again in the same room
    // fails.
    EXPECT_TRUE(A::KEY.apply(*map, p).success);
    EXPECT_TRUE(p.key);
    EXPECT_FALSE(A::KEY.apply(*map, p).success);
    EXPECT_FALSE(A::STAIRS.apply(*map, p).success);
    // Walks from the key's room to the stairs' room. The STAIRS card looks at the room the player
    // is in, so it fails before this step and gives CHANGE_FLOOR after it.
    A::GO.apply(*map, p);
    EXPECT_EQ(A::STAIRS.apply(*map, p).effect, ActionEffect::CHANGE_FLOOR);
    const PlayerOrientation* o = &PlayerOrientation::TOP;
    const std::vector<const PlayerOrientation*> right{&PlayerOrientation::RIGHT, &PlayerOrientation::BOTTOM,
                                                      &PlayerOrientation::LEFT, &PlayerOrientation::TOP};
    // The assignment inside the check moves o on, so the four passes turn TOP, RIGHT, BOTTOM, LEFT
    // and back to TOP. Orientations are shared constants, hence the comparison by address.
    for (const auto* expected : right) EXPECT_EQ(o = &o->turnedRight(), expected);
    EXPECT_EQ(&PlayerOrientation::TOP.turnedLeft(), &PlayerOrientation::LEFT);
}

TEST(ActionRules, FirstFacingPrefersLeftThenTopBottomRight) {
    const std::vector<std::pair<const TileType*, const PlayerOrientation*>> cases{
        {&TileType::TILE_4, &PlayerOrientation::LEFT},   {&TileType::TILE_3A, &PlayerOrientation::TOP},
        {&TileType::TILE_2LB, &PlayerOrientation::BOTTOM}, {&TileType::TILE_1B, &PlayerOrientation::RIGHT},
        {&TileType::TILE_0, &PlayerOrientation::TOP}};
    for (auto [kind, facing] : cases) {
        // The room stands in the middle of a floor with no other rooms, so the facing found can
        // depend on the room's own type but not on a neighbour or the floor's border.
        TileMap map(3, 3);
        map.addTileAtPosition(1, 1, ruv::make<Tile>(*kind));
        PlayerState p{{1, 1}};
        p.setPossibleDirection(map);
        EXPECT_EQ(p.orientation, facing) << kind->name();
    }
    // Outside the floor nothing changes.
    TileMap map(1, 1);
    PlayerState p{{4, 4}, &PlayerOrientation::BOTTOM};
    p.setPossibleDirection(map);
    EXPECT_EQ(p.orientation, &PlayerOrientation::BOTTOM);
}

TEST(ActionRules, CardsOfEachDifficulty) {
    const std::vector<std::pair<const DaZozUvodudadDifficulty*, std::vector<const A*>>> cases{
        {&DaZozUvodudadDifficulty::TUTORIAL, {&A::GO, &A::RIGHT, &A::LEFT, &A::DOOR, &A::DOG}},
        {&DaZozUvodudadDifficulty::EASY, {&A::GO, &A::RIGHT, &A::LEFT, &A::DOOR, &A::DOG}},
        {&DaZozUvodudadDifficulty::MEDIUM, {&A::GO, &A::RIGHT, &A::LEFT, &A::DOOR, &A::DOG}},
        {&DaZozUvodudadDifficulty::HARD, {&A::GO, &A::RIGHT, &A::LEFT, &A::DOOR, &A::DOG, &A::KEY}},
        {&DaZozUvodudadDifficulty::BONUS, {&A::GO, &A::RIGHT, &A::LEFT, &A::DOOR, &A::DOG, &A::KEY, &A::STAIRS}},
    };
    for (const auto& [d, cards] : cases) {
        // The vectors are compared element by element, so the order of the cards counts as well as
        // their presence.
        EXPECT_EQ(A::getActionTypesForGameDifficulty(*d), cards) << d->name();
        // Going to the general difficulty and back must end at the very same object, not just an
        // equal one.
        EXPECT_EQ(DaZozUvodudadDifficulty::getDaZozUvodudadDifficultyForGameDifficulty(d->getGameDifficulty()), d);
    }
    // Number 6 is the last card; one past it gives null, which callers have to expect.
    EXPECT_EQ(A::getActionTypesForActionNumber(6), &A::STAIRS);
    EXPECT_EQ(A::getActionTypesForActionNumber(7), nullptr);
}

// Cards that take the detective one room on, facing `to`, from facing `from`.
std::vector<const A*> stepCards(const TileMap& map, const PlayerState& p, const PlayerOrientation& to) {
    std::vector<const A*> cards;
    // Counts quarter turns to the right, relying on ordinals that grow clockwise. The + 4 keeps
    // the remainder from going negative: from ordinal 3 to 0 it is (0 - 3 + 4) % 4 = 1, one RIGHT
    // card, and from 0 to 3 it is 3, which a single LEFT card replaces.
    int32_t turns = (to.ordinal() - p.orientation->ordinal() + 4) % 4;
    if (turns == 3) cards.push_back(&A::LEFT);
    else
        for (int32_t i = 0; i < turns; ++i) cards.push_back(&A::RIGHT);
    MapObstacle* o = ActionUtility::getObstacleInDirection(map, p.position, to);
    // A closed door needs DOOR first and then GO, as DOOR does not move the player. An open door
    // takes GO alone, and a dog takes DOG whether it sleeps or not.
    if (o && o->isEnabled() && !o->getMapObstacleType().reactOnPlayer()) cards.push_back(&A::DOOR);
    cards.push_back(o && o->getMapObstacleType().reactOnPlayer() ? &A::DOG : &A::GO);
    return cards;
}

// Shortest room path by linked neighbours, then carried out card by card; every card must succeed.
void walkTo(TileMap& map, PlayerState& p, TileMapPosition goal) {
    // Holds the room each room was first reached from and doubles as the visited set. The start
    // maps to itself, so the search never enters it again.
    std::map<std::pair<int, int>, TileMapPosition> cameFrom;
    std::deque<TileMapPosition> q{p.position};
    cameFrom[{p.position.positionX, p.position.positionY}] = p.position;
    while (!q.empty()) {
        auto c = q.front();
        q.pop_front();
        for (const PlayerOrientation* o : PlayerOrientation::values()) {
            auto n = o->next(c);
            if (!ActionUtility::checkMoveDirection(map, c, n) || cameFrom.count({n.positionX, n.positionY})) continue;
            cameFrom[{n.positionX, n.positionY}] = c;
            q.push_back(n);
        }
    }
    // Guards the loop below: for a room never reached, cameFrom[] would insert a default position
    // and the way back might not lead to the start.
    ASSERT_TRUE(cameFrom.count({goal.positionX, goal.positionY}));
    std::vector<TileMapPosition> path{goal};
    while (!(path.back() == p.position)) path.push_back(cameFrom[{path.back().positionX, path.back().positionY}]);
    // The path runs from goal to start, so it is walked from its end: for rooms A, B, C it holds
    // {C, B, A}, i = 2 steps from A to B and i = 1 from B to C. When start and goal are the same
    // room there is nothing to walk.
    for (size_t i = path.size() - 1; i > 0; --i) {
        const PlayerOrientation* dir = nullptr;
        for (const PlayerOrientation* o : PlayerOrientation::values())
            if (o->next(path[i]) == path[i - 1]) dir = o;
        // The cards are worked out once, before the first of them is applied, from the facing and
        // obstacle the player has at that moment.
        for (const A* card : stepCards(map, p, *dir)) ASSERT_TRUE(card->apply(map, p).success) << card->name();
        ASSERT_EQ(p.position, path[i - 1]);
    }
}

TEST(ActionRules, SearchedPlansReachEveryGoal) {
    for (const DaZozUvodudadDifficulty* d : DaZozUvodudadDifficulty::values()) {
        if (d->isTutorial()) continue;
        for (int64_t seed = 0; seed < 60; ++seed) {
            SCOPED_TRACE(::testing::Message() << d->name() << " seed " << seed);
            VelmoriaRandom random(seed);
            const DaZozUvodudadMap& size = d->getMap();
            // One generator, and so one run of random numbers, serves both floors of a seed; the
            // seed in the trace is enough to rebuild a failing pair.
            MapGenerator generator(random, MapContext::forSize(size.getSizeX(), size.getSizeY()));
            bool withKey = d->hasDifficultyActionType(A::KEY);
            ruv::Ref<TileMap> lower = generator.prepareMap(nullptr, size.getSizeX(), size.getSizeY(),
                                                           d->getFloorCount() > 1 ? MapObjectType::STAIRS : MapObjectType::SAFE,
                                                           withKey);
            PlayerState p{lower->getMapStartPosition()};
            p.setPossibleDirection(*lower);
            if (withKey) {
                // Stays off the floor when no key is found, and walkTo then has no such room to
                // reach.
                TileMapPosition keyAt{-1, -1};
                for (int32_t x = 0; x < size.getSizeX(); ++x)
                    for (int32_t y = 0; y < size.getSizeY(); ++y)
                        if (auto* o = lower->getTileAtPosition(x, y)->getMapObject();
                            o && &o->getMapObjectType() == &MapObjectType::KEY)
                            keyAt = {x, y};
                // The key comes before the goal. p carries position and facing from one walk to
                // the next, so the second plan starts where the first one ended.
                walkTo(*lower, p, keyAt);
                ASSERT_TRUE(A::KEY.apply(*lower, p).success);
            }
            walkTo(*lower, p, lower->getMapFinishPosition());
            if (d->getFloorCount() > 1) {
                ASSERT_EQ(A::STAIRS.apply(*lower, p).effect, ActionEffect::CHANGE_FLOOR);
                // The upper floor is built from the lower floor's finish room. STAIRS leaves the
                // position alone, so the player must already stand on the upper start.
                auto upper = generator.prepareMap(lower->getTileAtPosition(lower->getMapFinishPosition()),
                                                  size.getSizeX(), size.getSizeY(), MapObjectType::SAFE, false);
                ASSERT_EQ(upper->getMapStartPosition(), p.position);
                walkTo(*upper, p, upper->getMapFinishPosition());
            }
        }
    }
}

}  // namespace test_action_rules
