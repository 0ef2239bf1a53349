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

// A diamond of the grid (396 x 198) at the bottom of the picture, raised by the tile's
// half offset, with a block of the tile's colour on it. Rows run from the top.
void paintTile(Pixmap& p, uint32_t ground, uint32_t block, int32_t raise) {
    const int32_t w = KidnappingMap::GRID_WIDTH, h = KidnappingMap::GRID_HEIGHT;
    const int32_t bottom = TILE_H - raise, top = bottom - h;
    p.setColor(static_cast<int32_t>(ground));
    p.fillTriangle(0, top + h / 2, w / 2, top, w, top + h / 2);
    p.fillTriangle(0, top + h / 2, w / 2, bottom, w, top + h / 2);
    // From the picture's top edge to below the diamond's middle: it stands over the
    // grounds of both northern neighbours, drawn before it.
    p.setColor(static_cast<int32_t>(block));
    p.fillRectangle(w / 2 - 50, 0, 100, top + h / 2 + 20);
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

// An arrow pointing into one corner; pressed pictures are darker.
void paintArrow(Pixmap& p, int32_t corner, bool pressed) {
    p.setColor(static_cast<int32_t>(pressed ? 0x808080ffu : 0xffffffffu));
    const int32_t s = 75;
    switch (corner) {
        case 0: p.fillTriangle(4, 4, 50, 10, 10, 50); break;            // up left
        case 1: p.fillTriangle(s - 5, 4, s - 51, 10, s - 11, 50); break;  // up right
        case 2: p.fillTriangle(s - 5, s - 5, s - 51, s - 11, s - 11, s - 51); break;
        default: p.fillTriangle(4, s - 5, 50, s - 11, 10, s - 51); break;
    }
    p.fillRectangle(s / 2 - 8, s / 2 - 8, 16, 16);
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            Painter painter = {}, std::optional<uint32_t> colour = std::nullopt, int32_t frames = 0) {
    AtlasRegionEntry e;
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
    return 0x804020ffu + static_cast<uint32_t>(type.ordinal()) * 0x0b0d0000u;
}

namespace {

void describe(AssetManifest& m) {
    const std::string atlas = BASE + "kidnapping.atlas";
    const ruv::String dir(framework::GfxLibrary<KidnappingGame>::DEFAULT_TEXTURE_DIR);
    const uint32_t grounds[] = {0x9fc46affu, 0x8fb85effu, 0xa8c878ffu, 0x98bc66ffu};
    for (const assets::TileType* type : assets::TileType::values()) {
        const uint32_t block = tileBlockColour(*type);
        const uint32_t ground = grounds[type->ordinal() % 4];
        const int32_t raise = type->getYOffset() / 2;
        region(m, atlas, dir + type->getResource(), TILE_W, TILE_H,
               [ground, block, raise](Pixmap& p) { paintTile(p, ground, block, raise); });
    }
    using T = TextureTypes;
    region(m, atlas, dir + T::POSITION_CURRENT.getResource(), 40, 64, [](Pixmap& p) {
        p.setColor(static_cast<int32_t>(0x202020ffu));
        p.fillRectangle(4, 0, 4, 64);
        p.setColor(static_cast<int32_t>(0xd02020ffu));
        p.fillTriangle(8, 2, 38, 14, 8, 26);
    });
    region(m, atlas, dir + T::POSITION_LINE_NESW.getResource(), ROAD_W, ROAD_H, [](Pixmap& p) { paintRoad(p, true); });
    region(m, atlas, dir + T::POSITION_LINE_NWSE.getResource(), ROAD_W, ROAD_H, [](Pixmap& p) { paintRoad(p, false); });
    const T* arrows[4][2] = {{&T::POSITION_NEXT_NW, &T::POSITION_NEXT_NW_PRESSED},
                             {&T::POSITION_NEXT_NE, &T::POSITION_NEXT_NE_PRESSED},
                             {&T::POSITION_NEXT_SE, &T::POSITION_NEXT_SE_PRESSED},
                             {&T::POSITION_NEXT_SW, &T::POSITION_NEXT_SW_PRESSED}};
    for (int32_t corner = 0; corner < 4; ++corner)
        for (int32_t pressed = 0; pressed < 2; ++pressed)
            region(m, atlas, dir + arrows[corner][pressed]->getResource(), 75, 75,
                   [corner, pressed](Pixmap& p) { paintArrow(p, corner, pressed != 0); });
    region(m, atlas, dir + T::OVERLAY.getResource(), 16, 16, {}, 0x000000c0u);
    region(m, atlas, dir + T::EAR.getResource(), 128, 128, [](Pixmap& p) {
        p.setColor(static_cast<int32_t>(0xf0c8a0ffu));
        p.fillCircle(64, 64, 50);
        p.setColor(static_cast<int32_t>(0xc09070ffu));
        p.fillCircle(64, 64, 20);
    });
    region(m, atlas, dir + T::CORRECT.getResource(), 256, 256, [](Pixmap& p) {
        p.setColor(static_cast<int32_t>(0x30b030ffu));
        p.fillCircle(128, 128, 120);
    });
    region(m, atlas, dir + T::WRONG.getResource(), 256, 256, [](Pixmap& p) {
        p.setColor(static_cast<int32_t>(0xd03030ffu));
        p.fillCircle(128, 128, 120);
    });
    region(m, atlas, dir + T::PAPER.getResource(), 128, 96, {}, 0xf4ecd8ffu);
    // The rule's paper, in every difficulty's atlas.
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS})
        region(m, BASE + utf8(d->name().toLowerCase()) + ".atlas", framework::AbstractVelmoriaGame::GAME_RULE_BACKGROUND,
               256, 192, {}, 0xf4ecd8ffu);
    // The preloader's pictures.
    addPreloaderSpeech(m, "kidnapping", "help",
                       {"Poslouchej, kudy únosce jel.", "Počúvaj, kadiaľ únosca išiel.", "Hör zu, wohin der Entführer fuhr."});
    const std::string preloader = "_preloader/kidnapping/kidnapping.atlas";
    region(m, preloader, KidnappingGame::PRELOADER_ANIM1, 96, 96, {}, std::nullopt, KidnappingGame::PRELOADER_ANIM1_FRAMES);
    region(m, preloader, KidnappingGame::PRELOADER_ANIM2, 96, 96, {}, std::nullopt, KidnappingGame::PRELOADER_ANIM2_FRAMES);
    region(m, preloader, KidnappingGame::PRELOADER_INFO, 128, 96);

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
