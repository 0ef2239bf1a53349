// Bitmap fonts and font caches: the glyph quads a cache builds (positions, texture
// coordinates, colours, markup, tints, alphas, integer rounding), moves, page ranges
// of a two-page font, pooled layouts, text drawn through a sprite batch into a real
// frame buffer, fonts loaded from a font file and page image, and page ownership.
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontCache.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/NumberUtils.h"
#include "engine/utils/Pools.h"
#include "tests/graphics/test_texture_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace test_bitmap_font {

using namespace ruv;
using namespace ruv::g2d;
using backend::GL20;
using graphics::Color;
using graphics::Pixmap;
using graphics::Texture;

namespace {

// Written with red in the highest byte and alpha in the lowest, as gl->pixel() gives them. Packed
// vertex colours have alpha in the highest byte and red in the lowest, so of these only WHITE can
// be used for both.
constexpr uint32_t WHITE = 0xffffffffu, BLACK = 0x000000ffu, RED = 0xff0000ffu, GREEN = 0x00ff00ffu;

// Floats are compared by their bits because a vertex colour is four bytes packed into a float, and
// float comparison treats NaN as unequal to itself and 0 as equal to -0.
uint32_t bits(float f) { return static_cast<uint32_t>(utils::NumberUtils::floatToRawIntBits(f)); }

// Records every raw quad draw (the only form caches use) and passes it on.
class RecordingBatch : public SpriteBatch {
public:
    struct Call {
        Texture* texture;
        int32_t offset, count;
        // A copy of the drawn range only, taken at the time of the call, so later changes to the
        // cache do not alter it. Index 0 here is the float at offset in the cache's list.
        std::vector<float> floats;
    };
    std::vector<Call> calls;

    using SpriteBatch::draw;
    // Stores the call first and then lets the real batch draw, so a test can look at the calls
    // while the normal drawing path still runs.
    void draw(const Ref<Texture>& texture, std::span<const float> vertices, int32_t offset, int32_t count) override {
        calls.push_back({texture.get(), offset, count,
                         std::vector<float>(vertices.begin() + offset, vertices.begin() + offset + count)});
        SpriteBatch::draw(texture, vertices, offset, count);
    }
};

struct GlyphSpec {
    char16_t ch;
    int32_t srcX, srcY, width, height, xoffset, yoffset, xadvance, page;
};

// A y-up font made in code: capitals 6 high standing on the line 6 below the pen's y.
// Page 0 (16 x 8): A at (0, 0) 4 x 6, B at (8, 0) 3 x 6 with x offset 1. Page 1
// (8 x 8): C at (0, 0) 5 x 6. Glyph images are opaque white, the rest transparent.
const GlyphSpec kA{u'A', 0, 0, 4, 6, 0, -6, 5, 0};
// The x offset of 1 makes B show whether an offset is applied inside a run and taken back at the
// start of one.
const GlyphSpec kB{u'B', 8, 0, 3, 6, 1, -6, 5, 0};
const GlyphSpec kSpace{u' ', 0, 0, 0, 0, 0, 0, 3, 0};
const GlyphSpec kC{u'C', 0, 0, 5, 6, 0, -6, 6, 1};

// Texture coordinates are not set here, since they depend on the page region. They are filled in
// when a font is built, or by setGlyphRegion() for a glyph added later.
Ref<Glyph> glyphOf(const GlyphSpec& s) {
    auto g = make<Glyph>();
    g->id = s.ch;
    g->srcX = s.srcX;
    g->srcY = s.srcY;
    g->width = s.width;
    g->height = s.height;
    g->xoffset = s.xoffset;
    g->yoffset = s.yoffset;
    g->xadvance = s.xadvance;
    g->page = s.page;
    return g;
}

// The data names no page images, so a font made from it must be given its regions;
// BuildingFailures relies on this.
Ref<BitmapFontData> fontData(std::initializer_list<GlyphSpec> glyphs) {
    auto data = make<BitmapFontData>();
    data->lineHeight = 8;
    // Negative because y grows upwards: the next line is 8 lower.
    data->down = -8;
    data->capHeight = 6;
    data->spaceXadvance = 3;
    for (const GlyphSpec& s : glyphs) data->setGlyph(s.ch, glyphOf(s));
    return data;
}

class BitmapFontTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        // The GL context must exist before the page textures are made, since creating a texture
        // calls into it.
        gl = new test::TextureGL();
        page0 = pageTexture(16, 8, {kA, kB});
        page1 = pageTexture(8, 8, {kC});
    }
    // Undoes the setup in reverse. The textures need the context to release their handles, and the
    // static references are dropped so that nothing touches it after the delete.
    static void TearDownTestSuite() {
        page0->dispose();
        page1->dispose();
        page0 = nullptr;
        page1 = nullptr;
        delete gl;
        gl = nullptr;
    }

    static Ref<Texture> pageTexture(int32_t w, int32_t h, std::initializer_list<GlyphSpec> glyphs) {
        auto pixmap = make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
        for (const GlyphSpec& g : glyphs) {
            // -1 has all 32 bits set, which is opaque white in RGBA8888.
            for (int32_t y = 0; y < g.height; y++)
                for (int32_t x = 0; x < g.width; x++) pixmap->drawPixel(g.srcX + x, g.srcY + y, -1);
        }
        auto t = make<Texture>(pixmap);
        // The texture has been given its pixels by now, so the pixmap can be released.
        pixmap->dispose();
        return t;
    }

    // One page (A, B, space), not integer unless asked.
    static Ref<BitmapFont> onePageFont(bool integer = false) {
        // Each call makes new font data, so a test may scale or change its font freely; the page
        // texture is shared.
        return make<BitmapFont>(fontData({kA, kB, kSpace}), make<TextureRegion>(page0), integer);
    }
    static Ref<BitmapFont> markupFont() {
        auto font = onePageFont();
        font->getData()->markupEnabled = true;
        return font;
    }
    // A glyph's page number is an index into this list, so page0 has to be added before page1.
    static Ref<BitmapFont> twoPageFont() {
        BitmapFont::Regions regions;
        regions.add(make<TextureRegion>(page0));
        regions.add(make<TextureRegion>(page1));
        return make<BitmapFont>(fontData({kA, kB, kSpace, kC}), regions, false);
    }

    static test::TextureGL* gl;
    static Ref<Texture> page0, page1;
};
test::TextureGL* BitmapFontTest::gl = nullptr;
Ref<Texture> BitmapFontTest::page0;
Ref<Texture> BitmapFontTest::page1;

// The colour float of each glyph quad on a page.
std::vector<uint32_t> glyphColors(BitmapFontCache& cache, int32_t page = 0) {
    std::vector<uint32_t> out;
    auto v = cache.getVertices(page);
    for (int32_t q = 0; q < cache.getVertexCount(page) / 20; q++) {
        const size_t base = static_cast<size_t>(q) * 20;
        // All four vertices of a glyph carry one colour.
        for (size_t k = 7; k < 20; k += 5) EXPECT_EQ(bits(v[base + k]), bits(v[base + 2]));
        out.push_back(bits(v[base + 2]));
    }
    return out;
}

uint32_t packed(const Color& c) { return bits(c.toFloatBits()); }

// Each channel within tolerance.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Goes through the four bytes one by one. A difference over the whole number would let a small
    // step in a high byte outweigh the rest.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xff), e = static_cast<int>(expected >> shift & 0xff);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << test::hex(actual) << " is not " << test::hex(expected);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(BitmapFontTest, CacheBuildsOneQuadPerGlyphWithPositionsAndTextureCoordinates) {
    auto font = onePageFont();
    BitmapFontCache cache(*font);
    // A starts at pen 10 and covers x 10 to 14 and y 14 to 20. Its advance of 5 puts the pen at
    // 15, and B's offset of 1 starts it at 16, ending at 19. On the 16 x 8 page, A ends at u 4/16
    // = 0.25 and v 6/8 = 0.75, and B covers u 8/16 = 0.5 to 11/16 = 0.6875.
    auto layout = cache.addText(u"AB", 10, 20);
    ASSERT_EQ(cache.getVertexCount(0), 40);
    const float white = Color::WHITE_FLOAT_BITS;
    // Bottom-left, top-left, top-right, bottom-right; v is the glyph's bottom edge.
    const float expected[40] = {
        10, 14, white, 0,    0.75f, 10, 20, white, 0,    0, 14, 20, white, 0.25f,   0, 14, 14, white, 0.25f,   0.75f,
        16, 14, white, 0.5f, 0.75f, 16, 20, white, 0.5f, 0, 19, 20, white, 0.6875f, 0, 19, 14, white, 0.6875f, 0.75f,
    };
    auto v = cache.getVertices();
    for (int i = 0; i < 40; i++) EXPECT_EQ(bits(v[static_cast<size_t>(i)]), bits(expected[i])) << "float " << i;
    ASSERT_EQ(cache.getLayouts().size, 1);
    EXPECT_EQ(cache.getLayouts().first(), layout);

    // The origin goes to y + ascent; a scaled font scales offsets and sizes.
    font->getData()->ascent = 2;
    // Scaling also scales the ascent already set, from 2 to 4, so the ascent has to be set first.
    font->getData()->setScale(2);
    // setText() replaces the earlier text instead of adding to it, so the count falls from 40
    // floats to 20.
    cache.setText(u"B", 0, 0);
    v = cache.getVertices();
    EXPECT_EQ(cache.getVertexCount(0), 20);
    EXPECT_FLOAT_EQ(v[0], 0);    // first glyph's offset is taken back by the run
    EXPECT_FLOAT_EQ(v[1], -8);   // 2 * 2 ascent - 12
    EXPECT_FLOAT_EQ(v[10], 6);   // width 3 * 2
    EXPECT_FLOAT_EQ(v[11], 4);
}

TEST_F(BitmapFontTest, ColoursComeFromTheCacheColourAndMarkupAndSurviveTints) {
    auto font = markupFont();
    BitmapFontCache cache(*font);
    // The cache colour applies to text added from here on.
    cache.setColor(Color::RED);
    // The markup turns B green, and [] returns to the colour before it, which gives red, green,
    // red.
    cache.addText(u"A[#00ff00]B[]A", 0, 0);
    const Color green(0, 1, 0, 1);
    EXPECT_EQ(glyphColors(cache), (std::vector<uint32_t>{packed(Color::RED), packed(green), packed(Color::RED)}));

    // A tint multiplies every glyph's own colour; white right after adding is a no-op.
    cache.tint(Color::WHITE);
    EXPECT_EQ(glyphColors(cache)[1], packed(green));
    const Color tint(0.5f, 0.5f, 0.5f, 1);
    cache.tint(tint);
    EXPECT_EQ(glyphColors(cache), (std::vector<uint32_t>{packed(Color(Color::RED).mul(tint)),
                                                         packed(Color(green).mul(tint)),
                                                         packed(Color(Color::RED).mul(tint))}));
    // The same tint again does nothing: a colour changed by hand stays.
    cache.getVertices()[2] = 0;
    cache.tint(tint);
    EXPECT_EQ(bits(cache.getVertices()[2]), 0u);
    // A second layout is tinted from its own colours, after the first.
    cache.setColor(Color::WHITE);
    // Added in white after the first text was tinted grey, so the cache now holds glyphs in two
    // states.
    cache.addText(u"B", 0, 0);
    // A new tint starts from each glyph's own colour, not from the last tinted one: B of the first
    // text becomes green at half alpha, without the earlier grey.
    cache.tint(Color(1, 1, 1, 0.5f));
    const auto colors = glyphColors(cache);
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[1], packed(Color(green).mul(1, 1, 1, 0.5f)));
    EXPECT_EQ(colors[3], packed(Color(1, 1, 1, 0.5f)));

    // Uniform colours: every vertex; the range form only glyphs start to end - 1.
    cache.setColors(Color::BLUE);
    EXPECT_EQ(glyphColors(cache), std::vector<uint32_t>(4, packed(Color::BLUE)));
    cache.setColors(Color::RED, 1, 3);
    EXPECT_EQ(glyphColors(cache), (std::vector<uint32_t>{packed(Color::BLUE), packed(Color::RED),
                                                         packed(Color::RED), packed(Color::BLUE)}));
    // This form takes red, green, blue and alpha as four floats, so the call means opaque green
    // and not a range of glyphs.
    cache.setColors(0, 1, 0, 1);
    EXPECT_EQ(glyphColors(cache)[0], packed(green));
    EXPECT_THROW(cache.setColors(Color::RED, -1, 2), IndexError);
}

TEST_F(BitmapFontTest, SetAlphasReplacesTheAlphaByteAndKeepsTheRest) {
    auto font = markupFont();
    BitmapFontCache cache(*font);
    // A has the default white, and B is red with its own alpha of 0x80, which setAlphas() must
    // replace and not multiply.
    cache.addText(u"A[#ff000080]B", 0, 0);
    struct Case {
        float alpha;
        // For 0.5, 254 * 0.5 = 127 = 0x7f, and clearing the low bit leaves 0x7e.
        uint32_t byte;  // stored alpha: truncate(254 * alpha) with the packing's low bit cleared
    } cases[] = {{1, 0xfe}, {0.5f, 0x7e}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        cache.setAlphas(c.alpha);
        const auto colors = glyphColors(cache);
        EXPECT_EQ(colors[0], c.byte << 24 | 0xffffffu);
        // Red sits in the lowest byte of the packed colour, so this is B's red with the new alpha
        // on top.
        EXPECT_EQ(colors[1], c.byte << 24 | 0x0000ffu);
    }
}

TEST_F(BitmapFontTest, MovesCountFromTheLastClearAndIntegerPositionsRoundEachValue) {
    auto font = onePageFont();
    BitmapFontCache cache(*font);
    cache.addText(u"A", 10, 20);
    cache.setPosition(0, 0);  // nothing moved yet, so nothing to undo
    EXPECT_FLOAT_EQ(cache.getVertices()[0], 10);
    // Floats 15 and 16 are the bottom-right corner of A: x goes from 14 to 19 and y from 14 to 15.
    cache.translate(5, 1);
    EXPECT_FLOAT_EQ(cache.getX(), 5);
    EXPECT_FLOAT_EQ(cache.getVertices()[15], 19);
    EXPECT_FLOAT_EQ(cache.getVertices()[16], 15);
    // setPosition() moves by the difference to the current position, so it takes the translation
    // of 5 and 1 back. It does not move the text's own origin of 10, 20 to 0, 0.
    cache.setPosition(0, 0);
    EXPECT_FLOAT_EQ(cache.getVertices()[0], 10);
    EXPECT_FLOAT_EQ(cache.getVertices()[1], 14);
    // A clear also resets the position to 0, so the next text is not shifted by old moves. The
    // vertex list keeps its length, and getVertexCount() tells how much of it is in use.
    cache.clear();
    EXPECT_FLOAT_EQ(cache.getX(), 0);
    EXPECT_EQ(cache.getVertexCount(0), 0);
    EXPECT_EQ(cache.getVertices().size(), 20u) << "lists keep their room";

    // Glyph 'B' scaled by 1.5: offset 1.5, width 4.5, height 9; each rounded on its own.
    const float xs[] = {10.5f, 10.49f, 10.0f, 9.9f};
    auto intFont = onePageFont(true);
    intFont->getData()->setScale(1.5f);
    for (const float x : xs) {
        SCOPED_TRACE(x);
        BitmapFontCache ic(*intFont);
        ic.addText(u"B", x, 0);
        // Pen x + (-1.5 first offset) + 1.5 offset = x, rounded half up; width 4.5 -> 5.
        EXPECT_FLOAT_EQ(ic.getVertices()[0], std::floor(x + 0.5f));
        // Width is rounded by itself and not as the distance between rounded edges. At x = 10.5
        // the edges 10.5 and 15 would round to 11 and 15 and leave 4, but the glyph must be 5 wide
        // at each position.
        EXPECT_FLOAT_EQ(ic.getVertices()[10] - ic.getVertices()[0], 5);
        EXPECT_FLOAT_EQ(ic.getVertices()[6] - ic.getVertices()[1], 9);
    }
    // The font's own cache follows the font's setting; moves round too.
    EXPECT_TRUE(intFont->getCache()->usesIntegerPositions());
    BitmapFontCache ic(*intFont);
    ic.addText(u"A", 0, 0);
    // The move itself is rounded: 0.6 becomes 1 and 0.4 becomes 0.
    ic.translate(0.6f, 0.4f);
    EXPECT_FLOAT_EQ(ic.getX(), 1);
    EXPECT_FLOAT_EQ(ic.getY(), 0);
    // Changes the font and its own cache. A cache built earlier keeps the setting it took over at
    // construction, as ic shows.
    intFont->setUseIntegerPositions(false);
    EXPECT_FALSE(intFont->getCache()->usesIntegerPositions());
    EXPECT_TRUE(ic.usesIntegerPositions());
}

TEST_F(BitmapFontTest, TwoPageFontsDrawAndColourGlyphRangesPerPage) {
    auto font = twoPageFont();
    BitmapFontCache cache(*font);
    cache.addText(u"ACBCA", 0, 0);  // glyphs 0..4: pages 0 1 0 1 0
    // Page 0 holds A, B and A, three quads of 20 floats, and page 1 holds the two C glyphs.
    EXPECT_EQ(cache.getVertexCount(0), 60);
    EXPECT_EQ(cache.getVertexCount(1), 40);

    RecordingBatch batch;
    batch.begin();
    // A full draw makes one call per page, in page order, and not one per glyph in text order.
    cache.draw(batch);
    ASSERT_EQ(batch.calls.size(), 2u);
    EXPECT_EQ(batch.calls[0].texture, page0.get());
    EXPECT_EQ(batch.calls[0].count, 60);
    EXPECT_EQ(batch.calls[1].texture, page1.get());
    batch.calls.clear();

    struct Case {
        // start is included and end is not. These count glyphs in text order, and the cache has to
        // turn them into quads of each page.
        int32_t start, end;
        std::vector<std::array<int32_t, 3>> calls;  // page, offset, count in floats
    } cases[] = {
        {1, 4, {{0, 20, 20}, {1, 0, 40}}},
        {0, 1, {{0, 0, 20}}},
        {3, 5, {{0, 40, 20}, {1, 20, 20}}},
        {2, 2, {}},
    };
    // For 1 to 4 the glyphs are C, B, C: quad 1 of page 0 at float 20, and both quads of page 1.
    // For 3 to 5 they are C and A: quad 2 of page 0 at float 40, and quad 1 of page 1 at float 20.
    // An empty range makes no call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        batch.calls.clear();
        cache.draw(batch, c.start, c.end);
        ASSERT_EQ(batch.calls.size(), c.calls.size());
        for (size_t k = 0; k < c.calls.size(); k++) {
            EXPECT_EQ(batch.calls[k].texture, (c.calls[k][0] == 0 ? page0 : page1).get());
            EXPECT_EQ(batch.calls[k].offset, c.calls[k][1]);
            EXPECT_EQ(batch.calls[k].count, c.calls[k][2]);
        }
    }
    // Glyphs 1 and 2 are the first C and the B, so one quad on each page turns red.
    cache.setColors(Color::RED, 1, 3);
    // White as it is packed into a vertex: 0xfeffffff, because packing clears the lowest bit of
    // alpha.
    EXPECT_EQ(glyphColors(cache, 0), (std::vector<uint32_t>{WHITE & ~0x01000000u, packed(Color::RED),
                                                            WHITE & ~0x01000000u}));
    EXPECT_EQ(glyphColors(cache, 1), (std::vector<uint32_t>{packed(Color::RED), WHITE & ~0x01000000u}));

    // After a clear, glyphs count from the first new one.
    cache.setText(u"CA", 0, 0);
    batch.calls.clear();
    // Glyph 1 of "CA" is the A, which is now the first quad on page 0. Glyph numbers left over
    // from the old text would choose another quad.
    cache.draw(batch, 1, 2);
    ASSERT_EQ(batch.calls.size(), 1u);
    EXPECT_EQ(batch.calls[0].texture, page0.get());
    EXPECT_EQ(batch.calls[0].offset, 0);
    batch.end();
    batch.dispose();
}

TEST_F(BitmapFontTest, ACacheGrowsWhenItsFontGainsAPage) {
    auto data = fontData({kA, kB, kSpace});
    auto font = make<BitmapFont>(data, make<TextureRegion>(page0), false);
    BitmapFontCache cache(*font);
    cache.addText(u"AB", 0, 0);
    // A page added later, with a glyph on it.
    auto region = make<TextureRegion>(page1);
    // The cache was built while the font had one region, so its lists for page 1 do not exist yet
    // and must be added when the next text arrives.
    font->getRegions().add(region);
    auto c = glyphOf(kC);
    data->setGlyph(u'C', c);
    // Works out the glyph's texture coordinates from the new region. The font was built before
    // this glyph existed, so it has to be done here by hand.
    data->setGlyphRegion(*c, *region);

    cache.addText(u"CA", 0, 0);
    EXPECT_EQ(cache.getVertexCount(0), 60);
    EXPECT_EQ(cache.getVertexCount(1), 20);
    RecordingBatch batch;
    batch.begin();
    // Glyphs 0..3: A B (stored before the growth) C A.
    cache.draw(batch, 1, 4);
    ASSERT_EQ(batch.calls.size(), 2u);
    EXPECT_EQ(batch.calls[0].offset, 20);
    EXPECT_EQ(batch.calls[0].count, 40);
    EXPECT_EQ(batch.calls[1].count, 20);
    batch.end();
    batch.dispose();
}

TEST_F(BitmapFontTest, AlphaModulatedDrawUsesThePlainCacheColour) {
    auto font = markupFont();
    BitmapFontCache cache(*font);
    cache.setColor(Color::RED);
    cache.addText(u"A[#00ff00]B", 0, 0);
    RecordingBatch batch;
    batch.begin();
    // Recolours the whole cache with the cache colour at half alpha for this draw, so B's green
    // from the markup is lost too.
    cache.draw(batch, 0.5f);
    batch.end();
    ASSERT_EQ(batch.calls.size(), 1u);
    const uint32_t half = packed(Color(1, 0, 0, 0.5f));
    // Floats 2 and 22 are the colours of the first and the second glyph.
    EXPECT_EQ(bits(batch.calls[0].floats[2]), half);
    EXPECT_EQ(bits(batch.calls[0].floats[22]), half);
    // After the draw the vertices hold plain red at full alpha, and B's green does not come back.
    // The text must be set again to get its markup colours back.
    EXPECT_EQ(glyphColors(cache), std::vector<uint32_t>(2, packed(Color::RED)));
    EXPECT_FLOAT_EQ(cache.getColor().a, 1);
    batch.dispose();
}

TEST_F(BitmapFontTest, FontDrawReusesItsCacheAndPooledLayouts) {
    auto font = onePageFont();
    RecordingBatch batch;
    batch.begin();
    auto first = font->draw(batch, u"AB", 0, 0);
    EXPECT_EQ(first->glyphCount, 2);
    // The two results are one object: a layout returned by draw() is overwritten by the next draw
    // on the same font, even while the caller still holds it.
    auto second = font->draw(batch, u"A", 0, 0);
    // The first layout went back to the pool at the second draw's clear and came out again.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->glyphCount, 1);
    EXPECT_EQ(font->getCache()->getLayouts().size, 1);
    ASSERT_EQ(batch.calls.size(), 2u);
    EXPECT_EQ(batch.calls[1].count, 20);

    // A caller's layout stays the caller's.
    auto own = make<GlyphLayout>(*font, u"BA");
    font->draw(batch, own, 0, 0);
    font->getCache()->clear();
    EXPECT_EQ(own->glyphCount, 2);
    batch.end();
    batch.dispose();
}

TEST_F(BitmapFontTest, RedrawingTextOfTheSameLengthAllocatesNothing) {
    auto font = markupFont();
    BitmapFontCache cache(*font);
    SpriteBatch batch;
    batch.begin();
    // This first round lets the cache, the layout pool and the batch grow to the size they need,
    // including the markup's colour run, before counting starts.
    cache.setText(u"AB [#00ff00]BA", 3, 4);
    cache.draw(batch);
    test::AllocScope scope;
    for (int i = 0; i < 3; i++) {
        // Has the same number of glyphs and colour changes as the first text, so the room already
        // taken is enough.
        cache.setText(u"BA [#ff0000]AB", 3, 4);
        cache.translate(1, 0);
        cache.tint(Color(1, 1, 1, 0.5f));
        cache.draw(batch);
    }
    EXPECT_EQ(scope.count(), 0);
    batch.end();
    batch.dispose();
}

TEST_F(BitmapFontTest, TextDrawnThroughASpriteBatchReachesThePixels) {
    auto font = onePageFont(true);
    font->getData()->markupEnabled = true;
    font->setColor(Color::RED);
    // Opaque black, the BLACK the probes expect wherever no glyph is drawn.
    gl->gl().glClearColor(0, 0, 0, 1);
    gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
    SpriteBatch batch;
    batch.begin();
    // Capitals' tops at y 20: A covers x 10..13, y 14..19; B covers x 16..18.
    font->draw(batch, u"A[#00ff00]B", 10, 20);
    // Ends the batch so that its quads are drawn; the pixels can be read only after this.
    batch.end();
    // The probes sit on the corners of the glyphs and just outside them: x 14 and 15 are the gap
    // between A and B, x 9 and 19 lie beside the text, and y 13 and 20 below and above it.
    struct Probe {
        int32_t x, y;
        uint32_t rgba;
    } probes[] = {
        {10, 14, RED},   {13, 19, RED},   {14, 16, BLACK}, {15, 16, BLACK}, {16, 14, GREEN},
        {18, 19, GREEN}, {19, 16, BLACK}, {11, 20, BLACK}, {11, 13, BLACK}, {9, 16, BLACK},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(gl->pixel(p.x, p.y), p.rgba)) << p.x << ", " << p.y;
    batch.dispose();
}

TEST_F(BitmapFontTest, FontFilesLoadTheirPagesAndOwnershipDecidesWhatDisposeReleases) {
    namespace fs = std::filesystem;
    // The process number keeps test programs that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("velmoria_font_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so the font file is complete on disk before a font
        // reads it.
        std::ofstream fnt(dir / "tiny.fnt");
        fnt << "info face=\"tiny\" size=8 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
               "padding=0,0,0,0 spacing=1,1\n"
               "common lineHeight=8 base=6 scaleW=16 scaleH=8 pages=1 packed=0\n"
               "page id=0 file=\"tiny.png\"\n"
               "chars count=2\n"
               "char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0\n"
               "char id=66 x=8 y=0 width=3 height=6 xoffset=1 yoffset=0 xadvance=5 page=0 chnl=0\n";
    }
    auto pixmap = make<Pixmap>(16, 8, Pixmap::Format::RGBA8888);
    pixmap->setColor(Color::WHITE);
    // Fills only the block of A. The checks on B look at its coordinates, which come from the font
    // file and the page size, not from the pixels.
    pixmap->fillRectangle(0, 0, 4, 6);
    graphics::PixmapIO::writePNG(*make<backend::FileHandle>(String::fromUtf8((dir / "tiny.png").string())), *pixmap);
    pixmap->dispose();
    auto fontFile = make<backend::FileHandle>(String::fromUtf8((dir / "tiny.fnt").string()));
    auto imageFile = make<backend::FileHandle>(String::fromUtf8((dir / "tiny.png").string()));

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; page0 is a
        // static member and can be used without a capture.
        Ref<BitmapFont> (*build)(const Ref<backend::FileHandle>&, const Ref<backend::FileHandle>&);
        bool owns;
    } cases[] = {
        {"pages from the data's image paths",
         [](const Ref<backend::FileHandle>& f, const Ref<backend::FileHandle>&) { return make<BitmapFont>(f); }, true},
        {"page from an image file",
         [](const Ref<backend::FileHandle>& f, const Ref<backend::FileHandle>& i) {
             return make<BitmapFont>(f, i, false);
         },
         true},
        {"page region of the caller",
         [](const Ref<backend::FileHandle>& f, const Ref<backend::FileHandle>&) {
             return make<BitmapFont>(f, make<TextureRegion>(page0));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = c.build(fontFile, imageFile);
        EXPECT_EQ(font->ownsTexture(), c.owns);
        EXPECT_EQ(font->toString().toUtf8(), "tiny");
        ASSERT_EQ(font->getRegions().size, 1);
        // Holds its own reference, so the texture object can still be asked for its handle after
        // the font has been disposed.
        const Ref<Texture> texture = font->getRegion()->getTexture();
        EXPECT_EQ(texture->getWidth(), 16);
        // B starts at pixel 8 of a page 16 wide, so u is 8 / 16 = 0.5.
        EXPECT_FLOAT_EQ(font->getData()->getGlyph(u'B')->u, 0.5f);
        font->dispose();
        if (c.owns) {
            // A font that loaded its page itself releases it, and handle 0 shows that the texture
            // has been disposed. A region given by the caller leaves the texture to the caller,
            // since other tests still draw with page0.
            EXPECT_EQ(texture->getTextureObjectHandle(), 0) << "disposed with the font";
        } else {
            EXPECT_NE(page0->getTextureObjectHandle(), 0) << "the caller's texture stays";
        }
    }
    fs::remove_all(dir);
}

TEST_F(BitmapFontTest, BuildingFailures) {
    // Neither regions nor image paths.
    try {
        make<BitmapFont>(fontData({kA}), BitmapFont::Regions(), true);
        ADD_FAILURE() << "no failure";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "If no regions are specified, the font data must have an images path.");
    }
    // A font that lost its pages: no region for a cache.
    auto font = onePageFont();
    // getRegions() gives the font's own list, so clearing it really takes the pages away.
    font->getRegions().clear();
    try {
        BitmapFontCache cache(*font);
        ADD_FAILURE() << "no failure";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "The specified font must contain at least one texture page.");
    }
    // A glyph on a page without a region.
    EXPECT_THROW(make<BitmapFont>(fontData({kA, kC}), make<TextureRegion>(page0), true), IndexError);
}

TEST_F(BitmapFontTest, FixedWidthGlyphsShareTheLargestAdvance) {
    auto data = fontData({kA, kB, {u'W', 0, 0, 4, 6, 0, -6, 9, 0}});
    // A kerning pair would change the distance after A, so making a glyph fixed width has to
    // remove it.
    data->getGlyph(u'A')->setKerning(u'B', 3);
    auto font = make<BitmapFont>(data, make<TextureRegion>(page0), false);
    // The advances of A and W are 5 and 9, so both get 9, and each image is centred by half of
    // what it gained: 2 for A, 0 for W. "?" has no glyph in this data and is passed over.
    font->setFixedWidthGlyphs(u"AW?");
    const Glyph& a = *data->getGlyph(u'A');
    EXPECT_EQ(a.xadvance, 9);
    EXPECT_EQ(a.xoffset, 2);  // (9 - 5) / 2
    EXPECT_TRUE(a.fixedWidth);
    EXPECT_EQ(a.getKerning(u'B'), 0);
    EXPECT_EQ(data->getGlyph(u'W')->xoffset, 0);
    // B was not in the list, so it keeps its own width.
    EXPECT_FALSE(data->getGlyph(u'B')->fixedWidth);
    // The search starts at the given index and skips the b at 1. When nothing is found the result
    // is the text's length, 3 below, and not -1.
    EXPECT_EQ(BitmapFont::indexOf(u"abcab", u'b', 2), 4);
    EXPECT_EQ(BitmapFont::indexOf(u"abc", u'z', 0), 3);
}

}  // namespace test_bitmap_font
