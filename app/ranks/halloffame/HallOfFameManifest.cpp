#include "app/ranks/halloffame/HallOfFameManifest.h"

// The screen's names come from their own header, not from the screen (HallOfFameScreen.h
// and the game framework bring the screen framework: most of this file's compile time).
#include "app/framework/game/GameAssetNames.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/ranks/TrophyHelper.h"
#include "app/ranks/UserRank.h"
#include "app/ranks/animation/AllTrophiesAnimation.h"
#include "app/ranks/halloffame/HallOfFameNames.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velmoria::ranks {

namespace {
using manifest::AssetManifest;
using manifest::AtlasRegionEntry;
using manifest::PerLanguage;
using manifest::TextKeyEntry;

std::string hallUtf8(const ruv::String& s) { return s.toUtf8(); }

// A wall trophy's picture; drawn at this size times its row's scale.
constexpr int32_t TROPHY_W = 60, TROPHY_H = 90;

const std::string SCREEN_ATLAS =
    "screen/" + hallUtf8(HallOfFameNames::SCREEN_NAME) + "/" + hallUtf8(HallOfFameNames::SCREEN_NAME) + ".atlas";
const std::string SCREEN_TEXTS = "text/screen/" + hallUtf8(HallOfFameNames::SCREEN_NAME) + "/" + hallUtf8(HallOfFameNames::SCREEN_NAME);
const std::string APP_ATLAS = hallUtf8(loader::ApplicationAtlasManager::APPLICATION_ATLAS);
const std::string APP_TEXTS = hallUtf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);

void hallRegion(AssetManifest& m, const std::string& atlas, const std::string& name, int32_t w, int32_t h,
            manifest::PictureSource source, bool opaque = false) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = name;
    e.width = w;
    e.height = h;
    e.opaque = opaque;
    e.source = std::move(source);
    m.add(std::move(e));
}

using manifest::at;
using manifest::draw;
using manifest::emoji;
using manifest::picture;
using manifest::Shape;
namespace pal = manifest::palettes;

// A trophy's game, as on the wall of games.
const char* gamePictograph(const std::string& key) {
    struct G {
        const char* part;
        const char* pictograph;
    };
    static const G games[] = {{"robbery", "💰"},  {"pursuit", "🗺️"},   {"kidnapping", "🚐"}, {"night_watch", "🌙"},
                              {"shooting", "🎯"}, {"darkness", "🔦"},  {"runes", "📜"},      {"crime_scene", "🚨"},
                              {"protocol", "🛋️"}, {"safe", "🔐"},      {"trail", "👣"},      {"memory", "🃏"},
                              {"attention", "🏃"}};
    for (const G& g : games)
        if (key.find(g.part) != std::string::npos) return g.pictograph;
    return nullptr;
}

// Ribbons: blue for the medium difficulty, red for the hard one.
constexpr manifest::Palette MEDIUM_RIBBON{0x2f6fc4ff, 0x15325cff, 0xd8ebfaff, 0xffffffff};
constexpr manifest::Palette HARD_RIBBON{0xc62f2fff, 0x5c1212ff, 0xf9d6d2ff, 0xffd54fff};
constexpr manifest::Palette SHELF_WOOD{0x8a5a32ff, 0x3f2614ff, 0xe8d2b0ff, 0xf0b030ff};
constexpr manifest::Palette CALENDAR_PAGE{0xd9473bff, 0x4a2a20ff, 0xfffaf0ff, 0x43a047ff};

// What a trophy is, in a box of 2 x 3 (y down): cups on a wall shelf for playing a game
// once, five and ten times (bronze, silver, gold, larger each time); medals with three
// stars on a blue (medium) or red (hard) ribbon for three stars at that difficulty;
// a wooden plaque with an open lock for the bonus game; a calendar with three, five or
// eight days ticked and a rosette for playing on days in a row; a gold cup with a sun
// for every game in one day; a rosette with three stars and the detective's magnifier
// for every game in a row at medium or hard. The game's pictograph sits on the cup, the
// medal or the plaque.
std::vector<manifest::Layer> trophyLayers(const std::string& key) {
    using manifest::Layer;
    const char* game = gamePictograph(key);
    std::vector<Layer> l;
    auto cup = [&](float metal, float size, const char* sign) {
        // the cup's foot stands on the shelf's top (0.87)
        const float h = 0.78f * size, w = std::min(1.0f, h * 1.5f * 0.8f);
        const float x = (1 - w) / 2, y = 0.87f - h * 0.94f;
        l.push_back(draw(Shape::Shelf, SHELF_WOOD, 0, at(0, 0.86f, 1, 0.13f)));
        l.push_back(draw(Shape::Cup, pal::GOLD, metal, at(x, y, w, h)));
        if (sign) l.push_back(emoji(sign, at(x + w * 0.2f, y + h * 0.03f, w * 0.6f, h * 0.46f)));
    };
    auto threeStars = [&](float y, float size) {
        for (int i = 0; i < 3; ++i)
            l.push_back(draw(Shape::Star, pal::GOLD, 0, at(0.5f - 1.5f * size + size * static_cast<float>(i), y - (i == 1 ? 0.03f : 0), size, size * 2 / 3)));
    };
    if (key.ends_with("_1_finished")) cup(0, 0.72f, game);
    else if (key.ends_with("_5_finished")) cup(1, 0.86f, game);
    else if (key.ends_with("_10_finished")) cup(2, 1, game);
    else if (key.ends_with("_1_limit") || key.ends_with("_2_limit")) {
        const bool hard = key.ends_with("_2_limit");
        l.push_back(draw(Shape::Medal, hard ? HARD_RIBBON : MEDIUM_RIBBON, hard ? 2 : 1, at(0.04f, 0.02f, 0.92f, 0.94f)));
        threeStars(0.3f, 0.3f);
        if (game) l.push_back(emoji(game, at(0.28f, 0.6f, 0.44f, 0.3f)));
    } else if (key.ends_with("_bonus_finished")) {
        l.push_back(draw(Shape::Plaque, pal::WOOD, 2, at(0.02f, 0.04f, 0.96f, 0.8f)));
        if (game) l.push_back(emoji(game, at(0.24f, 0.2f, 0.52f, 0.3f)));
        l.push_back(emoji("🔓", at(0.56f, 0.64f, 0.42f, 0.34f)));
    } else if (key.find("days") != std::string::npos) {
        const int days = key.find("8days") != std::string::npos ? 8 : key.find("5days") != std::string::npos ? 5 : 3;
        l.push_back(draw(Shape::Calendar, CALENDAR_PAGE, static_cast<float>(days), at(0.02f, 0.02f, 0.96f, 0.6f)));
        l.push_back(draw(Shape::Rosette, pal::RED, days == 8 ? 2.0f : days == 5 ? 1.0f : 0.0f, at(0.2f, 0.56f, 0.6f, 0.43f)));
    } else if (key.ends_with("0stars")) {
        cup(2, 1, "☀");
    } else {
        const bool hard = key.ends_with("3stars");
        l.push_back(draw(Shape::Rosette, hard ? HARD_RIBBON : MEDIUM_RIBBON, hard ? 2 : 1, at(0.02f, 0.22f, 0.96f, 0.76f)));
        threeStars(0.02f, 0.32f);
        l.push_back(emoji("🔍", at(0.3f, 0.33f, 0.4f, 0.27f)));
    }
    return l;
}

// A trophy's picture in a box of the picture: held in colour, missing as a grey ghost
// of itself; on the highest rank's wall it wears a star.
manifest::PictureSource trophyPicture(const std::string& key, bool ranked, bool empty, manifest::Box box = {0, 0, 1, 1}) {
    manifest::PictureSource p;
    for (manifest::Layer layer : trophyLayers(key)) {
        const auto& b = layer.place.box;
        layer.place.box = {box.x + box.w * b.x, box.y + box.h * b.y, box.w * b.w, box.h * b.h};
        p.layers.push_back(empty ? manifest::faded(manifest::greyed(layer), 0.55f) : layer);
    }
    if (ranked) {
        manifest::Layer star = draw(Shape::Star, pal::GOLD, 0, at(box.x + box.w * 0.72f, box.y, box.w * 0.28f, box.h * 0.19f));
        p.layers.push_back(empty ? manifest::faded(star, 0.55f) : star);
    }
    return p;
}

// The all-trophies animation: a big gold cup rises in golden rays while a dozen small
// trophies gather round it (frames 1..19); the rays turn and stars twinkle (20..36, shown
// three times: the turn of one frame fits the next run); confetti bursts and a banner
// opens under the cup (71..77).
constexpr int32_t FRAME_W = 240, FRAME_H = 150;

manifest::PictureSource frameSource(int32_t frame) {
    using manifest::faded;
    const float PI = 3.14159265f;
    float rise = 1, rays = 1, turn = 0, twinkle = -1, burst = -1;
    int gathered = 12;
    if (frame < 20) {
        const float t = static_cast<float>(frame - 1) / 18;
        rise = 0.45f + 0.55f * t;
        rays = t;
        gathered = static_cast<int>(std::lround(t * 12));
    } else if (frame <= 36) {
        const float phase = static_cast<float>(frame - 20) / 17;
        turn = phase * PI / 4;
        twinkle = phase;
    } else {
        burst = static_cast<float>(frame - 71) / 6;
    }
    manifest::PictureSource p;
    if (rays > 0) p.layers.push_back(faded(draw(Shape::Shine, pal::HALL, turn), 0.3f + 0.7f * rays));
    // the small trophies in two rows each side of the big cup, the first ones lowest
    static const float slots[12][2] = {{0.2f, 0.66f},  {0.71f, 0.66f}, {0.1f, 0.68f},  {0.81f, 0.68f},
                                       {0.0f, 0.66f},  {0.91f, 0.66f}, {0.15f, 0.36f}, {0.76f, 0.36f},
                                       {0.05f, 0.38f}, {0.86f, 0.38f}, {0.1f, 0.08f},  {0.81f, 0.08f}};
    for (int i = 0; i < gathered; ++i) {
        const float x = slots[i][0], y = slots[i][1], w = 0.09f, h = 0.3f;
        switch (i % 4) {
            case 0: p.layers.push_back(draw(Shape::Cup, pal::GOLD, static_cast<float>(i / 4), at(x, y, w, h))); break;
            case 1: p.layers.push_back(draw(Shape::Medal, i % 8 == 1 ? MEDIUM_RIBBON : HARD_RIBBON, 2, at(x, y, w, h))); break;
            case 2: p.layers.push_back(draw(Shape::Plaque, pal::WOOD, 2, at(x, y + 0.03f, w, h * 0.85f))); break;
            default: p.layers.push_back(draw(Shape::Rosette, pal::RED, 1, at(x, y, w, h))); break;
        }
    }
    // the big cup, its foot on the ground line, with a star on its bowl
    const float h = 0.82f * rise, w = h * FRAME_H / FRAME_W * 0.8f, x = (1 - w) / 2, y = 0.97f - h;
    p.layers.push_back(draw(Shape::Cup, pal::GOLD, 2, at(x, y, w, h)));
    p.layers.push_back(emoji("⭐", at(x + w * 0.3f, y + h * 0.1f, w * 0.4f, h * 0.32f)));
    if (twinkle >= 0) {
        static const float spots[4][2] = {{0.08f, 0.08f}, {0.82f, 0.1f}, {0.2f, 0.2f}, {0.7f, 0.24f}};
        for (int i = 0; i < 4; ++i) {
            const float size = 0.05f + 0.05f * (0.5f + 0.5f * std::sin(2 * PI * (twinkle + static_cast<float>(i) / 4)));
            p.layers.push_back(draw(Shape::Star, pal::GOLD, 0, at(spots[i][0] + 0.05f - size / 2, spots[i][1] + 0.08f - size, size, size * 1.6f)));
        }
    }
    if (burst >= 0) {
        const float c = 0.3f + 0.7f * burst;
        p.layers.push_back(faded(draw(Shape::Confetti, pal::HALL, static_cast<float>(frame)), 0.6f + 0.4f * burst));
        p.layers.back().place = at(0.5f - c / 2, 0.5f - c / 2, c, c);
        const float bw = 0.25f + 0.6f * burst;
        p.layers.push_back(draw(Shape::Ribbon, pal::RED, 0, at(0.5f - bw / 2, 0.78f, bw, 0.2f)));
        for (int i = 0; i < 3; ++i)
            p.layers.push_back(draw(Shape::Star, pal::GOLD, 0,
                                    at(0.5f - bw * 0.3f + bw * 0.2f * static_cast<float>(i), 0.81f, bw * 0.2f, 0.12f)));
    }
    return p;
}

void describeAnimations(AssetManifest& m) {
    std::vector<int32_t> frames{1};
    for (int32_t f : AllTrophiesAnimation::frameSequence())
        if (std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    for (int32_t f : frames)
        hallRegion(m, APP_ATLAS, hallUtf8(AllTrophiesAnimation::frameName(f)), FRAME_W, FRAME_H, frameSource(f));
}

void describeSmallTrophies(AssetManifest& m) {
    const std::string atlas = hallUtf8(framework::GameAssetNames::GLOBAL_ATLAS_NAME);
    for (const auto& trophy : TrophyHelper::allTrophies()) {
        const ruv::String key = trophy->getTrophyNameKey();
        // Shown up to 140 high in the trophy dialog.
        hallRegion(m, atlas, hallUtf8(TrophyHelper::getFullPath(key, TrophyHelper::TrophyType::SMALL)), TROPHY_W * 4 / 3,
               TROPHY_H * 4 / 3, trophyPicture(hallUtf8(key), false, false));
        hallRegion(m, atlas, hallUtf8(TrophyHelper::getRankedFullPath(key, TrophyHelper::TrophyType::SMALL)), TROPHY_W * 4 / 3,
               TROPHY_H * 4 / 3, trophyPicture(hallUtf8(key), true, false));
    }
}

void describeWall(AssetManifest& m) {
    // The wall must reach past the farthest trophy: 99 tiles of 128 (85 of 140 on the
    // ranked wall) overlapping by 2, after a start of 256.
    for (const char* prefix : {"", "ranked/"}) {
        const bool isRanked = *prefix != 0;
        // The hall: a red wall with panels (gold on the ranked wall), its sign with the
        // cup, and the door back to the office (open while pressed).
        const manifest::Palette wall = isRanked ? manifest::Palette{0x8a6a1eff, 0x3f2f08ff, 0xf5e6b0ff, 0xf2b705ff} : pal::HALL;
        hallRegion(m, SCREEN_ATLAS, prefix + hallUtf8(HallOfFameNames::BACKGROUND_START), 256, 486, picture({draw(Shape::Wall, wall)}), true);
        hallRegion(m, SCREEN_ATLAS, prefix + hallUtf8(HallOfFameNames::BACKGROUND_START_TITLE), 256, 486,
               picture({draw(Shape::Board, pal::WOOD, 0, at(0.1f, 0.06f, 0.8f, 0.3f)), emoji("🏆", at(0.3f, 0.09f, 0.4f, 0.24f))}));
        hallRegion(m, SCREEN_ATLAS, prefix + hallUtf8(HallOfFameNames::BACKGROUND_TILE), isRanked ? 140 : 128, 486,
               picture({draw(Shape::Wall, wall)}), true);
        hallRegion(m, SCREEN_ATLAS, prefix + hallUtf8(HallOfFameNames::DOOR_UNPRESSED), 200, 486,
               picture({draw(Shape::Door, pal::WOOD, 0, at(0, 0.25f, 1, 0.75f))}));
        hallRegion(m, SCREEN_ATLAS, prefix + hallUtf8(HallOfFameNames::DOOR_PRESSED), 200, 486,
               picture({draw(Shape::Door, pal::WOOD, 1, at(0, 0.25f, 1, 0.75f))}));
    }
    hallRegion(m, SCREEN_ATLAS, hallUtf8(HallOfFameNames::WALL), 32, 486, picture({draw(Shape::Wall, pal::HALL)}), true);
    hallRegion(m, SCREEN_ATLAS, hallUtf8(HallOfFameNames::CARPET), 400, 60, picture({draw(Shape::Carpet, pal::HALL)}));
    hallRegion(m, SCREEN_ATLAS, hallUtf8(HallOfFameNames::DIALOG_BANNER), 384, 96, picture({draw(Shape::Ribbon, pal::HALL)}));
    hallRegion(m, SCREEN_ATLAS, hallUtf8(HallOfFameNames::BADGE_BOARD), 200, 140,
           picture({draw(Shape::Board, pal::WOOD), draw(Shape::Badge, pal::GOLD, 3, at(0.12f, 0.2f, 0.24f, 0.6f)),
                    draw(Shape::Badge, pal::GOLD, 6, at(0.38f, 0.2f, 0.24f, 0.6f)),
                    draw(Shape::Badge, pal::GOLD, 9, at(0.64f, 0.2f, 0.24f, 0.6f))}));
    // The mouse that talks about the trophies: quiet, talking, with its cheese.
    hallRegion(m, SCREEN_ATLAS, hallUtf8(HallOfFameNames::MOUSE_UNPRESSED), 98, 120, picture({emoji("🐭", at(0, 0.25f, 1, 0.75f, 0.04f))}));
    hallRegion(m, SCREEN_ATLAS, hallUtf8(HallOfFameNames::MOUSE_PRESSED), 98, 120,
           picture({emoji("🐭", at(0, 0.25f, 1, 0.75f, 0.04f)), emoji("💬", at(0.5f, 0, 0.5f, 0.4f))}));
    hallRegion(m, SCREEN_ATLAS, hallUtf8(HallOfFameNames::MOUSE_CHEESE_PRESSED), 98, 120,
           picture({emoji("🐭", at(0, 0.25f, 1, 0.75f, 0.04f)), emoji("🧀", at(0.45f, 0, 0.55f, 0.45f))}));
    int badge = 0;
    for (const UserRank* rank : UserRank::values())
        if (rank->isShownOnBadgeBoard())
            hallRegion(m, SCREEN_ATLAS, hallUtf8(rank->getHallOfFameBadge()), 128, 128,
                   picture({draw(Shape::Badge, pal::GOLD, static_cast<float>(++badge))}));
    float heapSize = 1;
    for (const auto* heap : TrophyHelper::TrophyHeapAssets::values()) {
        // Drawn at 398 x 538 whatever the picture's size: 150 x 203 keeps the pack small.
        // The heap's star count stands on a tag at the screen's label box (0.59, 0.23 of
        // the heap from its lower left, 0.17 x 0.095, turned 15 degrees). The screen
        // draws the picture 538 high from a point that leaves its upper part above a short
        // scene: the cups keep to the lower 60 %, so none is cut at the top.
        const float cups = std::min(heapSize++ - 1, 21.0f);
        // The tag's middle is the middle of that box after its turn about its lower left
        // corner: (0.689, 0.742) of the heap from the top left.
        const manifest::Layer tag =
            manifest::rotated(draw(Shape::Panel, pal::PAPER, 0, at(0.574f, 0.674f, 0.23f, 0.136f)), 15);
        // The picture's lowest 24 units lie below the scene (it is drawn from -0.05 of the
        // scene's height), so the heap stands higher, on 0.92; and it keeps left of the tag.
        // No star yet: a grey ghost of a small heap, as the wall shows a missing trophy.
        const manifest::Layer cupsLayer =
            cups > 0 ? draw(Shape::Heap, pal::GOLD, cups, at(0, 0.32f, 0.56f, 0.6f))
                     : manifest::faded(manifest::greyed(draw(Shape::Heap, pal::GOLD, 3, at(0.06f, 0.62f, 0.44f, 0.3f))),
                                       0.55f);
        hallRegion(m, SCREEN_ATLAS, hallUtf8(heap->getPlainTrophyHeapAsset()), 150, 203, picture({cupsLayer, tag}));
        hallRegion(m, SCREEN_ATLAS, hallUtf8(heap->getRankedTrophyHeapAsset()), 150, 203,
               picture({cupsLayer, tag, draw(Shape::Star, pal::GOLD, 0, at(0.18f, 0.2f, 0.2f, 0.12f))}));
    }
    for (const auto& trophy : TrophyHelper::allTrophies()) {
        const ruv::String key = trophy->getTrophyNameKey();
        for (const auto* type : {&TrophyHelper::TrophyType::EMPTY, &TrophyHelper::TrophyType::FULL}) {
            const bool empty = type == &TrophyHelper::TrophyType::EMPTY;
            hallRegion(m, SCREEN_ATLAS, hallUtf8(TrophyHelper::getFullPath(key, *type)), TROPHY_W, TROPHY_H,
                   trophyPicture(hallUtf8(key), false, empty));
            hallRegion(m, SCREEN_ATLAS, hallUtf8(TrophyHelper::getRankedFullPath(key, *type)), TROPHY_W, TROPHY_H,
                   trophyPicture(hallUtf8(key), true, empty));
        }
    }
}

void describeSounds(AssetManifest& m) {
    m.add(manifest::musicLoop("screen/" + hallUtf8(HallOfFameNames::SCREEN_NAME) + "/" +
                                  ruv::String(HallOfFameNames::HALL_OF_FAME_SPEECH).replace(u'/', u'.').toUtf8(),
                              manifest::Mood::Calm, 1));
}

struct Wording {
    const char* key;
    PerLanguage text;
};

void describeScreenTexts(AssetManifest& m) {
    const Wording texts[] = {
        {"count_sum", {"Celkem", "Spolu", "Summe"}},
        {"badge_cabinet_list", {"Hodnosti detektiva", "Hodnosti detektíva", "Detektivränge"}},
        {"badge_cabinet_locked", {"Zamčeno", "Zamknuté", "Gesperrt"}},
        {"mouse_rankup", {"Povýšil jsi!", "Povýšil si!", "Du wurdest befördert!"}},
        {"mouse_0_1", {"Ahoj, detektive!", "Ahoj, detektív!", "Hallo, Detektiv!"}},
        {"mouse_0_2", {"Tady je zatím prázdno.", "Tu je zatiaľ prázdno.", "Hier ist es noch leer."}},
        {"mouse_0_3", {"Zahraj si nějakou hru.", "Zahraj si nejakú hru.", "Spiel doch ein Spiel."}},
        {"mouse_0_4", {"Mám hlad.", "Som hladná.", "Ich habe Hunger."}},
        {"mouse_4_1", {"První trofeje!", "Prvé trofeje!", "Die ersten Pokale!"}},
        {"mouse_6_1", {"Jen tak dál!", "Len tak ďalej!", "Weiter so!"}},
        {"mouse_8_1", {"Pěkná sbírka.", "Pekná zbierka.", "Schöne Sammlung."}},
        {"mouse_11_1", {"Už jich je přes deset.", "Už ich je cez desať.", "Schon über zehn."}},
        {"mouse_15_1", {"Skvělá práce!", "Skvelá práca!", "Tolle Arbeit!"}},
        {"mouse_17_1", {"To je ale lesk!", "To je ale lesk!", "Wie das glänzt!"}},
        {"mouse_19_1", {"Blíží se dvacet.", "Blíži sa dvadsať.", "Bald sind es zwanzig."}},
        {"mouse_21_1", {"Jsi dobrý detektiv.", "Si dobrý detektív.", "Du bist ein guter Detektiv."}},
        {"mouse_24_1", {"Místa ubývá.", "Miesta ubúda.", "Der Platz wird knapp."}},
        {"mouse_26_1", {"Výborně!", "Výborne!", "Ausgezeichnet!"}},
        {"mouse_26_2", {"Umíš to.", "Vieš to.", "Du kannst das."}},
        {"mouse_26_3", {"Dáš mi sýr?", "Dáš mi syr?", "Gibst du mir Käse?"}},
        {"mouse_28_1", {"Sbírka roste.", "Zbierka rastie.", "Die Sammlung wächst."}},
        {"mouse_31_1", {"Přes třicet!", "Cez tridsať!", "Über dreißig!"}},
        {"mouse_33_1", {"Úžasné.", "Úžasné.", "Erstaunlich."}},
        {"mouse_35_1", {"Skoro polovina.", "Skoro polovica.", "Fast die Hälfte."}},
        {"mouse_37_1", {"Jsi mistr.", "Si majster.", "Du bist ein Meister."}},
        {"mouse_39_1", {"Ještě kousek.", "Ešte kúsok.", "Noch ein Stück."}},
        {"mouse_41_1", {"Polovina je tvoje!", "Polovica je tvoja!", "Die Hälfte ist deins!"}},
        {"mouse_44_1", {"Fantastické!", "Fantastické!", "Fantastisch!"}},
        {"mouse_46_1", {"Nejlepší detektiv!", "Najlepší detektív!", "Der beste Detektiv!"}},
        {"mouse_46_2", {"Jsem na tebe pyšná.", "Som na teba hrdá.", "Ich bin stolz auf dich."}},
        {"mouse_46_3", {"Sbírej dál.", "Zbieraj ďalej.", "Sammle weiter."}},
    };
    for (const Wording& t : texts) m.add(TextKeyEntry{SCREEN_TEXTS, t.key, t.text, {}});
}

void describeApplicationTexts(AssetManifest& m) {
    const PerLanguage ranks[] = {
        {"Nováček", "Nováčik", "Neuling"},          {"Čekatel", "Čakateľ", "Anwärter"},
        {"Strážník", "Strážnik", "Wachtmeister"},   {"Pomocník", "Pomocník", "Gehilfe"},
        {"Vyšetřovatel", "Vyšetrovateľ", "Ermittler"}, {"Detektiv", "Detektív", "Detektiv"},
        {"Zkušený detektiv", "Skúsený detektív", "Erfahrener Detektiv"},
        {"Vrchní detektiv", "Hlavný detektív", "Oberdetektiv"},
        {"Inspektor", "Inšpektor", "Inspektor"},    {"Vrchní inspektor", "Hlavný inšpektor", "Oberinspektor"},
        {"Mistr detektiv", "Majster detektív", "Meisterdetektiv"}};
    for (const UserRank* rank : UserRank::values())
        if (rank->hasBadgeName())
            m.add(TextKeyEntry{APP_TEXTS, hallUtf8(rank->getNameKey()), ranks[rank->getId() - 1], {}});

    // Trophy names and descriptions by the part of the key after the game. A game
    // trophy's description is followed by a blank and the game's title: the text is the
    // start of a sentence the title ends (German titles carry their article: a colon).
    struct Slot {
        const char* suffix;
        PerLanguage name, description;
    };
    const Slot slots[] = {
        {"_1_finished", {"První případ", "Prvý prípad", "Erster Fall"},
         {"Dohraj hru", "Dohraj hru", "Spiele zu Ende:"}},
        {"_5_finished", {"Pět případů", "Päť prípadov", "Fünf Fälle"},
         {"Dohraj pětkrát hru", "Dohraj päťkrát hru", "Spiele fünfmal zu Ende:"}},
        {"_10_finished", {"Deset případů", "Desať prípadov", "Zehn Fälle"},
         {"Dohraj desetkrát hru", "Dohraj desaťkrát hru", "Spiele zehnmal zu Ende:"}},
        {"_1_limit", {"Střední obtížnost", "Stredná obtiažnosť", "Mittlere Stufe"},
         {"Vyhraj na střední obtížnost hru", "Vyhraj na strednú obtiažnosť hru", "Gewinne auf der mittleren Stufe:"}},
        {"_2_limit", {"Těžká obtížnost", "Ťažká obtiažnosť", "Schwere Stufe"},
         {"Vyhraj na těžkou obtížnost hru", "Vyhraj na ťažkú obtiažnosť hru", "Gewinne auf der schweren Stufe:"}},
        {"_bonus_finished", {"Bonus", "Bonus", "Bonus"},
         {"Dohraj bonusovou úroveň hry", "Dohraj bonusovú úroveň hry", "Spiele das Bonusspiel:"}},
    };
    const PerLanguage userNames[] = {
        {"Tři dny", "Tri dni", "Drei Tage"},         {"Pět dní", "Päť dní", "Fünf Tage"},
        {"Osm dní", "Osem dní", "Acht Tage"},        {"Všechny hry za den", "Všetky hry za deň", "Alle Spiele an einem Tag"},
        {"Dvě hvězdy všude", "Dve hviezdy všade", "Überall zwei Sterne"},
        {"Tři hvězdy všude", "Tri hviezdy všade", "Überall drei Sterne"}};
    const PerLanguage userDescription = {"Hraj každý den.", "Hraj každý deň.", "Spiele jeden Tag."};
    size_t user = 0;
    for (const auto& trophy : TrophyHelper::allTrophies()) {
        const std::string key = hallUtf8(trophy->getTrophyNameKey());
        const Slot* slot = nullptr;
        for (const Slot& s : slots)
            if (key.size() > std::string(s.suffix).size() && key.ends_with(s.suffix)) slot = &s;
        if (slot) {
            m.add(TextKeyEntry{APP_TEXTS, key, slot->name, {}});
            m.add(TextKeyEntry{APP_TEXTS, key + "_description", slot->description, {}});
        } else {
            m.add(TextKeyEntry{APP_TEXTS, key, userNames[user++ % std::size(userNames)], {}});
            m.add(TextKeyEntry{APP_TEXTS, key + "_description", userDescription, {}});
        }
    }
}

}  // namespace

void registerRanksManifests(manifest::ManifestRegistry& registry) {
    registry.add("rank animations", describeAnimations);
    registry.add("trophy pictures", describeSmallTrophies);
    registry.add("hall of fame wall", describeWall);
    registry.add("hall of fame sounds", describeSounds);
    registry.add("hall of fame texts", describeScreenTexts);
    registry.add("rank and trophy texts", describeApplicationTexts);
}

}  // namespace velmoria::ranks
