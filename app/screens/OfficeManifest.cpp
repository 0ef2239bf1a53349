// The assets of the office, the wall of games, the game pages and the about screen,
// named with the screens' own tables and constants.
//
// This source compiles on its own (the using-directive below keeps the unity batches
// from merging it), so the runtime objects of the screens never carry references to
// the manifest library.
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/manifest/AssetManifest.h"
#include "app/screens/OfficeModule.h"
#include "app/screens/screen/about/AboutScreen.h"
#include "app/screens/screen/gamemenu/ClickMap.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/shell/Utility.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <string>

using namespace velmoria::manifest;

namespace velmoria::screens {

namespace {

using gamemenu::GamePageGroup;
using gamemenu::GamePageScreen;
using gamemenu::OfficeMenuScreen;
using gamemenu::WallOfGames;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

const std::string OFFICE_FOLDER = "screen/officemenu/";
const std::string OFFICE_ATLAS = OFFICE_FOLDER + "officemenu.atlas";
const std::string COMMON_FOLDER = "screen/gamepage/";

// The screen's file name of a local asset ("sfx/intro.mp3" in its folder).
std::string local(const std::string& folder, const ruv::String& name) {
    return folder + utf8(shell::Utility::transformLocalAssetsPath(name));
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            bool opaque = false) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.opaque = opaque;
    m.add(std::move(e));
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

void paintObject(ruv::graphics::Pixmap& p, const OfficeMenuScreen::OfficeImageDefinition& row, uint32_t colour) {
    const int32_t w = p.getWidth(), h = p.getHeight();
    const int32_t x0 = row.getPosX() * w / 1000, x1 = (row.getPosX() + row.getWidth()) * w / 1000;
    const int32_t y0 = row.getPosY() * h / 1000, y1 = (row.getPosY() + row.getHeight()) * h / 1000;
    p.setColor(static_cast<int32_t>(colour));
    p.fillRectangle(x0, h - y1, x1 - x0, y1 - y0);
}

void describeClickMap(AssetManifest& m, bool ranked) {
    using R = OfficeMenuScreen::OfficeImageDefinition;
    TextureEntry e;
    e.home = AssetHome::Pack;
    e.path = OFFICE_FOLDER + utf8(OfficeMenuScreen::CLICK_MAP) +
             (ranked ? utf8(OfficeMenuScreen::CLICK_MAP_RANKED_SUFFIX) : std::string()) +
             utf8(OfficeMenuScreen::CLICK_MAP_TYPE);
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
    region(m, OFFICE_ATLAS, OfficeMenuScreen::OFFICE, 500, 500, true);
    region(m, OFFICE_ATLAS, OfficeMenuScreen::OFFICE_RANKED, 500, 500, true);
    for (const auto* row : OfficeMenuScreen::OfficeImageDefinition::values())
        region(m, OFFICE_ATLAS, row->getAssetName(), row->getWidth() / 2, row->getHeight() / 2);
    {
        AtlasRegionEntry e;
        e.atlas = OFFICE_ATLAS;
        e.name = utf8(OfficeMenuScreen::VIGNETTING);
        e.width = e.height = 64;
        e.splits = Insets{24, 24, 24, 24};
        m.add(std::move(e));
    }
    region(m, OFFICE_ATLAS, OfficeMenuScreen::HELP_BUTTON_UNPRESSED, 70, 70);
    region(m, OFFICE_ATLAS, OfficeMenuScreen::HELP_BUTTON_PRESSED, 70, 70);
    // Two rows share a picture; each picture once, at its first row's size.
    std::vector<std::string> bubbles;
    for (const auto* row : OfficeMenuScreen::HelpBubbleDefinition::values()) {
        const std::string name = utf8(row->getAsset());
        if (std::find(bubbles.begin(), bubbles.end(), name) != bubbles.end()) continue;
        bubbles.push_back(name);
        region(m, OFFICE_ATLAS, row->getAsset(), row->getWidth(), row->getHeight());
    }
    describeClickMap(m, false);
    describeClickMap(m, true);
    speech(m, local(OFFICE_FOLDER, OfficeMenuScreen::INTRO_SPEECH),
           {"Vítej v detektivní kanceláři.", "Vitaj v detektívnej kancelárii.", "Willkommen im Detektivbüro."});

    // The wall of games draws from the office's atlas.
    region(m, OFFICE_ATLAS, WallOfGames::BACKGROUND, 450, 219);
    {
        AtlasRegionEntry e;
        e.atlas = OFFICE_ATLAS;
        e.name = utf8(WallOfGames::PROGRESSBAR_BACKGROUND);
        e.width = 48;
        e.height = 12;
        e.splits = Insets{4, 4, 4, 4};
        m.add(std::move(e));
    }
    region(m, OFFICE_ATLAS, WallOfGames::PROGRESSBAR_FOREGROUND, 48, 12);
    for (const auto* icon : WallOfGames::GameIconDefinition::values()) {
        region(m, OFFICE_ATLAS, icon->getUnpressed(), 96, 96);
        region(m, OFFICE_ATLAS, icon->getPressed(), 96, 96);
    }
}

void describeGamePages(AssetManifest& m) {
    // The rows' addresses link the objects that define them into the generator, which
    // refers to nothing else there: without them values() finds the lists empty and the
    // pack goes out without the pages (as a build without unity batches showed).
    [[maybe_unused]] const void* volatile rows[] = {&GamePageScreen::GamePageDefinition::RobberyPage,
                                                    &GamePageGroup::DifficultyOption::EASY};
    for (const auto* page : GamePageScreen::GamePageDefinition::values()) {
        const std::string folder = "screen/" + utf8(page->getGamePagePath()) + "/";
        const std::string atlas = folder + utf8(page->getGamePagePath()) + ".atlas";
        region(m, atlas, u"gfx/background", 256, 256, true);
        region(m, atlas, u"gfx/title", 300, 90);
        region(m, atlas, u"gfx/startbutton", 75, 84);
        region(m, atlas, u"gfx/startbutton_pressed", 75, 84);
        region(m, atlas, u"gfx/progressbar", 300, 12);
        region(m, atlas, u"gfx/progressbar_fill", 300, 12);
        speech(m, local(folder, GamePageScreen::INTRO_SOUND),
               {"Hra " + page->getGamePagePath().toUtf8(), "Hra " + page->getGamePagePath().toUtf8(),
                "Spiel " + page->getGamePagePath().toUtf8()});
    }
    const std::string commonAtlas = COMMON_FOLDER + "gamepage.atlas";
    region(m, commonAtlas, u"gfx/difficultyseekbar_background", 280, 20);
    for (const auto* option : GamePageGroup::DifficultyOption::values())
        region(m, commonAtlas, option->getTexturePath(), 74, 74);
    // Moving between the page's steps: the harp runs up to a later step, down to an
    // earlier one, from the step's own note.
    for (const char16_t* step : GamePageScreen::GamePageCommonAssetManager::STEP_SOUNDS) {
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
                               {"Zbývá her: {0}", "Zostáva hier: {0}", "Noch zu spielen: {0}"},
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
    region(m, atlas, u"gfx/velmoria", 300, 120);
    region(m, atlas, u"gfx/logo_pelnor", 200, 60);
    region(m, atlas, u"gfx/cef_logo", 180, 45);
    for (const char16_t* icon : about::AboutScreen::SOCIAL_ICONS) region(m, atlas, icon, 30, 30);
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
