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
// The white band between a standing object's picture and its contour.
constexpr int32_t CUT_BAND = 2;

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

// What the room shows at a point when no furniture stands there: striped wallpaper of
// each difficulty's colours with a dark skirting along the floor, and floor planks in
// the two floor paints (the click map keys floor exactly where they lie).
uint32_t behindFurniture(const Room& room, const Point& p, bool key) {
    struct WallPaint {
        uint32_t a, b;
    };
    static constexpr WallPaint WALL_PAINT[4][3] = {
        {{0xd8c8a8ffu, 0xcfbd98ffu}, {0xe8dcc0ffu, 0xdfd0b0ffu}, {0xd0c0a0ffu, 0xc6b590ffu}},  // easy: a nursery
        {{0xb8c8dcffu, 0xaabbd2ffu}, {0xc8d6e6ffu, 0xbccbdeffu}, {0xb0c0d4ffu, 0xa3b4cbffu}},  // medium: a salon
        {{0xc8d4c0ffu, 0xbccab2ffu}, {0xd6e0ceffu, 0xcad6c0ffu}, {0xc0ccb8ffu, 0xb3c1aaffu}},  // hard: a laboratory
        {{0xe0c4a8ffu, 0xd6b896ffu}, {0xead2b8ffu, 0xe0c6a8ffu}, {0xd8bca0ffu, 0xcdb090ffu}}}; // bonus: a study
    const size_t look = room.difficulty == &GameDifficulty::EASY     ? 0
                        : room.difficulty == &GameDifficulty::MEDIUM ? 1
                        : room.difficulty == &GameDifficulty::HARD   ? 2
                                                                     : 3;
    const float line = floorLine(room.quads, p[0]);
    for (size_t w = 0; w < 3; ++w)
        if (inQuad(p, room.quads[w])) {
            if (key) return room.wallKeys ? room.walls[w] : NOTHING;
            if (p[1] < line + 10) return p[1] < line + 8 ? 0x5a4030ffu : 0x3a2a20ffu;  // skirting
            const int32_t stripe = static_cast<int32_t>(std::floor(p[0] / 14.0f));
            return stripe % 2 == 0 ? WALL_PAINT[look][w].a : WALL_PAINT[look][w].b;
        }
    if (p[1] < line) {
        if (key) return floorKey(p[1]);
        // Planks 16 units deep, their joints staggered from row to row.
        const int32_t row = static_cast<int32_t>(std::floor(p[1] / 16.0f));
        const float along = p[0] + static_cast<float>(row % 3) * 47.0f;
        const int32_t plank = static_cast<int32_t>(std::floor(along / 120.0f));
        const bool joint = std::fmod(p[1], 16.0f) < 1.5f || std::fmod(along, 120.0f) < 1.5f;
        return (row + plank + (joint ? 1 : 0)) % 2 == 0 ? 0xb08858ffu : 0xa07848ffu;
    }
    return key ? NOTHING : 0xf4f0e8ffu;
}

// What lies at a room point: the key colour for the click map, the painted colour for
// the room picture. Furniture wins over walls, walls over the floor.
uint32_t roomPoint(const Room& room, const Point& p, bool key) {
    for (const auto& [rect, colour] : room.furniture)
        if (rect.contains(p)) return key ? colour : 0x6b4a2bffu;
    return behindFurniture(room, p, key);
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

// ---- furniture -------------------------------------------------------------------------

// A piece of furniture drawn in hard pixels over what the room shows behind it, so the
// picture is opaque to its edges (its click map rectangle) and sits in the room
// seamlessly. Left and right pieces show their side towards the middle of the room.
class FurniturePainter {
public:
    FurniturePainter(Pixmap& p, bool left) : p_(p), left_(left), w_(p.getWidth()), h_(p.getHeight()) {}

    // x, y from the picture's top-left corner; mirrored for right-hand pieces.
    void rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w_, x1); ++x) put(p_, left_ ? x : w_ - 1 - x, y, c);
    }
    void framed(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t fill, uint32_t rim) {
        rect(x0, y0, x1, y1, rim);
        rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, fill);
    }
    void ellipse(float cx, float cy, float rx, float ry, uint32_t c) {
        for (int32_t y = 0; y < h_; ++y)
            for (int32_t x = 0; x < w_; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1) put(p_, x, y, c);
            }
    }
    int32_t w() const { return w_; }
    int32_t h() const { return h_; }

private:
    Pixmap& p_;
    bool left_;
    int32_t w_, h_;
};

constexpr uint32_t WOOD = 0x9a6a3fffu, WOOD_DARK = 0x4a2f19ffu, WOOD_LIGHT = 0xc08a55ffu, WOOD_SIDE = 0x7a5230ffu,
                   BRASS = 0xe0b040ffu;

void paintFurniturePiece(Pixmap& p, const FurnitureType& f) {
    const Room room(f.getDifficulty());
    const Rect r = furnitureRect(f);
    // What stands behind: wall, skirting and floor of this very room.
    for (int32_t py = 0; py < p.getHeight(); ++py)
        for (int32_t px = 0; px < p.getWidth(); ++px)
            put(p, px, py, behindFurniture(room, {r.x0 + static_cast<float>(px) + 0.5f, r.y1 - (static_cast<float>(py) + 0.5f)}, false));
    const std::string name = utf8(f.getPathResource());
    auto has = [&](const char* n) { return name.find(n) != std::string::npos; };
    // The piece looks like what the sentences call it: the hard room's low pieces are
    // named cupboards, so they get doors, not drawers.
    const std::string word = utf8(f.getTextResource());
    const bool cupboard = word.find("cabinet") != std::string::npos;
    FurniturePainter d(p, !has("_right"));
    const int32_t W = d.w(), H = d.h();
    if (has("shelf")) {
        // An open wall shelf: a back board between two uprights, its boards (two on the
        // big one, one on the small one) seen a little from above, and a top.
        const int32_t boards = has("big") ? 2 : 1;
        d.framed(0, 0, W, H, WOOD_SIDE, WOOD_DARK);
        const int32_t gap = (H - 6) / (boards + 1);
        for (int32_t b = 0; b <= boards; ++b) {
            const int32_t y = b == boards ? H - 7 : 4 + gap * (b + 1) - 4;
            d.rect(2, y - 4, W - 2, y, WOOD_LIGHT);  // the top face
            d.framed(0, y, W, y + 7, WOOD, WOOD_DARK);
        }
        d.framed(0, 0, W, 6, WOOD, WOOD_DARK);  // the top board
        d.framed(0, 0, 6, H, WOOD, WOOD_DARK);
        d.framed(W - 6, 0, W, H, WOOD, WOOD_DARK);
    } else if (has("chest_of_drawers") && !cupboard) {
        // A chest of drawers: three drawers with knobs, a top board, short feet.
        const int32_t side = W / 7, top = 8, foot = 8;
        d.rect(W - side, top, W, H - foot, WOOD_SIDE);
        d.framed(0, 0, W, top + 2, WOOD_LIGHT, WOOD_DARK);
        d.framed(0, top, W - side + 2, H - foot, WOOD, WOOD_DARK);
        const int32_t drawer = (H - foot - top - 6) / 3;
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t y = top + 4 + i * drawer;
            d.framed(5, y, W - side - 3, y + drawer - 3, WOOD_LIGHT, WOOD_DARK);
            const int32_t mid = (W - side) / 2;
            d.rect(mid - 5, y + drawer / 2 - 3, mid + 5, y + drawer / 2 + 1, BRASS);
        }
        for (int32_t x : {3, W - side - 9}) d.rect(x, H - foot, x + 6, H, WOOD_DARK);
    } else if (has("cabinet") || cupboard) {
        // A tall cupboard: two doors with handles, a cornice and feet.
        const int32_t side = W / 6, top = 10, foot = 8;
        d.rect(W - side, top, W, H - foot, WOOD_SIDE);
        d.framed(0, 0, W, top + 2, WOOD_LIGHT, WOOD_DARK);
        d.framed(0, top, W - side + 2, H - foot, WOOD, WOOD_DARK);
        const int32_t front = W - side;
        d.framed(5, top + 5, front / 2, H - foot - 5, WOOD_LIGHT, WOOD_DARK);
        d.framed(front / 2 + 1, top + 5, front - 3, H - foot - 5, WOOD_LIGHT, WOOD_DARK);
        d.rect(front / 2 - 6, H / 2 - 8, front / 2 - 3, H / 2 + 8, BRASS);
        d.rect(front / 2 + 4, H / 2 - 8, front / 2 + 7, H / 2 + 8, BRASS);
        for (int32_t x : {3, front - 9}) d.rect(x, H - foot, x + 6, H, WOOD_DARK);
    } else if (has("round_table")) {
        // A round table: an oval top on one column and a foot.
        const float cx = static_cast<float>(W) / 2;
        d.ellipse(cx, 13, cx - 1, 12, WOOD_DARK);
        d.ellipse(cx, 12, cx - 3, 10, WOOD_LIGHT);
        d.rect(W / 2 - 5, 22, W / 2 + 5, H - 8, WOOD);
        d.rect(W / 2 - 5, 22, W / 2 - 3, H - 8, WOOD_DARK);
        d.rect(W / 2 + 3, 22, W / 2 + 5, H - 8, WOOD_DARK);
        d.framed(W / 2 - 26, H - 9, W / 2 + 26, H, WOOD, WOOD_DARK);
    } else {
        // A table: its top seen a little from above, an apron and four legs.
        const int32_t top = has("big") ? 22 : 18, leg = has("big") ? 10 : 8;
        d.framed(0, 0, W, top, WOOD_LIGHT, WOOD_DARK);
        d.framed(2, top - 2, W - 2, top + 8, WOOD, WOOD_DARK);
        for (int32_t x : {4, W - 4 - leg}) d.framed(x, top + 6, x + leg, H, WOOD, WOOD_DARK);
        for (int32_t x : {W / 5, W - W / 5 - leg + 2}) d.framed(x, top + 6, x + leg - 2, H - 10, WOOD_SIDE, WOOD_DARK);
    }
}

// ---- objects and furniture -----------------------------------------------------------

// A shape on a picture, in picture ratios (x right, y up from the bottom-left corner).
using Outline = std::function<bool(float rx, float ry)>;

// Fills the shape and draws its edge as a dark contour on transparency, so the outline
// of an object behind another shows all of it.
void paintShape(Pixmap& p, const Outline& shape, uint32_t fill) {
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

// What an object shows: its pictograph (an emoji, a drawing of Open Clip Art or of the
// kit), a second small one for its state or what it holds, and the colour the sentence
// names, on the object itself: the liquid, the powder, the book's cover.
struct ObjectLook {
    const char* type;
    const char* main;             // an emoji, "clipart:<file>" or "kit:<drawing>"
    const char* extra = nullptr;  // a state (smoke, glow) or contents, at the top right
    uint32_t colour = 0;          // the named colour: a kit drawing's contents, an emoji's new colour
    bool grey = false;            // greyed
    int32_t copies = 1;           // a pile or a stand of several
    float scale = 1;              // the smaller of two alike (a round flask beside the big one)
    bool stand = false;           // held in a wooden stand drawn over its lower part
    // The extra is the object's state (a tube glowing or smoking): drawn over its whole
    // upper part, so that it shows at the room's 40 x 44 pixels, not as a speck.
    bool state = false;
};

constexpr uint32_t BLACK = 0x262626ffu, GREY = 0x8c8c8cffu, WHITE = 0xf4f4f4ffu, BLUE = 0x2f6fd6ffu,
                   GREEN = 0x35a83affu, ORANGE = 0xf0841cffu, YELLOW = 0xf5d820ffu, RED = 0xd83a30ffu,
                   BROWN = 0x8a5a2effu;
// Tints of a greyed pictograph: a light grey keeps a grey book's shading, steel makes a
// tin plate of a porcelain one, cobalt a Chinese vase of a Greek one.
constexpr uint32_t LIGHT_GREY = 0xd0d0d0ffu, TIN = 0x9aa6b4ffu, CHINA_BLUE = 0x4f7fd8ffu;

const std::vector<ObjectLook>& objectLooks() {
    static const std::vector<ObjectLook> looks = {
        {"ANGEL", "👼"}, {"BABY_CARRIAGE", "kit:pram"}, {"BAG_OF_MARBLES", "kit:marble_bag"}, {"BEAR", "🧸"},
        {"BIG_DOLL", "kit:big_doll"}, {"BLUE_CAR", "🚗", nullptr, BLUE}, {"BOWLING", "🎳"}, {"COLOR_BALL", "kit:beach_ball"},
        {"CUBES_TOY", "kit:toy_blocks"}, {"DEVIL", "😈"}, {"DOG", "🐕"}, {"DOLLHOUSE", "🏠", "👧"},
        {"DRUM", "🥁"}, {"FOOTBALL", "⚽"}, {"HEN", "🐔"}, {"INK_STAMPS", "kit:ink_stamps"},
        {"NICHOLAS", "🎅"}, {"SOLDIER", "kit:nutcracker"}, {"PAPER_DRAKE", "🪁"}, {"PULL_DUCK", "kit:pull_duck"}, {"RAG_DOLL", "kit:rag_doll"},
        {"RED_CAR", "🚗"}, {"ROCK_HORSE", "kit:rocking_horse"}, {"ROOSTER", "🐓"}, {"SLINGSHOT", "kit:slingshot"},
        {"SMALL_DOLL", "kit:small_doll"}, {"TRAIN", "🚂"}, {"WHIPPING_TOP", "kit:whipping_top"}, {"WHISTLE", "kit:whistle"}, {"WOODEN_HORSE", "kit:wooden_horse"},
        {"BIG_LAMP", "kit:standing_lamp"}, {"BOWL", "🥣"}, {"BOX_WITH_JEWELERY", "kit:jewel_box"}, {"CAMERA", "📷"}, {"CHAIR", "kit:armchair"},
        {"CHESS_TABLE", "clipart:buildings/furniture/small_square_table_01.svg", "♟"}, {"COLLECTION_OF_COINS", "🪙", nullptr, 0, false, 3},
        {"CUCKOO_CLOCK", "kit:cuckoo_clock"}, {"GLASS_VASE", "kit:glass_vase"}, {"GLOBUS", "🌍"}, {"LADY_AND_PANDA", "kit:portrait"},
        {"LANDSCAPE", "🏞"}, {"MIRROR", "🪞"}, {"PEARLS", "kit:pearls"}, {"PENDULUM_CLOCK", "kit:pendulum_clock"}, {"PORCELAIN_MUG", "☕"},
        {"PORCELAIN_PLATE", "🍽"}, {"PORCELAIN_POTTY", "kit:potty"}, {"PORCELAIN_STATUETTE", "kit:figurine"}, {"PORCELAIN_VASE", "🏺"},
        {"RED_KETTLE", "kit:kettle", nullptr, RED}, {"SEAT", "kit:chair"}, {"SMALL_LAMP", "kit:table_lamp"},
        {"TABLE", "clipart:buildings/furniture/wooden_table_benji_park_01.svg"}, {"TEA_SET", "🫖", "☕"},
        {"TELESCOPE", "🔭"}, {"TIN_PLATE", "🍽", nullptr, TIN}, {"UMBRELLA", "🌂"}, {"WATCH", "⌚"},
        {"BIG_BOX", "📦"}, {"BIG_ROUND_FLASK", "kit:flask_round"}, {"BLACK_INGREDIENT", "kit:powder", nullptr, BLACK},
        {"BLACK_LIQUID", "kit:bottle", nullptr, BLACK}, {"BLUE_LIQUID", "kit:bottle", nullptr, BLUE},
        {"BOOK_IN_STAND", "📗", nullptr, 0, false, 1, 1, true}, {"BOOKS", "📚"}, {"DIARY", "📔"}, {"GRAY_INGREDIENT", "kit:powder", nullptr, GREY},
        {"GREEN_LIQUID", "kit:bottle", nullptr, GREEN}, {"LIGHT_BURNER", "kit:burner_lit"}, {"LIGHT_OFF_BURNER", "kit:burner_out"},
        {"LIGHT_TUBE", "🧪", "✨", 0, false, 1, 1, false, true}, {"OBLONG_FLASK", "kit:flask_oblong"}, {"OPEN_BOOK", "📖"},
        {"ORANGE_LIQUID", "kit:bottle", nullptr, ORANGE}, {"PAPER_BOX", "🗃"}, {"PEN", "🖊"},
        {"PILE_OF_BOXES", "📦", nullptr, 0, false, 3}, {"ROUND_FLASK", "kit:flask_round", nullptr, 0, false, 1, 0.68f}, {"SMALL_BOX", "🎁"},
        {"SMOKE_TUBE", "🧪", "💨", 0, false, 1, 1, false, true}, {"TUBE", "🧪"}, {"TUBES_IN_STAND", "🧪", nullptr, 0, false, 3, 1, true},
        {"WHITE_INGREDIENT", "kit:powder", nullptr, WHITE}, {"YELLOW_LIQUID", "kit:bottle", nullptr, YELLOW},
        {"BAG", "👜"}, {"BIG_BOOK", "📕"}, {"BIG_GLOBE", "🌍"}, {"BROWN_BOOK", "📕", nullptr, BROWN},
        {"ELEPHANT", "kit:elephant_statuette"}, {"GIRAFFE", "kit:giraffe_statuette"}, {"GRAY_BOOK", "📕", nullptr, LIGHT_GREY}, {"KABUKI", "kit:kabuki_mask"},
        {"KIMONO", "👘"}, {"LETTERS", "✉", nullptr, 0, false, 2}, {"LION", "kit:lion_statuette"}, {"MASK_AFRICA", "kit:mask"},
        {"SHELLS", "kit:shell_box"}, {"SMALL_BOOK", "📘"}, {"SMALL_GLOBE", "🌎"}, {"PILE_OF_BOOKS", "📚", nullptr, 0, false, 2},
        {"STAND_FOR_POSTER", "🪧"}, {"TABLE_WITH_MAPS", "clipart:buildings/furniture/wooden_table_benji_park_01.svg", "🗺"},
        {"CHINESE_VASE", "🏺", nullptr, CHINA_BLUE}, {"COMPASS", "🧭"}, {"TRAVEL_HAT", "👒"}};
    return looks;
}

const ObjectLook& lookOf(const GameObjectType& t) {
    const std::string name = utf8(t.name());
    for (const ObjectLook& l : objectLooks())
        if (name == l.type) return l;
    throw std::logic_error("no picture for the protocol object " + name);
}

// The drawings of the kit: the laboratory's (the shape, its value and a palette whose
// accent is what the glass holds), and toys an emoji would misname.
Layer kitDrawing(const std::string& what, uint32_t contents, Placement place) {
    Palette glass{0x9ad0ecffu, 0x1e2a33ffu, 0xe2f1f8ffu, contents ? contents : 0xe2f1f8ffu};
    if (what == "bottle") return draw(Shape::Bottle, glass, 0, place);
    if (what == "flask_round") return draw(Shape::Flask, glass, 0, place);
    if (what == "flask_oblong") return draw(Shape::Flask, glass, 1, place);
    if (what == "powder") return draw(Shape::Powder, Palette{0x8a5a2effu, 0x1e2a33ffu, 0xe2f1f8ffu, contents}, 0, place);
    // A brass burner, unlike the glass round it.
    const Palette brass{0xd8a23cffu, 0x1e2a33ffu, 0xf6e0a8ffu, 0};
    if (what == "burner_lit") return draw(Shape::Burner, brass, 1, place);
    if (what == "burner_out") return draw(Shape::Burner, brass, 0, place);
    // The toys and the clock bring their own colours; the palette gives their lines.
    const Palette toy{0x8a5a2effu, 0x1e2a33ffu, 0xf4f4f4ffu, 0};
    if (what == "pram") return draw(Shape::Pram, toy, 0, place);
    if (what == "whipping_top") return draw(Shape::SpinningTop, toy, 0, place);
    if (what == "slingshot") return draw(Shape::Slingshot, toy, 0, place);
    if (what == "whistle") return draw(Shape::Whistle, toy, 0, place);
    if (what == "ink_stamps") return draw(Shape::InkStamps, toy, 0, place);
    if (what == "cuckoo_clock") return draw(Shape::CuckooClock, toy, 0, place);
    return kitThing(what, place, contents);
}

Layer pictograph(const ObjectLook& look, Placement place) {
    const std::string what = look.main;
    const std::string clip = "clipart:", kit = "kit:";
    if (what.rfind(kit, 0) == 0) return kitDrawing(what.substr(kit.size()), look.colour, place);
    Layer l = what.rfind(clip, 0) == 0 ? clipart(what.substr(clip.size()), place) : emoji(what, place);
    // A named colour replaces the pictograph's own: its greys multiplied by the colour.
    if (look.colour) return tinted(greyed(l), look.colour | 0xffu);
    if (look.grey) return greyed(l);
    return l;
}

// The object's pictures inside a box of the picture (fractions, y down), standing on its
// bottom edge.
void addLook(PictureSource& source, const ObjectLook& look, const Box& whole) {
    // A small one of a pair (the small box, book, lamp, globe, doll) stands smaller in its
    // box than the big one.
    const bool small = std::string(look.type).rfind("SMALL_", 0) == 0;
    const float scale = small ? 0.66f : look.scale;
    const Box box{whole.x + whole.w * (1 - scale) / 2, whole.y + whole.h * (1 - scale), whole.w * scale, whole.h * scale};
    auto sub = [&](float x, float y, float w, float h) {
        Placement p = at(box.x + box.w * x, box.y + box.h * y, box.w * w, box.h * h);
        p.anchorY = 1;
        return p;
    };
    if (look.state) {
        // A glow is a halo round the tube; smoke a grey cloud over its mouth.
        const bool glow = std::string(look.extra) == "✨";
        if (glow) source.layers.push_back(draw(Shape::Disc, palettes::GOLD, 0, sub(0, 0.05f, 1, 0.95f)));
        source.layers.push_back(pictograph(look, sub(0.2f, 0.4f, 0.6f, 0.6f)));
        if (glow) {
            source.layers.push_back(emoji(look.extra, sub(0.15f, 0, 0.7f, 0.5f)));
        } else {
            for (const auto& [x, y, d] : {std::array<float, 3>{0, 0.12f, 0.5f}, {0.35f, 0, 0.55f}, {0.5f, 0.15f, 0.5f}})
                source.layers.push_back(draw(Shape::Disc, palettes::GREY, 0, sub(x, y, d, d * 0.9f)));
        }
        return;
    }
    for (int32_t i = 0; i < look.copies; ++i) {
        const float share = look.copies == 1 ? 1.0f : 0.62f;
        const float step = look.copies == 1 ? 0 : (1 - share) / static_cast<float>(look.copies - 1);
        // A pile from the bottom up, a stand from left to right.
        const bool pile = std::string(look.type).find("PILE") != std::string::npos;
        const Placement place = pile ? sub(step * static_cast<float>(i) * 0.5f, 1 - share - step * static_cast<float>(i), share, share)
                                     : sub(step * static_cast<float>(i), (1 - share) * (i % 2 == 0 ? 0.7f : 0.2f), share, share);
        source.layers.push_back(pictograph(look, place));
    }
    if (look.stand) source.layers.push_back(draw(Shape::Rack, palettes::WOOD, 0, sub(0, 0.5f, 1, 0.5f)));
    if (look.extra) source.layers.push_back(emoji(look.extra, sub(0.5f, 0, 0.5f, 0.5f)));
}

// Grows a box about the quadrilateral's middle while its corners stay inside it (the
// quadrilateral is convex): where a hanging object's picture goes in its frame.
Box inscribed(const EdgePoints& e) {
    const std::array<Point, 4> q = {Point{e.getlBRatio()[0], e.getlBRatio()[1]}, Point{e.getlTRatio()[0], e.getlTRatio()[1]},
                                    Point{e.getrTRatio()[0], e.getrTRatio()[1]}, Point{e.getrBRatio()[0], e.getrBRatio()[1]}};
    float cx = 0, cy = 0;
    for (const Point& c : q) cx += c[0] / 4, cy += c[1] / 4;
    float lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        const float s = (lo + hi) / 2, hw = s * 0.5f, hh = s * 0.5f;
        bool in = cy - hh >= 0 && cy + hh <= 1 && cx - hw >= 0 && cx + hw <= 1;
        for (const Point& c : {Point{cx - hw, cy - hh}, Point{cx + hw, cy - hh}, Point{cx - hw, cy + hh}, Point{cx + hw, cy + hh}})
            in = in && inQuad(c, q);
        (in ? lo : hi) = s;
    }
    return {cx - lo * 0.5f, 1 - (cy + lo * 0.5f), lo, lo};
}

// A box moved in by some pixels on every side of a picture of the given size.
Box insetBy(const Box& b, Size size, float pixels) {
    const float dx = pixels / static_cast<float>(size.w), dy = pixels / static_cast<float>(size.h);
    return {b.x + dx, b.y + dy, std::max(0.01f, b.w - 2 * dx), std::max(0.01f, b.h - 2 * dy)};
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

// A standing object's pictures end a little above its lowest point (its centre or put
// point): the white band and the contour grown round them reach just below it, so the
// point lies on the object and nothing shows below where it stands.
constexpr float STAND_LIFT = 2;  // pixels
int32_t standingRow(const GameObjectType& t, Size size) {
    float lowest = t.getCenterRatio()[1];
    if (t.getPutRatio()) lowest = std::min(lowest, (*t.getPutRatio())[1]);
    // A clear row stays below the contour, so the outline shader finds transparency
    // under it within the picture whatever the atlas packs next to it.
    return std::min(static_cast<int32_t>(std::lround((1 - lowest) * static_cast<float>(size.h) - STAND_LIFT)),
                    size.h - 1 - CUT_BAND - CONTOUR_WIDTH);
}

// Where a standing object's pictures go (fractions, y down): clear of the borders by the
// band and the contour, down to its standing row.
Box standingBox(const GameObjectType& t, Size size) {
    const float pad = static_cast<float>(CUT_BAND + CONTOUR_WIDTH + 1);
    const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
    const float bottom = static_cast<float>(standingRow(t, size));
    return {pad / w, pad / h, 1 - 2 * pad / w, std::max(0.1f, (bottom - pad) / h)};
}

// A standing object's shadow on the floor, just above its centre (and put) point: a flat
// dark oval the object's pictures are drawn over.
Layer standingShadow(const GameObjectType& t, Size size) {
    const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
    std::vector<Ratio> points = {t.getCenterRatio()};
    if (t.getPutRatio() && std::fabs((*t.getPutRatio())[1] - t.getCenterRatio()[1]) < 0.05f) points.push_back(*t.getPutRatio());
    float x0 = 1, x1 = 0;
    for (const Ratio& r : points) x0 = std::min(x0, r[0]), x1 = std::max(x1, r[0]);
    const float cx = (x0 + x1) / 2 * w, rx = std::max(0.22f * w, (x1 - x0) / 2 * w + 4);
    const float ry = std::max(2.5f, 0.04f * h);
    const float cy = static_cast<float>(standingRow(t, size)) - ry;
    return draw(Shape::Shadow, Palette{0x5a4a3affu, 0x5a4a3affu, 0x5a4a3affu, 0x5a4a3affu}, 0,
                at((cx - rx) / w, (cy - ry) / h, 2 * rx / w, 2 * ry / h));
}

// A hanging object: its frame's corners on the descriptor's edge points; a post under
// the frame holds any of its points that the frame leaves out (a picture standing on
// an easel).
Outline hangingShape(const GameObjectType& t, const WallObjectDescriptor& d) {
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
               std::optional<uint32_t> colour = std::nullopt, PictureSource source = {}) {
    AtlasRegionEntry e;
    e.source = std::move(source);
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
            addRegion(m, atlas, name, furnitureSizes().at(name), [f](Pixmap& p) { paintFurniturePiece(p, *f); });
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
        const ObjectLook& look = lookOf(*t);
        const uint32_t colour = objectColour(t->ordinal());
        const WallObjectDescriptor* hanging = wallDescriptor(*t);
        const Size size = objectSize(*t);
        const std::string object = utf8(t->getObjectTexturePath());
        if (hanging) {
            // A framed picture on its edge points: the frame is its shape and carries the
            // dark contour the outline shader draws.
            const Outline shape = hangingShape(*t, *hanging);
            PictureSource placed;
            addLook(placed, look, insetBy(inscribed(hanging->getEdgePoints()), size, 4));
            addRegion(m, screenAtlas, object, size, [shape, colour](Pixmap& p) { paintShape(p, shape, colour); }, std::nullopt,
                      placed);
        } else {
            // The object itself, cut out along its own shape: a white band (it takes the
            // verdict's green or red tint whatever the object's colours) inside a hard dark
            // rim (what the outline shader draws), standing on a small shadow that holds
            // its centre point.
            PictureSource placed;
            placed.layers.push_back(standingShadow(*t, size));
            addLook(placed, look, standingBox(*t, size));
            addRegion(m, screenAtlas, object, size, nullptr, std::nullopt,
                      cleanEdged(placed, 0.5f, CONTOUR_WIDTH, CONTOUR, CUT_BAND, 0xffffffffu));
        }
        if (hanging) {
            PictureSource front;
            addLook(front, look, insetBy(Box{0.04f, 0.03f, 0.93f, 0.93f}, size, 4));
            addRegion(m, screenAtlas, object + "_m", size, [colour](Pixmap& p) { paintShape(p, middleShape, colour); },
                      std::nullopt, front);
        }
        // Cards are shown at 110 x 110 whatever their size: a small one keeps the atlas small.
        PictureSource card;
        addLook(card, look, Box{0.12f, 0.12f, 0.76f, 0.76f});
        // One pale fill for every card: a coloured one would read as the object's colour
        // (a black liquid on a green card).
        addRegion(m, screenAtlas, utf8(t->getCardTexturePath()), {56, 56}, [](Pixmap& p) {
            for (int32_t y = 0; y < p.getHeight(); ++y)
                for (int32_t x = 0; x < p.getWidth(); ++x) {
                    const bool frame = x < 2 || y < 2 || x >= p.getWidth() - 2 || y >= p.getHeight() - 2;
                    const bool middle = x >= 8 && y >= 8 && x < p.getWidth() - 8 && y < p.getHeight() - 8;
                    put(p, x, y, frame ? 0x7a6040ffu : middle ? 0xe8eef2ffu : 0xfaf6ecffu);
                }
        }, std::nullopt, card);
    }
    // The protocol paper, the strip and its buttons.
    struct Drawn {
        const char* name;
        Size size;
        PictureSource source;
    };
    const Palette wood = palettes::WOOD;
    auto arrow = [&](Shape button, float turns, bool off) {
        Layer mark = draw(Shape::Triangle, palettes::PAPER, turns, at(0.3f, 0.18f, 0.4f, 0.64f));
        return picture({draw(button, wood), off ? greyed(mark) : mark});
    };
    const Drawn drawn[] = {
        {"gfx/menu/rule_background", {256, 128}, picture({draw(Shape::Paper, palettes::PAPER)})},
        {"gfx/menu/cards_widget_background", {175, 256}, picture({draw(Shape::Board, wood)})},
        {"gfx/menu/next", {110, 110}, picture({draw(Shape::Disc, palettes::GREEN), draw(Shape::Check, palettes::PAPER, 0, at(0.25f, 0.25f, 0.5f, 0.5f))})},
        {"gfx/menu/arrow_up", {64, 40}, arrow(Shape::Button, 3, false)},
        {"gfx/menu/arrow_up_pressed", {64, 40}, arrow(Shape::ButtonPressed, 3, false)},
        {"gfx/menu/arrow_up_disabled", {64, 40}, arrow(Shape::ButtonDisabled, 3, true)},
        {"gfx/menu/arrow_down", {64, 40}, arrow(Shape::Button, 1, false)},
        {"gfx/menu/arrow_down_pressed", {64, 40}, arrow(Shape::ButtonPressed, 1, false)},
        {"gfx/menu/arrow_down_disabled", {64, 40}, arrow(Shape::ButtonDisabled, 1, true)}};
    for (const Drawn& r : drawn) addRegion(m, screenAtlas, r.name, r.size, nullptr, std::nullopt, r.source);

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
        // The detective's glass goes over a room from the chair to the teddy bear.
        for (int32_t i = 0; i < anim.frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(anim.frames - 1);
            anim.frameSources.push_back(picture({draw(Shape::Room, palettes::OFFICE), emoji("🪑", at(0.08f, 0.42f, 0.36f, 0.46f)),
                                                 emoji("🧸", at(0.58f, 0.56f, 0.3f, 0.32f)),
                                                 emoji("🔍", at(0.05f + 0.55f * t, 0.18f + 0.2f * std::sin(t * 3.14159f), 0.38f, 0.38f))}));
        }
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
