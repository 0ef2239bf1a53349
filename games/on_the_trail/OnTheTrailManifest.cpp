#include "games/on_the_trail/OnTheTrailModule.h"

// The game's names and tables come from their own headers, not from the game's screen
// (OnTheTrailGame.h brings the whole game framework: most of this file's compile time).
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"
#include "games/on_the_trail/OnTheTrailNames.h"
#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/figures/Figure.h"
#include "games/on_the_trail/figures/TextureDefinition.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapData.h"
#include "games/on_the_trail/map/data/MapLayer.h"
#include "games/on_the_trail/menu/MenuType.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmoria::games::on_the_trail {

// The file's own namespace: its using-directive reaches no other source of a unity batch.
namespace on_the_trail_manifest {

namespace {

using namespace velmoria::manifest;
using model::definitions::GameDifficulty;

const std::string HOME = "game/onthetrail/";
// The city's colours: gardens, trees, pavements, streets and their middle lines.
constexpr uint32_t GROUND = 0xa9cf7fffu, STREET = 0x8c8c8cffu, PAVEMENT = 0xcfcac0ffu, MIDDLE_LINE = 0xf4f4f4ffu;
constexpr uint32_t TREE = 0x3f8f3affu, TREE_LIGHT = 0x6cb85affu, TREE_SHADE = 0x7fa85fffu, HOUSE_SHADE = 0x7f9c5fffu;
constexpr int32_t STREET_RADIUS = 6, PAVEMENT_RADIUS = 10;
constexpr float LOT = 36, PARK_DISTANCE = 70;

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
// one pixel closer than the images. Everything is laid in map units, so the tiles meet:
// lots of a fixed grid hold a house where they stand clear of the streets and near one,
// trees of a park where no street is near; then pavements, the streets and their dashed
// middle lines (not on the crossroads, which keep the street colour).
float distanceToSegment(ruv::math::Vector2 p, ruv::math::Vector2 a, ruv::math::Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    const float t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0f, 1.0f) : 0.0f;
    const float ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

uint32_t lotHash(int32_t a, int32_t b) {
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

void paintTile(ruv::graphics::Pixmap& p, const std::vector<Polyline>& streets, int32_t j, int32_t i, int32_t size) {
    const float cell = static_cast<float>(size - 1);
    const float x0 = static_cast<float>(j) * cell, y0 = static_cast<float>(i) * cell;
    const float reach = PAVEMENT_RADIUS + 1 + LOT;
    // The streets near this tile, as segments.
    std::vector<std::pair<ruv::math::Vector2, ruv::math::Vector2>> near;
    for (const Polyline& line : streets)
        for (size_t k = 1; k < line.size(); ++k) {
            const ruv::math::Vector2 a = line[k - 1], b = line[k];
            if (std::max(a.x, b.x) < x0 - PARK_DISTANCE - LOT || std::min(a.x, b.x) > x0 + cell + PARK_DISTANCE + LOT ||
                std::max(a.y, b.y) < y0 - PARK_DISTANCE - LOT || std::min(a.y, b.y) > y0 + cell + PARK_DISTANCE + LOT)
                continue;
            near.emplace_back(a, b);
        }
    auto px = [&](float x) { return static_cast<int32_t>(std::floor(x - x0)); };
    auto py = [&](float y) { return size - 1 - static_cast<int32_t>(std::floor(y - y0)); };
    p.setColor(static_cast<int32_t>(GROUND));
    p.fill();
    static constexpr uint32_t ROOFS[] = {0xb5523bffu, 0x9c4a33ffu, 0x7d6a5cffu, 0xc97b4affu, 0x6f7f8fffu, 0xa8432fffu};
    const int32_t first = static_cast<int32_t>(std::floor((x0 - LOT) / LOT)), last = static_cast<int32_t>((x0 + cell) / LOT) + 1;
    const int32_t bottom = static_cast<int32_t>(std::floor((y0 - LOT) / LOT)), top = static_cast<int32_t>((y0 + cell) / LOT) + 1;
    for (int32_t a = first; a <= last; ++a)
        for (int32_t b = bottom; b <= top; ++b) {
            const ruv::math::Vector2 centre{(static_cast<float>(a) + 0.5f) * LOT, (static_cast<float>(b) + 0.5f) * LOT};
            float d = 1e9f;
            for (const auto& [u, v] : near) d = std::min(d, distanceToSegment(centre, u, v));
            const uint32_t h = lotHash(a, b);
            const float lx = static_cast<float>(a) * LOT, ly = static_cast<float>(b) * LOT;
            if (d > PARK_DISTANCE) {
                // A park: trees with their shade, a lawn between.
                if (h % 3 == 0) continue;
                const float tx = lx + 8 + static_cast<float>(h % 16), ty = ly + 8 + static_cast<float>((h >> 4) % 16);
                p.setColor(static_cast<int32_t>(TREE_SHADE));
                p.fillCircle(px(tx) + 2, py(ty) + 2, 9);
                p.setColor(static_cast<int32_t>(TREE));
                p.fillCircle(px(tx), py(ty), 9);
                p.setColor(static_cast<int32_t>(TREE_LIGHT));
                p.fillCircle(px(tx) - 3, py(ty) - 3, 4);
            } else if (d > reach * 0.71f + 2) {
                // A house seen from above: its roof, the ridge, a darker rim.
                const int32_t w = 22 + static_cast<int32_t>(h % 7), t = 22 + static_cast<int32_t>((h >> 3) % 7);
                const int32_t hx = px(lx + (LOT - static_cast<float>(w)) / 2), hy = py(ly + (LOT + static_cast<float>(t)) / 2);
                p.setColor(static_cast<int32_t>(HOUSE_SHADE));
                p.fillRectangle(hx + 3, hy + 3, w, t);
                p.setColor(static_cast<int32_t>(ROOFS[(h >> 8) % 6]));
                p.fillRectangle(hx, hy, w, t);
                p.setColor(static_cast<int32_t>(0x3b2a20ffu));
                p.drawRectangle(hx, hy, w, t);
                if ((h >> 12) % 2) p.drawLine(hx, hy + t / 2, hx + w - 1, hy + t / 2);
                else p.drawLine(hx + w / 2, hy, hx + w / 2, hy + t - 1);
            }
        }
    auto stamp = [&](int32_t radius, uint32_t colour) {
        p.setColor(static_cast<int32_t>(colour));
        for (const auto& [a, b] : near) {
            const int32_t n = std::max(1, static_cast<int32_t>(a.dst(b) / 2));
            for (int32_t s = 0; s <= n; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(n);
                p.fillCircle(static_cast<int32_t>(a.x + (b.x - a.x) * t - x0), size - 1 - static_cast<int32_t>(a.y + (b.y - a.y) * t - y0),
                             radius);
            }
        }
    };
    stamp(PAVEMENT_RADIUS, PAVEMENT);
    stamp(STREET_RADIUS, STREET);
    // Dashed middle lines, kept off the crossroads at both ends of every street.
    p.setColor(static_cast<int32_t>(MIDDLE_LINE));
    for (const Polyline& line : streets) {
        if (line.size() < 2) continue;
        float walked = 0;
        for (size_t k = 1; k < line.size(); ++k) {
            const ruv::math::Vector2 a = line[k - 1], b = line[k];
            const float len = a.dst(b);
            for (float s = 0; s < len; s += 1.0f) {
                const float t = s / len;
                const ruv::math::Vector2 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                const float along = walked + s;
                if (std::fmod(along, 12.0f) < 6.0f && q.dst(line.front()) > PAVEMENT_RADIUS + 4 &&
                    q.dst(line.back()) > PAVEMENT_RADIUS + 4 && q.x >= x0 - 2 && q.x <= x0 + cell + 2 && q.y >= y0 - 2 &&
                    q.y <= y0 + cell + 2)
                    p.drawPixel(static_cast<int32_t>(q.x - x0), size - 1 - static_cast<int32_t>(q.y - y0));
            }
            walked += len;
        }
    }
}

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            uint32_t colour, PictureSource source, int32_t frames = 0, std::vector<PictureSource> frameSources = {}) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.frames = frames;
    e.source = std::move(source);
    e.frameSources = std::move(frameSources);
    m.add(std::move(e));
}

// A figure's sheet: rows walking left, right, down and up, each of `columns` frames
// that sway a little; the last frame of a row is the figure standing. Walking up, the
// figure is seen from behind (`back`: the kit's back view of the same bust). The rows are
// the ones the figure picks for its direction.
PictureSource figureSheet(const char* pictograph, float back, int32_t rows, int32_t columns) {
    const int32_t up = figureRowFor(controller::Direction::UP), left = figureRowFor(controller::Direction::LEFT);
    PictureSource sheet;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const bool standing = c == columns - 1;
            const float phase = static_cast<float>(c) / static_cast<float>(columns) * 6.2832f;
            const float bob = standing ? 0 : 0.04f * std::abs(std::sin(phase));
            const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
            const Placement place = at(static_cast<float>(c) * w, (static_cast<float>(r) + 0.12f - bob) * h, w, h * 0.88f, 0.02f);
            Layer l = r == up ? draw(Shape::FigureBack, palettes::GREY, back, place) : emoji(pictograph, place);
            l.rotation = standing ? 0 : 8 * std::sin(phase);
            if (r == left) l.mirror = true;
            sheet.layers.push_back(std::move(l));
        }
    return sheet;
}

// A direction button: an arrow on a raised key, pushed in when pressed.
PictureSource directionKey(const std::string& direction, bool pressed) {
    const Palette key = palettes::STREET;
    Layer face = draw(pressed ? Shape::ButtonPressed : Shape::Button, key, 0, at(0, 0, 1, 1, 0.02f));
    const Placement sign = at(0.16f, 0.16f, 0.68f, 0.68f);
    static const std::map<std::string, float> straight{{"right", 0}, {"down", 1}, {"left", 2}, {"up", 3},
                                                       {"sloping_down_right", 0.5f}, {"sloping_down_left", 1.5f},
                                                       {"sloping_up_left", 2.5f}, {"sloping_up_right", 3.5f}};
    // The numeric keypad: each digit stands where its direction points (8 up, 1 down left...).
    static const std::map<std::string, std::string> keypad{{"1", "sloping_down_left"}, {"2", "down"},
                                                           {"3", "sloping_down_right"}, {"4", "left"},
                                                           {"6", "right"}, {"7", "sloping_up_left"},
                                                           {"8", "up"}, {"9", "sloping_up_right"}};
    const std::string name = direction.substr(direction.rfind('/') + 1);
    const auto digit = keypad.find(name);
    const std::string way = digit != keypad.end() ? digit->second : name;
    if (const auto it = straight.find(way); it != straight.end()) {
        const float quarters = it->second;
        Layer arrow = draw(Shape::Arrow, palettes::GREEN, std::floor(quarters), sign);
        arrow.rotation = (quarters - std::floor(quarters)) * 90;
        if (digit == keypad.end()) return picture({face, arrow});
        Layer small = arrow;
        small.place = at(0.5f, 0.5f, 0.42f, 0.42f);
        return picture({face, emoji(name, at(0.08f, 0.08f, 0.5f, 0.5f)), small});
    }
    // Round the ring: a bent arrow, turned to its way.
    Layer bent = emoji(way.find("up") != std::string::npos ? "⤴" : "⤵", sign);
    bent.mirror = way.find("left") != std::string::npos;
    return picture({face, bent});
}

void describe(AssetManifest& m) {
    const TextureDefinition& sd = TextureDefinition::SD;
    const std::string screen = HOME + "onthetrail.atlas";
    // Figures: sheets of rows x columns frames of the figure's size; the detective and
    // the masked thief.
    for (const Figure::FigureType* type : Figure::FigureType::values()) {
        const bool robber = type == &Figure::FigureType::ROBBER;
        const auto size = robber ? sd.getRobberSize() : sd.getDetectiveSize();
        region(m, screen, type->getTexturePath(), static_cast<int32_t>(size.width) * type->getColumn(),
               static_cast<int32_t>(size.height) * type->getRow(), robber ? 0x303030ffu : 0x2a4a8affu,
               figureSheet(robber ? "🥷" : "🕵", robber ? 1.0f : 0.0f, type->getRow(), type->getColumn()));
    }
    region(m, screen, u"gfx/footstep_left", static_cast<int32_t>(sd.getStepL().width),
           static_cast<int32_t>(sd.getStepL().height), 0x4a3020ffu,
           picture({tinted(clipart("shapes/left_foot_print_benji_pa_02.svg", at(0, 0, 1, 1)), 0x4a3020ffu)}));
    region(m, screen, u"gfx/footstep_right", static_cast<int32_t>(sd.getStepR().width),
           static_cast<int32_t>(sd.getStepR().height), 0x4a3020ffu,
           picture({tinted(clipart("shapes/right_foot_print_benji_p_02.svg", at(0, 0, 1, 1)), 0x4a3020ffu)}));
    region(m, screen, u"gfx/vignetting", 256, 256, 0x00000030u, picture({draw(Shape::Vignette, palettes::NIGHT)}));
    region(m, screen, u"gfx/menu_background", 88, 250, 0x6b5a43ffu, picture({draw(Shape::Board, palettes::WOOD)}));
    region(m, screen, u"gfx/help", 96, 96, 0xe8e0c8ffu,
           picture({draw(Shape::Disc, palettes::GOLD, 0, at(0, 0, 1, 1, 0.04f)), emoji("❓", at(0.2f, 0.2f, 0.6f, 0.6f))}));
    region(m, screen, u"gfx/keyboard", 144, 144, 0x3a3a3affu, picture({draw(Shape::Panel, palettes::GREY)}));
    std::vector<ruv::String> buttons;
    for (const menu::MenuType* type : menu::MenuType::values())
        for (const char16_t* name : type->getButtonsTexture())
            buttons.push_back(type == &menu::MenuType::BONUS ? ruv::String(u"gfx/buttons/") + name : ruv::String(name));
    std::sort(buttons.begin(), buttons.end(), [](const ruv::String& a, const ruv::String& b) { return a.view() < b.view(); });
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    for (const ruv::String& b : buttons) {
        region(m, screen, b, 64, 64, 0xc8b48cffu, directionKey(utf8(b), false));
        region(m, screen, b + u"_press", 64, 64, 0x9c8a66ffu, directionKey(utf8(b), true));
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
    region(m, HOME + "bonus.atlas", u"gfx/bonus", 8, 8, 0xffffffffu,
           picture({draw(Shape::Veil, {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu})}));

    // The preloader's speech and animation.
    addPreloaderSpeech(m, "onthetrail", "help",
                       {"Jdi po stopách zloděje.", "Choď po stopách zlodeja.", "Folge den Spuren des Diebes."});
    // The preloader: the detective with his glass follows footprints across the picture.
    std::vector<PictureSource> follow;
    for (int32_t f = 0; f < OnTheTrailNames::PRELOADER_ANIM_FRAMES; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(OnTheTrailNames::PRELOADER_ANIM_FRAMES);
        follow.push_back(picture({emoji("👣", at(0.05f, 0.6f, 0.35f, 0.35f)), emoji("👣", at(0.35f, 0.55f, 0.3f, 0.3f)),
                                  emoji("🕵", at(0.05f + 0.3f * t, 0.05f, 0.55f, 0.55f)),
                                  rotated(emoji("🔍", at(0.55f, 0.35f, 0.4f, 0.4f)), 15 * std::sin(t * 6.2832f))}));
    }
    region(m, "_preloader/onthetrail/onthetrail.atlas", OnTheTrailNames::PRELOADER_ANIM_IMAGE, 96, 96, 0x8c6b3affu, {},
           OnTheTrailNames::PRELOADER_ANIM_FRAMES, std::move(follow));

    // The detective's steps are heavy shoes, the thief's quick light ones.
    for (const char16_t* s : OnTheTrailNames::SOUND_ASSETS) {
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
        SoundEntry e = synthSound(flat(OnTheTrailNames::CITY_ATMO), "city", 8, 1);
        e.kind = SoundKind::Loop;
        m.add(std::move(e));
    }
    {
        SoundEntry e;
        e.path = flat(OnTheTrailNames::RULE_SOUND);
        e.kind = SoundKind::Speech;
        e.text = {"Čísla ukazují směr.", "Čísla ukazujú smer.", "Die Zahlen zeigen die Richtung."};
        m.add(std::move(e));
    }
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (int32_t stars = 0; stars <= 3; ++stars) {
        SoundEntry e;
        e.path = flat(OnTheTrailNames::RESULT_SOUNDS[static_cast<size_t>(stars)]);
        e.kind = SoundKind::Speech;
        e.text = results[stars];
        m.add(std::move(e));
    }

    const std::string bundle = "text/" + HOME + "onthetrail";
    auto text = [&](const char16_t* key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{bundle, utf8(key), std::move(wording), std::move(args)});
    };
    for (int32_t stars = 0; stars <= 3; ++stars)
        text(OnTheTrailNames::RESULT_TEXT_KEYS[static_cast<size_t>(stars)], results[stars]);
    text(OnTheTrailNames::FINISH_TEXT_KEY, {"Hotovo", "Hotovo", "Fertig"});
    text(OnTheTrailNames::SUMMARY_TEXT_KEY, {"Body: {0} z {1}", "Body: {0} z {1}", "Punkte: {0} von {1}"}, {"7", "10"});
    // The preloader reads the application's texts.
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE,
                       utf8(OnTheTrailNames::PRELOADER_TEXT_KEY),
                       {"Sleduj zloděje a pak jdi po jeho stopách.", "Sleduj zlodeja a potom choď po jeho stopách.",
                        "Beobachte den Dieb und folge dann seinen Spuren."},
                       {}});
    text(OnTheTrailNames::RULE_TEXT_KEY,
         {"Čísla na klávesnici ukazují směr: 8 nahoru, 2 dolů, 4 vlevo, 6 vpravo.",
          "Čísla na klávesnici ukazujú smer: 8 hore, 2 dole, 4 vľavo, 6 vpravo.",
          "Die Ziffern zeigen die Richtung: 8 hoch, 2 runter, 4 links, 6 rechts."});
    text(OnTheTrailNames::RULE_BUTTON_TEXT_KEY, {"Rozumím", "Rozumiem", "Verstanden"});
}

}  // namespace

}  // namespace on_the_trail_manifest

void registerOnTheTrailManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("on the trail", &on_the_trail_manifest::describe);
}

}  // namespace velmoria::games::on_the_trail
