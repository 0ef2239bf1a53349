#include "games/kidnapping/KidnappingModule.h"

// The game's names and tables come from their own headers, not from the game's screen
// or its map (they bring the game framework and the widgets: most of this file's
// compile time).
#include "app/framework/game/GameAssetNames.h"
#include "app/framework/random/MediaLibraries.h"
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Numbers.h"
#include "games/kidnapping/Properties.h"
#include "games/kidnapping/assets/KidnappingAssets.h"
#include "games/kidnapping/model/DirectionSounds.h"

#include <algorithm>
#include <map>
#include <vector>

namespace velmoria::games::kidnapping {

// The media libraries' folder names are the same for every game class.
class KidnappingGame;

namespace kidnapping_manifest {

namespace {

using namespace velmoria::manifest;
using ruv::graphics::Pixmap;
using model::DirectionSounds;
using velmoria::model::definitions::GameDifficulty;

const std::string BASE = "game/kidnapping/";
std::string utf8(const ruv::String& s) { return s.toUtf8(); }
// Sounds the screen opens from its own folder: the path's slashes become dots.
std::string local(const ruv::String& path) { return BASE + utf8(path.replace(u'/', u'.')); }

constexpr int32_t TILE_W = static_cast<int32_t>(Properties::TILE_WIDTH);
constexpr int32_t TILE_H = static_cast<int32_t>(Properties::TILE_HEIGHT);
constexpr int32_t ROAD_W = 140, ROAD_H = 72;

// What stands on each tile kind (by ordinal: eight houses, the playground, the park,
// the post office, the school, four villas): its roof (or the trees' crowns), its walls
// and its ground.
struct Look {
    uint32_t roof, wall, ground;
    bool trees;  // crowns of trees instead of a house
    bool wide;   // a villa's broad house
};
constexpr uint32_t GRASS = 0x9fc46affu, PAVED = 0xcfc6b4ffu, SAND = 0xe6d29affu;
// The eight houses' roofs were chosen together: each pair differs by a CIE76 difference
// of 20 or more in lightness and hue under normal vision and each dichromacy (crimson,
// brown, grey, orange, plum, blue, tan, violet).
constexpr Look LOOKS[] = {
    {0x9c2c41ffu, 0xf2e3c6ffu, PAVED, false, false}, {0x8b4a1bffu, 0xe9d7b0ffu, PAVED, false, false},
    {0x7b7779ffu, 0xf5efe0ffu, PAVED, false, false}, {0xda8346ffu, 0xd9e4ecffu, PAVED, false, false},
    {0x683357ffu, 0xf0dcc8ffu, PAVED, false, false}, {0x3f6f90ffu, 0xf6e7b8ffu, PAVED, false, false},
    {0xb27b5bffu, 0xdde8cfffu, PAVED, false, false}, {0x6c5acdffu, 0xf3e0e0ffu, PAVED, false, false},
    {0x4e9a3effu, 0x000000ffu, SAND, true, false},   {0x2f7d32ffu, 0x000000ffu, GRASS, true, false},
    {0xe0a21effu, 0xf7f1e1ffu, PAVED, false, false}, {0xc0392bffu, 0xf4d88affu, PAVED, false, false},
    {0x9e3b26ffu, 0xffffffffu, GRASS, false, true},  {0x46505affu, 0xf6eee0ffu, GRASS, false, true},
    {0xb86b2bffu, 0xe8f0f4ffu, GRASS, false, true},  {0x70402affu, 0xfaf0d2ffu, GRASS, false, true}};
constexpr size_t LOOK_COUNT = sizeof(LOOKS) / sizeof(LOOKS[0]);

uint32_t darker(uint32_t c, int32_t by) {
    auto ch = [&](int32_t shift) { return static_cast<uint32_t>(std::max(0, static_cast<int32_t>((c >> shift) & 0xff) - by)) << shift; };
    return ch(24) | ch(16) | ch(8) | (c & 0xffu);
}

// The grid's diamond (396 x 198) in the picture: the trail's stops are the diamonds'
// bottom corners, at the tile's flag and road places (a road runs from the stop at
// (PATH_FLAG) up along the diamond's lower edges to the neighbours' stops). Rows run from
// the top.
constexpr int32_t DIAMOND_BOTTOM = TILE_H - 30, DIAMOND_TOP = DIAMOND_BOTTOM - Properties::GRID_HEIGHT;
constexpr int32_t DIAMOND_MIDDLE = (DIAMOND_TOP + DIAMOND_BOTTOM) / 2, DIAMOND_CENTRE_X = Properties::GRID_WIDTH / 2;
// The streets run along the diamonds' edges, each tile holding its half: asphalt, then a
// pavement, then the block's ground; what stands on a block stays on its ground, clear of
// the streets where the neighbours' roads lie.
constexpr uint32_t ASPHALT = 0x7d8084ffu, KERB = 0xe4dccaffu;
constexpr float KERB_SCALE = 0.84f, GROUND_SCALE = 0.78f;
// The trail along a street: red with a dark rim, in the street's half on the road's own
// tile (the southern tiles, drawn later, cover the other half).
constexpr uint32_t ROUTE = 0xe53935ffu, ROUTE_RIM = 0x8e1b17ffu;
constexpr int32_t ROUTE_BAND = 10;

void diamond(Pixmap& p, float scale, uint32_t colour) {
    const int32_t hw = static_cast<int32_t>(static_cast<float>(Properties::GRID_WIDTH / 2) * scale);
    const int32_t hh = static_cast<int32_t>(static_cast<float>(Properties::GRID_HEIGHT / 2) * scale);
    const int32_t cx = DIAMOND_CENTRE_X, cy = DIAMOND_MIDDLE;
    p.setColor(static_cast<int32_t>(colour));
    p.fillTriangle(cx - hw, cy, cx, cy - hh, cx + hw, cy);
    p.fillTriangle(cx - hw, cy, cx, cy + hh, cx + hw, cy);
}

void paintTile(Pixmap& p, const Look& look) {
    diamond(p, 1, ASPHALT);
    diamond(p, KERB_SCALE, KERB);
    diamond(p, GROUND_SCALE, look.ground);
    const int32_t cx = DIAMOND_CENTRE_X, cy = DIAMOND_MIDDLE;
    if (look.trees) {
        // Crowns over trunks, the biggest in the middle.
        const int32_t trees[][3] = {{cx - 100, cy + 2, 20}, {cx + 100, cy - 2, 20}, {cx - 40, cy + 40, 18}, {cx + 45, cy + 38, 16}};
        for (const auto& t : trees) {
            p.setColor(static_cast<int32_t>(0x6d4c2effu));
            p.fillRectangle(t[0] - 4, t[1], 8, t[2] + 6);
            p.setColor(static_cast<int32_t>(darker(look.roof, 30)));
            p.fillCircle(t[0] + 3, t[1] + 3, t[2]);
            p.setColor(static_cast<int32_t>(look.roof));
            p.fillCircle(t[0], t[1], t[2]);
        }
        p.setColor(static_cast<int32_t>(0x6d4c2effu));
        p.fillRectangle(cx - 6, cy - 20, 12, 44);
        p.setColor(static_cast<int32_t>(look.roof));
        p.fillCircle(cx, cy - 28, 30);
        p.fillCircle(cx + 26, cy - 14, 20);
        p.fillCircle(cx - 26, cy - 12, 20);
        p.setColor(static_cast<int32_t>(darker(look.roof, -40)));
        p.fillCircle(cx - 12, cy - 36, 6);
        p.fillCircle(cx + 12, cy - 20, 5);
        return;
    }
    // A house facing the viewer: walls with windows and a door, a tiled roof above.
    const int32_t half = look.wide ? 75 : 62, wallBottom = cy + 40, wallTop = wallBottom - 44;
    p.setColor(static_cast<int32_t>(look.wall));
    p.fillRectangle(cx - half, wallTop, 2 * half, wallBottom - wallTop);
    p.setColor(static_cast<int32_t>(0x3b2a20ffu));
    p.drawRectangle(cx - half, wallTop, 2 * half, wallBottom - wallTop);
    p.fillRectangle(cx - 11, wallBottom - 30, 22, 30);  // the door
    p.setColor(static_cast<int32_t>(0x9fd3f0ffu));
    for (int32_t side : {-1, 1})
        for (int32_t k = 0; k < (look.wide ? 2 : 1); ++k) {
            const int32_t x = side < 0 ? cx - half + 8 + k * 30 : cx + half - 32 - k * 30;
            p.fillRectangle(x, wallTop + 9, 24, 18);
            p.setColor(static_cast<int32_t>(0x3b2a20ffu));
            p.drawRectangle(x, wallTop + 9, 24, 18);
            p.drawLine(x + 12, wallTop + 9, x + 12, wallTop + 26);
            p.setColor(static_cast<int32_t>(0x9fd3f0ffu));
        }
    // The roof: a trapezoid over the wall's top, its tiles in rows.
    const int32_t eave = wallTop + 2, ridge = wallTop - 48, overhang = 12;
    const int32_t ridgeHalf = std::min(half - 20, 46);
    p.setColor(static_cast<int32_t>(look.roof));
    p.fillTriangle(cx - ridgeHalf, ridge, cx + ridgeHalf, ridge, cx + half + overhang, eave);
    p.fillTriangle(cx - ridgeHalf, ridge, cx + half + overhang, eave, cx - half - overhang, eave);
    p.setColor(static_cast<int32_t>(darker(look.roof, 35)));
    for (int32_t r = ridge + 4; r < eave; r += 12) {
        const float f = static_cast<float>(r - ridge) / static_cast<float>(eave - ridge);
        const int32_t reach = ridgeHalf + static_cast<int32_t>(f * static_cast<float>(half + overhang - ridgeHalf));
        p.drawLine(cx - reach, r, cx + reach, r);
    }
    p.fillRectangle(cx - half - overhang, eave, 2 * (half + overhang), 3);
    // A chimney on the left slope.
    p.setColor(static_cast<int32_t>(0x8d3b2cffu));
    p.fillRectangle(cx - ridgeHalf + 6, ridge, 12, 20);
}

// The trail along a road picture's diagonal (the diamond's lower edge it lies on): north-
// east runs from the bottom left to the top right, north-west from the top left to the
// bottom right. The band lies just above the edge, exact colours, no blending.
void paintRoad(Pixmap& p, bool northEast) {
    for (int32_t x = 0; x < ROAD_W; ++x) {
        const int32_t along = (ROAD_H - 1) * x / (ROAD_W - 1);
        const int32_t edge = northEast ? ROAD_H - 1 - along : along;
        for (int32_t up = 1; up <= ROUTE_BAND + 1; ++up) {
            const int32_t y = edge - up;
            if (y < 0) continue;
            p.drawPixel(x, y, static_cast<int32_t>(up == 1 || up == ROUTE_BAND + 1 ? ROUTE_RIM : ROUTE));
        }
    }
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            Painter painter = {}, std::optional<uint32_t> colour = std::nullopt, int32_t frames = 0,
            PictureSource source = {}, std::vector<PictureSource> frameSources = {}) {
    AtlasRegionEntry e;
    e.source = std::move(source);
    e.frameSources = std::move(frameSources);
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.painter = std::move(painter);
    e.colour = colour;
    e.frames = frames;
    m.add(std::move(e));
}

}  // namespace

}  // namespace kidnapping_manifest

uint32_t tileBlockColour(const assets::TileType& type) {
    return kidnapping_manifest::LOOKS[static_cast<size_t>(type.ordinal()) % kidnapping_manifest::LOOK_COUNT].roof;
}

namespace kidnapping_manifest {

namespace {

void describe(AssetManifest& m) {
    const std::string atlas = BASE + "kidnapping.atlas";
    const ruv::String dir(framework::GfxLibrary<KidnappingGame>::DEFAULT_TEXTURE_DIR);
    // What tells the special kinds apart, on the block's ground beside the house or under
    // the trees; the post office and the school carry their sign board on the roof, where
    // it shows at the map's size.
    const Placement roofSign = at(0.441f, 0.266f, 0.16f, 0.152f);
    using TT = assets::TileType;
    const std::map<const TT*, std::vector<Layer>> signs{
        {&TT::PLAYGOUND, {emoji("🛝", at(0.376f, 0.464f, 0.12f, 0.186f)), emoji("⚽", at(0.514f, 0.527f, 0.075f, 0.105f))}},
        {&TT::PARK, {emoji("🌷", at(0.526f, 0.506f, 0.075f, 0.118f)), emoji("🌼", at(0.401f, 0.515f, 0.07f, 0.11f))}},
        {&TT::POST, {emoji("📮", at(0.672f, 0.354f, 0.1f, 0.21f)), kitThing("post_sign", roofSign)}},
        {&TT::SCHOOL,
         {emoji("🎒", at(0.672f, 0.38f, 0.1f, 0.15f)), emoji("🔔", at(0.213f, 0.38f, 0.1f, 0.14f)), kitThing("school_sign", roofSign)}},
        {&TT::VILLA1, {emoji("🌳", at(0.2f, 0.3f, 0.12f, 0.25f))}},
        {&TT::VILLA2, {emoji("🌲", at(0.68f, 0.3f, 0.12f, 0.25f))}},
        {&TT::VILLA3, {emoji("🌳", at(0.68f, 0.3f, 0.12f, 0.25f))}},
        {&TT::VILLA4, {emoji("🌲", at(0.2f, 0.3f, 0.12f, 0.25f))}}};
    for (const TT* type : TT::values()) {
        const Look look = LOOKS[static_cast<size_t>(type->ordinal()) % LOOK_COUNT];
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = utf8(dir + type->getResource());
        e.width = TILE_W;
        e.height = TILE_H;
        e.painter = [look](Pixmap& p) { paintTile(p, look); };
        if (const auto it = signs.find(type); it != signs.end()) e.source = PictureSource{it->second, {}};
        m.add(std::move(e));
    }
    using T = TextureTypes;
    // The flag's pole stands on the stop: the picture is as wide as twice the stop's
    // distance from its left edge, the pole a little left of its middle, its foot on the
    // stop's row (the rows below lie on the southern tiles, which cover them).
    const int32_t flagWidth = 2 * (Properties::GRID_WIDTH / 2 - static_cast<int32_t>(Properties::PATH_FLAG_X)) + 3;
    const int32_t flagHeight = 64, flagFoot = flagHeight - (TILE_H - DIAMOND_BOTTOM - static_cast<int32_t>(Properties::PATH_FLAG_Y));
    Placement flag = at((static_cast<float>(flagWidth) / 2 - 6) / static_cast<float>(flagWidth), 0,
                        40.0f / static_cast<float>(flagWidth), static_cast<float>(flagFoot) / flagHeight, 0);
    flag.anchorX = 0;
    flag.anchorY = 1;
    region(m, atlas, dir + T::POSITION_CURRENT.getResource(), flagWidth, flagHeight, {}, std::nullopt, 0,
           picture({emoji("🚩", flag)}));
    region(m, atlas, dir + T::POSITION_LINE_NESW.getResource(), ROAD_W, ROAD_H, [](Pixmap& p) { paintRoad(p, true); });
    region(m, atlas, dir + T::POSITION_LINE_NWSE.getResource(), ROAD_W, ROAD_H, [](Pixmap& p) { paintRoad(p, false); });
    // The arrows into the four corners: up left, up right, down right, down left.
    const T* arrows[4][2] = {{&T::POSITION_NEXT_NW, &T::POSITION_NEXT_NW_PRESSED},
                             {&T::POSITION_NEXT_NE, &T::POSITION_NEXT_NE_PRESSED},
                             {&T::POSITION_NEXT_SE, &T::POSITION_NEXT_SE_PRESSED},
                             {&T::POSITION_NEXT_SW, &T::POSITION_NEXT_SW_PRESSED}};
    const float turns[] = {2, 3, 0, 1};
    for (int32_t corner = 0; corner < 4; ++corner)
        for (int32_t pressed = 0; pressed < 2; ++pressed)
            region(m, atlas, dir + arrows[corner][pressed]->getResource(), 75, 75, {}, std::nullopt, 0,
                   picture({draw(Shape::Disc, palettes::BLUE, static_cast<float>(pressed), at(0, 0, 1, 1, 0.04f)),
                            rotated(draw(Shape::Arrow, pressed ? palettes::GREY : palettes::BLUE, turns[corner],
                                         at(0.14f, 0.14f, 0.72f, 0.72f)),
                                    45)}));
    region(m, atlas, dir + T::OVERLAY.getResource(), 16, 16, {}, 0x000000c0u, 0,
           picture({faded(draw(Shape::Veil, {0x000000ffu, 0x000000ffu, 0x000000ffu, 0x000000ffu}), 0.75f)}));
    region(m, atlas, dir + T::EAR.getResource(), 128, 128, {}, std::nullopt, 0,
           picture({draw(Shape::Disc, palettes::GOLD, 0, at(0, 0, 1, 1, 0.04f)), emoji("👂", at(0.15f, 0.15f, 0.7f, 0.7f))}));
    region(m, atlas, dir + T::CORRECT.getResource(), 256, 256, {}, std::nullopt, 0,
           picture({draw(Shape::Disc, palettes::GREEN, 0, at(0, 0, 1, 1, 0.03f)), draw(Shape::Check, palettes::GREEN, 0, at(0.2f, 0.2f, 0.6f, 0.6f))}));
    region(m, atlas, dir + T::WRONG.getResource(), 256, 256, {}, std::nullopt, 0,
           picture({draw(Shape::Disc, palettes::RED, 0, at(0, 0, 1, 1, 0.03f)), draw(Shape::Cross, palettes::RED, 0, at(0.2f, 0.2f, 0.6f, 0.6f))}));
    region(m, atlas, dir + T::PAPER.getResource(), 128, 96, {}, 0xf4ecd8ffu, 0, picture({draw(Shape::Paper, palettes::PAPER)}));
    // The rule's paper, in every difficulty's atlas.
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS})
        region(m, BASE + utf8(d->name().toLowerCase()) + ".atlas", framework::GameAssetNames::GAME_RULE_BACKGROUND,
               256, 192, {}, 0xf4ecd8ffu, 0, picture({draw(Shape::Paper, palettes::PAPER)}));
    // The preloader: the kidnapper's van drives off, the detective listens, and the town.
    addPreloaderSpeech(m, "kidnapping", "help",
                       {"Poslouchej, kudy únosce jel.", "Počúvaj, kadiaľ únosca išiel.", "Hör zu, wohin der Entführer fuhr."});
    const std::string preloader = "_preloader/kidnapping/kidnapping.atlas";
    std::vector<PictureSource> drive, listen;
    for (int32_t f = 0; f < Properties::PRELOADER_ANIM1_FRAMES; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(Properties::PRELOADER_ANIM1_FRAMES);
        drive.push_back(picture({draw(Shape::Street, palettes::STREET), emoji("🚐", at(0.55f - 0.45f * t, 0.5f, 0.45f, 0.45f))}));
    }
    for (int32_t f = 0; f < Properties::PRELOADER_ANIM2_FRAMES; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(Properties::PRELOADER_ANIM2_FRAMES);
        listen.push_back(picture({emoji("🕵", at(0, 0.2f, 0.65f, 0.75f)),
                                  emoji("🎵", at(0.6f, 0.5f - 0.4f * t, 0.35f, 0.35f))}));
    }
    region(m, preloader, Properties::PRELOADER_ANIM1, 96, 96, {}, std::nullopt, Properties::PRELOADER_ANIM1_FRAMES, {},
           std::move(drive));
    region(m, preloader, Properties::PRELOADER_ANIM2, 96, 96, {}, std::nullopt, Properties::PRELOADER_ANIM2_FRAMES, {},
           std::move(listen));
    region(m, preloader, Properties::PRELOADER_INFO, 128, 96, {}, std::nullopt, 0,
           picture({draw(Shape::Street, palettes::STREET), emoji("👂", at(0.6f, 0.05f, 0.35f, 0.4f))}));

    // Direction sounds: per stop number the letters A, B, C (three tones), the spoken
    // variant "-HL" (the same tone, longer) and "VZ" (the example: the tone of A).
    // Every language's pack carries the largest set of numbers.
    // A number is one instrument; its letters are three tunes on it that a child tells
    // apart by ear (A rises, B falls from above, C knocks twice low), "-HL" the same tune
    // played slower, "VZ" the example: the tune of A.
    const char* letters[] = {"A", "B", "C"};
    static const int32_t programs[] = {0, 11, 13, 19, 24, 40, 56, 65, 71, 73, 105, 22, 46, 12, 68, 80};
    auto direction = [&](const std::string& name, int32_t number, int32_t letter, float seconds) {
        const int32_t base = 57 + 3 * ((number - 1) / 16);
        const std::vector<int32_t> tunes[] = {{base, base + 4, base + 7}, {base + 12, base + 9, base + 5}, {base - 5, base - 5}};
        m.add(instrumentSound(local(DirectionSounds::SoundPack::musicPath(ruv::String(name.c_str()))),
                              programs[(number - 1) % 16], tunes[letter], seconds));
    };
    struct Level {
        const char* prefix;
        const GameDifficulty* difficulty;
        bool spoken, example;
    };
    const Level levels[] = {{"level1/", &GameDifficulty::EASY, false, false},
                            {"level2/", &GameDifficulty::MEDIUM, true, false},
                            {"level3/", &GameDifficulty::HARD, false, true},
                            {"level4/", &GameDifficulty::BONUS, false, true}};
    for (const Level& level : levels) {
        int32_t count = 0;
        for (const auto* locale : DirectionSounds::LocaleSoundsCount::values())
            count = std::max(count, locale->getSoundsCountForDifficulty(*level.difficulty));
        for (int32_t n = 1; n <= count; ++n) {
            const std::string base = std::string(level.prefix) + std::to_string(n) + "-";
            for (int32_t l = 0; l < 3; ++l) {
                direction(base + letters[l], n, l, 0.3f);
                if (level.spoken) direction(base + letters[l] + "-HL", n, l, 0.4f);
            }
            if (level.example) direction(base + "VZ", n, 0, 0.3f);
        }
    }
    // The spoken rules, the result speeches and the two short sounds.
    const PerLanguage rule = {"Poslouchej a vyber ulici.", "Počúvaj a vyber ulicu.", "Hör zu und wähle die Straße."};
    for (const char16_t* path : {Properties::RULE_EASY, Properties::RULE_MEDIUM, Properties::RULE_HARD,
                                 Properties::RULE_BONUS}) {
        SoundEntry e;
        e.path = local(path);
        e.kind = SoundKind::Speech;
        e.text = rule;
        m.add(std::move(e));
    }
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t i = 0; i < 4; ++i) {
        SoundEntry e;
        e.path = local(Properties::RESULT_SOUNDS[i]);
        e.kind = SoundKind::Speech;
        e.text = results[i];
        m.add(std::move(e));
    }
    for (const assets::SoundType* s : assets::SoundType::values()) {
        const std::string path = local(ruv::String(framework::SfxLibrary<KidnappingGame>::SOUNDS_DIR) + s->getResource() +
                                       framework::SfxLibrary<KidnappingGame>::SOUNDS_EXTENSION);
        m.add(soundName(path) == "correct" ? rightAnswer(path, 0.3f) : errorSound(path, 0.3f));
    }

    const std::string bundle = "text/" + BASE + "kidnapping";
    auto text = [&](const std::string& b, const ruv::String& key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{b, utf8(key), std::move(wording), std::move(args)});
    };
    text(bundle, Properties::RESULT_TEXT_SUMMARY, {"Správně: {0} z 6", "Správne: {0} zo 6", "Richtig: {0} von 6"}, {"5"});
    for (size_t i = 0; i < 4; ++i) text(bundle, Properties::RESULT_TEXT[i], results[i]);
    for (const KidnappingDifficultyDefinition* d : KidnappingDifficultyDefinition::values())
        text(bundle, d->getRuleDetailsDefinition(),
             {"Poslouchej zvuk a ťukni na šipku ulice, kde zněl stejně.",
              "Počúvaj zvuk a ťukni na šípku ulice, kde znel rovnako.",
              "Hör auf den Klang und tippe auf den Pfeil der Straße, wo er gleich klang."});
    text(bundle, Properties::RULE_UNDERSTAND, {"Rozumím", "Rozumiem", "Verstanden"});
    text(bundle, Properties::PAY_ATTENTION, {"Dávej pozor!", "Dávaj pozor!", "Pass auf!"});
    text(bundle, Properties::REPLAY_TEXT, {"Znovu", "Znova", "Nochmal"});
    // The preloader reads the application's texts.
    const std::string app = APPLICATION_TEXT_BUNDLE;
    text(app, Properties::PRELOADER_TEXT1, {"Únosce utíká městem.", "Únosca uteká mestom.", "Der Entführer flieht."});
    text(app, Properties::PRELOADER_TEXT2,
         {"Poslouchej zvuky ulic.", "Počúvaj zvuky ulíc.", "Hör auf die Klänge der Straßen."});
    text(app, Properties::PRELOADER_TEXT3,
         {"Ťukni na šipku se stejným zvukem.", "Ťukni na šípku s rovnakým zvukom.", "Tippe auf den Pfeil mit dem gleichen Klang."});
}

}  // namespace

}  // namespace kidnapping_manifest

void registerKidnappingManifests(manifest::ManifestRegistry& registry) {
    registry.add("kidnapping", &kidnapping_manifest::describe);
}

}  // namespace velmoria::games::kidnapping
