// Font types and their nearest-size lookup; the font manager on a running headless
// application with tiny font files: shared fonts per weight, the encyclopedia line
// height, and no page texture left behind over repeated language changes.

#include "app/loader/ApplicationFontManager.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"

#include <cmath>
#include "engine/g2d/BitmapFontData.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/NullListener.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/SpriteBatch.h"

// The reference rasteriser, private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace velmoria::loader {
namespace {

using namespace test;
using ruv::make;
using ruv::String;
using FontType = ApplicationFontManager::FontType;

TEST(FontTypeTest, RowsAndNearestSizes) {
    EXPECT_EQ(FontType::values().size(), 54u);
    EXPECT_EQ(FontType::values()[13], &FontType::BOLD_10);
    EXPECT_EQ(FontType::values()[27], &FontType::ENCYCLOPEDIA_REGULAR_10);
    EXPECT_EQ(FontType::REGULAR_16.getScale(), 0.5f);
    EXPECT_EQ(FontType::BOLD_40.getScale(), 1.25f);
    EXPECT_EQ(FontType::ENCYCLOPEDIA_BOLD_30.getScale(), 30.0f / 32.0f);
    struct Case {
        int size;
        bool bold;
        const FontType* expected;
    } cases[] = {
        {10, true, &FontType::BOLD_10},   {10, false, &FontType::REGULAR_10}, {23, false, &FontType::REGULAR_20},
        {28, true, &FontType::BOLD_26},   {5, true, &FontType::BOLD_10},      {100, false, &FontType::REGULAR_55},
        {100, true, &FontType::BOLD_65},  {60, true, &FontType::BOLD_55},     {61, true, &FontType::BOLD_65},
    };
    for (const auto& c : cases)
        EXPECT_EQ(&FontType::getProximateFontTypeForSize(c.size, c.bold), c.expected) << c.size << " " << c.bold;
}

TEST(FontManagerTest, SharedFontsEncyclopediaLinesAndNoLeakedPages) {
    std::string tmpl = (fs::temp_directory_path() / "velmoria-fonts-XXXXXX").string();
    fs::path root = ::mkdtemp(tmpl.data());
    for (const char* weight : {"regular", "bold"}) {
        writeFile(root / "font" / (std::string("roboto-") + weight + ".fnt"),
                  std::string("info face=\"t\" size=32 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 "
                              "aa=1 padding=0,0,0,0 spacing=1,1\n"
                              "common lineHeight=38 base=30 scaleW=64 scaleH=64 pages=1 packed=0\n"
                              "page id=0 file=\"roboto-") +
                      weight +
                      ".png\"\nchars count=1\n"
                      "char id=72 x=0 y=0 width=20 height=24 xoffset=0 yoffset=6 xadvance=22 page=0 chnl=0\n");
    }
    ::setenv("VELMORIA_BUNDLE", root.c_str(), 1);
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>());
    h.launch();
    for (const char* weight : {"regular", "bold"}) {
        auto pixmap = make<ruv::graphics::Pixmap>(64, 64, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(ruv::graphics::Color::WHITE);
        pixmap->fillRectangle(0, 0, 20, 24);
        ruv::graphics::PixmapIO::writePNG(
            *make<ruv::backend::FileHandle>(String::fromUtf8((root / "font" / (std::string("roboto-") + weight + ".png")).string())),
            *pixmap);
        pixmap->dispose();
    }

    ApplicationFontManager& fonts = ApplicationFontManager::getInstance();
    EXPECT_FALSE(fonts.isLoaded());
    EXPECT_TRUE(fonts.update());
    EXPECT_TRUE(fonts.isLoaded());
    EXPECT_EQ(fonts.getDistanceFieldFont(FontType::REGULAR_12).get(), fonts.getDistanceFieldFont(FontType::REGULAR_50).get());
    EXPECT_NE(fonts.getDistanceFieldFont(FontType::REGULAR_12).get(), fonts.getDistanceFieldFont(FontType::BOLD_12).get());
    auto encyclopedia = fonts.getDistanceFieldFont(FontType::ENCYCLOPEDIA_BOLD_30);
    EXPECT_EQ(encyclopedia->getData()->lineHeight, 50.0f);
    EXPECT_EQ(fonts.getDistanceFieldFont(FontType::BOLD_30)->getData()->lineHeight, 38.0f);
    EXPECT_EQ(encyclopedia->getRegion()->getTexture().get(), fonts.getDistanceFieldFont(FontType::BOLD_30)->getRegion()->getTexture().get());
    EXPECT_TRUE(fonts.getDistanceFieldShader());

    // Three changes of language: dispose and load again; the page count stays flat.
    int32_t textures = ruv::graphics::Texture::getNumManagedTextures();
    for (int i = 0; i < 3; ++i) {
        ApplicationFontManager::getInstance().dispose();
        ApplicationFontManager::getInstance().load();
        EXPECT_EQ(ruv::graphics::Texture::getNumManagedTextures(), textures);
    }
    ApplicationFontManager::getInstance().dispose();
    EXPECT_EQ(ruv::graphics::Texture::getNumManagedTextures(), textures - 2);
    h.terminate();
    fs::remove_all(root);
}

// "H" drawn for real at sizes 16, 32 and 64 (the table has no regular 32 or 64, so the
// scale rule size / 32 is applied to REGULAR_16's font) from a distance-field page made from
// DejaVu Sans with stb_truetype: the cap heights read back keep 1 : 2 : 4.
TEST(FontManagerTest, CapHeightsScaleWithTheFontType) {
    const char* ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(ttf)) GTEST_SKIP() << "DejaVu Sans is not installed";
    std::string face = readFile(ttf);
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, reinterpret_cast<const unsigned char*>(face.data()), 0));
    float scale = stbtt_ScaleForMappingEmToPixels(&info, 32.0f);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, 'H', 4, 128, 32.0f, &w, &h, &xoff, &yoff);
    ASSERT_NE(sdf, nullptr);
    int ascent = 0, descent = 0, gap = 0, advance = 0, bearing = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    stbtt_GetCodepointHMetrics(&info, 'H', &advance, &bearing);
    const int base = static_cast<int>(std::lround(ascent * scale));

    std::string tmpl = (fs::temp_directory_path() / "velmoria-capheight-XXXXXX").string();
    fs::path root = ::mkdtemp(tmpl.data());
    for (const char* weight : {"regular", "bold"})
        writeFile(root / "font" / (std::string("roboto-") + weight + ".fnt"),
                  "info face=\"t\" size=32 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=1,1\ncommon lineHeight=38 base=" + std::to_string(base) +
                      " scaleW=64 scaleH=64 pages=1 packed=0\npage id=0 file=\"p.png\"\nchars count=1\nchar id=72 x=0 y=0 "
                      "width=" + std::to_string(w) + " height=" + std::to_string(h) + " xoffset=" + std::to_string(xoff) +
                      " yoffset=" + std::to_string(base + yoff) + " xadvance=" + std::to_string(std::lround(advance * scale)) +
                      " page=0 chnl=0\n");
    ::setenv("VELMORIA_BUNDLE", root.c_str(), 1);
    ruv::backend::HeadlessHarness harness(make<ruv::test::NullListener>());
    harness.launch();
    auto page = make<ruv::graphics::Pixmap>(64, 64, ruv::graphics::Pixmap::Format::RGBA8888);
    page->setBlending(ruv::graphics::Pixmap::Blending::None);
    for (int y = 0; y < h && y < 64; ++y)
        for (int x = 0; x < w && x < 64; ++x)
            page->drawPixel(x, y, static_cast<int32_t>(0xffffff00u | sdf[y * w + x]));
    stbtt_FreeSDF(sdf, nullptr);
    for (const char* weight : {"regular", "bold"})
        ruv::graphics::PixmapIO::writePNG(
            *make<ruv::backend::FileHandle>(String::fromUtf8((root / "font" / (std::string("roboto-") + weight + ".png")).string())),
            *page);
    page->dispose();

    ApplicationFontManager& fonts = ApplicationFontManager::getInstance();
    fonts.load();
    auto* gl = ruv::backend::Ruv::gl20;
    const int W = ruv::backend::Ruv::graphics->getBackBufferWidth(), H = ruv::backend::Ruv::graphics->getBackBufferHeight();
    std::vector<int> heights;
    EXPECT_EQ(FontType::REGULAR_16.getScale(), 16.0f / 32.0f);
    for (int size : {16, 32, 64}) {
        auto font = fonts.getDistanceFieldFont(FontType::REGULAR_16);
        const float fontScale = static_cast<float>(size) * (1.0f / 32.0f);
        font->getData()->setScale(fontScale);
        font->setDistanceFieldSmoothing(fontScale * 6.0f);
        gl->glViewport(0, 0, W, H);
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        ruv::g2d::SpriteBatch batch;
        batch.getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(W), static_cast<float>(H));
        batch.setShader(fonts.getDistanceFieldShader());
        batch.begin();
        font->draw(batch, u"H", 4.0f, static_cast<float>(H - 2));
        batch.end();
        batch.dispose();
        std::vector<uint8_t> px = harness.readPixels(0, 0, W, H);
        int rows = 0;
        for (int y = 0; y < H; ++y) {
            bool lit = false;
            for (int x = 0; x < W && !lit; ++x) lit = px[(y * W + x) * 4] > 127;
            rows += lit;
        }
        heights.push_back(rows);
        font->getData()->setScale(1.0f);
    }
    ASSERT_GT(heights[0], 5);
    EXPECT_NEAR(heights[1], 2 * heights[0], 1) << heights[0] << " " << heights[1] << " " << heights[2];
    EXPECT_NEAR(heights[2], 4 * heights[0], 2) << heights[0] << " " << heights[1] << " " << heights[2];
    EXPECT_NEAR(heights[2], 2 * heights[1], 1);
    ApplicationFontManager::getInstance().dispose();
    harness.terminate();
    fs::remove_all(root);
}

}  // namespace
}  // namespace velmoria::loader
