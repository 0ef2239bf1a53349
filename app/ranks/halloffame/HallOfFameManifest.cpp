#include "app/ranks/halloffame/HallOfFameManifest.h"

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/ranks/TrophyHelper.h"
#include "app/ranks/UserRank.h"
#include "app/ranks/animation/AllTrophiesAnimation.h"
#include "app/ranks/halloffame/HallOfFameScreen.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <string>

namespace velmoria::ranks {

namespace {
using manifest::AssetManifest;
using manifest::AtlasRegionEntry;
using manifest::PerLanguage;
using manifest::TextKeyEntry;
using Screen = HallOfFameScreen;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// A wall trophy's picture; drawn at this size times its row's scale.
constexpr int32_t TROPHY_W = 60, TROPHY_H = 90;

const std::string SCREEN_ATLAS =
    "screen/" + utf8(Screen::SCREEN_NAME) + "/" + utf8(Screen::SCREEN_NAME) + ".atlas";
const std::string SCREEN_TEXTS = "text/screen/" + utf8(Screen::SCREEN_NAME) + "/" + utf8(Screen::SCREEN_NAME);
const std::string APP_ATLAS = utf8(loader::ApplicationAtlasManager::APPLICATION_ATLAS);
const std::string APP_TEXTS = utf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);

// A picture of one flat colour, no outline or name: tests read its colour anywhere.
manifest::Painter flat(uint32_t colour) {
    return [colour](ruv::graphics::Pixmap& p) {
        p.setBlending(ruv::graphics::Pixmap::Blending::None);
        p.setColor(static_cast<int32_t>(colour));
        p.fill();
    };
}

void region(AssetManifest& m, const std::string& atlas, const std::string& name, int32_t w, int32_t h,
            std::optional<uint32_t> colour = std::nullopt, bool flatColour = false, bool opaque = false,
            manifest::PictureSource source = {}) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = name;
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.opaque = opaque;
    if (flatColour && colour) e.painter = flat(*colour);
    e.source = std::move(source);
    m.add(std::move(e));
}

void region(AssetManifest& m, const std::string& atlas, const std::string& name, int32_t w, int32_t h,
            manifest::PictureSource source, bool opaque = false) {
    region(m, atlas, name, w, h, std::nullopt, false, opaque, std::move(source));
}

using manifest::at;
using manifest::draw;
using manifest::emoji;
using manifest::picture;
using manifest::Shape;
namespace pal = manifest::palettes;

// A trophy's game, shown small on its cup.
const char* trophyPictograph(const std::string& key) {
    struct G {
        const char* part;
        const char* pictograph;
    };
    static const G games[] = {{"robbery", "💰"},   {"pursuit", "🗺️"},      {"kidnapping", "🚐"},   {"night_watch", "🌙"},
                              {"shooting", "🎯"},  {"darkness", "🔦"},     {"runes", "📜"},        {"crime_scene", "🚨"},
                              {"protocol", "🛋️"},  {"safe", "🔐"},         {"trail", "👣"},        {"memory", "🃏"},
                              {"attention", "🏃"}, {"days", "📅"},         {"stars", "⭐"}};
    for (const G& g : games)
        if (key.find(g.part) != std::string::npos) return g.pictograph;
    return "⭐";
}

// Bronze for a first win, silver for five and the harder ones, gold for ten and the bonus.
float trophyMetal(const std::string& key) {
    if (key.find("_10_") != std::string::npos || key.find("bonus") != std::string::npos ||
        key.find("8days") != std::string::npos || key.find("3stars") != std::string::npos)
        return 2;
    if (key.find("_5_") != std::string::npos || key.find("limit") != std::string::npos || key.find("5days") != std::string::npos ||
        key.find("2stars") != std::string::npos)
        return 1;
    return 0;
}

// A cup with its game's pictograph on the bowl, in a box of the picture; a ranked one
// wears a star.
manifest::PictureSource trophyPicture(const std::string& key, bool ranked, bool empty, manifest::Box box = {0, 0, 1, 1}) {
    auto in = [&](float x, float y, float w, float h) { return at(box.x + box.w * x, box.y + box.h * y, box.w * w, box.h * h); };
    manifest::PictureSource p = picture({draw(Shape::Cup, pal::GOLD, empty ? 3 : trophyMetal(key), in(0, 0, 1, 0.96f))});
    if (!empty) p.layers.push_back(emoji(trophyPictograph(key), in(0.3f, 0.1f, 0.4f, 0.36f)));
    if (ranked) p.layers.push_back(draw(Shape::Star, pal::GOLD, 0, in(0.36f, 0, 0.28f, 0.22f)));
    return p;
}

void describeAnimations(AssetManifest& m) {
    std::vector<int32_t> frames{1};
    for (int32_t f : AllTrophiesAnimation::frameSequence())
        if (std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    for (int32_t f : frames)
        // The frame's key colour fills the middle (read back by the animation's test),
        // framed in gold with a star in each corner.
        region(m, APP_ATLAS, utf8(AllTrophiesAnimation::frameName(f)), 96, 96, animationFrameColour(f), true, false,
               picture({draw(Shape::Frame, pal::GOLD), draw(Shape::Star, pal::GOLD, 0, at(0, 0, 0.3f, 0.3f)),
                        draw(Shape::Star, pal::GOLD, 0, at(0.7f, 0, 0.3f, 0.3f)), draw(Shape::Star, pal::GOLD, 0, at(0, 0.7f, 0.3f, 0.3f)),
                        draw(Shape::Star, pal::GOLD, 0, at(0.7f, 0.7f, 0.3f, 0.3f))}));
}

void describeSmallTrophies(AssetManifest& m) {
    const std::string atlas = utf8(framework::AbstractVelmoriaGame::GLOBAL_ATLAS_NAME);
    for (const auto& trophy : TrophyHelper::allTrophies()) {
        const ruv::String key = trophy->getTrophyNameKey();
        region(m, atlas, utf8(TrophyHelper::getFullPath(key, TrophyHelper::TrophyType::SMALL)), 64, 64,
               trophyPicture(utf8(key), false, false));
        region(m, atlas, utf8(TrophyHelper::getRankedFullPath(key, TrophyHelper::TrophyType::SMALL)), 64, 64,
               trophyPicture(utf8(key), true, false));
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
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::BACKGROUND_START), 256, 486, picture({draw(Shape::Wall, wall)}), true);
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::BACKGROUND_START_TITLE), 256, 486,
               picture({draw(Shape::Board, pal::WOOD, 0, at(0.1f, 0.06f, 0.8f, 0.3f)), emoji("🏆", at(0.3f, 0.09f, 0.4f, 0.24f))}));
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::BACKGROUND_TILE), isRanked ? 140 : 128, 486,
               picture({draw(Shape::Wall, wall)}), true);
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::DOOR_UNPRESSED), 200, 486,
               picture({draw(Shape::Door, pal::WOOD, 0, at(0, 0.25f, 1, 0.75f))}));
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::DOOR_PRESSED), 200, 486,
               picture({draw(Shape::Door, pal::WOOD, 1, at(0, 0.25f, 1, 0.75f))}));
    }
    region(m, SCREEN_ATLAS, utf8(Screen::WALL), 32, 486, picture({draw(Shape::Wall, pal::HALL)}), true);
    region(m, SCREEN_ATLAS, utf8(Screen::CARPET), 400, 60, picture({draw(Shape::Carpet, pal::HALL)}));
    region(m, SCREEN_ATLAS, utf8(Screen::DIALOG_BANNER), 384, 96, picture({draw(Shape::Ribbon, pal::HALL)}));
    region(m, SCREEN_ATLAS, utf8(Screen::BADGE_BOARD), 200, 140,
           picture({draw(Shape::Board, pal::WOOD), draw(Shape::Badge, pal::GOLD, 3, at(0.12f, 0.2f, 0.24f, 0.6f)),
                    draw(Shape::Badge, pal::GOLD, 6, at(0.38f, 0.2f, 0.24f, 0.6f)),
                    draw(Shape::Badge, pal::GOLD, 9, at(0.64f, 0.2f, 0.24f, 0.6f))}));
    // The mouse that talks about the trophies: quiet, talking, with its cheese.
    region(m, SCREEN_ATLAS, utf8(Screen::MOUSE_UNPRESSED), 98, 120, picture({emoji("🐭", at(0, 0.25f, 1, 0.75f, 0.04f))}));
    region(m, SCREEN_ATLAS, utf8(Screen::MOUSE_PRESSED), 98, 120,
           picture({emoji("🐭", at(0, 0.25f, 1, 0.75f, 0.04f)), emoji("💬", at(0.5f, 0, 0.5f, 0.4f))}));
    region(m, SCREEN_ATLAS, utf8(Screen::MOUSE_CHEESE_PRESSED), 98, 120,
           picture({emoji("🐭", at(0, 0.25f, 1, 0.75f, 0.04f)), emoji("🧀", at(0.45f, 0, 0.55f, 0.45f))}));
    int badge = 0;
    for (const UserRank* rank : UserRank::values())
        if (rank->isShownOnBadgeBoard())
            region(m, SCREEN_ATLAS, utf8(rank->getHallOfFameBadge()), 128, 128,
                   picture({draw(Shape::Badge, pal::GOLD, static_cast<float>(++badge))}));
    float heapSize = 1;
    for (const auto* heap : TrophyHelper::TrophyHeapAssets::values()) {
        // Drawn at 398 x 538 whatever the picture's size: a quarter keeps the pack small.
        // The heap's star count stands on a tag at the screen's label box (0.59, 0.23 of
        // the heap from its lower left, 0.17 x 0.095, turned 15 degrees). The screen
        // draws the picture 538 high from a point that leaves its upper part above a short
        // scene: the cups keep to the lower 60 %, so none is cut at the top.
        const float cups = std::min(heapSize++ - 1, 21.0f);
        const manifest::Layer tag =
            manifest::rotated(draw(Shape::Panel, pal::PAPER, 0, at(0.57f, 1 - 0.23f - 0.115f, 0.21f, 0.125f)), 15);
        region(m, SCREEN_ATLAS, utf8(heap->getPlainTrophyHeapAsset()), 100, 135,
               picture({draw(Shape::Heap, pal::GOLD, cups, at(0, 0.4f, 1, 0.6f)), tag}));
        region(m, SCREEN_ATLAS, utf8(heap->getRankedTrophyHeapAsset()), 100, 135,
               picture({draw(Shape::Heap, pal::GOLD, cups, at(0, 0.4f, 1, 0.6f)), tag,
                        draw(Shape::Star, pal::GOLD, 0, at(0.4f, 0.28f, 0.2f, 0.12f))}));
    }
    int index = 0;
    for (const auto& trophy : TrophyHelper::allTrophies()) {
        const ruv::String key = trophy->getTrophyNameKey();
        for (const auto* type : {&TrophyHelper::TrophyType::EMPTY, &TrophyHelper::TrophyType::FULL}) {
            // A plaque in the trophy's key colour under the cup: its lower third and its
            // side strips stay flat (the wall's test reads the key there).
            const bool empty = type == &TrophyHelper::TrophyType::EMPTY;
            region(m, SCREEN_ATLAS, utf8(TrophyHelper::getFullPath(key, *type)), TROPHY_W, TROPHY_H,
                   wallTrophyColour(index++), true, false, trophyPicture(utf8(key), false, empty, {0.22f, 0.03f, 0.56f, 0.57f}));
            region(m, SCREEN_ATLAS, utf8(TrophyHelper::getRankedFullPath(key, *type)), TROPHY_W, TROPHY_H,
                   wallTrophyColour(index++), true, false, trophyPicture(utf8(key), true, empty, {0.22f, 0.03f, 0.56f, 0.57f}));
        }
    }
}

void describeSounds(AssetManifest& m) {
    m.add(manifest::musicLoop("screen/" + utf8(Screen::SCREEN_NAME) + "/" +
                                  ruv::String(Screen::HALL_OF_FAME_SPEECH).replace(u'/', u'.').toUtf8(),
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
            m.add(TextKeyEntry{APP_TEXTS, utf8(rank->getNameKey()), ranks[rank->getId() - 1], {}});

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
        const std::string key = utf8(trophy->getTrophyNameKey());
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

unsigned wallTrophyColour(int index) {
    const unsigned r = 30u + static_cast<unsigned>(index % 7) * 35u;
    const unsigned g = 30u + static_cast<unsigned>((index / 7) % 7) * 35u;
    const unsigned b = 30u + static_cast<unsigned>((index / 49) % 7) * 35u;
    return r << 24 | g << 16 | b << 8 | 0xffu;
}

unsigned animationFrameColour(int frame) { return wallTrophyColour(frame * 3); }

void registerRanksManifests(manifest::ManifestRegistry& registry) {
    registry.add("rank animations", describeAnimations);
    registry.add("trophy pictures", describeSmallTrophies);
    registry.add("hall of fame wall", describeWall);
    registry.add("hall of fame sounds", describeSounds);
    registry.add("hall of fame texts", describeScreenTexts);
    registry.add("rank and trophy texts", describeApplicationTexts);
}

}  // namespace velmoria::ranks
