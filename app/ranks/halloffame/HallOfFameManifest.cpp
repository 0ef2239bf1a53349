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
            std::optional<uint32_t> colour = std::nullopt, bool flatColour = false, bool opaque = false) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = name;
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.opaque = opaque;
    if (flatColour && colour) e.painter = flat(*colour);
    m.add(std::move(e));
}

void describeAnimations(AssetManifest& m) {
    std::vector<int32_t> frames{1};
    for (int32_t f : AllTrophiesAnimation::frameSequence())
        if (std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    for (int32_t f : frames)
        region(m, APP_ATLAS, utf8(AllTrophiesAnimation::frameName(f)), 96, 96, animationFrameColour(f), true);
}

void describeSmallTrophies(AssetManifest& m) {
    const std::string atlas = utf8(framework::AbstractVelmoriaGame::GLOBAL_ATLAS_NAME);
    for (const auto& trophy : TrophyHelper::allTrophies()) {
        const ruv::String key = trophy->getTrophyNameKey();
        region(m, atlas, utf8(TrophyHelper::getFullPath(key, TrophyHelper::TrophyType::SMALL)), 64, 64);
        region(m, atlas, utf8(TrophyHelper::getRankedFullPath(key, TrophyHelper::TrophyType::SMALL)), 64, 64);
    }
}

void describeWall(AssetManifest& m) {
    // The wall must reach past the farthest trophy: 99 tiles of 128 (85 of 140 on the
    // ranked wall) overlapping by 2, after a start of 256.
    for (const char* prefix : {"", "ranked/"}) {
        const bool isRanked = *prefix != 0;
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::BACKGROUND_START), 256, 486, std::nullopt, false, true);
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::BACKGROUND_START_TITLE), 256, 486);
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::BACKGROUND_TILE), isRanked ? 140 : 128, 486, 0x5a4632ffu, true,
               true);
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::DOOR_UNPRESSED), 200, 486);
        region(m, SCREEN_ATLAS, prefix + utf8(Screen::DOOR_PRESSED), 200, 486);
    }
    region(m, SCREEN_ATLAS, utf8(Screen::WALL), 32, 486, 0x3c2a1effu, true, true);
    region(m, SCREEN_ATLAS, utf8(Screen::CARPET), 400, 60);
    region(m, SCREEN_ATLAS, utf8(Screen::DIALOG_BANNER), 384, 96);
    region(m, SCREEN_ATLAS, utf8(Screen::BADGE_BOARD), 200, 140, 0x8b5a2bffu, true);
    region(m, SCREEN_ATLAS, utf8(Screen::MOUSE_UNPRESSED), 98, 120, 0x9090a0ffu, true);
    region(m, SCREEN_ATLAS, utf8(Screen::MOUSE_PRESSED), 98, 120, 0xa0a0b0ffu, true);
    region(m, SCREEN_ATLAS, utf8(Screen::MOUSE_CHEESE_PRESSED), 98, 120, 0xe0d040ffu, true);
    for (const UserRank* rank : UserRank::values())
        if (rank->isShownOnBadgeBoard()) region(m, SCREEN_ATLAS, utf8(rank->getHallOfFameBadge()), 128, 128);
    for (const auto* heap : TrophyHelper::TrophyHeapAssets::values()) {
        // Drawn at 398 x 538 whatever the picture's size: a quarter keeps the pack small.
        region(m, SCREEN_ATLAS, utf8(heap->getPlainTrophyHeapAsset()), 100, 135);
        region(m, SCREEN_ATLAS, utf8(heap->getRankedTrophyHeapAsset()), 100, 135);
    }
    int index = 0;
    for (const auto& trophy : TrophyHelper::allTrophies()) {
        const ruv::String key = trophy->getTrophyNameKey();
        for (const auto* type : {&TrophyHelper::TrophyType::EMPTY, &TrophyHelper::TrophyType::FULL}) {
            region(m, SCREEN_ATLAS, utf8(TrophyHelper::getFullPath(key, *type)), TROPHY_W, TROPHY_H,
                   wallTrophyColour(index++), true);
            region(m, SCREEN_ATLAS, utf8(TrophyHelper::getRankedFullPath(key, *type)), TROPHY_W, TROPHY_H,
                   wallTrophyColour(index++), true);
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

    // Trophy names and descriptions by the part of the key after the game.
    struct Slot {
        const char* suffix;
        PerLanguage name, description;
    };
    const Slot slots[] = {
        {"_1_finished", {"První případ", "Prvý prípad", "Erster Fall"},
         {"Dohraj hru.", "Dohraj hru.", "Spiele das Spiel zu Ende."}},
        {"_5_finished", {"Pět případů", "Päť prípadov", "Fünf Fälle"},
         {"Dohraj hru pětkrát.", "Dohraj hru päťkrát.", "Spiele das Spiel fünfmal."}},
        {"_10_finished", {"Deset případů", "Desať prípadov", "Zehn Fälle"},
         {"Dohraj hru desetkrát.", "Dohraj hru desaťkrát.", "Spiele das Spiel zehnmal."}},
        {"_1_limit", {"Střední obtížnost", "Stredná obtiažnosť", "Mittlere Stufe"},
         {"Vyhraj na střední obtížnost.", "Vyhraj na strednú obtiažnosť.", "Gewinne auf der mittleren Stufe."}},
        {"_2_limit", {"Těžká obtížnost", "Ťažká obtiažnosť", "Schwere Stufe"},
         {"Vyhraj na těžkou obtížnost.", "Vyhraj na ťažkú obtiažnosť.", "Gewinne auf der schweren Stufe."}},
        {"_bonus_finished", {"Bonus", "Bonus", "Bonus"},
         {"Dohraj bonusovou hru.", "Dohraj bonusovú hru.", "Spiele das Bonusspiel."}},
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
