// The assets of the office, the wall of games, the game pages and the about screen,
// named with the screens' own tables and constants.
//
// This source compiles on its own (the using-directive below keeps the unity batches
// from merging it), so the runtime objects of the screens never carry references to
// the manifest library.
// The screens' tables and names come from their own header, not from the screens (they
// bring the screen framework and the widgets: most of this file's compile time).
#include "app/framework/table/GameDefinition.h"
#include "app/manifest/AssetManifest.h"
#include "app/screens/OfficeModule.h"
#include "app/screens/OfficeTables.h"
#include "app/screens/screen/gamemenu/ClickMap.h"
#include "app/shell/Utility.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace velmoria::manifest;

namespace velmoria::screens {

namespace {

using gamemenu::DifficultyOption;
using gamemenu::GameIconDefinition;
using gamemenu::GamePageDefinition;
using gamemenu::HelpBubbleDefinition;
using gamemenu::OfficeImageDefinition;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

const std::string OFFICE_FOLDER = "screen/officemenu/";
const std::string OFFICE_ATLAS = OFFICE_FOLDER + "officemenu.atlas";
const std::string COMMON_FOLDER = "screen/gamepage/";

// The screen's file name of a local asset ("sfx/intro.mp3" in its folder).
std::string local(const std::string& folder, const ruv::String& name) {
    return folder + utf8(shell::Utility::transformLocalAssetsPath(name));
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            bool opaque = false, PictureSource source = {}) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.opaque = opaque;
    e.source = std::move(source);
    m.add(std::move(e));
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            PictureSource source) {
    region(m, atlas, name, w, h, false, std::move(source));
}

// The games' pictographs, by the name of their wall icon and page folder.
struct GameLook {
    const char* key;
    const char* pictograph;
    Palette palette;
    Shape scene;
    float sceneValue;
};
const GameLook GAME_LOOKS[] = {
    {"robbery", "💰", palettes::STREET, Shape::Street, 0},     {"pursuit", "🗺️", palettes::GREEN, Shape::Street, 0},
    {"kidnapping", "🚐", palettes::STREET, Shape::Street, 0},  {"nightwatch", "🌙", palettes::NIGHT, Shape::Sky, 2},
    {"shootingrange", "🎯", palettes::WOOD, Shape::Wall, 0},   {"dazozuvodudad", "🔦", palettes::NIGHT, Shape::Room, 0},
    {"inthedarkness", "🔦", palettes::NIGHT, Shape::Room, 0},  {"crimescene", "🚨", palettes::OFFICE, Shape::Room, 0},
    {"runes", "📜", palettes::PAPER, Shape::Wall, 0},          {"safe", "🔐", palettes::GREY, Shape::Wall, 0},
    {"protocol", "🛋️", palettes::OFFICE, Shape::Room, 0},      {"onthetrail", "👣", palettes::GREEN, Shape::Street, 0},
    {"onthetrial", "👣", palettes::GREEN, Shape::Street, 0},   {"memory", "🃏", palettes::BLUE, Shape::Tiles, 0},
    {"attention", "🏃", palettes::GREEN, Shape::Street, 0},
};

const GameLook& lookOf(const std::string& name) {
    for (const GameLook& g : GAME_LOOKS)
        if (name.find(g.key) != std::string::npos) return g;
    throw std::logic_error("no picture for the game of " + name);
}

// Where an office object stands in the 500 x 500 office picture: its row's position in
// thousandths of the scene's width and outer height, its size in scene units of a scene
// about 1000 x 700.
Placement officePlace(const OfficeImageDefinition& row) {
    const float w = static_cast<float>(row.getWidth()) / 1000.0f, h = static_cast<float>(row.getHeight()) / 700.0f;
    const float x = static_cast<float>(row.getPosX()) / 1000.0f, bottom = static_cast<float>(row.getPosY()) / 1000.0f;
    return at(x, 1 - bottom - h, w, h);
}

Placement inside(const Placement& box, float x, float y, float w, float h) {
    return at(box.box.x + box.box.w * x, box.box.y + box.box.h * y, box.box.w * w, box.box.h * h);
}

// The office's five objects: the bookshelf of the encyclopedia, the chart of the
// statistics, the door to the hall of fame, the wall of games and the desk.
void addObject(PictureSource& p, const std::string& asset, const Placement& place) {
    auto has = [&](const char* n) { return asset.find(n) != std::string::npos; };
    if (has("encyclopedia")) {
        p.layers.push_back(draw(Shape::Board, palettes::WOOD, 0, place));
        for (int i = 0; i < 3; ++i) p.layers.push_back(emoji("📚", inside(place, 0.1f, 0.06f + 0.31f * static_cast<float>(i), 0.8f, 0.28f)));
    } else if (has("statistics")) {
        p.layers.push_back(draw(Shape::Board, palettes::PAPER, 0, place));
        p.layers.push_back(emoji("📈", inside(place, 0.08f, 0.08f, 0.84f, 0.84f)));
    } else if (has("halloffame")) {
        p.layers.push_back(draw(Shape::Door, palettes::HALL, 0, place));
        p.layers.push_back(emoji("🏆", inside(place, 0.3f, 0.02f, 0.4f, 0.16f)));
    } else if (has("wall_of_games")) {
        p.layers.push_back(draw(Shape::Board, palettes::WOOD, 0, place));
        const char* pins[] = {"🎯", "🃏", "🔐"};
        for (int i = 0; i < 3; ++i) p.layers.push_back(emoji(pins[i], inside(place, 0.08f + 0.3f * static_cast<float>(i), 0.2f, 0.26f, 0.6f)));
    } else {
        p.layers.push_back(clipart("buildings/furniture/tavolo_in_legno_architet_01.svg", place));
        p.layers.push_back(emoji("🪪", inside(place, 0.3f, 0.02f, 0.4f, 0.3f)));
    }
}

PictureSource officePicture(bool ranked) {
    using R = OfficeImageDefinition;
    // The window stands where the objects leave the wall free.
    PictureSource p = picture({draw(Shape::Room, palettes::OFFICE),
                               draw(Shape::Window, palettes::WOOD, 0, at(ranked ? 0.06f : 0.72f, 0.08f, 0.16f, 0.22f))});
    for (const R* row : {ranked ? &R::ENCYCLOPEDIA_RANKED : &R::ENCYCLOPEDIA, ranked ? &R::STATISTICS_RANKED : &R::STATISTICS,
                         ranked ? &R::HALL_OF_FAME_DOOR_RANKED : &R::HALL_OF_FAME_DOOR,
                         ranked ? &R::WALL_OF_GAMES_RANKED : &R::WALL_OF_GAMES})
        addObject(p, utf8(row->getAssetName()), officePlace(*row));
    return p;
}

void speech(AssetManifest& m, const std::string& path, PerLanguage words) {
    SoundEntry e;
    e.path = path;
    e.kind = SoundKind::Speech;
    e.text = std::move(words);
    m.add(std::move(e));
}

// A click map: each object's rectangle of the office picture in its exact colour, no
// anti-aliasing, everything else transparent; the map is square like the picture.
constexpr int32_t CLICK_MAP_SIZE = 250;

void paintObject(ruv::graphics::Pixmap& p, const OfficeImageDefinition& row, uint32_t colour) {
    const int32_t w = p.getWidth(), h = p.getHeight();
    const int32_t x0 = row.getPosX() * w / 1000, x1 = (row.getPosX() + row.getWidth()) * w / 1000;
    const int32_t y0 = row.getPosY() * h / 1000, y1 = (row.getPosY() + row.getHeight()) * h / 1000;
    p.setColor(static_cast<int32_t>(colour));
    p.fillRectangle(x0, h - y1, x1 - x0, y1 - y0);
}

void describeClickMap(AssetManifest& m, bool ranked) {
    using R = OfficeImageDefinition;
    TextureEntry e;
    e.home = AssetHome::Pack;
    e.path = OFFICE_FOLDER + utf8(OfficeNames::CLICK_MAP) +
             (ranked ? utf8(OfficeNames::CLICK_MAP_RANKED_SUFFIX) : std::string()) +
             utf8(OfficeNames::CLICK_MAP_TYPE);
    e.width = e.height = CLICK_MAP_SIZE;
    e.painter = [ranked](ruv::graphics::Pixmap& p) {
        p.setBlending(ruv::graphics::Pixmap::Blending::None);
        paintObject(p, ranked ? R::DESK_RANKED : R::DESK, gamemenu::PROFILE_COLOR);
        paintObject(p, ranked ? R::HALL_OF_FAME_DOOR_RANKED : R::HALL_OF_FAME_DOOR, gamemenu::HALLOFFAME_COLOR);
        paintObject(p, ranked ? R::ENCYCLOPEDIA_RANKED : R::ENCYCLOPEDIA, gamemenu::ENCYCLOPEDIA_COLOR);
        paintObject(p, ranked ? R::STATISTICS_RANKED : R::STATISTICS, gamemenu::STATISTICS_COLOR);
        paintObject(p, ranked ? R::WALL_OF_GAMES_RANKED : R::WALL_OF_GAMES, gamemenu::WALL_OF_GAMES_COLOR);
    };
    m.add(std::move(e));
}

void describeOffice(AssetManifest& m) {
    region(m, OFFICE_ATLAS, OfficeNames::OFFICE, 500, 500, true, officePicture(false));
    region(m, OFFICE_ATLAS, OfficeNames::OFFICE_RANKED, 500, 500, true, officePicture(true));
    // The desk stands over the office; the other objects show lit up while pressed.
    for (const auto* row : OfficeImageDefinition::values()) {
        const std::string asset = utf8(row->getAssetName());
        const bool plainDesk = asset.find("desk") != std::string::npos && !asset.ends_with("_pressed");
        PictureSource p;
        if (!plainDesk) p.layers.push_back(faded(draw(Shape::Disc, palettes::GOLD), 0.5f));
        addObject(p, asset, at(0, 0, 1, 1, 0.04f));
        region(m, OFFICE_ATLAS, row->getAssetName(), row->getWidth() / 2, row->getHeight() / 2, std::move(p));
    }
    {
        AtlasRegionEntry e;
        e.atlas = OFFICE_ATLAS;
        e.name = utf8(OfficeNames::VIGNETTING);
        e.width = e.height = 64;
        e.splits = Insets{24, 24, 24, 24};
        e.source = picture({draw(Shape::Vignette, Palette{0, 0x000000ffu, 0, 0})});
        m.add(std::move(e));
    }
    region(m, OFFICE_ATLAS, OfficeNames::HELP_BUTTON_UNPRESSED, 70, 70,
           picture({draw(Shape::Disc, palettes::GOLD), emoji("❓", at(0, 0, 1, 1, 0.2f))}));
    region(m, OFFICE_ATLAS, OfficeNames::HELP_BUTTON_PRESSED, 70, 70,
           picture({draw(Shape::Disc, palettes::GOLD, 1), emoji("❓", at(0, 0.04f, 1, 1, 0.2f))}));
    // Two rows share a picture; each picture once, at its first row's size.
    std::vector<std::string> bubbles;
    for (const auto* row : HelpBubbleDefinition::values()) {
        const std::string name = utf8(row->getAsset());
        if (std::find(bubbles.begin(), bubbles.end(), name) != bubbles.end()) continue;
        bubbles.push_back(name);
        region(m, OFFICE_ATLAS, row->getAsset(), row->getWidth(), row->getHeight(), picture({draw(Shape::Bubble, palettes::PAPER)}));
    }
    describeClickMap(m, false);
    describeClickMap(m, true);
    speech(m, local(OFFICE_FOLDER, OfficeNames::INTRO_SPEECH),
           {"Vítej v detektivní kanceláři.", "Vitaj v detektívnej kancelárii.", "Willkommen im Detektivbüro."});

    // The wall of games draws from the office's atlas.
    region(m, OFFICE_ATLAS, OfficeNames::WALL_OF_GAMES_BACKGROUND, 450, 219, picture({draw(Shape::Board, palettes::WOOD)}));
    {
        AtlasRegionEntry e;
        e.atlas = OFFICE_ATLAS;
        e.name = utf8(OfficeNames::WALL_OF_GAMES_PROGRESSBAR_BACKGROUND);
        e.width = 48;
        e.height = 12;
        e.splits = Insets{4, 4, 4, 4};
        e.source = picture({draw(Shape::NinePatch, palettes::WOOD)});
        m.add(std::move(e));
    }
    region(m, OFFICE_ATLAS, OfficeNames::WALL_OF_GAMES_PROGRESSBAR_FOREGROUND, 48, 12, picture({draw(Shape::BarFill, palettes::GREEN)}));
    // Each game a framed picture on the wall; pressed, pushed in.
    for (const auto* icon : GameIconDefinition::values()) {
        const GameLook& look = lookOf(utf8(icon->getUnpressed()));
        region(m, OFFICE_ATLAS, icon->getUnpressed(), 96, 96,
               picture({draw(Shape::Button, look.palette), emoji(look.pictograph, at(0, 0, 1, 0.92f, 0.16f))}));
        region(m, OFFICE_ATLAS, icon->getPressed(), 96, 96,
               picture({draw(Shape::ButtonPressed, look.palette), emoji(look.pictograph, at(0, 0.06f, 1, 0.92f, 0.18f))}));
    }
}

void describeGamePages(AssetManifest& m) {
    // The rows' addresses link the objects that define them into the generator, which
    // refers to nothing else there: without them values() finds the lists empty and the
    // pack goes out without the pages (as a build without unity batches showed).
    [[maybe_unused]] const void* volatile rows[] = {&GamePageDefinition::RobberyPage,
                                                    &DifficultyOption::EASY};
    for (const auto* page : GamePageDefinition::values()) {
        const std::string folder = "screen/" + utf8(page->getGamePagePath()) + "/";
        const std::string atlas = folder + utf8(page->getGamePagePath()) + ".atlas";
        // The game's scene behind its page (stretched over the screen: drawn, no emoji to
        // blur), its pictograph on a ribbon for a title, a
        // green start button with the play sign, and the page's progress bar.
        const GameLook& look = lookOf(utf8(page->getGamePagePath()));
        // The lower part, where the difficulties' names and the progress stand in black
        // and grey, lies under a pale wash, so that they read on every game's scene.
        region(m, atlas, u"gfx/background", 256, 256, true,
               picture({draw(look.scene, look.palette, look.sceneValue), draw(Shape::Veil, palettes::PAPER, 0, at(0, 0.56f, 1, 0.44f)),
                        draw(Shape::Veil, palettes::PAPER, 0, at(0, 0.56f, 1, 0.44f))}));
        region(m, atlas, u"gfx/title", 300, 90,
               picture({draw(Shape::Ribbon, look.palette), emoji(look.pictograph, at(0.35f, 0.05f, 0.3f, 0.72f, 0.04f))}));
        const Palette white{0xffffffffu, 0x1f5e22ffu, 0xffffffffu, 0xffffffffu};
        region(m, atlas, u"gfx/startbutton", 75, 84,
               picture({draw(Shape::Button, palettes::GREEN), draw(Shape::Triangle, white, 0, at(0.2f, 0.1f, 0.6f, 0.7f))}));
        region(m, atlas, u"gfx/startbutton_pressed", 75, 84,
               picture({draw(Shape::ButtonPressed, palettes::GREEN), draw(Shape::Triangle, white, 0, at(0.2f, 0.16f, 0.6f, 0.7f))}));
        // The bar's frame is drawn over its fill: a rim around a window that shows the
        // fill, the empty trough only faintly tinted.
        region(m, atlas, u"gfx/progressbar", 300, 12,
               picture({faded(draw(Shape::Bar, look.palette), 0.3f), draw(Shape::Frame, look.palette)}));
        region(m, atlas, u"gfx/progressbar_fill", 300, 12, picture({draw(Shape::BarFill, palettes::GREEN)}));
        // The page says the game's name as its title shows it.
        speech(m, local(folder, OfficeNames::GAME_PAGE_INTRO_SOUND),
               gameTextWording(utf8(page->getGameDefinition().getMenuTextKey())));
    }
    const std::string commonAtlas = COMMON_FOLDER + "gamepage.atlas";
    region(m, commonAtlas, u"gfx/difficultyseekbar_background", 280, 20, picture({draw(Shape::Bar, palettes::WOOD)}));
    // The knob: green, yellow and red with one to three stars; the bonus one purple with a
    // gift. The page draws it 74 wide and as tall as the picture's proportions make it:
    // 74 x 50 keeps its lower edge above the chosen difficulty's name (a square knob
    // reached 13 units into it).
    for (const auto* option : DifficultyOption::values()) {
        const std::string path = utf8(option->getTexturePath());
        auto has = [&](const char* p) { return path.find(p) != std::string::npos; };
        const Palette palette = has("easy") ? palettes::GREEN : has("medium") ? palettes::GOLD : has("hard") ? palettes::RED
                                                                                   : Palette{0x8e44adff, 0x3d1a4fff, 0xe8d0f0ff, 0xffd54fff};
        PictureSource knob = picture({draw(Shape::Knob, palette, 0, at(0, 0, 1, 1, 0.02f))});
        const int stars = has("easy") ? 1 : has("medium") ? 2 : has("hard") ? 3 : 0;
        for (int i = 0; i < stars; ++i) {
            const float w = 0.14f, x = 0.5f - w * static_cast<float>(stars) / 2 + w * static_cast<float>(i);
            knob.layers.push_back(draw(Shape::Star, palettes::GOLD, 0, at(x, 0.5f, w, 0.2f)));
        }
        if (stars == 0) knob.layers.push_back(emoji("🎁", at(0.35f, 0.42f, 0.3f, 0.4f)));
        region(m, commonAtlas, option->getTexturePath(), 74, 50, std::move(knob));
    }
    // Moving between the page's steps: the harp runs up to a later step, down to an
    // earlier one, from the step's own note.
    for (const char16_t* step : OfficeNames::STEP_SOUNDS) {
        const std::string name = utf8(step);  // "sfx/step_<from>_<to>.mp3"
        const size_t mark = name.find("step_") + 5;
        const int from = name[mark] - '0', to = name[mark + 2] - '0';
        const int base = 60 + 4 * std::min(from, to);
        std::vector<int32_t> run = {base, base + 4, base + 7, base + 12};
        if (to < from) std::reverse(run.begin(), run.end());
        m.add(instrumentSound(local(COMMON_FOLDER, step), 46, run, 0.3f));
    }
}

void describeOfficeTexts(AssetManifest& m) {
    struct Text {
        const char* key;
        PerLanguage wording;
        std::vector<std::string> arguments;
    };
    const std::string bundle = "text/application/application";
    for (const Text& t : {Text{"office_help_trophies", {"Síň slávy", "Sieň slávy", "Ruhmeshalle"}, {}},
                          Text{"game_status_new", {"Nová hra!", "Nová hra!", "Neues Spiel!"}, {}},
                          Text{"gamedifficulty_bonus_locked_title",
                               {"Bonus je zamčený", "Bonus je zamknutý", "Der Bonus ist gesperrt"},
                               {}},
                          Text{"gamedifficulty_bonus_locked_description",
                               {"Bonus odemkneš deseti hrami na tři hvězdy v obtížnosti těžká ve hře ",
                                "Bonus odomkneš desiatimi hrami na tri hviezdy v obtiažnosti ťažká v hre ",
                                "Den Bonus öffnen zehn Spiele mit drei Sternen auf der Stufe schwer im Spiel "},
                               {}},
                          Text{"gamedifficulty_bonus_locked_current",
                               {"Zatím máš: {0}", "Zatiaľ máš: {0}", "Bisher geschafft: {0}"},
                               {"4"}}}) {
        TextKeyEntry e;
        e.bundle = bundle;
        e.key = t.key;
        e.wording = t.wording;
        e.sampleArguments = t.arguments;
        m.add(std::move(e));
    }
}

void describeAbout(AssetManifest& m) {
    const std::string folder = "screen/about/";
    const std::string atlas = folder + "about.atlas";
    // The product's logo is larger than its place (drawn 150 x 60); the icons are not.
    // The product's emblem (the detective with the magnifier), the studio's and the
    // partner's emblems, and the contact icons.
    region(m, atlas, u"gfx/velmoria", 300, 120,
           picture({draw(Shape::Panel, palettes::NIGHT), emoji("🕵️", at(0.08f, 0, 0.42f, 1, 0.08f)),
                    emoji("🔍", at(0.5f, 0, 0.42f, 1, 0.14f))}));
    region(m, atlas, u"gfx/logo_pelnor", 200, 60,
           picture({draw(Shape::Panel, palettes::STATS), emoji("🎨", at(0.1f, 0, 0.3f, 1, 0.08f)), emoji("🎮", at(0.6f, 0, 0.3f, 1, 0.08f))}));
    region(m, atlas, u"gfx/cef_logo", 180, 45,
           picture({draw(Shape::Panel, palettes::GREEN), emoji("🤝", at(0.35f, 0, 0.3f, 1, 0.04f))}));
    for (const char16_t* icon : OfficeNames::SOCIAL_ICONS) {
        const std::string name = ruv::String(icon).toUtf8();
        const char* pictograph = name.find("mail") != std::string::npos ? "✉️" : name.find("twitter") != std::string::npos ? "🐦" : "👍";
        region(m, atlas, icon, 30, 30, picture({draw(Shape::Disc, palettes::BLUE), emoji(pictograph, at(0, 0, 1, 1, 0.18f))}));
    }
    struct Text {
        const char* key;
        PerLanguage wording;
    };
    const Text texts[] = {
        {"about_info_1", {"Velmoria je detektivní hra pro školáky.", "Velmoria je detektívna hra pre školákov.",
                          "Velmoria ist ein Detektivspiel für Schulkinder."}},
        {"about_info_2", {"Hru vytvořil tým studia Pelnor.", "Hru vytvoril tím štúdia Pelnor.",
                          "Das Spiel hat das Team von Pelnor gemacht."}},
        {"about_info_3", {"Pomáhá dětem se specifickými poruchami učení.",
                          "Pomáha deťom so špecifickými poruchami učenia.",
                          "Es hilft Kindern mit Lernstörungen."}},
        {"about_info_4", {"Více najdete na našem webu:", "Viac nájdete na našom webe:", "Mehr auf unserer Webseite:"}},
        {"paragraph_1", {"Autoři", "Autori", "Autoren"}},
        {"psychological_concept", {"Psychologický koncept", "Psychologický koncept", "Psychologisches Konzept"}},
        {"psychological_concept_details", {"Tým psychologů", "Tím psychológov", "Ein Team von Psychologen"}},
        {"developers", {"Vývojáři", "Vývojári", "Entwickler"}},
        {"developers_details_1", {"Programátoři studia", "Programátori štúdia", "Programmierer des Studios"}},
        {"developers_details_2", {"Testeři", "Testeri", "Tester"}},
        {"developers_details_3", {"Zvukaři", "Zvukári", "Tontechniker"}},
        {"game_concept", {"Herní koncept", "Herný koncept", "Spielkonzept"}},
        {"game_concept_details", {"Herní designéři", "Herní dizajnéri", "Spieldesigner"}},
        {"illustrators", {"Ilustrátoři", "Ilustrátori", "Illustratoren"}},
        {"illustrators_details", {"Výtvarníci studia", "Výtvarníci štúdia", "Zeichner des Studios"}},
        {"paragraph_2", {"Poděkování", "Poďakovanie", "Dank"}},
        {"paragraph_2_details", {"Děkujeme všem dětem, které hru zkoušely.",
                                 "Ďakujeme všetkým deťom, ktoré hru skúšali.",
                                 "Wir danken allen Kindern, die das Spiel getestet haben."}},
        {"paragraph_3", {"Otevřený kód", "Otvorený kód", "Offener Quellcode"}},
        {"paragraph_3_details_1_1", {"Zdrojový kód hry najdete zde:", "Zdrojový kód hry nájdete tu:",
                                     "Den Quellcode finden Sie hier:"}},
        {"paragraph_3_details_1_2", {"Můžete ho volně číst a upravovat.", "Môžete ho voľne čítať a upravovať.",
                                     "Sie dürfen ihn lesen und ändern."}},
        {"paragraph_3_details_2", {"Hra používá tyto knihovny:", "Hra používa tieto knižnice:",
                                   "Das Spiel nutzt diese Bibliotheken:"}},
        {"paragraph_3_details_2_2", {"Seznam knihoven", "Zoznam knižníc", "Liste der Bibliotheken"}},
        {"paragraph_3_details_3_1", {"Jak chráníme osobní údaje:", "Ako chránime osobné údaje:",
                                     "Wie wir persönliche Daten schützen:"}},
        {"paragraph_3_details_3_2", {"Zásady ochrany osobních údajů", "Zásady ochrany osobných údajov",
                                     "Datenschutzerklärung"}},
        {"paragraph_4", {"Kontakt", "Kontakt", "Kontakt"}},
        {"paragraph_4_details", {"Napište nám nebo nás sledujte:", "Napíšte nám alebo nás sledujte:",
                                 "Schreiben Sie uns oder folgen Sie uns:"}},
    };
    for (const Text& t : texts) {
        TextKeyEntry e;
        e.bundle = "text/" + folder + "about";
        e.key = t.key;
        e.wording = t.wording;
        m.add(std::move(e));
    }
}

}  // namespace

void registerOfficeManifests(ManifestRegistry& registry) {
    registry.add("office", &describeOffice);
    registry.add("gamepages", &describeGamePages);
    registry.add("officetexts", &describeOfficeTexts);
    registry.add("about", &describeAbout);
}

}  // namespace velmoria::screens
