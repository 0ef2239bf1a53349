// What the dark house loads from the pack: the screen atlas with rooms drawn from the
// door table (a 1-px strip marks each door), the figure's animations, the sounds, the
// texts and the preloader's pictures.
#include "games/in_the_darkness/DarkHouseModule.h"

#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"
#include "games/in_the_darkness/rules/ActionRules.h"

#include <cmath>
#include <map>
#include <vector>
// The game's names and tables come from their own headers, not from the game's screen
// (DaZozUvodudadGame.h brings the whole game framework: most of this file's compile time).
#include "games/in_the_darkness/DaZozUvodudadNames.h"
#include "games/in_the_darkness/model/MapElements.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/scene/DaZozUvodudadAssets.h"

namespace velmoria::in_the_darkness {

// The file's own namespace: its using-directive reaches no other source of a unity batch.
namespace dark_house_manifest {

namespace {

using namespace velmoria::manifest;
using A = DaZozUvodudadAssets;

const std::string BASE = "game/dazozuvodudad/";
const std::string SCREEN_ATLAS = BASE + "dazozuvodudad.atlas";
constexpr int32_t T = DaZozUvodudadNames::TILE_SIZE;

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
            PictureSource source, int32_t frames = 0, std::vector<PictureSource> frameSources = {}) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.frames = frames;
    e.source = std::move(source);
    e.frameSources = std::move(frameSources);
    m.add(std::move(e));
}

Placement stretched(float x, float y, float w, float h) {
    Placement p = at(x, y, w, h);
    p.fit = Fit::Stretch;
    return p;
}

// The night around the house and the floor's wood, one look for the game.
constexpr Palette HOUSE = palettes::NIGHT;
constexpr Palette FLOOR{0x8a6a4aff, 0x3e2b1cff, 0xd8c0a0ff, 0xf0b030ff};
constexpr Palette CARD = palettes::PAPER;
// A staircase, not the ladder the pictograph font offers for "stairs".
const std::string STAIRS_PICTURE = "transportation/aiga-symbols/aiga_stairs_.svg";

// The plan: the house's outer wall (a framed board) around the floor, where the game lays the floor down.
// The picture spans the whole scene (1000 x 1000 points from 257 below the inner scene),
// the floor runs from 14 up, and from the right edge at 608 leftwards.
PictureSource plan(const DaZozUvodudadMap& map) {
    const int32_t rooms = map.getSizeX(), storeys = map.getSizeY();
    constexpr float scene = 997, top = 740;
    const float left = float(DaZozUvodudadNames::DEFAULT_MAP_START_POSITION_X +
                             (DaZozUvodudadNames::MAX_MAP_X_SIZE - rooms) * T) / scene;
    const float right = float(DaZozUvodudadNames::DEFAULT_MAP_START_POSITION_X + DaZozUvodudadNames::MAX_MAP_X_SIZE * T) / scene;
    const float y0 = (top - float(DaZozUvodudadNames::MAP_START_POSITION_Y + storeys * T)) / scene;
    const float y1 = (top - float(DaZozUvodudadNames::MAP_START_POSITION_Y)) / scene;
    constexpr float rim = 0.022f;
    const float w = right - left;
    return picture({draw(Shape::Board, palettes::WOOD, 0, stretched(left - rim, y0 - rim, w + 2 * rim, y1 - y0 + 2 * rim))});
}

// A card of the action table: a paper card with its picture.
PictureSource card(Layer sign) {
    return picture({draw(Shape::Button, CARD, 0, at(0, 0, 1, 1, 0.03f)), std::move(sign)});
}

// The detective seen from above in a frame of a walk, a jump or a crash: the game turns
// the piece to his heading, and a figure seen from the front would stand on its head.
PictureSource detective(float dx, float dy, float turn, float scale = 1) {
    const float size = 0.84f * scale;
    return picture({rotated(draw(Shape::DetectiveFromAbove, palettes::WOOD, 0,
                                 at(0.08f + dx + (0.84f - size) / 2, 0.08f + dy + (0.84f - size) / 2, size, size)),
                            turn)});
}

void describe(AssetManifest& m) {
    // Every room texture, painted from the row that draws it unturned (its walls and the
    // door strips stay exact), its floor's planks laid over. The rows are named, not
    // enumerated: naming them links their definitions into the generator.
    constexpr float wall = 6.0f / float(T);
    for (const TileType* kind : {&TileType::TILE_0, &TileType::TILE_1D, &TileType::TILE_2IH, &TileType::TILE_2LD,
                                 &TileType::TILE_3B, &TileType::TILE_4}) {
        AtlasRegionEntry e;
        e.atlas = SCREEN_ATLAS;
        e.name = utf8(kind->getTexture());
        e.width = e.height = T;
        e.opaque = true;
        const bool t = kind->isTopDoor(), r = kind->isRightDoor(), b = kind->isBottomDoor(), l = kind->isLeftDoor();
        e.painter = [t, r, b, l](ruv::graphics::Pixmap& p) { paintRoom(p, t, r, b, l); };
        if (t || r || b || l) e.source = picture({draw(Shape::Floor, FLOOR, 0, stretched(wall, wall, 1 - 2 * wall, 1 - 2 * wall))});
        m.add(std::move(e));
    }
    region(m, SCREEN_ATLAS, A::BACKGROUND_SMALL_MAP, 500, 500, 0x3a3028ffu, plan(DaZozUvodudadMap::SMALL_MAP));
    region(m, SCREEN_ATLAS, A::BACKGROUND_LARGE_MAP, 500, 500, 0x3a3028ffu, plan(DaZozUvodudadMap::LARGE_MAP));
    region(m, SCREEN_ATLAS, A::BACKGROUND_ACTIONS, 74, 150, 0x8a7a60ffu,
           picture({draw(Shape::Board, palettes::WOOD, 0, stretched(0, 0, 1, 1))}));
    region(m, SCREEN_ATLAS, A::OBJECT_KEY, 39, 39, 0xe0c020ffu, picture({emoji("🔑")}));
    // A safe: a steel box with its dial.
    region(m, SCREEN_ATLAS, A::OBJECT_SAFE, 39, 39, 0x607080ffu,
           picture({draw(Shape::Panel, palettes::GREY, 0, at(0, 0, 1, 1, 0.04f)),
                    draw(Shape::Knob, palettes::GREY, 0, at(0.2f, 0.2f, 0.6f, 0.6f))}));
    region(m, SCREEN_ATLAS, A::OBJECT_STAIRS, T, T, 0xa08060ffu,
           picture({draw(Shape::Tiles, FLOOR, 0, at(0.08f, 0.08f, 0.84f, 0.84f)), clipart(STAIRS_PICTURE, at(0.1f, 0.1f, 0.8f, 0.8f))}));
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOOR_CLOSED, T, T, 0x703010ffu,
           picture({draw(Shape::Door, palettes::WOOD, 0, at(0.2f, 0.05f, 0.6f, 0.9f))}));
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOOR_OPENED, T, T, 0xc09060ffu,
           picture({draw(Shape::Door, palettes::WOOD, 1, at(0.2f, 0.05f, 0.6f, 0.9f))}));
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOG_SLEEP, 52, 52, 0x806040ffu,
           picture({emoji("🐕", at(0, 0.2f, 0.8f, 0.8f)), emoji("💤", at(0.55f, 0, 0.45f, 0.45f))}));
    region(m, SCREEN_ATLAS, A::OBSTACLE_DOG_ATTACK, 52, 52, 0xc04020ffu,
           picture({emoji("🐕", at(0, 0.2f, 0.8f, 0.8f)), emoji("💢", at(0.55f, 0, 0.45f, 0.45f))}));
    // The action cards: go ahead, turn right or left, open a door, jump over the dog, take
    // the key, climb the stairs.
    using Card = DaZozUvodudadActionType;
    const Placement sign = at(0.14f, 0.14f, 0.72f, 0.72f);
    const std::map<const Card*, Layer> signs{
        {&Card::GO, draw(Shape::Arrow, palettes::GREEN, 3, sign)},   {&Card::RIGHT, emoji("↪", sign)},
        {&Card::LEFT, emoji("↩", sign)},                            {&Card::DOOR, emoji("🚪", sign)},
        {&Card::DOG, emoji("🐕", sign)},                            {&Card::KEY, emoji("🔑", sign)},
        {&Card::STAIRS, clipart(STAIRS_PICTURE, sign)}};
    for (const Card* c : {&Card::GO, &Card::RIGHT, &Card::LEFT, &Card::DOOR, &Card::DOG, &Card::KEY, &Card::STAIRS})
        region(m, SCREEN_ATLAS, c->getTexture(), 100, 100, 0x4060a0ffu + uint32_t(c->ordinal()) * 0x10000000u,
               card(signs.at(c)));
    // The strip's marks: the action being played (a pointer) and the next free place.
    region(m, SCREEN_ATLAS, A::CONTROL_ACTUAL, 50, 30, 0xf0f000ffu, picture({draw(Shape::Triangle, palettes::RED, 1)}));
    region(m, SCREEN_ATLAS, A::CONTROL_NEXT, 100, 100, 0x808080ffu,
           picture({faded(draw(Shape::Frame, palettes::GREY, 0, at(0, 0, 1, 1, 0.03f)), 0.8f),
                    draw(Shape::Plus, palettes::GREY, 0, at(0.3f, 0.3f, 0.4f, 0.4f))}));
    region(m, SCREEN_ATLAS, A::CONTROL_KEY, 54, 31, 0xe0c020ffu, picture({emoji("🔑", at(0, 0, 1, 1, 0.02f))}));
    region(m, SCREEN_ATLAS, A::INFO_CRASH, 130, 130, 0xd02020ffu, picture({emoji("💥")}));
    region(m, SCREEN_ATLAS, A::INFO_SAFE1, 130, 130, 0x20a020ffu,
           picture({draw(Shape::Rays, palettes::GOLD, 0), emoji("💰", at(0.15f, 0.15f, 0.7f, 0.7f))}));
    region(m, SCREEN_ATLAS, A::INFO_SAFE2, 130, 130, 0x20d020ffu,
           picture({draw(Shape::Rays, palettes::GOLD, 0.5f), emoji("🏆", at(0.15f, 0.15f, 0.7f, 0.7f))}));
    region(m, SCREEN_ATLAS, A::INFO_START_ARROW, 117, 78, 0xf0a000ffu, picture({draw(Shape::Arrow, palettes::RED, 2)}));
    // The detective's frames: a sway while walking, growing as he jumps, spinning with
    // stars when he bumps into a wall.
    std::vector<PictureSource> walk, jump, crash;
    for (int32_t f = 0; f < A::CREATURE_PLAYER_WALK_FRAMES; ++f) {
        const float phase = float(f) / float(A::CREATURE_PLAYER_WALK_FRAMES) * 6.2832f;
        walk.push_back(detective(0.04f * std::sin(phase), -0.03f * std::abs(std::sin(phase)), 7 * std::sin(phase)));
    }
    for (int32_t f = 0; f < A::CREATURE_PLAYER_JUMP_FRAMES; ++f) {
        const float lift = std::sin(float(f) / float(A::CREATURE_PLAYER_JUMP_FRAMES - 1) * 3.1416f);
        jump.push_back(detective(0, -0.06f * lift, 0, 0.85f + 0.18f * lift));
    }
    for (int32_t f = 0; f < A::CREATURE_PLAYER_CRASH_FRAMES; ++f) {
        PictureSource s = detective(0, 0, 15.0f * float(f % 2 ? -f : f), 0.9f);
        s.layers.push_back(rotated(emoji("💫", at(0.45f, 0, 0.55f, 0.55f)), 30.0f * float(f)));
        crash.push_back(std::move(s));
    }
    region(m, SCREEN_ATLAS, A::CREATURE_PLAYER_WALK, 55, 55, 0x2040f0ffu, {}, A::CREATURE_PLAYER_WALK_FRAMES, std::move(walk));
    region(m, SCREEN_ATLAS, A::CREATURE_PLAYER_JUMP, 55, 55, 0x20a0f0ffu, {}, A::CREATURE_PLAYER_JUMP_FRAMES, std::move(jump));
    region(m, SCREEN_ATLAS, A::CREATURE_PLAYER_CRASH, 55, 55, 0xf02040ffu, {}, A::CREATURE_PLAYER_CRASH_FRAMES, std::move(crash));
    // The difficulty atlases: the room background of each.
    using model::definitions::GameDifficulty;
    for (const GameDifficulty* d : {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                    &GameDifficulty::HARD, &GameDifficulty::BONUS})
        region(m, BASE + utf8(d->name().toLowerCase()) + ".atlas", A::BACKGROUND, 500, 500, 0x201810ffu,
               picture({draw(Shape::Sky, HOUSE, 2)}));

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
        // A whole bark: the child hears which dog is near; the lower one is slower too.
        if (name == "bark1" || name == "bark2")
            m.add(recordedSound(path, "dog", name == "bark1" ? 0.93f : 1.2f, name == "bark1" ? 0 : -3));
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
    text(DaZozUvodudadNames::START_BUTTON_TEXT_KEY, {"Start", "Štart", "Los"});
    text(DaZozUvodudadNames::BOOKMARK_FLOOR_TEXT_KEY, {"patro", "poschodie", "Stock"});
    for (size_t i = 0; i < 4; ++i) text(DaZozUvodudadNames::SCORE_TEXT_KEYS[i], results[i]);
    text(DaZozUvodudadNames::RESULT_ERRORS_TEXT_KEY, {"Chyby: {0}", "Chyby: {0}", "Fehler: {0}"}, {"3"});

    // The preloader: its pictures, and its texts in the application's bundle.
    addPreloaderSpeech(m, "dazozuvodudad", "help",
                       {"Naplánuj cestu temným domem.", "Naplánuj cestu tmavým domom.", "Plane den Weg durch das dunkle Haus."});
    const std::string preloader = "_preloader/dazozuvodudad/dazozuvodudad.atlas";
    region(m, preloader, DaZozUvodudadNames::PRELOADER_INFO_IMAGE, 96, 96, 0x405060ffu,
           picture({draw(Shape::Sky, HOUSE, 2), emoji("🏚", at(0.1f, 0.25f, 0.7f, 0.7f)), emoji("🔦", at(0.55f, 0.5f, 0.4f, 0.4f))}));
    // The preloader's detective shines his torch about.
    std::vector<PictureSource> torch;
    for (int32_t f = 0; f < DaZozUvodudadNames::PRELOADER_ANIM_FRAMES; ++f) {
        const float swing = std::sin(float(f) / float(DaZozUvodudadNames::PRELOADER_ANIM_FRAMES) * 6.2832f);
        torch.push_back(picture({emoji("🕵", at(0.05f, 0.15f, 0.6f, 0.8f)),
                                 rotated(emoji("🔦", at(0.5f, 0.35f, 0.45f, 0.45f)), 20 * swing)}));
    }
    region(m, preloader, DaZozUvodudadNames::PRELOADER_ANIM_IMAGE, 96, 96, 0x506070ffu, {},
           DaZozUvodudadNames::PRELOADER_ANIM_FRAMES, std::move(torch));
    const std::string app = APPLICATION_TEXT_BUNDLE;
    m.add(TextKeyEntry{app, utf8(DaZozUvodudadNames::PRELOADER_TEXT1_KEY),
                       {"Naplánuj detektivovi cestu temným domem k trezoru.",
                        "Naplánuj detektívovi cestu tmavým domom k trezoru.",
                        "Plane den Weg des Detektivs durch das dunkle Haus zum Tresor."},
                       {}});
    m.add(TextKeyEntry{app, utf8(DaZozUvodudadNames::PRELOADER_TEXT2_KEY),
                       {"Přetáhni karty na pás a stiskni start.", "Presuň karty na pás a stlač štart.",
                        "Ziehe die Karten auf den Streifen und drücke Start."},
                       {}});
    m.add(TextKeyEntry{app, utf8(DaZozUvodudadNames::PRELOADER_TEXT2_KEY_DESKTOP),
                       {"Přetáhni karty na pás myší, dvojklikem je odebereš.",
                        "Presuň karty na pás myšou, dvojklikom ich odoberieš.",
                        "Ziehe die Karten mit der Maus, ein Doppelklick entfernt sie."},
                       {}});
}

}  // namespace

}  // namespace dark_house_manifest

void registerDarkHouseManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("dark house", &dark_house_manifest::describe);
}

}  // namespace velmoria::in_the_darkness
