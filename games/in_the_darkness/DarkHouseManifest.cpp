// What the dark house loads from the pack: the screen atlas with rooms drawn from the
// door table (a 1-px strip marks each door), the figure's animations, the sounds, the
// texts and the preloader's pictures.
#include "games/in_the_darkness/DarkHouseModule.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"
#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/scene/DaZozUvodudadAssets.h"

namespace velmoria::in_the_darkness {

namespace {

using namespace velmoria::manifest;
using A = DaZozUvodudadAssets;

const std::string BASE = "game/dazozuvodudad/";
const std::string SCREEN_ATLAS = BASE + "dazozuvodudad.atlas";
constexpr int32_t T = DaZozUvodudadGame::TILE_SIZE;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// Room pictures: floor, walls, and at each door a gap whose outermost line is the strip colour.
void paintRoom(ruv::graphics::Pixmap& p, bool top, bool right, bool bottom, bool left) {
    constexpr int32_t wall = 6, gapFrom = 24, gap = 30;
    p.setColor(static_cast<int32_t>(ROOM_WALL_COLOUR));
    p.fillRectangle(0, 0, T, T);
    const bool any = top || right || bottom || left;
    if (!any) return;
    p.setColor(static_cast<int32_t>(ROOM_FLOOR_COLOUR));
    p.fillRectangle(wall, wall, T - 2 * wall, T - 2 * wall);
    // Pixmap rows run from the top.
    if (top) p.fillRectangle(gapFrom, 0, gap, wall);
    if (bottom) p.fillRectangle(gapFrom, T - wall, gap, wall);
    if (left) p.fillRectangle(0, gapFrom, wall, gap);
    if (right) p.fillRectangle(T - wall, gapFrom, wall, gap);
    p.setColor(static_cast<int32_t>(ROOM_DOOR_STRIP_COLOUR));
    if (top) p.fillRectangle(gapFrom, 0, gap, 1);
    if (bottom) p.fillRectangle(gapFrom, T - 1, gap, 1);
    if (left) p.fillRectangle(0, gapFrom, 1, gap);
    if (right) p.fillRectangle(T - 1, gapFrom, 1, gap);
}

void region(AssetManifest& m, const std::string& atlas, const char16_t* name, int32_t w, int32_t h, uint32_t colour,
            int32_t frames = 0) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.frames = frames;
    m.add(std::move(e));
}

void describe(AssetManifest& m) {
    // Every room texture, painted from the row that draws it unturned. The rows are named,
    // not enumerated: naming them links their definitions into the generator.
    for (const TileType* kind : {&TileType::TILE_0, &TileType::TILE_1D, &TileType::TILE_2IH, &TileType::TILE_2LD,
                                 &TileType::TILE_3B, &TileType::TILE_4}) {
        AtlasRegionEntry e;
        e.atlas = SCREEN_ATLAS;
        e.name = utf8(kind->getTexture());
        e.width = e.height = T;
        e.opaque = true;
        const bool t = kind->isTopDoor(), r = kind->isRightDoor(), b = kind->isBottomDoor(), l = kind->isLeftDoor();
        e.painter = [t, r, b, l](ruv::graphics::Pixmap& p) { paintRoom(p, t, r, b, l); };
        m.add(std::move(e));
    }
    region(m, SCREEN_ATLAS, A::BACKGROUND_SMALL_MAP, 500, 250, 0x3a3028ffu);
    region(m, SCREEN_ATLAS, A::BACKGROUND_LARGE_MAP, 500, 250, 0x3a3028ffu);
    region(m, SCREEN_ATLAS, A::BACKGROUND_ACTIONS, 74, 150, 0x8a7a60ffu);
    region(m, SCREEN_ATLAS, A::OBJECT_KEY, 39, 39, 0xe0c020ffu);
    region(m, SCREEN_ATLAS, A::OBJECT_SAFE, 39, 39, 0x607080ffu);
    region(m, SCREEN_ATLAS, A::OBJECT_STAIRS, T, T, 0xa08060ffu);
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOOR_CLOSED, T, T, 0x703010ffu);
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOOR_OPENED, T, T, 0xc09060ffu);
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOG_SLEEP, 52, 52, 0x806040ffu);
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOG_ATTACK, 52, 52, 0xc04020ffu);
    using Card = DaZozUvodudadActionType;
    for (const Card* card : {&Card::GO, &Card::RIGHT, &Card::LEFT, &Card::DOOR, &Card::DOG, &Card::KEY, &Card::STAIRS})
        region(m, SCREEN_ATLAS, card->getTexture(), 100, 100, 0x4060a0ffu + uint32_t(card->ordinal()) * 0x10000000u);
    region(m, SCREEN_ATLAS, A::CONTROL_ACTUAL, 50, 30, 0xf0f000ffu);
    region(m, SCREEN_ATLAS, A::CONTROL_NEXT, 100, 100, 0x808080ffu);
    region(m, SCREEN_ATLAS, A::CONTROL_KEY, 54, 31, 0xe0c020ffu);
    region(m, SCREEN_ATLAS, A::INFO_CRASH, 130, 130, 0xd02020ffu);
    region(m, SCREEN_ATLAS, A::INFO_SAFE1, 130, 130, 0x20a020ffu);
    region(m, SCREEN_ATLAS, A::INFO_SAFE2, 130, 130, 0x20d020ffu);
    region(m, SCREEN_ATLAS, A::INFO_START_ARROW, 117, 78, 0xf0a000ffu);
    region(m, SCREEN_ATLAS, A::CREATURE_PLAYER_WALK, 55, 55, 0x2040f0ffu, A::CREATURE_PLAYER_WALK_FRAMES);
    region(m, SCREEN_ATLAS, A::CREATURE_PLAYER_JUMP, 55, 55, 0x20a0f0ffu, A::CREATURE_PLAYER_JUMP_FRAMES);
    region(m, SCREEN_ATLAS, A::CREATURE_PLAYER_CRASH, 55, 55, 0xf02040ffu, A::CREATURE_PLAYER_CRASH_FRAMES);
    // The difficulty atlases: the room background of each.
    using model::definitions::GameDifficulty;
    for (const GameDifficulty* d : {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                    &GameDifficulty::HARD, &GameDifficulty::BONUS})
        region(m, BASE + utf8(d->name().toLowerCase()) + ".atlas", A::BACKGROUND, 500, 250, 0x201810ffu);

    auto local = [](const char16_t* name) { return BASE + utf8(ruv::String(name).replace(u'/', u'.')); };
    // The house's sounds by name: a dog, bumps into walls, a door, jumps, a key, the
    // safe, steps on three floors.
    static const std::map<std::string, std::pair<const char*, int32_t>> recipes{
        {"bump1", {"thud", 0}},  {"bump2", {"thud", 3}},        {"door", {"door", 0}},       {"jump1", {"jump", 0}},
        {"jump2", {"jump", 3}},  {"key", {"keys", 0}},          {"safe", {"safe_dial", 0}},  {"steps1", {"steps_wood", 0}},
        {"steps2", {"steps_wood", 3}}, {"steps3", {"steps_wood", 6}}};
    for (const char16_t* s : A::GAME_SOUNDS) {
        const std::string path = local(s);
        const std::string name = soundName(path);
        if (name == "bark1" || name == "bark2") m.add(recordedSound(path, "dog", 0.3f, name == "bark1" ? 0 : -3));
        else if (name == "error") m.add(errorSound(path, 0.3f));
        else if (const auto it = recipes.find(name); it != recipes.end())
            m.add(synthSound(path, it->second.first, 0.3f, it->second.second));
        else noSoundSource(path);
    }
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    const char16_t* speeches[] = {A::SOUND_SCORE_0, A::SOUND_SCORE_1, A::SOUND_SCORE_2, A::SOUND_SCORE_3};
    for (size_t i = 0; i < 4; ++i) {
        SoundEntry e;
        e.path = local(speeches[i]);
        e.kind = SoundKind::Speech;
        e.text = results[i];
        m.add(std::move(e));
    }
    SoundEntry tutorial;
    tutorial.path = local(A::SOUND_SCORE_TUTORIAL);
    tutorial.kind = SoundKind::Speech;
    tutorial.text = {"Výcvik je za tebou.", "Výcvik je za tebou.", "Die Übung ist geschafft."};
    m.add(std::move(tutorial));

    const std::string bundle = "text/" + BASE + "dazozuvodudad";
    auto text = [&](const char16_t* key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{bundle, utf8(key), std::move(wording), std::move(args)});
    };
    text(DaZozUvodudadGame::START_BUTTON_TEXT_KEY, {"Start", "Štart", "Los"});
    text(DaZozUvodudadGame::BOOKMARK_FLOOR_TEXT_KEY, {"patro", "poschodie", "Stock"});
    for (size_t i = 0; i < 4; ++i) text(DaZozUvodudadGame::SCORE_TEXT_KEYS[i], results[i]);
    text(DaZozUvodudadGame::RESULT_ERRORS_TEXT_KEY, {"Chyby: {0}", "Chyby: {0}", "Fehler: {0}"}, {"3"});

    // The preloader: its pictures, and its texts in the application's bundle.
    addPreloaderSpeech(m, "dazozuvodudad", "help",
                       {"Naplánuj cestu temným domem.", "Naplánuj cestu tmavým domom.", "Plane den Weg durch das dunkle Haus."});
    const std::string preloader = "_preloader/dazozuvodudad/dazozuvodudad.atlas";
    region(m, preloader, DaZozUvodudadGame::PRELOADER_INFO_IMAGE, 96, 96, 0x405060ffu);
    region(m, preloader, DaZozUvodudadGame::PRELOADER_ANIM_IMAGE, 96, 96, 0x506070ffu,
           DaZozUvodudadGame::PRELOADER_ANIM_FRAMES);
    const std::string app = utf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);
    m.add(TextKeyEntry{app, utf8(DaZozUvodudadGame::PRELOADER_TEXT1_KEY),
                       {"Naplánuj detektivovi cestu temným domem k trezoru.",
                        "Naplánuj detektívovi cestu tmavým domom k trezoru.",
                        "Plane den Weg des Detektivs durch das dunkle Haus zum Tresor."},
                       {}});
    m.add(TextKeyEntry{app, utf8(DaZozUvodudadGame::PRELOADER_TEXT2_KEY),
                       {"Přetáhni karty na pás a stiskni start.", "Presuň karty na pás a stlač štart.",
                        "Ziehe die Karten auf den Streifen und drücke Start."},
                       {}});
    m.add(TextKeyEntry{app, utf8(DaZozUvodudadGame::PRELOADER_TEXT2_KEY_DESKTOP),
                       {"Přetáhni karty na pás myší, dvojklikem je odebereš.",
                        "Presuň karty na pás myšou, dvojklikom ich odoberieš.",
                        "Ziehe die Karten mit der Maus, ein Doppelklick entfernt sie."},
                       {}});
}

}  // namespace

void registerDarkHouseManifests(ManifestRegistry& registry) { registry.add("dark house", &describe); }

}  // namespace velmoria::in_the_darkness
