// The orthogonal tiled map renderer: the quads it hands to a recording batch (visited
// cells, offsets, flips and turns, layer colour, image culling, layer walk, view from a
// camera), and a real map drawn into the frame buffer and read back.
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/maps/tiled/AnimatedTiledMapTile.h"
#include "engine/g2d/maps/tiled/StaticTiledMapTile.h"
#include "engine/g2d/maps/tiled/TiledMapImageLayer.h"
#include "engine/g2d/maps/tiled/TiledMapTileLayer.h"
#include "engine/g2d/maps/tiled/renderers/OrthogonalTiledMapRenderer.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/math/Affine2.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/NumberUtils.h"
#include "tests/graphics/test_texture_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace test_tiled_map_renderer {

using namespace ruv;
using namespace ruv::g2d;
using namespace ruv::g2d::maps;
using graphics::Color;
using graphics::Texture;
using Cell = TiledMapTileLayer::Cell;
using Quad = std::array<float, 20>;

namespace {

// Keeps every raw quad drawn, with the texture it was drawn with.
class RecordingBatch : public Batch {
public:
    // The texture is held as a bare pointer, so a record does not keep it alive and is good for
    // comparing identity only.
    struct Drawn {
        Quad quad;
        const Texture* texture;
    };
    // Grows with each raw draw until a test clears it, so index 0 is the first quad since the last
    // clear, not since the last render.
    std::vector<Drawn> quads;
    int begins = 0, ends = 0, disposes = 0;
    Color color = Color::WHITE;
    math::Matrix4 projection, transform;
    Ref<ShaderProgram> shader;

    void begin() override { begins++; }
    void end() override { ends++; }
    void dispose() override { disposes++; }
    void setColor(const Color& tint) override { color = tint; }
    void setColor(float r, float g, float b, float a) override { color.set(r, g, b, a); }
    Color& getColor() override { return color; }
    // A packed colour is dropped here while getPackedColor still derives its value from color, so
    // tests set the tint through setColor.
    void setPackedColor(float) override {}
    float getPackedColor() const override { return color.toFloatBits(); }
    // The one overload that records. A quad is 20 floats: four vertices of x, y, packed colour, u,
    // v, starting bottom-left and going clockwise. The two checks only report a mismatch; the copy
    // below takes 20 floats regardless.
    void draw(const Ref<Texture>& texture, std::span<const float> v, int32_t offset, int32_t count) override {
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(count, 20);
        Drawn d{};
        // The span is only borrowed for the duration of the call, so its floats are copied rather
        // than referred to.
        std::copy_n(v.data(), 20, d.quad.begin());
        d.texture = texture.get();
        quads.push_back(d);
    }
    // This and the other convenience overloads leave no record, so a renderer that drew through
    // them would fail the quad counts.
    void draw(const Ref<Texture>&, float, float, float, float, float, float, float, float, float, int32_t, int32_t,
              int32_t, int32_t, bool, bool) override {}
    void draw(const Ref<Texture>&, float, float, float, float, int32_t, int32_t, int32_t, int32_t, bool,
              bool) override {}
    void draw(const Ref<Texture>&, float, float, int32_t, int32_t, int32_t, int32_t) override {}
    void draw(const Ref<Texture>&, float, float, float, float, float, float, float, float) override {}
    void draw(const Ref<Texture>&, float, float) override {}
    void draw(const Ref<Texture>&, float, float, float, float) override {}
    void draw(const TextureRegion&, float, float) override {}
    void draw(const TextureRegion&, float, float, float, float) override {}
    void draw(const TextureRegion&, float, float, float, float, float, float, float, float, float) override {}
    void draw(const TextureRegion&, float, float, float, float, float, float, float, float, float, bool) override {}
    void draw(const TextureRegion&, float, float, const math::Affine2&) override {}
    void flush() override {}
    void disableBlending() override {}
    void enableBlending() override {}
    void setBlendFunction(int32_t, int32_t) override {}
    void setBlendFunctionSeparate(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t getBlendSrcFunc() const override { return 0; }
    int32_t getBlendDstFunc() const override { return 0; }
    int32_t getBlendSrcFuncAlpha() const override { return 0; }
    int32_t getBlendDstFuncAlpha() const override { return 0; }
    math::Matrix4& getProjectionMatrix() override { return projection; }
    math::Matrix4& getTransformMatrix() override { return transform; }
    void setProjectionMatrix(const math::Matrix4& m) override { projection.set(m); }
    void setTransformMatrix(const math::Matrix4& m) override { transform.set(m); }
    void setShader(const Ref<ShaderProgram>& s) override { shader = s; }
    const Ref<ShaderProgram>& getShader() const override { return shader; }
    bool isBlendingEnabled() const override { return true; }
    // Derived from the two counters: true after an unmatched begin, as with 1 begin and 0 ends,
    // and false again once they are level.
    bool isDrawing() const override { return begins > ends; }
};

// A region of w x h texels with the given coordinates and no texture.
Ref<TextureRegion> region(int32_t w, int32_t h, float u = 0, float v = 0, float u2 = 1, float v2 = 1) {
    auto r = make<TextureRegion>();
    // v is the top edge and v2 the bottom one, so the defaults put (0, 1) at the quad's
    // bottom-left corner.
    r->u = u, r->v = v, r->u2 = u2, r->v2 = v2;
    r->regionWidth = w, r->regionHeight = h;
    return r;
}

// Each call makes a new cell, so flips and turns set on one cell leave others alone even when they
// share a tile.
Ref<Cell> cellOf(const Ref<TiledMapTile>& tile) {
    auto cell = make<Cell>();
    cell->setTile(tile);
    return cell;
}

// Every cell of the layer showing one tile of the layer's cell size.
Ref<TiledMapTileLayer> filledLayer(int32_t w, int32_t h, int32_t tileSize) {
    auto layer = make<TiledMapTileLayer>(w, h, tileSize, tileSize);
    // One cell object is shared by every position; changing it later would change the whole layer.
    auto cell = cellOf(make<StaticTiledMapTile>(region(tileSize, tileSize)));
    for (int32_t x = 0; x < w; x++)
        for (int32_t y = 0; y < h; y++) layer->setCell(x, y, cell);
    return layer;
}

// The fixture is rebuilt for each test. Members are initialised in the order they are declared, so
// map and batch must stay above the renderer that is built from them.
struct RendererFixture : ::testing::Test {
    Ref<TiledMap> map = make<TiledMap>();
    Ref<RecordingBatch> batch = make<RecordingBatch>();
    Ref<OrthogonalTiledMapRenderer> renderer = make<OrthogonalTiledMapRenderer>(map, batch);

    // The projection is the identity because the recording batch ignores it; the rectangle, in
    // world units, is what decides which cells are visited.
    void view(float x, float y, float w, float h) { renderer->setView(math::Matrix4(), x, y, w, h); }
    // Bottom-left corners of the quads drawn, in order.
    std::vector<std::pair<float, float>> corners() const {
        std::vector<std::pair<float, float>> out;
        // Vertex 1 is the bottom-left corner whatever the flip or turn, since those move texture
        // coordinates and not positions.
        for (auto& d : batch->quads) out.emplace_back(d.quad[Batch::X1], d.quad[Batch::Y1]);
        return out;
    }
};

using Corners = std::vector<std::pair<float, float>>;

}  // namespace

// The expected range fits an upper bound of (view edge + 32) / 32, exclusive for columns and
// inclusive for rows. Here 96 / 32 = 3 gives columns 0 to 2 and rows 0 to 3, so 12 quads for a
// view that spans 2 x 2 cells.
TEST_F(RendererFixture, VisitsTheCellsOfTheViewTopRowFirst) {
    map->getLayers()->add(filledLayer(10, 10, 32));
    view(0, 0, 64, 64);
    renderer->render();
    // Columns 0 to 2, rows 3 down to 0 (row 3 lies wholly above the view).
    Corners expected;
    // Rows run downwards and columns left to right within a row; the comparison below checks this
    // order as well as the set of cells.
    for (int row = 3; row >= 0; row--)
        for (int col = 0; col < 3; col++) expected.emplace_back(col * 32.0f, row * 32.0f);
    EXPECT_EQ(corners(), expected);
    EXPECT_EQ(batch->begins, 1);
    EXPECT_EQ(batch->ends, 1);

    const Quad& q = batch->quads[0].quad;
    // The first quad is column 0, row 3: x from 0 to 32 and y from 96 to 128. The colour slots are
    // filled from q[2] itself, so this checks only that the four vertices agree on a colour.
    const Quad full = {0, 96, q[2], 0, 1, 0, 128, q[2], 0, 0, 32, 128, q[2], 1, 0, 32, 96, q[2], 1, 1};
    EXPECT_EQ(q, full);

    // The map spans 0 to 320 on both axes, so the first three views miss it entirely. The last
    // view ends at 50: (50 + 32) / 32 rounds down to 2, which leaves column 1 alone but includes
    // row 2 as well as row 1.
    struct Case {
        const char* name;
        float x, y, w, h;
        size_t quads;
    } cases[] = {
        {"left of the map", -100, 0, 50, 64, 0},
        {"below the map", 0, -200, 64, 64, 0},
        {"above the map", 0, 400, 64, 64, 0},
        {"whole map", -10, -10, 1000, 1000, 100},
        {"inside, unaligned", 40, 40, 10, 10, 2},  // column 1, rows 2 and 1
    };
    for (auto& c : cases) {
        // Records pile up across renders, so they are dropped before each case to make the count
        // its own.
        batch->quads.clear();
        view(c.x, c.y, c.w, c.h);
        renderer->render();
        EXPECT_EQ(batch->quads.size(), c.quads) << c.name;
    }
}

// Layer and tile offsets have opposite signs in y: a positive layer offset moves the grid down, a
// positive tile offset moves the tile up. Both are in map units and are scaled along with the
// positions.
TEST_F(RendererFixture, OffsetsAndUnitScalePlaceTheGrid) {
    auto layer = make<TiledMapTileLayer>(4, 4, 32, 32);
    layer->setCell(0, 0, cellOf(make<StaticTiledMapTile>(region(32, 32))));
    layer->setOffsetX(16);
    layer->setOffsetY(8);
    map->getLayers()->add(layer);
    // The view reaches well past the layer on every side, so culling has no say in the result.
    view(-100, -100, 300, 300);
    renderer->render();
    EXPECT_EQ(corners(), (Corners{{16, -8}}));

    // Tile offsets and unit scale: half a world unit per map unit.
    auto tile = make<StaticTiledMapTile>(region(32, 64));
    tile->setOffsetX(4);
    tile->setOffsetY(2);
    // Replaces the cell drawn above; the layer offsets of 16 and 8 stay in force for the second
    // half.
    layer->setCell(0, 0, cellOf(tile));
    // A batch of its own keeps the scaled quad apart from the one already recorded in the
    // fixture's batch.
    auto halfBatch = make<RecordingBatch>();
    OrthogonalTiledMapRenderer half(map, 0.5f, halfBatch);
    EXPECT_EQ(half.getUnitScale(), 0.5f);
    half.setView(math::Matrix4(), -100, -100, 300, 300);
    half.render();
    ASSERT_EQ(halfBatch->quads.size(), 1u);
    const Quad& q = halfBatch->quads[0].quad;
    // (16 + 4) * 0.5, (-8 + 2) * 0.5; the quad takes the region's size, not the cell's.
    EXPECT_EQ(q[Batch::X1], 10.0f);
    EXPECT_EQ(q[Batch::Y1], -3.0f);
    // The region is 32 x 64, halved to 16 x 32: 10 + 16 = 26 for the right edge and -3 + 32 = 29
    // for the top one.
    EXPECT_EQ(q[Batch::X3], 26.0f);
    EXPECT_EQ(q[Batch::Y3], 29.0f);
}

TEST_F(RendererFixture, FlipsComeBeforeQuarterTurns) {
    // Texture corners of the unturned quad: A bottom-left (u, v2), B top-left (u, v),
    // C top-right (u2, v), D bottom-right (u2, v2).
    using UV = std::pair<float, float>;
    // The two u values and two v values are all different, so a swapped pair or a mixed-up axis
    // shows. They are exact binary fractions, which lets the check compare them with plain
    // equality.
    const UV A{0.125f, 0.75f}, B{0.125f, 0.25f}, C{0.5f, 0.25f}, D{0.5f, 0.75f};
    // A quarter turn hands each vertex the coordinates of the next one. With flipX the corners
    // read D C B A, and ROTATE_90 then makes them C B A D; mirroring the already turned quad on
    // screen would give A D C B instead. Rotations 4 and -1 match no quarter turn and leave the
    // tile unturned.
    struct Case {
        bool flipX, flipY;
        int32_t rotation;
        std::array<UV, 4> expected;  // vertices 1 to 4
    } cases[] = {
        {false, false, Cell::ROTATE_0, {A, B, C, D}},
        {true, false, Cell::ROTATE_0, {D, C, B, A}},
        {false, true, Cell::ROTATE_0, {B, A, D, C}},
        {true, true, Cell::ROTATE_0, {C, D, A, B}},
        {false, false, Cell::ROTATE_90, {B, C, D, A}},
        {false, false, Cell::ROTATE_180, {C, D, A, B}},
        {false, false, Cell::ROTATE_270, {D, A, B, C}},
        {false, false, 4, {A, B, C, D}},
        {false, false, -1, {A, B, C, D}},
        {true, false, Cell::ROTATE_90, {C, B, A, D}},
        {false, true, Cell::ROTATE_270, {C, B, A, D}},
    };
    auto layer = make<TiledMapTileLayer>(1, 1, 8, 8);
    map->getLayers()->add(layer);
    view(0, 0, 8, 8);
    // B holds (u, v) and D holds (u2, v2), so these two corners are enough to define the region.
    auto tile = make<StaticTiledMapTile>(region(8, 8, B.first, B.second, D.first, D.second));
    for (auto& c : cases) {
        auto cell = cellOf(tile);
        cell->setFlipHorizontally(c.flipX).setFlipVertically(c.flipY).setRotation(c.rotation);
        layer->setCell(0, 0, cell);
        batch->quads.clear();
        renderer->render();
        // Stops the test here if nothing was drawn, since the next line reads the first quad.
        ASSERT_EQ(batch->quads.size(), 1u);
        const Quad& q = batch->quads[0].quad;
        for (int v = 0; v < 4; v++) {
            // Each vertex takes 5 floats, so vertex v + 1 has its u and v 5 * v places after those
            // of vertex 1.
            EXPECT_EQ(UV(q[Batch::U1 + 5 * v], q[Batch::V1 + 5 * v]), c.expected[v])
                << "flipX " << c.flipX << " flipY " << c.flipY << " rotation " << c.rotation << " vertex " << v + 1;
        }
        // The corners themselves never move.
        EXPECT_EQ(q[Batch::X1], 0.0f);
        EXPECT_EQ(q[Batch::Y2], 8.0f);
    }
}

// A tile higher than its cell grows upwards from the cell's bottom edge. Because row 1 is drawn
// first, the tall tile of row 0 ends up on top of it; drawing rows upwards would hide its upper
// half.
TEST_F(RendererFixture, TallTileCoversTheRowAboveDrawnBeforeIt) {
    auto layer = make<TiledMapTileLayer>(1, 2, 32, 32);
    auto tall = make<StaticTiledMapTile>(region(32, 64));
    auto plain = make<StaticTiledMapTile>(region(32, 32));
    layer->setCell(0, 0, cellOf(tall));
    layer->setCell(0, 1, cellOf(plain));
    map->getLayers()->add(layer);
    view(0, 0, 32, 64);
    renderer->render();
    EXPECT_EQ(corners(), (Corners{{0, 32}, {0, 0}}));
    // The top edge is 0 + 64, so the tall tile covers the full height of both rows.
    EXPECT_EQ(batch->quads[1].quad[Batch::Y2], 64.0f);
}

// Each layer scales the batch's own alpha: 0.8 * 0.5 = 0.4 for the tiles and 0.8 * 0.25 = 0.2 for
// the image. If the first opacity leaked into the second layer, the image would come out at 0.1.
TEST_F(RendererFixture, LayerOpacityScalesTheBatchAlphaOnly) {
    auto layer = filledLayer(1, 1, 8);
    layer->setOpacity(0.5f);
    auto image = make<TiledMapImageLayer>(region(4, 4), 0.0f, 0.0f);
    image->setOpacity(0.25f);
    map->getLayers()->add(layer);
    map->getLayers()->add(image);
    batch->setColor(1, 0.5f, 0.25f, 0.8f);
    view(0, 0, 8, 8);
    renderer->render();
    ASSERT_EQ(batch->quads.size(), 2u);
    // Red, green and blue go in unscaled, and the alpha is written as the same product so that it
    // packs to the same bits.
    const float tiles = Color::toFloatBits(1.0f, 0.5f, 0.25f, 0.8f * 0.5f);
    const float picture = Color::toFloatBits(1.0f, 0.5f, 0.25f, 0.8f * 0.25f);
    for (int v = 0; v < 4; v++) {
        // A packed colour is a bit pattern stored in a float, so the bits are compared as
        // integers; as a float the pattern may have no useful equality.
        EXPECT_EQ(utils::NumberUtils::floatToIntBits(batch->quads[0].quad[Batch::C1 + 5 * v]),
                  utils::NumberUtils::floatToIntBits(tiles));
        EXPECT_EQ(utils::NumberUtils::floatToIntBits(batch->quads[1].quad[Batch::C1 + 5 * v]),
                  utils::NumberUtils::floatToIntBits(picture));
    }
    // The tint set by the caller must survive the render, or every further frame would fade more.
    EXPECT_EQ(batch->getColor().a, 0.8f);
}

TEST_F(RendererFixture, ImageLayersAreCulledAgainstTheView) {
    // Touching is not overlapping: an image starting at x = 100 begins where the view ends, and
    // one at y = -20 with a height of 20 ends at 0, where the view starts. Neither is drawn.
    struct Case {
        const char* name;
        float x, y;
        bool drawn;
    } cases[] = {
        {"inside", 10, 10, true},      {"partly inside", 95, 95, true},   {"covering", -50, -50, true},
        {"outside", 200, 10, false},   {"touching the right", 100, 10, false},
        {"touching the bottom", 10, -20, false},
    };
    // Set once, ahead of the loop: the view belongs to the renderer and stays in force when the
    // map is swapped.
    view(0, 0, 100, 100);
    for (auto& c : cases) {
        auto m = make<TiledMap>();
        // Only the covering case has a negative x. Its image runs from -50 to 150 and so holds the
        // whole view, with no corner of its own inside.
        auto layerRegion = c.x < 0 ? region(200, 200) : region(20, 20, 0.25f, 0, 0.75f, 0.5f);
        m->getLayers()->add(make<TiledMapImageLayer>(layerRegion, c.x, c.y));
        renderer->setMap(m);
        batch->quads.clear();
        renderer->render();
        EXPECT_EQ(batch->quads.size(), c.drawn ? 1u : 0u) << c.name;
    }
    // Goes back to the fixture's map, which is still empty, so the quad count below starts from
    // nothing.
    renderer->setMap(map);

    auto image = make<TiledMapImageLayer>(region(20, 10, 0.25f, 0, 0.75f, 0.5f), 5, 6);
    image->setOffsetX(100);  // offsets do not apply to image layers
    map->getLayers()->add(image);
    // An image layer without a region is skipped quietly: the count below stays at one.
    map->getLayers()->add(make<TiledMapImageLayer>(nullptr, 0.0f, 0.0f));
    batch->quads.clear();
    renderer->render();
    ASSERT_EQ(batch->quads.size(), 1u);
    const Quad& q = batch->quads[0].quad;
    // Taken from the quad itself, so the comparison below is about position and texture
    // coordinates, not about tint.
    const float c = q[Batch::C1];
    EXPECT_EQ(q, (Quad{5, 6, c, 0.25f, 0.5f, 5, 16, c, 0.25f, 0, 25, 16, c, 0.75f, 0, 25, 6, c, 0.75f, 0.5f}));
}

namespace {
// Counts the objects of layers that are neither tile, image nor group layers.
class CountingRenderer : public OrthogonalTiledMapRenderer {
public:
    using OrthogonalTiledMapRenderer::OrthogonalTiledMapRenderer;
    std::vector<String> seen;
    // The renderer calls this for objects on plain layers; keeping the names shows that the call
    // happened and for which object.
    void renderObject(MapObject& object) override { seen.push_back(object.getName()); }
};
}  // namespace

// Every tile sits at cell (0, 0) and is shifted right by its own number, so the x of each recorded
// corner tells which layer was drawn.
TEST_F(RendererFixture, WalksVisibleLayersDepthFirstAndInTheOrderAsked) {
    auto named = [](int32_t x) {
        auto layer = make<TiledMapTileLayer>(1, 1, 8, 8);
        auto tile = make<StaticTiledMapTile>(region(8, 8));
        tile->setOffsetX(static_cast<float>(x));
        layer->setCell(0, 0, cellOf(tile));
        return layer;
    };
    auto hiddenGroup = make<MapGroupLayer>();
    hiddenGroup->setVisible(false);
    // This child is visible itself, but 100 must not show up: a hidden group hides everything
    // below it.
    hiddenGroup->getLayers()->add(named(100));
    auto group = make<MapGroupLayer>();
    auto hiddenChild = named(200);
    hiddenChild->setVisible(false);
    // The nested group sits between 1 and 4, so 3 has to come out between them if the walk goes
    // depth first.
    auto inner = make<MapGroupLayer>();
    inner->getLayers()->add(named(3));
    group->getLayers()->add(named(1));
    group->getLayers()->add(hiddenChild);
    group->getLayers()->add(inner);
    group->getLayers()->add(named(4));
    auto objects = make<MapLayer>();
    auto object = make<MapObject>();
    object->setName(u"flag");
    objects->getObjects()->add(object);

    map->getLayers()->add(named(0));      // 0
    map->getLayers()->add(hiddenGroup);   // 1
    map->getLayers()->add(group);         // 2
    map->getLayers()->add(objects);       // 3
    auto counting = make<CountingRenderer>(map, batch);
    // The view is kept per renderer, so this one needs its own although it shares the fixture's
    // batch. It is wide enough that every label lies inside it.
    counting->setView(math::Matrix4(), -10, -10, 500, 40);
    counting->render();
    EXPECT_EQ(corners(), (Corners{{0, 0}, {1, 0}, {3, 0}, {4, 0}}));
    ASSERT_EQ(counting->seen.size(), 1u);
    EXPECT_EQ(counting->seen[0], String(u"flag"));

    batch->quads.clear();
    // The numbers index the map's top-level layers. Index 2 draws the whole group, giving 1, 3, 4,
    // and naming layer 0 twice draws it twice.
    const int32_t order[] = {2, 0, 0};
    counting->render(order);
    EXPECT_EQ(corners(), (Corners{{1, 0}, {3, 0}, {4, 0}, {0, 0}, {0, 0}}));

    // A bad index is found before the batch begins, so the next render still works.
    const int begins = batch->begins;
    // With four top-level layers, 4 is one past the end. The valid 0 in front matters: checking
    // each index only when its turn came would already have begun the batch.
    const int32_t bad[] = {0, 4};
    EXPECT_THROW(counting->render(bad), IndexError);
    EXPECT_EQ(batch->begins, begins);
    EXPECT_FALSE(batch->isDrawing());
}

TEST_F(RendererFixture, ViewFromACameraBoundsTheTurnedView) {
    // The expected size is w = 100 * |upY| + 50 * |upX| and h = 50 * |upY| + 100 * |upX|, times
    // the zoom, centred on (10, 20). For up (0.6, 0.8) that is 80 + 30 = 110 by 40 + 60 = 100, so
    // the corner is at (10 - 55, 20 - 50).
    struct Case {
        float upX, upY, zoom;
        float x, y, w, h;
    } cases[] = {
        {0, 1, 1, -40, -5, 100, 50},
        {1, 0, 1, -15, -30, 50, 100},
        {0, 1, 2, -90, -30, 200, 100},
        {0.6f, 0.8f, 1, 10 - 55, 20 - 50, 110, 100},
    };
    for (auto& c : cases) {
        graphics::OrthographicCamera camera(100, 50);
        camera.position.set(10, 20, 0);
        camera.up.set(c.upX, c.upY, 0);
        camera.zoom = c.zoom;
        // Must follow the field changes above, because the combined matrix is only recomputed
        // here.
        camera.update();
        renderer->setView(camera);
        const math::Rectangle& b = renderer->getViewBounds();
        EXPECT_FLOAT_EQ(b.x, c.x);
        EXPECT_FLOAT_EQ(b.y, c.y);
        EXPECT_FLOAT_EQ(b.width, c.w);
        EXPECT_FLOAT_EQ(b.height, c.h);
        for (int i = 0; i < 16; i++) EXPECT_EQ(batch->getProjectionMatrix().val[i], camera.combined.val[i]);
    }
    EXPECT_EQ(&renderer->getViewBounds(), &renderer->getViewBounds());
    EXPECT_EQ(renderer->getBatch().get(), batch.get());
    EXPECT_EQ(renderer->getMap().get(), map.get());
    renderer->dispose();
    EXPECT_EQ(batch->disposes, 0);  // a given batch stays the caller's
}

namespace {
int64_t animationMillis = 0;
// The tile takes a plain function as its clock, so the time it reports has to live outside the
// test.
int64_t animationClock() { return animationMillis; }
}  // namespace

// Two frames of 100 ms make a cycle of 200 ms. Time 150 falls in frame 1, 210 is 10 into the
// second cycle and shows frame 0, and 350 is 150 into it and shows frame 1.
TEST_F(RendererFixture, EachRenderMovesTheAnimationClock) {
    AnimatedTiledMapTile::setClock(&animationClock);
    utils::Array<Ref<StaticTiledMapTile>> frames;
    frames.add(make<StaticTiledMapTile>(region(8, 8, 0, 0, 0.5f, 1)));
    frames.add(make<StaticTiledMapTile>(region(8, 8, 0.5f, 0, 1, 1)));
    auto layer = make<TiledMapTileLayer>(1, 1, 8, 8);
    layer->setCell(0, 0, cellOf(make<AnimatedTiledMapTile>(0.1f, frames)));
    map->getLayers()->add(layer);
    view(0, 0, 8, 8);
    // Animation time counts from this offset, so the fake times are added to it rather than used
    // bare.
    const int64_t start = AnimatedTiledMapTile::getInitialTimeOffset();
    for (int64_t t : {0, 150, 210, 350}) {
        animationMillis = start + t;
        renderer->render();
    }
    // The clock is shared by all animated tiles, so it is put back before the assertion below can
    // leave the test early.
    AnimatedTiledMapTile::setClock(nullptr);
    ASSERT_EQ(batch->quads.size(), 4u);
    // U2 is the u of vertex 2, the top-left corner, and not the region's u2; it is 0 for the first
    // frame and 0.5 for the second.
    const float expectedU[] = {0, 0.5f, 0, 0.5f};
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(batch->quads[i].quad[Batch::U2], expectedU[i]) << i;
}

// --- real pixels ---

namespace {

// Packed as RGBA with red in the highest byte and alpha in the lowest.
constexpr uint32_t RED = 0xff0000ffu, GREEN = 0x00ff00ffu, BLUE = 0x0000ffffu, WHITE = 0xffffffffu;
constexpr uint32_t BLACK = 0x000000ffu;

::testing::AssertionResult near(uint32_t actual, uint32_t expected) {
    // Goes byte by byte so that rounding may shift a channel by up to 2 without a carry spilling
    // into its neighbour. The bytes are widened to int because their difference can be negative.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xff), e = static_cast<int>(expected >> shift & 0xff);
        if (std::abs(a - e) > 2)
            return ::testing::AssertionFailure() << test::hex(actual) << " is not " << test::hex(expected);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TiledMapRendererPixels, DrawsASmallMapIntoTheFrameBuffer) {
    test::TextureGL gl;
    // Texel rows from the top: red green / blue white.
    auto pixmap = make<graphics::Pixmap>(2, 2, graphics::Pixmap::Format::RGBA8888);
    const uint32_t texels[] = {RED, GREEN, BLUE, WHITE};
    // i % 2 is the column and i / 2 the row counted from the top, so index 2 puts blue at (0, 1).
    for (int i = 0; i < 4; i++) pixmap->drawPixel(i % 2, i / 2, static_cast<int32_t>(texels[i]));
    auto texture = make<Texture>(pixmap);
    pixmap->dispose();

    auto whole = make<TextureRegion>(texture);
    auto texel = [&](int x, int y) { return make<TextureRegion>(texture, x, y, 1, 1); };
    auto map = make<TiledMap>();
    // Cells of 8 x 8 world units (1 texel at unit scale 8), 3 columns by 2 rows, and one
    // whole-texture tile turned a quarter counter-clockwise, 16 x 16.
    auto layer = make<TiledMapTileLayer>(4, 2, 1, 1);
    layer->setCell(0, 0, cellOf(make<StaticTiledMapTile>(texel(0, 0))));  // red
    layer->setCell(1, 0, cellOf(make<StaticTiledMapTile>(texel(1, 0))));  // green
    layer->setCell(2, 1, cellOf(make<StaticTiledMapTile>(texel(0, 1))));  // blue
    auto flipped = cellOf(make<StaticTiledMapTile>(whole));
    flipped->setRotation(Cell::ROTATE_90);
    auto turned = make<TiledMapTileLayer>(1, 1, 2, 2);
    turned->setOffsetX(4);  // four map units: 32 world units to the right
    turned->setCell(0, 0, flipped);
    // If hidden layers were drawn, this white texel would cover the red one and the probe at (4,
    // 4) would fail.
    auto hidden = make<TiledMapTileLayer>(1, 1, 1, 1);
    hidden->setVisible(false);
    hidden->setCell(0, 0, cellOf(make<StaticTiledMapTile>(texel(1, 1))));
    map->getLayers()->add(layer);
    map->getLayers()->add(turned);
    map->getLayers()->add(hidden);

    auto renderer = make<OrthogonalTiledMapRenderer>(map, 8.0f);
    math::Matrix4 projection;
    // One world unit maps to one pixel, so the probes below can be read as world positions.
    projection.setToOrtho2D(0, 0, static_cast<float>(gl.width()), static_cast<float>(gl.height()));
    renderer->setView(projection, 0, 0, static_cast<float>(gl.width()), static_cast<float>(gl.height()));
    gl.gl().glClearColor(0, 0, 0, 1);
    gl.gl().glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    renderer->render();

    // Probes sit in the middle of 8-pixel squares, away from the edges. The turned tile covers x
    // 32 to 48: its unturned top row, red and green, now runs up the left side, and white ends up
    // top-right above blue.
    struct Probe {
        int x, y;
        uint32_t expected;
    } probes[] = {
        {4, 4, RED},   {12, 4, GREEN}, {20, 4, BLACK}, {4, 12, BLACK}, {20, 12, BLUE}, {28, 12, BLACK},
        {36, 4, RED},  {36, 12, GREEN}, {44, 12, WHITE}, {44, 4, BLUE},  {52, 4, BLACK},
    };
    for (auto& p : probes) EXPECT_TRUE(near(gl.pixel(p.x, p.y), p.expected)) << p.x << "," << p.y;

    // Later frames allocate nothing.
    test::AllocScope scope;
    for (int i = 0; i < 3; i++) renderer->render();
    EXPECT_EQ(scope.count(), 0);

    // The batch the renderer made goes with it; the map and its texture stay.
    renderer->dispose();
    texture->dispose();
}

}  // namespace test_tiled_map_renderer
