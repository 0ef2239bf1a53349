// Label: preferred sizes from the test font, text changes that cost nothing when the
// text stays, wrapping settled in two passes, the ellipsis, both alignments, the font
// scale bracket, the background's padding, and real draws read back from the frame
// buffer (placement, font colour, parent alpha).
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontCache.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Label.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_texture_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace test_label {

using namespace ruv;
using namespace ruv::ui;
using backend::GL20;
using g2d::BitmapFont;
using g2d::GlyphLayout;
using graphics::Color;

namespace {

// Alignment flags, one bit each so they can be or-ed. The label tests compare against the sums:
// TOP | RIGHT is 2 + 16 = 18, BOTTOM | RIGHT is 4 + 16 = 20.
constexpr int32_t CENTER = 1, TOP = 2, BOTTOM = 4, LEFT = 8, RIGHT = 16;

// Builds the path to the font under the source directory named by the environment; without that
// variable the path is relative to the working directory, so the tests must then be started from
// the source root.
Ref<backend::FileHandle> fontFile() {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return make<backend::FileHandle>(
        String::fromUtf8(std::string(root ? root : ".") + "/tests/data/g2d/fonts/tiny.fnt"));
}

// The extent of the glyph quads of a cache, in the label's coordinates.
struct Extent {
    // The bounds start inside out, so the first corner looked at replaces all four. An extent that
    // saw no quad keeps these values and has a negative width and height.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
};

// Walks the cache's vertex floats: a quad takes 20, four corners of 5 floats each, with x and y as
// the first two of a corner. So corner 2 of quad 1 has its x at 1 * 20 + 2 * 5 = 30. The quad
// range lets a caller look at a single line of text. The default count goes with firstQuad 0,
// where the sum stays at INT32_MAX and min() picks the real total.
Extent quadExtent(g2d::BitmapFontCache& cache, int32_t firstQuad = 0, int32_t quads = INT32_MAX) {
    Extent e;
    std::span<float> v = cache.getVertices();
    const int32_t total = static_cast<int32_t>(v.size() / 20);
    for (int32_t q = firstQuad; q < std::min(total, firstQuad + quads); q++) {
        for (int32_t corner = 0; corner < 4; corner++) {
            const float x = v[q * 20 + corner * 5], y = v[q * 20 + corner * 5 + 1];
            e.minX = std::min(e.minX, x);
            e.maxX = std::max(e.maxX, x);
            e.minY = std::min(e.minY, y);
            e.maxY = std::max(e.maxY, y);
        }
    }
    return e;
}

// Sums the glyphs over the runs. Wrapping splits a text into more runs, so this sum, unlike the
// run count, shows whether characters were lost.
int32_t glyphCount(const GlyphLayout& layout) {
    int32_t n = 0;
    for (int32_t i = 0; i < layout.runs.size; i++) n += layout.runs.get(i)->glyphs.size;
    return n;
}

// A parent that lays its one child out at its own width and the child's preferred
// height, as a table column would.
class Column : public WidgetGroup {
public:
    // Needs exactly the setup the wrapping test gives it: a first child that is also a Layout. The
    // child gets its bounds before it is validated, because a wrapped label can only work out its
    // height once it knows its width. If that height differs from the one just used, the child
    // invalidates this parent and another pass follows; the counter makes those passes visible.
    void layout() override {
        scene2d::Actor* child = getChild(0);
        auto* l = dynamic_cast<Layout*>(child);
        child->setBounds(0, 0, getWidth(), l->getPrefHeight());
        l->validate();
        layouts++;
    }
    int layouts = 0;
};

class LabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The GL harness is made before the font and deleted after it, so the font is loaded and
        // disposed while the harness is there. Both are shared by the whole suite, so a test that
        // changes the font must put it back.
        gl = new test::TextureGL();
        font = make<BitmapFont>(fontFile());
        // Whole-pixel rounding is off so that positions can be compared with exact fractions such
        // as (100 - w) / 2. The drawing test switches it on for itself and off again.
        font->setUseIntegerPositions(false);
    }
    static void TearDownTestSuite() {
        font->dispose();
        font = nullptr;
        delete gl;
        gl = nullptr;
    }
    // A new style for each test, so a background put into it by one test does not reach the next.
    // The font inside it is still the shared one.
    void SetUp() override { style = make<Label::LabelStyle>(font, std::nullopt); }

    Ref<Label> label(const String& text) { return make<Label>(text, style); }
    // Measures through a layout of its own, so a label's width is compared with a value that did
    // not come from a label.
    static float textWidth(const char16_t* text) { return GlyphLayout(*font, String(text)).width; }

    static inline test::TextureGL* gl = nullptr;
    static inline Ref<BitmapFont> font;
    Ref<Label::LabelStyle> style;
};

}  // namespace

}  // namespace test_label

namespace labeltest {
using ruv::ui::Label;

// A label type nested in another type, used to check the class name that toString() writes for a
// subclass.
struct Outer {
    struct Inner : Label {
        using Label::Label;
    };
};
}  // namespace labeltest

namespace test_label {

TEST_F(LabelTest, PreferredSizeIsTheTextPlusRoomForTheDescentAboveAndBelow) {
    // The heights in the table below are worked out from these three metrics, so the test stops
    // here if the font file changes. One line is 9 + 2 * 2 = 13: the cap height plus the descent
    // once above and once below. A second line adds the line height, 13 + 14 = 27.
    ASSERT_FLOAT_EQ(font->getCapHeight(), 9);
    ASSERT_FLOAT_EQ(font->getDescent(), -2);
    ASSERT_FLOAT_EQ(font->getLineHeight(), 14);
    struct Case {
        const char16_t* text;
        float height;
    } cases[] = {
        {u"A", 13},
        {u"AVl", 13},
        {u"AV\nA", 27},  // one more line of 14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        auto l = label(c.text);
        EXPECT_GT(l->getPrefWidth(), 0);
        EXPECT_FLOAT_EQ(l->getPrefWidth(), textWidth(c.text));
        EXPECT_FLOAT_EQ(l->getPrefHeight(), c.height);
        EXPECT_FLOAT_EQ(l->getMinWidth(), l->getPrefWidth());
        EXPECT_FLOAT_EQ(l->getWidth(), l->getPrefWidth()) << "sized to its text at construction";
        EXPECT_FLOAT_EQ(l->getHeight(), c.height);
    }
    // A null string and an empty one must behave alike: both leave a label with a text of length
    // 0, not a null text.
    for (const String& empty : {String(), String(u"")}) {
        auto l = label(empty);
        EXPECT_EQ(l->getText().length, 0);
        EXPECT_FLOAT_EQ(l->getWidth(), 0) << "no text: no size";
        EXPECT_FLOAT_EQ(l->getHeight(), 0);
    }
}

TEST_F(LabelTest, SettingTheSameTextAgainCostsNoLayout) {
    // The lambdas in the table hold this builder by reference, so it has to outlive the loop over
    // the cases.
    utils::StringBuilder same;
    same.append(u"AV");
    struct Case {
        const char* name;
        String initial;
        std::function<void(Label&)> change;
        bool invalidated;
        const char* text;
    } cases[] = {
        {"null on a label without text", String(), [](Label& l) { l.setText(String()); }, false, ""},
        {"the same characters", String(u"AV"), [](Label& l) { l.setText(u"AV"); }, false, "AV"},
        {"the same characters in a builder", String(u"AV"), [&](Label& l) { l.setText(same); }, false, "AV"},
        {"its own buffer", String(u"AV"), [](Label& l) { l.setText(l.getText()); }, false, "AV"},
        {"one character differs", String(u"AV"), [](Label& l) { l.setText(u"AX"); }, true, "AX"},
        {"a longer text", String(u"AV"), [](Label& l) { l.setText(u"AVA"); }, true, "AVA"},
        {"null empties", String(u"AV"), [](Label& l) { l.setText(String()); }, true, ""},
        {"a builder that differs", String(u"VA"), [&](Label& l) { l.setText(same); }, true, "AV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = label(c.initial);
        auto parent = make<WidgetGroup>();
        parent->addActor(l);
        // Parent and label are both validated first, so that both flags are down and a raised one
        // can only come from the change under test.
        parent->validate();
        l->validate();
        c.change(*l);
        EXPECT_EQ(l->needsLayout(), c.invalidated);
        EXPECT_EQ(parent->needsLayout(), c.invalidated) << "a text change reaches the parent";
        EXPECT_EQ(l->getText().toString().toUtf8(), c.text);
    }
}

TEST_F(LabelTest, NumbersShownThroughSetTextOfAnInt) {
    auto l = label(String());
    EXPECT_FALSE(l->setText(INT32_MIN)) << "the value a fresh label holds";
    EXPECT_EQ(l->getText().length, 0);
    EXPECT_TRUE(l->setText(5));
    EXPECT_EQ(l->getText().toString().toUtf8(), "5");
    // Clears the flag raised by the first setText(5). Without this the needsLayout() check after
    // the repeated call could not tell a skipped change from one that was made.
    l->validate();
    EXPECT_FALSE(l->setText(5));
    EXPECT_FALSE(l->needsLayout());
    EXPECT_TRUE(l->setText(-42));
    EXPECT_EQ(l->getText().toString().toUtf8(), "-42");
    // Puts the same characters there by the text path. The following setText(5) still has to
    // report a change, so the int overload compares with a remembered number and not with the
    // characters shown.
    l->setText(u"5");
    EXPECT_TRUE(l->setText(5)) << "a text set otherwise forgets the number";
}

TEST_F(LabelTest, WrappingFollowsTheWidthAndSettlesInTwoPasses) {
    auto l = label(u"AlAlAlAlAl");
    // Taken before wrapping is switched on, because from then on the preferred width is 0 and the
    // length of the unwrapped line can no longer be asked for.
    const float lineWidth = l->getPrefWidth();
    l->setWrap(true);
    EXPECT_FLOAT_EQ(l->getPrefWidth(), 0) << "takes the width it is given";

    auto column = make<Column>();
    column->addActor(l);
    column->setSize(lineWidth / 2, 200);
    // The first pass sizes the label with a height that was not yet worked out for this width.
    // Validating the label then wraps the text, its preferred height changes, and the column is
    // asked to lay out again within the same validate(). The second pass finds the height settled,
    // so the count stops at 2.
    column->validate();
    EXPECT_EQ(column->layouts, 2) << "the label's new height asks for a second pass";
    EXPECT_FALSE(column->needsLayout());
    const float halfHeight = l->getHeight();
    EXPECT_FLOAT_EQ(halfHeight, l->getPrefHeight());
    EXPECT_GE(l->getGlyphLayout()->runs.size, 2);
    EXPECT_EQ(glyphCount(*l->getGlyphLayout()), 10) << "nothing is lost by wrapping";

    column->setWidth(lineWidth / 4);
    column->validate();
    EXPECT_GT(l->getHeight(), halfHeight) << "narrower gives more lines";
    EXPECT_GT(l->getGlyphLayout()->runs.size, 2);

    // One unit wider than the text, so a rounding difference in the measured width cannot push the
    // last glyph onto a second line. The height then returns to the 13 of a single line.
    column->setWidth(lineWidth + 1);
    column->validate();
    EXPECT_EQ(l->getGlyphLayout()->runs.size, 1);
    EXPECT_FLOAT_EQ(l->getHeight(), 13);
}

TEST_F(LabelTest, AnEllipsisCutsTheFirstLineInsteadOfWrapping) {
    auto l = label(u"AlAlAlAl\nAl");
    l->setWrap(true);
    l->setEllipsis(true);
    // Width 40 is too narrow for the first line's eight glyphs, which is what triggers the cut.
    // The text also has a second line, to show that it is dropped rather than drawn below.
    l->setSize(40, 30);
    l->validate();
    const GlyphLayout& layout = *l->getGlyphLayout();
    ASSERT_EQ(layout.runs.size, 1) << "nothing after the cut line is shown";
    const auto& glyphs = layout.runs.get(0)->glyphs;
    // More than 3 glyphs means at least one real one stands before the ellipsis; fewer than 8 + 3
    // means at least one of the eight was cut away.
    ASSERT_GT(glyphs.size, 3);
    EXPECT_LT(glyphs.size, 8 + 3);
    // The test font has no '.': the ellipsis shows as three missing glyphs.
    for (int32_t i = glyphs.size - 3; i < glyphs.size; i++) EXPECT_EQ(glyphs.get(i)->id, 0);
    EXPECT_LE(layout.width, 40);

    l->setText(u"Al");
    l->validate();
    EXPECT_EQ(glyphCount(*l->getGlyphLayout()), 2) << "a text that fits is shown whole";

    l->setText(u"AlAlAlAl");
    l->setEllipsis(false);
    // Asks for a new layout outright, so the check below sees the label laid out without the
    // ellipsis whatever the two setters did to the flag.
    l->invalidate();
    l->validate();
    EXPECT_GE(l->getGlyphLayout()->runs.size, 2) << "without the ellipsis the label wraps again";
}

TEST_F(LabelTest, AlignmentBitsAndWhatTheyInvalidate) {
    // The label alignment keeps the bits as given; the line alignment keeps just the horizontal
    // part. LEFT wins when both sides are set (8 + 16 = 24 gives LEFT), and with neither side set,
    // as for TOP alone or 0, the lines are centred.
    struct Case {
        int32_t align, labelAlign, lineAlign;
    } cases[] = {{TOP | RIGHT, 18, RIGHT}, {TOP, TOP, CENTER}, {LEFT, LEFT, LEFT},
                 {BOTTOM | RIGHT, 20, RIGHT}, {LEFT | RIGHT, 24, LEFT}, {0, 0, CENTER}};
    auto parent = make<WidgetGroup>();
    auto l = label(u"AV");
    parent->addActor(l);
    for (const Case& c : cases) {
        // Validated anew in each round, since the previous setAlignment() left the label invalid
        // and would hide whether this one raises the flag.
        parent->validate();
        l->validate();
        l->setAlignment(c.align);
        EXPECT_EQ(l->getLabelAlign(), c.labelAlign);
        EXPECT_EQ(l->getLineAlign(), c.lineAlign);
        EXPECT_TRUE(l->needsLayout());
        EXPECT_FALSE(parent->needsLayout()) << "alignment does not change the preferred size";
    }
    // The two-argument form stores each value as it is; the line alignment is not derived from the
    // first argument, which would have given CENTER here.
    l->setAlignment(TOP, RIGHT);
    EXPECT_EQ(l->getLabelAlign(), TOP);
    EXPECT_EQ(l->getLineAlign(), RIGHT);
}

TEST_F(LabelTest, LabelAlignmentPlacesOneLineInsideTheLabel) {
    const float w = textWidth(u"AV");
    // Builds a new label for each alignment and returns where its quads landed. The cases compare
    // against the bottom left placement, so the glyph images' own offsets and padding cancel out.
    auto extentFor = [&](int32_t align) {
        auto l = label(u"AV");
        l->setSize(100, 50);
        l->setAlignment(align);
        l->validate();
        return quadExtent(*l->getBitmapFontCache());
    };
    const Extent base = extentFor(BOTTOM | LEFT);
    // With a height of 50 the free space is 50 - 9 = 41. The bottom text is raised by the descent
    // of 2 and the top text lowered by 2, so they lie 41 - 4 = 37 apart. Centred text gets neither
    // shift: 41 / 2 = 20.5, less the 2 contained in the base, is 18.5.
    struct Case {
        int32_t align;
        float dx, dy;
    } cases[] = {
        {BOTTOM | RIGHT, 100 - w, 0},
        {BOTTOM, (100 - w) / 2, 0},
        {TOP | LEFT, 0, 50 - 9 - 4},  // height - cap height + twice the descent
        {CENTER, (100 - w) / 2, (50 - 9) / 2.0f - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const Extent e = extentFor(c.align);
        EXPECT_NEAR(e.minX - base.minX, c.dx, 1e-4f);
        EXPECT_NEAR(e.minY - base.minY, c.dy, 1e-4f);
        EXPECT_FLOAT_EQ(e.width(), base.width());
    }
    EXPECT_GE(base.minY, 0) << "the bottom line keeps clear of the label's bottom edge";
}

TEST_F(LabelTest, LineAlignmentAlignsTheLinesOfABlock) {
    auto l = label(u"AV\nA");
    l->setSize(100, 60);
    l->setAlignment(RIGHT);
    l->validate();
    // The text has three glyphs, and the newline makes no quad: quads 0 and 1 are the first line,
    // quad 2 is the second.
    const Extent first = quadExtent(*l->getBitmapFontCache(), 0, 2), second = quadExtent(*l->getBitmapFontCache(), 2, 1);
    EXPECT_FLOAT_EQ(first.maxX, second.maxX) << "right edges agree";
    // The tolerance is there because quads include the padding around the glyph images, so their
    // edge need not fall exactly on the label's edge at 100.
    EXPECT_NEAR(first.maxX, 100, 4) << "the block sits at the right";
    l->setAlignment(LEFT);
    l->validate();
    const Extent left1 = quadExtent(*l->getBitmapFontCache(), 0, 2), left2 = quadExtent(*l->getBitmapFontCache(), 2, 1);
    EXPECT_FLOAT_EQ(left1.minX, left2.minX);
    EXPECT_GT(first.minX, left1.minX);
}

TEST_F(LabelTest, AFontScaleScalesTheTextButNeverTheSharedFont) {
    auto plain = label(u"AVl");
    auto scaled = label(u"AVl");
    scaled->setFontScale(2);
    EXPECT_FLOAT_EQ(scaled->getPrefWidth(), 2 * plain->getPrefWidth());
    EXPECT_FLOAT_EQ(scaled->getPrefHeight(), 2 * plain->getPrefHeight());
    // Measuring a scaled label works by scaling the shared font for a moment. The plain label uses
    // the same font, so the scale must be back at 1 as soon as the preferred size has been read.
    EXPECT_FLOAT_EQ(font->getScaleX(), 1);
    EXPECT_FLOAT_EQ(font->getScaleY(), 1);
    scaled->pack();
    plain->pack();
    EXPECT_FLOAT_EQ(quadExtent(*scaled->getBitmapFontCache()).width(),
                    2 * quadExtent(*plain->getBitmapFontCache()).width());
    EXPECT_FLOAT_EQ(quadExtent(*scaled->getBitmapFontCache()).height(),
                    2 * quadExtent(*plain->getBitmapFontCache()).height());
    EXPECT_FLOAT_EQ(font->getScaleY(), 1) << "the layout leaves the font as it found it";
    scaled->setFontScaleX(3);
    EXPECT_FLOAT_EQ(scaled->getFontScaleX(), 3);
    EXPECT_FLOAT_EQ(scaled->getFontScaleY(), 2);
    EXPECT_FLOAT_EQ(scaled->getPrefWidth(), 3 * plain->getPrefWidth());

    // Scales that do not divide back exactly still leave the shared metrics untouched.
    scaled->setFontScale(0.7f, 1.3f);
    // Undoing a scale by dividing can be off in the last bit, and repeated layouts would add that
    // up. Hence the many rounds, and the exact EXPECT_EQ below where the other checks allow a
    // float tolerance. The padding is checked too because it is scaled along with the metrics.
    for (int i = 0; i < 50; i++) {
        scaled->invalidate();
        scaled->validate();
    }
    EXPECT_EQ(font->getCapHeight(), 9.0f);
    EXPECT_EQ(font->getDescent(), -2.0f);
    EXPECT_EQ(font->getLineHeight(), 14.0f);
    EXPECT_EQ(font->getData()->padRight, 3.0f);
}

TEST_F(LabelTest, ABackgroundPadsTheText) {
    // The edges add 4 + 6 = 10 to the width and 3 + 5 = 8 to the height. An expectedExtra of -1
    // marks the case where the background's minimum width of 200 is larger than text plus edges
    // and is used instead.
    struct Case {
        float minWidth;
        float expectedExtra;
    } cases[] = {{0, 10}, {200, -1}};
    for (const Case& c : cases) {
        auto background = make<scene2d::utils::BaseDrawable>();
        background->setLeftWidth(4);
        background->setRightWidth(6);
        background->setTopHeight(3);
        background->setBottomHeight(5);
        background->setMinWidth(c.minWidth);
        style->background = background;
        auto l = label(u"AV");
        auto bare = make<Label>(String(u"AV"), make<Label::LabelStyle>(font, std::nullopt));
        const float expected = c.expectedExtra < 0 ? c.minWidth : bare->getPrefWidth() + c.expectedExtra;
        EXPECT_FLOAT_EQ(l->getPrefWidth(), expected);
        EXPECT_FLOAT_EQ(l->getPrefHeight(), bare->getPrefHeight() + 8);
        // In the bottom left corner the text moves by just the left and bottom edges, 4 and 5. The
        // labels differ in size, so with another alignment the distance would also contain that
        // difference.
        l->setAlignment(BOTTOM | LEFT);
        bare->setAlignment(BOTTOM | LEFT);
        l->validate();
        bare->validate();
        EXPECT_FLOAT_EQ(quadExtent(*l->getBitmapFontCache()).minX - quadExtent(*bare->getBitmapFontCache()).minX, 4);
        EXPECT_FLOAT_EQ(quadExtent(*l->getBitmapFontCache()).minY - quadExtent(*bare->getBitmapFontCache()).minY, 5);
    }
}

TEST_F(LabelTest, StylesAndTextForms) {
    // The inner handler checks the message and throws again, so that EXPECT_THROW still sees the
    // exception and fails if none came.
    EXPECT_THROW(
        {
            try {
                label(u"A")->setStyle(nullptr);
            } catch (const ArgumentError& e) {
                EXPECT_EQ(e.getMessage().toUtf8(), "style cannot be null.");
                throw;
            }
        },
        ArgumentError);
    try {
        make<Label>(String(u"A"), make<Label::LabelStyle>());
        ADD_FAILURE() << "no failure";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Missing LabelStyle font.");
    }

    auto copy = make<Label::LabelStyle>(font, Color::RED);
    copy->background = make<scene2d::utils::BaseDrawable>();
    Label::LabelStyle copied(*copy);
    EXPECT_EQ(copied.font.get(), font.get());
    EXPECT_EQ(copied.background.get(), copy->background.get()) << "drawables are shared";
    // Changes the source's colour after the copy was made; the copy must stay red. Font and
    // background, by contrast, are the same objects in both styles.
    copy->fontColor->set(Color::BLUE);
    EXPECT_EQ(*copied.fontColor, Color::RED) << "the colour is a copy";
    EXPECT_FALSE(Label::LabelStyle(*style).fontColor.has_value());

    auto l = label(u"AV");
    EXPECT_EQ(l->toString().toUtf8(), "Label: AV");
    // A name, once set, replaces the whole text of toString(), prefix included.
    l->setName(u"title");
    EXPECT_EQ(l->toString().toUtf8(), "title");
    const std::string nested = make<labeltest::Outer::Inner>(String(u"x"), style)->toString().toUtf8();
    EXPECT_EQ(nested, "Label " + scene2d::Actor::simpleClassName(*make<labeltest::Outer::Inner>(String(), style)).toUtf8() + ": x");
    EXPECT_NE(nested.find('$'), std::string::npos) << "a nested class is named with a '$'";
}

TEST_F(LabelTest, StylesFromASkin) {
    auto skin = make<Skin>();
    auto fancy = make<Label::LabelStyle>(font, Color::BLUE);
    skin->add(u"default", style);
    skin->add(u"fancy", fancy);
    skin->add(u"tiny", font);
    skin->add(u"red", Color::RED);
    EXPECT_EQ(make<Label>(String(u"A"), skin)->getStyle(), style.get()) << "the style itself, not a copy";
    EXPECT_EQ(make<Label>(String(u"A"), skin, String(u"fancy"))->getStyle(), fancy.get());
    // Given a font name and a colour name, the label builds a style of its own from the two skin
    // entries instead of looking one up.
    auto byNames = make<Label>(String(u"A"), skin, String(u"tiny"), String(u"red"));
    EXPECT_EQ(byNames->getStyle()->font.get(), font.get());
    EXPECT_EQ(byNames->getStyle()->fontColor, std::optional<Color>(Color::RED));
    auto byColour = make<Label>(String(u"A"), skin, String(u"tiny"), Color::GREEN);
    EXPECT_EQ(byColour->getStyle()->fontColor, std::optional<Color>(Color::GREEN));
    EXPECT_THROW(make<Label>(String(u"A"), skin, String(u"missing")), RuntimeError);
}

// --- drawing for real ---

namespace {

// Reads the whole frame as bytes, four to a pixel, row after row; the loops below step by 4 and
// turn an index back into x and y.
std::vector<uint8_t> frame(test::TextureGL& gl) { return gl.harness.readPixels(0, 0, gl.width(), gl.height()); }

void clear(test::TextureGL& gl) {
    gl.gl().glClearColor(0, 0, 0, 1);
    gl.gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
}

}  // namespace

TEST_F(LabelTest, DrawsItsGlyphsWhereTheFontWouldInTheFontColourTimesItsOwn) {
    // Glyphs are put on whole pixels for both the label and the direct font drawing, so the two
    // frames can be compared byte for byte.
    font->setUseIntegerPositions(true);
    auto l = make<Label>(String(u"AV"), make<Label::LabelStyle>(font, Color(1, 0, 0, 1)));
    l->setBounds(20, 30, 60, 20);
    l->setAlignment(TOP | RIGHT);
    l->setColor(1, 1, 0, 1);  // yellow times red is red

    g2d::SpriteBatch batch;
    clear(*gl);
    batch.begin();
    l->draw(batch, 1);
    batch.end();
    const std::vector<uint8_t> drawn = frame(*gl);

    // The same text through the font: top right in the label's rectangle, the line's
    // top at height - cap height + descent, then up by the cap height.
    clear(*gl);
    batch.begin();
    font->setColor(Color::RED);
    // With the values put in, y is 30 + 9 + 9 = 48. The width of 60 and RIGHT give the right edge
    // of the label's rectangle, without wrapping.
    font->draw(batch, String(u"AV"), 20, 30 + (20 - 9 - 2) + 9, 60, RIGHT, false);
    // The font is shared by the suite, so its colour and its rounding are put back before the next
    // test uses it.
    font->setColor(Color::WHITE);
    font->setUseIntegerPositions(false);
    batch.end();
    const std::vector<uint8_t> expected = frame(*gl);
    EXPECT_TRUE(drawn == expected) << "the label's glyphs are the font's";

    int lit = 0;
    const int32_t w = gl->width();
    for (size_t i = 0; i < drawn.size(); i += 4) {
        if ((drawn[i] | drawn[i + 1] | drawn[i + 2]) == 0) continue;
        lit++;
        const int32_t x = static_cast<int32_t>(i / 4) % w, y = static_cast<int32_t>(i / 4) / w;
        EXPECT_EQ(drawn[i], 255);
        EXPECT_EQ(drawn[i + 1] | drawn[i + 2], 0) << "red only";
        // Inside the label, give or take the glyph images' padding (2, 3, 1, 2 around).
        EXPECT_TRUE(x >= 20 - 2 && x < 80 + 3 && y >= 30 - 2 && y < 50 + 1) << x << ", " << y;
        // One bad pixel is enough; going on would report a failure for nearly each lit pixel.
        if (testing::Test::HasFailure()) break;
    }
    // Two empty frames would also be equal, so this makes sure that something was drawn.
    EXPECT_GT(lit, 20);

    clear(*gl);
    batch.begin();
    l->draw(batch, 0.5f);
    batch.end();
    const std::vector<uint8_t> half = frame(*gl);
    for (size_t i = 0; i < half.size(); i += 4) {
        if (drawn[i] == 0) continue;
        EXPECT_NEAR(half[i], 128, 2) << "parent alpha halves the glyphs";
        break;
    }

    batch.begin();
    {
        // The label has been laid out and drawn twice by now, so first-time work is over and the
        // count covers just the repeated draws.
        test::AllocScope scope;
        for (int i = 0; i < 3; i++) l->draw(batch, 1);
        EXPECT_EQ(scope.count(), 0) << "a laid-out label only tints, moves and submits its glyphs";
    }
    batch.end();
    batch.dispose();
}

TEST_F(LabelTest, ABackgroundIsDrawnUnderTheTextInTheActorsColour) {
    auto pixmap = make<graphics::Pixmap>(1, 1, graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(Color::WHITE);
    pixmap->fill();
    auto texture = make<graphics::Texture>(pixmap);
    // The pixmap is needed only to create the texture and is released straight after; the texture
    // stays until the drawing is done.
    pixmap->dispose();
    auto background = make<scene2d::utils::TextureRegionDrawable>(texture);
    background->setMinSize(0, 0);
    background->setPadding(3, 4, 5, 6);
    auto withBackground = make<Label::LabelStyle>(font, Color(1, 0, 0, 1));
    withBackground->background = background;
    auto l = make<Label>(String(u"A"), withBackground);
    l->setBounds(10, 10, 40, 30);
    l->setColor(0, 1, 0, 1);  // green background; green times red: black text

    g2d::SpriteBatch batch;
    clear(*gl);
    batch.begin();
    l->draw(batch, 1);
    batch.end();
    // The label spans x 10 to 50 and y 10 to 40. The samples lie just inside the lower left
    // corner, just inside the upper right one, and one pixel outside the left edge.
    EXPECT_EQ(test::hex(gl->pixel(11, 11)), "00FF00FF") << "the background covers the label";
    EXPECT_EQ(test::hex(gl->pixel(48, 38)), "00FF00FF");
    EXPECT_EQ(test::hex(gl->pixel(9, 11)), "000000FF") << "and nothing else";
    int black = 0;
    // Counts opaque black pixels inside the label's rectangle. The background is green there, so
    // black can only come from the text.
    for (int32_t y = 10; y < 40; y++)
        for (int32_t x = 10; x < 50; x++) black += gl->pixel(x, y) == 0x000000ffu;
    EXPECT_GT(black, 20) << "the text shows through in its own colour";
    batch.dispose();
    texture->dispose();
}

}  // namespace test_label
