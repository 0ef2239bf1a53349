#include "games/protocol/ProtocolManifest.h"

#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/LevelDefinition.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "games/protocol/text/ProtocolTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace velmoria::games::protocol::manifest {

using namespace velmoria::manifest;
using gameobjects::GameObjectType;
using ruv::graphics::Pixmap;

namespace {

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// The reference size of a room picture; pictures and click maps are painted at it.
constexpr int32_t ROOM_W = 660, ROOM_H = 485;
// On EASY the click map covers only this lower share of the room.
constexpr float EASY_MAP_SHARE = 0.594f;

constexpr uint32_t FLOOR_BLUE = 0x0000ffffu, FLOOR_GREEN = 0x00ff00ffu, FLOOR_YELLOW = 0xffff00ffu;
// Where nothing can be dropped (ceiling, and walls of rooms without hanging objects).
constexpr uint32_t NOTHING = 0x808080ffu;
constexpr uint32_t CONTOUR = 0x202020ffu;
constexpr int32_t CONTOUR_WIDTH = 2;

uint32_t rgba(const ruv::graphics::Color& c) {
    auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

void put(Pixmap& p, int32_t x, int32_t y, uint32_t colour) { p.drawPixel(x, y, static_cast<int32_t>(colour)); }

// Sizes of the furniture pictures, by picture name: chosen so that no two pieces of
// one room overlap and every piece lies inside its room.
struct Size {
    int32_t w, h;
};
const std::map<std::string, Size>& furnitureSizes() {
    static const std::map<std::string, Size> sizes = {
        {"gfx/furniture/big_shelf_left", {110, 60}},    {"gfx/furniture/big_shelf_right", {110, 60}},
        {"gfx/furniture/small_shelf_left", {60, 35}},   {"gfx/furniture/small_shelf_right", {60, 35}},
        {"gfx/furniture/chest_of_drawers_left", {90, 100}}, {"gfx/furniture/chest_of_drawers_right", {90, 100}},
        {"gfx/furniture/cabinet_left", {80, 120}},      {"gfx/furniture/cabinet_right", {80, 120}},
        {"gfx/furniture/big_table", {200, 90}},         {"gfx/furniture/small_table", {100, 70}},
        {"gfx/furniture/round_table", {90, 70}}};
    return sizes;
}

// ---- the rooms ---------------------------------------------------------------------

using Point = std::array<float, 2>;  // room coordinates, y up

// Strictly or on the edge inside the convex quadrilateral a-b-c-d (either winding).
bool inQuad(const Point& p, const std::array<Point, 4>& q) {
    int sign = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = q[i];
        const Point& b = q[(i + 1) % 4];
        const float cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

// The corners of the three walls in room coordinates: MEDIUM and BONUS from their
// rows, HARD like BONUS in a colour that takes no drop. EASY's floor fills the lower
// share its click map covers, its walls stand straight above it.
std::array<std::array<Point, 4>, 3> wallQuads(const GameDifficulty& difficulty) {
    std::array<std::array<Point, 4>, 3> quads{};
    if (&difficulty == &GameDifficulty::EASY) {
        const float floor = ROOM_H * EASY_MAP_SHARE;
        const float xs[] = {0, 0.353f * ROOM_W, 0.65f * ROOM_W, ROOM_W};
        for (size_t i = 0; i < 3; ++i)
            quads[i] = {Point{xs[i], floor}, Point{xs[i], ROOM_H}, Point{xs[i + 1], ROOM_H}, Point{xs[i + 1], floor}};
        return quads;
    }
    const GameDifficulty& like = &difficulty == &GameDifficulty::MEDIUM ? GameDifficulty::MEDIUM : GameDifficulty::BONUS;
    for (const WallType* wall : WallType::values()) {
        const EdgePoints& e = *wall->getEdgePointsByDifficulty(like);
        auto scaled = [](const Ratio& r) { return Point{r[0] * ROOM_W, r[1] * ROOM_H}; };
        quads[static_cast<size_t>(wall->ordinal())] = {scaled(e.getlBRatio()), scaled(e.getlTRatio()),
                                                       scaled(e.getrTRatio()), scaled(e.getrBRatio())};
    }
    return quads;
}

bool hasWallKeys(const GameDifficulty& d) { return &d == &GameDifficulty::MEDIUM || &d == &GameDifficulty::BONUS; }

// The lowest point of the walls' bottom edge above x: below it lies the floor.
float floorLine(const std::array<std::array<Point, 4>, 3>& quads, float x) {
    for (const auto& q : quads) {
        const Point& lb = q[0];
        const Point& rb = q[3];
        if (x >= lb[0] && x <= rb[0]) return lb[1] + (rb[1] - lb[1]) * (x - lb[0]) / (rb[0] - lb[0]);
    }
    return x < quads[0][0][0] ? quads[0][0][1] : quads[2][3][1];
}

// A piece of furniture's rectangle in room coordinates: its row's lower-left ratio
// and its picture's size (the game shows furniture at its region size on a room of
// the reference size).
struct Rect {
    float x0, y0, x1, y1;
    bool contains(const Point& p) const { return p[0] >= x0 && p[0] < x1 && p[1] >= y0 && p[1] < y1; }
};
Rect furnitureRect(const FurnitureType& f) {
    const Size s = furnitureSizes().at(utf8(f.getPathResource()));
    const float x = f.getPositionRation()[0] * ROOM_W;
    const float y = f.getPositionRation()[1] * ROOM_H;
    return {x, y, x + static_cast<float>(s.w), y + static_cast<float>(s.h)};
}

// Floor bands from the front to the back of the room, so every floor key occurs.
uint32_t floorKey(float y) { return y < 120 ? FLOOR_BLUE : y < 220 ? FLOOR_GREEN : FLOOR_YELLOW; }

// A room's geometry, worked out once per picture: its furniture rectangles with their
// keys, and its walls.
struct Room {
    explicit Room(const GameDifficulty& d) : difficulty(&d), quads(wallQuads(d)), wallKeys(hasWallKeys(d)) {
        for (const FurnitureType* f : FurnitureType::getFurnitureTypesByDifficulty(d))
            furniture.emplace_back(furnitureRect(*f), rgba(f->getColorInMap()));
        for (const WallType* wall : WallType::values()) walls[static_cast<size_t>(wall->ordinal())] = rgba(wall->getWallColor());
    }
    const GameDifficulty* difficulty;
    std::array<std::array<Point, 4>, 3> quads;
    bool wallKeys;
    std::vector<std::pair<Rect, uint32_t>> furniture;
    std::array<uint32_t, 3> walls{};
};

// What lies at a room point: the key colour for the click map, the painted colour for
// the room picture. Furniture wins over walls, walls over the floor.
uint32_t roomPoint(const Room& room, const Point& p, bool key) {
    for (const auto& [rect, colour] : room.furniture)
        if (rect.contains(p)) return key ? colour : 0x6b4a2bffu;
    static constexpr uint32_t WALL_PAINT[] = {0xd8c8a8ffu, 0xe8dcc0ffu, 0xd0c0a0ffu};
    for (size_t w = 0; w < 3; ++w)
        if (inQuad(p, room.quads[w])) {
            if (!key) return WALL_PAINT[w];
            return room.wallKeys ? room.walls[w] : NOTHING;
        }
    if (p[1] < floorLine(room.quads, p[0])) return key ? floorKey(p[1]) : (p[1] < 120 ? 0xb08858ffu : 0xa07848ffu);
    return key ? NOTHING : 0xf4f0e8ffu;
}

// Paints rows [0, height) of the room from its top down to room y = ROOM_H - height:
// pixel (px, py) shows the room point at its centre.
void paintRoom(Pixmap& p, const GameDifficulty& d, bool key) {
    const Room room(d);
    const int32_t h = p.getHeight();
    const float top = static_cast<float>(h);
    for (int32_t py = 0; py < h; ++py)
        for (int32_t px = 0; px < p.getWidth(); ++px)
            put(p, px, py, roomPoint(room, {static_cast<float>(px) + 0.5f, top - (static_cast<float>(py) + 0.5f)}, key));
}

// ---- objects and furniture -----------------------------------------------------------

// A shape on a picture, in picture ratios (x right, y up from the bottom-left corner).
using Shape = std::function<bool(float rx, float ry)>;

// Fills the shape and draws its edge as a dark contour on transparency, so the outline
// of an object behind another shows all of it.
void paintShape(Pixmap& p, const Shape& shape, uint32_t fill) {
    const int32_t w = p.getWidth(), h = p.getHeight();
    std::vector<uint8_t> in(static_cast<size_t>(w * h));
    for (int32_t py = 0; py < h; ++py)
        for (int32_t px = 0; px < w; ++px)
            in[static_cast<size_t>(py * w + px)] =
                shape((static_cast<float>(px) + 0.5f) / static_cast<float>(w),
                      (static_cast<float>(h - py) - 0.5f) / static_cast<float>(h));
    auto inside = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h && in[static_cast<size_t>(y * w + x)];
    };
    for (int32_t py = 0; py < h; ++py)
        for (int32_t px = 0; px < w; ++px) {
            if (!inside(px, py)) {
                put(p, px, py, 0);
                continue;
            }
            bool edge = false;
            for (int32_t dy = -CONTOUR_WIDTH; dy <= CONTOUR_WIDTH && !edge; ++dy)
                for (int32_t dx = -CONTOUR_WIDTH; dx <= CONTOUR_WIDTH && !edge; ++dx)
                    edge = !inside(px + dx, py + dy);
            put(p, px, py, edge ? CONTOUR : fill);
        }
}

// A light colour of its own for each row, so a green or red tint shows on it.
uint32_t objectColour(int32_t ordinal) {
    const float hue = std::fmod(static_cast<float>(ordinal) * 0.6180339f, 1.0f) * 6.0f;
    const int32_t sector = static_cast<int32_t>(hue);
    const float f = hue - static_cast<float>(sector);
    const float v = 0.95f, lo = 0.62f, mid = lo + (v - lo) * (sector % 2 == 0 ? f : 1.0f - f);
    float r = v, g = v, b = v;
    switch (sector) {
        case 0: r = v, g = mid, b = lo; break;
        case 1: r = mid, g = v, b = lo; break;
        case 2: r = lo, g = v, b = mid; break;
        case 3: r = lo, g = mid, b = v; break;
        case 4: r = mid, g = lo, b = v; break;
        default: r = v, g = lo, b = mid; break;
    }
    return rgba(ruv::graphics::Color(r, g, b, 1.0f));
}

// The size of an object's room picture: large pieces stand on the floor only, the
// rest are small enough for a shelf.
Size objectSize(const GameObjectType& t) {
    const bool onWall = t.getWallRatio().has_value();
    const bool onFurniture = t.getPutRatio().has_value();
    const int32_t o = t.ordinal();
    if (onWall) return {56 + o % 3 * 4, 64 + o % 4 * 3};
    if (onFurniture) return {40 + o % 5 * 3, 44 + o % 4 * 3};
    return {62 + o % 5 * 4, 66 + o % 6 * 4};
}

const WallObjectDescriptor* wallDescriptor(const GameObjectType& t) {
    for (const WallObjectDescriptor* d : WallObjectDescriptor::values())
        if (&d->getObjectType() == &t) return d;
    return nullptr;
}

bool inRatioQuad(float x, float y, const EdgePoints& e) {
    const auto pt = [](const Ratio& r) { return Point{r[0], r[1]}; };
    return inQuad({x, y}, {pt(e.getlBRatio()), pt(e.getlTRatio()), pt(e.getrTRatio()), pt(e.getrBRatio())});
}

// A standing object: a block from just below its lowest point to near the top, so its
// centre and put points lie on it and nothing shows below where it stands.
Shape standingShape(const GameObjectType& t) {
    float bottom = t.getCenterRatio()[1];
    if (t.getPutRatio()) bottom = std::min(bottom, (*t.getPutRatio())[1]);
    bottom = std::max(0.0f, bottom - 0.04f);
    return [bottom](float x, float y) { return x >= 0.06f && x <= 0.94f && y >= bottom && y <= 0.96f; };
}

// A hanging object: its frame's corners on the descriptor's edge points; a post under
// the frame holds any of its points that the frame leaves out (a picture standing on
// an easel).
Shape hangingShape(const GameObjectType& t, const WallObjectDescriptor& d) {
    std::vector<Ratio> posts = {t.getCenterRatio()};
    if (t.getPutRatio()) posts.push_back(*t.getPutRatio());
    if (t.getWallRatio()) posts.push_back(*t.getWallRatio());
    const EdgePoints e = d.getEdgePoints();
    return [e, posts](float x, float y) {
        if (inRatioQuad(x, y, e)) return true;
        for (const Ratio& p : posts)
            if (std::fabs(x - p[0]) <= 0.06f && y >= p[1] - 0.04f && y <= 0.9f) return true;
        return false;
    };
}

// The middle-wall picture: the frame seen from the front, inside the margins the
// objects use for its edge points (4 % and 97 %).
bool middleShape(float x, float y) { return x >= 0.04f && x <= 0.97f && y >= 0.04f && y <= 0.97f; }

void addRegion(AssetManifest& m, const std::string& atlas, const std::string& name, Size size, Painter painter,
               std::optional<uint32_t> colour = std::nullopt) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = name;
    e.width = size.w;
    e.height = size.h;
    e.colour = colour;
    e.painter = std::move(painter);
    m.add(std::move(e));
}

struct Text {
    const char* key;
    PerLanguage wording;
    std::vector<std::string> arguments;
};

const std::vector<Text>& screenTexts() {
    static const std::vector<Text> texts = {
        {"game_protocol_complete_button", {"Zkontrolovat", "Skontrolovať", "Prüfen"}, {}},
        {"game_protocol_result_0",
         {"Tentokrát to nevyšlo. Zkus to znovu!", "Tentoraz to nevyšlo. Skús to znova!",
          "Diesmal hat es nicht geklappt. Versuch es noch einmal!"},
         {}},
        {"game_protocol_result_1", {"Dobrý začátek.", "Dobrý začiatok.", "Ein guter Anfang."}, {}},
        {"game_protocol_result_2", {"Velmi dobře!", "Veľmi dobre!", "Sehr gut!"}, {}},
        {"game_protocol_result_3",
         {"Výborně! Všechno je na svém místě.", "Výborne! Všetko je na svojom mieste.",
          "Ausgezeichnet! Alles ist an seinem Platz."},
         {}},
        {"game_protocol_victory_summary",
         {"Správně umístěné předměty: {0} z {1}", "Správne umiestnené predmety: {0} z {1}",
          "Richtig platzierte Gegenstände: {0} von {1}"},
         {"12", "15"}},
    };
    return texts;
}

const char* country(const std::string& language) {
    if (language == "cs") return "CZ";
    if (language == "sk") return "SK";
    return "DE";
}

// One .properties line; "\", line ends and a leading blank are escaped.
std::string propertiesLine(const std::string& key, const std::string& value) {
    std::string out = key + "=";
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == ' ' && i == 0) out += "\\ ";
        else out += c;
    }
    return out + "\n";
}

const GameDifficulty* const DIFFICULTIES[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                              &GameDifficulty::BONUS};

}  // namespace

std::string clickMapPath(const GameDifficulty& difficulty) {
    return std::string(PROTOCOL_ASSETS) + "excluded/clickmap_" + utf8(difficulty.name().toLowerCase()) + ".png";
}

std::string difficultyAtlasPath(const GameDifficulty& difficulty) {
    return std::string(PROTOCOL_ASSETS) + utf8(difficulty.name().toLowerCase()) + ".atlas";
}

std::string screenTextsPath(const std::string& language) {
    return std::string(text::PROTOCOL_BUNDLE) + "_" + language + "_" + country(language) + ".properties";
}

void describeProtocol(AssetManifest& m) {
    // The word bundles, written from the reviewed lists.
    for (text::ProtocolLanguage language : text::PROTOCOL_LANGUAGES) {
        DataFileEntry e;
        e.home = AssetHome::Internal;
        e.path = std::string(text::PROTOCOL_BUNDLE) + "_" + text::languageCode(language) + ".properties";
        e.content = text::protocolProperties(language);
        m.add(std::move(e));
    }
    // The screen's own texts, in front of the words of each language.
    for (size_t l = 0; l < LANGUAGES.size(); ++l) {
        DataFileEntry e;
        e.home = AssetHome::Internal;
        e.path = screenTextsPath(LANGUAGES[l]);
        for (const Text& t : screenTexts()) e.content += propertiesLine(t.key, t.wording[l]);
        m.add(std::move(e));
    }

    // Per difficulty: the room picture and its furniture in the difficulty's atlas, and
    // the click map painted from the same tables.
    for (const GameDifficulty* d : DIFFICULTIES) {
        const std::string atlas = difficultyAtlasPath(*d);
        const auto& level = LevelDefinition::getLevelByDifficulty(*d);
        addRegion(m, atlas, utf8(level.getRoomTexturePath()), {ROOM_W, ROOM_H},
                  [d](Pixmap& p) { paintRoom(p, *d, false); });
        std::map<std::string, bool> painted;
        for (const FurnitureType* f : FurnitureType::getFurnitureTypesByDifficulty(*d)) {
            const std::string name = utf8(f->getPathResource());
            if (painted[name]) continue;
            painted[name] = true;
            // Opaque to its edges: the click map gives the piece exactly its picture.
            addRegion(m, atlas, name, furnitureSizes().at(name), [](Pixmap& p) {
                for (int32_t y = 0; y < p.getHeight(); ++y)
                    for (int32_t x = 0; x < p.getWidth(); ++x) {
                        const bool edge = x < CONTOUR_WIDTH || y < CONTOUR_WIDTH || x >= p.getWidth() - CONTOUR_WIDTH ||
                                          y >= p.getHeight() - CONTOUR_WIDTH;
                        put(p, x, y, edge ? CONTOUR : (y % 12 < 2 ? 0x5a3a1effu : 0x8b5a2bffu));
                    }
            });
        }
        TextureEntry map;
        map.home = AssetHome::Pack;
        map.path = clickMapPath(*d);
        map.width = ROOM_W;
        map.height = d == &GameDifficulty::EASY ? static_cast<int32_t>(std::lround(ROOM_H * EASY_MAP_SHARE)) : ROOM_H;
        map.painter = [d](Pixmap& p) { paintRoom(p, *d, true); };
        m.add(std::move(map));
    }

    // Objects and cards in the screen's atlas, shared by every room.
    const std::string screenAtlas = PROTOCOL_SCREEN_ATLAS;
    for (const GameObjectType* t : GameObjectType::values()) {
        const uint32_t colour = objectColour(t->ordinal());
        const WallObjectDescriptor* hanging = wallDescriptor(*t);
        const Shape shape = hanging ? hangingShape(*t, *hanging) : standingShape(*t);
        const std::string object = utf8(t->getObjectTexturePath());
        addRegion(m, screenAtlas, object, objectSize(*t),
                  [shape, colour](Pixmap& p) { paintShape(p, shape, colour); });
        if (hanging)
            addRegion(m, screenAtlas, object + "_m", objectSize(*t),
                      [colour](Pixmap& p) { paintShape(p, middleShape, colour); });
        // Cards are shown at 110 x 110 whatever their size: a small one keeps the atlas small.
        addRegion(m, screenAtlas, utf8(t->getCardTexturePath()), {56, 56}, [colour](Pixmap& p) {
            for (int32_t y = 0; y < p.getHeight(); ++y)
                for (int32_t x = 0; x < p.getWidth(); ++x) {
                    const bool frame = x < 2 || y < 2 || x >= p.getWidth() - 2 || y >= p.getHeight() - 2;
                    const bool middle = x >= 12 && y >= 12 && x < p.getWidth() - 12 && y < p.getHeight() - 12;
                    put(p, x, y, frame ? 0x7a6040ffu : middle ? colour : 0xfaf6ecffu);
                }
        });
    }
    // The protocol paper, the strip and its buttons.
    struct Plain {
        const char* name;
        Size size;
        uint32_t colour;
    };
    for (const Plain& r : {Plain{"gfx/menu/rule_background", {256, 128}, 0xf8f2e0ffu},
                           Plain{"gfx/menu/cards_widget_background", {175, 256}, 0xd8c8a8ffu},
                           Plain{"gfx/menu/next", {110, 110}, 0xe8e0d0ffu},
                           Plain{"gfx/menu/arrow_up", {64, 40}, 0x806040ffu},
                           Plain{"gfx/menu/arrow_up_pressed", {64, 40}, 0x604020ffu},
                           Plain{"gfx/menu/arrow_up_disabled", {64, 40}, 0xb0a090ffu},
                           Plain{"gfx/menu/arrow_down", {64, 40}, 0x806040ffu},
                           Plain{"gfx/menu/arrow_down_pressed", {64, 40}, 0x604020ffu},
                           Plain{"gfx/menu/arrow_down_disabled", {64, 40}, 0xb0a090ffu}})
        addRegion(m, screenAtlas, r.name, r.size, nullptr, r.colour);

    // The result dialog's sounds (local names: folders become dots).
    for (int stars = 0; stars <= 3; ++stars)
        m.add(resultJingle(std::string(PROTOCOL_ASSETS) + "common.sfx.result_" + std::to_string(stars) + ".mp3", stars, 0.6f));

    // The preloader page: its animation, its text and its speech.
    {
        AtlasRegionEntry anim;
        anim.atlas = PROTOCOL_PRELOADER_ATLAS;
        anim.name = "preloader_anim";
        anim.frames = 9;
        anim.width = anim.height = 96;
        m.add(std::move(anim));
    }
    m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, "game_protocol_preloader",
                       {"Přečti si protokol a rozmísti předměty v místnosti tak, jak je v něm napsáno.",
                        "Prečítaj si protokol a rozmiestni predmety v miestnosti tak, ako je v ňom napísané.",
                        "Lies das Protokoll und stelle die Gegenstände so in das Zimmer, wie es dort steht."},
                       {}});
    addPreloaderSpeech(m, "protocol", "help",
                       {"Přečti si protokol a rozmísti předměty.", "Prečítaj si protokol a rozmiestni predmety.",
                        "Lies das Protokoll und stelle die Gegenstände auf."});
}

void registerProtocolManifests(ManifestRegistry& registry) { registry.add("protocol game", describeProtocol); }

}  // namespace velmoria::games::protocol::manifest
