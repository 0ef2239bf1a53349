// Choosing a memory room: objects drawn from the game's seed, spots from the unseeded source.

#include "games/memory/model/RoomPlan.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velmoria::games::memory::test_memory_room {
namespace {

using GD = GameDifficulty;
using PP = PositionPlacement;

// FREE and FIXED are left out of the limit checks. Each placement is one shared object, so
// comparing addresses is enough to tell kinds apart.
bool limited(const PP& p) { return &p != &PP::FREE && &p != &PP::FIXED; }

// Counts the placed objects of one kind over both lists of the room, since a limit covers selected
// and other objects together. Rows in remaining are not counted.
int32_t held(const RoomSelection& room, const PP& p) {
    int32_t n = 0;
    for (const auto* list : {&room.others, &room.selected})
        for (const PlacedObject& o : *list)
            if (&o.row->getPlacement() == &p) ++n;
    return n;
}

// Builds a new RoomSpots on each call, so spots taken by one plan cannot be missing in the next.
// The seed reaches only the object draw, and a test that needs repeatable spots calls
// MemoryRandom::fix first.
RoomSelection plan(const MemoryGameDifficulty& row, int64_t seed) {
    RoomSpots spots(row.getGameDifficulty());
    framework::VelmoriaRandom random(seed);
    return selectRoomObjects(row, spots, random);
}

TEST(MemoryRoom, DifficultyRows) {
    struct Case {
        const GD* difficulty;
        const MemoryGameDifficulty* row;
        int selected, onScene, confusing;
        float photoDelay;
    };
    const Case cases[] = {
        {&GD::EASY, &MemoryGameDifficulty::EASY, 4, 9, 0, 5},
        {&GD::MEDIUM, &MemoryGameDifficulty::MEDIUM, 5, 11, 4, 10},
        {&GD::HARD, &MemoryGameDifficulty::HARD, 7, 13, 4, 10},
        {&GD::BONUS, &MemoryGameDifficulty::BONUS, 5, 11, 3, 15},
    };
    for (const Case& c : cases) {
        const MemoryGameDifficulty& row = MemoryGameDifficulty::forGameDifficulty(*c.difficulty);
        // Compares addresses: the lookup must hand back the table's own row, not an equal copy.
        EXPECT_EQ(&row, c.row);
        EXPECT_EQ(row.getNumberOfSelectedObjects(), c.selected);
        EXPECT_EQ(row.getNumberOfObjectsOnScene(), c.onScene);
        EXPECT_EQ(row.getNumberOfConfusingObjects(), c.confusing);
        EXPECT_EQ(row.getPhotoDelay(), c.photoDelay);
    }
    // The tutorial has no memory row, and the lookup reports that by throwing instead of falling
    // back to another difficulty.
    EXPECT_THROW(MemoryGameDifficulty::forGameDifficulty(GD::TUTORIAL), ruv::ArgumentError);
}

// Many seeds per difficulty: every slot filled, every object on a spot of its own, no kind
// over its limit, every row of the difficulty either placed or handed back once.
TEST(MemoryRoom, EverySeedFillsTheRoomWithinItsSpotsAndLimits) {
    for (const MemoryGameDifficulty* row : MemoryGameDifficulty::values()) {
        SCOPED_TRACE(row->name().toUtf8());
        const GD& d = row->getGameDifficulty();
        const auto all = GameObjects::getGameObjecsForGameDifficulty(d);
        // Collects over all seeds of a difficulty whether a refused row was ever met. Without it
        // the refusal check below could pass by never running.
        bool sawRefusal = false;
        for (int64_t seed = 0; seed < 10000; ++seed) {
            // Gives the spot source a different but repeatable value per seed, so a failing seed
            // can be run again alone. Seed 2 gives 2 * 31 + 5 = 67.
            MemoryRandom::fix(static_cast<uint64_t>(seed) * 31 + 5);
            const RoomSelection room = plan(*row, seed);
            ASSERT_EQ(room.missingPositions, 0) << seed;
            // The selected objects are part of the scene count, so the others fill the rest: 9 - 4
            // = 5 on easy, 13 - 7 = 6 on hard.
            ASSERT_EQ(room.others.size(), size_t(row->getNumberOfObjectsOnScene() - row->getNumberOfSelectedObjects()));
            ASSERT_EQ(room.selected.size(), size_t(row->getNumberOfSelectedObjects()));

            std::set<std::pair<int32_t, int32_t>> spots;
            std::vector<const GameObjects*> seen;
            for (const auto* list : {&room.others, &room.selected})
                for (const PlacedObject& o : *list) {
                    // The insert reports false when the coordinates are already in the set, which
                    // means two objects share a spot.
                    ASSERT_TRUE(spots.insert({o.x, o.y}).second) << seed << " " << o.row->name().toUtf8();
                    seen.push_back(o.row);
                }
            for (const PP* p : PP::values()) {
                if (limited(*p)) {
                    ASSERT_LE(held(room, *p), PP::getMaximum(p, d)) << seed;
                }
            }

            // Placed and remaining rows together must equal the difficulty's table. Both vectors
            // are sorted by address, and being vectors they keep duplicates, so a row lost or
            // returned twice shows up.
            seen.insert(seen.end(), room.remaining.begin(), room.remaining.end());
            std::sort(seen.begin(), seen.end());
            auto expected = all;
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(seen, expected) << seed;

            // Never-drawn rows keep table order; the refused follow them, each of a kind
            // the room holds to its limit.
            size_t prefix = 1;
            // Finds the leading run of rising ordinals. With ordinals 2, 7, 9, 4 the prefix ends
            // at 3 and the row with ordinal 4 is checked as refused. Starting at 1 also covers a
            // list of no rows or one row.
            while (prefix < room.remaining.size() &&
                   room.remaining[prefix - 1]->ordinal() < room.remaining[prefix]->ordinal())
                ++prefix;
            for (size_t i = prefix; i < room.remaining.size(); ++i) {
                const PP& p = room.remaining[i]->getPlacement();
                // Equality is needed here, where the check above allows less: a row is refused
                // only when its kind has no room left.
                ASSERT_TRUE(limited(p) && held(room, p) == PP::getMaximum(&p, d)) << seed;
                sawRefusal = true;
            }
        }
        EXPECT_TRUE(sawRefusal);
    }
    MemoryRandom::fix(std::nullopt);
}

TEST(MemoryRoom, SameSeedSameObjectsWhileSpotsFollowTheirOwnSource) {
    for (const MemoryGameDifficulty* row : MemoryGameDifficulty::values()) {
        MemoryRandom::fix(1);
        const RoomSelection first = plan(*row, 42);
        MemoryRandom::fix(2);
        const RoomSelection second = plan(*row, 42);
        // Drops the coordinates, because the two plans may put the same objects on different
        // spots.
        auto rows = [](const std::vector<PlacedObject>& list) {
            std::vector<const GameObjects*> r;
            for (const PlacedObject& o : list) r.push_back(o.row);
            return r;
        };
        EXPECT_EQ(rows(first.others), rows(second.others));
        EXPECT_EQ(rows(first.selected), rows(second.selected));
        EXPECT_EQ(first.remaining, second.remaining);
        // With both sources back at their first values the whole entries must match, coordinates
        // included.
        MemoryRandom::fix(1);
        EXPECT_EQ(plan(*row, 42).selected, first.selected);
        // Shows that the seed really matters, using one pair of seeds known to differ. It does not
        // promise that any two seeds give different objects.
        EXPECT_NE(rows(plan(*row, 43).selected), rows(first.selected));
    }
    MemoryRandom::fix(std::nullopt);
}

TEST(MemoryRoom, SpotsComeFromTheRowsKindOrItsOwnPlace) {
    MemoryRandom::fix(3);
    RoomSpots spots(GD::EASY);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(spots.take(GameObjects::CHUNK, x, y));
    // These are the coordinates the object's own row carries, not a spot from the room's list.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(720, 75));
    ASSERT_TRUE(spots.take(GameObjects::PLATE2, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(815, 305));
    // The shelf has one spot: the next shelf object finds none.
    EXPECT_FALSE(spots.take(GameObjects::PLATE3, x, y));
    // A fixed object takes no spot, so it can stand twice.
    ASSERT_TRUE(spots.take(GameObjects::CHUNK, x, y));
    EXPECT_EQ(x, 720);
    std::set<std::pair<int32_t, int32_t>> wall;
    // The easy room has four spots for this kind. Their order depends on the draw, so they are
    // gathered in a set and compared as a whole; the fifth take must then fail.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(spots.take(GameObjects::CLOCK, x, y));
        wall.insert({x, y});
    }
    EXPECT_EQ(wall, (std::set<std::pair<int32_t, int32_t>>{{50, 155}, {130, 235}, {70, 335}, {230, 325}}));
    EXPECT_FALSE(spots.take(GameObjects::CLOCK, x, y));
    MemoryRandom::fix(std::nullopt);
}

}  // namespace
}  // namespace velmoria::games::memory::test_memory_room
