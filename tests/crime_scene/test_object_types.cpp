// The crime scene's table of sounding objects: action numbers as positions, paths formed
// from name and folder, and the rows that share a sound or pictures.
#include "games/crime_scene/gameobject/GameObjectType.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace test_object_types {

namespace {

using velmoria::crime_scene::GameObjectType;

// Action numbers and table order are tied together: the row at index i must carry number i. A row
// put in the middle therefore moves the number of each row after it, and the lookup by number has
// to agree.
TEST(CrimeSceneObjectTypes, ActionNumbersAreThePositions) {
    const auto& all = GameObjectType::values();
    ASSERT_EQ(all.size(), 123u);
    EXPECT_EQ(all.front(), &GameObjectType::BOOK_BROWSE);
    EXPECT_EQ(all.back(), &GameObjectType::ROD);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->getActionNumber(), static_cast<int32_t>(i));
    struct Case {
        int32_t number;
        const GameObjectType* expected;
    };
    // The ends of the range: 122 is the last of 123 rows, while 123 and -1 lie just outside and
    // give null.
    for (const Case& c : {Case{0, &GameObjectType::BOOK_BROWSE}, Case{122, &GameObjectType::ROD}, Case{123, nullptr},
                          Case{-1, nullptr}, Case{50, &GameObjectType::MOUSE_1}})
        EXPECT_EQ(GameObjectType::getGameObjectTypeForActionNumber(c.number), c.expected) << c.number;
    // A changed copy leaves the table as it was.
    auto copy = GameObjectType::valuesCopy();
    copy.clear();
    EXPECT_EQ(GameObjectType::valuesCopy().size(), 123u);
    EXPECT_EQ(GameObjectType::valueOf(u"DRUM"), &GameObjectType::DRUM);
    // An unknown name throws, unlike an unknown number, so callers of the two lookups handle a
    // miss differently.
    EXPECT_THROW(GameObjectType::valueOf(u"NO_SUCH"), ruv::ArgumentError);
}

TEST(CrimeSceneObjectTypes, PathsFollowNameAndFolder) {
    struct Case {
        const GameObjectType* type;
        const char* map;
        const char* card;
        const char* sound;
    };
    // The rows cover the ways a path can depart from the plain pattern. `BOOK_BROWSE` uses its
    // folder in all three paths and `CAT_HISS` in none. `BOOK_FALL_1` spells its number as "one"
    // in the pictures, while its sound drops both number and folder. `MOUSE_3` has a map picture
    // and a sound of its own but a card whose name covers three mice.
    const Case cases[] = {
        {&GameObjectType::BOOK_BROWSE, "gfx/gameobjects/level1/book_browse", "gfx/actioncards/level1/book_browse",
         "sfx/level1/book_browse.mp3"},
        {&GameObjectType::CAT_HISS, "gfx/gameobjects/cat_hiss", "gfx/actioncards/cat_hiss", "sfx/cat_hiss.mp3"},
        {&GameObjectType::BOOK_FALL_1, "gfx/gameobjects/level1/book_fall_one", "gfx/actioncards/level1/book_fall_one",
         "sfx/book_fall.mp3"},
        {&GameObjectType::TYPEWRITER_TYPING_ALT, "gfx/gameobjects/level2/typewriter_typing_alt",
         "gfx/actioncards/level2/typewriter_typing_alt", "sfx/level2/typewriter_typing_alt.mp3"},
        {&GameObjectType::WINDOW_1, "gfx/gameobjects/window_one", "gfx/actioncards/window_one", "sfx/window.mp3"},
        {&GameObjectType::WINDOW_2, "gfx/gameobjects/level3_4/window_two", "gfx/actioncards/level3_4/window_two",
         "sfx/window.mp3"},
        {&GameObjectType::WINDOW_3, "gfx/gameobjects/level1_2/window_three", "gfx/actioncards/level1_2/window_three",
         "sfx/window.mp3"},
        {&GameObjectType::MOUSE_3, "gfx/gameobjects/level4/mouse_three", "gfx/actioncards/mouse_one_two_three",
         "sfx/level4/mouse_three.mp3"},
        {&GameObjectType::DRUM, "gfx/gameobjects/level1/drum", "gfx/actioncards/level1/drum", "sfx/level1/drum.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->name().toUtf8());
        EXPECT_EQ(c.type->getResource().toUtf8(), c.map);
        EXPECT_EQ(c.type->getActionTexturePath().toUtf8(), c.card);
        EXPECT_EQ(c.type->getSoundPath().toUtf8(), c.sound);
    }
    // Only the two mice share everything; 27 rows share 13 sounds.
    EXPECT_EQ(GameObjectType::MOUSE_1.getResource(), GameObjectType::MOUSE_2.getResource());
    EXPECT_EQ(GameObjectType::MOUSE_1.getActionTexturePath(), GameObjectType::MOUSE_2.getActionTexturePath());
    EXPECT_EQ(GameObjectType::MOUSE_1.getSoundPath(), GameObjectType::MOUSE_2.getSoundPath());
    std::map<std::string, int> sounds;
    // Counts the rows per sound path; a path seen for the first time starts at zero.
    for (const GameObjectType* t : GameObjectType::values()) ++sounds[t->getSoundPath().toUtf8()];
    int sharedRows = 0, sharedSounds = 0;
    for (const auto& [sound, count] : sounds)
        if (count > 1) {
            // Counts rows and sounds separately. `WINDOW_1`, `WINDOW_2` and `WINDOW_3` add three
            // rows but one sound. With 27 rows on 13 sounds, the window is the only sound with
            // three rows and the other twelve have two each: 3 + 24 = 27.
            sharedRows += count;
            ++sharedSounds;
            // Searching from index 4 skips the slash of "sfx/". "sfx/window.mp3" has no further
            // slash and passes, while "sfx/level4/mouse_three.mp3" has one at index 10 and would
            // fail. A shared sound thus lies directly under sfx.
            EXPECT_EQ(sound.find('/', 4), std::string::npos) << sound << " is in a folder";
        }
    EXPECT_EQ(sharedRows, 27);
    EXPECT_EQ(sharedSounds, 13);
}

}  // namespace

}  // namespace test_object_types
