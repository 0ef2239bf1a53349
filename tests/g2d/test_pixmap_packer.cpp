// The pixmap packer: guillotine placement against worked layouts, new pages, padding
// and border duplication in the page pixels, nine-patch and trimming values, names
// with indexes, and the pages as textures and atlas regions drawn and read back.
#include "engine/g2d/PixmapPacker.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_pixmap_packer {

using namespace ruv;
using namespace ruv::g2d;
using graphics::Pixmap;
using graphics::Texture;
using graphics::TextureFilter;
using Rect = PixmapPacker::PixmapPackerRectangle;

namespace {

// Red sits in the highest byte and alpha in the lowest. BLACK is therefore opaque and differs from
// CLEAR, a difference the nine-patch marks rely on. The casts are there because values such as
// 0xff0000ff do not fit a signed literal.
constexpr int32_t RED = static_cast<int32_t>(0xff0000ffu), GREEN = static_cast<int32_t>(0x00ff00ffu),
                  BLUE = static_cast<int32_t>(0x0000ffffu), WHITE = static_cast<int32_t>(0xffffffffu),
                  BLACK = static_cast<int32_t>(0x000000ffu), CLEAR = 0;

Ref<Pixmap> filled(int32_t w, int32_t h, int32_t rgba = RED) {
    auto p = make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
    p->setColor(rgba);
    p->fill();
    return p;
}

// Texel rows from the top: red green / blue white.
Ref<Pixmap> quadrants() {
    // Each texel has its own colour, so an image that was flipped, shifted or copied from the
    // wrong edge shows up in a single texel.
    auto p = make<Pixmap>(2, 2, Pixmap::Format::RGBA8888);
    p->drawPixel(0, 0, RED);
    p->drawPixel(1, 0, GREEN);
    p->drawPixel(0, 1, BLUE);
    p->drawPixel(1, 1, WHITE);
    return p;
}

struct Box {
    int32_t x, y, w, h;
};

// ASSERT_TRUE needs a function returning void and leaves only this helper, keeping the reads below
// away from a null rectangle. Whole pixel numbers are exact as floats, so plain equality is
// enough.
void expectRect(const Ref<Rect>& r, Box b) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, static_cast<float>(b.x));
    EXPECT_EQ(r->y, static_cast<float>(b.y));
    EXPECT_EQ(r->width, static_cast<float>(b.w));
    EXPECT_EQ(r->height, static_cast<float>(b.h));
}

// Copies the elements into a vector, so that the checks compare and print the numbers themselves.
std::vector<int32_t> values(const utils::Storage<int32_t>& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(PixmapPackerTest, GuillotinePlacesImagesOnTheNewestPage) {
    // One image to pack, the place it must get and the number of pages there must be afterwards.
    struct Step {
        int32_t w, h;
        Box at;
        int32_t pages;
    };
    // With padding 2 a 256 page has 252 usable pixels each way, and every image takes its size
    // plus 2. The second image thus starts at 2 + 10 + 2 = 14. On page two, 240 + 2 leaves 252 -
    // 242 = 10 rows: an image 8 high needs exactly 10, but one 10 high needs 12 and opens page
    // three.
    struct Case {
        const char* name;
        int32_t padding;
        std::vector<Step> steps;
    } cases[] = {
        {"padding 2, strip below the first row, new page when full",
         2,
         {{10, 10, {2, 2, 10, 10}, 1},
          {10, 10, {14, 2, 10, 10}, 1},
          {250, 10, {2, 14, 250, 10}, 1},
          {250, 240, {2, 2, 250, 240}, 2},
          // The strip left below is 10 high: a 10 x 8 image fits it, a 10 x 10 one needs a page.
          {10, 8, {2, 244, 10, 8}, 2},
          {10, 10, {2, 2, 10, 10}, 3}}},
        {"no padding: images touch, a full-page image fills it",
         0,
         {{100, 256, {0, 0, 100, 256}, 1}, {156, 100, {100, 0, 156, 100}, 1}, {156, 156, {100, 100, 156, 156}, 1},
          {1, 1, {0, 0, 1, 1}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixmapPacker packer(256, 256, Pixmap::Format::RGBA8888, c.padding, false);
        // Pages are made on demand, so a new packer has none.
        EXPECT_EQ(packer.getPages().size, 0);
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(n);
            // The counter gives every image its own name, since packing a name twice is an error.
            const String name = String::fromUtf8("img" + std::to_string(n++));
            auto r = packer.pack(name, filled(s.w, s.h));
            expectRect(r, s.at);
            EXPECT_EQ(packer.getPages().size, s.pages);
            // The image must be on the last page, the one opened most recently.
            EXPECT_EQ(packer.getPageIndex(name), s.pages - 1);
            // The lookup by name returns the very object that pack returned, not an equal copy.
            EXPECT_EQ(packer.getRect(name).get(), r.get());
        }
        packer.dispose();
    }
}

TEST(PixmapPackerTest, ImagesTooBigForAPageFailAndLeaveThePackerUnchanged) {
    PixmapPacker packer(256, 256, Pixmap::Format::RGBA8888, 2, false);
    // The first image of all failing leaves no page behind.
    EXPECT_THROW(packer.pack(u"first", filled(252, 1)), RuvRuntimeException);
    EXPECT_EQ(packer.getPages().size, 0);
    packer.pack(u"a", filled(10, 10));
    struct Case {
        String name;
        int32_t w, h;
        const char* message;
    } cases[] = {
        {u"wide", 257, 10, "Page size too small for pixmap: wide"},
        {String(), 10, 300, "Page size too small for pixmap."},
        // Passes the page-size check but cannot fit a fresh page with its padding.
        {u"tight", 251, 10, "Page size too small for pixmap: tight"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(test::runtimeMessageOf([&] { packer.pack(c.name, filled(c.w, c.h)); }), c.message);
        // Only the page holding "a" remains, so a failed attempt does not leave a fresh page
        // behind.
        EXPECT_EQ(packer.getPages().size, 1);
        EXPECT_FALSE(packer.getRect(u"tight"));
    }
    // This image lands just below "a", at 2 + 10 + 2 = 14, exactly as if the failures had not
    // happened. It also shows that 250 is the widest image this page takes.
    expectRect(packer.pack(u"b", filled(250, 10)), {2, 14, 250, 10});
    packer.dispose();
}

TEST(PixmapPackerTest, NamesAreUniqueUnnamedImagesAreNot) {
    PixmapPacker packer(64, 64, Pixmap::Format::RGBA8888, 0, false);
    packer.pack(u"a", filled(4, 4));
    // The name alone decides. The image has the same size and colour, but that plays no part.
    EXPECT_EQ(test::runtimeMessageOf([&] { packer.pack(u"a", filled(4, 4)); }),
              "Pixmap has already been packed with name: a");
    // Images without a name can be packed again and again. They take up room on the page but enter
    // neither the table of names nor the list of names waiting for an atlas, so both sizes below
    // stay at 1.
    for (int i = 0; i < 3; i++) EXPECT_TRUE(packer.pack(filled(4, 4)));
    EXPECT_EQ(packer.getPages().items[0]->rects.size, 1);
    EXPECT_EQ(packer.getPages().items[0]->addedRects.size, 1);
    // Unknown names are not an error: the lookups give null and the index is -1.
    EXPECT_FALSE(packer.getRect(u"b"));
    EXPECT_FALSE(packer.getPage(u"b"));
    EXPECT_EQ(packer.getPageIndex(u"b"), -1);
    packer.dispose();
    // After disposal, packing gives null instead of raising an error. The page list can still be
    // read, but its images are gone.
    EXPECT_FALSE(packer.pack(u"c", filled(4, 4)));
    EXPECT_TRUE(packer.getPages().items[0]->image->isDisposed());
}

TEST(PixmapPackerTest, NinePatchBordersBecomeSplitsAndPads) {
    // 34 x 34: splits on the top row and left column from 11 to 22; pads on the bottom
    // row from 5 to 28 and none on the right column.
    auto image = filled(34, 34, CLEAR);
    // With blending off, drawing replaces the pixels and does not mix them with what was there, so
    // the marks have exactly the colour set.
    image->setBlending(Pixmap::Blending::None);
    image->setColor(BLACK);
    // The marks cover x from 11 to 22. Without the one-pixel border that is 10 to 21 of a 32-pixel
    // image, leaving 10 on the left and 32 - 22 = 10 on the right.
    image->fillRectangle(11, 0, 12, 1);
    image->fillRectangle(0, 11, 1, 12);
    // This mark runs from 5 to 28, which leaves 5 - 1 = 4 on the left and 33 - 29 = 4 on the
    // right.
    image->fillRectangle(5, 33, 24, 1);
    image->setColor(GREEN);
    image->fillRectangle(1, 1, 32, 32);
    PixmapPacker packer(128, 128, Pixmap::Format::RGBA8888, 0, false);
    auto r = packer.pack(u"b.9", image);
    // The border only carries marks, so the packed size is 34 - 2 = 32 each way.
    expectRect(r, {0, 0, 32, 32});
    EXPECT_EQ(values(r->splits), (std::vector<int32_t>{10, 10, 10, 10}));
    // The first pair comes from the bottom row, the second from the right column. That column has
    // no marks, which is told apart from a pad of 0 by -1.
    EXPECT_EQ(values(r->pads), (std::vector<int32_t>{4, 4, -1, -1}));
    // The ".9" ending is cut off before the image is stored, so it is found under the short name.
    EXPECT_EQ(packer.getRect(u"b").get(), r.get());
    // The page holds the image without its border.
    auto& page = *packer.getPages().items[0]->image;
    EXPECT_EQ(page.getPixel(0, 0), GREEN);
    EXPECT_EQ(page.getPixel(31, 31), GREEN);
    // The image ends at x = 31. A clear pixel right after it shows that no border column was
    // copied along.
    EXPECT_EQ(page.getPixel(32, 0), CLEAR);
    // Pads equal to the splits count as none; a plain border has neither.
    auto same = filled(6, 6, CLEAR);
    same->setBlending(Pixmap::Blending::None);
    same->setColor(BLACK);
    // In a 6 x 6 image, marks at 2 and 3 leave 2 - 1 = 1 in front and 5 - 4 = 1 behind. All four
    // sides carry the same marks, so the pads equal the splits and are dropped.
    same->fillRectangle(2, 0, 2, 1);
    same->fillRectangle(2, 5, 2, 1);
    same->fillRectangle(0, 2, 1, 2);
    same->fillRectangle(5, 2, 1, 2);
    auto s = packer.pack(u"same.9", same);
    EXPECT_EQ(values(s->splits), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_TRUE(s->pads.isNull());
    auto plain = packer.pack(u"plain.9", filled(6, 6, CLEAR));
    EXPECT_TRUE(plain->splits.isNull());
    EXPECT_TRUE(plain->pads.isNull());
    // The stored short name is taken: a second nine-patch or a plain image of that name fails.
    for (const char16_t* name : {u"b.9", u"b"})
        EXPECT_EQ(test::runtimeMessageOf([&] { packer.pack(name, filled(4, 4)); }),
                  "Pixmap has already been packed with name: " + String(name).toUtf8());
    // Three images were stored: "b", "same" and "plain". The two refused ones must not have added
    // a name.
    EXPECT_EQ(packer.getPages().items[0]->addedRects.size, 3);
    packer.dispose();
}

TEST(PixmapPackerTest, TrimmingCutsTransparentRowsAndColumns) {
    struct Case {
        bool x, y;
        // Trimming one axis leaves the other at its full 20 pixels with offset 0, so each setting
        // has to act on its own.
        Box size;  // offsets in x, y; packed width, height
    } cases[] = {
        {true, true, {5, 7, 1, 1}},
        {true, false, {5, 0, 1, 20}},
        {false, true, {0, 7, 20, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + std::to_string(c.y));
        PixmapPacker packer(64, 64, Pixmap::Format::RGBA8888, 1, true, c.x, c.y,
                            make<PixmapPacker::GuillotineStrategy>());
        auto image = filled(20, 20, CLEAR);
        image->drawPixel(5, 7, BLUE);
        auto r = packer.pack(u"dot", image);
        expectRect(r, {1, 1, c.size.w, c.size.h});
        // The offsets tell how much was cut from the left and the top, and the original size is
        // kept beside them, so the full image can be laid out again later.
        EXPECT_EQ(r->offsetX, c.size.x);
        EXPECT_EQ(r->offsetY, c.size.y);
        EXPECT_EQ(r->originalWidth, 20);
        EXPECT_EQ(r->originalHeight, 20);
        // The image starts at 1 because of the padding, and the dot moves by what was cut off.
        // With only columns trimmed it is at x = 1 + 5 - 5 = 1 and y = 1 + 7 - 0 = 8.
        EXPECT_EQ(packer.getPages().items[0]->image->getPixel(1 + 5 - c.size.x, 1 + 7 - c.size.y), BLUE);
        // A wholly transparent image packs as an empty rectangle, its border copies empty too.
        auto empty = packer.pack(u"empty", filled(8, 8, CLEAR));
        // The product is checked because with one axis trimmed only that side shrinks to 0, while
        // the other may keep its 8 pixels.
        EXPECT_EQ(empty->width * empty->height, 0.0f);
        packer.dispose();
    }
}

TEST(PixmapPackerTest, PaddingStaysTransparentOrRepeatsTheEdges) {
    for (bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate);
        // The padding is 2, but the repeated edge is only one pixel wide. The image covers 2 to 3,
        // its copies lie at 1 and 4, and the corners at 0 and 5 stay clear in both runs.
        PixmapPacker packer(16, 16, Pixmap::Format::RGBA8888, 2, duplicate);
        packer.setTransparentColor(graphics::Color(0, 0, 0, 0));
        auto r = packer.pack(u"q", quadrants());
        expectRect(r, {2, 2, 2, 2});
        auto& page = *packer.getPages().items[0]->image;
        struct Probe {
            int32_t x, y, withBorder;
        } probes[] = {
            {1, 1, RED},   {4, 1, GREEN}, {1, 4, BLUE},  {4, 4, WHITE},  // corners
            {2, 1, RED},   {3, 1, GREEN}, {2, 4, BLUE},  {3, 4, WHITE},  // top and bottom rows
            {1, 2, RED},   {1, 3, BLUE},  {4, 2, GREEN}, {4, 3, WHITE},  // left and right columns
            {0, 0, CLEAR}, {5, 5, CLEAR},
        };
        // Without duplication every probe must read clear, whatever colour its entry names for the
        // other run.
        for (auto& p : probes) EXPECT_EQ(page.getPixel(p.x, p.y), duplicate ? p.withBorder : CLEAR) << p.x << "," << p.y;
        EXPECT_EQ(page.getPixel(2, 2), RED);
        EXPECT_EQ(page.getPixel(3, 3), WHITE);
        packer.dispose();
    }
}

TEST(PixmapPackerTest, SortOrdersByLargerSideStably) {
    PixmapPacker packer(64, 64, Pixmap::Format::RGBA8888, 0, false);
    utils::Array<Ref<Pixmap>> images;
    for (auto [w, h] : std::vector<std::pair<int, int>>{{9, 1}, {2, 3}, {3, 2}, {1, 1}, {1, 9}})
        images.add(make<Pixmap>(w, h, Pixmap::Format::Alpha));
    // Keeps the incoming order for the comparison, since sorting rearranges the list itself.
    const auto before = images;
    packer.sort(images);
    // The larger sides are 9, 3, 3, 1 and 9, so the image at index 3 comes first. Images of equal
    // size keep their order: 1 before 2, then 0 before 4.
    const int order[] = {3, 1, 2, 0, 4};
    for (int i = 0; i < 5; i++) EXPECT_EQ(images.items[i].get(), before.items[order[i]].get()) << i;
}

TEST(PixmapPackerTest, IndexPatternSplitsTrailingNumbers) {
    // The last underscore splits the name, so "w__5" gives "w_" and 5. There must be something
    // before it and only digits after it. A number too large for 32 bits counts as no match
    // instead of wrapping round.
    struct Case {
        const char16_t* name;
        bool matches;
        const char16_t* base;
        int32_t index;
    } cases[] = {
        {u"walk_0", true, u"walk", 0},   {u"walk_12", true, u"walk", 12},     {u"a_b_7", true, u"a_b", 7},
        {u"walk", false, u"", -1},       {u"walk_", false, u"", -1},          {u"_3", false, u"", -1},
        {u"walk_1x", false, u"", -1},    {u"walk_99999999999", false, u"", -1}, {u"w__5", true, u"w_", 5},
    };
    for (auto& c : cases) {
        String base;
        int32_t index = -1;
        EXPECT_EQ(PixmapPacker::matchIndex(c.name, base, index), c.matches) << String(c.name).toUtf8();
        // Base and index are checked only after a match; on a failure nothing is required of them.
        if (c.matches) {
            EXPECT_EQ(base, String(c.base));
            EXPECT_EQ(index, c.index);
        }
    }
}

// --- pages on the GPU ---

class PixmapPackerGLTest : public ::testing::Test {
protected:
    // One GL helper serves all tests of this suite. It is made before the first and deleted after
    // the last, so what one test draws is still there when the next begins.
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    // Draws the region's texels one to one at the bottom-left of the frame buffer and
    // reads the texel at (x, y) from the region's top-left.
    static uint32_t texel(const TextureRegion& region, int32_t x, int32_t y) {
        // Clearing to opaque black wipes earlier draws. A region that draws nothing then reads
        // 0x000000ff, which differs from a transparent texel, read as 0.
        gl->gl().glClearColor(0, 0, 0, 1);
        gl->gl().glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
        const int32_t w = region.getRegionWidth(), h = region.getRegionHeight();
        gl->draw(*region.getTexture(), 0, 0, w, h, region.getU(), region.getV(), region.getU2(), region.getV2());
        // The frame buffer counts rows from the bottom, while callers count from the top. For a
        // region 4 high, the top row 0 is read at 4 - 1 - 0 = 3.
        return gl->pixel(x, h - 1 - y);
    }
    static test::TextureGL* gl;
};
test::TextureGL* PixmapPackerGLTest::gl = nullptr;

TEST_F(PixmapPackerGLTest, AtlasRegionsShowThePackedImages) {
    PixmapPacker packer(32, 32, Pixmap::Format::RGBA8888, 1, true, true, true,
                        make<PixmapPacker::GuillotineStrategy>());
    packer.pack(u"walk_0", filled(4, 4, RED));
    packer.pack(u"walk_12", quadrants());
    packer.pack(u"walk", filled(3, 2, BLUE));
    packer.pack(filled(5, 5, GREEN));  // unnamed: no region
    auto dot = filled(20, 20, CLEAR);
    dot->drawPixel(5, 7, WHITE);
    packer.pack(u"dot", dot);
    packer.pack(u"big", filled(24, 24, GREEN));  // no room left: second page

    auto atlas = packer.generateTextureAtlas(&TextureFilter::Nearest, &TextureFilter::Nearest, false);
    auto& regions = atlas->getRegions();
    // Six images were packed, but only the five named ones become regions.
    ASSERT_EQ(regions.size, 5);
    EXPECT_EQ(atlas->getTextures().size, 2);
    struct Expect {
        const char16_t* name;
        int32_t index, width, height;
        uint32_t topLeft, bottomRight;
        float offsetX, offsetY;
    } expected[] = {
        {u"walk", 0, 4, 4, 0xff0000ffu, 0xff0000ffu, 0, 0},
        {u"walk", 12, 2, 2, 0xff0000ffu, 0xffffffffu, 0, 0},
        {u"walk", -1, 3, 2, 0x0000ffffu, 0x0000ffffu, 0, 0},
        {u"dot", -1, 1, 1, 0xffffffffu, 0xffffffffu, 5, 12},
        {u"big", -1, 24, 24, 0x00ff00ffu, 0x00ff00ffu, 0, 0},
    };
    for (int i = 0; i < 5; i++) {
        const auto& region = *regions.items[i];
        const auto& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(region.name, String(e.name));
        EXPECT_EQ(region.index, e.index);
        EXPECT_EQ(region.getRegionWidth(), e.width);
        EXPECT_EQ(region.getRegionHeight(), e.height);
        EXPECT_EQ(region.offsetX, e.offsetX);
        EXPECT_EQ(region.offsetY, e.offsetY);
        EXPECT_EQ(texel(region, 0, 0), e.topLeft);
        EXPECT_EQ(texel(region, e.width - 1, e.height - 1), e.bottomRight);
    }
    EXPECT_EQ(regions.items[3]->originalWidth, 20);
    // The region uses the texture of its own page, here the second, and not a copy of it.
    EXPECT_EQ(regions.items[4]->getTexture().get(), packer.getPages().items[1]->texture.get());

    // Nothing new: nothing added, nothing uploaded.
    for (int32_t i = 0; i < packer.getPages().size; i++)
        EXPECT_FALSE(packer.getPages().items[i]->updateTexture(nullptr, nullptr, false));
    packer.updateTextureAtlas(*atlas, &TextureFilter::Nearest, &TextureFilter::Nearest, false);
    // A second update must not add the same names again, so each name leaves the waiting list once
    // its region exists.
    EXPECT_EQ(regions.size, 5);

    // Packing more reloads only the changed page and adds only the new name.
    packer.pack(u"late", filled(2, 2, BLUE));
    // Packing changes only the page image. The flag records that the texture is behind until the
    // next update uploads it.
    EXPECT_TRUE(packer.getPages().items[1]->dirty);
    packer.updateTextureAtlas(*atlas, &TextureFilter::Nearest, &TextureFilter::Nearest, false, false);
    ASSERT_EQ(regions.size, 6);
    EXPECT_EQ(regions.items[5]->name, String(u"late"));
    EXPECT_EQ(texel(*regions.items[5], 1, 1), 0x0000ffffu);
    EXPECT_FALSE(packer.getPages().items[1]->dirty);

    // The atlas disposes the page textures and with them the page images.
    auto image = packer.getPages().items[0]->image;
    atlas->dispose();
    EXPECT_TRUE(image->isDisposed());
    // The packer is disposed last and finds page images that the atlas has already disposed.
    packer.dispose();
}

TEST_F(PixmapPackerGLTest, PageRegionsAndDirectUploads) {
    PixmapPacker packer(8, 8, Pixmap::Format::RGBA8888, 0, false);
    // The image covers the upper half of the 8 x 8 page, so rows 4 to 7 keep the fill colour and
    // leave room for the next one.
    packer.pack(u"a", filled(8, 4, RED));
    utils::Array<Ref<TextureRegion>> regions;
    packer.updateTextureRegions(regions, &TextureFilter::Nearest, &TextureFilter::Nearest, false);
    // These regions stand for whole pages, one each, not for single images, so the width is that
    // of the page.
    ASSERT_EQ(regions.size, 1);
    EXPECT_EQ(regions.items[0]->getRegionWidth(), 8);
    EXPECT_EQ(texel(*regions.items[0], 0, 0), 0xff0000ffu);
    EXPECT_EQ(texel(*regions.items[0], 0, 7), 0u);  // the page's transparent fill

    // With packToTexture a clean page takes the image as a sub-image at once.
    packer.setPackToTexture(true);
    packer.pack(u"b", filled(4, 4, GREEN));
    EXPECT_FALSE(packer.getPages().items[0]->dirty);
    EXPECT_EQ(texel(*regions.items[0], 0, 4), 0x00ff00ffu);
    // The page image gets the pixels as well as the texture, so a later upload of the whole page
    // would not lose them.
    EXPECT_EQ(packer.getPages().items[0]->image->getPixel(0, 4), GREEN);

    // A new page gets its own region; earlier regions stay.
    packer.pack(u"c", filled(8, 8, BLUE));
    packer.updateTextureRegions(regions, &TextureFilter::Nearest, &TextureFilter::Nearest, false);
    ASSERT_EQ(regions.size, 2);
    EXPECT_EQ(texel(*regions.items[1], 3, 3), 0x0000ffffu);
    // No atlas owns the textures here, so the test disposes them itself before the packer.
    for (int32_t i = 0; i < packer.getPages().size; i++) packer.getPages().items[i]->texture->dispose();
    packer.dispose();
}

}  // namespace test_pixmap_packer
