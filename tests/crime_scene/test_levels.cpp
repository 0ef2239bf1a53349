// The crime scene's twelve maps: which level a round shows, which objects each holds in
// which order, where they stand, and the bonus round's draws of level and ambience.
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/LevelDefinition.h"
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/tilemap/Position.h"

#include <gtest/gtest.h>

#include <set>

namespace test_levels {

namespace {

using namespace velmoria::crime_scene;
using Level = LevelDefinition::Level;
using velmoria::framework::VelmoriaRandom;
using velmoria::model::definitions::GameDifficulty;

// A seed whose first nextInt(bound) gives the draw.
int64_t seedDrawing(int32_t bound, int32_t draw) {
    // Tries seeds from 0 upwards, each with a new generator, so the draw is promised only for the
    // first `nextInt` with this same bound. The loop has no other exit: a `draw` that
    // `nextInt(bound)` cannot give, such as 12 for bound 12, would keep it from returning.
    for (int64_t seed = 0;; ++seed)
        if (VelmoriaRandom(seed).nextInt(bound) == draw) return seed;
}

// The level lookup has no fallback: a number past the fourth level, and the difficulties BONUS and
// TUTORIAL, give null. A bonus round therefore needs `getRandomLevelForBonus` instead.
TEST(CrimeSceneLevels, RoundsShowTheirDifficultysLevels) {
    struct Case {
        const GameDifficulty* difficulty;
        int32_t number;
        const Level* expected;
    };
    for (const Case& c : {Case{&GameDifficulty::EASY, 1, &Level::EASY_1}, Case{&GameDifficulty::HARD, 4, &Level::HARD_4},
                          Case{&GameDifficulty::MEDIUM, 2, &Level::MEDIUM_2}, Case{&GameDifficulty::EASY, 5, nullptr},
                          Case{&GameDifficulty::BONUS, 1, nullptr}, Case{&GameDifficulty::TUTORIAL, 1, nullptr}})
        EXPECT_EQ(Level::getLevelByDifficulty(*c.difficulty, c.number), c.expected);
    EXPECT_EQ(Level::MEDIUM_2.getTexturePath(), Level::MEDIUM_1.getTexturePath());
    // `MEDIUM_1` and `MEDIUM_2` are separate levels over one map: same texture, same objects in
    // the same order, same spots.
    EXPECT_EQ(LevelDefinition::getGameObjectsByLevel(Level::MEDIUM_2), LevelDefinition::getGameObjectsByLevel(Level::MEDIUM_1));
    for (const GameObjectType* t : LevelDefinition::getGameObjectsByLevel(Level::MEDIUM_1)) {
        const auto* a = LevelDefinition::getGameObjectsPosition(Level::MEDIUM_1, *t);
        const auto* b = LevelDefinition::getGameObjectsPosition(Level::MEDIUM_2, *t);
        // Both spots must exist before they are read. They are then compared by coordinates, since
        // the two levels need not return the same position object.
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->getX(), b->getX());
        EXPECT_EQ(a->getY(), b->getY());
    }
}

TEST(CrimeSceneLevels, ObjectsInActionOrderWithTheirSpots) {
    std::vector<std::string> hard3;
    for (const GameObjectType* t : LevelDefinition::getGameObjectsByLevel(Level::HARD_3)) hard3.push_back(t->name().toUtf8());
    // Compares the complete list, so an object added, dropped or moved within `HARD_3` fails, and
    // the names show which one.
    EXPECT_EQ(hard3, (std::vector<std::string>{"SMALL_WINDOW", "DOOR_3", "STAIRS_2", "COINS_3", "STEPS_2", "CREAKING_CHAIR",
                                               "CLOCK_3", "KEY_IN_LOCK", "KEYS", "SAFE_CLOSE", "ROD"}));
    const auto easy4 = LevelDefinition::getGameObjectsByLevel(Level::EASY_4);
    // `front()` and `back()` are undefined on an empty list, so the size has to stop the test
    // first.
    ASSERT_EQ(easy4.size(), 14u);
    EXPECT_EQ(easy4.front(), &GameObjectType::BOX);
    EXPECT_EQ(easy4.back(), &GameObjectType::TINKLE_TOY);
    // Indexed by `ordinal()`, so the numbers follow the order of the level constants: four easy,
    // four medium, four hard. `EASY_4` has ordinal 3 and so 14 objects. A thirteenth level needs
    // its own entry here, or the index runs past the array.
    const size_t counts[] = {23, 23, 21, 14, 24, 24, 19, 19, 15, 19, 11, 12};
    size_t all = 0;
    for (const Level* level : Level::values()) {
        const auto objects = LevelDefinition::getGameObjectsByLevel(*level);
        EXPECT_EQ(objects.size(), counts[level->ordinal()]) << level->name().toUtf8();
        all += objects.size();
        // No two objects of one map share a sound or a picture.
        std::set<std::string> sounds, pictures;
        for (const GameObjectType* t : objects) {
            // `insert` reports false in `second` when the value is already in the set. The type
            // table does contain rows that share a sound, so this rule limits which rows may stand
            // on the same map.
            EXPECT_TRUE(sounds.insert(t->getSoundPath().toUtf8()).second) << level->name().toUtf8();
            EXPECT_TRUE(pictures.insert(t->getResource().toUtf8()).second) << level->name().toUtf8();
        }
    }
    // The sum of the counts above: 81 on the easy maps, 86 on the medium and 57 on the hard ones.
    // An object standing on several maps counts once for each.
    EXPECT_EQ(all, 224u);
    // A separate list each call.
    auto first = LevelDefinition::getGameObjectsByLevel(Level::EASY_1);
    // Were the list shared between calls, the next one would return 0 objects instead of 23.
    first.clear();
    EXPECT_EQ(LevelDefinition::getGameObjectsByLevel(Level::EASY_1).size(), 23u);

    struct Spot {
        const Level* level;
        const GameObjectType* type;
        int32_t x, y;
    };
    for (const Spot& s : {Spot{&Level::EASY_1, &GameObjectType::CAT_HISS, 300, 150},
                          Spot{&Level::EASY_2, &GameObjectType::DOOR_1, 630, 239},
                          Spot{&Level::MEDIUM_3, &GameObjectType::CAT_MEOW, 475, 100},
                          Spot{&Level::HARD_2, &GameObjectType::CLOCK_2, 860, 205}}) {
        const auto* p = LevelDefinition::getGameObjectsPosition(*s.level, *s.type);
        ASSERT_NE(p, nullptr) << s.type->name().toUtf8();
        EXPECT_EQ(p->getX(), s.x);
        EXPECT_EQ(p->getY(), s.y);
        // Asking twice must give the same pointer, so the position is not built anew for each
        // call.
        EXPECT_EQ(p, LevelDefinition::getGameObjectsPosition(*s.level, *s.type));
    }
    // An object that is not on the map has no spot, and the lookup answers null, which callers
    // must check.
    EXPECT_EQ(LevelDefinition::getGameObjectsPosition(Level::EASY_1, GameObjectType::BROOM), nullptr);
}

TEST(CrimeSceneLevels, BonusDrawsLevelThenAmbienceOnce) {
    {
        // Two generators in the same state: one goes through the level draw, the other makes a
        // single `nextInt(12)` by hand. If their next numbers agree, the level draw used up just
        // that one number. An extra draw would shift whatever is drawn after it and change the
        // rounds a seed gives.
        VelmoriaRandom random(seedDrawing(12, 0)), twin(seedDrawing(12, 0));
        EXPECT_EQ(&Level::getRandomLevelForBonus(random), &Level::EASY_1);
        twin.nextInt(12);
        EXPECT_EQ(random.nextInt(1000), twin.nextInt(1000));
    }
    // Draw 11 gives the last level, as draw 0 gave the first, so both ends of the range are
    // covered.
    VelmoriaRandom last(seedDrawing(12, 11));
    EXPECT_EQ(&Level::getRandomLevelForBonus(last), &Level::HARD_4);
    // The bound used to find the seed must match the one the draw uses: 3 for UNDERGROUND and 5
    // for EXTERIOR. Adding an ambience to either list changes that bound, and the seed would then
    // no longer promise this result.
    VelmoriaRandom under(seedDrawing(3, 2));
    EXPECT_EQ(&BonusSoundsDefinition::UNDERGROUND.getRandomSoundPath(under), &BonusSoundsSetting::SANDGLASS);
    VelmoriaRandom outside(seedDrawing(5, 0));
    const BonusSoundsSetting& way = BonusSoundsDefinition::EXTERIOR.getRandomSoundPath(outside);
    EXPECT_EQ(&way, &BonusSoundsSetting::WAY_OFFICE);
    EXPECT_EQ(way.getVolume(), 0.5f);
    // The definitions are compared by address: a level refers to the shared constant and does not
    // hold an equal copy.
    EXPECT_EQ(&Level::HARD_3.getBonusSoundsDefinition(), &BonusSoundsDefinition::UNDERGROUND);
    EXPECT_EQ(&Level::MEDIUM_4.getBonusSoundsDefinition(), &BonusSoundsDefinition::EXTERIOR);
}

}  // namespace

}  // namespace test_levels
