// The pack's pictures of the attention game, painted as the generator paints them and
// read back: the scenery shows detail (not a flat fill), its tiles join seamlessly, the
// platforms continue the street beside them and carry their walkway where a climb ends,
// and every object of the table wears the marking of its type (evidence gold, obstacles
// red), where the picture's own content leaves it visible.
#include "engine/graphics/Pixmap.h"
#include "games/attention/AttentionManifest.h"
#include "tools/assetgen/AssetGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace attention_art_test {

namespace vm = velmoria::manifest;
namespace am = velmoria::games::attention::manifest;
using velmoria::games::attention::AttentionGameDifficultyDefinition;
using velmoria::games::attention::GameObjectDefinition;
using velmoria::games::attention::GameObjectTypeDefinition;
using ruv::graphics::Pixmap;

const vm::AssetManifest& manifest() {
    static const vm::AssetManifest m = [] {
        vm::AssetManifest out;
        am::describeAttention(out);
        return out;
    }();
    return m;
}

// Every region of that name, in the atlases whose path ends so ("" any).
std::vector<const vm::AtlasRegionEntry*> regions(const std::string& name, const std::string& atlas = "") {
    std::vector<const vm::AtlasRegionEntry*> out;
    for (const auto& r : manifest().regions())
        if (r.name == name && r.atlas.ends_with(atlas)) out.push_back(&r);
    return out;
}

const vm::AtlasRegionEntry& region(const std::string& name, const std::string& atlas) {
    const auto found = regions(name, atlas);
    if (found.size() != 1) throw std::runtime_error("no single region " + atlas + "#" + name);
    return *found.front();
}

const vm::PictureSource& frameSource(const vm::AtlasRegionEntry& e) {
    return e.frameSources.empty() ? e.source : e.frameSources.front();
}

ruv::Ref<Pixmap> paint(const vm::AtlasRegionEntry& e) {
    auto p = ruv::make<Pixmap>(e.width, e.height, Pixmap::Format::RGBA8888);
    velmoria::assetgen::paintEntry(*p, e.painter, frameSource(e), e.name, e.frameSources.empty() ? -1 : 0, e.splits, {});
    return p;
}

struct Rgba {
    int r, g, b, a;
};
Rgba at(const Pixmap& p, int32_t x, int32_t y) {
    const auto v = static_cast<uint32_t>(p.getPixel(x, y));
    return {int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
}
int luminance(const Rgba& c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100 * c.a / 255; }
int difference(const Rgba& u, const Rgba& v) {
    return std::max({std::abs(u.r - v.r), std::abs(u.g - v.g), std::abs(u.b - v.b), std::abs(u.a - v.a)});
}

// The scenery, each picture with what it is.
// A sky's clouds are soft: fewer sharp edges than the street's.
struct Scenery {
    const char* atlas;
    const char* name;
    double edges = 0.01;
};
const Scenery SCENERY[] = {
    {"attention.atlas", "gfx/scene/sky", 0.005},  {"attention.atlas", "gfx/scene/background"},
    {"attention.atlas", "gfx/scene/foreground"},  {"attention.atlas", "gfx/scene/foreground_hard"},
    {"easy.atlas", "gfx/scene/platform"},         {"easy.atlas", "gfx/scene/platform_canal"},
    {"medium.atlas", "gfx/scene/platform"},       {"medium.atlas", "gfx/scene/platform_canal"},
    {"hard.atlas", "gfx/scene/platform"},         {"hard.atlas", "gfx/obstacles/ramp"},
    {"hard.atlas", "gfx/obstacles/hole"},         {"bonus.atlas", "gfx/scene/background_sky", 0.005},
};

// A flat painter shows a few colours and hardly an edge: each of these shows many colours,
// and sharp changes (outlines, windows, joints, clouds' rims) over a share of its picture.
TEST(AttentionArt, SceneryShowsDetailNotAFlatFill) {
    for (const Scenery& s : SCENERY) {
        SCOPED_TRACE(std::string(s.atlas) + "#" + s.name);
        const vm::AtlasRegionEntry& e = region(s.name, s.atlas);
        EXPECT_FALSE(e.painter) << "drawn by a painter";
        const auto p = paint(e);
        std::set<uint32_t> colours;
        int64_t shown = 0, edges = 0;
        for (int32_t y = 0; y + 1 < p->getHeight(); ++y)
            for (int32_t x = 0; x + 1 < p->getWidth(); ++x) {
                const Rgba c = at(*p, x, y);
                if (c.a < 128) continue;
                ++shown;
                colours.insert(static_cast<uint32_t>(p->getPixel(x, y)));
                const int l = luminance(c);
                edges += std::abs(l - luminance(at(*p, x + 1, y))) > 40 || std::abs(l - luminance(at(*p, x, y + 1))) > 40;
            }
        EXPECT_GT(colours.size(), 150u);
        ASSERT_GT(shown, 0);
        EXPECT_GT(static_cast<double>(edges) / static_cast<double>(shown), s.edges) << edges << " edges of " << shown;
    }
}

// The difference between two columns, averaged down the picture.
double columns(const Pixmap& a, int32_t xa, const Pixmap& b, int32_t xb) {
    double sum = 0;
    for (int32_t y = 0; y < a.getHeight(); ++y) sum += difference(at(a, xa, y), at(b, xb, y));
    return sum / a.getHeight();
}

// A strip repeats its tile: the tile's last column runs on into its first as any column
// into the next, wherever the drawing's details fall.
TEST(AttentionArt, TilesJoinSeamlessly) {
    for (const Scenery& s : SCENERY) {
        const std::string name = s.name;
        if (name.find("ramp") != std::string::npos || name.find("hole") != std::string::npos || name == "gfx/scene/sky")
            continue;
        SCOPED_TRACE(std::string(s.atlas) + "#" + s.name);
        const auto p = paint(region(s.name, s.atlas));
        const int32_t w = p->getWidth();
        std::vector<double> inside;
        for (int32_t x = 0; x + 1 < w; ++x) inside.push_back(columns(*p, x, *p, x + 1));
        std::sort(inside.begin(), inside.end());
        const double join = columns(*p, w - 1, *p, 0);
        EXPECT_LE(join, inside[inside.size() * 95 / 100] + 1) << "typical " << inside[inside.size() / 2];
    }
}

// A platform tile lies between ground tiles and is drawn higher from the same foot: on
// screen, the street at its edges (hedge, pavement, kerb, road) meets the ground's, row
// for row; its walkway's top is where a climb takes the feet, with nothing drawn over it.
TEST(AttentionArt, PlatformsContinueTheStreetAndCarryTheirWalkwayWhereAClimbEnds) {
    for (const auto* row : {&AttentionGameDifficultyDefinition::EASY, &AttentionGameDifficultyDefinition::MEDIUM,
                            &AttentionGameDifficultyDefinition::HARD}) {
        const am::GroundPicture g = am::groundPicture(*row);
        const bool hard = row == &AttentionGameDifficultyDefinition::HARD;
        const auto ground = paint(region(hard ? "gfx/scene/foreground_hard" : "gfx/scene/foreground", "attention.atlas"));
        const std::string atlas = row->getGameDifficulty().name().toLowerCase().toUtf8() + ".atlas";
        for (const char16_t* name : row->getPlatformTextures()) {
            const std::string n = ruv::String(name).toUtf8();
            SCOPED_TRACE(atlas + "#" + n);
            const auto platform = paint(region(n, atlas));
            const int32_t w = platform->getWidth();
            // Rows of the screen above the board, from the tiles' foot.
            const float bottom = am::layout::BOARD_TOP - g.y();
            int rows = 0, apart = 0;
            for (float up = bottom; up < g.drawnHeight - 1; up += 1) {
                const auto gy = static_cast<int32_t>((1 - up / g.drawnHeight) * static_cast<float>(ground->getHeight()));
                const auto py =
                    static_cast<int32_t>((1 - up / g.platformHeight) * static_cast<float>(platform->getHeight()));
                ++rows;
                apart += difference(at(*ground, w - 1, gy), at(*platform, 0, py)) > 60 ||
                         difference(at(*platform, w - 1, py), at(*ground, 0, gy)) > 60;
            }
            EXPECT_GT(rows, 100);
            EXPECT_LT(apart, rows / 20) << apart << " of " << rows << " rows differ at the joins";
            // The walkway: solid just below its top across its middle, clear above it.
            const auto top = static_cast<int32_t>(std::lround(g.walkwayDepth() * static_cast<float>(platform->getHeight())));
            for (int32_t x = w * 3 / 10; x < w * 7 / 10; x += 4) {
                EXPECT_EQ(at(*platform, x, top + 3).a, 255) << "x " << x;
                EXPECT_EQ(at(*platform, x, top - 4).a, 0) << "x " << x;
            }
        }
    }
}

enum class Mark { None, Gold, Red };

// What marks the picture: the colour that rules the ring of its marking, where neither
// the object (inside) nor the picture's edge is (left, right, top and bottom of the
// ring, within 30 degrees of each).
Mark marking(const Pixmap& p, const vm::Box& box, double* share) {
    const double cx = (box.x + box.w / 2) * p.getWidth(), cy = (box.y + box.h / 2) * p.getHeight();
    const double rx = box.w / 2 * p.getWidth(), ry = box.h / 2 * p.getHeight();
    int gold = 0, red = 0, seen = 0;
    for (int32_t y = 0; y < p.getHeight(); ++y)
        for (int32_t x = 0; x < p.getWidth(); ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, d = std::hypot(dx, dy);
            const double angle = std::atan2(std::abs(dy), std::abs(dx)) * 180 / 3.14159265;
            if (d < 0.8 || d > 0.92 || (angle > 30 && angle < 60)) continue;
            const Rgba c = at(p, x, y);
            ++seen;
            if (c.a < 128) continue;
            gold += c.r >= 200 && c.g >= 140 && c.b <= 120 && c.r - c.b >= 110;
            red += c.r >= 150 && c.g <= 110 && c.b <= 110 && c.r - c.g >= 80;
        }
    if (seen == 0) return Mark::None;
    const double g = double(gold) / seen, r = double(red) / seen;
    *share = std::max(g, r);
    if (g >= 0.3 && r <= 0.05) return Mark::Gold;
    if (r >= 0.3 && g <= 0.1) return Mark::Red;
    return Mark::None;
}

// Over every row of the object table that has a picture: evidence shows a gold marking,
// obstacles a red one, in every atlas that holds the row (the goose in each frame); the
// balloons carry evidence and the ramp is to ride on, so they show neither.
TEST(AttentionArt, EveryObjectOfTheTableWearsTheMarkingOfItsType) {
    std::map<GameObjectTypeDefinition, int> checked;
    for (const GameObjectDefinition* o : GameObjectDefinition::values()) {
        const std::string name = ruv::String(o->getTextureName()).toUtf8();
        const bool carrier = o == &GameObjectDefinition::BALLOON || o == &GameObjectDefinition::BALLOONS;
        const bool ride = o->getTypeDefinition() == GameObjectTypeDefinition::SCENE;
        const Mark expected = carrier || ride                                            ? Mark::None
                              : o->getTypeDefinition() == GameObjectTypeDefinition::ITEM ? Mark::Gold
                                                                                          : Mark::Red;
        for (const vm::AtlasRegionEntry* e : regions(name)) {
            SCOPED_TRACE(e->atlas + "#" + name);
            const size_t frames = std::max<size_t>(1, e->frameSources.size());
            for (size_t f = 0; f < frames; ++f) {
                const vm::PictureSource& source = e->frameSources.empty() ? e->source : e->frameSources[f];
                const vm::Layer* halo = nullptr;
                for (const vm::Layer& l : source.layers)
                    if (l.kind == vm::Layer::Kind::Drawing && l.shape == vm::Shape::Halo) halo = &l;
                if (expected == Mark::None) {
                    EXPECT_EQ(halo, nullptr);
                    continue;
                }
                ASSERT_NE(halo, nullptr) << "no marking";
                auto p = ruv::make<Pixmap>(e->width, e->height, Pixmap::Format::RGBA8888);
                velmoria::assetgen::paintEntry(*p, e->painter, source, e->name, e->frameSources.empty() ? -1 : int(f),
                                               e->splits, {});
                double share = 0;
                EXPECT_EQ(marking(*p, halo->place.box, &share), expected) << "frame " << f << ", share " << share;
            }
            ++checked[o->getTypeDefinition()];
        }
    }
    // Seven kinds of evidence; the obstacles of every difficulty, the goose and the hole.
    EXPECT_GE(checked[GameObjectTypeDefinition::ITEM], 7);
    EXPECT_GE(checked[GameObjectTypeDefinition::OBSTACLE], 10);
    EXPECT_GE(checked[GameObjectTypeDefinition::SCENE], 1);
}

}  // namespace attention_art_test
