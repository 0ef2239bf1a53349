// Nine-patches: how borders cut a region into patches and the quads each draw writes,
// the half-texel insets under linear filtering, paddings and scaling, the nine-region
// form's checks, copies, tint, transformed draws, and a stretched patch's real pixels.
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/NumberUtils.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace test_nine_patch {

using namespace ruv;
using namespace ruv::g2d;
using graphics::Color;
using graphics::Pixmap;
using graphics::Texture;
using Filter = graphics::TextureFilter;

namespace {

// Opens the quads to the tests.
class OpenPatch : public NinePatch {
public:
    using NinePatch::NinePatch;
    using NinePatch::idx;
    using NinePatch::padRight;
    using NinePatch::vertices;

    // A quad as its first corner plus the signed distance to its third, the opposite one. A
    // mirrored quad therefore keeps a negative width or height. Equality is exact, which works
    // because the tests use coordinates that floats hold exactly.
    struct Rect {
        float x, y, w, h;
        bool operator==(const Rect&) const = default;
    };
    // Reads back the positions the last draw left in the vertex array, so a draw has to come
    // first. Two opposite corners describe a quad only while it is upright; the transformed draws
    // are measured by their bounding box instead.
    std::vector<Rect> rects() const {
        std::vector<Rect> out;
        // idx counts floats, not quads: four corners of five floats make 20 a quad, so nine quads
        // give 180.
        for (int32_t s = 0; s < idx; s += 20)
            out.push_back({vertices[s + Batch::X1], vertices[s + Batch::Y1],
                           vertices[s + Batch::X3] - vertices[s + Batch::X1],
                           vertices[s + Batch::Y3] - vertices[s + Batch::Y1]});
        return out;
    }
    std::array<float, 6> sizes() const {
        return {leftWidth, middleWidth, rightWidth, bottomHeight, middleHeight, topHeight};
    }
};

// Lets a failed comparison of quads print their numbers.
std::ostream& operator<<(std::ostream& os, const OpenPatch::Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

class NinePatchTest : public ::testing::Test {
public:
    // The harness comes first because the batch needs a GL context. The projection maps one unit
    // to one pixel with the origin at the bottom left, which the pixel test relies on when it
    // reads back at drawing coordinates.
    static void SetUpTestSuite() {
        gl = new test::TextureGL();
        batch = new SpriteBatch();
        math::Matrix4 projection;
        projection.setToOrtho2D(0, 0, static_cast<float>(gl->width()), static_cast<float>(gl->height()));
        batch->setProjectionMatrix(projection);
    }
    // Undoes the setup in reverse: the textures and the batch go while the GL context they were
    // made in still exists.
    static void TearDownTestSuite() {
        for (auto& t : textures) t->dispose();
        textures.clear();
        delete batch;
        batch = nullptr;
        delete gl;
        gl = nullptr;
    }
    // The batch is shared by the whole suite, and its colour is multiplied into the patch's
    // vertices, so a tint left by one test would reach the next.
    void SetUp() override { batch->setColor(1, 1, 1, 1); }

    // A size x size texture whose texels are colours of cells of size / 3 texels, row
    // by row from the top.
    static Ref<Texture> texture(int32_t size, std::array<uint32_t, 9> cells = {}) {
        auto pixmap = make<Pixmap>(size, size, Pixmap::Format::RGBA8888);
        // Integer division: size should be a multiple of 3, as 30 and 9 are, or a strip at the
        // right and bottom stays unpainted. For size 30, cell 5 is column 2 of row 1 and starts at
        // texel (20, 10). With the default cells each texel is 0, enough for tests that look only
        // at vertices.
        const int32_t cell = size / 3;
        for (int32_t i = 0; i < 9; i++) {
            pixmap->setColor(static_cast<int32_t>(cells[static_cast<size_t>(i)]));
            pixmap->fillRectangle(i % 3 * cell, i / 3 * cell, cell, cell);
        }
        auto t = make<Texture>(pixmap);
        pixmap->dispose();
        // Registered here so that the suite's teardown disposes it; callers never dispose a
        // texture themselves.
        textures.push_back(t);
        return t;
    }
    // Each draw is a whole begin and end, so its pixels are flushed before a test reads them. The
    // patch keeps its vertices afterwards, which lets rects() look at them.
    static void draw(NinePatch& patch, float x, float y, float w, float h) {
        batch->begin();
        patch.draw(*batch, x, y, w, h);
        batch->end();
    }

    static test::TextureGL* gl;
    static SpriteBatch* batch;
    static std::vector<Ref<Texture>> textures;
};
test::TextureGL* NinePatchTest::gl = nullptr;
SpriteBatch* NinePatchTest::batch = nullptr;
std::vector<Ref<Texture>> NinePatchTest::textures;

using Rect = OpenPatch::Rect;

}  // namespace

TEST_F(NinePatchTest, BordersCutTheRegionAndDrawsPlaceTheQuads) {
    struct Case {
        const char* name;
        int32_t left, right, top, bottom;
        float width, height;
        std::array<float, 6> sizes;  // left, middle, right widths; bottom, middle, top heights
        std::vector<Rect> quads;     // in the order added: bottom row, middle row, top row
    };
    // The region is 30 x 30 and is drawn at (5, 7). In the first case the borders keep 10 units,
    // so the middle column is 100 - 10 - 10 = 80 wide and the right one starts at 5 + 100 - 10 =
    // 95. In the last, 12 - 10 - 10 = -8 is the middle's width and the right column starts at 5 +
    // 12 - 10 = 7, over the left one. Columns or rows of size 0 add no quad.
    const Case cases[] = {
        {"all nine", 10, 10, 10, 10, 100, 50, {10, 10, 10, 10, 10, 10},
         {{5, 7, 10, 10}, {15, 7, 80, 10}, {95, 7, 10, 10}, {5, 17, 10, 30}, {15, 17, 80, 30}, {95, 17, 10, 30},
          {5, 47, 10, 10}, {15, 47, 80, 10}, {95, 47, 10, 10}}},
        {"left and right only", 15, 15, 0, 0, 100, 50, {15, 0, 15, 0, 30, 0}, {{5, 7, 15, 50}, {90, 7, 15, 50}}},
        {"the right column becomes the centre", 0, 30, 10, 10, 100, 50, {0, 30, 0, 10, 10, 10},
         {{5, 7, 100, 10}, {5, 17, 100, 30}, {5, 47, 100, 10}}},
        {"all bottom-right border: a lone centre", 0, 30, 0, 30, 100, 50, {0, 30, 0, 0, 30, 0}, {{5, 7, 100, 50}}},
        {"smaller than the borders: overlaps, centre mirrored", 10, 10, 10, 10, 12, 12, {10, 10, 10, 10, 10, 10},
         {{5, 7, 10, 10}, {15, 7, -8, 10}, {7, 7, 10, 10}, {5, 17, 10, -8}, {15, 17, -8, -8}, {7, 17, 10, -8},
          {5, 9, 10, 10}, {15, 9, -8, 10}, {7, 9, 10, 10}}},
    };
    auto square = texture(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPatch patch(square, c.left, c.right, c.top, c.bottom);
        // The sizes come from cutting the region and are known before any draw; the positions are
        // filled in only by the draw below.
        EXPECT_EQ(patch.sizes(), c.sizes);
        EXPECT_EQ(patch.idx, static_cast<int32_t>(c.quads.size()) * 20);
        EXPECT_EQ(patch.vertices.size(), c.quads.size() * 20);  // trimmed to the quads there are
        EXPECT_EQ(patch.getTotalWidth(), 30);
        draw(patch, 5, 7, c.width, c.height);
        EXPECT_EQ(patch.rects(), c.quads);
    }
}

TEST_F(NinePatchTest, LinearFilteringPullsStretchedSidesInByHalfATexel) {
    // Per patch in the order added: u, u2, top v, bottom v in texels of a 30 x 30 page.
    using UV = std::array<float, 4>;
    // v grows downwards in the texture while the quads are added from the bottom row up, so the
    // first three patches take texels 20 to 30.
    const std::vector<UV> exact = {{0, 10, 20, 30},  {10, 20, 20, 30}, {20, 30, 20, 30},
                                   {0, 10, 10, 20},  {10, 20, 10, 20}, {20, 30, 10, 20},
                                   {0, 10, 0, 10},   {10, 20, 0, 10},  {20, 30, 0, 10}};
    // Only a side that stretches moves: the middle column's u becomes 10 + 0.5 to 20 - 0.5, and
    // the middle row's v likewise. Corners keep exact edges, and a border patch is inset along one
    // axis alone.
    const std::vector<UV> inset = {{0, 10, 20, 30},      {10.5f, 19.5f, 20, 30},      {20, 30, 20, 30},
                                   {0, 10, 10.5f, 19.5f}, {10.5f, 19.5f, 10.5f, 19.5f}, {20, 30, 10.5f, 19.5f},
                                   {0, 10, 0, 10},        {10.5f, 19.5f, 0, 10},        {20, 30, 0, 10}};
    struct Case {
        const char* name;
        const Filter* min;
        const Filter* mag;
        const std::vector<UV>& uvs;
    };
    // The last two cases tell the filters apart: the magnification filter decides the inset,
    // whatever the minification filter is.
    const Case cases[] = {
        {"nearest", &Filter::Nearest, &Filter::Nearest, exact},
        {"linear", &Filter::Linear, &Filter::Linear, inset},
        {"linear magnification only", &Filter::Nearest, &Filter::Linear, inset},
        {"mip-map minification, nearest magnification", &Filter::MipMapLinearLinear, &Filter::Nearest, exact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh texture for each case. The filter has to be set before the patch is built, since
        // the texture coordinates are fixed there.
        auto t = texture(30);
        t->setFilter(c.min, c.mag);
        OpenPatch patch(t, 10, 10, 10, 10);
        t->setFilter(&Filter::Nearest, &Filter::Nearest);  // read at construction only
        for (size_t q = 0; q < 9; q++) {
            SCOPED_TRACE(q);
            const float* v = patch.vertices.data() + q * 20;
            const UV& e = c.uvs[q];
            // The checks also pin the corner order: 1 bottom left, 2 top left, 3 top right, 4
            // bottom right. A tolerance is needed because quotients such as 10.5 / 30 have no
            // exact float.
            EXPECT_NEAR(v[Batch::U1], e[0] / 30, 1e-6);
            EXPECT_NEAR(v[Batch::U2], e[0] / 30, 1e-6);
            EXPECT_NEAR(v[Batch::U3], e[1] / 30, 1e-6);
            EXPECT_NEAR(v[Batch::U4], e[1] / 30, 1e-6);
            EXPECT_NEAR(v[Batch::V2], e[2] / 30, 1e-6);
            EXPECT_NEAR(v[Batch::V3], e[2] / 30, 1e-6);
            EXPECT_NEAR(v[Batch::V1], e[3] / 30, 1e-6);
            EXPECT_NEAR(v[Batch::V4], e[3] / 30, 1e-6);
        }
    }
    // A lone centre stretches without any inset.
    auto t = texture(30);
    t->setFilter(&Filter::Linear, &Filter::Linear);
    // The region starts at (3, 6) and is 12 x 15, so u runs from 3 to 15 and v from 6 to 21, with
    // no half texel taken off.
    OpenPatch whole(TextureRegion(t, 3, 6, 12, 15));
    EXPECT_FLOAT_EQ(whole.vertices[Batch::U1], 3.0f / 30);
    EXPECT_FLOAT_EQ(whole.vertices[Batch::V2], 6.0f / 30);
    EXPECT_FLOAT_EQ(whole.vertices[Batch::U3], 15.0f / 30);
    EXPECT_FLOAT_EQ(whole.vertices[Batch::V1], 21.0f / 30);
}

TEST_F(NinePatchTest, PaddingsFallBackToTheEdgesAndScaleWithThem) {
    OpenPatch whole(TextureRegion(texture(30), 0, 0, 20, 12));
    EXPECT_EQ(whole.getPadLeft(), 0);
    EXPECT_EQ(whole.getPadTop(), 0);
    EXPECT_EQ(whole.getTotalWidth(), 20);
    EXPECT_EQ(whole.getTotalHeight(), 12);

    // Borders are given as left, right, top, bottom, which leaves a middle of 30 - 4 - 6 = 20
    // texels.
    OpenPatch patch(texture(30), 4, 6, 8, 2);
    EXPECT_EQ(patch.getPadLeft(), 4);
    EXPECT_EQ(patch.getPadBottom(), 2);
    patch.setPadLeft(3);
    patch.setPadTop(5);
    // Doubling the x axis turns the left border 4 into 8, the middle 20 into 40 and the set left
    // padding 3 into 6; y keeps its scale.
    patch.scale(2, 1);
    EXPECT_EQ(patch.getLeftWidth(), 8);
    EXPECT_EQ(patch.getMiddleWidth(), 40);
    EXPECT_EQ(patch.getPadLeft(), 6);
    // -1 marks a padding that was never set. Scaling must leave it alone, as -2 would no longer be
    // the marker; the getter then answers with the scaled right border, 6 * 2 = 12.
    EXPECT_EQ(patch.padRight, -1);
    EXPECT_EQ(patch.getPadRight(), 12);
    EXPECT_EQ(patch.getPadTop(), 5);
    // Setting -1 drops the padding of 6 and brings back the scaled border of 8.
    patch.setPadLeft(-1);
    EXPECT_EQ(patch.getPadLeft(), 8);
    patch.setPadding(1, 2, 3, 4);
    EXPECT_EQ(patch.getPadRight(), 2);
    EXPECT_EQ(patch.getPadBottom(), 4);
}

TEST_F(NinePatchTest, NineGivenRegionsAreChecked) {
    auto t = texture(30), other = texture(30);
    auto r = [&](int32_t w, int32_t h) { return make<TextureRegion>(t, 0, 0, w, h); };
    using Regions = std::vector<Ref<TextureRegion>>;
    // Returns the error's text, or a marker that no case expects, so a constructor that accepts
    // bad regions fails the comparison as well.
    auto messageOf = [](const Regions& regions) {
        try {
            NinePatch patch{std::span<const Ref<TextureRegion>>(regions)};
            return std::string("(nothing thrown)");
        } catch (const RuntimeError& e) {
            return e.getMessage().toUtf8();
        }
    };
    struct Case {
        Regions regions;
        std::string message;
    };
    // Regions are listed top row first, unlike the quads. The left column is thus entries 0, 3 and
    // 6, and the first width case sets 8 against 10 there. Each case breaks one rule only: the two
    // regions of the last have equal sizes and differ just in texture.
    const Case cases[] = {
        {Regions(8), "NinePatch needs nine TextureRegions"},
        {{r(8, 4), nullptr, nullptr, nullptr, nullptr, nullptr, r(10, 4), nullptr, nullptr},
         "Left side patches must have the same width"},
        {{nullptr, nullptr, r(8, 4), nullptr, nullptr, r(10, 4), nullptr, nullptr, nullptr},
         "Right side patches must have the same width"},
        {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, r(4, 4), r(4, 6), nullptr},
         "Bottom side patches must have the same height"},
        {{r(4, 4), nullptr, r(6, 6), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         "Top side patches must have the same height"},
        {{r(4, 4), make<TextureRegion>(other, 0, 0, 4, 4), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr},
         "All regions must be from the same texture."},
    };
    for (const auto& c : cases) EXPECT_EQ(messageOf(c.regions), c.message);

    // Absent patches are fine; sizes are the largest of each column and row.
    Regions some{r(4, 3), r(10, 3), nullptr, nullptr, r(10, 7), nullptr, nullptr, nullptr, nullptr};
    OpenPatch patch{std::span<const Ref<TextureRegion>>(some)};
    // Entries 0, 1 and 4 are present: the left column is 4 wide, the middle 10, the top row 3 high
    // and the middle row 7. The empty right column and bottom row count as 0, and three quads make
    // 60 floats.
    EXPECT_EQ(patch.sizes(), (std::array<float, 6>{4, 10, 0, 0, 7, 3}));
    EXPECT_EQ(patch.idx, 60);
    EXPECT_EQ(patch.getTexture().get(), t.get());
}

TEST_F(NinePatchTest, CopiesTintAndTransformedDraws) {
    auto t = texture(30);
    OpenPatch patch(t, 10, 10, 10, 10);
    OpenPatch copy(patch, Color(0, 0, 1, 1));
    EXPECT_EQ(copy.getColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(patch.getColor(), Color::WHITE);
    draw(copy, 0, 0, 60, 60);
    draw(patch, 5, 5, 40, 40);
    // Entry 4 is the centre. Had the copy shared its vertices, the second draw would have left
    // (15, 15, 20, 20) here.
    EXPECT_EQ(copy.rects()[4], (Rect{10, 10, 40, 40}));  // its own vertex array

    // Patch colour times batch colour; in-place colour changes reach the next draw.
    auto packedAt = [&](const OpenPatch& p) {
        // Compares the packed colour as an integer, because it is a bit pattern and not a number.
        return utils::NumberUtils::floatToIntBits(p.vertices[static_cast<size_t>(Batch::C3)]);
    };
    batch->setColor(1, 0, 0, 0.5f);
    draw(patch, 0, 0, 40, 40);
    EXPECT_EQ(packedAt(patch), utils::NumberUtils::floatToIntBits(Color(1, 0, 0, 0.5f).toFloatBits()));
    // The colour is changed through the reference getColor() returns. Multiplied by the batch's
    // (1, 0, 0, 0.5) it gives (0.5, 0, 0, 0.5), written when the patch is next drawn.
    patch.getColor().set(0.5f, 1, 1, 1);
    draw(patch, 0, 0, 40, 40);
    EXPECT_EQ(packedAt(patch), utils::NumberUtils::floatToIntBits(Color(0.5f, 0, 0, 0.5f).toFloatBits()));
    batch->setColor(1, 1, 1, 1);

    // A quarter turn about the centre of 40 x 20 stands it in a 20 x 40 box.
    auto box = [](const OpenPatch& p) {
        // Starts inside out, so the first vertex replaces all four bounds. The result is least x,
        // least y, greatest x, greatest y.
        std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
        for (int32_t i = 0; i < p.idx; i += 5) {
            b[0] = std::min(b[0], p.vertices[static_cast<size_t>(i)]);
            b[1] = std::min(b[1], p.vertices[static_cast<size_t>(i + 1)]);
            b[2] = std::max(b[2], p.vertices[static_cast<size_t>(i)]);
            b[3] = std::max(b[3], p.vertices[static_cast<size_t>(i + 1)]);
        }
        return b;
    };
    OpenPatch small(t, 5, 5, 5, 5);
    batch->begin();
    // The origin (20, 10) is the centre and stays put: half of 20 either side gives x 10 to 30,
    // half of 40 gives y -10 to 30. The sine and cosine round, hence the tolerance below.
    small.draw(*batch, 0, 0, 20, 10, 40, 20, 1, 1, 90);
    batch->end();
    auto turned = box(small);
    EXPECT_NEAR(turned[0], 10, 1e-2);
    EXPECT_NEAR(turned[1], -10, 1e-2);
    EXPECT_NEAR(turned[2], 30, 1e-2);
    EXPECT_NEAR(turned[3], 30, 1e-2);
    // Scaled only, about (x + originX, y + originY).
    batch->begin();
    // With origin 0 the corner (10, 10) stays fixed: x reaches 10 + 40 * 2 = 90 and y reaches 10 +
    // 20 * 0.5 = 20.
    small.draw(*batch, 10, 10, 0, 0, 40, 20, 2, 0.5f, 0);
    batch->end();
    EXPECT_EQ(box(small), (std::array<float, 4>{10, 10, 90, 20}));
}

TEST_F(NinePatchTest, AStretchedPatchDrawsEachCellInItsPlace) {
    // Cells of 3 texels, top row first.
    const std::array<uint32_t, 9> cells = {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu,   // top
                                           0xffff00ffu, 0xffffffffu, 0x00ffffffu,   // middle
                                           0xff00ffffu, 0x808080ffu, 0x000000ffu};  // bottom
    NinePatch patch(texture(9, cells), 3, 3, 3, 3);
    // Clears to alpha 0, which no cell has, so a pixel left undrawn cannot pass for the black
    // cell.
    gl->gl().glClearColor(0, 0, 0, 0);
    gl->gl().glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    draw(patch, 10, 10, 90, 60);
    // Sample points of the nine areas, bottom row first: the bottom corners are at
    // y 10..13, the top ones at 67..70, the left ones at x 10..13, the right ones 97..100.
    const int32_t xs[3] = {11, 55, 98}, ys[3] = {68, 40, 11};
    for (int32_t row = 0; row < 3; row++)
        for (int32_t col = 0; col < 3; col++) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            // ys runs from the top down, matching the order of the cells, so one index serves
            // both. The quads fill x 10 to 100 and y 10 to 70.
            EXPECT_EQ(test::hex(gl->pixel(xs[col], ys[row])), test::hex(cells[static_cast<size_t>(row * 3 + col)]));
        }
    // These are the first pixels past the left, right and top edges, since the far edges 100 and
    // 70 are exclusive.
    EXPECT_EQ(test::hex(gl->pixel(9, 40)), test::hex(0));
    EXPECT_EQ(test::hex(gl->pixel(100, 40)), test::hex(0));
    EXPECT_EQ(test::hex(gl->pixel(55, 70)), test::hex(0));
}

// Borders of any int (code may pass what no atlas would) never overflow: the arithmetic
// wraps and only positive cells are cut.
TEST_F(NinePatchTest, ExtremeBordersDoNotOverflow) {
    auto square = texture(30);
    // Left, right, top, bottom. With a left border of INT32_MIN the middle would be 30 +
    // 2147483648, past the int range; wrapped it is -2147483618, which is not positive and so cuts
    // no cell.
    const std::array<int32_t, 4> cases[] = {
        {INT32_MIN, 0, 0, 0}, {0, INT32_MIN, INT32_MIN, 0}, {10, 10, INT32_MIN, INT32_MIN},
        {INT32_MAX, INT32_MAX, 0, 0}, {0, 0, INT32_MAX, 10}, {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        OpenPatch patch(square, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(patch.vertices.size(), static_cast<size_t>(patch.idx));
        if (patch.idx > 0) draw(patch, 0, 0, 40, 40);  // no cell at all leaves no texture to draw
    }
    // A sub-region far beyond its parent's position.
    TextureRegion inner(square, 2, 2, 10, 10);
    // The offset is relative to inner, so 2 + INT32_MAX has to wrap as well; the width stays as
    // given.
    TextureRegion far(inner, INT32_MAX, INT32_MAX, 1, 1);
    EXPECT_EQ(far.getRegionWidth(), 1);
}

}  // namespace test_nine_patch
