// Drawables drawn into a real frame buffer and read back (a region stretched and
// transformed, a nine-patch, a sprite tinted by the batch, tiles with their partial
// strips), and their paddings, minimum sizes, copies and tints.
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Matrix4.h"
#include "engine/scene2d/utils/NinePatchDrawable.h"
#include "engine/scene2d/utils/SpriteDrawable.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/utils/TiledDrawable.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_drawables {

using namespace ruv;
using namespace ruv::scene2d::utils;
using backend::GL20;
using g2d::NinePatch;
using g2d::Sprite;
using g2d::TextureRegion;
using graphics::Color;
using graphics::Pixmap;
using graphics::Texture;

namespace {

// Draws drawables through a real batch into a GL frame buffer and compares single pixels with
// colours packed as RGBA, eight bits a channel. The suite shares one GL context and three small
// textures, while each test gets its own counting batch, already begun over a black frame. A test
// draws, may read the batch's call counters, then hands its probes to expectPixels, which ends the
// batch before reading. The tests towards the end read no pixels and check sizes, paddings, copies
// and tints on the objects themselves.
constexpr uint32_t RED = 0xff0000ffu, GREEN = 0x00ff00ffu, BLUE = 0x0000ffffu, WHITE = 0xffffffffu;
constexpr uint32_t BLACK = 0x000000ffu, MAGENTA = 0xff00ffffu;

// Counts the whole-region and the partial (texture with coordinates) draws.
class CountingBatch : public g2d::SpriteBatch {
public:
    using SpriteBatch::draw;
    // Both start at zero in each test, since the fixture and its batch are built anew; a test that
    // makes a second pass has to reset them itself.
    int regions = 0, partials = 0;
    // The counts rely on the base class's region draw not coming back through the texture overload
    // below: six full tiles would then add six to partials as well.
    void draw(const TextureRegion& region, float x, float y, float width, float height) override {
        regions++;
        SpriteBatch::draw(region, x, y, width, height);
    }
    void draw(const Ref<Texture>& texture, float x, float y, float width, float height, float u, float v, float u2,
              float v2) override {
        partials++;
        SpriteBatch::draw(texture, x, y, width, height, u, v, u2, v2);
    }
};

// One unit is one back-buffer pixel, from the bottom-left.
class DrawableTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        // The context comes first, because making a texture uploads its pixels to GL.
        gl = new test::TextureGL();
        // Texel rows from the top: red green / blue white, 16 x 16 each.
        quadrants = texture(32, 32, [](int32_t x, int32_t y) {
            // Pixmap rows run downwards and frame rows upwards, so blue and white end up at the
            // bottom: drawn at its own size at (0, 0), frame pixel (8, 8) is blue and (8, 24) is
            // red.
            return y < 16 ? (x < 16 ? RED : GREEN) : (x < 16 ? BLUE : WHITE);
        });
        // A red frame one texel wide around a green centre.
        framed = texture(3, 3, [](int32_t x, int32_t y) { return x == 1 && y == 1 ? GREEN : RED; });
        white = texture(1, 1, [](int32_t, int32_t) { return WHITE; });
    }
    static void TearDownTestSuite() {
        // Disposed while the context still exists, and nulled so that the static references keep
        // no texture past the suite.
        for (auto* t : {&quadrants, &framed, &white}) {
            (*t)->dispose();
            *t = nullptr;
        }
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        // Opaque black, so a pixel that no quad reached reads back as BLACK, alpha included.
        gl->gl().glClearColor(0, 0, 0, 1);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
        math::Matrix4 projection;
        projection.setToOrtho2D(0, 0, static_cast<float>(gl->width()), static_cast<float>(gl->height()));
        batch.setProjectionMatrix(projection);
        batch.begin();
    }
    void TearDown() override {
        // Tests that probe pixels have already ended the batch in expectPixels; the others leave
        // it open until here.
        if (batch.isDrawing()) batch.end();
        batch.dispose();
    }

    template <class F>
    static Ref<Texture> texture(int32_t w, int32_t h, F rgbaAt) {
        auto pixmap = make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
        // rgbaAt is asked with y counted from the top. The cast keeps the bits, so 0xff0000ff goes
        // in as a negative number and is still red.
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++) pixmap->drawPixel(x, y, static_cast<int32_t>(rgbaAt(x, y)));
        auto t = make<Texture>(pixmap);
        pixmap->dispose();
        return t;
    }

    struct Probe {
        int32_t x, y;
        uint32_t rgba;
    };
    // Ends the batch and checks each pixel.
    void expectPixels(std::initializer_list<Probe> probes) {
        // Quads wait in the batch until it is flushed, so reading before end() could miss them.
        // The batch must therefore be drawing when this is called, and a test that wants to draw
        // more has to begin it again.
        batch.end();
        for (const Probe& p : probes) {
            // Names the probe in a failure message, where the two hex colours alone would not tell
            // which pixel differs.
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(test::hex(gl->pixel(p.x, p.y)), test::hex(p.rgba));
        }
    }

    CountingBatch batch;
    static test::TextureGL* gl;
    static Ref<Texture> quadrants, framed, white;
};
test::TextureGL* DrawableTest::gl = nullptr;
Ref<Texture> DrawableTest::quadrants;
Ref<Texture> DrawableTest::framed;
Ref<Texture> DrawableTest::white;

}  // namespace

TEST_F(DrawableTest, ARegionIsStretchedToTheRectangleAndDrawsTransformed) {
    // The green quadrant only.
    auto drawable = make<TextureRegionDrawable>(make<TextureRegion>(quadrants, 16, 0, 16, 16));
    // Covers x 50 to 69 and y 50 to 59, so the probe at (69, 59) is the last pixel inside and (70,
    // 55) the first one outside.
    drawable->draw(batch, 50, 50, 20, 10);
    // The whole texture at twice its size about its corner.
    drawable->setRegion(make<TextureRegion>(quadrants));
    // Size 8 at scale 2 about the origin (0, 0) covers x 10 to 25 and y 40 to 55, with the
    // quadrants meeting at (18, 48). Without the scale, (24, 54) would stay black.
    drawable->draw(batch, 10, 40, 0, 0, 8, 8, 2, 2, 0);
    expectPixels({{50, 50, GREEN},
                  {69, 59, GREEN},
                  {70, 55, BLACK},
                  {12, 42, BLUE},
                  {24, 54, GREEN},
                  {12, 54, RED},
                  {24, 42, WHITE},
                  {27, 42, BLACK}});
}

TEST_F(DrawableTest, ANinePatchKeepsItsFrameAndStretchesItsCentre) {
    auto patch = make<NinePatch>(TextureRegion(framed), 1, 1, 1, 1);
    auto drawable = make<NinePatchDrawable>(patch);
    // One texel of left border, one of centre and one of right border: the minimum is the size at
    // which the frame still fits unstretched.
    EXPECT_EQ(drawable->getMinWidth(), 3);
    EXPECT_EQ(drawable->getMinHeight(), 3);
    EXPECT_EQ(drawable->getLeftWidth(), 1);
    EXPECT_EQ(drawable->getTopHeight(), 1);
    drawable->draw(batch, 10, 10, 30, 20);
    // The patch covers x 10 to 39 and y 10 to 29. Green at (11, 11) shows that the corner stayed
    // one pixel wide; stretched evenly it would be ten pixels wide and that probe red.
    expectPixels({{10, 10, RED}, {10, 20, RED}, {25, 29, RED}, {39, 29, RED}, {25, 20, GREEN}, {11, 11, GREEN},
                  {9, 20, BLACK}, {40, 20, BLACK}});
}

TEST_F(DrawableTest, ASpriteIsTintedByTheBatchAndKeepsItsOwnColour) {
    auto sprite = make<Sprite>(white);
    sprite->setColor(0, 1, 1, 1);
    auto drawable = make<SpriteDrawable>(sprite);
    EXPECT_EQ(drawable->getMinWidth(), 1);
    // Yellow times the sprite's cyan leaves only green: (1, 1, 0) x (0, 1, 1) = (0, 1, 0). Green
    // pixels therefore need both colours to have been applied.
    batch.setColor(1, 1, 0, 1);
    drawable->draw(batch, 70, 70, 10, 10);
    drawable->draw(batch, 90, 60, 0, 0, 10, 5, 1, 1, 90);
    // Both colours must read as they were set: a tint left in the sprite would be multiplied in
    // again at the next draw.
    EXPECT_EQ(sprite->getColor(), Color(0, 1, 1, 1));
    EXPECT_EQ(batch.getColor(), Color(1, 1, 0, 1));
    // The last placement stays.
    EXPECT_EQ(sprite->getRotation(), 90);
    EXPECT_EQ(sprite->getX(), 90);
    // The draws took their tint when they were called, so resetting the colour before the batch
    // ends leaves the probes green.
    batch.setColor(1, 1, 1, 1);
    // Turned 90 degrees about its corner: 5 wide to the left of x, 10 high.
    expectPixels({{75, 75, GREEN}, {80, 75, BLACK}, {87, 65, GREEN}, {92, 65, BLACK}});
}

TEST_F(DrawableTest, TilesStartAtTheLowerLeftWithPartialStripsOnTheRightAndTop) {
    auto tiled = make<TiledDrawable>(make<TextureRegion>(quadrants));
    const Color before = batch.getColor();
    // With tiles of 32, a width of 100 holds three and leaves 4 pixels, and a height of 70 holds
    // two and leaves 6.
    tiled->draw(batch, 0, 0, 100, 70);
    EXPECT_EQ(batch.getColor(), before);
    // 3 x 2 full tiles; a strip beside each full row, one above each column, a corner.
    EXPECT_EQ(batch.regions, 6);
    // Two strips on the right, three on top and the corner, which is cut in both directions.
    EXPECT_EQ(batch.partials, 2 + 3 + 1);
    expectPixels({
        {8, 8, BLUE}, {8, 24, RED}, {24, 24, GREEN}, {24, 8, WHITE},    // the first tile
        {88, 40, WHITE}, {72, 56, RED},                                 // the last full tile
        {97, 8, BLUE}, {97, 24, RED}, {99, 40, BLUE}, {99, 56, RED},    // right strips: the region's left part
        {8, 66, BLUE}, {24, 66, WHITE}, {40, 69, BLUE}, {88, 66, WHITE},  // top strips: its bottom part
        {97, 66, BLUE},                                                 // the corner
        {100, 8, BLACK}, {8, 70, BLACK},
    });
}

TEST_F(DrawableTest, TilesFillAnExactMultipleWithoutStripsAndFollowTheirScaleAndColour) {
    auto tiled = make<TiledDrawable>(make<TextureRegion>(quadrants));
    // Nothing is left over at 64, so two by two tiles fill the area; a strip of zero width would
    // show up in partials.
    tiled->draw(batch, 0, 0, 64, 64);
    EXPECT_EQ(batch.regions, 4);
    EXPECT_EQ(batch.partials, 0);
    // The batch has to end before the clear, or quads still waiting in it would land on the
    // cleared frame and mix the first pass into the second.
    batch.end();
    gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
    batch.regions = batch.partials = 0;
    batch.begin();

    // Scale 2: one 64 x 64 tile, a 36-pixel strip on the right, a 6-pixel strip on top.
    tiled->setScale(2);
    // Changes the drawable's own colour in place. Green times magenta is black, the same as the
    // cleared frame, so no probe is put on the green quadrant.
    tiled->getColor().set(1, 0, 1, 1);
    tiled->draw(batch, 0, 0, 100, 70);
    EXPECT_EQ(batch.regions, 1);
    // The right strip takes 36 / 2 = 18 texels of the region, 16 from its left half and 2 from its
    // right, so the colour changes at x = 64 + 32 = 96. The other two are the top strip and the
    // corner.
    EXPECT_EQ(batch.partials, 3);
    expectPixels({{8, 8, BLUE},         // blue times magenta
                  {40, 8, MAGENTA},     // white times magenta
                  {66, 40, RED},        // the strip's left 32 pixels are the region's left half
                  {98, 8, MAGENTA},     // then 4 pixels of its right half
                  {8, 66, BLUE},
                  {40, 66, MAGENTA},
                  {98, 66, MAGENTA},
                  {100, 40, BLACK},
                  {40, 70, BLACK}});
}

TEST_F(DrawableTest, TilesCannotBeDrawnTransformedNorWithoutSize) {
    auto tiled = make<TiledDrawable>(make<TextureRegion>(quadrants));
    EXPECT_THROW(tiled->draw(batch, 0, 0, 0, 0, 10, 10, 1, 1, 0), UnsupportedOperationError);
    // A tile without size would never fill the area: nothing is drawn.
    tiled->setScale(0);
    tiled->draw(batch, 0, 0, 10, 10);
    // Also covers the call that threw: it must fail before it has drawn a tile.
    EXPECT_EQ(batch.regions + batch.partials, 0);
}

TEST_F(DrawableTest, DrawingWithoutARegionPatchOrSpriteIsANullError) {
    EXPECT_THROW(make<TextureRegionDrawable>()->draw(batch, 0, 0, 1, 1), NullPointerError);
    EXPECT_THROW(make<TiledDrawable>()->draw(batch, 0, 0, 1, 1), NullPointerError);
    EXPECT_THROW(make<NinePatchDrawable>()->draw(batch, 0, 0, 1, 1), NullPointerError);
    // Goes through the transformed overload, so that path has to notice the missing sprite too.
    EXPECT_THROW(make<SpriteDrawable>()->draw(batch, 0, 0, 0, 0, 1, 1, 1, 1, 0), NullPointerError);
    BaseDrawable nothing;
    // The base class has no content to miss, so its draw does nothing instead of throwing.
    nothing.draw(batch, 0, 0, 1, 1);
    EXPECT_EQ(batch.regions + batch.partials, 0);
}

TEST_F(DrawableTest, SizesPaddingsNamesAndCopies) {
    auto region = make<TextureRegion>(quadrants, 0, 0, 32, 16);
    auto drawable = make<TextureRegionDrawable>(region);
    EXPECT_EQ(drawable->getMinWidth(), 32);
    EXPECT_EQ(drawable->getMinHeight(), 16);
    EXPECT_EQ(drawable->getLeftWidth() + drawable->getRightWidth() + drawable->getTopHeight() +
                  drawable->getBottomHeight(),
              0);
    EXPECT_EQ(drawable->toString().toUtf8(), "TextureRegionDrawable");
    drawable->setName(u"knob");
    EXPECT_EQ(drawable->toString().toUtf8(), "knob");

    // Top, left, bottom, right.
    drawable->setPadding(1, 2, 3, 4);
    EXPECT_EQ(drawable->getTopHeight(), 1);
    EXPECT_EQ(drawable->getLeftWidth(), 2);
    EXPECT_EQ(drawable->getBottomHeight(), 3);
    EXPECT_EQ(drawable->getRightWidth(), 4);
    // Deliberately unlike the region's 32 x 16, so that the copies below show where their sizes
    // come from.
    drawable->setMinSize(50, 60);

    // A copy shares the region, keeps name and paddings, and takes the region's size.
    auto copy = make<TextureRegionDrawable>(*drawable);
    EXPECT_EQ(copy->getRegion(), region);
    EXPECT_EQ(copy->toString().toUtf8(), "knob");
    EXPECT_EQ(copy->getRightWidth(), 4);
    EXPECT_EQ(copy->getMinWidth(), 32);
    // Copied as the base class there is no region to measure, so the minimum of 50 set by hand
    // comes along.
    BaseDrawable plain(*drawable);
    EXPECT_EQ(plain.getMinWidth(), 50);
    EXPECT_EQ(plain.getName().toUtf8(), "knob");

    // A null region keeps the sizes.
    drawable->setRegion(nullptr);
    EXPECT_EQ(drawable->getMinHeight(), 60);
}

TEST_F(DrawableTest, ANinePatchDrawableTakesThePatchPaddingsAndKeepsThemWithoutOne) {
    auto patch = make<NinePatch>(TextureRegion(quadrants), 4, 5, 6, 7);
    // Left, right, top, bottom. The values differ from the splits 4, 5, 6, 7, so the checks tell
    // whether the drawable reads the paddings or the splits.
    patch->setPadding(1, 2, 3, 4);
    auto drawable = make<NinePatchDrawable>(patch);
    EXPECT_EQ(drawable->getMinWidth(), 32);
    EXPECT_EQ(drawable->getMinHeight(), 32);
    EXPECT_EQ(drawable->getLeftWidth(), 1);
    EXPECT_EQ(drawable->getRightWidth(), 2);
    EXPECT_EQ(drawable->getTopHeight(), 3);
    EXPECT_EQ(drawable->getBottomHeight(), 4);
    drawable->setPatch(nullptr);
    EXPECT_EQ(drawable->getPatch(), nullptr);
    EXPECT_EQ(drawable->getRightWidth(), 2);

    drawable->setPatch(patch);
    // Unlike the patch's own 32, so the tinted drawable can only have 99 by copying it from this
    // one.
    drawable->setMinWidth(99);
    auto tinted = drawable->tint(Color::RED);
    // The tint needs a patch of its own: colouring the shared one would recolour whatever else
    // draws it, which the last check rules out.
    EXPECT_NE(tinted->getPatch(), patch);
    EXPECT_EQ(tinted->getPatch()->getColor(), Color::RED);
    EXPECT_EQ(tinted->getMinWidth(), 99);
    EXPECT_EQ(patch->getColor(), Color::WHITE);
}

TEST_F(DrawableTest, TintsAreNewDrawablesWithTheSameSizes) {
    auto region = make<TextureRegion>(quadrants, 0, 0, 32, 16);
    auto drawable = make<TextureRegionDrawable>(region);
    drawable->setPadding(1, 2, 3, 4);
    drawable->setName(u"bar");
    auto tinted = drawable->tint(Color::GREEN);
    // A plain pointer into the object that tinted owns, so tinted has to stay alive as long as
    // sprite is used.
    auto* sprite = dynamic_cast<SpriteDrawable*>(tinted.get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSprite()->getColor(), Color::GREEN);
    EXPECT_EQ(sprite->getMinWidth(), 32);
    EXPECT_EQ(sprite->getMinHeight(), 16);
    EXPECT_EQ(sprite->getTopHeight(), 1);
    EXPECT_EQ(sprite->getRightWidth(), 4);
    // Paddings and sizes carry over to the tint, but the name "bar" does not.
    EXPECT_TRUE(sprite->getName().isNull());
    EXPECT_EQ(drawable->getRegion(), region);

    // Built from a plain region drawable, it takes over the paddings, which is where the bottom
    // padding of 3 below comes from.
    auto tiled = make<TiledDrawable>(*drawable);
    tiled->setScale(3);
    auto tiledTint = dynamicRef<TiledDrawable>(tiled->tint(Color::BLUE));
    ASSERT_TRUE(tiledTint);
    EXPECT_EQ(tiledTint->getColor(), Color::BLUE);
    // The scale of 3 is not carried over; a tinted tile starts again at 1.
    EXPECT_EQ(tiledTint->getScale(), 1);
    EXPECT_EQ(tiledTint->getBottomHeight(), 3);
    EXPECT_EQ(tiled->getColor(), Color::WHITE);

    auto spriteTint = sprite->tint(Color::RED);
    EXPECT_EQ(spriteTint->getSprite()->getColor(), Color::RED);
    EXPECT_NE(spriteTint->getSprite(), sprite->getSprite());
    EXPECT_EQ(sprite->getSprite()->getColor(), Color::GREEN);
    // Passing null explicitly fails at once, whereas a drawable made without arguments is allowed
    // and fails when drawn.
    EXPECT_THROW(make<SpriteDrawable>(nullptr), ArgumentError);
}

}  // namespace test_drawables
