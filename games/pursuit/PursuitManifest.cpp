#include "games/pursuit/PursuitModule.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "games/pursuit/PursuitGame.h"
#include "games/pursuit/action/VehicleMoveAction.h"
#include "games/pursuit/helper/PursuitHelpers.h"
#include "games/pursuit/model/Maps.h"

#include <cmath>

namespace velmoria::games::pursuit {

namespace {

using namespace velmoria::manifest;

const std::string BASE = "game/pursuit/";
// Square pictures whose side every grid size (3, 4, 5 columns) divides.
constexpr int32_t MAP_SIDE = 300;
constexpr uint32_t ROAD_COLOUR = 0x505050ffu;
// Wide enough to read back on a small test screen.
constexpr int32_t ROAD_RADIUS = 7, CORNER = 30;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// Pixel of a unit point (y up in the map, rows down in the picture).
int32_t column(float x) { return static_cast<int32_t>(std::lround(x * static_cast<float>(MAP_SIDE - 1))); }
int32_t row(float y) { return MAP_SIDE - 1 - static_cast<int32_t>(std::lround(y * static_cast<float>(MAP_SIDE - 1))); }

// A field tinted per map with a block of streets and a coloured mark in each corner
// (so a turned piece shows), the route's road along its spline (ending at the
// next-to-last checkpoint) and a dark mark where the flag stands.
void paintMap(ruv::graphics::Pixmap& p, const Maps& map) {
    const int32_t n = map.ordinal();
    p.setColor(static_cast<int32_t>(0x90c080ffu + (static_cast<uint32_t>(n * 9) << 24) + (static_cast<uint32_t>(n * 5) << 8)));
    p.fill();
    p.setColor(static_cast<int32_t>(0xd8d0c0ffu));
    for (int32_t s = 30; s < MAP_SIDE; s += 60) {
        p.fillRectangle(s, 0, 4, MAP_SIDE);
        p.fillRectangle(0, s, MAP_SIDE, 4);
    }
    const uint32_t corners[] = {0xc03030ffu, 0x3030c0ffu, 0xe0c020ffu, 0x30a0a0ffu};
    const int32_t at[][2] = {{0, 0}, {MAP_SIDE - CORNER, 0}, {0, MAP_SIDE - CORNER}, {MAP_SIDE - CORNER, MAP_SIDE - CORNER}};
    for (int i = 0; i < 4; ++i) {
        p.setColor(static_cast<int32_t>(corners[i]));
        p.fillRectangle(at[i][0], at[i][1], CORNER, CORNER);
    }
    auto points = PursuitPositionDefinition::getPointsWithRotation(map.getPursuitPositionDefinition(), 0);
    RouteSpline spline(std::move(points));
    p.setColor(static_cast<int32_t>(ROAD_COLOUR));
    ruv::math::Vector2 v;
    constexpr int32_t SAMPLES = 400;
    for (int32_t i = 0; i <= SAMPLES; ++i) {
        spline.valueAt(v, static_cast<float>(i) / SAMPLES);
        p.fillCircle(column(v.x), row(v.y), ROAD_RADIUS);
    }
    p.setColor(static_cast<int32_t>(0x101010ffu));
    p.fillCircle(column(map.getEndPointCoords().x), row(map.getEndPointCoords().y), 3);
}

// A vehicle facing up: a body with a light front at the top.
void paintVehicle(ruv::graphics::Pixmap& p, uint32_t body) {
    p.setColor(static_cast<int32_t>(body));
    p.fill();
    p.setColor(static_cast<int32_t>(0xffff80ffu));
    p.fillRectangle(0, 0, p.getWidth(), p.getHeight() / 6 + 1);
}

// A flag on a pole whose black foot dot lies at (0.295, 0.129) of its size.
void paintFlag(ruv::graphics::Pixmap& p) {
    const int32_t w = p.getWidth(), h = p.getHeight();
    const int32_t dotX = static_cast<int32_t>(std::lround(w * TextureHelper::FLAG_BLACK_DOT_X));
    const int32_t dotY = h - 1 - static_cast<int32_t>(std::lround(h * TextureHelper::FLAG_BLACK_DOT_Y));
    p.setColor(static_cast<int32_t>(0x604020ffu));
    p.fillRectangle(dotX - 1, 2, 3, dotY);
    p.setColor(static_cast<int32_t>(0xe02020ffu));
    p.fillRectangle(dotX + 2, 2, w / 2, h / 3);
    p.setColor(static_cast<int32_t>(0x000000ffu));
    p.fillCircle(dotX, dotY, 3);
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            std::optional<uint32_t> colour, Painter painter = {}, bool opaque = false) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.painter = std::move(painter);
    e.opaque = opaque;
    m.add(std::move(e));
}

void describe(AssetManifest& m) {
    const std::string screenAtlas = BASE + "pursuit.atlas";
    region(m, screenAtlas, TextureHelper::getFinishFlagTextureName(), 75, 60, std::nullopt, paintFlag);
    region(m, screenAtlas, PursuitGame::EMPTY_PUZZLE, 60, 60, 0xe8e0d0ffu);
    const uint32_t bodies[] = {0x2040c0ffu, 0xc02020ffu, 0x208040ffu, 0xf0f0f0ffu};
    for (const VehicleType* type : VehicleType::values()) {
        const uint32_t body = bodies[type->ordinal()];
        region(m, screenAtlas, type->getTextureName(), static_cast<int32_t>(type->getVehicleSize().x),
               static_cast<int32_t>(type->getVehicleSize().y), std::nullopt,
               [body](ruv::graphics::Pixmap& p) { paintVehicle(p, body); });
    }
    for (const char* difficulty : {"tutorial", "easy", "medium", "hard", "bonus"})
        region(m, BASE + difficulty + ".atlas", TextureHelper::getBgTexturePath(), 256, 128, 0x3a5a40ffu, {}, true);

    for (const Maps* map : Maps::values()) {
        TextureEntry e;
        e.home = AssetHome::Pack;
        e.path = BASE + utf8(TextureHelper::getMapRegionName(*map));
        e.width = e.height = MAP_SIDE;
        e.painter = [map](ruv::graphics::Pixmap& p) { paintMap(p, *map); };
        m.add(std::move(e));
    }

    // Sounds of the screen (local names: folders become dots); engines loop.
    auto local = [](const ruv::String& name) { return BASE + utf8(name.replace(u'/', u'.')); };
    // The vehicles' engines loop; the lift hums, a piece turns with a ratchet, a switch clicks.
    const std::map<std::string, const char*> engines{
        {"car", "engine_car"}, {"train", "train"}, {"boat", "engine_boat"}, {"motorcycle", "engine_motorcycle"}};
    const std::map<std::string, const char*> effects{{"lift", "lift"}, {"rotate", "ratchet"}, {"switch", "switch"}};
    for (const char16_t* const* s = PursuitGame::soundsToLoad(); *s; ++s) {
        const std::string path = local(*s);
        const std::string name = soundName(path);
        if (const auto it = engines.find(name); it != engines.end()) {
            SoundEntry e = synthSound(path, it->second, 4);
            e.kind = SoundKind::Loop;
            m.add(std::move(e));
        } else if (const auto fx = effects.find(name); fx != effects.end()) {
            m.add(synthSound(path, fx->second, 0.3f, name == "rotate" ? 2 : 0));
        } else {
            noSoundSource(path);
        }
    }
    const PerLanguage results[] = {{"Zloděj ujel.", "Zlodej ušiel.", "Der Dieb ist entkommen."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně, máme ho!", "Výborne, máme ho!", "Ausgezeichnet, wir haben ihn!"}};
    for (size_t i = 0; i < 4; ++i) {
        SoundEntry e;
        e.path = local(PursuitGame::RESULT_MAPPINGS[i].soundName);
        e.kind = SoundKind::Speech;
        e.text = results[i];
        m.add(std::move(e));
    }

    const std::string bundle = "text/" + BASE + "pursuit";
    auto text = [&](const std::string& b, const char16_t* key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{b, utf8(key), std::move(wording), std::move(args)});
    };
    for (size_t i = 0; i < 4; ++i) text(bundle, PursuitGame::RESULT_MAPPINGS[i].textKey, results[i]);
    text(bundle, PursuitGame::SUMMARY_TEXT_TIME, {"Čas: {0}", "Čas: {0}", "Zeit: {0}"}, {"1 min 5 s"});
    text(bundle, PursuitGame::SUMMARY_TEXT_MOVE_COUNT, {"Tahy: {0}", "Ťahy: {0}", "Züge: {0}"}, {"12"});
    text(bundle, PursuitGame::SUMMARY_TEXT_TIME_HOURS, {"{0} h ", "{0} h ", "{0} Std. "}, {"1"});
    text(bundle, PursuitGame::SUMMARY_TEXT_TIME_MINUTES, {"{0} min ", "{0} min ", "{0} Min. "}, {"1"});
    text(bundle, PursuitGame::SUMMARY_TEXT_TIME_SECONDS, {"{0} s", "{0} s", "{0} Sek."}, {"5"});

    // The preloader: its animation, its speech and its texts in the application bundle.
    const std::string preloader = "_preloader/pursuit/";
    AtlasRegionEntry anim;
    anim.atlas = preloader + "pursuit.atlas";
    anim.name = utf8(PursuitGame::PRELOADER_ANIM_IMAGE);
    anim.frames = PursuitGame::PRELOADER_ANIM_FRAMES;
    anim.width = anim.height = 96;
    m.add(std::move(anim));
    const PerLanguage help[] = {
        {"Slož mapu a ukaž, kudy zloděj ujíždí.", "Poskladaj mapu a ukáž, kadiaľ zlodej uniká.",
         "Setze die Karte zusammen und zeig, wohin der Dieb fährt."},
        {"Slož mapu myší a ukaž, kudy zloděj ujíždí.", "Poskladaj mapu myšou a ukáž, kadiaľ zlodej uniká.",
         "Setze die Karte mit der Maus zusammen."}};
    const char* speeches[] = {"help", "help_desktop"};
    for (size_t i = 0; i < 2; ++i) {
        SoundEntry e;
        e.path = preloader + speeches[i] + ".mp3";
        e.kind = SoundKind::Speech;
        e.text = help[i];
        m.add(std::move(e));
    }
    const std::string app = utf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);
    text(app, PursuitGame::PRELOADER_TEXT_KEY,
         {"Přetahuj dílky mapy na správná místa a otáčej je dvěma prsty nebo dvojitým klepnutím.",
          "Presúvaj dielky mapy na správne miesta a otáčaj ich dvoma prstami alebo dvojitým ťuknutím.",
          "Zieh die Kartenteile an ihren Platz und dreh sie mit zwei Fingern oder durch doppeltes Tippen."});
    text(app, PursuitGame::PRELOADER_DESKTOP_TEXT_KEY,
         {"Přetahuj dílky mapy myší a otáčej je dvojitým kliknutím.",
          "Presúvaj dielky mapy myšou a otáčaj ich dvojitým kliknutím.",
          "Zieh die Kartenteile mit der Maus und dreh sie per Doppelklick."});
}

}  // namespace

void registerPursuitManifests(ManifestRegistry& registry) { registry.add("pursuit game", &describe); }

}  // namespace velmoria::games::pursuit
