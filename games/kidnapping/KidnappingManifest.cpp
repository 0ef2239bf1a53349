#include "games/kidnapping/KidnappingModule.h"

#include "app/framework/random/MediaLibraries.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Numbers.h"
#include "games/kidnapping/KidnappingGame.h"
#include "games/kidnapping/Properties.h"
#include "games/kidnapping/assets/KidnappingAssets.h"
#include "games/kidnapping/map/KidnappingMap.h"
#include "games/kidnapping/model/DirectionSounds.h"
#include "games/kidnapping/model/GameState.h"

#include <algorithm>
#include <map>
#include <vector>

namespace velmoria::games::kidnapping {

namespace {

using namespace velmoria::manifest;
using ruv::graphics::Pixmap;
using model::DirectionSounds;
using velmoria::model::definitions::GameDifficulty;

const std::string BASE = "game/kidnapping/";
std::string utf8(const ruv::String& s) { return s.toUtf8(); }
// Sounds the screen opens from its own folder: the path's slashes become dots.
std::string local(const ruv::String& path) { return BASE + utf8(path.replace(u'/', u'.')); }

constexpr int32_t TILE_W = static_cast<int32_t>(KidnappingTile::TILE_WIDTH);
constexpr int32_t TILE_H = static_cast<int32_t>(KidnappingTile::TILE_HEIGHT);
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
constexpr Look LOOKS[] = {
    {0xb5523bffu, 0xf2e3c6ffu, PAVED, false, false}, {0x8a4b2effu, 0xe9d7b0ffu, PAVED, false, false},
    {0x5d6b7affu, 0xf5efe0ffu, PAVED, false, false}, {0xc97b4affu, 0xd9e4ecffu, PAVED, false, false},
    {0x7b3f61ffu, 0xf0dcc8ffu, PAVED, false, false}, {0x3f6f8fffu, 0xf6e7b8ffu, PAVED, false, false},
    {0xa8432fffu, 0xdde8cfffu, PAVED, false, false}, {0x6a5acdffu, 0xf3e0e0ffu, PAVED, false, false},
    {0x4e9a3effu, 0x000000ffu, SAND, true, false},   {0x2f7d32ffu, 0x000000ffu, GRASS, true, false},
    {0xe0a21effu, 0xf7f1e1ffu, PAVED, false, false}, {0xc0392bffu, 0xf4d88affu, PAVED, false, false},
    {0x9e3b26ffu, 0xffffffffu, GRASS, false, true},  {0x46505affu, 0xf6eee0ffu, GRASS, false, true},
    {0xb86b2bffu, 0xe8f0f4ffu, GRASS, false, true},  {0x70402affu, 0xfaf0d2ffu, GRASS, false, true}};
constexpr size_t LOOK_COUNT = sizeof(LOOKS) / sizeof(LOOKS[0]);

uint32_t darker(uint32_t c, int32_t by) {
    auto ch = [&](int32_t shift) { return static_cast<uint32_t>(std::max(0, static_cast<int32_t>((c >> shift) & 0xff) - by)) << shift; };
    return ch(24) | ch(16) | ch(8) | (c & 0xffu);
}

// A diamond of the grid (396 x 198) at the top of the picture, raised by the tile's half
// offset, and what stands on it. The roof (or the crowns) reaches from the picture's top
// edge to below the diamond's middle: it stands over the grounds of both northern
// neighbours, drawn before it. Rows run from the top.
void paintTile(Pixmap& p, const Look& look, int32_t raise) {
    const int32_t w = KidnappingMap::GRID_WIDTH, h = KidnappingMap::GRID_HEIGHT;
    const int32_t bottom = TILE_H - raise, top = bottom - h, mid = top + h / 2;
    p.setColor(static_cast<int32_t>(look.ground));
    p.fillTriangle(0, mid, w / 2, top, w, mid);
    p.fillTriangle(0, mid, w / 2, bottom, w, mid);
    const int32_t cx = w / 2;
    if (look.trees) {
        // Crowns over trunks, the biggest in the middle.
        const int32_t trees[][3] = {{cx - 80, mid + 10, 26}, {cx + 90, mid + 5, 24}, {cx - 20, mid + 45, 22}};
        for (const auto& t : trees) {
            p.setColor(static_cast<int32_t>(0x6d4c2effu));
            p.fillRectangle(t[0] - 4, t[1], 8, t[2] + 10);
            p.setColor(static_cast<int32_t>(darker(look.roof, 30)));
            p.fillCircle(t[0] + 3, t[1] + 3, t[2]);
            p.setColor(static_cast<int32_t>(look.roof));
            p.fillCircle(t[0], t[1], t[2]);
        }
        p.setColor(static_cast<int32_t>(0x6d4c2effu));
        p.fillRectangle(cx - 6, mid - 10, 12, 40);
        p.setColor(static_cast<int32_t>(look.roof));
        p.fillCircle(cx, top + 62, 46);
        p.fillCircle(cx + 38, top + 28, 30);
        p.fillCircle(cx - 34, top + 36, 28);
        p.setColor(static_cast<int32_t>(darker(look.roof, -40)));
        p.fillCircle(cx - 22, top + 44, 8);
        p.fillCircle(cx + 10, top + 86, 6);
        return;
    }
    // A house facing the viewer: walls with windows and a door, a tiled roof above.
    const int32_t half = look.wide ? 85 : 62, wallTop = top + 80, wallBottom = mid + 42;
    p.setColor(static_cast<int32_t>(look.wall));
    p.fillRectangle(cx - half, wallTop, 2 * half, wallBottom - wallTop);
    p.setColor(static_cast<int32_t>(0x3b2a20ffu));
    p.drawRectangle(cx - half, wallTop, 2 * half, wallBottom - wallTop);
    p.fillRectangle(cx - 11, wallBottom - 34, 22, 34);  // the door
    p.setColor(static_cast<int32_t>(0x9fd3f0ffu));
    for (int32_t side : {-1, 1})
        for (int32_t k = 0; k < (look.wide ? 2 : 1); ++k) {
            const int32_t x = side < 0 ? cx - half + 10 + k * 34 : cx + half - 36 - k * 34;
            p.fillRectangle(x, wallTop + 12, 26, 20);
            p.setColor(static_cast<int32_t>(0x3b2a20ffu));
            p.drawRectangle(x, wallTop + 12, 26, 20);
            p.drawLine(x + 13, wallTop + 12, x + 13, wallTop + 31);
            p.setColor(static_cast<int32_t>(0x9fd3f0ffu));
        }
    // The roof: a trapezoid from the top edge over the wall's top, its tiles in rows.
    const int32_t eave = wallTop + 2, ridge = top, overhang = 12;
    const int32_t ridgeHalf = half - 20;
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
    p.fillRectangle(cx - ridgeHalf + 6, ridge, 12, 22);
}

// A road across the picture's diagonal: north-east to south-west or north-west to south-east.
void paintRoad(Pixmap& p, bool northEast) {
    p.setColor(static_cast<int32_t>(0x6b6b6bffu));
    for (int32_t t = -6; t <= 6; ++t) {
        if (northEast)
            p.drawLine(0, ROAD_H - 1 + t, ROAD_W - 1, t);
        else
            p.drawLine(0, t, ROAD_W - 1, ROAD_H - 1 + t);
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

uint32_t tileBlockColour(const assets::TileType& type) {
    return LOOKS[static_cast<size_t>(type.ordinal()) % LOOK_COUNT].roof;
}

namespace {

void describe(AssetManifest& m) {
    const std::string atlas = BASE + "kidnapping.atlas";
    const ruv::String dir(framework::GfxLibrary<KidnappingGame>::DEFAULT_TEXTURE_DIR);
    // What tells the special kinds apart, on the ground in front (clear of the roof).
    using TT = assets::TileType;
    const std::map<const TT*, std::vector<Layer>> signs{
        {&TT::PLAYGOUND, {emoji("🛝", at(0.08f, 0.42f, 0.3f, 0.4f)), emoji("⚽", at(0.66f, 0.55f, 0.14f, 0.2f))}},
        {&TT::PARK, {emoji("🌷", at(0.62f, 0.56f, 0.14f, 0.2f)), emoji("🌼", at(0.22f, 0.6f, 0.12f, 0.18f))}},
        {&TT::POST, {emoji("📮", at(0.74f, 0.42f, 0.16f, 0.3f))}},
        {&TT::SCHOOL, {emoji("🎒", at(0.74f, 0.48f, 0.14f, 0.26f)), emoji("🔔", at(0.08f, 0.45f, 0.14f, 0.22f))}},
        {&TT::VILLA1, {emoji("🌳", at(0.0f, 0.3f, 0.2f, 0.34f))}},
        {&TT::VILLA2, {emoji("🌲", at(0.8f, 0.3f, 0.2f, 0.34f))}},
        {&TT::VILLA3, {emoji("🌳", at(0.8f, 0.3f, 0.2f, 0.34f))}},
        {&TT::VILLA4, {emoji("🌲", at(0.0f, 0.3f, 0.2f, 0.34f))}}};
    for (const TT* type : TT::values()) {
        const Look look = LOOKS[static_cast<size_t>(type->ordinal()) % LOOK_COUNT];
        const int32_t raise = type->getYOffset() / 2;
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = utf8(dir + type->getResource());
        e.width = TILE_W;
        e.height = TILE_H;
        e.painter = [look, raise](Pixmap& p) { paintTile(p, look, raise); };
        if (const auto it = signs.find(type); it != signs.end()) e.source = PictureSource{it->second, false};
        m.add(std::move(e));
    }
    using T = TextureTypes;
    // The kidnapper's car stands where the red flag is.
    Placement flag = at(0, 0, 1, 1, 0);
    flag.anchorX = 0;
    flag.anchorY = 1;
    region(m, atlas, dir + T::POSITION_CURRENT.getResource(), 40, 64, {}, std::nullopt, 0, picture({emoji("🚩", flag)}));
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
        region(m, BASE + utf8(d->name().toLowerCase()) + ".atlas", framework::AbstractVelmoriaGame::GAME_RULE_BACKGROUND,
               256, 192, {}, 0xf4ecd8ffu, 0, picture({draw(Shape::Paper, palettes::PAPER)}));
    // The preloader: the kidnapper's van drives off, the detective listens, and the town.
    addPreloaderSpeech(m, "kidnapping", "help",
                       {"Poslouchej, kudy únosce jel.", "Počúvaj, kadiaľ únosca išiel.", "Hör zu, wohin der Entführer fuhr."});
    const std::string preloader = "_preloader/kidnapping/kidnapping.atlas";
    std::vector<PictureSource> drive, listen;
    for (int32_t f = 0; f < KidnappingGame::PRELOADER_ANIM1_FRAMES; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(KidnappingGame::PRELOADER_ANIM1_FRAMES);
        drive.push_back(picture({draw(Shape::Street, palettes::STREET), emoji("🚐", at(0.55f - 0.45f * t, 0.5f, 0.45f, 0.45f))}));
    }
    for (int32_t f = 0; f < KidnappingGame::PRELOADER_ANIM2_FRAMES; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(KidnappingGame::PRELOADER_ANIM2_FRAMES);
        listen.push_back(picture({emoji("🕵", at(0, 0.2f, 0.65f, 0.75f)),
                                  emoji("🎵", at(0.6f, 0.5f - 0.4f * t, 0.35f, 0.35f))}));
    }
    region(m, preloader, KidnappingGame::PRELOADER_ANIM1, 96, 96, {}, std::nullopt, KidnappingGame::PRELOADER_ANIM1_FRAMES, {},
           std::move(drive));
    region(m, preloader, KidnappingGame::PRELOADER_ANIM2, 96, 96, {}, std::nullopt, KidnappingGame::PRELOADER_ANIM2_FRAMES, {},
           std::move(listen));
    region(m, preloader, KidnappingGame::PRELOADER_INFO, 128, 96, {}, std::nullopt, 0,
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
    text(bundle, KidnappingGame::RULE_UNDERSTAND, {"Rozumím", "Rozumiem", "Verstanden"});
    text(bundle, KidnappingGame::PAY_ATTENTION, {"Dávej pozor!", "Dávaj pozor!", "Pass auf!"});
    text(bundle, ReplayButton::TEXT, {"Znovu", "Znova", "Nochmal"});
    // The preloader reads the application's texts.
    const std::string app = utf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);
    text(app, KidnappingGame::PRELOADER_TEXT1, {"Únosce utíká městem.", "Únosca uteká mestom.", "Der Entführer flieht."});
    text(app, KidnappingGame::PRELOADER_TEXT2,
         {"Poslouchej zvuky ulic.", "Počúvaj zvuky ulíc.", "Hör auf die Klänge der Straßen."});
    text(app, KidnappingGame::PRELOADER_TEXT3,
         {"Ťukni na šipku se stejným zvukem.", "Ťukni na šípku s rovnakým zvukom.", "Tippe auf den Pfeil mit dem gleichen Klang."});
}

}  // namespace

void registerKidnappingManifests(ManifestRegistry& registry) { registry.add("kidnapping", &describe); }

}  // namespace velmoria::games::kidnapping
