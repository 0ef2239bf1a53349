// Bitmap font files: the .fnt lines and their failures, the metrics derived from the
// glyphs, kerning, the glyph table, x advances of runs, wrap points, scaling and the
// texture coordinates a page region gives (plain and atlas-trimmed).
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace test_bitmap_font_data {

using namespace ruv;
using namespace ruv::g2d;
using backend::FileHandle;

namespace {

Ref<FileHandle> dataFile(const char* name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    std::string path = std::string(root ? root : ".") + "/tests/data/g2d/fonts/" + name;
    return make<FileHandle>(String(path));
}

class FontFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = FileHandle::tempDirectory(u"fontdata"); }
    void TearDown() override { dir->deleteDirectory(); }
    Ref<FileHandle> write(const String& name, const char* text) {
        Ref<FileHandle> file = dir->child(name);
        file->writeString(String(text), false);
        return file;
    }
    Ref<FileHandle> dir;
};

constexpr const char* kHead =
    "info face=\"T\" size=8 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"t.png\"\n";
constexpr const char* kGlyphA = "char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\n";

// The message of the failure that `load` wrapped, with the wrapper checked.
String causeOfLoad(const Ref<FileHandle>& file) {
    auto data = make<BitmapFontData>();
    try {
        data->load(file, false);
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), String(u"Error loading font file: ") + file->path());
        if (!e.getCause()) return String(u"<no cause>");
        try {
            std::rethrow_exception(e.getCause());
        } catch (const NumberFormatError&) {
            return String(u"<number>");
        } catch (const Throwable& cause) {
            return cause.getMessage();
        }
    }
    return String(u"<loaded>");
}

}  // namespace

TEST(BitmapFontDataLoad, ReadsTheFileAndDerivesTheMetrics) {
    Ref<FileHandle> file = dataFile("tiny.fnt");
    auto data = make<BitmapFontData>(file, false);
    EXPECT_EQ(data->name, String(u"tiny"));
    EXPECT_EQ(data->toString(), String(u"tiny"));
    EXPECT_EQ(data->getFontFile(), file);
    ASSERT_EQ(data->imagePaths.length(), 1);
    EXPECT_EQ(data->getImagePath(0), file->parent()->child(u"tiny.png")->path());
    EXPECT_THROW(data->getImagePath(1), IndexError);

    // padding=top,right,bottom,left
    EXPECT_EQ(data->padTop, 1);
    EXPECT_EQ(data->padRight, 3);
    EXPECT_EQ(data->padBottom, 2);
    EXPECT_EQ(data->padLeft, 2);
    EXPECT_EQ(data->lineHeight, 14);
    // x: base 11 + yoffset -(9 + 6) = -4, plus padBottom 2.
    EXPECT_EQ(data->descent, -2);
    // 'x' height 9 and 'A' height 12, less the vertical padding 3.
    EXPECT_EQ(data->xHeight, 6);
    EXPECT_EQ(data->capHeight, 9);
    EXPECT_EQ(data->ascent, 2);
    EXPECT_EQ(data->down, -14);
    EXPECT_EQ(data->spaceXadvance, 10);

    struct Row {
        char16_t ch;
        int32_t srcX, srcY, width, height, xoffset, yoffset, xadvance;
    } rows[] = {
        {u'A', 0, 0, 9, 12, -1, -13, 8},
        {u'V', 10, 0, 9, 12, -1, -13, 8},
        {u'l', 20, 0, 5, 13, 0, -13, 10},
        {u'x', 26, 16, 8, 9, -1, -15, 7},
        {u'\u00A0', 0, 0, 0, 0, 0, 0, 4},
        // No space in the file: 'l''s advance, padLeft + advance + padRight wide.
        {u' ', 0, 0, 15, 0, -2, 0, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.ch));
        Glyph* g = data->getGlyph(r.ch);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->id, r.ch);
        EXPECT_EQ(g->toString(), String(r.ch));
        EXPECT_EQ(g->srcX, r.srcX);
        EXPECT_EQ(g->srcY, r.srcY);
        EXPECT_EQ(g->width, r.width);
        EXPECT_EQ(g->height, r.height);
        EXPECT_EQ(g->xoffset, r.xoffset);
        EXPECT_EQ(g->yoffset, r.yoffset);
        EXPECT_EQ(g->xadvance, r.xadvance);
        EXPECT_EQ(g->page, 0);
    }

    // Kerning: -2 as written, 200 wrapped to a signed byte, a pair without a first glyph dropped.
    Glyph* a = data->getGlyph(u'A');
    Glyph* v = data->getGlyph(u'V');
    EXPECT_EQ(a->getKerning(u'V'), -2);
    EXPECT_EQ(v->getKerning(u'A'), -56);
    EXPECT_EQ(a->getKerning(u'A'), 0);
    EXPECT_EQ(data->getGlyph(u'x')->kerning, nullptr);
    EXPECT_EQ(data->getGlyph(999), nullptr);

    // id 0 is the missing glyph: every character "has" a glyph, none is returned for it.
    ASSERT_NE(data->missingGlyph, nullptr);
    EXPECT_EQ(data->missingGlyph->width, 5);
    EXPECT_TRUE(data->hasGlyph(u'Q'));
    EXPECT_EQ(data->getGlyph(u'Q'), nullptr);
    // The glyph above 65535 left nothing behind; the space (no height) is not "first".
    EXPECT_EQ(data->getFirstGlyph(), a);
    // Only the pages in use exist.
    int pages = 0;
    for (const auto& page : data->glyphs) pages += page ? 1 : 0;
    EXPECT_EQ(pages, 1);

    EXPECT_THROW(data->load(file, false), StateError);
}

TEST(BitmapFontDataLoad, FlippedFontKeepsOffsetsAndTurnsTheSigns) {
    auto up = make<BitmapFontData>(dataFile("tiny.fnt"), false);
    auto flipped = make<BitmapFontData>(dataFile("tiny.fnt"), true);
    EXPECT_TRUE(flipped->flipped);
    EXPECT_EQ(flipped->getGlyph(u'A')->yoffset, 1);
    EXPECT_EQ(flipped->getGlyph(u'x')->yoffset, 6);
    EXPECT_EQ(flipped->ascent, -up->ascent);
    EXPECT_EQ(flipped->down, 14);
    // Every glyph bottom lies below the base line: descent stays 0, plus padBottom.
    EXPECT_EQ(flipped->descent, 2);
}

TEST_F(FontFiles, FailuresNameTheFileAndCarryTheCause) {
    const std::string head = kHead;
    struct Case {
        const char* name;
        std::string text;
        const char16_t* cause;
    } cases[] = {
        {"empty", "", u"File is empty."},
        {"three_pads", "info padding=1,2,3 spacing=0\n", u"Invalid padding."},
        {"five_pads", "info padding=1,2,3,4,5 spacing=0\n", u"<number>"},
        {"no_blank_after_padding", "info padding=1,2,3,4\n", nullptr},
        {"no_common", "info padding=0,0,0,0 x\n", u"Missing common header."},
        {"short_common", "info padding=0,0,0,0 x\ncommon lineHeight=10\n", u"Invalid common header."},
        {"no_line_height", "info padding=0,0,0,0 x\ncommon lh=10 base=8\n", u"Missing: lineHeight"},
        // Found by position, not by name.
        {"base_second", "info padding=0,0,0,0 x\ncommon base=8 lineHeight=10\n", u"Missing: lineHeight"},
        {"no_base", "info padding=0,0,0,0 x\ncommon lineHeight=10 bse=8\n", u"Missing: base"},
        {"bad_line_height", "info padding=0,0,0,0 x\ncommon lineHeight=ten base=8\n", u"<number>"},
        {"few_pages", "info padding=0,0,0,0 x\ncommon lineHeight=10 base=8 w=1 h=1 pages=2\npage id=0 file=\"a.png\"\n",
         u"Missing additional page definitions."},
        // A page count far beyond the lines there: refused as missing pages, not allocated.
        {"huge_page_count",
         "info padding=0,0,0,0 x\ncommon lineHeight=10 base=8 w=1 h=1 pages=2147483647\npage id=0 file=\"a.png\"\n",
         u"Missing additional page definitions."},
        {"page_one_first", "info padding=0,0,0,0 x\ncommon lineHeight=10 base=8\npage id=1 file=\"a.png\"\n",
         u"Page IDs must be indices starting at 0: 1"},
        {"page_id_too_big", "info padding=0,0,0,0 x\ncommon lineHeight=10 base=8\npage id=99999999999 file=\"a.png\"\n",
         u"Invalid page id: 99999999999"},
        {"empty_file_name", "info padding=0,0,0,0 x\ncommon lineHeight=10 base=8\npage id=0 file=\"\"\n",
         u"Missing: file"},
        {"no_file", "info padding=0,0,0,0 x\ncommon lineHeight=10 base=8\npage id=0\n", u"Missing: file"},
        {"bad_glyph_number", head + "char id=65 x=zz y=0 width=4 height=6 xoffset=0 yoffset=2 xadvance=5\n",
         u"<number>"},
        {"short_glyph_line", head + "char id=65 x=0 y=0\n", nullptr},
        {"bad_kerning", head + kGlyphA + "kernings count=1\nkerning first=65 second=B amount=1\n", u"<number>"},
        {"no_glyphs", head, u"No glyphs found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const String cause = causeOfLoad(write(String(c.name) + u".fnt", c.text.c_str()));
        EXPECT_NE(cause, String(u"<loaded>"));
        if (c.cause) {
            EXPECT_EQ(cause, String(c.cause));
        }
    }
}

TEST_F(FontFiles, FailedLoadCountsAsLoadedOncePagesWereSeen) {
    auto data = make<BitmapFontData>();
    Ref<FileHandle> file = write(u"bad.fnt", (std::string(kHead) + "char id=65 x=q\n").c_str());
    EXPECT_THROW(data->load(file, false), RuvRuntimeException);
    ASSERT_EQ(data->imagePaths.length(), 1);
    // The glyph was stored before its line failed.
    EXPECT_NE(data->getGlyph(u'A'), nullptr);
    EXPECT_THROW(data->load(write(u"good.fnt", (std::string(kHead) + kGlyphA).c_str()), false), StateError);
}

TEST_F(FontFiles, TolerantLines) {
    // Page line without id; unquoted name with text after it; page count that is no
    // number; glyph page that is no number; CR LF line ends; a glyph id above 65535.
    const char* text =
        "info face=\"T\" padding=0,0,0,0 spacing=1,1\r\n"
        "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=many packed=0\r\n"
        "page file=pic one.png extra\r\n"
        "chars count=3\r\n"
        "char id=65 x=1 y=2 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=seven chnl=0\r\n"
        "char id=66 x=1 y=2 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\r\n"
        "char id=65601 x=1 y=2 width=40 height=60 xoffset=0 yoffset=90 xadvance=5 page=0\r\n";
    Ref<FileHandle> file = write(u"tolerant.fnt", text);
    auto data = make<BitmapFontData>(file, false);
    ASSERT_EQ(data->getImagePaths().length(), 1);
    EXPECT_EQ(data->imagePaths[0], file->parent()->child(u"pic one.png extra")->path());
    EXPECT_EQ(data->getGlyph(u'A')->page, 0);
    EXPECT_EQ(data->getGlyph(u'A')->srcY, 2);
    EXPECT_NE(data->getGlyph(u'B'), nullptr);
    // 65601 would have wrapped onto 'A' (65601 & 65535 = 65); its deep descent is not kept.
    EXPECT_EQ(data->getGlyph(u'A')->width, 4);
    EXPECT_EQ(data->descent, 0);
}

TEST_F(FontFiles, MetricsLineAppliesOnlyAfterKernings) {
    const std::string head = std::string(kHead) + kGlyphA;
    const char* metrics = "metrics ascent=1.5 descent=-2.5 down=-11 capHeight=7 lineHeight=12 spaceXAdvance=3 xHeight=4\n";
    auto ignored = make<BitmapFontData>(write(u"m1.fnt", (head + metrics).c_str()), false);
    EXPECT_EQ(ignored->capHeight, 6);
    EXPECT_EQ(ignored->down, -10);
    EXPECT_EQ(ignored->ascent, 2);

    auto applied = make<BitmapFontData>(
        write(u"m2.fnt", (head + "kernings count=1\nkerning first=65 second=65 amount=-1\n" + metrics).c_str()), false);
    EXPECT_EQ(applied->ascent, 1.5f);
    EXPECT_EQ(applied->descent, -2.5f);
    EXPECT_EQ(applied->down, -11);
    EXPECT_EQ(applied->capHeight, 7);
    EXPECT_EQ(applied->lineHeight, 12);
    EXPECT_EQ(applied->spaceXadvance, 3);
    EXPECT_EQ(applied->xHeight, 4);
    EXPECT_EQ(applied->getGlyph(u'A')->getKerning(u'A'), -1);
}

TEST_F(FontFiles, NoCapitalsTakesTheTallestGlyph) {
    const std::string text = std::string(kHead) +
                             "char id=97 x=0 y=0 width=4 height=6 xoffset=0 yoffset=2 xadvance=5\n"
                             "char id=98 x=0 y=0 width=4 height=9 xoffset=0 yoffset=2 xadvance=5\n"
                             "char id=99 x=0 y=0 width=0 height=20 xoffset=0 yoffset=2 xadvance=5\n";
    auto data = make<BitmapFontData>(write(u"lower.fnt", text.c_str()), false);
    EXPECT_EQ(data->capHeight, 9);  // 'c' has no width
    EXPECT_EQ(data->xHeight, 6);    // 'a' is the first of the x characters present
    EXPECT_EQ(data->spaceXadvance, 5);  // no 'l': the first glyph's advance
}

TEST(BitmapFontDataGlyphs, KerningWrapsAndChecksTheCharacter) {
    Glyph g;
    struct Case {
        int32_t ch, value, stored;
    } cases[] = {{65, 3, 3}, {66, 127, 127}, {67, 128, -128}, {68, 200, -56}, {69, -129, 127}, {0xFFFF, -5, -5}};
    for (const Case& c : cases) {
        g.setKerning(c.ch, c.value);
        EXPECT_EQ(g.getKerning(static_cast<char16_t>(c.ch)), c.stored) << c.ch;
    }
    EXPECT_EQ(g.getKerning(u'Z'), 0);
    EXPECT_THROW(g.setKerning(0x10000, 1), IndexError);
    EXPECT_THROW(g.setKerning(-1, 1), IndexError);

    BitmapFontData data;
    EXPECT_THROW(data.setGlyph(0x10000, make<Glyph>()), IndexError);
    EXPECT_THROW(data.getFirstGlyph(), RuvRuntimeException);
    EXPECT_FALSE(data.hasGlyph(u'a'));
    data.setGlyph(0xFFFF, make<Glyph>());
    EXPECT_TRUE(data.hasGlyph(0xFFFF));
}

namespace {

// Glyphs a-z: width 4, advance 5; ' ' advance 5; '-' a break character candidate.
Ref<BitmapFontData> simpleData() {
    auto data = make<BitmapFontData>();
    for (char16_t c = u'!'; c <= u'~'; c++) {
        auto g = make<Glyph>();
        g->id = c;
        g->width = 4;
        g->height = 6;
        g->xadvance = 5;
        data->setGlyph(c, g);
    }
    auto space = make<Glyph>();
    space->id = u' ';
    space->xadvance = 5;
    data->setGlyph(u' ', space);
    return data;
}

std::vector<float> advances(const GlyphRun& run) {
    return std::vector<float>(run.xAdvances.items.data(), run.xAdvances.items.data() + run.xAdvances.size);
}

}  // namespace

TEST(BitmapFontDataGlyphs, XAdvancesOfRuns) {
    auto data = simpleData();
    data->padLeft = 1;
    data->padRight = 2;
    data->getGlyph(u'b')->xoffset = -1;
    data->getGlyph(u'a')->setKerning(u'b', -2);
    data->getGlyph(u'c')->fixedWidth = true;
    struct Case {
        const char16_t* text;
        const char16_t* previous;  // glyph passed in as the last one, or null
        std::vector<float> expected;
        int32_t glyphs;
    } cases[] = {
        // line start: -xoffset - padLeft; steps with kerning; last: width + xoffset - padRight
        {u"ab", nullptr, {-1, 3, 1}, 2},
        {u"ba", nullptr, {0, 5, 2}, 2},
        // fixed width: no offset at the line start, its advance at the line end
        {u"c", nullptr, {0, 5}, 1},
        {u"ac", nullptr, {-1, 5, 5}, 2},
        // carriage returns are skipped; a lone one still closes the glyph passed in
        {u"a\rb", nullptr, {-1, 3, 1}, 2},
        {u"\r", u"a", {2}, 0},
        {u"b", u"a", {3, 1}, 1},
        // no glyph and no missing glyph: left out
        {u"a\u00E9a", nullptr, {-1, 5, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        GlyphRun run;
        Glyph* previous = c.previous ? data->getGlyph(c.previous[0]) : nullptr;
        data->getGlyphs(run, c.text, 0, static_cast<int32_t>(std::u16string_view(c.text).size()), previous);
        EXPECT_EQ(run.glyphs.size, c.glyphs);
        EXPECT_EQ(advances(run), c.expected);
    }
    GlyphRun run;
    EXPECT_THROW(data->getGlyphs(run, u"ab", 1, 3, nullptr), IndexError);
    data->getGlyphs(run, u"ab", 1, 1, nullptr);
    EXPECT_EQ(run.xAdvances.size, 0);
}

TEST(BitmapFontDataGlyphs, EscapedBracketsAndMissingGlyph) {
    auto data = simpleData();
    GlyphRun run;
    data->getGlyphs(run, u"a[[b", 0, 4, nullptr);
    EXPECT_EQ(run.glyphs.size, 4);  // markup off: both brackets
    run.reset();
    data->markupEnabled = true;
    data->getGlyphs(run, u"a[[b", 0, 4, nullptr);
    ASSERT_EQ(run.glyphs.size, 3);
    EXPECT_EQ(run.glyphs.get(1)->id, u'[');

    // Czech thousands: "1 234" groups with a no-break space; without a glyph for it the
    // digits close up, with a missing glyph it keeps its place.
    const char16_t* thousands = u"1\u00A0234";
    run.reset();
    data->getGlyphs(run, thousands, 0, 5, nullptr);
    EXPECT_EQ(run.glyphs.size, 4);
    auto missing = make<Glyph>();
    missing->width = 3;
    missing->xadvance = 6;
    data->missingGlyph = missing;
    run.reset();
    data->getGlyphs(run, thousands, 0, 5, nullptr);
    ASSERT_EQ(run.glyphs.size, 5);
    EXPECT_EQ(run.glyphs.get(1), missing);
    EXPECT_EQ(advances(run), (std::vector<float>{0, 5, 6, 5, 5, 4}));
}

TEST(BitmapFontDataGlyphs, WrapIndex) {
    auto data = simpleData();
    data->breakChars = u"-";
    auto noBreakSpace = make<Glyph>();
    noBreakSpace->id = 0xA0;
    noBreakSpace->xadvance = 5;
    data->setGlyph(0xA0, noBreakSpace);
    struct Case {
        const char16_t* text;
        int32_t start;
        int32_t expected;
    } cases[] = {
        {u"ab cd", 4, 3},   // 'c' overflows: the next line starts after the space
        {u"ab cd", 3, 2},   // the space itself overflows
        {u"ab-cd", 4, 3},   // after the hyphen
        {u"abc-d", 4, 0},   // an overflowing hyphen is no break point
        {u"a-bc-d", 5, 2},  // ... but an earlier one is
        {u"abcd", 3, 0},    // no break point
        {u" abc", 3, 0},    // glyph 0 is never tested
        {u"a\u00A0bc", 3, 0},  // the no-break space is no whitespace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        GlyphRun run;
        data->getGlyphs(run, c.text, 0, static_cast<int32_t>(std::u16string_view(c.text).size()), nullptr);
        EXPECT_EQ(data->getWrapIndex(run.glyphs, c.start), c.expected);
    }
    EXPECT_TRUE(data->isWhitespace(u'\t'));
    EXPECT_FALSE(data->isWhitespace(u'\u00A0'));
    EXPECT_FALSE(data->isWhitespace(u'\f'));
    EXPECT_TRUE(data->isBreakChar(u'-'));
    EXPECT_FALSE(data->isBreakChar(u' '));
}

TEST(BitmapFontDataScale, RescalesMetricsOnly) {
    auto data = make<BitmapFontData>(dataFile("tiny.fnt"), false);
    const float line = data->lineHeight, space = data->spaceXadvance, pad = data->padLeft, cursor = 3;
    data->cursorX = cursor;
    data->setScale(2);
    data->setScale(2);
    EXPECT_EQ(data->lineHeight, 2 * line);
    data->setScale(1);
    data->scale(1);
    EXPECT_EQ(data->scaleX, 2);
    EXPECT_EQ(data->lineHeight, 2 * line);
    EXPECT_EQ(data->down, -2 * line);
    EXPECT_EQ(data->spaceXadvance, 2 * space);
    EXPECT_EQ(data->padLeft, 2 * pad);
    EXPECT_EQ(data->cursorX, cursor);
    EXPECT_EQ(data->getGlyph(u'A')->xadvance, 8);

    data->setScale(3, 0.5f);
    EXPECT_EQ(data->spaceXadvance, 3 * space);
    EXPECT_EQ(data->lineHeight, 0.5f * line);
    try {
        data->setScale(0, 1);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"scaleX cannot be 0."));
    }
    try {
        data->setScale(1, 0);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"scaleY cannot be 0."));
    }
    EXPECT_EQ(data->scaleX, 3);
    EXPECT_EQ(data->lineHeight, 0.5f * line);

    data->setLineHeight(20);
    EXPECT_EQ(data->lineHeight, 10);
    EXPECT_EQ(data->down, -10);
}

TEST(GlyphRegions, CoordinatesFromThePageRegion) {
    test::TextureGL gl;
    auto texture = make<graphics::Texture>(64, 32, graphics::Pixmap::Format::RGBA8888);
    // The page in the right half of the texture.
    TextureRegion page(texture, 32, 0, 32, 32);
    Glyph g;
    g.srcX = 8;
    g.srcY = 4;
    g.width = 4;
    g.height = 8;
    BitmapFontData up;
    up.setGlyphRegion(g, page);
    EXPECT_FLOAT_EQ(g.u, 40.0f / 64);
    EXPECT_FLOAT_EQ(g.u2, 44.0f / 64);
    EXPECT_FLOAT_EQ(g.v, 12.0f / 32);  // bottom edge
    EXPECT_FLOAT_EQ(g.v2, 4.0f / 32);
    BitmapFontData down;
    down.flipped = true;
    down.setGlyphRegion(g, page);
    EXPECT_FLOAT_EQ(g.v, 4.0f / 32);
    EXPECT_FLOAT_EQ(g.v2, 12.0f / 32);

    // An atlas region whose packer stripped 2 texels left and 3 below (of an original
    // 20 x 20 packed to 16 x 14): offsetY seen from the top is 20 - 14 - 3 = 3.
    TextureAtlas::AtlasRegion trimmed(texture, 0, 0, 16, 14);
    trimmed.offsetX = 2;
    trimmed.offsetY = 3;
    trimmed.originalWidth = 20;
    trimmed.originalHeight = 20;
    trimmed.packedWidth = 16;
    trimmed.packedHeight = 14;
    struct Case {
        int32_t srcX, srcY, width, height, xoffset, yoffset;
        int32_t width2, height2, xoffset2, yoffset2;
        float x, x2, y, y2;
    } cases[] = {
        // inside: only moved
        {4, 5, 4, 4, 0, 0, 4, 4, 0, 0, 2, 6, 2, 6},
        // over the stripped left edge: cut, offset moved right
        {1, 5, 4, 4, 0, 0, 3, 4, 1, 0, 0, 3, 2, 6},
        // past the right edge (16): cut
        {16, 5, 4, 4, 0, 0, 2, 4, 0, 0, 14, 16, 2, 6},
        // over the top: cut; past the bottom (14): cut, y offset moved
        {4, 1, 4, 4, 0, 0, 4, 2, 0, 0, 2, 6, 0, 2},
        {4, 14, 4, 4, 0, 0, 4, 3, 0, 1, 2, 6, 11, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.srcX * 100 + c.srcY);
        Glyph t;
        t.srcX = c.srcX;
        t.srcY = c.srcY;
        t.width = c.width;
        t.height = c.height;
        t.xoffset = c.xoffset;
        t.yoffset = c.yoffset;
        up.setGlyphRegion(t, trimmed);
        EXPECT_EQ(t.width, c.width2);
        EXPECT_EQ(t.height, c.height2);
        EXPECT_EQ(t.xoffset, c.xoffset2);
        EXPECT_EQ(t.yoffset, c.yoffset2);
        EXPECT_FLOAT_EQ(t.u, c.x / 64);
        EXPECT_FLOAT_EQ(t.u2, c.x2 / 64);
        EXPECT_FLOAT_EQ(t.v2, c.y / 32);
        EXPECT_FLOAT_EQ(t.v, c.y2 / 32);
    }
    texture->dispose();
}

}  // namespace test_bitmap_font_data
