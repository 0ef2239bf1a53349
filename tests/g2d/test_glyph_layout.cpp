// Glyph layout against hand-computed tables: line feeds, wrapping at whitespace and
// break characters, truncation with a marker, alignment, colour markup and the colour
// pairs that wrapping and truncation keep in step, pooling without allocation.
//
// The font: printable ASCII glyphs 4 wide with advance 5 ('.' 2 wide, advance 3), a
// space of advance 5 and no width, no padding, cap height 6, line step -10. A run
// "ab" is then 0 + 5 + 4 = 9 wide.
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Colors.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_texture_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_glyph_layout {

using namespace ruv;
using namespace ruv::g2d;
using graphics::Color;

namespace {

constexpr int32_t kLeft = GlyphLayout::ALIGN_LEFT;
constexpr int32_t kCenter = GlyphLayout::ALIGN_CENTER;
// Right alignment has no flag of its own: it is what remains when neither left nor centre is set.
// When both are set, left wins.
constexpr int32_t kRight = 0;

// A glyph without width gets no height either, so a space moves the pen but has nothing to draw.
// Width and advance differ because the last glyph of a run counts with its width, the others with
// their advance.
Ref<Glyph> glyph(char16_t id, int32_t width, int32_t advance) {
    auto g = make<Glyph>();
    g->id = id;
    g->width = width;
    g->height = width > 0 ? 6 : 0;
    g->xadvance = advance;
    return g;
}

Ref<BitmapFontData> fontData() {
    auto data = make<BitmapFontData>();
    // The range starts just after the space, which is added below. The full stop is inside it, so
    // its narrower glyph must be set after the loop or the loop would overwrite it.
    for (char16_t c = u'!'; c <= u'~'; c++) data->setGlyph(c, glyph(c, 4, 5));
    data->setGlyph(u'.', glyph(u'.', 2, 3));
    data->setGlyph(u' ', glyph(u' ', 0, 5));
    // Also sets the narrowest width used for wrapping, three spaces, here 3 x 5 = 15.
    data->spaceXadvance = 5;
    data->capHeight = 6;
    data->lineHeight = 10;
    data->down = -10;
    return data;
}

struct Options {
    float targetWidth = 0;
    int32_t halign = kLeft;
    bool wrap = false;
    // Null means no truncation. layOut turns it into a null String, which differs from an empty
    // marker.
    const char16_t* truncate = nullptr;
};

// The layout's text form: "<width>x<height>" and "<glyphs>, x, y, width" per run.
std::string layOut(GlyphLayout& layout, BitmapFontData& data, std::u16string_view text, Options o = {}) {
    // Lays out the whole text in white. The layout comes from the caller and may hold an earlier
    // result, which setText has to replace completely.
    layout.setText(data, text, 0, static_cast<int32_t>(text.size()), Color::WHITE, o.targetWidth, o.halign, o.wrap,
                   o.truncate ? String(o.truncate) : String());
    return layout.toString().toUtf8();
}

std::vector<int32_t> colorPairs(const GlyphLayout& layout) {
    // The list is flat: a glyph index, then the packed colour that holds from that glyph on. {0,
    // white, 2, red} means white for glyphs 0 and 1 and red from glyph 2. The backing storage may
    // be longer than the list, so the copy stops at size.
    return std::vector<int32_t>(layout.colors.items.data(), layout.colors.items.data() + layout.colors.size);
}

const int32_t kWhite = Color::WHITE.toIntBits();
int32_t named(const char16_t* name) { return graphics::Colors::get(String(name))->toIntBits(); }

}  // namespace

TEST(GlyphLayoutLines, HandComputedLayouts) {
    auto data = fontData();
    // A line may break after a hyphen and the hyphen stays on the first line: "ab-cd" at width 17
    // gives "ab-" and "cd".
    data->breakChars = u"-";
    struct Case {
        const char* name;
        std::u16string text;
        Options options;
        // The width is that of the widest line: "ab cd" is 4 x 5 + 4 = 24. The height is 6 plus 10
        // for each further line, so two line feeds before a word give 26. Truncating to 20 keeps
        // "ab", as 9 + 8 for the marker is 17 while "abc" would need 14 + 8 = 22. Centring "ab" in
        // 29 puts it at (29 - 9) / 2 = 10.
        const char* expected;
        // Counts the glyphs that stay in the runs: spaces dropped at a wrap are left out, and the
        // glyphs of a truncation marker are included.
        int32_t glyphCount;
    } cases[] = {
        {"one line", u"ab cd", {}, "24.0x6.0\nab cd, 0.0, 0.0, 24.0", 5},
        {"trailing line feed adds a line", u"a\n", {}, "4.0x16.0\na, 0.0, 0.0, 4.0", 1},
        {"two line feeds before a word", u"\n\nab", {}, "9.0x26.0\nab, 0.0, -20.0, 9.0", 2},
        {"carriage returns ignored", u"a\r\nb", {}, "4.0x16.0\na, 0.0, 0.0, 4.0\nb, 0.0, -10.0, 4.0", 2},
        {"unwrapped stays one line", u"ab cd", {17, kLeft, false}, "24.0x6.0\nab cd, 0.0, 0.0, 24.0", 5},
        {"wrap drops the space", u"ab cd", {17, kLeft, true}, "9.0x16.0\nab, 0.0, 0.0, 9.0\ncd, 0.0, -10.0, 9.0", 4},
        {"long word cut before the glyph that does not fit", u"abcdefgh", {15, kLeft, true},
         "14.0x26.0\nabc, 0.0, 0.0, 14.0\ndef, 0.0, -10.0, 14.0\ngh, 0.0, -20.0, 9.0", 8},
        // Below three spaces (15) the width is raised, for the alignment too.
        {"narrow width raised", u"abcdefgh", {1, kRight, true},
         "14.0x26.0\nabc, 1.0, 0.0, 14.0\ndef, 1.0, -10.0, 14.0\ngh, 6.0, -20.0, 9.0", 8},
        {"break after the hyphen", u"ab-cd", {17, kLeft, true}, "14.0x16.0\nab-, 0.0, 0.0, 14.0\ncd, 0.0, -10.0, 9.0",
         5},
        {"trailing spaces trimmed", u"abc  ", {15, kLeft, true}, "14.0x6.0\nabc, 0.0, 0.0, 14.0", 3},
        {"truncated with a marker", u"abcdefgh", {20, kLeft, false, u"..."}, "17.0x6.0\nab..., 0.0, 0.0, 17.0", 5},
        {"text after the truncated line not laid out", u"abcdefgh\nxyz", {20, kLeft, false, u"..."},
         "17.0x6.0\nab..., 0.0, 0.0, 17.0", 5},
        {"only the marker fits", u"abcdefgh", {9, kLeft, false, u"..."}, "8.0x6.0\n..., 0.0, 0.0, 8.0", 3},
        {"a line that fits is not truncated", u"ab", {9, kLeft, false, u"..."}, "9.0x6.0\nab, 0.0, 0.0, 9.0", 2},
        {"centre", u"ab", {29, kCenter}, "9.0x6.0\nab, 10.0, 0.0, 9.0", 2},
        {"right", u"ab", {29, kRight}, "9.0x6.0\nab, 20.0, 0.0, 9.0", 2},
        {"left flag wins", u"ab", {29, kLeft | kCenter}, "9.0x6.0\nab, 0.0, 0.0, 9.0", 2},
        {"per line", u"ab\nabcd", {29, kCenter}, "19.0x16.0\nab, 10.0, 0.0, 9.0\nabcd, 5.0, -10.0, 19.0", 6},
    };
    // One layout serves all the cases, so runs, colours or counts left over from one would show up
    // in the next.
    GlyphLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layOut(layout, *data, c.text, c.options), c.expected);
        EXPECT_EQ(layout.glyphCount, c.glyphCount);
        for (int32_t i = 0; i < layout.runs.size; i++) {
            const GlyphRun& run = *layout.runs.get(i);
            // The first entry is the offset before the first glyph, then comes one for each glyph.
            // Wrapping and truncation cut both lists and must keep this relation, or glyphs and
            // positions drift apart.
            EXPECT_EQ(run.xAdvances.size, run.glyphs.size + 1) << "run " << i;
        }
    }
}

TEST(GlyphLayoutLines, EmptyRangeAndBlankLineScale) {
    auto data = fontData();
    GlyphLayout layout;
    // An empty range in a text that is not empty: there are no runs and not even a base colour
    // pair, yet the height is still the cap height of one line.
    layout.setText(*data, u"abc", 1, 1, Color::WHITE, 0, kLeft, false, String());
    EXPECT_EQ(layout.runs.size, 0);
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.height, 6);
    EXPECT_EQ(layout.colors.size, 0);
    EXPECT_EQ(layout.toString(), String(u""));

    // A sub-range: only "bc".
    layout.setText(*data, u"abcd", 1, 3, Color::WHITE, 0, kLeft, false, String());
    EXPECT_EQ(layout.toString().toUtf8(), "9.0x6.0\nbc, 0.0, 0.0, 9.0");
    // The end is exclusive and may not pass the text's length, here 2. The next call has its start
    // after its end. Both must throw rather than be clamped.
    EXPECT_THROW(layout.setText(*data, u"ab", 1, 3, Color::WHITE, 0, kLeft, false, String()), IndexError);
    EXPECT_THROW(layout.setText(*data, u"ab", 2, 1, Color::WHITE, 0, kLeft, false, String()), IndexError);

    // Scales the step of blank lines only. In "\n\nab" both steps are blank, 5 + 5 = 10. In
    // "a\n\nb" the first step ends a line with text and is full, 10 + 5 = 15, so the height is 15
    // + 6 = 21.
    data->blankLineScale = 0.5f;
    EXPECT_EQ(layOut(layout, *data, u"\n\nab"), "9.0x16.0\nab, 0.0, -10.0, 9.0");
    EXPECT_EQ(layOut(layout, *data, u"a\n\nb"), "4.0x21.0\na, 0.0, 0.0, 4.0\nb, 0.0, -15.0, 4.0");
}

TEST(GlyphLayoutLines, NoBreakSpaceKeepsNumbersTogether) {
    // Czech and Slovak group thousands with U+00A0: it is no whitespace, so "12 345"
    // never wraps between its groups; without a glyph (or missing glyph) it vanishes.
    auto data = fontData();
    GlyphLayout layout;
    EXPECT_EQ(layOut(layout, *data, u"12\u00A0345"), "24.0x6.0\n12345, 0.0, 0.0, 24.0");
    // With a glyph of its own the character takes up room: no width, but an advance of 5 like the
    // plain space.
    data->setGlyph(0xA0, glyph(0xA0, 0, 5));
    // The whole text is 7 x 5 + 4 = 39 wide and must break, while "1 234" is 4 x 5 + 4 = 24 and
    // fits into 25. If the no-break space allowed a break, "12 1" at 19 would fill the first line
    // and leave "234" for the second.
    layOut(layout, *data, u"12 1\u00A0234", {25, kLeft, true});
    ASSERT_EQ(layout.runs.size, 2);
    EXPECT_EQ(layout.runs.get(0)->glyphs.size, 2);  // "12": the line breaks at the plain space
    ASSERT_EQ(layout.runs.get(1)->glyphs.size, 5);  // "1 234" stays together
    EXPECT_EQ(layout.runs.get(1)->glyphs.get(1)->id, 0xA0);
    EXPECT_EQ(layout.glyphCount, 7);
}

TEST(GlyphLayoutMarkup, ColourPairs) {
    auto data = fontData();
    data->markupEnabled = true;
    const int32_t red = named(u"RED"), blue = named(u"BLUE");
    struct Case {
        const char* name;
        std::u16string text;
        Options options;
        // Colours are packed with alpha in the high byte and red in the low one, so the tag
        // ff000080 becomes 0x800000FF. The short tag abc is filled to abc000 and made opaque: red
        // ab, green c0, blue 00, which packs to 0xFF00C0AB.
        std::vector<int32_t> colors;
        // Tells a tag that was understood from one that was printed: "[RED]a[]b" leaves 2 glyphs,
        // while "[#zz]a" keeps all 6 characters.
        int32_t glyphCount;
    } cases[] = {
        {"tag at the start replaces the base pair", u"[RED]a[]b", {}, {0, red, 1, kWhite}, 2},
        {"tag at the end changes nothing", u"a[RED]", {}, {0, kWhite}, 1},
        {"nesting pops back", u"[RED]a[BLUE]b[]c[]d", {}, {0, red, 1, blue, 2, red, 3, kWhite}, 4},
        {"the base colour is never popped", u"a[][]b", {}, {0, kWhite}, 2},
        {"changes back to back", u"a[RED][BLUE]b", {}, {0, kWhite, 1, blue}, 2},
        {"eight hex digits: RRGGBBAA", u"[#ff000080]x", {}, {0, static_cast<int32_t>(0x800000FFu)}, 1},
        {"six hex digits: opaque", u"[#00ff00]x", {}, {0, Color::GREEN.toIntBits()}, 1},
        {"fewer digits fill the high end", u"[#abc]x", {}, {0, static_cast<int32_t>(0xFF00C0ABu)}, 1},
        {"bad digit printed", u"[#zz]a", {}, {0, kWhite}, 6},
        {"nine digits printed", u"[#123456789]a", {}, {0, kWhite}, 13},
        {"no digits printed", u"[#]a", {}, {0, kWhite}, 4},
        {"unknown name printed", u"[NOPE]a", {}, {0, kWhite}, 7},
        {"unclosed tag printed", u"[RED", {}, {0, kWhite}, 4},
        {"escaped bracket", u"a[[b", {}, {0, kWhite}, 3},
        {"escaped bracket before a tag", u"[[[RED]a", {}, {0, kWhite, 1, red}, 2},
        // Wrapping drops the space: the change after it moves back one glyph.
        {"wrap keeps pairs in step", u"ab [RED]cd", {17, kLeft, true}, {0, kWhite, 2, red}, 4},
        // The change hidden in trimmed trailing whitespace moves to the line's end and
        // leaves the base pair alone.
        {"change in trimmed whitespace", u"abc [RED] ", {15, kLeft, true}, {0, kWhite, 3, red}, 3},
        {"truncation drops pairs past the kept glyphs", u"ab[RED]cdefgh", {20, kLeft, false, u"..."}, {0, kWhite}, 5},
    };
    GlyphLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(layout, *data, c.text, c.options);
        EXPECT_EQ(colorPairs(layout), c.colors);
        EXPECT_EQ(layout.glyphCount, c.glyphCount);
        // The stack is static and shared by all layouts. It must be empty after each text, even
        // one whose tags were never closed, or the next layout would start with a colour from this
        // one.
        EXPECT_EQ(GlyphLayout::colorStack().size, 0);
    }

    // One run across a tag: kerning and spacing go on as if the tag were not there.
    layOut(layout, *data, u"[RED]a[]b");
    ASSERT_EQ(layout.runs.size, 1);
    EXPECT_EQ(layout.toString().toUtf8(), "9.0x6.0\nab, 0.0, 0.0, 9.0");

    // With markup off the brackets are ordinary characters, so "[RED]a" gives six glyphs in the
    // base colour.
    data->markupEnabled = false;
    layOut(layout, *data, u"[RED]a");
    EXPECT_EQ(layout.glyphCount, 6);
    EXPECT_EQ(colorPairs(layout), (std::vector<int32_t>{0, kWhite}));
}

TEST(GlyphLayoutPool, RunsComeBackAndWarmLayoutsAllocateNothing) {
    auto data = fontData();
    data->markupEnabled = true;
    // The pool is static, so the test compares free counts before and after instead of expecting a
    // fixed number.
    utils::Pool<GlyphRun>& pool = GlyphLayout::glyphRunPool();
    const std::u16string text = u"[#ff0000]some words [#00ff00ff]that wrap[]\nand a second line of them";
    const Options options{40, kCenter, true};
    {
        GlyphLayout layout;
        layOut(layout, *data, text, options);
        const int32_t runs = layout.runs.size;
        // Several runs are needed for the count below to mean something; the wrapped first line
        // and the line feed provide them.
        ASSERT_GT(runs, 3);
        const int32_t freeBefore = pool.getFree();
        layout.reset();
        // Each run goes back exactly once: a lost run would lower the count and a run freed twice
        // would raise it.
        EXPECT_EQ(pool.getFree(), freeBefore + runs);
        EXPECT_EQ(layout.runs.size, 0);
        EXPECT_EQ(layout.colors.size, 0);
        EXPECT_EQ(layout.glyphCount, 0);
        EXPECT_EQ(layout.width, 0);
        EXPECT_EQ(layout.height, 0);
    }
    GlyphLayout layout;
    const int32_t end = static_cast<int32_t>(text.size());
    // Made before the measured call, so that building the argument cannot count as an allocation
    // of the layout.
    const String none;
    // The first passes may allocate while the lists and pooled runs grow to the size this text
    // needs. After that, the same text must fit into what is there.
    for (int i = 0; i < 3; i++) layout.setText(*data, text, 0, end, Color::WHITE, 40, kCenter, true, none);
    // Taken before the counting starts, because making the string allocates. For the same reason
    // the measured call is setText itself and not the layOut helper.
    const std::string expected = layout.toString().toUtf8();
    test::AllocScope scope;
    layout.setText(*data, text, 0, end, Color::WHITE, 40, kCenter, true, none);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(layout.toString().toUtf8(), expected);
}

TEST(GlyphLayoutRuns, AppendAndText) {
    auto data = fontData();
    GlyphRun a, b;
    data->getGlyphs(a, u"ab", 0, 2, nullptr);
    // Passing the glyph that comes before lets the second run start with that glyph's advance.
    data->getGlyphs(b, u"cd", 0, 2, data->getGlyph(u'b'));
    // On its own the first run ends with the width of its last glyph, 4. Once more glyphs follow,
    // that entry has to become the full advance of 5, so the joined list is 0, 5, 5, 5, 4 and not
    // one entry longer.
    a.appendRun(b);
    EXPECT_EQ(a.glyphs.size, 4);
    EXPECT_EQ(std::vector<float>(a.xAdvances.items.data(), a.xAdvances.items.data() + a.xAdvances.size),
              (std::vector<float>{0, 5, 5, 5, 4}));
    a.x = 1.5f;
    a.y = -10;
    // The width is set by hand to match the advances: 0 + 5 + 5 + 5 + 4 = 19.
    a.width = 19;
    EXPECT_EQ(a.toString().toUtf8(), "abcd, 1.5, -10.0, 19.0");
    a.reset();
    EXPECT_EQ(a.glyphs.size, 0);
    EXPECT_EQ(a.xAdvances.size, 0);
}

TEST(GlyphLayoutFont, FontFormsUseItsDataAndColour) {
    test::TextureGL gl;
    auto texture = make<graphics::Texture>(16, 16, graphics::Pixmap::Format::RGBA8888);
    auto data = fontData();
    // One image path to go with the single region passed to the font.
    data->imagePaths = utils::Storage<String>(1);
    BitmapFont::Regions regions;
    regions.add(make<TextureRegion>(texture));
    {
        // The inner block ends the font and the layouts before the texture they refer to is
        // disposed. The test made the texture and disposes it itself.
        auto font = make<BitmapFont>(data, regions, true);
        font->setColor(Color::RED);
        // No colour is given, so the base pair comes from the font, which was set to red just
        // before.
        GlyphLayout layout(*font, u"ab cd");
        EXPECT_EQ(layout.toString().toUtf8(), "24.0x6.0\nab cd, 0.0, 0.0, 24.0");
        EXPECT_EQ(colorPairs(layout), (std::vector<int32_t>{0, Color::RED.toIntBits()}));

        // A colour passed in takes the place of the font's red. Right alignment in 17 puts each 9
        // wide line at 17 - 9 = 8.
        GlyphLayout wrapped(*font, u"ab cd", Color::BLUE, 17, kRight, true);
        EXPECT_EQ(wrapped.toString().toUtf8(), "9.0x16.0\nab, 8.0, 0.0, 9.0\ncd, 8.0, -10.0, 9.0");
        EXPECT_EQ(colorPairs(wrapped), (std::vector<int32_t>{0, Color::BLUE.toIntBits()}));

        // The range 1 to 9 skips the leading x, which leaves the same eight letters as the
        // truncation case above and so the same result, 9 + 8 = 17.
        GlyphLayout cut(*font, u"xabcdefgh", 1, 9, Color::WHITE, 20, kLeft, false, u"...");
        EXPECT_EQ(cut.toString().toUtf8(), "17.0x6.0\nab..., 0.0, 0.0, 17.0");
    }
    texture->dispose();
}

}  // namespace test_glyph_layout
