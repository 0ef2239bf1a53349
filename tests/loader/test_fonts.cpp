// Font types and their nearest-size lookup; the font manager on a running headless
// application with tiny font files: shared fonts per weight, the encyclopedia line
// height, and no page texture left behind over repeated language changes.

#include "app/loader/ApplicationFontManager.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/g2d/BitmapFontData.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/NullListener.h"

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

}  // namespace
}  // namespace velmoria::loader
