#include "games/on_the_trail/OnTheTrailModule.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"
#include "games/on_the_trail/OnTheTrailGame.h"
#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/figures/Figure.h"
#include "games/on_the_trail/figures/TextureDefinition.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapData.h"
#include "games/on_the_trail/map/data/MapLayer.h"
#include "games/on_the_trail/menu/MenuType.h"

#include <memory>
#include <string>
#include <vector>

namespace velmoria::games::on_the_trail {

namespace {

using namespace velmoria::manifest;
using model::definitions::GameDifficulty;

const std::string HOME = "game/onthetrail/";
constexpr uint32_t GROUND = 0xd9d2bcffu, STREET = 0x8c8c8cffu;
constexpr int32_t STREET_RADIUS = 6;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// A pack asset as the screen opens it: the game folder and the path with "/" as ".".
std::string flat(const ruv::String& path) {
    std::string p = utf8(path);
    for (char& c : p)
        if (c == '/') c = '.';
    return HOME + p;
}

// Every street of a city as a polyline in map units (circle streets along their arc),
// read with the game's own loader.
using Polyline = std::vector<ruv::math::Vector2>;
std::shared_ptr<const std::vector<Polyline>> streetsOf(const GameDifficulty* difficulty) {
    controller::MapController map;
    map.setMapData(difficulty, 1.0f);
    auto out = std::make_shared<std::vector<Polyline>>();
    for (int32_t id : map.getOrder()) {
        const controller::Crossroad& c = map.getCrossRoads().at(id);
        for (const auto& [d, nid] : c.getNeighbors()) {
            if (nid < id) continue;
            const controller::Crossroad& o = map.getCrossRoads().at(nid);
            Polyline line;
            const auto circle = map.getCircles().find(c.getCID());
            if (controller::isCircle(d) && circle != map.getCircles().end()) {
                const controller::Circle& k = circle->second;
                CircleArc arc({k.getCenterX(), k.getCenterY()}, k.getRX(), k.getRY(), c.getCenter(), o.getCenter(), d);
                for (int32_t s = 0; s <= 32; ++s) line.push_back(arc.pointAt(static_cast<float>(s) / 32.0f));
            } else {
                line = {c.getCenter(), o.getCenter()};
            }
            out->push_back(std::move(line));
        }
    }
    return out;
}

// Tile (column j, row i; row 0 at the bottom) of a map drawn at its image size, cells
// one pixel closer than the images.
void paintTile(ruv::graphics::Pixmap& p, const std::vector<Polyline>& streets, int32_t j, int32_t i, int32_t size) {
    const float cell = static_cast<float>(size - 1);
    const float x0 = static_cast<float>(j) * cell, y0 = static_cast<float>(i) * cell;
    p.setColor(static_cast<int32_t>(GROUND));
    p.fill();
    p.setColor(static_cast<int32_t>(STREET));
    const float margin = STREET_RADIUS + 1;
    for (const Polyline& line : streets)
        for (size_t k = 1; k < line.size(); ++k) {
            const ruv::math::Vector2 a = line[k - 1], b = line[k];
            if (std::max(a.x, b.x) < x0 - margin || std::min(a.x, b.x) > x0 + cell + margin ||
                std::max(a.y, b.y) < y0 - margin || std::min(a.y, b.y) > y0 + cell + margin)
                continue;
            const int32_t n = std::max(1, static_cast<int32_t>(a.dst(b) / 2));
            for (int32_t s = 0; s <= n; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(n);
                const float x = a.x + (b.x - a.x) * t - x0, y = a.y + (b.y - a.y) * t - y0;
                p.fillCircle(static_cast<int32_t>(x), size - 1 - static_cast<int32_t>(y), STREET_RADIUS);
            }
        }
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            uint32_t colour, int32_t frames = 0) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.frames = frames;
    m.add(std::move(e));
}

void describe(AssetManifest& m) {
    const TextureDefinition& sd = TextureDefinition::SD;
    const std::string screen = HOME + "onthetrail.atlas";
    // Figures: sheets of rows x columns frames of the figure's size.
    for (const Figure::FigureType* type : Figure::FigureType::values()) {
        const auto size = type == &Figure::FigureType::ROBBER ? sd.getRobberSize() : sd.getDetectiveSize();
        region(m, screen, type->getTexturePath(), static_cast<int32_t>(size.width) * type->getColumn(),
               static_cast<int32_t>(size.height) * type->getRow(),
               type == &Figure::FigureType::ROBBER ? 0x303030ffu : 0x2a4a8affu);
    }
    region(m, screen, u"gfx/footstep_left", static_cast<int32_t>(sd.getStepL().width),
           static_cast<int32_t>(sd.getStepL().height), 0x4a3020ffu);
    region(m, screen, u"gfx/footstep_right", static_cast<int32_t>(sd.getStepR().width),
           static_cast<int32_t>(sd.getStepR().height), 0x4a3020ffu);
    region(m, screen, u"gfx/vignetting", 256, 256, 0x00000030u);
    region(m, screen, u"gfx/menu_background", 88, 250, 0x6b5a43ffu);
    region(m, screen, u"gfx/help", 96, 96, 0xe8e0c8ffu);
    region(m, screen, u"gfx/keyboard", 144, 144, 0x3a3a3affu);
    std::vector<ruv::String> buttons;
    for (const menu::MenuType* type : menu::MenuType::values())
        for (const char16_t* name : type->getButtonsTexture())
            buttons.push_back(type == &menu::MenuType::BONUS ? ruv::String(u"gfx/buttons/") + name : ruv::String(name));
    std::sort(buttons.begin(), buttons.end(), [](const ruv::String& a, const ruv::String& b) { return a.view() < b.view(); });
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    for (const ruv::String& b : buttons) {
        region(m, screen, b, 64, 64, 0xc8b48cffu);
        region(m, screen, b + u"_press", 64, 64, 0x9c8a66ffu);
    }

    // The map tiles per difficulty atlas: TUTORIAL and EASY the EASY city, MEDIUM the
    // MEDIUM one (BONUS reads them from there), HARD its own.
    const int32_t tile = sd.getMapTileSize();
    const struct {
        const char* atlas;
        const GameDifficulty* difficulty;
    } atlases[] = {{"tutorial", &GameDifficulty::TUTORIAL},
                   {"easy", &GameDifficulty::EASY},
                   {"medium", &GameDifficulty::MEDIUM},
                   {"hard", &GameDifficulty::HARD}};
    for (const auto& a : atlases) {
        auto streets = streetsOf(a.difficulty);
        const int32_t n = data::MapLayer::tileCount(a.difficulty);
        const ruv::String letter(data::MapData::getPathDifficulty(a.difficulty));
        for (int32_t j = 0; j < n; ++j)
            for (int32_t i = 0; i < n; ++i) {
                AtlasRegionEntry e;
                e.atlas = HOME + a.atlas + ".atlas";
                e.name = "gfx/maps/map" + utf8(letter) + "c" + std::to_string(j) + "r" + std::to_string(i);
                e.width = e.height = tile;
                e.opaque = true;
                e.painter = [streets, j, i, tile](ruv::graphics::Pixmap& p) { paintTile(p, *streets, j, i, tile); };
                m.add(std::move(e));
            }
    }
    // BONUS has an atlas of its own too; its tiles come from MEDIUM's.
    region(m, HOME + "bonus.atlas", u"gfx/bonus", 8, 8, 0xffffffffu);

    // The preloader's speech and animation.
    addPreloaderSpeech(m, "onthetrail", "help",
                       {"Jdi po stopách zloděje.", "Choď po stopách zlodeja.", "Folge den Spuren des Diebes."});
    region(m, "_preloader/onthetrail/onthetrail.atlas", OnTheTrailGame::PRELOADER_ANIM_IMAGE, 96, 96, 0x8c6b3affu,
           OnTheTrailGame::PRELOADER_ANIM_FRAMES);

    // The detective's steps are heavy shoes, the thief's quick light ones.
    for (const char16_t* s : OnTheTrailGame::soundAssetNames()) {
        const std::string path = flat(s);
        const std::string name = soundName(path);
        if (name == "detectiv_footsteps_long") m.add(synthSound(path, "steps_wood", 0.3f, -3));
        else if (name == "detectiv_footsteps_short") m.add(synthSound(path, "steps_wood", 0.3f, -1));
        else if (name == "thief_footsteps_long") m.add(synthSound(path, "steps_heels", 0.3f, -2));
        else if (name == "thief_footsteps_short") m.add(synthSound(path, "running", 0.3f, 1));
        else if (name == "handcuffs") m.add(synthSound(path, "handcuffs", 0.3f));
        else noSoundSource(path);
    }
    {
        SoundEntry e = synthSound(flat(OnTheTrailGame::CITY_ATMO), "city", 8, 1);
        e.kind = SoundKind::Loop;
        m.add(std::move(e));
    }
    {
        SoundEntry e;
        e.path = flat(OnTheTrailGame::RULE_SOUND);
        e.kind = SoundKind::Speech;
        e.text = {"Čísla ukazují směr.", "Čísla ukazujú smer.", "Die Zahlen zeigen die Richtung."};
        m.add(std::move(e));
    }
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (int32_t stars = 0; stars <= 3; ++stars) {
        const auto* row = OnTheTrailGame::getResult(OnTheTrailGame::GameResult::getGameResultForStartCount(stars));
        SoundEntry e;
        e.path = flat(row->soundName);
        e.kind = SoundKind::Speech;
        e.text = results[stars];
        m.add(std::move(e));
    }

    const std::string bundle = "text/" + HOME + "onthetrail";
    auto text = [&](const char16_t* key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{bundle, utf8(key), std::move(wording), std::move(args)});
    };
    for (int32_t stars = 0; stars <= 3; ++stars)
        text(OnTheTrailGame::getResult(OnTheTrailGame::GameResult::getGameResultForStartCount(stars))->textKey,
             results[stars]);
    text(OnTheTrailGame::FINISH_TEXT_KEY, {"Hotovo", "Hotovo", "Fertig"});
    text(OnTheTrailGame::SUMMARY_TEXT_KEY, {"Body: {0} z {1}", "Body: {0} z {1}", "Punkte: {0} von {1}"}, {"7", "10"});
    // The preloader reads the application's texts.
    m.add(TextKeyEntry{utf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE),
                       utf8(OnTheTrailGame::PRELOADER_TEXT_KEY),
                       {"Sleduj zloděje a pak jdi po jeho stopách.", "Sleduj zlodeja a potom choď po jeho stopách.",
                        "Beobachte den Dieb und folge dann seinen Spuren."},
                       {}});
    text(OnTheTrailGame::RULE_TEXT_KEY,
         {"Čísla na klávesnici ukazují směr: 8 nahoru, 2 dolů, 4 vlevo, 6 vpravo.",
          "Čísla na klávesnici ukazujú smer: 8 hore, 2 dole, 4 vľavo, 6 vpravo.",
          "Die Ziffern zeigen die Richtung: 8 hoch, 2 runter, 4 links, 6 rechts."});
    text(OnTheTrailGame::RULE_BUTTON_TEXT_KEY, {"Rozumím", "Rozumiem", "Verstanden"});
}

}  // namespace

void registerOnTheTrailManifests(ManifestRegistry& registry) { registry.add("on the trail", &describe); }

}  // namespace velmoria::games::on_the_trail
