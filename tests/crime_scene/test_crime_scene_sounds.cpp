// The crime scene's object sounds as the child hears them: on every level, any two
// objects sound plainly apart (numpy's FFT over mpg123's decoding of the pack, against
// one instrument of the sound font three semitones apart, in
// tests/crime_scene/check_crime_scene_sounds.py); and a sound a child may well name
// sounds as its name says (tests/crime_scene/check_named_sounds.py).
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/LevelDefinition.h"

#include "tests/runes/pack_check_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace test_crime_scene_sounds {

namespace {

using velmoria::crime_scene::GameObjectType;
using velmoria::crime_scene::LevelDefinition;

// The pack's file of an object's sound: its path with dots for the folders below the game's.
std::string packPath(const GameObjectType& type) {
    std::string s = type.getSoundPath().toUtf8();
    for (char& c : s)
        if (c == '/') c = '.';
    return "game/crimescene/" + s;
}

// Every level's objects, as LEVEL:name=file,name=file;...
std::string levelsArgument() {
    std::string levels;
    for (const auto* level : LevelDefinition::Level::values()) {
        std::string objects;
        std::set<std::string> files;
        for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level)) {
            const std::string file = packPath(*type);
            // Two objects of one sound are one thing the child hears (a level's pair of doors).
            if (!files.insert(file).second) continue;
            objects += (objects.empty() ? "" : ",") + type->getResource().toUtf8() + "=" + file;
        }
        levels += (levels.empty() ? "" : ";") + level->name().toUtf8() + ":" + objects;
    }
    return levels;
}

TEST(CrimeSceneSounds, ObjectsOfEveryLevelSoundPlainlyApart) {
    const auto check = reaction_test::runPackCheck("tests/crime_scene/check_crime_scene_sounds.py", "'" + levelsArgument() + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.substr(check.output.rfind('\n', check.output.size() - 2) + 1), "ok\n") << check.output;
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
