// Texture regions: texel rectangles as coordinates and sizes, the one-texel inset,
// flips, scrolling and splitting, and that setters reach each other's overrides.
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace test_texture_region {

using namespace ruv;
using namespace ruv::g2d;
using graphics::Pixmap;
using graphics::Texture;

namespace {

// The tests build regions over small textures from the suite's texture(width, height) helper, then
// compare coordinates and texel sizes, mostly through expectRegion.
class TextureRegionTest : public test::TextureSuite {};

struct Coords {
    float u, v, u2, v2;
    int32_t width, height;
};

// Coordinates are compared with float tolerance, texel sizes exactly. A flipped region has u above
// u2, or v above v2, while its width and height stay positive, so the expected sizes carry no
// sign.
void expectRegion(const TextureRegion& r, Coords c) {
    EXPECT_FLOAT_EQ(r.getU(), c.u);
    EXPECT_FLOAT_EQ(r.getV(), c.v);
    EXPECT_FLOAT_EQ(r.getU2(), c.u2);
    EXPECT_FLOAT_EQ(r.getV2(), c.v2);
    EXPECT_EQ(r.getRegionWidth(), c.width);
    EXPECT_EQ(r.getRegionHeight(), c.height);
}

}  // namespace

TEST_F(TextureRegionTest, TexelRectanglesBecomeCoordinates) {
    auto t = texture(64, 32);
    // The inset needs both sizes to be one: the 1x2 rectangle keeps its exact edges. A negative
    // size runs towards lower texels: x 30 with width -20 gives u 30/64 and u2 10/64, reported as
    // width 20 with flipX true.
    struct Case {
        int32_t x, y, w, h;
        Coords expected;
        bool flipX, flipY;
    } cases[] = {
        // One texel: pulled in by a quarter texel on each side.
        {5, 7, 1, 1, {5 / 64.f + 0.25f / 64, 7 / 32.f + 0.25f / 32, 6 / 64.f - 0.25f / 64, 8 / 32.f - 0.25f / 32, 1, 1},
         false, false},
        {5, 7, 1, 2, {5 / 64.f, 7 / 32.f, 6 / 64.f, 9 / 32.f, 1, 2}, false, false},
        {30, 0, -20, 8, {30 / 64.f, 0, 10 / 64.f, 8 / 32.f, 20, 8}, true, false},
        {0, 32, 64, -32, {0, 1, 1, 0, 64, 32}, false, true},
        // A flipped single texel gets the same arithmetic.
        {6, 8, -1, -1,
         {6 / 64.f + 0.25f / 64, 8 / 32.f + 0.25f / 32, 5 / 64.f - 0.25f / 64, 7 / 32.f - 0.25f / 32, 1, 1},
         true,
         true},
    };
    for (auto& c : cases) {
        // Names the rectangle in a failure, which would otherwise point only into the shared
        // helper.
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        TextureRegion r(t, c.x, c.y, c.w, c.h);
        expectRegion(r, c.expected);
        EXPECT_EQ(r.isFlipX(), c.flipX);
        EXPECT_EQ(r.isFlipY(), c.flipY);
    }

    TextureRegion whole(t);
    expectRegion(whole, {0, 0, 1, 1, 64, 32});
    TextureRegion sized(t, 16, 8);
    expectRegion(sized, {0, 0, 0.25f, 0.25f, 16, 8});
    // Float arguments select the coordinate constructor, int arguments the texel one. Here the
    // width is (0.75 - 0.5) x 64 = 16 and the height (1 - 0.25) x 32 = 24.
    TextureRegion byCoords(t, 0.5f, 0.25f, 0.75f, 1.0f);
    expectRegion(byCoords, {0.5f, 0.25f, 0.75f, 1.0f, 16, 24});
    // x and y inside another region are offsets from its top-left.
    TextureRegion inner(byCoords, 4, 2, 8, 4);
    // The outer region starts at texel 32, 8, and the offsets 4 and 2 are added to that.
    EXPECT_EQ(inner.getRegionX(), 36);
    EXPECT_EQ(inner.getRegionY(), 10);
    EXPECT_EQ(inner.getTexture(), t);
    TextureRegion copy(inner);
    expectRegion(copy, {inner.u, inner.v, inner.u2, inner.v2, 8, 4});
}

TEST_F(TextureRegionTest, EdgesSizesAndFlips) {
    // Rounding goes half up: 0.5 x 3 = 1.5 -> 2.
    TextureRegion odd(texture(3, 3));
    odd.setU(0.5f);
    EXPECT_EQ(odd.getRegionX(), 2);
    EXPECT_EQ(odd.getRegionWidth(), 2) << "|1 - 0.5| x 3 = 1.5 rounds to 2";

    auto t = texture(64, 32);
    TextureRegion r(t, 8, 4, 16, 8);
    // Flipping swaps u with u2 and leaves v alone, so texels 8 to 24 become 24 to 8.
    r.flip(true, false);
    EXPECT_TRUE(r.isFlipX());
    expectRegion(r, {24 / 64.f, 4 / 32.f, 8 / 64.f, 12 / 32.f, 16, 8});
    // The far edge moves; on a flipped region that is u, and it stays flipped.
    r.setRegionWidth(4);
    EXPECT_FLOAT_EQ(r.getU(), 12 / 64.f);
    EXPECT_FLOAT_EQ(r.getU2(), 8 / 64.f);
    EXPECT_TRUE(r.isFlipX());
    EXPECT_EQ(r.getRegionWidth(), 4);
    // Turned back first, so that the height change is checked on an unflipped region: v2 becomes 4
    // + 16 = 20.
    r.flip(true, false);
    r.setRegionHeight(16);
    expectRegion(r, {8 / 64.f, 4 / 32.f, 12 / 64.f, 20 / 32.f, 4, 16});
    r.flip(true, true);
    r.flip(true, true);
    expectRegion(r, {8 / 64.f, 4 / 32.f, 12 / 64.f, 20 / 32.f, 4, 16});

    // Only the near edges move. With u2 still at texel 12, the width is |12 - 32| = 20, and with
    // v2 still at texel 20, the height is 20.
    r.setRegionX(32);
    r.setRegionY(0);
    EXPECT_EQ(r.getRegionX(), 32);
    EXPECT_EQ(r.getRegionWidth(), 20) << "setU recomputes the width against the old u2";
    EXPECT_EQ(r.getRegionHeight(), 20);
}

TEST_F(TextureRegionTest, ScrollWrapsAndKeepsTheSize) {
    auto t = texture(10, 10);
    TextureRegion r(t, 0.8f, 0.5f, 0.9f, 0.7f);
    // 0.8 + 0.3 = 1.1 wraps to 0.1. Wrapping loses low bits of the float, hence the absolute
    // tolerance in these checks.
    r.scroll(0.3f, 0);
    EXPECT_NEAR(r.getU(), 0.1f, 1e-6f);
    EXPECT_NEAR(r.getU2(), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(r.getV(), 0.5f);
    r.scroll(-0.9f, 0);
    EXPECT_NEAR(r.getU(), -0.8f, 1e-6f) << "the remainder keeps the dividend's sign";
    EXPECT_NEAR(r.getU2(), -0.7f, 1e-6f);
    r.scroll(0, 0.75f);
    EXPECT_NEAR(r.getV(), 0.25f, 1e-6f);
    EXPECT_NEAR(r.getV2(), 0.45f, 1e-6f);
    EXPECT_EQ(r.getRegionWidth(), 1);
    EXPECT_EQ(r.getRegionHeight(), 2);
}

TEST_F(TextureRegionTest, SplitCutsRowsOfWholeTiles) {
    auto t = texture(64, 64);
    TextureRegion r(t, 8, 4, 40, 33);
    // Rows and columns are whole divisions and the remainder is dropped: 33 / 16 gives 2 rows, 40
    // / 16 gives 2 columns. A tile that is only too wide still yields rows, but empty ones: 41x1
    // gives 33 rows of 0 tiles.
    struct Case {
        int32_t tw, th;
        size_t rows, cols;
    } cases[] = {{16, 16, 2, 2}, {64, 64, 0, 0}, {40, 33, 1, 1}, {1, 33, 1, 40}, {41, 1, 33, 0}};
    for (auto& c : cases) {
        auto tiles = r.split(c.tw, c.th);
        ASSERT_EQ(tiles.size(), c.rows) << c.tw << "x" << c.th;
        for (auto& row : tiles) EXPECT_EQ(row.size(), c.cols) << c.tw << "x" << c.th;
    }
    // The first index is the row, the second the column, so tiles[0][1] starts at x 8 + 16 = 24.
    auto tiles = r.split(16, 16);
    EXPECT_EQ(tiles[1][0]->getRegionX(), 8);
    EXPECT_EQ(tiles[1][0]->getRegionY(), 20) << "row 1 starts 16 texels below the top";
    EXPECT_EQ(tiles[0][1]->getRegionX(), 24);
    EXPECT_EQ(tiles[1][1]->getRegionWidth(), 16);
    EXPECT_EQ(tiles[1][1]->getTexture(), t);
    EXPECT_NE(tiles[0][0], tiles[0][1]);

    // A zero tile size must be refused before the division, which is undefined for integers in
    // C++.
    EXPECT_THROW(r.split(0, 16), ArithmeticError);
    EXPECT_THROW(r.split(16, 0), ArithmeticError);

    // The static form cuts the whole texture: 64 / 16 = 4 rows, the last starting at y 48.
    auto whole = TextureRegion::split(t, 32, 16);
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[3][1]->getRegionY(), 48);
}

TEST_F(TextureRegionTest, NullTextureIsRefusedWhereChecked) {
    try {
        // The braces matter: with parentheses this line would declare a function and construct
        // nothing.
        TextureRegion r{Ref<Texture>()};
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"texture cannot be null."));
    }
    EXPECT_THROW(TextureRegion::split(Ref<Texture>(), 4, 4), ArgumentError);
    // Without a texture, whatever needs its size fails instead of dividing by nothing.
    TextureRegion empty;
    EXPECT_TRUE(empty.getTexture().isNull());
    EXPECT_THROW(empty.setRegion(0, 0, 4, 4), NullPointerError);
    // Once a texture is set, the same texel call that just threw succeeds.
    empty.setTexture(texture(8, 8));
    empty.setRegion(0, 0, 4, 4);
    EXPECT_EQ(empty.getRegionWidth(), 4);
}

namespace {
// Records every change through the core setter, as a sprite would.
class WatchingRegion : public TextureRegion {
public:
    using TextureRegion::TextureRegion;
    int32_t coreCalls = 0;
    // Declaring one overload hides the base's others, so the using-declaration below brings them
    // back. The call is counted and then forwarded, or the region would never receive its
    // coordinates.
    void setRegion(float u, float v, float u2, float v2) override {
        coreCalls++;
        TextureRegion::setRegion(u, v, u2, v2);
    }
    using TextureRegion::setRegion;
};
}  // namespace

TEST_F(TextureRegionTest, SettersReachTheOverriddenCoreSetter) {
    auto t = texture(16, 16);
    // Built empty and filled afterwards, because a virtual call made inside the base constructor
    // would not reach this class's override.
    WatchingRegion r;
    r.setRegion(t);
    r.setRegion(0, 0, 4, 4);
    TextureRegion other(t, 2, 2, 2, 2);
    r.setRegion(other);
    r.setRegion(other, 1, 1, 1, 1);
    // One core call for each of the four setter forms. The last region starts at texel 2 + 1 = 3,
    // and its one-texel inset makes that 3.25, which rounds back to 3.
    EXPECT_EQ(r.coreCalls, 4);
    EXPECT_EQ(r.getRegionX(), 3);
}

}  // namespace test_texture_region
