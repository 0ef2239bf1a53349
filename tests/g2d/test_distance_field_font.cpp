// Distance-field fonts on the real GL: the shader compiles with the batch's names, the
// caches set "u_smoothing" (smoothing times the font's x scale) around every draw form
// and reset it to 0, the pages are sampled linearly, and the edge ramp reaches the pixels.
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/DistanceFieldFont.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace test_distance_field_font {

using namespace ruv;
using namespace ruv::g2d;
using backend::GL20;
using graphics::Color;
using graphics::Pixmap;
using graphics::ShaderProgram;
using graphics::Texture;

namespace {

// Made once for the whole suite by SetUpTestSuite and deleted by TearDownTestSuite. The helpers
// below read through it without a null check, so they can be called only from a running test.
test::TextureGL* gl = nullptr;

// The value of u_smoothing in the batch's current program.
float smoothingIn(const ShaderProgram& shader) {
    auto out = backend::Buffer::allocate(backend::Buffer::Kind::Float, 4);
    gl->gl().glGetUniformfv(shader.getHandle(), shader.getUniformLocation(String(u"u_smoothing")), out.get());
    return static_cast<float*>(out->address())[0];
}

// Notes the smoothing in force at every raw quad draw.
class SmoothingBatch : public SpriteBatch {
public:
    // One entry for each raw draw since the last clear, so its size tells how many such draws a
    // form made as well as which smoothing each had.
    std::vector<float> seen;
    using SpriteBatch::draw;
    // Overriding one draw hides the base's other overloads, so the using line above brings them
    // back.
    void draw(const Ref<Texture>& texture, std::span<const float> vertices, int32_t offset, int32_t count) override {
        // Read before the base call, while the cache's value is still set. By the time the cache's
        // draw returns, the uniform is back at 0.
        seen.push_back(smoothingIn(*getShader()));
        SpriteBatch::draw(texture, vertices, offset, count);
    }
};

// Page 8 x 8: glyph A (0, 0, 4 x 6) with distance 0.6 inside the outline, glyph B
// (4, 0, 4 x 6) with distance 0.4 outside it; white in colour.
Ref<Texture> distancePage() {
    auto pixmap = make<Pixmap>(8, 8, Pixmap::Format::RGBA8888);
    for (int32_t y = 0; y < 6; y++) {
        for (int32_t x = 0; x < 4; x++) {
            // The low byte of an RGBA8888 value is alpha, and alpha carries the distance: 153 /
            // 255 = 0.6. The glyph beside it gets 102 / 255 = 0.4.
            pixmap->drawPixel(x, y, static_cast<int32_t>(0xffffff00u | 153u));
            pixmap->drawPixel(x + 4, y, static_cast<int32_t>(0xffffff00u | 102u));
        }
    }
    auto t = make<Texture>(pixmap);
    // The pixmap is needed only while the texture is built. The texture itself belongs to the
    // caller, here the fixture, which disposes it in TearDown.
    pixmap->dispose();
    return t;
}

// The two glyph boxes match the halves that distancePage paints. An advance of 6 for a width of 4
// leaves two empty pixels between neighbours, and a yoffset of -6 puts the box in the 6 pixels
// below the y given to draw.
Ref<BitmapFontData> fontData() {
    auto data = make<BitmapFontData>();
    data->lineHeight = 8;
    data->down = -8;
    data->capHeight = 6;
    const char16_t ids[] = {u'A', u'B'};
    for (int i = 0; i < 2; i++) {
        auto g = make<Glyph>();
        g->id = ids[i];
        g->srcX = 4 * i;
        g->width = 4;
        g->height = 6;
        g->yoffset = -6;
        g->xadvance = 6;
        data->setGlyph(ids[i], g);
    }
    return data;
}

class DistanceFieldFontTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        // A new page for each test, because building a font changes the page's filters and one
        // test checks that they start out as nearest.
        page = distancePage();
        shader = DistanceFieldFont::createDistanceFieldShader();
    }
    void TearDown() override {
        // The fonts are built on a region or regions of this page and do not dispose it, so the
        // fixture must, while the suite's GL is still there.
        page->dispose();
        shader->dispose();
    }
    Ref<Texture> page;
    Ref<ShaderProgram> shader;
};

// Channel values within tolerance.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The shift binds tighter than the mask, so each pass compares one byte. With a tolerance
        // of 3, 0x99 against 0x9b passes and 0x99 against 0x9d fails.
        const int a = static_cast<int>(actual >> shift & 0xff), e = static_cast<int>(expected >> shift & 0xff);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << test::hex(actual) << " is not " << test::hex(expected);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(DistanceFieldFontTest, ShaderCompilesWithTheNamesTheBatchBinds) {
    // An assertion that ends the test, since looking up names in a program that failed to compile
    // would tell nothing.
    ASSERT_TRUE(shader->isCompiled()) << shader->getLog().toUtf8();
    for (const char16_t* name : {u"u_projTrans", u"u_texture", u"u_smoothing"}) {
        EXPECT_TRUE(shader->hasUniform(String(name))) << String(name).toUtf8();
    }
    for (const char16_t* name : {u"a_position", u"a_color", u"a_texCoord0"}) {
        EXPECT_TRUE(shader->hasAttribute(String(name))) << String(name).toUtf8();
    }
}

TEST_F(DistanceFieldFontTest, CachesSetTheSmoothingAroundEveryDrawForm) {
    auto font = make<DistanceFieldFont>(fontData(), make<TextureRegion>(page), false);
    // The font's own cache and those it hands out are made separately, and both must be the
    // derived type for the smoothing to be set. A plain cache would draw with whatever the uniform
    // holds.
    ASSERT_NE(dynamic_cast<DistanceFieldFont::DistanceFieldFontCache*>(font->getCache().get()), nullptr);
    ASSERT_NE(dynamic_cast<DistanceFieldFont::DistanceFieldFontCache*>(font->newFontCache().get()), nullptr);
    font->setDistanceFieldSmoothing(32);
    // A scale other than 1 makes the two factors visible: a cache that forgot the scale would
    // record 32 instead of 16.
    font->getData()->setScale(0.5f);

    SmoothingBatch batch;
    batch.setShader(shader);
    batch.begin();
    auto cache = font->newFontCache();
    cache->addText(u"AB", 0, 0);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Whatever a form
        // needs comes in through the three parameters, and each form ignores those it does not
        // use.
        void (*draw)(Batch&, BitmapFontCache&, BitmapFont&);
    } cases[] = {
        {"whole cache", [](Batch& b, BitmapFontCache& c, BitmapFont&) { c.draw(b); }},
        {"glyph range", [](Batch& b, BitmapFontCache& c, BitmapFont&) { c.draw(b, 1, 2); }},
        {"alpha modulation", [](Batch& b, BitmapFontCache& c, BitmapFont&) { c.draw(b, 0.5f); }},
        {"the font's own cache", [](Batch& b, BitmapFontCache&, BitmapFont& f) { f.draw(b, u"A", 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batch.seen.clear();
        c.draw(batch, *cache, *font);
        // Both glyphs lie on one page, so each form must end in exactly one raw draw. The
        // assertion also guards the access to the first element below.
        ASSERT_EQ(batch.seen.size(), 1u);
        EXPECT_FLOAT_EQ(batch.seen[0], 16);  // 32 x 0.5
        // The program is shared with whatever the batch draws next, so a value left behind would
        // sharpen the edges of unrelated sprites.
        EXPECT_FLOAT_EQ(smoothingIn(*shader), 0) << "reset after the draw";
    }
    batch.end();
    batch.dispose();
}

TEST_F(DistanceFieldFontTest, PagesAreSampledLinearlyAndTheRampDecidesCoverage) {
    // The starting filter is checked first, so that the linear filters below are known to come
    // from building the font.
    EXPECT_EQ(gl->texParameter(*page, GL20::GL_TEXTURE_MIN_FILTER), GL20::GL_NEAREST);
    auto font = make<DistanceFieldFont>(fontData(), make<TextureRegion>(page), true);
    EXPECT_EQ(gl->texParameter(*page, GL20::GL_TEXTURE_MIN_FILTER), GL20::GL_LINEAR);
    EXPECT_EQ(gl->texParameter(*page, GL20::GL_TEXTURE_MAG_FILTER), GL20::GL_LINEAR);

    // Smoothing 0 draws texels like the batch's own shader; 16 gives a ramp of
    // 0.5 +- 0.015625, so distance 0.6 is fully inside and 0.4 fully outside.
    struct Case {
        float smoothing;
        // White text over black shows its coverage as grey: 0.6 x 255 = 153 = 0x99 and 0.4 x 255 =
        // 102 = 0x66. With the ramp on, coverage becomes 1 or 0, which gives pure white or pure
        // black.
        uint32_t inside, outside;  // A's and B's pixels over black
    } cases[] = {{0, 0x999999ffu, 0x666666ffu}, {16, 0xffffffffu, 0x000000ffu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothing);
        gl->gl().glClearColor(0, 0, 0, 1);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
        font->setDistanceFieldSmoothing(c.smoothing);
        SpriteBatch batch;
        batch.setShader(shader);
        batch.begin();
        // A covers x 10..13, B x 16..19, both y 14..19.
        font->draw(batch, u"AB", 10, 20);
        batch.end();
        // The alpha byte is forced to ff so that only colour counts, whatever blending left in the
        // target's alpha. The pixel is one in from the glyph's left edge, so the texels beside it
        // hold the same distance and linear filtering cannot mix in the other glyph.
        EXPECT_TRUE(near(gl->pixel(11, 16) | 0xff, c.inside, 3));
        EXPECT_TRUE(near(gl->pixel(17, 16) | 0xff, c.outside, 3));
        // Pixels 14 and 15 lie between A's last column, 13, and B's first, 16. Alpha is compared
        // too, as nothing may have touched the cleared value.
        EXPECT_TRUE(near(gl->pixel(14, 16), 0x000000ffu, 3)) << "nothing between the glyphs";
        batch.dispose();
    }
}

TEST_F(DistanceFieldFontTest, AFreshBatchDrawsThePagesAsPlainBitmapsWithItsOwnShader) {
    // The batch's default shader has no smoothing uniform: the text is drawn as the
    // texels say, before and after a distance-field shader comes and goes.
    auto font = make<DistanceFieldFont>(fontData(), make<TextureRegion>(page), true);
    font->setDistanceFieldSmoothing(16);
    SpriteBatch batch;
    // The third pass repeats the first, to show that the custom shader leaves nothing behind once
    // it is taken away.
    for (bool withShader : {false, true, false}) {
        SCOPED_TRACE(withShader);
        gl->gl().glClearColor(0, 0, 0, 1);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
        // A null shader puts the batch back on its own default program.
        batch.setShader(withShader ? shader : nullptr);
        batch.begin();
        font->draw(batch, u"AB", 10, 20);
        batch.end();
        EXPECT_TRUE(near(gl->pixel(11, 16) | 0xff, withShader ? 0xffffffffu : 0x999999ffu, 3));
        EXPECT_TRUE(near(gl->pixel(17, 16) | 0xff, withShader ? 0x000000ffu : 0x666666ffu, 3));
    }
    batch.dispose();
}

TEST_F(DistanceFieldFontTest, TextureFiltersAreLinearWhateverFormBuiltTheFont) {
    BitmapFont::Regions regions;
    regions.add(make<TextureRegion>(page));
    auto font = make<DistanceFieldFont>(fontData(), regions, true);
    // The filters are compared by address, so each getter must return the shared constant itself.
    EXPECT_EQ(page->getMinFilter(), &Texture::TextureFilter::Linear);
    EXPECT_EQ(page->getMagFilter(), &Texture::TextureFilter::Linear);
    EXPECT_FALSE(font->ownsTexture());
    // Until it is set, smoothing is 0, the value at which the distance-field shader draws the
    // texels unchanged.
    EXPECT_FLOAT_EQ(font->getDistanceFieldSmoothing(), 0);
}

}  // namespace test_distance_field_font
