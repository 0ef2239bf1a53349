// The protocol game's generated pack, decoded as the game decodes it: the click maps
// against the furniture and wall tables, the room pictures against their maps, the
// object pictures against their ratios and edge points, and the screen's texts.
#include "tests/protocol/ProtocolSceneSupport.h"
#include "tests/protocol/ProtocolTestSupport.h"

#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/manifest/AssetManifest.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "games/protocol/ProtocolManifest.h"
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "games/protocol/model/gameprotocol/generators/CZProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glob.h>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

namespace velmoria::games::protocol::test::test_protocol_assets {
namespace {

namespace fs = std::filesystem;
using ruv::graphics::Pixmap;
using Pix = ruv::Ref<Pixmap>;
using AtlasRegionEntry = velmoria::manifest::AtlasRegionEntry;

constexpr float ROOM_W = 660, ROOM_H = 485;

// The Czech pack, unpacked once per run and removed when the program ends.
struct Unpacked {
    fs::path dir;
    ~Unpacked() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};
const fs::path& packDir() {
    static const Unpacked unpacked{[] {
        glob_t found{};
        const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
        if (::glob(pattern.c_str(), 0, nullptr, &found) != 0) throw std::runtime_error("no generated pack");
        const std::string pack = found.gl_pathv[0];
        globfree(&found);
        const fs::path to = fs::temp_directory_path() / ("protocol_pack_" + std::to_string(::getpid()));
        fs::remove_all(to);
        loader::VelmoriaAssetsUtil::unzip(pack, to);
        return to;
    }()};
    return unpacked.dir;
}

Pix decode(const fs::path& file) {
    const std::string bytes = readFile(file);
    EXPECT_FALSE(bytes.empty()) << file;
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return ruv::make<Pixmap>(data, 0, static_cast<int32_t>(bytes.size()));
}

struct Region {
    std::string page;
    int32_t x, y, w, h;
};

// The regions of a packed atlas by name (frames keep the first page's entry).
std::map<std::string, Region> readAtlas(const fs::path& file) {
    std::map<std::string, Region> out;
    std::istringstream in(readFile(file));
    std::string line, page, name;
    bool newPage = true;
    while (std::getline(in, line)) {
        if (line.empty()) {
            newPage = true;
            continue;
        }
        if (newPage) {
            page = line;
            newPage = false;
            continue;
        }
        if (line[0] != ' ' && line.find(':') == std::string::npos) {
            name = line;
            continue;
        }
        int32_t x, y, w, h;
        if (std::sscanf(line.c_str(), "  bounds: %d,%d,%d,%d", &x, &y, &w, &h) == 4 && !out.count(name))
            out[name] = {page, x, y, w, h};
    }
    return out;
}

// One packed region, cut out of its page.
class Atlas {
public:
    explicit Atlas(const std::string& path) : folder_(packDir() / fs::path(path).parent_path()) {
        regions_ = readAtlas(packDir() / path);
        EXPECT_FALSE(regions_.empty()) << path;
    }
    bool has(const std::string& name) const { return regions_.count(name) != 0; }
    const Region& region(const std::string& name) const { return regions_.at(name); }
    // The page a region lies on, decoded once.
    const Pixmap& page(const std::string& name) {
        Pix& page = pages_[regions_.at(name).page];
        if (!page) page = decode(folder_ / regions_.at(name).page);
        return *page;
    }
    // The pixel (x, y) of a region, row 0 at its top.
    uint32_t pixel(const std::string& name, int32_t x, int32_t y) {
        const Region& r = regions_.at(name);
        return static_cast<uint32_t>(page(name).getPixel(r.x + x, r.y + y));
    }

private:
    fs::path folder_;
    std::map<std::string, Region> regions_;
    std::map<std::string, Pix> pages_;
};

uint32_t rgba(const ruv::graphics::Color& c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
    return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}
ruv::graphics::Color colour(uint32_t v) { return ruv::graphics::Color(static_cast<int32_t>(v)); }

bool isFloor(uint32_t v) { return v == 0x0000ffffu || v == 0x00ff00ffu || v == 0xffff00ffu; }
uint8_t alpha(uint32_t v) { return static_cast<uint8_t>(v & 0xff); }
bool isDark(uint32_t v) { return (v >> 24) < 0x40 && ((v >> 16) & 0xff) < 0x40 && ((v >> 8) & 0xff) < 0x40; }

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

struct Picture {
    Picture(Atlas& a, std::string n) : atlas(a), name(std::move(n)), r(a.region(name)), page(&a.page(name)) {}
    Atlas& atlas;
    std::string name;
    Region r;
    const Pixmap* page;
    int32_t w() const { return r.w; }
    int32_t h() const { return r.h; }
    uint32_t pixel(int32_t x, int32_t y) const { return static_cast<uint32_t>(page->getPixel(r.x + x, r.y + y)); }
    // The pixel at a ratio of the picture, measured from its bottom-left corner.
    uint32_t atRatio(float rx, float ry) const {
        const int32_t x = std::clamp(static_cast<int32_t>(rx * static_cast<float>(w())), 0, w() - 1);
        const int32_t y = std::clamp(h() - 1 - static_cast<int32_t>(ry * static_cast<float>(h())), 0, h() - 1);
        return pixel(x, y);
    }
    bool transparentAt(int32_t x, int32_t y) const {
        return x < 0 || y < 0 || x >= w() || y >= h() || alpha(pixel(x, y)) == 0;
    }
};


// The click map as the game reads it: room point -> pixel (row 0 at the top), the map
// covering `share` of the room's height.
struct ClickMap {
    Pix map;
    float share;
    uint32_t at(float x, float y) const {
        const int32_t px = static_cast<int32_t>(x / ROOM_W * static_cast<float>(map->getWidth()));
        const int32_t py = static_cast<int32_t>(static_cast<float>(map->getHeight()) -
                                                y / (share * ROOM_H) * static_cast<float>(map->getHeight()));
        if (px < 0 || py < 0 || px >= map->getWidth() || py >= map->getHeight()) return 0x000000ffu;
        return static_cast<uint32_t>(map->getPixel(px, py));
    }
};

ClickMap clickMap(const GameDifficulty& d) {
    const bool easy = &d == &GameDifficulty::EASY;
    return {decode(packDir() / manifest::clickMapPath(d)), easy ? 0.594f : 1.0f};
}

const GameDifficulty* const ROOMS[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                       &GameDifficulty::BONUS};

TEST(ProtocolAssets, ClickMapsAreRgbaOfTheRoomsProportionsAndEasyCoversTheLowerShare) {
    for (const GameDifficulty* d : ROOMS) {
        SCOPED_TRACE(utf8(d->name()));
        const ClickMap m = clickMap(*d);
        EXPECT_EQ(m.map->getFormat(), Pixmap::Format::RGBA8888);
        EXPECT_EQ(m.map->getWidth(), 660);
        EXPECT_EQ(m.map->getHeight(), d == &GameDifficulty::EASY ? 288 : 485);
        // Every colour of a map is a key of its room or the one colour that takes no drop.
        std::set<uint32_t> keys = {0x0000ffffu, 0x00ff00ffu, 0xffff00ffu};
        if (d != &GameDifficulty::EASY) keys.insert(0x808080ffu);
        for (const FurnitureType* f : FurnitureType::getFurnitureTypesByDifficulty(*d)) keys.insert(rgba(f->getColorInMap()));
        if (d == &GameDifficulty::MEDIUM || d == &GameDifficulty::BONUS)
            for (const WallType* w : WallType::values()) keys.insert(rgba(w->getWallColor()));
        std::set<uint32_t> seen;
        for (int32_t y = 0; y < m.map->getHeight(); ++y)
            for (int32_t x = 0; x < m.map->getWidth(); ++x) seen.insert(static_cast<uint32_t>(m.map->getPixel(x, y)));
        for (uint32_t c : seen) EXPECT_TRUE(keys.count(c)) << std::hex << c << " is no key (anti-aliased?)";
        for (uint32_t c : keys) EXPECT_TRUE(seen.count(c)) << std::hex << c << " never occurs";
    }
    // EASY: the lower 0.594 of the room is floor, above it nothing.
    const ClickMap easy = clickMap(GameDifficulty::EASY);
    EXPECT_TRUE(isFloor(easy.at(330, 20)));
    EXPECT_TRUE(isFloor(easy.at(330, 0.59f * ROOM_H)));
    EXPECT_EQ(easy.at(330, 0.6f * ROOM_H), 0x000000ffu);
}

TEST(ProtocolAssets, EachFurnitureKeysExactlyTheRectangleOfItsPictureAsPlaced) {
    for (const GameDifficulty* d : ROOMS) {
        SCOPED_TRACE(utf8(d->name()));
        const ClickMap m = clickMap(*d);
        Atlas atlas(manifest::difficultyAtlasPath(*d));
        for (const FurnitureType* f : FurnitureType::getFurnitureTypesByDifficulty(*d)) {
            SCOPED_TRACE(utf8(f->name()));
            ASSERT_TRUE(atlas.has(utf8(f->getPathResource())));
            const Region& r = atlas.region(utf8(f->getPathResource()));
            const float x0 = f->getPositionRation()[0] * ROOM_W, y0 = f->getPositionRation()[1] * ROOM_H;
            const float x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
            EXPECT_LE(x1, ROOM_W);
            EXPECT_LE(y1, ROOM_H);
            const uint32_t key = rgba(f->getColorInMap());
            int32_t wrong = 0, leaked = 0;
            for (float y = std::ceil(y0) + 0.5f; y < y1 - 0.5f; y += 1)
                for (float x = std::ceil(x0) + 0.5f; x < x1 - 0.5f; x += 1) wrong += m.at(x, y) != key;
            // A ring one pixel outside carries other colours only.
            for (float x = x0 - 1.5f; x <= x1 + 1.5f; x += 1) {
                leaked += y0 >= 2 && m.at(x, y0 - 1.5f) == key;
                leaked += y1 + 2 <= ROOM_H && m.at(x, y1 + 1.5f) == key;
            }
            for (float y = y0 - 1.5f; y <= y1 + 1.5f; y += 1) {
                leaked += x0 >= 2 && m.at(x0 - 1.5f, y) == key;
                leaked += m.at(x1 + 1.5f, y) == key;
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(leaked, 0);
            // The game's lookups find this very row at its fix point.
            const float fx = x0 + f->getFixPositionRatio()[0] * static_cast<float>(r.w);
            const float fy = y0 + f->getFixPositionRatio()[1] * static_cast<float>(r.h);
            EXPECT_EQ(FurnitureType::getFurnitureTypeByColor(colour(m.at(fx, fy)), *d), f);
        }
    }
}

TEST(ProtocolAssets, FloorUnderTheTablesThatAllowItCarriesTheTablesColour) {
    struct Case {
        const FurnitureType* table;
        bool under;
    };
    const Case cases[] = {{&FurnitureType::HARD_BIG_TABLE, true},
                          {&FurnitureType::HARD_SMALL_TABLE, false},
                          {&FurnitureType::BONUS_BIG_TABLE, true},
                          {&FurnitureType::BONUS_SMALL_TABLE, true},
                          {&FurnitureType::BONUS_ROUND_TABLE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.table->name()));
        const ClickMap m = clickMap(c.table->getDifficulty());
        // Low in the table's picture: where a child puts an object under it.
        const float x = c.table->getPositionRation()[0] * ROOM_W + 30;
        const float y = c.table->getPositionRation()[1] * ROOM_H + 8;
        const uint32_t v = m.at(x, y);
        EXPECT_EQ(v, rgba(c.table->getColorInMap()));
        EXPECT_EQ(FurnitureType::canPutObjectUnderFurnitures(colour(v), c.table->getDifficulty()), c.under);
    }
}

TEST(ProtocolAssets, WallsFollowTheirCornersAndTheFloorLiesBelowThem) {
    for (const GameDifficulty* d : {&GameDifficulty::MEDIUM, &GameDifficulty::BONUS}) {
        SCOPED_TRACE(utf8(d->name()));
        const ClickMap m = clickMap(*d);
        for (const WallType* w : WallType::values()) {
            SCOPED_TRACE(utf8(w->name()));
            const EdgePoints& e = *w->getEdgePointsByDifficulty(*d);
            const auto lt = e.getlTPoint(ROOM_W, ROOM_H), lb = e.getlBPoint(ROOM_W, ROOM_H);
            const auto rt = e.getrTPoint(ROOM_W, ROOM_H), rb = e.getrBPoint(ROOM_W, ROOM_H);
            // Points a little inside each corner, and their key unless furniture hangs there.
            const float in = 4;
            const std::array<std::array<float, 2>, 4> inside = {{{lt.x + in, lt.y - in - (lt.y - rt.y > 0 ? in : 0)},
                                                                 {lb.x + in, lb.y + in + (rb.y - lb.y > 0 ? in : 0)},
                                                                 {rt.x - in, rt.y - in - (rt.y - lt.y > 0 ? in : 0)},
                                                                 {rb.x - in, rb.y + in + (lb.y - rb.y > 0 ? in : 0)}}};
            for (const auto& p : inside) {
                const uint32_t v = m.at(p[0], p[1]);
                if (FurnitureType::getFurnitureTypeByColor(colour(v), *d)) continue;
                EXPECT_EQ(WallType::getWallTypeByColor(colour(v)), w) << p[0] << "," << p[1];
            }
            // Just below the bottom edge's middle lies floor, or furniture standing there.
            const float mx = (lb.x + rb.x) / 2, my = (lb.y + rb.y) / 2;
            const uint32_t below = m.at(mx, my - 6);
            EXPECT_TRUE(isFloor(below) || FurnitureType::getFurnitureTypeByColor(colour(below), *d))
                << std::hex << below;
            // Above the top edge nothing takes a drop.
            const float tx = (lt.x + rt.x) / 2, ty = (lt.y + rt.y) / 2 + 6;
            if (ty < ROOM_H) {
                EXPECT_EQ(m.at(tx, ty), 0x808080ffu);
            }
        }
    }
}

TEST(ProtocolAssets, RoomPicturesShowWhatTheirMapsKey) {
    // Drawn from the same tables: floor paint exactly where the map keys floor, furniture
    // paint exactly where it keys furniture (the furniture pictures cover it in play).
    const std::set<uint32_t> floorPaint = {0xb08858ffu, 0xa07848ffu};
    for (const GameDifficulty* d : ROOMS) {
        SCOPED_TRACE(utf8(d->name()));
        const ClickMap m = clickMap(*d);
        Atlas atlas(manifest::difficultyAtlasPath(*d));
        const std::string room = utf8(LevelDefinition::getLevelByDifficulty(*d).getRoomTexturePath());
        ASSERT_TRUE(atlas.has(room));
        ASSERT_EQ(atlas.region(room).w, 660);
        ASSERT_EQ(atlas.region(room).h, 485);
        const int32_t offset = 485 - m.map->getHeight();
        const Picture picture(atlas, room);
        int32_t disagree = 0;
        for (int32_t y = 0; y < m.map->getHeight(); ++y)
            for (int32_t x = 0; x < 660; ++x) {
                const uint32_t key = static_cast<uint32_t>(m.map->getPixel(x, y));
                const uint32_t paint = picture.pixel(x, y + offset);
                EXPECT_EQ(alpha(paint), 255);
                const bool furniture = FurnitureType::getFurnitureTypeByColor(colour(key), *d) != nullptr;
                disagree += isFloor(key) != (floorPaint.count(paint) != 0);
                disagree += furniture != (paint == 0x6b4a2bffu);
            }
        EXPECT_EQ(disagree, 0);
    }
}

// ---- objects -----------------------------------------------------------------------

// Every opaque pixel next to transparency (or the edge) is dark, and the picture has
// both: the outline shader sees the whole contour.
void expectContour(const Picture& p) {
    int32_t opaque = 0, clear = 0, lightEdge = 0, partial = 0;
    for (int32_t y = 0; y < p.h(); ++y)
        for (int32_t x = 0; x < p.w(); ++x) {
            const uint32_t v = p.pixel(x, y);
            if (alpha(v) == 0) {
                ++clear;
                continue;
            }
            partial += alpha(v) != 255;
            ++opaque;
            const bool edge = p.transparentAt(x - 1, y) || p.transparentAt(x + 1, y) || p.transparentAt(x, y - 1) ||
                              p.transparentAt(x, y + 1);
            lightEdge += edge && !isDark(v);
        }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
    EXPECT_EQ(partial, 0) << "soft edges";
    EXPECT_EQ(lightEdge, 0);
}

TEST(ProtocolAssets, ObjectPicturesCarryTheirPointsAndAContour) {
    Atlas atlas(manifest::PROTOCOL_SCREEN_ATLAS);
    for (const GameObjectType* t : GameObjectType::values()) {
        SCOPED_TRACE(utf8(t->name()));
        ASSERT_TRUE(atlas.has(utf8(t->getObjectTexturePath())));
        ASSERT_TRUE(atlas.has(utf8(t->getCardTexturePath())));
        const Picture p{atlas, utf8(t->getObjectTexturePath())};
        expectContour(p);
        // The points the game measures on the picture lie on the object.
        EXPECT_EQ(alpha(p.atRatio(t->getCenterRatio()[0], t->getCenterRatio()[1])), 255);
        if (t->getPutRatio()) {
            EXPECT_EQ(alpha(p.atRatio((*t->getPutRatio())[0], (*t->getPutRatio())[1])), 255);
        }
        if (t->getWallRatio()) {
            EXPECT_EQ(alpha(p.atRatio((*t->getWallRatio())[0], (*t->getWallRatio())[1])), 255);
        }
        // Nothing shows well below where a standing object stands.
        if (!t->getWallRatio() && t->getCenterRatio()[1] > 0.1f) {
            EXPECT_EQ(alpha(p.atRatio(t->getCenterRatio()[0], t->getCenterRatio()[1] - 0.08f)), 0);
        }
        const Picture card{atlas, utf8(t->getCardTexturePath())};
        EXPECT_EQ(alpha(card.atRatio(0.5f, 0.5f)), 255);
    }
}

TEST(ProtocolAssets, HangingObjectsHaveFramesOnTheirEdgePointsAndAFrontFacingMiddlePicture) {
    Atlas atlas(manifest::PROTOCOL_SCREEN_ATLAS);
    for (const WallObjectDescriptor* d : WallObjectDescriptor::values()) {
        const GameObjectType& t = d->getObjectType();
        SCOPED_TRACE(utf8(t.name()));
        const Picture p{atlas, utf8(t.getObjectTexturePath())};
        const EdgePoints& e = d->getEdgePoints();
        const std::array<Ratio, 4> corners = {e.getlTRatio(), e.getlBRatio(), e.getrTRatio(), e.getrBRatio()};
        float cx = 0, cy = 0;
        for (const Ratio& c : corners) cx += c[0] / 4, cy += c[1] / 4;
        for (const Ratio& c : corners) {
            // A little towards the frame's middle: the object; a little away: clear.
            const float dx = cx - c[0], dy = cy - c[1], len = std::hypot(dx, dy);
            const float stepX = 5.0f / static_cast<float>(p.w()), stepY = 5.0f / static_cast<float>(p.h());
            const float ix = c[0] + dx / len * stepX, iy = c[1] + dy / len * stepY;
            if (iy >= 0 && iy <= 1) {
                EXPECT_EQ(alpha(p.atRatio(ix, iy)), 255) << c[0] << "," << c[1];
            }
            const float ox = c[0] - dx / len * stepX, oy = c[1] - dy / len * stepY;
            if (ox >= 0 && ox < 1 && oy >= 0 && oy < 1) {
                EXPECT_EQ(alpha(p.atRatio(ox, oy)), 0) << c[0] << "," << c[1];
            }
        }
        // The picture is drawn for one side wall: mirroring it changes it.
        int32_t asymmetric = 0;
        for (int32_t y = 0; y < p.h(); ++y)
            for (int32_t x = 0; x < p.w() / 2; ++x)
                asymmetric += alpha(p.pixel(x, y)) != alpha(p.pixel(p.w() - 1 - x, y));
        EXPECT_GT(asymmetric, 0);

        // "_m": the frame from the front, inside the 4 % and 97 % margins of the edge points.
        ASSERT_TRUE(atlas.has(p.name + "_m"));
        const Picture m{atlas, p.name + "_m"};
        expectContour(m);
        EXPECT_EQ(alpha(m.atRatio(0.5f, 0.5f)), 255);
        EXPECT_FALSE(isDark(m.atRatio(0.5f, 0.5f)));
        for (const auto& [x, y] : std::vector<std::pair<float, float>>{{0.06f, 0.06f}, {0.95f, 0.95f}, {0.06f, 0.95f}, {0.95f, 0.06f}})
            EXPECT_EQ(alpha(m.atRatio(x, y)), 255) << x << "," << y;
        for (const auto& [x, y] : std::vector<std::pair<float, float>>{{0.01f, 0.5f}, {0.995f, 0.5f}, {0.5f, 0.01f}, {0.5f, 0.995f}})
            EXPECT_EQ(alpha(m.atRatio(x, y)), 0) << x << "," << y;
    }
    // Only the seven hanging objects have a middle picture.
    int32_t middles = 0;
    for (const GameObjectType* t : GameObjectType::values()) middles += atlas.has(utf8(t->getObjectTexturePath()) + "_m");
    EXPECT_EQ(middles, 7);
}

// ---- outlines and looks of the objects ------------------------------------------------

// A yes/no mask of a picture, row 0 at its top.
struct Mask {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> on;
    bool at(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y * w + x)]; }
    // A pixel of the mask with a 4-neighbour outside it (or the border).
    bool boundary(int32_t x, int32_t y) const {
        return at(x, y) && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1));
    }
    bool near(int32_t x, int32_t y, int32_t reach, bool (Mask::*what)(int32_t, int32_t) const) const {
        for (int32_t dy = -reach; dy <= reach; ++dy)
            for (int32_t dx = -reach; dx <= reach; ++dx)
                if ((this->*what)(x + dx, y + dy)) return true;
        return false;
    }
};

// What a standing object's picture shows, before its edge is made: its layers (the
// pictographs and drawings, its shadow among them) as the generator paints them, with
// their soft edges, and nothing a painter adds behind them.
Mask ownShape(const AtlasRegionEntry& e) {
    auto p = ruv::make<Pixmap>(e.width, e.height, Pixmap::Format::RGBA8888);
    velmoria::manifest::PictureSource raw = e.source;
    raw.edge = {};
    assetgen::paintEntry(*p, nullptr, raw, e.name, -1, e.splits, {});
    Mask m{e.width, e.height, std::vector<uint8_t>(size_t(e.width * e.height))};
    for (int32_t y = 0; y < e.height; ++y)
        for (int32_t x = 0; x < e.width; ++x) m.on[size_t(y * e.width + x)] = alpha(static_cast<uint32_t>(p->getPixel(x, y))) >= 128;
    p->dispose();
    return m;
}

const AtlasRegionEntry& entryOf(const velmoria::manifest::AssetManifest& m, const std::string& name) {
    for (const AtlasRegionEntry& r : m.regions())
        if (r.name == name) return r;
    throw std::logic_error("no region " + name);
}

// Every standing object, hidden, through the game's outline shader: the outline lies
// along the object's own shape (the emoji's or drawing's alpha, not a box round it) and
// goes all round it; the corners of a box round the picture stay dark unless the object
// itself reaches them.
TEST(ProtocolAssets, HiddenObjectsOutlineFollowsTheirOwnShape) {
    using ruv::backend::GL20;
    using ruv::backend::Ruv;
    glHarness();
    Atlas atlas(manifest::PROTOCOL_SCREEN_ATLAS);
    velmoria::manifest::AssetManifest m;
    manifest::describeProtocol(m);
    auto outlines = ruv::make<OutLineGroup>();
    const int32_t bw = Ruv::graphics->getBackBufferWidth(), bh = Ruv::graphics->getBackBufferHeight();
    // The band and the contour grow the shape by four pixels; one more for the shader's
    // half-texel steps.
    constexpr int32_t REACH = 5;
    int32_t objects = 0, boxCorners = 0, boxCornersOutlined = 0;
    std::map<std::string, ruv::Ref<ruv::graphics::Texture>> pages;
    for (const GameObjectType* t : GameObjectType::values()) {
        if (t->getWallRatio()) continue;
        const std::string name = utf8(t->getObjectTexturePath());
        SCOPED_TRACE(name);
        const Picture p{atlas, name};
        ASSERT_LE(p.w(), bw);
        ASSERT_LE(p.h(), bh);
        const Mask own = ownShape(entryOf(m, name));
        ASSERT_EQ(own.w, p.w());
        // The picture on its packed page, as the game draws it (the shader's steps are
        // the page's texels, its neighbours the packer's padding).
        auto& page = pages[p.r.page];
        if (!page) {
            auto copy = ruv::make<Pixmap>(p.page->getWidth(), p.page->getHeight(), Pixmap::Format::RGBA8888);
            copy->setBlending(Pixmap::Blending::None);
            copy->drawPixmap(*p.page, 0, 0);
            page = ruv::make<ruv::graphics::Texture>(copy);
            page->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
            copy->dispose();
        }
        auto picture = ruv::make<ruv::g2d::TextureRegion>(page, p.r.x, p.r.y, p.w(), p.h());
        Model model(static_cast<float>(p.h()) / 2, 0, static_cast<float>(p.w()), static_cast<float>(p.h()));
        outlines->addObject(model, *t, picture, nullptr, 0, 0, static_cast<float>(p.w()), static_cast<float>(p.h()),
                            static_cast<float>(p.h()) / 2);
        Ruv::gl->glViewport(0, 0, bw, bh);
        Ruv::gl->glClearColor(0, 0, 0, 0);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        auto batch = ruv::make<ruv::g2d::SpriteBatch>();
        batch->getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(bw), static_cast<float>(bh));
        batch->begin();
        outlines->getOutline(*t)->draw(*batch, 1);
        batch->end();
        auto shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, p.w(), p.h());
        // GL's rows come bottom-up: row r of the shot is row h - 1 - r of the picture.
        Mask outline{p.w(), p.h(), std::vector<uint8_t>(size_t(p.w() * p.h()))};
        for (int32_t y = 0; y < p.h(); ++y)
            for (int32_t x = 0; x < p.w(); ++x)
                outline.on[size_t(y * p.w() + x)] = (static_cast<uint32_t>(shot->getPixel(x, p.h() - 1 - y)) >> 24) > 10;
        shot->dispose();
        batch->dispose();
        Mask cut{p.w(), p.h(), std::vector<uint8_t>(size_t(p.w() * p.h()))};
        for (int32_t y = 0; y < p.h(); ++y)
            for (int32_t x = 0; x < p.w(); ++x) cut.on[size_t(y * p.w() + x)] = !p.transparentAt(x, y);
        int32_t lit = 0, astray = 0, edge = 0, edgeAstray = 0, edgeSeen = 0;
        for (int32_t y = 0; y < p.h(); ++y)
            for (int32_t x = 0; x < p.w(); ++x) {
                if (outline.at(x, y)) {
                    ++lit;
                    astray += !own.near(x, y, REACH, &Mask::boundary);
                }
                // The picture's edge (holes of the shape smaller than the band are filled).
                if (cut.boundary(x, y)) {
                    ++edge;
                    edgeAstray += !own.near(x, y, REACH, &Mask::boundary);
                    edgeSeen += outline.near(x, y, 1, &Mask::at);
                }
            }
        EXPECT_GT(lit, 0);
        EXPECT_EQ(astray, 0) << "outline pixels away from the object's own edge, of " << lit;
        EXPECT_EQ(edgeAstray, 0) << "edge pixels of the picture away from the object's own edge, of " << edge;
        EXPECT_GE(edgeSeen * 100, edge * 97) << edgeSeen << " of " << edge << " edge pixels outlined";
        // The box a sticker round the picture would have: its corners, two pixels in.
        for (const auto& [cx, cy] : {std::pair{2, 2}, std::pair{p.w() - 3, 2}, std::pair{2, p.h() - 3}, std::pair{p.w() - 3, p.h() - 3}}) {
            ++boxCorners;
            const bool outlined = outline.near(cx, cy, 1, &Mask::at);
            boxCornersOutlined += outlined;
            if (!own.near(cx, cy, REACH + 1, &Mask::at)) {
                EXPECT_FALSE(outlined) << "box corner " << cx << "," << cy;
            }
        }
        outlines->removeObject(*t);
        ++objects;
    }
    for (auto& [name, page] : pages) page->dispose();
    EXPECT_EQ(objects, 99);
    // A box round each picture would outline every corner; a few objects reach one.
    EXPECT_LE(boxCornersOutlined * 20, boxCorners) << boxCornersOutlined << " of " << boxCorners;
    outlines->dispose();
}

// ---- the words and what the pictures show ----------------------------------------------

struct Hsv {
    float h, s, v;  // degrees, 0..1, 0..1
};
Hsv hsvOf(uint32_t c) {
    const float r = static_cast<float>(c >> 24) / 255, g = static_cast<float>(c >> 16 & 255) / 255,
                b = static_cast<float>(c >> 8 & 255) / 255;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    float h = 0;
    if (d > 0) {
        if (hi == r) h = 60 * std::fmod((g - b) / d + 6, 6.0f);
        else if (hi == g) h = 60 * ((b - r) / d + 2);
        else h = 60 * ((r - g) / d + 4);
    }
    return {h, hi == 0 ? 0 : d / hi, hi};
}

// What a colour word or a state word looks like in a pixel, judged by hue, saturation
// and value alone.
bool looksLike(const std::string& word, uint32_t c) {
    const Hsv p = hsvOf(c);
    const auto hue = [&](float from, float to) { return from <= to ? p.h >= from && p.h <= to : p.h >= from || p.h <= to; };
    if (word == "BLACK") return p.v < 0.28f;
    if (word == "WHITE") return p.v > 0.85f && p.s < 0.1f;
    if (word == "GRAY") return p.s < 0.12f && p.v >= 0.35f && p.v <= 0.8f;
    if (word == "RED") return hue(345, 15) && p.s > 0.5f && p.v > 0.35f;
    if (word == "ORANGE") return hue(18, 40) && p.s > 0.6f && p.v > 0.7f;
    if (word == "YELLOW") return hue(45, 65) && p.s > 0.5f && p.v > 0.6f;
    if (word == "GREEN") return hue(85, 160) && p.s > 0.4f && p.v > 0.3f;
    if (word == "BLUE") return hue(200, 250) && p.s > 0.4f && p.v > 0.3f;
    if (word == "BROWN") return hue(10, 45) && p.s > 0.35f && p.v >= 0.2f && p.v <= 0.65f;
    if (word == "LIGHT") return hue(15, 60) && p.s > 0.6f && p.v > 0.85f;  // a flame or a glow
    throw std::logic_error("no look for " + word);
}

// The share of a picture's pixels, other than the given ones (a card's paper and fill,
// a cut-out's band, contour and shadow) and clear ones, that look like the word.
float share(const Picture& p, const std::string& word, const std::set<uint32_t>& besides) {
    int32_t all = 0, like = 0;
    for (int32_t y = 0; y < p.h(); ++y)
        for (int32_t x = 0; x < p.w(); ++x) {
            const uint32_t v = p.pixel(x, y);
            if (alpha(v) < 255 || besides.count(v)) continue;
            ++all;
            like += looksLike(word, v);
        }
    return all == 0 ? 0 : static_cast<float>(like) / static_cast<float>(all);
}

// The colours a card's painter and a cut-out add round the object.
std::set<uint32_t> cardPaint(const Picture& card) { return {card.pixel(0, 0), card.pixel(4, 4), card.pixel(9, 9)}; }
const std::set<uint32_t> CUT_PAINT = {0xffffffffu, 0x202020ffu, 0x5a4a3affu};

// Over every row: each colour the sentences give an object shows on the object itself,
// on its card and in the room (not as a fill behind it), and a lit object shows its
// flame or glow where one put out shows none.
TEST(ProtocolAssets, NamedColoursAndStatesShowOnTheObjects) {
    Atlas atlas(manifest::PROTOCOL_SCREEN_ATLAS);
    const auto& words = CZProtocolGenerator::objectDescriptors();
    const std::set<std::string> colours = {"BLACK", "WHITE", "GRAY", "RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "BROWN"};
    int32_t checked = 0;
    for (const GameObjectType* t : GameObjectType::values()) {
        SCOPED_TRACE(utf8(t->name()));
        const Picture card{atlas, utf8(t->getCardTexturePath())};
        const std::optional<Picture> room =
            t->getWallRatio() ? std::nullopt : std::optional<Picture>(Picture{atlas, utf8(t->getObjectTexturePath())});
        for (const auto* adjective : words.at(static_cast<size_t>(t->ordinal())).getAdjectives()) {
            const std::string word = utf8(adjective->name());
            SCOPED_TRACE(word);
            if (colours.count(word) || word == "LIGHT") {
                const float least = word == "LIGHT" ? 0.03f : 0.12f;
                EXPECT_GE(share(card, word, cardPaint(card)), least) << "card";
                if (room) {
                    EXPECT_GE(share(*room, word, CUT_PAINT), least) << "room";
                }
                ++checked;
            } else if (word == "LIGHT_OFF") {
                EXPECT_LT(share(card, "LIGHT", cardPaint(card)), 0.005f) << "card";
                if (room) {
                    EXPECT_LT(share(*room, "LIGHT", CUT_PAINT), 0.005f) << "room";
                }
                ++checked;
            }
        }
    }
    // Two cars, a kettle, five liquids, three ingredients, two books; two lit, one out.
    EXPECT_EQ(checked, 16);
}

// A tube's state shows at the size the room draws it (about 40 x 44 pixels): a glowing
// tube is mostly its glow, a smoking one mostly its smoke, a plain one neither; a
// speck of sparkle or puff was all that told them apart.
TEST(ProtocolAssets, TubesShowTheirStateOverMuchOfTheirRoomPicture) {
    Atlas atlas(manifest::PROTOCOL_SCREEN_ATLAS);
    const struct {
        const char* type;
        float light, grey;  // the least share, or below 0 the most (negated)
    } rows[] = {{"TUBE", -0.02f, -0.15f}, {"LIGHT_TUBE", 0.3f, -0.15f}, {"SMOKE_TUBE", -0.02f, 0.3f}};
    int32_t checked = 0;
    for (const auto& row : rows)
        for (const GameObjectType* t : GameObjectType::values()) {
            if (utf8(t->name()) != row.type) continue;
            SCOPED_TRACE(row.type);
            const Picture room{atlas, utf8(t->getObjectTexturePath())};
            const float light = share(room, "LIGHT", CUT_PAINT), grey = share(room, "GRAY", CUT_PAINT);
            if (row.light >= 0) EXPECT_GE(light, row.light);
            else EXPECT_LE(light, -row.light);
            if (row.grey >= 0) EXPECT_GE(grey, row.grey);
            else EXPECT_LE(grey, -row.grey);
            ++checked;
        }
    EXPECT_EQ(checked, 3);
}

// Over every row: objects of one noun are told apart by their words (a colour, a state,
// a size, a shape), so their cards differ, pair by pair, in a good part of the card.
TEST(ProtocolAssets, CardsOfOneNounDifferWhereTheirWordsDo) {
    Atlas atlas(manifest::PROTOCOL_SCREEN_ATLAS);
    std::map<std::string, std::vector<const GameObjectType*>> byNoun;
    for (const GameObjectType* t : GameObjectType::values()) byNoun[utf8(t->getTextPath())].push_back(t);
    int32_t pairs = 0;
    for (const auto& [noun, rows] : byNoun)
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = i + 1; j < rows.size(); ++j) {
                SCOPED_TRACE(utf8(rows[i]->name()) + " / " + utf8(rows[j]->name()));
                const Picture a{atlas, utf8(rows[i]->getCardTexturePath())}, b{atlas, utf8(rows[j]->getCardTexturePath())};
                ASSERT_EQ(a.w(), b.w());
                ASSERT_EQ(a.h(), b.h());
                int32_t differ = 0, inside = 0;
                // Inside the card's frame and fill: the object.
                for (int32_t y = 8; y < a.h() - 8; ++y)
                    for (int32_t x = 8; x < a.w() - 8; ++x) {
                        const uint32_t u = a.pixel(x, y), v = b.pixel(x, y);
                        const bool onObject = !cardPaint(a).count(u) || !cardPaint(b).count(v);
                        if (!onObject) continue;
                        ++inside;
                        int32_t most = 0;
                        for (int shift : {24, 16, 8})
                            most = std::max(most, std::abs(static_cast<int32_t>(u >> shift & 255) - static_cast<int32_t>(v >> shift & 255)));
                        differ += most > 48;
                    }
                EXPECT_GE(differ * 100, inside * 15) << differ << " of " << inside << " object pixels differ";
                ++pairs;
            }
    EXPECT_GE(pairs, 30);
}

// A card's object as the generator paints it over a clear picture (no card behind it).
Mask painted(const AtlasRegionEntry& e, const velmoria::manifest::PictureSource& source, std::vector<uint32_t>& colours) {
    auto p = ruv::make<Pixmap>(e.width, e.height, Pixmap::Format::RGBA8888);
    assetgen::paintEntry(*p, nullptr, source, e.name, -1, e.splits, {});
    Mask m{e.width, e.height, std::vector<uint8_t>(size_t(e.width * e.height))};
    colours.assign(size_t(e.width * e.height), 0);
    for (int32_t y = 0; y < e.height; ++y)
        for (int32_t x = 0; x < e.width; ++x) {
            const uint32_t v = static_cast<uint32_t>(p->getPixel(x, y));
            m.on[size_t(y * e.width + x)] = alpha(v) >= 128;
            colours[size_t(y * e.width + x)] = v;
        }
    p->dispose();
    return m;
}

// The share of the pixels either picture covers where they differ: one covers it and
// the other not, or a channel differs by more than 48.
float differing(const Mask& a, const std::vector<uint32_t>& ca, const Mask& b, const std::vector<uint32_t>& cb) {
    int32_t covered = 0, differ = 0;
    for (size_t i = 0; i < a.on.size(); ++i) {
        if (!a.on[i] && !b.on[i]) continue;
        ++covered;
        int32_t most = a.on[i] != b.on[i] ? 255 : 0;
        for (int shift : {24, 16, 8})
            most = std::max(most, std::abs(static_cast<int32_t>(ca[i] >> shift & 255) - static_cast<int32_t>(cb[i] >> shift & 255)));
        differ += most > 48;
    }
    return covered == 0 ? 0 : static_cast<float>(differ) / static_cast<float>(covered);
}

// Things an emoji would misname (a cart for a pram, a yo-yo for a top, a bow for a
// slingshot, a post horn for a whistle, a flower for stamps, an alarm clock for a cuckoo
// clock, a live duck for a pull duck, nesting dolls for a rag doll, a girl for a doll, a
// horse's head for a wooden horse, a mantel clock for a pendulum clock, a flush toilet
// for a potty, a stone head for a porcelain statuette, a teapot for a kettle, a goblin
// for an African mask, prayer beads for pearls, a white volleyball for a colour ball, a
// carousel horse for a rocking horse, a purse for a bag of marbles, the theatre masks
// for a kabuki mask, a guardsman for a nutcracker soldier, a woman's face for a painting
// of a lady with a panda, an aeroplane seat for a chair, a plain chair for an armchair, a
// lone shell for a box of shells, a light bulb for a standing lamp, a paper lantern for a
// table lamp, dice for toy blocks, a wrapped present for a jewellery box, live animals for
// the statuettes of an elephant, a giraffe and a lion, a jar for a glass vase) are kit
// drawings of what they are, on their cards and in the room, each unlike the emoji it
// replaced and unlike the others.
TEST(ProtocolAssets, ThingsAnEmojiMisnamesAreDrawnAsWhatTheyAre) {
    using velmoria::manifest::Layer;
    using velmoria::manifest::Shape;
    struct Case {
        const GameObjectType* type;
        Shape shape;
        const char* misread;
    };
    const Case cases[] = {
        {&GameObjectType::BABY_CARRIAGE, Shape::Pram, "🛒"}, {&GameObjectType::WHIPPING_TOP, Shape::SpinningTop, "🪀"},
        {&GameObjectType::SLINGSHOT, Shape::Slingshot, "🏹"}, {&GameObjectType::WHISTLE, Shape::Whistle, "📯"},
        {&GameObjectType::INK_STAMPS, Shape::InkStamps, "💮"}, {&GameObjectType::CUCKOO_CLOCK, Shape::CuckooClock, "⏰"},
        {&GameObjectType::PULL_DUCK, Shape::PullDuck, "🦆"}, {&GameObjectType::RAG_DOLL, Shape::Doll, "🪆"},
        {&GameObjectType::SMALL_DOLL, Shape::Doll, "👧"}, {&GameObjectType::WOODEN_HORSE, Shape::WoodenHorse, "🐴"},
        {&GameObjectType::PENDULUM_CLOCK, Shape::PendulumClock, "🕰"}, {&GameObjectType::PORCELAIN_POTTY, Shape::Potty, "🚽"},
        {&GameObjectType::PORCELAIN_STATUETTE, Shape::Figurine, "🗿"}, {&GameObjectType::RED_KETTLE, Shape::Kettle, "🫖"},
        {&GameObjectType::MASK_AFRICA, Shape::TribalMask, "👺"}, {&GameObjectType::PEARLS, Shape::Pearls, "📿"},
        {&GameObjectType::COLOR_BALL, Shape::BeachBall, "🏐"}, {&GameObjectType::ROCK_HORSE, Shape::RockingHorse, "🎠"},
        {&GameObjectType::BAG_OF_MARBLES, Shape::MarbleBag, "👝"}, {&GameObjectType::KABUKI, Shape::KabukiMask, "🎭"},
        {&GameObjectType::SOLDIER, Shape::Nutcracker, "💂"}, {&GameObjectType::LADY_AND_PANDA, Shape::Portrait, "👩"},
        {&GameObjectType::SEAT, Shape::Chair, "💺"}, {&GameObjectType::CHAIR, Shape::Armchair, "🪑"},
        {&GameObjectType::SHELLS, Shape::ShellBox, "🐚"}, {&GameObjectType::BIG_LAMP, Shape::Lamp, "💡"},
        {&GameObjectType::SMALL_LAMP, Shape::Lamp, "🏮"}, {&GameObjectType::CUBES_TOY, Shape::ToyBlocks, "🎲"},
        {&GameObjectType::BOX_WITH_JEWELERY, Shape::JewelBox, "🎁"}, {&GameObjectType::ELEPHANT, Shape::Statuette, "🐘"},
        {&GameObjectType::GIRAFFE, Shape::Statuette, "🦒"}, {&GameObjectType::LION, Shape::Statuette, "🦁"},
        {&GameObjectType::GLASS_VASE, Shape::Vase, "🫙"},
    };
    velmoria::manifest::AssetManifest m;
    manifest::describeProtocol(m);
    std::vector<Mask> cards;
    std::vector<std::vector<uint32_t>> colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.type->name()));
        for (const std::string& name : {utf8(c.type->getCardTexturePath()), utf8(c.type->getObjectTexturePath())}) {
            const AtlasRegionEntry& e = entryOf(m, name);
            int32_t drawings = 0;
            for (const Layer& l : e.source.layers) {
                EXPECT_NE(l.kind, Layer::Kind::Emoji) << name << ": " << l.emoji;
                drawings += l.kind == Layer::Kind::Drawing && l.shape == c.shape;
            }
            EXPECT_EQ(drawings, 1) << name;
        }
        const AtlasRegionEntry& card = entryOf(m, utf8(c.type->getCardTexturePath()));
        std::vector<uint32_t> own, old;
        cards.push_back(painted(card, card.source, own));
        // The emoji it replaced, where the drawing goes.
        velmoria::manifest::PictureSource before;
        for (const Layer& l : card.source.layers)
            if (l.kind == Layer::Kind::Drawing && l.shape == c.shape) before.layers.push_back(velmoria::manifest::emoji(c.misread, l.place));
        // Every row that fails is named, not only the first.
        EXPECT_EQ(before.layers.size(), 1u);
        if (before.layers.size() != 1) {
            colours.push_back(std::move(own));
            continue;
        }
        const Mask emojiCard = painted(card, before, old);
        EXPECT_GE(differing(cards.back(), own, emojiCard, old), 0.3f) << "like the emoji " << c.misread;
        colours.push_back(std::move(own));
    }
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            EXPECT_GE(differing(cards[i], colours[i], cards[j], colours[j]), 0.3f)
                << utf8(cases[i].type->name()) << " / " << utf8(cases[j].type->name());
}

// The lines a drawing outlines itself with (dark, but not the cut's contour): their box,
// and the longest straight run of them along one of its three lowest rows.
struct OwnLines {
    int32_t x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, baseRun = 0;
    float lowness() const { return static_cast<float>(y1 - y0 + 1) / static_cast<float>(x1 - x0 + 1); }
    float baseShare() const { return static_cast<float>(baseRun) / static_cast<float>(x1 - x0 + 1); }
};
OwnLines ownLines(const Picture& p, int32_t margin) {
    OwnLines o;
    auto own = [&](int32_t x, int32_t y) {
        const uint32_t v = p.pixel(x, y);
        return alpha(v) == 255 && isDark(v) && v != 0x202020ffu;
    };
    for (int32_t y = margin; y < p.h() - margin; ++y)
        for (int32_t x = margin; x < p.w() - margin; ++x)
            if (own(x, y)) o.x0 = std::min(o.x0, x), o.x1 = std::max(o.x1, x), o.y0 = std::min(o.y0, y), o.y1 = std::max(o.y1, y);
    for (int32_t y = std::max(o.y0, o.y1 - 2); y <= o.y1; ++y)
        for (int32_t x = o.x0, run = 0; x <= o.x1; ++x) {
            run = own(x, y) ? run + 1 : 0;
            o.baseRun = std::max(o.baseRun, run);
        }
    return o;
}

// The potty is a child's potty, not a big cup beside the mug: low and wide, standing on
// a flat base (a cup's bowl rounds down to a small foot), on its card and in the room;
// and its card stays apart from the mug's by the measure the drawn things are told
// apart by above.
TEST(ProtocolAssets, ThePottyIsLowAndFlatBottomedUnlikeTheMug) {
    Atlas atlas(manifest::PROTOCOL_SCREEN_ATLAS);
    const struct {
        std::string name;
        int32_t margin;  // the card's frame and fill, the cut's band and contour
    } pictures[] = {{utf8(GameObjectType::PORCELAIN_POTTY.getCardTexturePath()), 8},
                    {utf8(GameObjectType::PORCELAIN_POTTY.getObjectTexturePath()), 0}};
    for (const auto& [name, margin] : pictures) {
        SCOPED_TRACE(name);
        const OwnLines o = ownLines(Picture{atlas, name}, margin);
        ASSERT_GE(o.x1, o.x0);
        // A cup with its ear stands two thirds of its width high.
        EXPECT_LE(o.lowness(), 0.52f) << "as high as " << o.lowness() << " of its width";
        EXPECT_GE(o.baseShare(), 0.4f) << "its base runs " << o.baseShare() << " of its width";
    }
    velmoria::manifest::AssetManifest m;
    manifest::describeProtocol(m);
    const AtlasRegionEntry& potty = entryOf(m, utf8(GameObjectType::PORCELAIN_POTTY.getCardTexturePath()));
    const AtlasRegionEntry& mug = entryOf(m, utf8(GameObjectType::PORCELAIN_MUG.getCardTexturePath()));
    std::vector<uint32_t> pc, mc;
    const Mask pm = painted(potty, potty.source, pc), mm = painted(mug, mug.source, mc);
    EXPECT_GE(differing(pm, pc, mm, mc), 0.3f);
}

TEST(ProtocolAssets, ScreenTextsComeBeforeTheWordsInEachLanguagesBundleChain) {
    struct Case {
        const char* language;
        const char* country;
        const char* button;
    };
    const Case cases[] = {{"cs", "CZ", "Zkontrolovat"}, {"sk", "SK", "Skontrolovať"}, {"de", "DE", "Prüfen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ruv::data::I18NBundle::setExceptionOnMissingKey(true);
        auto bundle = ruv::data::I18NBundle::createBundle(
            PackBaseFile(), ruv::data::Locale(ruv::String::fromUtf8(c.language), ruv::String::fromUtf8(c.country)));
        EXPECT_EQ(utf8(bundle->get(u"game_protocol_complete_button")), c.button);
        for (int i = 0; i <= 3; ++i)
            EXPECT_FALSE(bundle->get(ruv::String(u"game_protocol_result_") + ruv::String::fromUtf8(std::to_string(i))).isEmpty());
        // A word of the language still reaches through the chain.
        EXPECT_FALSE(bundle->get(GameObjectType::ANGEL.getTextPath()).isEmpty());
        const std::string summary = utf8(bundle->format(u"game_protocol_victory_summary", 12, 15));
        EXPECT_NE(summary.find("12"), std::string::npos) << summary;
        EXPECT_NE(summary.find("15"), std::string::npos) << summary;
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_assets
