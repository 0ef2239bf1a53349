// The crime scene's object pictures: on every level, two objects that sound apart look
// apart (the child matches a sound to a picture), on the map and on the card, by their
// sources and in the generated pack's pixels (read by Pillow).
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "games/crime_scene/CrimeSceneModule.h"
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/LevelDefinition.h"

#include "tests/runes/pack_check_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace test_object_pictures {

namespace {

using velmoria::crime_scene::GameObjectType;
using velmoria::crime_scene::LevelDefinition;
namespace vm = velmoria::manifest;

// What a picture shows: its layers' pictographs, files and drawings in order.
std::string looks(const vm::PictureSource& p) {
    std::string s;
    for (const vm::Layer& l : p.layers)
        s += l.emoji + "|" + l.file + "|" + std::to_string(static_cast<int>(l.shape)) + "|" + std::to_string(l.value) + ";";
    return s;
}

TEST(CrimeSceneObjectPictures, ObjectsThatSoundApartLookApartOnEveryLevel) {
    vm::ManifestRegistry registry;
    velmoria::crime_scene::registerCrimeSceneManifests(registry);
    ASSERT_EQ(registry.describers().size(), 1u);
    vm::AssetManifest m;
    registry.describers().front().second(m);
    std::map<std::string, const vm::AtlasRegionEntry*> byName;
    for (const auto& r : m.regions()) byName[r.atlas + "#" + r.name] = &r;
    int checked = 0;
    for (const auto* level : LevelDefinition::Level::values()) {
        SCOPED_TRACE(level->name().toUtf8());
        const std::string atlas = "game/crimescene/" + level->getDifficulty().name().toLowerCase().toUtf8() + ".atlas";
        const auto objects = LevelDefinition::getGameObjectsByLevel(*level);
        for (const bool card : {false, true}) {
            std::map<std::string, std::string> soundOf;  // look -> sound
            for (const GameObjectType* type : objects) {
                const std::string name = (card ? type->getActionTexturePath() : type->getResource()).toUtf8();
                const auto it = byName.find(atlas + "#" + name);
                ASSERT_NE(it, byName.end()) << name;
                const std::string look = looks(it->second->source);
                EXPECT_FALSE(it->second->source.layers.empty()) << name;
                const auto [seen, fresh] = soundOf.emplace(look, type->getSoundPath().toUtf8());
                if (!fresh) {
                    EXPECT_EQ(seen->second, type->getSoundPath().toUtf8()) << name << " looks like another object";
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// The pixels: every level's objects, as the pack draws them on the map, apart at a glance.
TEST(CrimeSceneObjectPictures, ObjectsOfEveryLevelLookApartInThePack) {
    std::string levels;
    for (const auto* level : LevelDefinition::Level::values()) {
        std::string names;
        for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level))
            names += (names.empty() ? "" : ",") + type->getResource().toUtf8();
        levels += (levels.empty() ? "" : ";") + level->getDifficulty().name().toLowerCase().toUtf8() + ".atlas:" + names;
    }
    const auto check = reaction_test::runPackCheck("tests/crime_scene/check_crime_scene_pack.py", "'" + levels + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "ok\n");
}

}  // namespace

}  // namespace test_object_pictures
