#include "games/crime_scene/CrimeSceneModule.h"

#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/tilemap/Position.h"
#include "engine/graphics/Pixmap.h"
#include "games/crime_scene/CrimeSceneGame.h"
#include "games/crime_scene/PlaySoundScreen.h"
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/CrimeSceneGameState.h"
#include "games/crime_scene/model/LevelDefinition.h"
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace velmoria::crime_scene {

namespace {

using namespace velmoria::manifest;
using model::definitions::GameDifficulty;

const std::string BASE = "game/crimescene/";
// Objects stand at this natural size on the maps; cards are square.
constexpr int32_t OBJECT_SIZE = 80;
constexpr int32_t CARD_SIZE = 120;
constexpr int32_t MAP_HEIGHT = 625;
constexpr int32_t MAP_MIN_WIDTH = 700;
// Card pictures are white, so a checked card shows its verdict colour exactly.
constexpr uint32_t CARD_COLOUR = 0xffffffffu;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }
std::string atlasOf(const GameDifficulty& d) { return BASE + utf8(d.name().toLowerCase()) + ".atlas"; }
std::string local(const ruv::String& name) { return BASE + utf8(name.replace(u'/', u'.')); }

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            std::optional<uint32_t> colour, Painter painter = nullptr, bool opaque = false) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.opaque = opaque;
    e.painter = std::move(painter);
    m.add(std::move(e));
}

// A distinct colour per object, from its action number.
uint32_t objectColour(int32_t actionNumber) {
    const uint32_t n = static_cast<uint32_t>(actionNumber) + 1;
    const uint32_t r = (n * 97u) % 200u + 40u, g = (n * 57u) % 200u + 40u, b = (n * 151u) % 200u + 40u;
    return (r << 24) | (g << 16) | (b << 8) | 0xffu;
}

void describe(AssetManifest& m) {
    // Shared pictures of the screen.
    const std::string screenAtlas = BASE + "crimescene.atlas";
    region(m, screenAtlas, CrimeSceneGame::EMPTY_CARD, 200, 200, 0xf4ecd8ffu);
    region(m, screenAtlas, CrimeSceneGame::STRIP_BACKGROUND, static_cast<int32_t>(CrimeSceneGame::ACTIONS_PANEL_WIDTH),
           1000, 0x5b4a3affu, nullptr, true);
    region(m, screenAtlas, CrimeSceneGame::CONTROL_ACTUAL, 50, 30, 0xe0c040ffu);
    region(m, screenAtlas, CrimeSceneGame::CONTROL_NEXT, 50, 30, 0x909090ffu);
    for (const auto* digit : PlaySoundScreen::Numbers::values())
        region(m, screenAtlas, digit->getTexturePath(), 60, 100, 0x202020ffu);
    // The bonus difficulty's own atlas: the screen loads it; the levels come later.
    region(m, atlasOf(GameDifficulty::BONUS), CrimeSceneGame::EMPTY_CARD, 200, 200, 0xf4ecd8ffu);

    // Per difficulty: its maps, drawn from the spot table, and its objects and cards.
    std::map<std::string, std::set<std::string>> seen;
    std::map<std::string, int32_t> mapWidths;
    std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> mapSpots;
    for (const auto* level : LevelDefinition::Level::values()) {
        const std::string texture = utf8(level->getTexturePath());
        int32_t& width = mapWidths[texture];
        width = std::max(width, MAP_MIN_WIDTH);
        for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level)) {
            const ui::Position* spot = LevelDefinition::getGameObjectsPosition(*level, *type);
            width = std::max(width, spot->getX() + OBJECT_SIZE + 10);
            mapSpots[texture].emplace_back(spot->getX(), spot->getY());
        }
    }
    for (const auto* level : LevelDefinition::Level::values()) {
        const std::string atlas = atlasOf(level->getDifficulty());
        auto& names = seen[atlas];
        const std::string texture = utf8(level->getTexturePath());
        if (names.insert(texture).second) {
            const auto spots = mapSpots[texture];
            region(
                m, atlas, level->getTexturePath(), mapWidths[texture], MAP_HEIGHT, 0x6e7f5affu,
                [spots](ruv::graphics::Pixmap& p) {
                    p.setColor(static_cast<int32_t>(0x6e7f5affu));
                    p.fill();
                    // A lighter floor under each spot.
                    p.setColor(static_cast<int32_t>(0x8f9f78ffu));
                    for (const auto& [x, y] : spots)
                        p.fillRectangle(x - 4, MAP_HEIGHT - (y + OBJECT_SIZE) - 4, OBJECT_SIZE + 8, OBJECT_SIZE + 8);
                },
                true);
        }
        for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level)) {
            if (names.insert(utf8(type->getResource())).second)
                region(m, atlas, type->getResource(), OBJECT_SIZE, OBJECT_SIZE, objectColour(type->getActionNumber()),
                       nullptr, true);
            if (names.insert(utf8(type->getActionTexturePath())).second)
                region(m, atlas, type->getActionTexturePath(), CARD_SIZE, CARD_SIZE, CARD_COLOUR, nullptr, true);
        }
    }

    // Object sounds: tones of distinct pitch, one per sound file.
    std::set<std::string> soundNames;
    for (const GameObjectType* type : GameObjectType::values()) soundNames.insert(local(type->getSoundPath()));
    float frequency = 300;
    for (const std::string& path : soundNames) {
        SoundEntry e;
        e.path = path;
        e.seconds = 0.3f;
        e.frequency = frequency;
        frequency += 25;
        m.add(std::move(e));
    }
    for (const auto* setting : BonusSoundsSetting::values()) {
        SoundEntry e;
        e.path = local(setting->getSoundPath());
        e.kind = SoundKind::Loop;
        e.seconds = 2;
        e.frequency = 110;
        m.add(std::move(e));
    }
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (const auto* row : ResultMapping::values()) {
        SoundEntry e;
        e.path = local(row->getSoundName());
        e.kind = SoundKind::Speech;
        e.text = results[row->ordinal()];
        m.add(std::move(e));
    }

    // The preloader: its two animations and its texts in the application's bundle.
    addPreloaderSpeech(m, "crimescene", "help",
                       {"Poslouchej a polož věci na místo.", "Počúvaj a polož veci na miesto.",
                        "Hör zu und leg die Dinge an ihren Platz."});
    const std::string preloaderAtlas = "_preloader/crimescene/crimescene.atlas";
    for (const auto& [name, frames, colour] :
         {std::tuple{CrimeSceneGame::PRELOADER_ANIM_1_IMAGE, CrimeSceneGame::PRELOADER_ANIM_1_FRAMES, 0x7a5c3aff},
          std::tuple{CrimeSceneGame::PRELOADER_ANIM_2_IMAGE, CrimeSceneGame::PRELOADER_ANIM_2_FRAMES, 0x3a5c7aff}}) {
        AtlasRegionEntry anim;
        anim.atlas = preloaderAtlas;
        anim.name = utf8(name);
        anim.frames = frames;
        anim.width = 96;
        anim.height = 96;
        anim.colour = static_cast<uint32_t>(colour);
        m.add(std::move(anim));
    }
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(CrimeSceneGame::PRELOADER_TEXT_KEY_1),
                       {"Poslouchej zvuky na místě činu a zapamatuj si jejich pořadí.",
                        "Počúvaj zvuky na mieste činu a zapamätaj si ich poradie.",
                        "Hör dir die Geräusche am Tatort an und merke dir ihre Reihenfolge."},
                       {}});
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(CrimeSceneGame::PRELOADER_TEXT_KEY_2),
                       {"Přetáhni předměty prstem do pásu vpravo ve stejném pořadí.",
                        "Presuň predmety prstom do pásu vpravo v rovnakom poradí.",
                        "Ziehe die Gegenstände mit dem Finger in derselben Reihenfolge in die Leiste rechts."},
                       {}});
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(CrimeSceneGame::PRELOADER_TEXT_KEY_2_DESKTOP),
                       {"Přetáhni předměty myší do pásu vpravo ve stejném pořadí.",
                        "Presuň predmety myšou do pásu vpravo v rovnakom poradí.",
                        "Ziehe die Gegenstände mit der Maus in derselben Reihenfolge in die Leiste rechts."},
                       {}});

    const std::string bundle = "text/" + BASE + "crimescene";
    auto text = [&](const ruv::String& key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{bundle, utf8(key), std::move(wording), std::move(args)});
    };
    text(CrimeSceneGame::TEXT_COMPLETE, {"Hotovo", "Hotovo", "Fertig"});
    text(CrimeSceneGame::TEXT_REPLAY, {"Znovu", "Znova", "Nochmal"});
    text(CrimeSceneGame::RESULT_SCORE_COUNT, {"Správně: {0}", "Správne: {0}", "Richtig: {0}"}, {"14 / 18"});
    for (const auto* row : ResultMapping::values()) text(row->getTextKey(), results[row->ordinal()]);
}

}  // namespace

void registerCrimeSceneManifests(ManifestRegistry& registry) { registry.add("crime scene", &describe); }

}  // namespace velmoria::crime_scene
