/*
 * Lists the pictures, sounds and texts the crime scene game asks for, each with a recipe for
 * making it, in an AssetManifest. The outer function only hands describe to the registry; describe
 * fills the manifest it is given from the game's own tables of levels, object types, sounds and
 * names. The lookup tables here are keyed by names cut from asset paths, so a new object or sound
 * needs a row or a rule, and an object without a picture ends in an exception. Pictures go through
 * region and objectPicture or mapPicture, while sounds, preloader animations and texts are added
 * directly. Level widths and spots have to be collected before the first map is drawn.
 */
#include "games/crime_scene/CrimeSceneModule.h"

#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/tilemap/Position.h"
#include "engine/graphics/Pixmap.h"
// The game's names and tables come from their own headers, not from the game's screen
// (CrimeSceneGame.h brings the whole game framework: most of this file's compile time).
#include "games/crime_scene/CrimeSceneNames.h"
#include "games/crime_scene/PlaySoundScreen.h"
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/LevelDefinition.h"
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include <algorithm>
#include <map>
#include <cstring>
#include <set>
#include <stdexcept>
#include <tuple>

namespace velmoria::crime_scene {

// The file's own namespace: its using-directive reaches no other source of a unity batch.
namespace crime_scene_manifest {

namespace {

using namespace velmoria::manifest;
using model::definitions::GameDifficulty;

// Common prefix of the game's atlases and sound files, and of its text bundle after "text/". The
// preloader atlas has its own folder and does not use it.
const std::string BASE = "game/crimescene/";
// Objects stand at this natural size on the maps; cards are square.
constexpr int32_t OBJECT_SIZE = 80;
// Pixels of a card picture in the level atlases; the empty card and the strip are described at
// their own sizes.
constexpr int32_t CARD_SIZE = 120;
// Equal to GAME_MAP_SIZE in the game's header. That header is not included here, so nothing makes
// the compiler keep the two numbers together.
constexpr int32_t MAP_HEIGHT = 625;
// Lower limit only: a map grows wider when one of its objects stands further right.
constexpr int32_t MAP_MIN_WIDTH = 700;
// Card pictures are white, so a checked card shows its verdict colour exactly.
constexpr uint32_t CARD_COLOUR = 0xffffffffu;

// The game's names are UTF-16 engine strings, while manifest entries hold std::string, so each
// name passes through here on its way in.
std::string utf8(const ruv::String& s) { return s.toUtf8(); }
// The difficulty's lower-cased name picks the file: a name EASY would give
// "game/crimescene/easy.atlas".
std::string atlasOf(const GameDifficulty& d) { return BASE + utf8(d.name().toLowerCase()) + ".atlas"; }
// Flattens a path into one folder by turning slashes into dots: "a/b.mp3" becomes
// "game/crimescene/a.b.mp3".
std::string local(const ruv::String& name) { return BASE + utf8(name.replace(u'/', u'.')); }

// The full form, to which the shorter overload delegates. It does not look for duplicates, so a
// caller that may meet a name twice in one atlas has to filter first, as describe does with its
// sets.
void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            std::optional<uint32_t> colour, Painter painter = nullptr, bool opaque = false, PictureSource source = {}) {
    // The entry is a local, so the painter and the layered picture can be moved into it and the
    // whole entry moved on into the manifest.
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.opaque = opaque;
    e.painter = std::move(painter);
    e.source = std::move(source);
    m.add(std::move(e));
}

// For a region that is only a layered picture. The type of the argument after the size chooses the
// overload: a PictureSource comes here, a colour or nullopt goes to the full form.
void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            PictureSource source, bool opaque = false) {
    region(m, atlas, name, w, h, std::nullopt, nullptr, opaque, std::move(source));
}

// What each object is, by its picture's name: a pictograph (or a drawing, "kit:", or an
// Open Clip Art file, "clipart:", where no pictograph shows the thing) and, where two
// objects of one level would otherwise look alike, a small sign of what it does.
struct ObjectLook {
    // Last part of the object's resource path, possibly without its take suffix.
    const char* name;
    // Goes through named(), so it may carry a "kit:" or "clipart:" prefix as well as being a plain
    // pictograph.
    const char* main;
    // Goes straight to emoji(), so a prefix would not work here; null means no sign.
    const char* sign = nullptr;
    // Zero means untinted. It colours the main layer only, never the sign.
    uint32_t tint = 0;  // where one level holds several of one kind: a colour apart
};
// Searched from the top and the first equal name wins. A take with a look of its own, such as
// "apple_two", needs its own row; other takes can share the row of the bare name.
const ObjectLook OBJECT_LOOKS[] = {
    {"alarm", "🔔"}, {"apple_one", "🍎"}, {"apple_two", "🍏"}, {"ball_kick", "⚽"}, {"bird_trill", "🐦"},
    {"bird_whistle", "kit:blackbird"}, {"book_browse", "📖"}, {"book_fall", "📚", "💥"}, {"books", "📚"}, {"box", "📦"},
    {"broken_glass", "🍷", "💥"}, {"broom", "🧹"}, {"bucket", "🪣"}, {"budgies", "🐦", "🐦"}, {"cat_hiss", "😾"},
    {"cat_meow", "🐈"}, {"cat_purr", "😻"}, {"chicken_cluck", "🐔"}, {"clock_cuckoo", "kit:cuckoo_clock"}, {"clock", "⏰"},
    {"clock_two", "🕰️"}, {"coins", "🪙"}, {"coins_three", "💰"}, {"cork", "🍾"}, {"creak_floor", "kit:planks"},
    {"creaking_chair", "🪑", "💢"}, {"cucumbers_jar", "🫙", "🥒"}, {"dog_friendly", "🐶"}, {"dog_growl", "🐕", "💢"},
    {"dog_howl", "kit:howling_dog"}, {"dog_threat", "🐕", "⚠️", 0x806048ffu}, {"door", "🚪"}, {"drawer", "🗄️"}, {"dripping", "💧"},
    {"drum", "🥁"}, {"dustbin_cover", "kit:dustbin"}, {"egg", "🥚"}, {"fire_flame", "🔥"}, {"flowerpot_broken", "🪴", "💥"},
    {"flute", "🪈"}, {"frog", "🐸"}, {"fry", "🍳"}, {"glass", "🥛"}, {"guitar", "🎸"}, {"inkpot", "kit:inkwell"}, {"kennel_chain", "kit:kennel"}, {"kettle", "kit:kettle"}, {"key_in_lock", "🔐"}, {"keys", "🔑"}, {"lamp", "💡"},
    {"lamp_two", "🪔"}, {"marble", "kit:marble"}, {"mirror", "🪞"}, {"mouse_one_two", "🐁"}, {"mouse_one_two_three", "🐁"},
    {"mouse_three", "🐭"}, {"music_box", "kit:music_box", "🎶"}, {"pan", "🥘"}, {"paper", "📄"}, {"parrot", "🦜"}, {"pen", "🖊️"},
    {"pen_two", "✒️"}, {"phone_hangup", "📞"}, {"phone_ring", "☎️", "🔔"}, {"phone_talk", "📱", "💬"}, {"piano", "🎹"},
    {"pillow", "kit:pillow"}, {"plate", "🍽️"}, {"pouring_rice", "🍚"}, {"radio", "📻"}, {"rocking_chair", "kit:rocking_chair"},
    {"rod", "🎣"}, {"rooster_squawk", "🐓"}, {"shards", "kit:shards"}, {"sharpening_knife", "🔪"},
    {"shovel_digging", "kit:shovel"}, {"shower", "🚿"}, {"slicing", "🍞", "🔪"}, {"small_window", "🪟"}, {"soup", "🍲"},
    {"stairs", "clipart:transportation/aiga-symbols/aiga_stairs_.svg"}, {"steps", "👣"}, {"stone", "🪨"}, {"stove", "🔥", "🍳"}, {"tap", "kit:tap"}, {"teeth", "🪥"},
    {"telephone", "☎️"}, {"tinkle_toy", "🪇"}, {"toilet", "🚽"}, {"toy_squeaky", "kit:rubber_duck"},
    {"typewriter_typing_alt", "kit:typewriter", "🔔", 0x70a0ffffu}, {"typewriter_typing_fast", "kit:typewriter", "⚡", 0xff8060ffu},
    {"typewriter_typing_normal", "kit:typewriter", "📄"}, {"violin", "🎻"}, {"walk_gravel", "kit:gravel_walk"}, {"walk_heels", "👠"},
    {"walk_water", "💦", "👣"}, {"window", "🪟"}, {"wood_chop", "🪓"}, {"gramophone", "kit:gramophone", "🎶"},
};

// The object's picture: by its full name, else by the name without its take ("_two").
PictureSource objectPicture(const std::string& path, float margin) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is then the
    // name.
    std::string name = path.substr(path.rfind('/') + 1);
    // The caller's margin reaches the main picture through this placement: describe passes 0.04
    // for an object on the map and 0.16 for its card.
    const Placement whole = at(0, 0, 1, 1, margin);
    // The lower right corner, since placements count y from the top; the sign covers part of the
    // main picture there.
    const Placement sign = at(0.55f, 0.55f, 0.45f, 0.45f, 0.02f);
    // Drawn ones: the pictograph set has no safe, curtain, gate, sideboard or wardrobe.
    if (name.starts_with("safe"))
        return picture({draw(Shape::Panel, palettes::GREY, 0, at(0.1f, 0.1f, 0.8f, 0.8f, margin)),
                        draw(Shape::Knob, palettes::GREY, 0, at(0.3f, 0.3f, 0.4f, 0.4f)),
                        emoji(name == "safe_close" ? "🔒" : "🔐", sign)});
    // Matching by prefix lets every take of the curtain share one picture. The two red panels
    // cover 0.08 to 0.36 and 0.64 to 0.92 of the width, which leaves the night window visible
    // between them.
    if (name.starts_with("curtain"))
        return picture({draw(Shape::Window, palettes::NIGHT, 1, at(0.15f, 0.1f, 0.7f, 0.8f, margin)),
                        draw(Shape::Panel, palettes::RED, 0, at(0.08f, 0.05f, 0.28f, 0.9f)),
                        draw(Shape::Panel, palettes::RED, 0, at(0.64f, 0.05f, 0.28f, 0.9f))});
    // An exact match, unlike the safe and the curtain: a gate with another ending goes on to the
    // table.
    if (name == "gate_groan")
        return picture({draw(Shape::GardenGate, palettes::GREEN, 0, at(0.05f, 0.05f, 0.9f, 0.9f, margin))});
    // Both are a board with a door and a pictograph. The wardrobe is tall and narrow, the
    // sideboard low and wide, so the name is asked again for each placement.
    if (name == "sideboard" || name == "wardrobe")
        return picture({draw(Shape::Board, palettes::WOOD, 0,
                             name == "wardrobe" ? at(0.2f, 0.02f, 0.6f, 0.96f, margin) : at(0.05f, 0.3f, 0.9f, 0.6f, margin)),
                        draw(Shape::Door, palettes::WOOD, 0,
                             name == "wardrobe" ? at(0.26f, 0.08f, 0.48f, 0.84f) : at(0.12f, 0.36f, 0.36f, 0.48f)),
                        emoji(name == "wardrobe" ? "👔" : "🍽️",
                              name == "wardrobe" ? at(0.55f, 0.55f, 0.4f, 0.4f) : at(0.55f, 0.4f, 0.38f, 0.4f))});
    // Tested before the table search, so a row named "stamp" in the table would have no effect.
    if (name == "stamp") return picture({clipart("office/stamp_01.svg", whole)});
    // Returns a pointer into the static table, which stays valid after the call, or null when no
    // row has that name.
    const auto find = [](const std::string& n) -> const ObjectLook* {
        for (const ObjectLook& look : OBJECT_LOOKS)
            if (n == look.name) return &look;
        return nullptr;
    };
    // The full name goes first, so "clock_two" gets its own row and not the one of "clock".
    const ObjectLook* look = find(name);
    // Only one ending is cut, and only while nothing has been found: "radio_two" ends up at
    // "radio", but "x_one_two" would be looked up as "x_one" and no further.
    for (const char* take : {"_one", "_two", "_three"})
        if (!look && name.ends_with(take)) look = find(name.substr(0, name.size() - std::strlen(take)));
    // Stops the whole description with the object's path in the message, so an object added to the
    // game without a look is noticed when the manifest is built.
    if (!look) throw std::logic_error("no picture for the crime scene's object " + path);
    // The prefix in main is resolved here, before any tint is laid over the result.
    const Layer first = named(look->main, whole);
    PictureSource p = picture({look->tint ? tinted(first, look->tint) : first});
    // Added last so that it is drawn over the main picture and keeps its own colours.
    if (look->sign) p.layers.push_back(emoji(look->sign, sign));
    return p;
}

// The seven-segment strokes of each digit (a top, b top right, c bottom right, d bottom,
// e bottom left, f top left, g middle).
constexpr const char* SEGMENTS[] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

// A digit in thick strokes on a white tile: a number sign, read at a glance.
Painter digitPainter(int32_t digit) {
    // The digit is captured by value because the painter runs after this function has returned. It
    // indexes SEGMENTS directly and so must be 0 to 9.
    return [digit](ruv::graphics::Pixmap& p) {
        const int32_t w = p.getWidth(), h = p.getHeight();
        // The whole tile is filled dark first; the lighter rectangle, set in by 3 pixels, then
        // leaves a dark border.
        p.setColor(static_cast<int32_t>(0x1d355cffu));
        p.fill();
        p.setColor(static_cast<int32_t>(0xfffaf0ffu));
        p.fillRectangle(3, 3, w - 6, h - 6);
        // Stroke thickness, the two columns and the three rows, in whole pixels. A 60 by 100 tile
        // gives t 7, columns at 18 and 42, and rows at 20, 50 and 80.
        const int32_t t = w / 8, x0 = w * 3 / 10, x1 = w * 7 / 10, y0 = h * 2 / 10, y1 = h / 2, y2 = h * 8 / 10;
        p.setColor(static_cast<int32_t>(0x202020ffu));
        // Each letter paints one stroke, so 1, stored as "bc", gets just the two strokes of the
        // right column.
        for (const char* c = SEGMENTS[digit]; *c; ++c) switch (*c) {
                // Strokes are centred on their row or column and run half a thickness past the
                // end, so corners close. On the 60 by 100 tile this one starts at 18, 17 and
                // measures 27 by 7.
                case 'a': p.fillRectangle(x0, y0 - t / 2, x1 - x0 + t / 2, t); break;
                case 'b': p.fillRectangle(x1 - t / 2, y0 - t / 2, t, y1 - y0 + t / 2); break;
                case 'c': p.fillRectangle(x1 - t / 2, y1, t, y2 - y1 + t / 2); break;
                case 'd': p.fillRectangle(x0, y2 - t / 2, x1 - x0 + t / 2, t); break;
                case 'e': p.fillRectangle(x0 - t / 2, y1, t, y2 - y1 + t / 2); break;
                case 'f': p.fillRectangle(x0 - t / 2, y0 - t / 2, t, y1 - y0 + t / 2); break;
                // The middle stroke g, the one letter in the table without a case of its own.
                default: p.fillRectangle(x0, y1 - t / 2, x1 - x0, t); break;
            }
    };
}

// A white card: the picture sits inside a free white rim, so a checked card tinted by its
// verdict shows that colour exactly on the rim.
Painter white() {
    // Paints only the white ground; the card's object comes from the PictureSource passed along
    // with this painter.
    return [](ruv::graphics::Pixmap& p) {
        p.setColor(static_cast<int32_t>(CARD_COLOUR));
        p.fill();
    };
}

// The place of a level: a room, a yard under the sky, or a cellar.
PictureSource mapPicture(const BonusSoundsDefinition& place, const std::vector<std::pair<int32_t, int32_t>>& spots,
                         int32_t width) {
    // Layers are listed from back to front: the scenery first, then the mats.
    PictureSource p;
    // Compares addresses, not contents, so the level has to refer to the shared definition itself.
    // Any place other than the two tested here becomes a room.
    if (&place == &BonusSoundsDefinition::EXTERIOR) {
        p.layers.push_back(draw(Shape::Sky, palettes::BLUE, 0, at(0, 0, 1, 0.45f)));
        p.layers.push_back(draw(Shape::Backdrop, palettes::GREEN, 0, at(0, 0.45f, 1, 0.55f)));
    } else if (&place == &BonusSoundsDefinition::UNDERGROUND) {
        p.layers.push_back(draw(Shape::Wall, palettes::GREY, 0, at(0, 0, 1, 0.7f)));
        p.layers.push_back(draw(Shape::Tiles, palettes::GREY, 0, at(0, 0.7f, 1, 0.3f)));
    } else {
        p.layers.push_back(draw(Shape::Room, palettes::OFFICE));
    }
    // A faint mat under each spot, where an object belongs.
    const float sw = static_cast<float>(OBJECT_SIZE + 8) / static_cast<float>(width);
    // Mats are 88 pixels a side, 4 more than the object on each edge, written as a share of the
    // map because placements are relative.
    const float sh = static_cast<float>(OBJECT_SIZE + 8) / static_cast<float>(MAP_HEIGHT);
    // Spots count y from the bottom of the map and placements from the top, hence the flip. For y
    // 100 the mat starts at 625 - 180 - 4 = 441 pixels from the top, a share of about 0.71.
    for (const auto& [x, y] : spots)
        p.layers.push_back(faded(draw(Shape::Disc, palettes::PAPER, 0,
                                      at(static_cast<float>(x - 4) / static_cast<float>(width),
                                         static_cast<float>(MAP_HEIGHT - (y + OBJECT_SIZE) - 4) / static_cast<float>(MAP_HEIGHT), sw, sh)),
                                 0.35f));
    return p;
}

// Works in stages: shared screen pictures, level atlases, object sounds, ambiences, result speech,
// preloader, then the game's texts. The sound steps do not depend on the pictures, but the two
// passes over the levels must keep their order.
void describe(AssetManifest& m) {
    // Shared pictures of the screen.
    const std::string screenAtlas = BASE + "crimescene.atlas";
    // Kept in a variable because the screen's atlas and the bonus atlas both get the same empty
    // card.
    const PictureSource emptyCard = picture({draw(Shape::Panel, palettes::PAPER, 0, at(0, 0, 1, 1, 0.04f)),
                                             faded(emoji("❔", at(0.3f, 0.3f, 0.4f, 0.4f)), 0.35f)});
    region(m, screenAtlas, CrimeSceneNames::EMPTY_CARD, 200, 200, emptyCard);
    // The width comes from the constant the game also uses for its strip panel, so a change there
    // reaches both.
    region(m, screenAtlas, CrimeSceneNames::STRIP_BACKGROUND, static_cast<int32_t>(CrimeSceneNames::ACTIONS_PANEL_WIDTH),
           1000, picture({draw(Shape::Board, palettes::WOOD)}), true);
    // The two pointers share shape and size and differ only in colour: gold for the current one,
    // grey for the next.
    region(m, screenAtlas, CrimeSceneNames::CONTROL_ACTUAL, 50, 30, picture({draw(Shape::Triangle, palettes::GOLD)}));
    region(m, screenAtlas, CrimeSceneNames::CONTROL_NEXT, 50, 30, picture({draw(Shape::Triangle, palettes::GREY)}));
    // The file name comes from the number but the drawn digit from its ordinal, so Numbers has to
    // list its values in counting order from 0.
    for (const auto* digit : PlaySoundScreen::Numbers::values())
        region(m, screenAtlas, digit->getTexturePath(), 60, 100, std::nullopt, digitPainter(digit->ordinal()));
    // The bonus difficulty's own atlas: the screen loads it; the levels come later.
    region(m, atlasOf(GameDifficulty::BONUS), CrimeSceneNames::EMPTY_CARD, 200, 200, emptyCard);

    // Per difficulty: its maps, drawn from the spot table, and its objects and cards.
    std::map<std::string, std::set<std::string>> seen;
    // Keyed by texture alone, not by atlas: levels that share a map picture share one width, large
    // enough for all of them.
    std::map<std::string, int32_t> mapWidths;
    // Spots of all levels using a texture are pooled, so its one picture shows a mat for the
    // objects of each.
    std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> mapSpots;
    // This pass only measures. It must finish before the next one, which draws a map at the first
    // level that uses it and would otherwise miss the objects of later levels.
    for (const auto* level : LevelDefinition::Level::values()) {
        const std::string texture = utf8(level->getTexturePath());
        // A new map entry starts at 0 and is raised to the minimum below. The reference stays
        // valid while other entries are added, as std::map does not move its nodes.
        int32_t& width = mapWidths[texture];
        width = std::max(width, MAP_MIN_WIDTH);
        for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level)) {
            // Dereferenced without a test, so each type listed for a level needs a position in
            // that level.
            const ui::Position* spot = LevelDefinition::getGameObjectsPosition(*level, *type);
            // Keeps the object and 10 pixels beyond it inside the picture: one at x 650 needs 740,
            // which is wider than the minimum of 700.
            width = std::max(width, spot->getX() + OBJECT_SIZE + 10);
            mapSpots[texture].emplace_back(spot->getX(), spot->getY());
        }
    }
    // Second pass: widths and spots are now final, and regions are added to the atlas of each
    // level's difficulty.
    for (const auto* level : LevelDefinition::Level::values()) {
        const std::string atlas = atlasOf(level->getDifficulty());
        // One set per atlas holds maps, objects and cards together. The same picture may thus go
        // into two atlases, but only once into each.
        auto& names = seen[atlas];
        const std::string texture = utf8(level->getTexturePath());
        // insert reports true only for a new name, so a map used by several levels of a difficulty
        // is drawn once.
        if (names.insert(texture).second)
            region(m, atlas, level->getTexturePath(), mapWidths[texture], MAP_HEIGHT,
                   mapPicture(level->getBonusSoundsDefinition(), mapSpots[texture], mapWidths[texture]), true);
        for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level)) {
            // Objects return in several levels; only the first meeting within this atlas adds the
            // picture.
            if (names.insert(utf8(type->getResource())).second)
                region(m, atlas, type->getResource(), OBJECT_SIZE, OBJECT_SIZE, objectPicture(utf8(type->getResource()), 0.04f));
            // The card has its own texture path and its own look-up by that path's last part, so
            // both paths must lead to a look.
            if (names.insert(utf8(type->getActionTexturePath())).second)
                region(m, atlas, type->getActionTexturePath(), CARD_SIZE, CARD_SIZE, CARD_COLOUR, white(), true,
                       objectPicture(utf8(type->getActionTexturePath()), 0.16f));
        }
    }

    // Object sounds: what the child hears and must find the object for. Recordings for
    // the animals and a few household machines, the instruments from the sound font,
    // the rest synthesised; "_two" and "_three" takes are another pitch of their recipe.
    // Objects of one level sound each of their own recipe (the typewriter's three, the
    // two dogs), never one recipe at two speeds.
    // Each lasts as long as it needs to say what made it (a recording its whole call); the
    // sequence waits for each sound's end.
    struct Source {
        // Compared with what soundName makes of the path; it has to match in full, with no
        // fallback for takes as pictures have.
        const char* name;
        SoundSource source;
        // Name of the synthesis recipe or of the recording, depending on source.
        const char* effect;
        // Handed on for recordings as well as for recipes; it tells apart takes that share an
        // effect, such as "door" with 0 and 3.
        int32_t variant;
        float seconds = 0;  // 0: OBJECT_SECONDS
    };
    using S = SoundSource;
    // Drum and the sound font instruments are absent because the loop below deals with them before
    // it searches this table.
    static const Source sources[] = {
        {"book_fall", S::Synth, "book_fall", 0}, {"bucket", S::Synth, "bucket", 0}, {"cat_hiss", S::Synth, "hiss", 0, 1.0f},
        {"cat_meow", S::Recording, "cat", 0, 1.7f}, {"cat_purr", S::Synth, "purr", 0, 1.8f}, {"clock_one_three", S::Synth, "tick", 0},
        {"clock_two", S::Synth, "tick", 4}, {"coins_one", S::Synth, "coins", 0}, {"coins_three", S::Synth, "coins", -3},
        {"curtain", S::Synth, "curtain", 0}, {"dog_friendly", S::Recording, "dog", 0, 0.93f}, {"dog_growl", S::Synth, "growl", 0, 1.2f},
        {"dog_howl", S::Synth, "howl", 0, 1.9f}, {"dog_threat", S::Synth, "threat", 0, 1.9f},
        {"door_one_two", S::Synth, "door", 0}, {"door_three", S::Synth, "door", 3}, {"dripping_one", S::Synth, "drip", 0},
        {"dripping_two", S::Synth, "drip", 3}, {"lamp", S::Synth, "lamp", 0, 0.9f}, {"alarm", S::Synth, "bell_ring", 0},
        {"book_browse", S::Synth, "pages", 0}, {"budgies", S::Recording, "quetzal", 0, 0.93f},
        {"clock_cuckoo", S::Recording, "cuckoo", 0, 1.5f}, {"creak_floor", S::Synth, "creak", 0}, {"creak_floor_two", S::Synth, "creak", 3},
        {"parrot", S::Recording, "toucan", 0, 2.8f}, {"radio_one", S::Synth, "radio", 0}, {"radio_two", S::Synth, "radio", 4},
        {"telephone", S::Synth, "phone_ring", 3, 1.0f}, {"phone_ring", S::Synth, "phone_ring", 0, 1.0f},
        {"apple_one", S::Synth, "crunch", 0}, {"apple_two", S::Synth, "munch", 0, 1.2f}, {"ball_kick", S::Synth, "kick", 0, 1.2f},
        {"bird_trill", S::Recording, "lark", 0, 1.8f}, {"bird_whistle", S::Recording, "blackbird", 0, 2.1f},
        {"chicken_cluck", S::Recording, "hen", 0, 1.45f}, {"fire_flame", S::Synth, "fire", 0}, {"frog", S::Recording, "frog", 0, 1.5f},
        {"gate_groan", S::Synth, "groan", 0}, {"inkpot", S::Synth, "inkpot", 0}, {"kennel_chain", S::Synth, "chains", -2},
        {"phone_hangup", S::Synth, "hang_up", 0}, {"phone_talk", S::Synth, "phone_talk", 0},
        {"rooster_squawk", S::Recording, "rooster", 0, 1.8f}, {"shovel_digging", S::Synth, "dig", 0, 1.4f},
        {"stamp", S::Synth, "stamp", 0}, {"walk_gravel", S::Synth, "steps_gravel", 0}, {"wood_chop", S::Synth, "chop", 0},
        {"books", S::Synth, "book_fall", -4}, {"broom", S::Synth, "broom", 0}, {"cork", S::Synth, "pop", 0},
        {"cucumbers_jar", S::Synth, "jar", 0}, {"egg", S::Synth, "egg", 0}, {"fry", S::Synth, "sizzle", 0},
        {"glass", S::Recording, "glass", 0, 1.4f}, {"kettle", S::Synth, "kettle", 0, 1.6f}, {"pan", S::Synth, "pan", 0},
        {"plate", S::Synth, "clink", -4}, {"pouring_rice", S::Synth, "pour", 0}, {"sharpening_knife", S::Synth, "sharpen", 0},
        {"sideboard", S::Synth, "slide", -4}, {"slicing", S::Synth, "slice", 0}, {"soup", S::Synth, "bubbles", 0},
        {"stove", S::Synth, "gas_stove", 0}, {"typewriter_typing_alt", S::Synth, "typewriter_alt", 0},
        {"typewriter_typing_fast", S::Synth, "typewriter_fast", 0}, {"typewriter_typing_normal", S::Synth, "typewriter", 0},
        {"drawer", S::Synth, "slide", 2}, {"mirror", S::Synth, "ping", 0}, {"pillow", S::Synth, "pillow", 0},
        {"shower", S::Synth, "shower", 0, 1.5f}, {"small_window", S::Synth, "window", 3}, {"teeth", S::Synth, "brushing", 0},
        {"toilet", S::Recording, "toilet", 0, 2.2f}, {"wardrobe", S::Synth, "wardrobe", 0, 1.0f}, {"creaking_chair", S::Synth, "creak", -3},
        {"rocking_chair", S::Synth, "rocking", 0}, {"dustbin_cover", S::Synth, "lid", 0},
        {"flowerpot_broken", S::Synth, "pot_break", 0}, {"key_in_lock", S::Synth, "lock", 0}, {"keys", S::Synth, "keys", 0},
        {"rod", S::Synth, "ratchet", 0}, {"safe_close", S::Synth, "heavy_door", 0}, {"shards", S::Synth, "glass_break", 3},
        {"walk_heels", S::Synth, "steps_heels", 0}, {"walk_water", S::Synth, "steps_water", 0}, {"box", S::Synth, "thud", -1},
        {"broken_glass", S::Synth, "glass_break", 0}, {"marble", S::Synth, "marble", 0},
        {"mouse_three", S::Recording, "mouse", 3, 1.05f}, {"mouse_one_two", S::Recording, "mouse", 0, 1.3f},
        {"tinkle_toy", S::Synth, "tinkle", 0}, {"paper", S::Synth, "rustle", 0}, {"pen", S::Synth, "pen", 0},
        {"safe", S::Synth, "safe_dial", 0}, {"stairs_one", S::Synth, "stairs", 0}, {"stairs_two", S::Synth, "stairs", 3},
        {"steps", S::Synth, "steps_wood", 0}, {"stone", S::Synth, "stone", 0, 0.8f}, {"tap", S::Synth, "stream", 0},
        {"toy_squeaky", S::Synth, "squeak", 0}, {"window", S::Synth, "window", 0},
    };
    // The instruments of the first level, from the sound font.
    static const std::map<std::string, std::pair<int32_t, std::vector<int32_t>>> instruments{
        {"flute", {73, {72, 76, 79}}},  {"guitar", {24, {52, 57, 62, 67}}}, {"piano", {0, {60, 64, 67, 72}}},
        {"violin", {40, {67, 71, 74}}}, {"gramophone", {59, {67, 64, 60, 64}}}, {"music_box", {10, {79, 84, 88, 91}}}};
    // Default length, used for a row that gives no seconds and for the drum and the instruments.
    constexpr float OBJECT_SECONDS = 0.6f;
    // Several object types may share one sound file; the set leaves a single manifest entry per
    // path.
    std::set<std::string> soundNames;
    for (const GameObjectType* type : GameObjectType::values()) soundNames.insert(local(type->getSoundPath()));
    for (const std::string& path : soundNames) {
        const std::string name = soundName(path);
        // Handled apart because it is made by drumSound from a list of hits, without an instrument
        // number.
        if (name == "drum") {
            m.add(drumSound(path, {36, 38, 36, 38}, OBJECT_SECONDS));
            continue;
        }
        // Asked before the sources table, so a name present in both would be played by the
        // instrument.
        if (const auto it = instruments.find(name); it != instruments.end()) {
            m.add(instrumentSound(path, it->second.first, it->second.second, OBJECT_SECONDS));
            continue;
        }
        // The search runs to the end of the table, so if a name stood there twice the later row
        // would win.
        const Source* found = nullptr;
        for (const Source& s : sources)
            if (name == s.name) found = &s;
        // found is dereferenced right after this, so the code relies on noSoundSource not
        // returning.
        if (!found) noSoundSource(path);
        // "cat_meow" keeps its 1.7 seconds, while "bucket" has 0 and gets 0.6.
        const float seconds = found->seconds > 0 ? found->seconds : OBJECT_SECONDS;
        // Both makers take the same arguments in the same order; only the origin of the sound
        // differs.
        m.add(found->source == S::Recording ? recordedSound(path, found->effect, seconds, found->variant)
                                            : synthSound(path, found->effect, seconds, found->variant));
    }
    // The bonus rounds' ambiences, looping behind the objects' sounds.
    static const std::map<std::string, std::pair<const char*, int32_t>> ambiences{
        {"bank", {"bank", 0}},          {"clockwork", {"clockwork", 0}},      {"coffee", {"restaurant", 2}},
        {"menu_town", {"street", 1}},   {"nightwatch_day", {"birds", 0}},      {"nightwatch_night", {"crickets", 0}},
        {"sandglass", {"sand", 0}},     {"town", {"city", 0}},                 {"train_tracking", {"train", 0}},
        {"way_office", {"office", 0}}};
    // Unlike the objects' sounds, these paths are not gathered in a set: each setting adds an
    // entry of its own.
    for (const auto* setting : BonusSoundsSetting::values()) {
        const std::string path = local(setting->getSoundPath());
        std::string name = soundName(path);
        // Reduces "town_bonus_back" and anything after it to "town", the key of the table. A name
        // without that part stays whole, because substr up to npos takes everything.
        name = name.substr(0, name.find("_bonus_back"));
        const auto it = ambiences.find(name);
        if (it == ambiences.end()) noSoundSource(path);
        SoundEntry e = synthSound(path, it->second.first, 8, it->second.second);
        // synthSound makes an ordinary sound, so the kind is changed before the entry is moved
        // into the manifest.
        e.kind = SoundKind::Loop;
        m.add(std::move(e));
    }
    // Indexed by the number of stars, from 0 to 3, in Czech, Slovak and German. The same rows
    // serve the speech here and the written results at the end, so voice and text agree.
    // RESULT_SOUNDS and RESULT_TEXT_KEYS must not grow beyond these four rows.
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t stars = 0; stars < CrimeSceneNames::RESULT_SOUNDS.size(); ++stars) {
        SoundEntry e;
        // The sound's place in RESULT_SOUNDS is its star count, so reordering that list would
        // attach the wrong sentence.
        e.path = local(CrimeSceneNames::RESULT_SOUNDS[stars]);
        e.kind = SoundKind::Speech;
        e.text = results[stars];
        m.add(std::move(e));
    }

    // The preloader: its two animations and its texts in the application's bundle.
    addPreloaderSpeech(m, "crimescene", "help",
                       {"Poslouchej zvuky a dej věci do pásu ve stejném pořadí.",
                        "Počúvaj zvuky a daj veci do pásu v rovnakom poradí.",
                        "Hör die Geräusche und leg die Dinge in derselben Reihenfolge in die Leiste."});
    // A separate atlas outside the game's folder, used by the two animations below.
    const std::string preloaderAtlas = "_preloader/crimescene/crimescene.atlas";
    // First the ear hears the sounds one by one, then a hand drags an object into the strip.
    AtlasRegionEntry listen;
    // Filled by hand because region has no parameter for frames.
    listen.atlas = preloaderAtlas;
    listen.name = utf8(CrimeSceneNames::PRELOADER_ANIM_1_IMAGE);
    // The game's header takes its frame count from the same constant; frameSources gets exactly
    // one picture for each frame.
    listen.frames = CrimeSceneNames::PRELOADER_ANIM_1_FRAMES;
    listen.width = 96;
    listen.height = 96;
    const char* heard[] = {"🎻", "🐶", "🔔"};
    // Frame f shows the first f sounds: none in frame 0, two in frame 2, and all three from frame
    // 3 on.
    for (int32_t f = 0; f < listen.frames; ++f) {
        PictureSource p = picture({draw(Shape::Disc, palettes::PAPER), emoji("👂", at(0.05f, 0.25f, 0.5f, 0.5f))});
        // The limit of 3 keeps the index inside heard when there are more frames than sounds. The
        // pictographs stand at 0.08, 0.36 and 0.64, one directly under another.
        for (int32_t k = 0; k < f && k < 3; ++k)
            p.layers.push_back(emoji(heard[k], at(0.58f, 0.08f + 0.28f * static_cast<float>(k), 0.3f, 0.28f)));
        listen.frameSources.push_back(std::move(p));
    }
    m.add(std::move(listen));
    AtlasRegionEntry drag;
    drag.atlas = preloaderAtlas;
    drag.name = utf8(CrimeSceneNames::PRELOADER_ANIM_2_IMAGE);
    drag.frames = CrimeSceneNames::PRELOADER_ANIM_2_FRAMES;
    drag.width = 96;
    drag.height = 96;
    for (int32_t f = 0; f < drag.frames; ++f) {
        // Runs from 0 in the first frame to 1 in the last, so the animation needs at least two
        // frames. The violin's left edge moves from 0.04 to 0.70, ending over the strip that
        // begins at 0.72, and the hand travels the same distance with it.
        const float t = static_cast<float>(f) / static_cast<float>(drag.frames - 1);
        drag.frameSources.push_back(picture({draw(Shape::Room, palettes::OFFICE, 0, at(0, 0, 0.72f, 1)),
                                             draw(Shape::Board, palettes::WOOD, 0, at(0.72f, 0, 0.28f, 1)),
                                             emoji("🎻", at(0.04f + 0.66f * t, 0.3f, 0.28f, 0.28f)),
                                             emoji("👆", at(0.1f + 0.66f * t, 0.52f, 0.26f, 0.3f))}));
    }
    m.add(std::move(drag));
    // Wordings are in the order Czech, Slovak, German, as everywhere in this function; the empty
    // braces at the end mean the text takes no arguments.
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(CrimeSceneNames::PRELOADER_TEXT_KEY_1),
                       {"Poslouchej zvuky na místě činu a zapamatuj si jejich pořadí.",
                        "Počúvaj zvuky na mieste činu a zapamätaj si ich poradie.",
                        "Hör dir die Geräusche am Tatort an und merke dir ihre Reihenfolge."},
                       {}});
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(CrimeSceneNames::PRELOADER_TEXT_KEY_2),
                       {"Přetáhni předměty prstem do pásu vpravo ve stejném pořadí.",
                        "Presuň predmety prstom do pásu vpravo v rovnakom poradí.",
                        "Ziehe die Gegenstände mit dem Finger in derselben Reihenfolge in die Leiste rechts."},
                       {}});
    // Says the same as the entry above with the mouse in place of the finger, so the two should be
    // changed together.
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, utf8(CrimeSceneNames::PRELOADER_TEXT_KEY_2_DESKTOP),
                       {"Přetáhni předměty myší do pásu vpravo ve stejném pořadí.",
                        "Presuň predmety myšou do pásu vpravo v rovnakom poradí.",
                        "Ziehe die Gegenstände mit der Maus in derselben Reihenfolge in die Leiste rechts."},
                       {}});

    // Gives "text/game/crimescene/crimescene", the game's own bundle, apart from the application's
    // bundle used for the preloader.
    const std::string bundle = "text/" + BASE + "crimescene";
    // Captures m and bundle by reference, which is fine as it is only called inside this function.
    auto text = [&](const ruv::String& key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{bundle, utf8(key), std::move(wording), std::move(args)});
    };
    text(CrimeSceneNames::TEXT_COMPLETE, {"Hotovo", "Hotovo", "Fertig"});
    text(CrimeSceneNames::TEXT_REPLAY, {"Znovu", "Znova", "Nochmal"});
    // {0} is where the score goes, and the last list holds one such value. Its 18 agrees with the
    // game's maximum of 4n + 6 for a start of 3 objects.
    text(CrimeSceneNames::RESULT_SCORE_COUNT, {"Správně: {0}", "Správne: {0}", "Richtig: {0}"}, {"14 / 18"});
    // Reuses the spoken sentences, row by row, under the keys for the written results.
    for (size_t stars = 0; stars < CrimeSceneNames::RESULT_TEXT_KEYS.size(); ++stars)
        text(CrimeSceneNames::RESULT_TEXT_KEYS[stars], results[stars]);
}

}  // namespace

}  // namespace crime_scene_manifest

// The one function here visible to other sources. It passes the address of describe without
// calling it, so registering builds no entries by itself.
void registerCrimeSceneManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("crime scene", &crime_scene_manifest::describe);
}

}  // namespace velmoria::crime_scene
