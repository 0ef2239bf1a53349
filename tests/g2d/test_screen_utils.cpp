// ScreenUtils against a real frame buffer: pixmap captures keep GL's rows, texture
// captures pad to powers of two and come back as an upright region; clearing with a
// colour clears depth only when asked.
#include "engine/data/ScreenUtils.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

namespace test_screen_utils {

using namespace ruv;
using backend::GL20;
using data::ScreenUtils;
using graphics::Pixmap;
using ruv::test::hex;

namespace {

// Written as RGBA with red in the top byte, the order in which both getPixel on the RGBA8888
// capture and the frame's own pixel read report them.
constexpr uint32_t RED = 0xFF0000FF, BLUE = 0x0000FFFF;

// The area (0, 0, w, h) becomes blue with its bottom row red; the rest of the screen
// is green.
void paint(test::TextureGL& f, int32_t w, int32_t h) {
    auto& gl = f.gl();
    gl.glClearColor(0, 1, 0, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    gl.glEnable(GL20::GL_SCISSOR_TEST);
    // glClear honours the scissor box, so the blue clear stays inside w by h and the red one below
    // inside the single row y = 0, which GL counts from the bottom. With w = h = 1 the red covers
    // the blue entirely.
    gl.glScissor(0, 0, w, h);
    gl.glClearColor(0, 0, 1, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    gl.glScissor(0, 0, w, 1);
    gl.glClearColor(1, 0, 0, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    // Left enabled, the scissor box would clip the clears and draws that follow to the one red
    // row.
    gl.glDisable(GL20::GL_SCISSOR_TEST);
}

uint32_t pixelOf(const Pixmap& p, int32_t x, int32_t y) { return static_cast<uint32_t>(p.getPixel(x, y)); }

}  // namespace

TEST(ScreenUtils, PixmapCaptureKeepsGLRowOrder) {
    test::TextureGL f;
    paint(f, 2, 2);
    auto pixmap = ScreenUtils::getFrameBufferPixmap(0, 0, 2, 2);
    // The colour constants hold for this format, so a mismatch ends the test before a pixel is
    // read.
    ASSERT_EQ(pixmap->getFormat(), Pixmap::Format::RGBA8888);
    ASSERT_EQ(pixmap->getWidth(), 2);
    EXPECT_EQ(hex(pixelOf(*pixmap, 0, 0)), hex(RED)) << "row 0 is the bottom row";
    EXPECT_EQ(hex(pixelOf(*pixmap, 1, 0)), hex(RED));
    EXPECT_EQ(hex(pixelOf(*pixmap, 0, 1)), hex(BLUE));
    EXPECT_EQ(hex(pixelOf(*pixmap, 1, 1)), hex(BLUE));
    pixmap->dispose();
}

TEST(ScreenUtils, TextureCapturePadsAndTurnsTheRegionUpright) {
    test::TextureGL f;
    struct Case {
        // 2x2 is already a power of two and needs no padding; 3x5 grows each side by itself to
        // 4x8.
        int32_t w, h, potW, potH;
    } cases[] = {{2, 2, 2, 2}, {3, 5, 4, 8}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        paint(f, c.w, c.h);
        auto region = ScreenUtils::getFrameBufferTexture(0, 0, c.w, c.h);
        auto texture = region->getTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getWidth(), c.potW);
        EXPECT_EQ(texture->getHeight(), c.potH);
        EXPECT_EQ(region->getRegionWidth(), c.w);
        EXPECT_EQ(region->getRegionHeight(), c.h);
        EXPECT_TRUE(region->isFlipY());
        EXPECT_FALSE(region->isFlipX());
        // For 3x5 this is 5 / 8 = 0.625: v starts at the end of the last captured row and runs
        // back to 0, the red bottom row, so the padding beyond stays out of the region.
        EXPECT_FLOAT_EQ(region->getV(), static_cast<float>(c.h) / static_cast<float>(c.potH));
        EXPECT_FLOAT_EQ(region->getV2(), 0.0f);

        // The region drawn top-down shows the capture as it was on screen.
        f.draw(*texture, 0, 0, f.width(), f.height(), region->getU(), region->getV(), region->getU2(),
               region->getV2());
        EXPECT_EQ(hex(f.pixel(1, f.height() - 2)), hex(BLUE)) << "top";
        EXPECT_EQ(hex(f.pixel(1, 1)), hex(RED)) << "bottom";

        // The whole texture: GL's rows from the top, then the transparent padding.
        f.draw(*texture);
        // Size of one texel on screen. Half of it, taken from an edge, samples the centre of a
        // texel.
        int32_t texelH = f.height() / c.potH, texelW = f.width() / c.potW;
        EXPECT_EQ(hex(f.pixel(texelW / 2, f.height() - texelH / 2)), hex(RED)) << "texture row 0";
        if (c.potW > c.w) {
            EXPECT_EQ(hex(f.pixel(f.width() - texelW / 2, f.height() - texelH / 2)), hex(0));
        }
        if (c.potH > c.h) {
            // With 3x5 this is the last of the padding rows 5 to 7, since f.draw puts texture row
            // 0 at the top.
            EXPECT_EQ(hex(f.pixel(texelW / 2, texelH / 2)), hex(0));
        }
        texture->dispose();
    }
}

TEST(ScreenUtils, WholeBackBufferCapture) {
    test::TextureGL f;
    paint(f, 1, 1);
    auto region = ScreenUtils::getFrameBufferTexture();
    EXPECT_EQ(region->getRegionWidth(), f.width());
    EXPECT_EQ(region->getRegionHeight(), f.height());
    EXPECT_EQ(region->getTexture()->getWidth(), 128);
    EXPECT_EQ(region->getTexture()->getHeight(), 128);
    region->getTexture()->dispose();
}

TEST(ScreenUtils, ColourClearTakesDepthOnlyWhenAsked) {
    test::TextureGL f;
    test::RecordingScope rec;
    ScreenUtils::clear(graphics::Color(0.25f, 0.5f, 0.75f, 1.0f), true);
    ScreenUtils::clear(graphics::Color(1, 0, 0, 0.5f));
    // GL's colour bit is 16384 and its depth bit 256, so 16640 asks for both. Comparing the whole
    // list also fails on an extra call or a changed order.
    std::vector<std::string> expected = {"glClearColor(0.25, 0.5, 0.75, 1.0)", "glClear(16640)",
                                         "glClearColor(1.0, 0.0, 0.0, 0.5)", "glClear(16384)"};
    EXPECT_EQ(rec.calls(), expected);
}

}  // namespace test_screen_utils
