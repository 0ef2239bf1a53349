// The crime scene's object sounds as the child hears them: a sound a child may well name
// sounds as its name says (tests/crime_scene/check_named_sounds.py). That no two objects
// of a level sound alike is judged with every other sound of the pack, in
// tests/manifest/test_sound_pack.cpp.
#include "games/crime_scene/gameobject/GameObjectType.h"

#include "tests/runes/pack_check_support.h"

#include <gtest/gtest.h>

#include <string>

namespace test_crime_scene_sounds {

namespace {

using velmoria::crime_scene::GameObjectType;

// The pack's file of an object's sound: its path with dots for the folders below the game's.
std::string packPath(const GameObjectType& type) {
    std::string s = type.getSoundPath().toUtf8();
    for (char& c : s)
        if (c == '/') c = '.';
    return "game/crimescene/" + s;
}

// The howling dog's is one long voiced call rising and falling (a fox's scream was
// heard); the spade's, strokes of a scrape and the earth's fall (a pick's ticks were).
TEST(CrimeSceneSounds, HowlAndDiggingSoundAsTheirNamesSay) {
    const std::pair<const char*, const char*> named[] = {{"dog_howl", "howl"}, {"shovel_digging", "dig"}};
    std::string arguments;
    for (const auto& [sound, kind] : named) {
        std::string file;
        for (const GameObjectType* type : GameObjectType::values())
            if (type->getSoundPath().toUtf8().ends_with(std::string("/") + sound + ".mp3")) file = packPath(*type);
        ASSERT_FALSE(file.empty()) << sound;
        arguments += std::string(" ") + kind + "='" + file + "'";
    }
    const auto check = reaction_test::runPackCheck("tests/crime_scene/check_named_sounds.py", arguments);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "ok\n");
}

}  // namespace

}  // namespace test_crime_scene_sounds
