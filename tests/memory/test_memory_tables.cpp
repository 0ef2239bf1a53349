// The memory game's tables: room spots and their limits, the object table, the digit cards.

#include "games/memory/model/CardNumbers.h"
#include "games/memory/model/GameObjects.h"
#include "games/memory/model/Positions.h"

#include "app/model/definitions/GameDifficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace velmoria::games::memory::test_memory_tables {
namespace {

using GD = GameDifficulty;
using PP = PositionPlacement;

// Filters the full table by room and kind, in table order. It does not use
// getListOfShuffledPositions, so it can serve as the expected result for that method.
std::vector<const Positions*> spotsOf(const GD& difficulty, const PP& kind) {
    std::vector<const Positions*> rows;
    for (const Positions* p : Positions::values())
        if (&p->getGameDifficulty() == &difficulty && &p->getPlacement() == &kind) rows.push_back(p);
    return rows;
}

// FREE and FIXED are missing on purpose: the spot comparison below does not hold for them. FIXED
// on bonus has a maximum of 11 but no spots at all.
const std::vector<const PP*> kLimitedKinds{&PP::LEFT_WALL, &PP::RIGHT_WALL, &PP::BIG_OBJECT, &PP::SPECIAL,
                                           &PP::ON_THE_SHELF};
// The tutorial is left out because it has neither spots nor objects; tests that want the empty
// case name it themselves.
const std::vector<const GD*> kPlayed{&GD::EASY, &GD::MEDIUM, &GD::HARD, &GD::BONUS};

TEST(MemoryRoomSpots, EachRoomHasItsSpotsOfEachKind) {
    struct Case {
        const GD* difficulty;
        int free, left, right, big, special, shelf;
    };
    const Case cases[] = {
        {&GD::EASY, 12, 4, 1, 0, 2, 1},
        {&GD::MEDIUM, 16, 3, 1, 0, 0, 0},
        {&GD::HARD, 17, 1, 1, 0, 0, 0},
        {&GD::BONUS, 12, 3, 1, 2, 0, 0},
        {&GD::TUTORIAL, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        EXPECT_EQ(spotsOf(*c.difficulty, PP::FREE).size(), size_t(c.free));
        EXPECT_EQ(spotsOf(*c.difficulty, PP::LEFT_WALL).size(), size_t(c.left));
        EXPECT_EQ(spotsOf(*c.difficulty, PP::RIGHT_WALL).size(), size_t(c.right));
        EXPECT_EQ(spotsOf(*c.difficulty, PP::BIG_OBJECT).size(), size_t(c.big));
        EXPECT_EQ(spotsOf(*c.difficulty, PP::SPECIAL).size(), size_t(c.special));
        EXPECT_EQ(spotsOf(*c.difficulty, PP::ON_THE_SHELF).size(), size_t(c.shelf));
        // Fixed objects bring their coordinates in their own row, so no room lists spots for them.
        EXPECT_TRUE(spotsOf(*c.difficulty, PP::FIXED).empty());
    }
    // The rooms above add up to 20 + 20 + 19 + 18 = 77, so no spot exists outside the counted
    // rooms and kinds. A new spot changes both a row above and this total.
    EXPECT_EQ(Positions::values().size(), 77u);
    // The hard room's wall kinds lie on the opposite sides of their names.
    EXPECT_EQ(Positions::HARD_LEFT_WALL.getX(), 900);
    EXPECT_EQ(Positions::HARD_RIGHT_WALL.getX(), 70);
    EXPECT_EQ(Positions::MEDIUM_RIGHT_WALL_3.getY(), 245);
}

TEST(MemoryRoomSpots, NoTwoSpotsOfOneRoomCoincide) {
    for (const GD* d : kPlayed) {
        // A new set for each room: the same coordinates may appear in two rooms, but not twice in
        // one.
        std::set<std::pair<int, int>> seen;
        for (const Positions* p : Positions::values())
            if (&p->getGameDifficulty() == d) {
                EXPECT_TRUE(seen.insert({p->getX(), p->getY()}).second) << p->name().toUtf8();
            }
    }
}

TEST(MemoryRoomSpots, LimitsNeverExceedTheRoomsSpots) {
    for (const GD* d : kPlayed)
        for (const PP* kind : kLimitedKinds) {
            // As long as a kind stays within its limit, it cannot run out of spots. Bonus left
            // walls use the full allowance, 3 of 3, while easy special allows 1 of 2. The cast
            // also turns a negative maximum into a huge number, which fails.
            EXPECT_LE(size_t(PP::getMaximum(kind, *d)), spotsOf(*d, *kind).size())
                << d->name().toUtf8() << " " << kind->name().toUtf8();
        }
}

TEST(MemoryRoomSpots, MaximaPerKindAndDifficulty) {
    struct Case {
        const PP* kind;
        const GD* difficulty;
        int expected;
    };
    // The maxima for FREE on hard and FIXED on bonus, 13 and 11, equal the number of objects on
    // those scenes, so they never restrict a room. A null kind and the tutorial both give 0.
    const Case cases[] = {
        {&PP::BIG_OBJECT, &GD::EASY, 0},   {&PP::BIG_OBJECT, &GD::BONUS, 2}, {&PP::FREE, &GD::HARD, 13},
        {&PP::FIXED, &GD::BONUS, 11},      {&PP::LEFT_WALL, &GD::BONUS, 3},  {&PP::LEFT_WALL, &GD::HARD, 1},
        {&PP::SPECIAL, &GD::EASY, 1},      {&PP::ON_THE_SHELF, &GD::MEDIUM, 0},
        {&PP::FREE, &GD::TUTORIAL, 0},     {nullptr, &GD::EASY, 0},
    };
    // The null kind has no name to ask for, so the failure message prints "none" for it.
    for (const Case& c : cases)
        EXPECT_EQ(PP::getMaximum(c.kind, *c.difficulty), c.expected)
            << (c.kind ? c.kind->name().toUtf8() : std::string("none")) << " " << c.difficulty->name().toUtf8();
    EXPECT_EQ(PP::RIGHT_WALL.getMaxForDifficulty(GD::TUTORIAL), 0);
}

TEST(MemoryRoomSpots, ShuffledListsHoldEachSpotOnce) {
    // Fixes the source so that a failing order can be reproduced.
    MemoryRandom::fix(7);
    for (const GD* d : {&GD::EASY, &GD::MEDIUM, &GD::HARD, &GD::BONUS, &GD::TUTORIAL})
        for (const PP* kind : PP::values()) {
            auto shuffled = Positions::getListOfShuffledPositions(*d, *kind);
            auto expected = spotsOf(*d, *kind);
            // The drawn order is arbitrary, so both lists are sorted by address before comparing.
            // Comparing vectors finds a missing spot as well as a repeated one, and empty lists
            // pass through the same way.
            std::sort(shuffled.begin(), shuffled.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(shuffled, expected) << d->name().toUtf8() << " " << kind->name().toUtf8();
        }
    EXPECT_EQ(Positions::getListOfShuffledPositions(GD::EASY, PP::ON_THE_SHELF),
              std::vector<const Positions*>{&Positions::EASY_ON_THE_SHELF});
    EXPECT_TRUE(Positions::getListOfShuffledPositions(GD::MEDIUM, PP::SPECIAL).empty());
    MemoryRandom::fix(std::nullopt);
}

TEST(MemoryRoomSpots, OrderFollowsTheInjectedSourceNotTheDeclaration) {
    MemoryRandom::fix(11);
    const auto first = Positions::getListOfShuffledPositions(GD::HARD, PP::FREE);
    // Fixing the same value again restarts the sequence. Without this the second call would go on
    // from where the first stopped and could give another order.
    MemoryRandom::fix(11);
    EXPECT_EQ(Positions::getListOfShuffledPositions(GD::HARD, PP::FREE), first);
    // Every spot reaches the front in some draw: the order is really drawn.
    std::set<const Positions*> fronts;
    // The source is not fixed again inside the loop, since that would repeat one order 2000 times.
    // With 17 spots, an even draw leaves practically no chance that one of them never comes first.
    for (int i = 0; i < 2000; ++i) fronts.insert(Positions::getListOfShuffledPositions(GD::HARD, PP::FREE).front());
    EXPECT_EQ(fronts.size(), 17u);
    MemoryRandom::fix(std::nullopt);
}

TEST(MemoryObjects, ListsPerDifficultyInTableOrder) {
    struct Case {
        const GD* difficulty;
        size_t count;
        const GameObjects* first;
        const GameObjects* last;
    };
    const Case cases[] = {
        {&GD::EASY, 24, &GameObjects::BASKET, &GameObjects::VASE},
        {&GD::MEDIUM, 22, &GameObjects::BOX1, &GameObjects::TWINE},
        {&GD::HARD, 21, &GameObjects::BOX, &GameObjects::TUBUS3},
        {&GD::BONUS, 30, &GameObjects::BELL, &GameObjects::VASE8},
    };
    for (const Case& c : cases) {
        const auto rows = GameObjects::getGameObjecsForGameDifficulty(*c.difficulty);
        ASSERT_EQ(rows.size(), c.count);
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows.back(), c.last);
        // Together with the count and the two end rows this pins the list to table order, which
        // the room test relies on when it tells never-drawn rows from refused ones.
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                                   [](auto* a, auto* b) { return a->ordinal() < b->ordinal(); }));
    }
    EXPECT_TRUE(GameObjects::getGameObjecsForGameDifficulty(GD::TUTORIAL).empty());
    auto mine = GameObjects::getGameObjecsForGameDifficulty(GD::EASY);
    // Emptying one returned list must not touch the table: the next call still gives 24 rows.
    mine.clear();
    EXPECT_EQ(GameObjects::getGameObjecsForGameDifficulty(GD::EASY).size(), 24u);
    // 24 + 22 + 21 + 30 = 97, so each row of the table belongs to one of the four difficulties.
    EXPECT_EQ(GameObjects::values().size(), 97u);
    // The difficulties follow one another in the table, so each first ordinal is the sum of the
    // counts before it: 24, then 24 + 22 = 46, then 46 + 21 = 67. Adding an easy object moves all
    // three.
    EXPECT_EQ(GameObjects::BOX1.ordinal(), 24);
    EXPECT_EQ(GameObjects::BOX.ordinal(), 46);
    EXPECT_EQ(GameObjects::BELL.ordinal(), 67);
}

TEST(MemoryObjects, PlacementsPerDifficulty) {
    // Rows of each placement: FREE, LEFT_WALL, RIGHT_WALL, SPECIAL, ON_THE_SHELF, BIG_OBJECT, FIXED.
    const std::vector<const PP*> kinds{&PP::FREE,         &PP::LEFT_WALL,  &PP::RIGHT_WALL, &PP::SPECIAL,
                                       &PP::ON_THE_SHELF, &PP::BIG_OBJECT, &PP::FIXED};
    // The counts stand in the order of kinds above, and each line adds up to the difficulty's row
    // count, such as 10 + 5 + 2 + 3 + 3 + 0 + 1 = 24 for easy. Some kinds have more objects than
    // spots, such as three shelf objects for one easy shelf spot.
    const std::map<const GD*, std::vector<int>> expected{
        {&GD::EASY, {10, 5, 2, 3, 3, 0, 1}},
        {&GD::MEDIUM, {13, 6, 2, 0, 0, 0, 1}},
        {&GD::HARD, {14, 3, 3, 0, 0, 0, 1}},
        {&GD::BONUS, {10, 10, 3, 0, 0, 7, 0}},
    };
    for (const auto& [difficulty, counts] : expected) {
        const auto rows = GameObjects::getGameObjecsForGameDifficulty(*difficulty);
        for (size_t k = 0; k < kinds.size(); ++k)
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](auto* r) { return &r->getPlacement() == kinds[k]; }),
                      counts[k])
                << difficulty->name().toUtf8() << " " << kinds[k]->name().toUtf8();
    }
}

TEST(MemoryObjects, NamesAndPicturesFollowTheRowsFolder) {
    const std::map<const GD*, std::string> folder{
        {&GD::EASY, "easy"}, {&GD::MEDIUM, "medium"}, {&GD::HARD, "hard"}, {&GD::BONUS, "bonus"}};
    for (const GD* d : kPlayed) {
        // Names must be unique within one difficulty only, so the set starts empty for each.
        std::set<std::string> names;
        for (const GameObjects* row : GameObjects::getGameObjecsForGameDifficulty(*d)) {
            const std::string name = row->getObjectName().toUtf8();
            std::string file = name;
            // The picture's file name is the object name with spaces turned into underscores:
            // "duck tape" is stored as duck_tape. A name that already has an underscore stays as
            // it is.
            std::replace(file.begin(), file.end(), ' ', '_');
            EXPECT_TRUE(names.insert(name).second) << "repeated name " << name;
            EXPECT_EQ(row->getAssetPath().toUtf8(), "gfx/" + folder.at(d) + "/objects/" + file);
            // Easy rows have no card picture, and the empty optional says so.
            if (d == &GD::EASY) {
                EXPECT_FALSE(row->getObjectCardAssetPath().has_value()) << name;
            } else {
                // Must stop the test here, because the next check reads the optional's value.
                ASSERT_TRUE(row->getObjectCardAssetPath().has_value()) << name;
                EXPECT_EQ(row->getObjectCardAssetPath()->toUtf8(), "gfx/" + folder.at(d) + "/objectCards/" + file);
            }
            const PP& p = row->getPlacement();
            const bool wallOrSpecial = &p == &PP::LEFT_WALL || &p == &PP::RIGHT_WALL || &p == &PP::SPECIAL;
            // Wall and special objects count as in the air, with PICTURE_LETTER as the single
            // exception. Adding another exception to the table means extending this condition.
            EXPECT_EQ(row->isInTheAir(), wallOrSpecial && row != &GameObjects::PICTURE_LETTER) << name;
        }
    }
    struct Named {
        const GameObjects* row;
        const char* name;
    };
    // Row identifiers and object names differ where two difficulties use the same name: MED_CAN1
    // is shown as "can1" and HARD_LAMP as "lamp", without the prefix.
    const Named named[] = {
        {&GameObjects::CAN2, "can2"},           {&GameObjects::BROKEN_PICTURE, "broken_picture"},
        {&GameObjects::MED_CAN1, "can1"},       {&GameObjects::MED_CLOCK, "clock"},
        {&GameObjects::DUCK_TAPE, "duck tape"}, {&GameObjects::PICTURE_LETTER, "picture letter"},
        {&GameObjects::HARD_LAMP, "lamp"},      {&GameObjects::BONUS_PICTURE, "picture"},
        {&GameObjects::BONUS_PICTURE10, "picture10"}, {&GameObjects::BONUS_PLATE3, "plate3"},
    };
    for (const Named& n : named) EXPECT_EQ(n.row->getObjectName().toUtf8(), n.name);
    EXPECT_EQ(GameObjects::DUCK_TAPE.getAssetPath().toUtf8(), "gfx/medium/objects/duck_tape");
    EXPECT_EQ(GameObjects::BRICK1.getObjectCardAssetPath()->toUtf8(), "gfx/hard/objectCards/brick1");
    EXPECT_FALSE(GameObjects::PICTURE_LETTER.isInTheAir());
    EXPECT_TRUE(GameObjects::BONUS_PLATE3.isInTheAir());
}

TEST(MemoryObjects, OnlyFixedRowsCarryAPosition) {
    struct Case {
        const GameObjects* row;
        float x, y;
    };
    // These are all the fixed rows: one each for easy, medium and hard, and none for bonus, as the
    // placement counts above show.
    const Case fixedRows[] = {{&GameObjects::CHUNK, 720, 75}, {&GameObjects::LAMP, 470, 235},
                              {&GameObjects::HARD_LAMP, 250, 215}};
    for (const Case& c : fixedRows) {
        EXPECT_EQ(&c.row->getPlacement(), &PP::FIXED);
        EXPECT_EQ(c.row->getFixedPositionX(), c.x);
        EXPECT_EQ(c.row->getFixedPositionY(), c.y);
    }
    for (const GameObjects* row : GameObjects::values()) {
        if (&row->getPlacement() != &PP::FIXED) {
            // -1 in both coordinates marks a row without a place of its own; its spot comes from
            // the room.
            EXPECT_EQ(row->getFixedPositionX(), -1.0f) << row->name().toUtf8();
            EXPECT_EQ(row->getFixedPositionY(), -1.0f) << row->name().toUtf8();
        }
    }
    EXPECT_EQ(GameObjects::MASK.getMaximumOfObjectPlacements(GD::BONUS), 3);
    // The answer depends on the difficulty passed in, not on the one the row belongs to: the same
    // row gives 2 for bonus and 0 for the tutorial.
    EXPECT_EQ(GameObjects::VASE1.getMaximumOfObjectPlacements(GD::BONUS), 2);
    EXPECT_EQ(GameObjects::VASE1.getMaximumOfObjectPlacements(GD::TUTORIAL), 0);
}

TEST(MemoryNumberCards, DigitsById) {
    struct Case {
        int id;
        const CardNumbers* row;
    };
    // Ids outside the digits, here 10 and -1, fall back to the zero card instead of failing.
    const Case cases[] = {{1, &CardNumbers::ONE}, {5, &CardNumbers::FIVE},  {9, &CardNumbers::NINE},
                          {0, &CardNumbers::ZERO}, {10, &CardNumbers::ZERO}, {-1, &CardNumbers::ZERO}};
    for (const Case& c : cases) EXPECT_EQ(&CardNumbers::findAssetById(c.id), c.row) << c.id;
    // Zero stands last in the table, after the other digits, so a row's position must not be taken
    // for its digit.
    EXPECT_EQ(CardNumbers::values().back(), &CardNumbers::ZERO);
    for (const CardNumbers* row : CardNumbers::values())
        EXPECT_EQ(row->getNumberAssetPath().toUtf8(), "gfx/cards/" + std::to_string(row->getId()));
}

TEST(MemoryNumberCards, CardSitsBesideItsObject) {
    struct Case {
        float x, y, w, h;
        CardBounds expected;
    };
    // The card's right edge lies on the object's middle: 300 + 100 / 2 - 29 = 321. An object lower
    // than 70 moves the card down by 35 minus half its height: for height 40 that is 15, so y is
    // 200 - 15 = 185. With height 0 the drop is the full 35, and from 70 upwards there is none.
    const Case cases[] = {
        {300, 200, 100, 40, {321, 185, 29, 35}},   // low object: the card drops below it
        {300, 200, 100, 120, {321, 200, 29, 35}},  // tall object: bottoms align
        {300, 200, 100, 70, {321, 200, 29, 35}},   // exactly 70 high: no drop
        {0, 0, 10, 0, {-24, -35, 29, 35}},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberCardLayout::cardBounds(c.x, c.y, c.w, c.h), c.expected);
}

}  // namespace
}  // namespace velmoria::games::memory::test_memory_tables
