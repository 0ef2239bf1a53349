#include "games/pursuit/PursuitModule.h"

// The game's names and tables come from their own headers, not from the game's screen
// (PursuitGame.h brings the whole game framework: most of this file's compile time).
#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "games/pursuit/PursuitNames.h"
#include "games/pursuit/action/VehicleMoveAction.h"
#include "games/pursuit/helper/MapLook.h"
#include "games/pursuit/helper/PursuitHelpers.h"
#include "games/pursuit/model/Maps.h"

#include <cmath>

namespace velmoria::games::pursuit {

// The file's own namespace: its using-directive reaches no other source of a unity batch.
namespace pursuit_manifest {

namespace {

using namespace velmoria::manifest;

const std::string BASE = "game/pursuit/";
// Square pictures whose side every grid size (3, 4, 5 columns) divides.
constexpr int32_t MAP_SIDE = 300;
constexpr uint32_t ROAD_COLOUR = 0x505050ffu, KERB_COLOUR = 0x2e2e2effu, SIDE_STREET = 0xd8d0c0ffu;
constexpr uint32_t GRASS = 0xa9cf7fffu, SHADE = 0x7f9c5fffu;
// Top left, top right, bottom left, bottom right.
constexpr uint32_t LANDMARKS[] = {0xc03030ffu, 0x3a7fd0ffu, 0xe8c84affu, 0x2e6b2effu};
// Wide enough to read back on a small test screen.
constexpr int32_t ROAD_RADIUS = 7, CORNER = 30;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// Pixel of a unit point (y up in the map, rows down in the picture).
int32_t column(float x) { return static_cast<int32_t>(std::lround(x * static_cast<float>(MAP_SIDE - 1))); }
int32_t row(float y) { return MAP_SIDE - 1 - static_cast<int32_t>(std::lround(y * static_cast<float>(MAP_SIDE - 1))); }

uint32_t lotHash(int32_t a, int32_t b, int32_t n) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^ static_cast<uint32_t>(n) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// A town as a child draws it: blocks of standing houses and parks of standing trees between light side streets, a
// landmark in each corner (so a turned piece shows it is turned: a red-roofed town hall,
// a pond, a cornfield and a wood), the route's road along its spline (ending at the
// next-to-last checkpoint) and a dark mark where the flag stands.
void paintMap(ruv::graphics::Pixmap& p, const Maps& map) {
    const int32_t n = map.ordinal();
    p.setColor(static_cast<int32_t>(GRASS));
    p.fill();
    using namespace map_look;
    constexpr int32_t BLOCK = 60, STREET = 4;
    for (int32_t bx = 0; bx * BLOCK < MAP_SIDE; ++bx)
        for (int32_t by = 0; by * BLOCK < MAP_SIDE; ++by) {
            const int32_t x0 = bx * BLOCK - BLOCK / 2 + STREET, y0 = by * BLOCK - BLOCK / 2 + STREET;
            const uint32_t block = lotHash(bx, by, n);
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t lx = x0 + (k % 2) * 28 + 2, ly = y0 + (k / 2) * 28 + 2;
                const uint32_t h = lotHash(bx * 4 + k, by, n + 7);
                if (block % 4 == 0) {
                    // A park: trees standing on their trunks.
                    p.setColor(static_cast<int32_t>(TRUNK));
                    p.fillRectangle(lx + 9, ly + 13, 5, 10);
                    p.setColor(static_cast<int32_t>(TREE));
                    p.fillCircle(lx + 11, ly + 9, 8);
                    p.setColor(static_cast<int32_t>(TREE_LIGHT));
                    p.fillCircle(lx + 8, ly + 6, 3);
                    continue;
                }
                // A house seen from the street: its walls, a door, and the roof on top.
                const int32_t w = 16 + static_cast<int32_t>(h % 6), t = 18 + static_cast<int32_t>((h >> 4) % 5);
                const int32_t eaves = ly + t * 2 / 5;
                p.setColor(static_cast<int32_t>(SHADE));
                p.fillRectangle(lx + 2, eaves + 2, w, ly + t - eaves);
                p.setColor(static_cast<int32_t>(WALLS[(h >> 12) % 4]));
                p.fillRectangle(lx, eaves, w, ly + t - eaves);
                p.setColor(static_cast<int32_t>(0x3b2a20ffu));
                p.drawRectangle(lx, eaves, w, ly + t - eaves);
                p.fillRectangle(lx + w / 2 - 2, ly + t - 7, 4, 7);
                p.setColor(static_cast<int32_t>(ROOFS[(h >> 8) % 6]));
                p.fillTriangle(lx - 2, eaves, lx + w + 1, eaves, lx + w / 2, ly - 3);
            }
        }
    p.setColor(static_cast<int32_t>(SIDE_STREET));
    for (int32_t s = BLOCK / 2; s < MAP_SIDE; s += BLOCK) {
        p.fillRectangle(s, 0, STREET, MAP_SIDE);
        p.fillRectangle(0, s, MAP_SIDE, STREET);
    }
    // The corners' landmarks, each of one exact colour over its corner's square.
    const int32_t far = MAP_SIDE - CORNER;
    p.setColor(static_cast<int32_t>(LANDMARKS[0]));  // the town hall's roof, top left
    p.fillRectangle(0, 0, CORNER + 6, CORNER + 4);
    p.setColor(static_cast<int32_t>(0x5a1a1affu));
    p.drawLine(0, (CORNER + 4) / 2, CORNER + 5, (CORNER + 4) / 2);
    p.drawRectangle(0, 0, CORNER + 6, CORNER + 4);
    p.setColor(static_cast<int32_t>(LANDMARKS[1]));  // a pond, top right
    p.fillCircle(MAP_SIDE - 14, 14, 24);
    p.fillRectangle(far, 0, CORNER, CORNER);
    p.setColor(static_cast<int32_t>(0xb3d9f5ffu));
    p.fillCircle(MAP_SIDE - 26, 22, 3);
    p.setColor(static_cast<int32_t>(LANDMARKS[2]));  // a cornfield, bottom left
    p.fillRectangle(0, far - 6, CORNER + 6, CORNER + 6);
    p.setColor(static_cast<int32_t>(0xd6b83effu));  // furrows, within a shade of the field
    for (int32_t r = far - 3; r < MAP_SIDE; r += 5) p.drawLine(0, r, CORNER + 5, r);
    p.setColor(static_cast<int32_t>(LANDMARKS[3]));  // a wood, bottom right
    p.fillRectangle(far, far, CORNER, CORNER);
    for (int32_t k = 0; k < 4; ++k) p.fillCircle(far - 4 + (k % 2) * 16, far - 4 + (k / 2) * 16, 9);
    p.fillRectangle(far, far, CORNER, CORNER);
    auto points = PursuitPositionDefinition::getPointsWithRotation(map.getPursuitPositionDefinition(), 0);
    RouteSpline spline(std::move(points));
    ruv::math::Vector2 v;
    constexpr int32_t SAMPLES = 400;
    // The road: a dark kerb, then the asphalt.
    for (const auto& [radius, colour] : {std::pair{ROAD_RADIUS + 2, KERB_COLOUR}, std::pair{ROAD_RADIUS, ROAD_COLOUR}}) {
        p.setColor(static_cast<int32_t>(colour));
        for (int32_t i = 0; i <= SAMPLES; ++i) {
            spline.valueAt(v, static_cast<float>(i) / SAMPLES);
            p.fillCircle(column(v.x), row(v.y), radius);
        }
    }
    p.setColor(static_cast<int32_t>(0x101010ffu));
    p.fillCircle(column(map.getEndPointCoords().x), row(map.getEndPointCoords().y), 3);
}

// A chequered finish flag on a pole whose black foot dot lies at (0.295, 0.129) of its size.
void paintFlag(ruv::graphics::Pixmap& p) {
    const int32_t w = p.getWidth(), h = p.getHeight();
    const int32_t dotX = static_cast<int32_t>(std::lround(w * TextureHelper::FLAG_BLACK_DOT_X));
    const int32_t dotY = h - 1 - static_cast<int32_t>(std::lround(h * TextureHelper::FLAG_BLACK_DOT_Y));
    p.setColor(static_cast<int32_t>(0x604020ffu));
    p.fillRectangle(dotX - 1, 2, 3, dotY);
    const int32_t fw = w / 2, fh = h / 3, sq = 5;
    for (int32_t y = 0; y < fh; y += sq)
        for (int32_t x = 0; x < fw; x += sq) {
            p.setColor(static_cast<int32_t>((x / sq + y / sq) % 2 ? 0x202020ffu : 0xf8f8f8ffu));
            p.fillRectangle(dotX + 2 + x, 2 + y, std::min(sq, fw - x), std::min(sq, fh - y));
        }
    p.setColor(static_cast<int32_t>(0x202020ffu));
    p.drawRectangle(dotX + 2, 2, fw, fh);
    p.setColor(static_cast<int32_t>(0x000000ffu));
    p.fillCircle(dotX, dotY, 3);
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            std::optional<uint32_t> colour, Painter painter = {}, bool opaque = false, PictureSource source = {}) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.painter = std::move(painter);
    e.opaque = opaque;
    e.source = std::move(source);
    m.add(std::move(e));
}

void describe(AssetManifest& m) {
    const std::string screenAtlas = BASE + "pursuit.atlas";
    region(m, screenAtlas, TextureHelper::getFinishFlagTextureName(), 75, 60, std::nullopt, paintFlag);
    region(m, screenAtlas, PursuitNames::EMPTY_PUZZLE, 60, 60, 0xe8e0d0ffu, {}, false,
           picture({faded(draw(Shape::Tiles, palettes::PAPER), 0.6f), draw(Shape::Frame, palettes::GREY)}));
    // The vehicles drive upwards: their side views turned a quarter.
    for (const VehicleType* type : VehicleType::values()) {
        const char* pictograph = type == &VehicleType::CAR          ? "🚓"
                                 : type == &VehicleType::MOTORCYCLE ? "🏍"
                                 : type == &VehicleType::TRAIN      ? "🚂"
                                                                    : "🚤";
        // The box turned a quarter fills the upright region.
        const float w = type->getVehicleSize().x, h = type->getVehicleSize().y;
        Layer l = rotated(emoji(pictograph, at((1 - h / w) / 2, (1 - w / h) / 2, h / w, w / h, 0.02f)), 90);
        region(m, screenAtlas, type->getTextureName(), static_cast<int32_t>(w), static_cast<int32_t>(h), std::nullopt, {},
               false, picture({l}));
    }
    // The table the map is laid on.
    for (const char* difficulty : {"tutorial", "easy", "medium", "hard", "bonus"})
        region(m, BASE + difficulty + ".atlas", TextureHelper::getBgTexturePath(), 256, 128, 0x3a5a40ffu, {}, true,
               picture({draw(Shape::Floor, palettes::WOOD)}));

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
    for (const char16_t* const* s = PursuitNames::SOUNDS.data(); *s; ++s) {
        const std::string path = local(*s);
        const std::string name = soundName(path);
        if (const auto it = engines.find(name); it != engines.end()) {
            // Long enough that the child hears a running engine, not a figure repeating.
            SoundEntry e = synthSound(path, it->second, 10);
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
        e.path = local(PursuitNames::RESULT_SOUNDS[i]);
        e.kind = SoundKind::Speech;
        e.text = results[i];
        m.add(std::move(e));
    }

    const std::string bundle = "text/" + BASE + "pursuit";
    auto text = [&](const std::string& b, const char16_t* key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{b, utf8(key), std::move(wording), std::move(args)});
    };
    for (size_t i = 0; i < 4; ++i) text(bundle, PursuitNames::RESULT_TEXT_KEYS[i], results[i]);
    text(bundle, PursuitNames::SUMMARY_TEXT_TIME, {"Čas: {0}", "Čas: {0}", "Zeit: {0}"}, {"1 min 5 s"});
    text(bundle, PursuitNames::SUMMARY_TEXT_MOVE_COUNT, {"Tahy: {0}", "Ťahy: {0}", "Züge: {0}"}, {"12"});
    text(bundle, PursuitNames::SUMMARY_TEXT_TIME_HOURS, {"{0} h ", "{0} h ", "{0} Std. "}, {"1"});
    text(bundle, PursuitNames::SUMMARY_TEXT_TIME_MINUTES, {"{0} min ", "{0} min ", "{0} Min. "}, {"1"});
    text(bundle, PursuitNames::SUMMARY_TEXT_TIME_SECONDS, {"{0} s", "{0} s", "{0} Sek."}, {"5"});

    // The preloader: its animation, its speech and its texts in the application bundle.
    const std::string preloader = "_preloader/pursuit/";
    AtlasRegionEntry anim;
    anim.atlas = preloader + "pursuit.atlas";
    anim.name = utf8(PursuitNames::PRELOADER_ANIM_IMAGE);
    anim.frames = PursuitNames::PRELOADER_ANIM_FRAMES;
    anim.width = anim.height = 96;
    // A police car chases along the folded map.
    for (int32_t f = 0; f < PursuitNames::PRELOADER_ANIM_FRAMES; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(PursuitNames::PRELOADER_ANIM_FRAMES);
        anim.frameSources.push_back(picture({emoji("🗺", at(0, 0.1f, 1, 0.8f)),
                                             emoji("🚓", at(0.05f + 0.5f * t, 0.45f - 0.2f * t, 0.4f, 0.4f))}));
    }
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
    const std::string app = APPLICATION_TEXT_BUNDLE;
    text(app, PursuitNames::PRELOADER_TEXT_KEY,
         {"Přetahuj dílky mapy na správná místa a otáčej je dvěma prsty nebo dvojitým klepnutím.",
          "Presúvaj dielky mapy na správne miesta a otáčaj ich dvoma prstami alebo dvojitým ťuknutím.",
          "Zieh die Kartenteile an ihren Platz und dreh sie mit zwei Fingern oder durch doppeltes Tippen."});
    text(app, PursuitNames::PRELOADER_DESKTOP_TEXT_KEY,
         {"Přetahuj dílky mapy myší a otáčej je dvojitým kliknutím.",
          "Presúvaj dielky mapy myšou a otáčaj ich dvojitým kliknutím.",
          "Zieh die Kartenteile mit der Maus und dreh sie per Doppelklick."});
}

}  // namespace

}  // namespace pursuit_manifest

void registerPursuitManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("pursuit game", &pursuit_manifest::describe);
}

}  // namespace velmoria::games::pursuit
