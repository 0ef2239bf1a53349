// Texture atlases: atlas files of both layouts read into page and region records,
// read failures, page textures and their settings, lookups by name, sprites of trimmed
// and turned regions (with real pixels), nine-patches from split values, disposal.
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Matrix4.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace test_texture_atlas {

using namespace ruv;
using namespace ruv::g2d;
using backend::FileHandle;
using graphics::Pixmap;
using graphics::Texture;
using AtlasData = TextureAtlas::TextureAtlasData;
using AtlasRegion = TextureAtlas::AtlasRegion;
using AtlasSprite = TextureAtlas::AtlasSprite;

namespace {

// The environment variable gives the root of the source tree. When it is unset the path starts at
// ".", so the tests then find their data only if they run from that root.
Ref<FileHandle> dataFile(const char* name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return make<FileHandle>(String::fromUtf8(std::string(root ? root : ".") + "/tests/data/g2d/atlas/" + name));
}

// Commas without spaces, so four values read "1,2,3,4", and an empty storage gives an empty
// string.
std::string join(const utils::Storage<int32_t>& values) {
    std::string out;
    for (int32_t i = 0; i < values.length(); i++) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

// Flattens a record into one line, so a single string comparison checks every field printed here
// and a mismatch shows the whole record. The expected strings in the tests depend on this exact
// format: integers are printed plainly, floats with a decimal ("1.0"), and " rot" follows the
// rotate flag rather than the degrees, so 90 degrees reads "deg 90 rot" but a half turn just "deg
// 180".
std::string describe(const AtlasData::Region& r) {
    std::string out = r.name.toUtf8() + "@" + r.page->textureFile->name().toUtf8() + " " + std::to_string(r.left) +
                      "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                      " off " + num::toStdString(r.offsetX) + "," + num::toStdString(r.offsetY) + " orig " +
                      std::to_string(r.originalWidth) + "x" + std::to_string(r.originalHeight) + " deg " +
                      std::to_string(r.degrees) + (r.rotate ? " rot" : "") + " idx " + std::to_string(r.index);
    // names and values run in parallel: values[i] holds the numbers of the entry called names[i].
    for (int32_t i = 0; i < r.names.length(); i++) out += " " + r.names[i].toUtf8() + "=" + join(r.values[i]);
    return out;
}

// Keeps the order of the records, because the sorting done while loading is part of what the tests
// compare.
std::vector<std::string> describeRegions(const AtlasData& data) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < data.regions.size; i++) out.push_back(describe(*data.regions.items[i]));
    return out;
}

// The page counterpart of the region line. Width and height are floats here and print as
// "64.0x64.0"; " mip" and " pma" appear only when their flags are set.
std::string describe(const AtlasData::Page& p) {
    return p.textureFile->name().toUtf8() + " " + num::toStdString(p.width) + "x" + num::toStdString(p.height) +
           " " + Pixmap::formatName(p.format).toUtf8() + " " + p.minFilter->name().toUtf8() + "/" +
           p.magFilter->name().toUtf8() + (p.useMipMaps ? " mip" : "") + " " + p.uWrap->name().toUtf8() + "/" +
           p.vWrap->name().toUtf8() + (p.pma ? " pma" : "");
}

// A scratch folder for atlas texts and page images.
struct Folder {
    Ref<FileHandle> dir = FileHandle::tempDirectory(u"atlas");
    // Runs also when an ASSERT leaves a test early, so no scratch folder stays behind. File
    // handles into the folder must not be used after this.
    ~Folder() { dir->deleteDirectory(); }
    Ref<FileHandle> write(const char* name, const std::string& text) {
        auto file = dir->child(String::fromUtf8(name));
        file->writeString(String::fromUtf8(text), false);
        return file;
    }
    // Each call writes the same t.atlas, and the folder doubles as the image directory. Page
    // images need not exist: parsing only records their file handles, and loading them is left to
    // TextureAtlas.
    Ref<AtlasData> parse(const std::string& text, bool flip = false) {
        return make<AtlasData>(write("t.atlas", text), dir, flip);
    }
};

}  // namespace

TEST(TextureAtlasData, BothLayoutsOfTheDataFilesGiveTheirRecords) {
    Folder folder;
    auto old = make<AtlasData>(dataFile("old.atlas"), folder.dir, false);
    ASSERT_EQ(old->pages.size, 2);
    EXPECT_EQ(describe(*old->pages.items[0]), "pages.png 0.0x0.0 RGBA8888 Linear/Linear ClampToEdge/ClampToEdge");
    EXPECT_EQ(describe(*old->pages.items[1]),
              "second.png 0.0x0.0 RGB565 MipMapLinearLinear/Nearest mip Repeat/Repeat");
    // Page files are resolved against the image directory passed in, not against the directory the
    // atlas file was read from.
    EXPECT_EQ(old->pages.items[0]->textureFile->parent()->path(), folder.dir->path());
    // Indexed frames first, in index order; the rest keep the file order.
    EXPECT_EQ(describeRegions(*old), (std::vector<std::string>{
                                         "walk@pages.png 40,20 8x16 off 0.0,0.0 orig 8x16 deg 0 idx 0",
                                         "walk@pages.png 40,0 8x16 off 0.0,0.0 orig 8x16 deg 90 rot idx 2",
                                         "hero@pages.png 2,4 30x40 off 1.0,2.0 orig 34x46 deg 0 idx -1",
                                         "button@pages.png 0,48 12x12 off 0.0,0.0 orig 12x12 deg 0 idx -1 "
                                         "split=4,4,4,4 pad=1,2,3,4",
                                         "gem@pages.png 48,48 8x8 off 0.0,0.0 orig 8x8 deg 90 rot idx -1",
                                         "solo@second.png 0,0 4x4 off 0.0,0.0 orig 4x4 deg 0 idx -1",
                                     }));

    // The size of a turned region is that of the upright picture, so walk as 16x8 covers 8x16
    // texels of the page. Only the quarter turn sets the rotate flag; upside, at 180 degrees,
    // keeps it clear.
    auto fresh = make<AtlasData>(dataFile("new.atlas"), folder.dir, false);
    ASSERT_EQ(fresh->pages.size, 1);
    EXPECT_EQ(describe(*fresh->pages.items[0]), "pages.png 64.0x64.0 RGBA8888 Nearest/Nearest Repeat/ClampToEdge pma");
    EXPECT_EQ(describeRegions(*fresh), (std::vector<std::string>{
                                           "hero@pages.png 2,4 30x40 off 1.0,2.0 orig 34x46 deg 0 idx -1",
                                           "walk@pages.png 40,0 16x8 off 0.0,0.0 orig 16x8 deg 90 rot idx -1",
                                           "upside@pages.png 56,0 4x4 off 0.0,0.0 orig 4x4 deg 180 idx -1",
                                           "button@pages.png 0,48 12x12 off 0.0,0.0 orig 12x12 deg 0 idx -1 "
                                           "split=4,4,4,4 pad=1,2,3,4",
                                       }));
}

TEST(TextureAtlasData, LayoutRulesOfTheText) {
    // One atlas text and the region lines expected from it, in the order they have after loading.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> regions;
    };
    // A bare page header. After it, a line without a colon starts a region and a "key: value" line
    // adds to the current one; a blank line ends the page, so the next name is a page again.
    const std::string page = "p.png\n";
    // Two cases need tracing. In the CRLF case "xy: 5" fills only the first slot, and the second
    // still holds the 40 of the size entry before it, so the region lands at 5,40. In the negative
    // case -1 alone means "no index" and sorts last, while -2147483647 is a real index that sorts
    // before 5; their difference does not fit in 32 bits, so an order based on plain subtraction
    // would go wrong. baz is beyond the int range and counts as a non-number, hence 0.
    const Case cases[] = {
        {"the older layout",
         "\np.png\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\nhero\n  rotate: false\n  xy: 2, 4\n"
         "  size: 30, 40\n  orig: 32, 44\n  offset: 1, 2\n  index: -1\n",
         {"hero@p.png 2,4 30x40 off 1.0,2.0 orig 32x44 deg 0 idx -1"}},
        {"rotate forms",
         page + "a\nrotate: true\nb\nrotate: 90\nc\nrotate: 180\nd\nrotate: false\n",
         {"a@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 90 rot idx -1",
          "b@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 90 rot idx -1",
          "c@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 180 idx -1",
          "d@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1"}},
        {"extra values: non-numbers are 0, four values at most",
         page + "a\nfoo: 1, x, 3\nbar: 1, 2, 3, 4, 5\nbaz: 99999999999\n",
         {"a@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1 foo=1,0,3 bar=1,2,3,4 baz=0"}},
        {"frames sorted by index, unindexed last in file order",
         page + "idle\nwalk\nindex: 2\nwalk\nindex: 0\nrun\nwalk\nindex: 1\n",
         {"walk@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx 0", "walk@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx 1",
          "walk@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx 2", "idle@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1",
          "run@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1"}},
        {"negative indexes sort below the rest",
         page + "idle\na\nindex: 5\nb\nindex: -2147483647\n",
         {"b@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -2147483647",
          "a@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx 5", "idle@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1"}},
        {"no index keeps the file order", page + "b\na\n",
         {"b@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1", "a@p.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1"}},
        {"header entries, two pages, CRLF, spaces, short entries reuse old slots",
         "version: 3\r\nscale: 1\r\np.png\r\nsize: 64, 96\r\n  a  \r\n  size :  30 ,  40  \r\nxy: 5\r\n\r\n"
         "q.png\r\nb\r\nbounds: 1, 2, 3, 4\r\n",
         {"a@p.png 5,40 30x40 off 0.0,0.0 orig 30x40 deg 0 idx -1",
          "b@q.png 1,2 3x4 off 0.0,0.0 orig 3x4 deg 0 idx -1"}},
        {"a page without regions and no final line feed", page + "size: 1, 1\n\nq.png\nb", {"b@q.png 0,0 0x0 off 0.0,0.0 orig 0x0 deg 0 idx -1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so no text can pick up files left by the one before it.
        Folder folder;
        EXPECT_EQ(describeRegions(*folder.parse(c.text)), c.regions);
    }

    Folder folder;
    // The flag passed to the loader is stored on every region record; the mirroring itself shows
    // up only once an atlas builds its regions.
    auto flipped = folder.parse(page + "a\nb\n", true);
    EXPECT_TRUE(flipped->regions.items[0]->flip && flipped->regions.items[1]->flip);
    EXPECT_FALSE(folder.parse(page + "a\n")->regions.items[0]->flip);
}

TEST(TextureAtlasData, ReadFailuresNameTheFileAndAddNothing) {
    // The last text contrasts with the "xy: 5" case of the layout test: there an earlier entry had
    // filled the second slot, here nothing has, so the missing number cannot be parsed.
    const char* cases[] = {
        "p.png\na\nxy: 1, z\n",             // a number that does not parse
        "p.png\nformat: RGB999\n",          // no such format
        "p.png\nfilter: Linear, Blurry\n",  // no such filter
        "p.png\na\nxy: 2\n",                // first entry: the missing slot was never filled
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Folder folder;
        auto file = folder.write("bad.atlas", text);
        // Built empty and loaded in a second step, because a constructor that throws would leave
        // no object whose lists could be inspected.
        AtlasData data;
        try {
            data.load(file, folder.dir, false);
            ADD_FAILURE() << "nothing thrown";
        } catch (const RuvRuntimeException& e) {
            // The outer message names only the file; the reason for the failure travels as the
            // cause.
            EXPECT_EQ(e.getMessage().toUtf8(), "Error reading texture atlas file: " + file->path().toUtf8());
            EXPECT_TRUE(e.getCause() != nullptr);
        }
        // The page line was read before each of these failures, so an empty list shows that load
        // does not keep a half-read result.
        EXPECT_EQ(data.pages.size, 0);
        EXPECT_EQ(data.regions.size, 0);
    }
    Folder folder;
    // Only the handle is made and nothing is written, so opening the file is what fails. It is
    // reported with the same message as a parse error, this time out of the constructor.
    auto missing = folder.dir->child(u"missing.atlas");
    EXPECT_EQ(test::runtimeMessageOf([&] { AtlasData(missing, folder.dir, false); }),
              "Error reading texture atlas file: " + missing->path().toUtf8());
}

// Numbers that would overflow int later (regions, sprites, nine-patches) or lie off the
// page are refused when the file is read.
TEST(TextureAtlasData, NumbersAreCheckedAgainstThePage) {
    // The rectangle must satisfy left + width <= 64 and top + height <= 64. 60 + 8 = 68 is
    // refused. A turned 4 x 8 region spans 8 texels across, so it fails at 60 but fits at 56,
    // where it just touches the edge. The rotate line follows the bounds, and size follows xy, so
    // the check has to wait until all entries of a region are read.
    const std::string page = "p.png\nsize: 64, 64\n";
    // Offsets plus packed size must stay within the original size: 2 + 4 = 6 passes, 3 + 4 = 7
    // does not. Two opposite splits may fill the region but not exceed it: 2 + 2 in a width of 4
    // loads, 8 + 8 in 12 does not. For pad, -1 is accepted while -2 is refused, as is a value
    // larger than the region.
    const struct {
        std::string text;
        const char* cause;  // null: loads
    } cases[] = {
        {page + "a\nbounds: 2147483647, 0, 1, 1\n", "Invalid bounds of region a: 2147483647, 0, 1, 1"},
        {page + "a\nbounds: 0, 0, 2147483647, 2147483647\n", "Invalid bounds of region a: 0, 0, 2147483647, 2147483647"},
        {page + "a\nbounds: -1, 0, 4, 4\n", "Invalid bounds of region a: -1, 0, 4, 4"},
        {page + "a\nbounds: 60, 0, 8, 4\n", "Invalid bounds of region a: 60, 0, 8, 4"},
        {page + "a\nxy: 0, 60\nsize: 4, 8\n", "Invalid bounds of region a: 0, 60, 4, 8"},
        // A turned region covers its height across the page.
        {page + "a\nbounds: 60, 0, 4, 8\nrotate: 90\n", "Invalid bounds of region a: 60, 0, 4, 8"},
        {page + "a\nbounds: 56, 0, 4, 8\nrotate: 90\n", nullptr},
        // Without a page size only the int range bounds the rectangle.
        {"p.png\na\nbounds: 2147483647, 0, 1, 1\n", "Invalid bounds of region a: 2147483647, 0, 1, 1"},
        {"p.png\na\nbounds: 1000, 2000, 30, 40\n", nullptr},
        {"p.png\nsize: -1, 64\n", "Invalid page size: -1, 64"},
        {page + "a\nbounds: 0, 0, 4, 4\noffsets: 0, 0, -4, 4\n", "Invalid original size of region a: -4, 4"},
        {page + "a\nbounds: 0, 0, 4, 4\noffsets: 100, 0, 8, 8\n", "Invalid offsets of region a: 100, 0"},
        {page + "a\nbounds: 0, 0, 4, 4\noffsets: 0, -1, 8, 8\n", "Invalid offsets of region a: 0, -1"},
        {page + "a\nxy: 0, 0\nsize: 4, 4\norig: 6, 6\noffset: 2, 3\n", "Invalid offsets of region a: 2, 3"},
        {page + "a\nbounds: 0, 0, 4, 4\noffsets: 2, 2, 6, 6\n", nullptr},
        {page + "a\nbounds: 0, 0, 12, 12\nsplit: -2147483648, 4, 4, 4\n",
         "Invalid split of region a: -2147483648, 4, 4, 4"},
        {page + "a\nbounds: 0, 0, 12, 12\nsplit: 8, 8, 0, 0\n", "Invalid split of region a: 8, 8, 0, 0"},
        {page + "a\nbounds: 0, 0, 12, 6\nsplit: 0, 0, 4, 4\n", "Invalid split of region a: 0, 0, 4, 4"},
        {page + "a\nbounds: 0, 0, 12, 12\npad: -2, 0, 0, 0\n", "Invalid pad of region a: -2, 0, 0, 0"},
        {page + "a\nbounds: 0, 0, 12, 12\npad: 0, 13, 0, 0\n", "Invalid pad of region a: 0, 13, 0, 0"},
        {page + "a\nbounds: 60, 60, 4, 4\nsplit: 2, 2, 0, 4\npad: -1, -1, 4, 0\n", nullptr},
        // Fewer than four values stay for the nine-patch to refuse.
        {page + "a\nbounds: 0, 0, 12, 12\nsplit: 4, 4\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Folder folder;
        auto file = folder.write("t.atlas", c.text);
        AtlasData data;
        // Stays as it is unless an ArgumentError is found, so an unexpected success and a wrong
        // message both show up in the one comparison after the try block.
        std::string cause = "<loaded>";
        try {
            data.load(file, folder.dir, false);
        } catch (const RuvRuntimeException& e) {
            EXPECT_EQ(e.getMessage().toUtf8(), "Error reading texture atlas file: " + file->path().toUtf8());
            try {
                // The cause is an exception pointer, so rethrowing it is the way to reach its type
                // and message. A cause of another type is not caught here and fails the test.
                std::rethrow_exception(e.getCause());
            } catch (const ArgumentError& a) {
                cause = a.getMessage().toUtf8();
            }
        }
        EXPECT_EQ(cause, c.cause ? c.cause : "<loaded>");
        if (c.cause) {
            EXPECT_EQ(data.regions.size, 0);
        }
    }
}

namespace {

// Packed as RGBA8888 with red in the top byte and alpha in the lowest, so all five are fully
// opaque. The same values paint the page images and are later compared with the pixels read back.
constexpr uint32_t RED = 0xff0000ffu, GREEN = 0x00ff00ffu, BLUE = 0x0000ffffu, YELLOW = 0xffff00ffu,
                   CYAN = 0x00ffffffu;

// A running application, a folder with the page images and old.atlas beside them.
class TextureAtlasTest : public ::testing::Test {
public:
    // Runs once for the whole suite. The tests share this GL and these files, so none of them may
    // overwrite old.atlas or the page images; texts parsed by a test go to t.atlas instead.
    static void SetUpTestSuite() {
        gl = new test::TextureGL();
        folder = new Folder();
        // The hero's rectangle: top half red, bottom half green; the turned walk frame:
        // left half yellow, right half cyan; blue elsewhere.
        auto pages = make<Pixmap>(64, 64, Pixmap::Format::RGBA8888);
        pages->setColor(static_cast<int32_t>(BLUE));
        pages->fill();
        // Pixmap rows count down from the top, as region coordinates do: the hero covers rows 4 to
        // 43, red up to row 23 and green from row 24.
        fillRect(*pages, RED, 2, 4, 30, 20);
        fillRect(*pages, GREEN, 2, 24, 30, 20);
        fillRect(*pages, YELLOW, 40, 0, 8, 8);
        fillRect(*pages, CYAN, 48, 0, 8, 8);
        // The file names must match the page names in old.atlas. Both pages carry the same
        // picture.
        graphics::PixmapIO::writePNG(*folder->dir->child(u"pages.png"), *pages);
        graphics::PixmapIO::writePNG(*folder->dir->child(u"second.png"), *pages);
        pages->dispose();
        // The atlas text is copied next to the generated images, because an atlas opened from the
        // file alone looks for its pages in the same folder.
        oldAtlas = folder->write("old.atlas", dataFile("old.atlas")->readString().toUtf8());
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
        oldAtlas = nullptr;
        // GL goes last: textures can only be released while it exists, which is why tests dispose
        // their atlases before they end.
        delete gl;
        gl = nullptr;
    }
    static void fillRect(Pixmap& p, uint32_t rgba, int32_t x, int32_t y, int32_t w, int32_t h) {
        p.setColor(static_cast<int32_t>(rgba));
        p.fillRectangle(x, y, w, h);
    }
    // The pixmap is no longer needed once the texture is made. The 4 x 4 size returns as the
    // original size when the whole texture is added as a region.
    static Ref<Texture> plainTexture() {
        auto pixmap = make<Pixmap>(4, 4, Pixmap::Format::RGBA8888);
        auto t = make<Texture>(pixmap);
        pixmap->dispose();
        return t;
    }

    static test::TextureGL* gl;
    static Folder* folder;
    static Ref<FileHandle> oldAtlas;
};
test::TextureGL* TextureAtlasTest::gl = nullptr;
Folder* TextureAtlasTest::folder = nullptr;
Ref<FileHandle> TextureAtlasTest::oldAtlas;

}  // namespace

TEST_F(TextureAtlasTest, PagesBecomeTexturesAndRegionsCoverTheirRectangles) {
    TextureAtlas atlas(oldAtlas);
    ASSERT_EQ(atlas.getTextures().size, 2);
    auto hero = atlas.findRegion(u"hero");
    ASSERT_TRUE(hero);
    const auto& page = hero->getTexture();
    EXPECT_EQ(page->getMinFilter(), &Texture::TextureFilter::Linear);
    EXPECT_EQ(page->getUWrap(), &Texture::TextureWrap::ClampToEdge);
    // Read back from GL, to show that the page's filter reached the GL texture and not just the
    // fields of the Texture object.
    EXPECT_EQ(gl->texParameter(*page, backend::GL20::GL_TEXTURE_MIN_FILTER), backend::GL20::GL_LINEAR);
    auto solo = atlas.findRegion(u"solo");
    EXPECT_EQ(solo->getTexture()->getMinFilter(), &Texture::TextureFilter::MipMapLinearLinear);
    EXPECT_EQ(solo->getTexture()->getVWrap(), &Texture::TextureWrap::Repeat);

    EXPECT_EQ(hero->getRegionX(), 2);
    EXPECT_EQ(hero->getRegionY(), 4);
    EXPECT_EQ(hero->getRegionWidth(), 30);
    EXPECT_EQ(hero->getRegionHeight(), 40);
    // The right edge is (2 + 30) / 64 and the lower edge (4 + 40) / 64.
    EXPECT_FLOAT_EQ(hero->u2, 32.0f / 64);
    EXPECT_FLOAT_EQ(hero->v2, 44.0f / 64);
    EXPECT_EQ(hero->toString(), String(u"hero"));
    // Packed size is what the page stores; original size is the picture before its empty border
    // was trimmed.
    EXPECT_EQ(hero->packedWidth, 30);
    EXPECT_EQ(hero->originalWidth, 34);

    // Stored turned: the 8 x 16 frame covers 16 x 8 texels of the page.
    auto walk = atlas.findRegion(u"walk", 2);
    EXPECT_EQ(walk->getRegionWidth(), 16);
    EXPECT_EQ(walk->getRegionHeight(), 8);
    EXPECT_EQ(walk->packedWidth, 16);
    // The rotated getters swap the two sides back, giving the size of the frame as it stands
    // upright.
    EXPECT_FLOAT_EQ(walk->getRotatedPackedWidth(), 8);
    EXPECT_FLOAT_EQ(walk->getRotatedPackedHeight(), 16);
    atlas.dispose();
}

TEST_F(TextureAtlasTest, LookupsByNameAndIndex) {
    TextureAtlas atlas(oldAtlas);
    // findRegion hands out the atlas's own region, the same object every time, so a change made to
    // it is seen by later lookups.
    EXPECT_EQ(atlas.findRegion(u"hero").get(), atlas.findRegion(u"hero").get());
    // Without an index the first match wins, and loading has already sorted the frames, so that is
    // index 0.
    EXPECT_EQ(atlas.findRegion(u"walk")->index, 0);
    EXPECT_EQ(atlas.findRegion(u"walk", 2)->index, 2);
    // The index must match exactly: with frames 0 and 2 present, asking for 1 gives a null
    // reference, not a neighbour.
    EXPECT_FALSE(atlas.findRegion(u"walk", 1));
    EXPECT_FALSE(atlas.findRegion(u"nobody"));
    EXPECT_FALSE(atlas.findRegion(u"Hero"));

    auto frames = atlas.findRegions(u"walk");
    ASSERT_EQ(frames.size, 2);
    EXPECT_EQ(frames.items[0]->index, 0);
    EXPECT_EQ(frames.items[1]->index, 2);
    // findRegions makes new region objects on every call, so they can be altered without touching
    // the atlas's own. The entry names are still shared.
    EXPECT_NE(frames.items[0].get(), atlas.findRegion(u"walk").get());
    EXPECT_NE(atlas.findRegions(u"walk").items[0].get(), frames.items[0].get());
    auto button = atlas.findRegions(u"button").items[0];
    EXPECT_TRUE(button->names == atlas.findRegion(u"button")->names);  // shared, not copied
    EXPECT_EQ(join(button->findValue(u"pad")), "1,2,3,4");
    // A missing entry gives null values, whereas an unknown region name gives an empty list.
    EXPECT_TRUE(button->findValue(u"nope").isNull());
    EXPECT_EQ(atlas.findRegions(u"nobody").size, 0);

    // Trimmed: an atlas sprite; untrimmed: a plain sprite; a turned square stands upright.
    EXPECT_TRUE(dynamic_cast<AtlasSprite*>(atlas.createSprite(u"hero").get()));
    // Untrimmed, yet still an atlas sprite: the frame is packed as 16 x 8 but its original is 8 x
    // 16, so the sizes differ. The gem is turned too, but 8 x 8 equals its original size and it
    // becomes a plain sprite.
    EXPECT_TRUE(dynamic_cast<AtlasSprite*>(atlas.createSprite(u"walk", 2).get()));
    auto frame = atlas.createSprite(u"walk", 0);
    EXPECT_FALSE(dynamic_cast<AtlasSprite*>(frame.get()));
    EXPECT_EQ(frame->getWidth(), 8);
    EXPECT_EQ(frame->getHeight(), 16);
    auto gem = atlas.createSprite(u"gem");
    ASSERT_FALSE(dynamic_cast<AtlasSprite*>(gem.get()));
    auto gemRegion = atlas.findRegion(u"gem");
    EXPECT_EQ(gem->getVertices()[Batch::U1], gemRegion->u2);  // bottom-left shows the page's bottom-right
    EXPECT_EQ(gem->getVertices()[Batch::V1], gemRegion->v2);
    EXPECT_FALSE(atlas.createSprite(u"nobody"));
    EXPECT_FALSE(atlas.createSprite(u"walk", 7));
    EXPECT_EQ(atlas.createSprites().size, atlas.getRegions().size);
    EXPECT_EQ(atlas.createSprites(u"walk").size, 2);
    atlas.dispose();
}

TEST_F(TextureAtlasTest, PatchesFromSplitAndPadValues) {
    TextureAtlas atlas(oldAtlas);
    auto patch = atlas.createPatch(u"button");
    ASSERT_TRUE(patch);
    // The splits are 4 on every side of a 12 x 12 region, leaving 12 - 4 - 4 = 4 for the middle.
    EXPECT_EQ(patch->getLeftWidth(), 4);
    EXPECT_EQ(patch->getMiddleWidth(), 4);
    EXPECT_EQ(patch->getTopHeight(), 4);
    // Pad values come in the order left, right, top, bottom; four different numbers would reveal
    // any swap.
    EXPECT_EQ(patch->getPadLeft(), 1);
    EXPECT_EQ(patch->getPadRight(), 2);
    EXPECT_EQ(patch->getPadTop(), 3);
    EXPECT_EQ(patch->getPadBottom(), 4);
    EXPECT_EQ(patch->getTexture().get(), atlas.findRegion(u"button")->getTexture().get());
    // An unknown name gives null, but a region that exists without split values is an error and
    // throws.
    EXPECT_FALSE(atlas.createPatch(u"nobody"));
    try {
        atlas.createPatch(u"hero");
        ADD_FAILURE() << "nothing thrown";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"Region does not have ninepatch splits: hero"));
    }
    atlas.dispose();

    // Too few split numbers; a page texture set beforehand is used unchanged.
    auto data = folder->parse("p.png\nshort\nbounds: 0, 0, 4, 4\nsplit: 1, 1, 1\nnopad\nbounds: 0, 0, 4, 4\n"
                              "split: 1, 1, 1, 1\n");
    auto given = plainTexture();
    data->pages.items[0]->texture = given;
    // No p.png exists in the folder, so the constructor can only succeed by taking the texture
    // already set on the page record.
    TextureAtlas preset(*data);
    EXPECT_EQ(preset.findRegion(u"short")->getTexture().get(), given.get());
    // Three split numbers pass loading; the missing fourth is noticed only when a patch is made
    // from them.
    EXPECT_THROW(preset.createPatch(u"short"), IndexError);
    EXPECT_EQ(preset.createPatch(u"nopad")->getPadLeft(), 1);  // falls back to the left width
    preset.dispose();
    // The atlas takes over a texture it was given: dispose releases it, and a handle of 0 marks it
    // as gone.
    EXPECT_EQ(given->getTextureObjectHandle(), 0);
}

TEST_F(TextureAtlasTest, AtlasSpriteKeepsTheUntrimmedViewOutside) {
    TextureAtlas atlas(oldAtlas);
    auto hero = atlas.findRegion(u"hero");  // 30 x 40 packed at offset (1, 2) in 34 x 46
    // The sprite works on its own copy of the region, which is why later changes of its offsets do
    // not reach hero.
    AtlasSprite sprite(*hero);
    // Position and size are reported for the untrimmed picture, while the vertices cover only the
    // packed part: from (1, 2) to (1 + 30, 2 + 40).
    EXPECT_EQ(sprite.getX(), 0);
    EXPECT_EQ(sprite.getY(), 0);
    EXPECT_EQ(sprite.getWidth(), 34);
    EXPECT_EQ(sprite.getHeight(), 46);
    EXPECT_EQ(sprite.getOriginX(), 17);
    EXPECT_EQ(sprite.getOriginY(), 23);
    EXPECT_EQ(sprite.toString(), String(u"hero"));
    auto quad = sprite.getVertices();
    EXPECT_EQ(quad[Batch::X1], 1);
    EXPECT_EQ(quad[Batch::Y1], 2);
    EXPECT_EQ(quad[Batch::X3], 31);
    EXPECT_EQ(quad[Batch::Y3], 42);

    sprite.setPosition(10, 20);
    EXPECT_EQ(sprite.getX(), 10);
    EXPECT_EQ(sprite.getVertices()[Batch::X1], 11);
    // Twice the size: the offsets scale with it; the atlas's region is untouched.
    sprite.setSize(68, 92);
    EXPECT_EQ(sprite.getWidth(), 68);
    EXPECT_EQ(sprite.getWidthRatio(), 2);
    EXPECT_EQ(sprite.region->offsetX, 2);
    EXPECT_EQ(sprite.getVertices()[Batch::X1], 12);
    // y 20 plus the offset 2 x 2 gives 24, and the packed height 40 doubles to 80.
    EXPECT_EQ(sprite.getVertices()[Batch::Y3], 24 + 80);
    EXPECT_EQ(hero->offsetX, 1);
    sprite.setOriginCenter();
    EXPECT_EQ(sprite.getOriginX(), 30);  // half the packed width, counted from the untrimmed edge

    // Flipped across: the whitespace moves to the other side (34 - 1 - 30 = 3, scaled 6).
    sprite.setOrigin(5, 6);
    sprite.flip(true, false);
    // originalOffsetX stays in unscaled units, while region->offsetX is multiplied by the width
    // ratio of 2.
    EXPECT_EQ(sprite.originalOffsetX, 3);
    EXPECT_EQ(sprite.region->offsetX, 6);
    EXPECT_EQ(sprite.getX(), 10);
    // Only the packed quad moves, to 10 + 6; the reported position and the origin set just before
    // the flip stay put.
    EXPECT_EQ(sprite.getVertices()[Batch::X1], 16);
    EXPECT_EQ(sprite.getOriginX(), 5);
    EXPECT_EQ(sprite.getOriginY(), 6);
    EXPECT_TRUE(sprite.isFlipX());
    EXPECT_FALSE(hero->isFlipX());

    // A copy shares the region copy.
    AtlasSprite copy(sprite);
    // Both sprites read their offsets from this one object, so resizing or flipping either of them
    // later also changes the offsets the other one sees.
    EXPECT_EQ(copy.getAtlasRegion().get(), sprite.getAtlasRegion().get());
    EXPECT_EQ(copy.getX(), 10);
    EXPECT_EQ(copy.getWidth(), 68);

    // A quarter turn clockwise at full size: (1, 2) becomes (2, 46 - 1 - 30).
    AtlasSprite turned(*hero);
    turned.rotate90(true);
    EXPECT_EQ(turned.region->offsetX, 2);
    EXPECT_EQ(turned.region->offsetY, 15);
    // The turn changes the offsets but leaves the reported position and origin where they were.
    EXPECT_EQ(turned.getX(), 0);
    EXPECT_EQ(turned.getOriginX(), 17);
    atlas.dispose();
}

TEST_F(TextureAtlasTest, FlippedLoadMirrorsRegionsVertically) {
    TextureAtlas atlas(oldAtlas, true);
    auto hero = atlas.findRegion(u"hero");
    EXPECT_TRUE(hero->isFlipY());
    EXPECT_FALSE(hero->isFlipX());
    // The original leaves 2 empty rows below the packed part and 46 - 2 - 40 = 4 above it;
    // mirroring swaps them, so the offset becomes 4. The horizontal offset is not affected.
    EXPECT_EQ(hero->offsetY, 46 - 2 - 40);
    EXPECT_EQ(hero->offsetX, 1);
    atlas.dispose();
}

TEST_F(TextureAtlasTest, DisposeReleasesEveryOwnedTexture) {
    TextureAtlas loaded(oldAtlas);
    // Own references keep the Texture objects alive after dispose has emptied the atlas's set, so
    // their handles can still be read.
    std::vector<Ref<Texture>> pages;
    for (auto t : loaded.getTextures().iterator()) pages.push_back(t);
    loaded.dispose();
    for (auto& t : pages) EXPECT_EQ(t->getTextureObjectHandle(), 0);
    EXPECT_EQ(loaded.getTextures().size, 0);
    // Regions outlive dispose, but the textures they point to are released, so they must not be
    // drawn any more.
    EXPECT_EQ(loaded.getRegions().size, 6);

    TextureAtlas built;
    auto a = plainTexture(), b = plainTexture();
    // Adding a region also hands its texture to the atlas, so dispose below releases a and b as
    // well.
    auto first = built.addRegion(u"a", a, 1, 1, 2, 2);
    auto second = built.addRegion(u"b", TextureRegion(b));
    EXPECT_EQ(first->packedWidth, 2);
    EXPECT_EQ(second->originalWidth, 4);
    EXPECT_EQ(second->index, -1);
    EXPECT_EQ(built.findRegion(u"b").get(), second.get());
    // No texture: refused before the atlas takes anything.
    EXPECT_THROW(built.addRegion(u"c", Ref<Texture>(), 0, 0, 1, 1), NullPointerError);
    // Still two of each: the refused call left neither a null texture nor a region behind.
    EXPECT_EQ(built.getTextures().size, 2);
    EXPECT_EQ(built.getRegions().size, 2);
    built.dispose();
    EXPECT_EQ(a->getTextureObjectHandle(), 0);
    EXPECT_EQ(b->getTextureObjectHandle(), 0);
}

TEST_F(TextureAtlasTest, AFailedPageLoadReleasesThePagesItMade) {
    // The first page can be loaded and the second has no image, so the constructor fails with one
    // texture already made.
    auto data = folder->parse("pages.png\na\nbounds: 0, 0, 4, 4\n\nmissing.png\nb\nbounds: 0, 0, 4, 4\n");
    // Taken as a baseline, so the check compares against what was alive before rather than
    // assuming zero.
    const int32_t managed = Texture::getNumManagedTextures();
    EXPECT_THROW(TextureAtlas atlas(*data), RuvRuntimeException);
    // The page record must not keep the released texture, or a later atlas built from the same
    // data would take it as one set beforehand.
    EXPECT_FALSE(data->pages.items[0]->texture);
    EXPECT_EQ(Texture::getNumManagedTextures(), managed);
}

TEST_F(TextureAtlasTest, SpritesDrawTheirPackedTexelsInPlace) {
    TextureAtlas atlas(oldAtlas);
    // Nearest sampling gives each pixel exactly one texel; the page's Linear filter could blend
    // neighbouring colours at the edges.
    for (auto t : atlas.getTextures().iterator()) t->setFilter(&Texture::TextureFilter::Nearest, &Texture::TextureFilter::Nearest);
    SpriteBatch batch;
    math::Matrix4 projection;
    // One unit equals one pixel, with the origin at the bottom left, so sprite coordinates can be
    // used directly to pick pixels.
    projection.setToOrtho2D(0, 0, static_cast<float>(gl->width()), static_cast<float>(gl->height()));
    batch.setProjectionMatrix(projection);
    gl->gl().glClearColor(0, 0, 0, 1);
    gl->gl().glClear(backend::GL20::GL_COLOR_BUFFER_BIT);

    auto hero = atlas.createSprite(u"hero");  // covers (1, 2) to (31, 42): red above green
    auto walk = atlas.createSprite(u"walk", 2);  // upright 8 x 16 at (60, 0)
    walk->setPosition(60, 0);
    batch.begin();
    hero->draw(batch);
    walk->draw(batch);
    // Drawing is batched, so end has to send the quads to GL before any pixel is read.
    batch.end();

    // Red is the upper half of the hero, rows 22 to 41, and green the lower, rows 2 to 21.
    EXPECT_EQ(test::hex(gl->pixel(10, 35)), test::hex(RED));
    EXPECT_EQ(test::hex(gl->pixel(10, 8)), test::hex(GREEN));
    EXPECT_EQ(test::hex(gl->pixel(0, 20)), test::hex(0x000000ffu));   // trimmed whitespace left
    // The quad ends at x = 31, so pixel 31 is the first one outside it.
    EXPECT_EQ(test::hex(gl->pixel(31, 20)), test::hex(0x000000ffu));  // and right
    // Standing upright, the frame shows the yellow left half of its page rectangle on top (rows 8
    // to 15) and the cyan right half below.
    EXPECT_EQ(test::hex(gl->pixel(64, 12)), test::hex(YELLOW));
    EXPECT_EQ(test::hex(gl->pixel(64, 4)), test::hex(CYAN));
    // The first column right of the 8-wide frame, and next the first row above its 16. Drawn
    // without the turn, 16 wide and 8 high, the frame would colour this column.
    EXPECT_EQ(test::hex(gl->pixel(68, 8)), test::hex(0x000000ffu));
    EXPECT_EQ(test::hex(gl->pixel(64, 16)), test::hex(0x000000ffu));
    atlas.dispose();
}

}  // namespace test_texture_atlas
