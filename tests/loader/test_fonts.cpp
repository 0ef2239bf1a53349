// Font types and their nearest-size lookup; the font manager on a running headless
// application with tiny font files: shared fonts per weight, the encyclopedia line
// height, and no page texture left behind over repeated language changes; the product's
// page, its levels halved on a worker and sent in a later frame, against the GL's own
// levels, text read back.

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
#include "engine/graphics/glutils/LevelsLaterTexture.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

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

// The frame cleared to black, the draws through the distance-field shader over the whole
// back buffer, read back (RGBA, the lowest row first).
std::vector<uint8_t> drawnText(ruv::backend::HeadlessHarness& harness, const std::function<void(ruv::g2d::SpriteBatch&)>& draws) {
    auto* gl = ruv::backend::Ruv::gl20;
    const int W = ruv::backend::Ruv::graphics->getBackBufferWidth(), H = ruv::backend::Ruv::graphics->getBackBufferHeight();
    gl->glViewport(0, 0, W, H);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    ruv::g2d::SpriteBatch batch;
    batch.getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(W), static_cast<float>(H));
    batch.setShader(ApplicationFontManager::getInstance().getDistanceFieldShader());
    batch.begin();
    draws(batch);
    batch.end();
    batch.dispose();
    return harness.readPixels(0, 0, W, H);
}

// The page a font draws from, which takes its levels later.
ruv::graphics::LevelsLaterTexture& pageOf(const FontType& type) {
    return dynamic_cast<ruv::graphics::LevelsLaterTexture&>(
        *ApplicationFontManager::getInstance().getDistanceFieldFont(type)->getRegion()->getTexture());
}

bool pageLevelsIn() {
    return !pageOf(FontType::REGULAR_12).isMissingMipLevels() && !pageOf(FontType::BOLD_12).isMissingMipLevels();
}

// Frames until the pages' levels are in (halved on the manager's worker), for at most 20 s.
bool stepUntilPageLevels(ruv::backend::HeadlessHarness& harness) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pageLevelsIn()) {
        if (std::chrono::steady_clock::now() > end) return false;
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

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

    // Three changes of language, each while the last pages' levels are being halved
    // (a frame between, in which they may come): dispose and load again; the
    // page count stays flat and the last pages get their levels in a later frame.
    int32_t textures = ruv::graphics::Texture::getNumManagedTextures();
    for (int i = 0; i < 3; ++i) {
        ApplicationFontManager::getInstance().dispose();
        ApplicationFontManager::getInstance().load();
        EXPECT_EQ(ruv::graphics::Texture::getNumManagedTextures(), textures);
        EXPECT_FALSE(pageLevelsIn());
        h.step();
    }
    EXPECT_TRUE(stepUntilPageLevels(h));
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
    const int W = ruv::backend::Ruv::graphics->getBackBufferWidth(), H = ruv::backend::Ruv::graphics->getBackBufferHeight();
    std::vector<int> heights;
    EXPECT_EQ(FontType::REGULAR_16.getScale(), 16.0f / 32.0f);
    for (int size : {16, 32, 64}) {
        auto font = fonts.getDistanceFieldFont(FontType::REGULAR_16);
        const float fontScale = static_cast<float>(size) * (1.0f / 32.0f);
        font->getData()->setScale(fontScale);
        font->setDistanceFieldSmoothing(fontScale * 6.0f);
        std::vector<uint8_t> px =
            drawnText(harness, [&](ruv::g2d::SpriteBatch& batch) { font->draw(batch, u"H", 4.0f, static_cast<float>(H - 2)); });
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


// The product's regular page with its levels halved on the CPU (as the manager makes
// it: level 0 first, the levels a few frames later) against the same page with the GL's own levels: one pangram per small size drawn
// with each, read back and compared pixel by pixel. As the product draws them (a
// distance-field font samples its page bilinearly, level 0 alone) the two are the same
// to the bit. Sampled through their levels the two chains part: the CPU's halving is a
// bilinear resize whose steps of (w - 1) / (w / 2) texels sample near the even texels and
// drift by up to a texel a level, where the GL averages each 2 x 2 block; the text keeps
// its strokes (the same share of pixels lit) within a mean of a few steps.
TEST(FontManagerTest, CpuMadeLevelsDrawTheProductsTextAsTheGLsOwnDo) {
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    ASSERT_TRUE(fs::exists(bundle / "font" / "roboto-regular.png")) << bundle;
    ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
    ruv::backend::HeadlessHarness::Options options;
    options.device.widthPoints = 512;
    options.device.heightPoints = 160;
    options.device.scale = 1;
    ruv::backend::HeadlessHarness harness(make<ruv::test::NullListener>(), {}, options);
    harness.launch();
    namespace graphics = ruv::graphics;
    using graphics::TextureFilter;
    ApplicationFontManager& fonts = ApplicationFontManager::getInstance();
    fonts.load();
    auto glPage = make<graphics::Texture>(
        ruv::backend::Ruv::files->internal(String(ApplicationFontManager::ROBOTO_REGULAR_FONT_FILE) + u".png"), true);
    glPage->setFilter(&TextureFilter::MipMapLinearNearest, &TextureFilter::MipMapLinearNearest);
    auto glFont = make<ruv::g2d::DistanceFieldFont>(
        ruv::backend::Ruv::files->internal(String(ApplicationFontManager::ROBOTO_REGULAR_FONT_FILE) + u".fnt"),
        make<ruv::g2d::TextureRegion>(glPage));
    glFont->setUseIntegerPositions(false);
    glFont->getData()->markupEnabled = false;
    auto cpuFont = fonts.getDistanceFieldFont(FontType::REGULAR_10);
    graphics::Texture& cpuPage = *cpuFont->getRegion()->getTexture();

    const String text = u"P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 \u00fap\u011bl \u010f\u00e1belsk\u00e9 \u00f3dy";
    auto drawWith = [&](ruv::g2d::DistanceFieldFont& font) {
        std::vector<uint8_t> px = drawnText(harness, [&](ruv::g2d::SpriteBatch& batch) {
            float y = static_cast<float>(ruv::backend::Ruv::graphics->getBackBufferHeight()) - 4.0f;
            for (const FontType* type : {&FontType::REGULAR_10, &FontType::REGULAR_12, &FontType::REGULAR_14,
                                         &FontType::REGULAR_16, &FontType::REGULAR_20}) {
                font.getData()->setScale(type->getScale());
                font.setDistanceFieldSmoothing(type->getScale() * 6.0f);
                font.draw(batch, text, 4.0f, y);
                y -= static_cast<float>(type->getSize()) * 1.5f;
            }
        });
        font.getData()->setScale(1.0f);
        return px;
    };
    struct Apart {
        int litCpu = 0, litOwn = 0, worst = 0;
        double mean = 0;
    };
    auto compare = [&] {
        const std::vector<uint8_t> cpu = drawWith(*cpuFont), own = drawWith(*glFont);
        Apart a;
        double sum = 0;
        for (size_t i = 0; i < cpu.size(); i += 4) {
            a.litCpu += cpu[i] > 127;
            a.litOwn += own[i] > 127;
            a.worst = std::max(a.worst, std::abs(cpu[i] - own[i]));
            sum += std::abs(cpu[i] - own[i]);
        }
        a.mean = sum / static_cast<double>(cpu.size() / 4);
        return a;
    };

    EXPECT_EQ(cpuPage.getMinFilter(), &TextureFilter::Linear) << "the font samples its page bilinearly";
    // The first frame's text: the page's levels are still being halved.
    EXPECT_TRUE(pageOf(FontType::REGULAR_10).isMissingMipLevels());
    const Apart asDrawn = compare();
    ASSERT_GT(asDrawn.litOwn, 2000) << "the text was drawn";
    EXPECT_EQ(asDrawn.worst, 0) << "as the product draws it";
    ASSERT_TRUE(stepUntilPageLevels(harness)) << "the levels come in a later frame";
    EXPECT_EQ(compare().worst, 0) << "with the levels in";

    for (graphics::Texture* page : {&cpuPage, glPage.get()})
        page->setFilter(&TextureFilter::MipMapLinearNearest, &TextureFilter::Linear);
    const Apart levels = compare();
    std::printf("through the levels: lit %d (CPU) / %d (GL), worst difference %d, mean %.2f of 255\n", levels.litCpu,
                levels.litOwn, levels.worst, levels.mean);
    EXPECT_NEAR(levels.litCpu, levels.litOwn, levels.litOwn / 10) << "the strokes are there at every size";
    EXPECT_LE(levels.mean, 10.0);
    glFont->dispose();
    glPage->dispose();
    ApplicationFontManager::getInstance().dispose();
    harness.terminate();
}

}  // namespace
}  // namespace velmoria::loader
