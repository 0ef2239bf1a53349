// Labels on the shared distance-field fonts, the three image variants and the
// placeholder text field, drawn for real from the generated sample bundle.
#include "app/ui/ScaleUtil.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/DistanceFieldFont.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "tests/ui_widgets/widgets_test_support.h"

#include <cstdio>
#include <sstream>

namespace velmoria::widgets_test::test_labels_images {
namespace {

using FontType = loader::ApplicationFontManager::FontType;
using ruv::String;
using ruv::graphics::Color;
using ruv::graphics::Pixmap;
using ui::VelmoriaLabel;

// The manager's shared font comes back by reference, so whatever a label leaves changed in it
// after a draw is visible to the next read through this helper.
ruv::g2d::DistanceFieldFont& fontOf(const FontType& type) {
    return *loader::ApplicationFontManager::getInstance().getDistanceFieldFont(type);
}

// Records what the shared font and the batch look like while the label lays out
// during its own draw.
class ProbeLabel : public VelmoriaLabel {
public:
    using VelmoriaLabel::VelmoriaLabel;
    // The negative start value matches none of the expected smoothings, so a draw that never
    // reached layout() fails the comparison.
    float smoothing = -1;
    bool markup = false, distanceShader = false;
    // Samples are taken before the base layout runs, so they show what the draw had already set up
    // when it asked for a layout. A later layout overwrites them, and the test reads the latest.
    void layout() override {
        auto& font = fontOf(getVelmoriaLabelStyle().getFontType());
        smoothing = font.getDistanceFieldSmoothing();
        markup = font.getData()->markupEnabled;
        VelmoriaLabel::layout();
    }
};

// The expected numbers follow one rule: the scale is the type's size over 32, and the smoothing is
// 6 times that scale. BOLD_40 gives 40 / 32 = 1.25 and 6 * 1.25 = 7.5.
TEST(VelmoriaLabelTest, ScaleSmoothingAndInitialSizeFollowTheFontType) {
    env();
    struct Case {
        const FontType* type;
        float scale, smoothing;
    } cases[] = {{&FontType::REGULAR_16, 0.5f, 3.0f},
                 {&FontType::BOLD_40, 1.25f, 7.5f},
                 {&FontType::ENCYCLOPEDIA_REGULAR_20, 0.625f, 3.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type->name().toUtf8());
        // The text's size at scale 1, measured with the engine's own label.
        ruv::ui::Label plain(u"Kočka 42", ui::engineLabelStyle({*c.type, Color::WHITE}));
        // The same text and font type as the plain label, so the scale is the one factor between
        // the two sizes compared below.
        auto label = make<ProbeLabel>(u"Kočka 42", VelmoriaLabel::VelmoriaLabelStyle(*c.type, Color::WHITE));
        EXPECT_EQ(label->getScale(), c.scale);
        EXPECT_FLOAT_EQ(label->getWidth(), plain.getWidth() * c.scale);
        EXPECT_FLOAT_EQ(label->getHeight(), plain.getHeight() * c.scale);

        // Taken before the draw, so the check for restoring compares with the value actually found
        // rather than with a fixed number.
        const float before = fontOf(*c.type).getDistanceFieldSmoothing();
        Frame frame;
        // Marks the layout as out of date. A label whose layout is still valid has no reason to
        // lay out again in draw(), and the probe would then hold nothing sampled during the draw.
        label->invalidate();
        frame.draw(*label);
        EXPECT_FLOAT_EQ(label->smoothing, c.smoothing);
        EXPECT_FALSE(label->markup);
        // Put back after the draw, with the batch's own shader.
        EXPECT_EQ(fontOf(*c.type).getDistanceFieldSmoothing(), before);
        // The batch is shared by whatever is drawn next in the frame, so a distance-field shader
        // left on it would also be applied to ordinary textures.
        EXPECT_FALSE(frame.b().getShader() ==
                     loader::ApplicationFontManager::getInstance().getDistanceFieldShader());
    }
    // 32 is drawn at exactly 1 (no such row: the rule is size / 32).
    VelmoriaLabel::VelmoriaLabelStyle style(FontType::REGULAR_30, Color::WHITE);
    auto label = make<VelmoriaLabel>(u"x", style);
    // 30 / 32 = 0.9375 is exact in binary, as are the scales in the table above, so plain equality
    // works here without a tolerance.
    EXPECT_EQ(label->getScale(), 30.0f / 32.0f);
}

// Columns holding a lit pixel, and whether any lit pixel is clearly red.
struct Ink {
    // Both ends stay at -1 when no lit pixel is found, and right - left is then 0. Callers
    // therefore assert a pixel count before they use the width.
    int32_t left = -1, right = -1;
    int32_t reds = 0, whites = 0;
};
// Scans the half-open box x0 <= x < x1, y0 <= y < y1. The counts and the column range come from
// the same pass, so text that must be told apart has to lie in separate bands.
Ink inkIn(const Frame& f, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Ink ink;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            uint32_t p = f.at(x, y);
            // Red is high in both white and pure red text, so this one channel decides whether a
            // pixel is lit for either colour. Dim edge pixels of the glyphs drop out here.
            if (red(p) < 160) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
            // A lit pixel with middling green or blue, such as 100, counts as neither red nor
            // white but still widens the column range.
            if (green(p) < 60 && blue(p) < 60) ink.reds++;
            if (green(p) > 160 && blue(p) > 160) ink.whites++;
        }
    return ink;
}

// The two labels share one font object and differ in the markup flag, so drawing them in turn
// shows whether the flag of one leaks into the layout of the other. They sit at y 200 and y 100,
// which keeps their ink in separate bands.
TEST(VelmoriaLabelTest, MarkupAndPlainLabelsOfOneFontInOneFrame) {
    env();
    VelmoriaLabel::VelmoriaLabelStyle style(FontType::REGULAR_30, Color::WHITE);
    auto marked = make<VelmoriaLabel>(u"[RED]HH[]", style, true);
    auto plain = make<VelmoriaLabel>(u"[RED]HH[]", style);
    marked->setPosition(10, 200);
    plain->setPosition(10, 100);
    Frame frame;
    frame.draw(*marked);
    // A relayout of the plain label after the marked one must not see markup.
    plain->invalidate();
    frame.draw(*plain);
    // The opposite direction: laid out again after the plain label, the marked one must still
    // parse its tags. If it did not, the tags would be drawn in white over the earlier text and
    // the white count of its band would no longer be 0.
    marked->invalidate();
    frame.draw(*marked);
    frame.read();
    const Ink m = inkIn(frame, 0, 195, SCREEN_W, 260);
    const Ink p = inkIn(frame, 0, 95, SCREEN_W, 160);
    ASSERT_GT(m.reds, 20);
    EXPECT_EQ(m.whites, 0);
    EXPECT_EQ(p.reds, 0);
    ASSERT_GT(p.whites, 20);
    // The plain one shows its tags as text: far wider than the two letters.
    EXPECT_GT(p.right - p.left, 3 * (m.right - m.left));
    // Checked after a marked label was drawn last, the case in which a flag that is not put back
    // would remain set on the shared font.
    EXPECT_FALSE(fontOf(FontType::REGULAR_30).getData()->markupEnabled);
}

// Writes a pixmap as a PNG file and gives the texture of it.
std::string writePng(Pixmap& pixmap, const std::string& name) {
    // The file goes into the harness's home directory, and the path is returned so that another
    // process can open the very same file.
    const std::string path = (env().home / name).string();
    ruv::graphics::PixmapIO::writePNG(*make<ruv::backend::FileHandle>(String::fromUtf8(path)), pixmap);
    return path;
}

// The same pixels take two routes: through a PNG file to Pillow, and through a texture and the
// grey shader to the frame that is read back. The results are then compared pixel by pixel.
TEST(VelmoriaImagesTest, GreyScaleMatchesPillowsBt601AndKeepsAlpha) {
    env();
    // 16 x 8 colours: opaque hues in rows 0..5, partial alpha in row 6, clear in row 7.
    auto source = make<Pixmap>(16, 8, Pixmap::Format::RGBA8888);
    // With blending on, drawPixel would mix each colour into the empty pixmap. The pixels of row 6
    // would not keep alpha 128, so the raw values have to be stored.
    source->setBlending(Pixmap::Blending::None);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // The factors vary the three channels at different rates, and & 255 wraps what runs
            // over. At x = 15, y = 5 the red sum is 255 + 155 = 410, which becomes 154.
            uint32_t r = (x * 17 + y * 31) & 255, g = (x * 5 + y * 47 + 90) & 255, b = (255 - x * 13 - y * 7) & 255;
            uint32_t a = y < 6 ? 255 : y == 6 ? 128 : 0;
            // Red goes in the top byte and alpha in the lowest. The shifts are done on unsigned
            // values, so a red of 128 or more does not overflow a signed integer.
            source->drawPixel(x, y, static_cast<int32_t>(r << 24 | g << 16 | b << 8 | a));
        }
    const std::string png = writePng(*source, "grey.png");
    // The reference: Pillow's "L" conversion, one value per pixel, rows from the top.
    const std::string cmd = "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\n"
                            "im=Image.open(sys.argv[1]).convert('RGBA')\n"
                            "print(' '.join(str(v) for v in im.convert('L').getdata()))\" '" + png + "'";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // popen starts a shell and so succeeds even when Python or Pillow is missing. The failure
    // shows in the exit status, which pclose returns once the output has been read to its end.
    ASSERT_EQ(::pclose(pipe), 0) << "Pillow is needed (python3-pil)";
    std::istringstream in(out);
    std::vector<int> luma;
    for (int v; in >> v;) luma.push_back(v);
    // One value for each of the 16 * 8 pixels. The test stops here otherwise, since the loop below
    // indexes luma up to 127.
    ASSERT_EQ(luma.size(), 128u);

    auto texture = make<ruv::graphics::Texture>(source);
    // Width 16 is the region's own width, so one texel lands on one screen pixel and scaling mixes
    // no neighbouring colours.
    auto image = ui::ScaleUtil::createGreyScaleImageToWidth(make<ruv::g2d::TextureRegion>(texture), 16);
    EXPECT_EQ(image->getHeight(), 8);
    image->setPosition(40, 40);
    Frame frame({0, 0, 0, 0});
    frame.b().disableBlending();  // the shader's own output, alpha included
    frame.draw(*image);
    frame.read();
    int32_t checked = 0;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // Texture row 0 is the picture's top: it lands on the image's top row.
            const uint32_t p = frame.at(40 + x, 40 + 7 - y);
            // The same alpha rule as in the loop that filled the pixmap; the two must be changed
            // together.
            const uint32_t a = y < 6 ? 255 : y == 6 ? 128 : 0;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_NEAR(static_cast<int>(alpha(p)), static_cast<int>(a), 1);
            // Grey values are compared for opaque pixels. In rows 6 and 7 the check is on the
            // alpha alone.
            if (a == 255) {
                // Pillow's list runs row by row from the top, so x = 3, y = 2 is entry 35. The
                // tolerance of 1 covers different rounding in Pillow and in the shader.
                EXPECT_NEAR(static_cast<int>(red(p)), luma[y * 16 + x], 1);
                EXPECT_EQ(red(p), green(p));
                EXPECT_EQ(red(p), blue(p));
                ++checked;
            }
        }
    // Six opaque rows of 16 pixels. The count proves that the colour branch really ran for all of
    // them.
    EXPECT_EQ(checked, 96);
    EXPECT_TRUE(ui::VelmoriaGreyScaleImage::getGreyScaleShader());
    texture->dispose();
    source->dispose();
}

// A half-transparent blue square is drawn twice over opaque red, once with blending off and once
// with it on, so the two results can be told apart by their red channel.
TEST(VelmoriaImagesTest, NoBlendingImageOverwritesTheBackgroundAndBlendingComesBack) {
    env();
    auto half = make<Pixmap>(4, 4, Pixmap::Format::RGBA8888);
    half->setBlending(Pixmap::Blending::None);
    half->setColor(Color(0, 0, 1, 0.5f));
    half->fill();
    auto texture = make<ruv::graphics::Texture>(half);
    auto region = make<ruv::g2d::TextureRegion>(texture);
    auto opaque = ui::ScaleUtil::createNoBlendingImageToWidthWithPosition(region, 20, 10, 10);
    auto blended = ui::ScaleUtil::createImageToWidth(region, 20);
    blended->setPosition(40, 10);
    EXPECT_EQ(opaque->getHeight(), 20);
    // The region is square, so a height of 8 gives a width of 8.
    EXPECT_EQ(ui::ScaleUtil::createNoBlendingImageToHeight(region, 8)->getWidth(), 8);
    Frame frame({1, 0, 0, 1});
    frame.draw(*opaque);
    // Checked between the two draws: if blending stayed off, the second image would replace the
    // background as well.
    EXPECT_TRUE(frame.b().isBlendingEnabled());
    frame.draw(*blended);
    frame.read();
    // Both images are 20 x 20, at (10, 10) and (40, 10), so these are their centres, well away
    // from any edge.
    const uint32_t over = frame.at(20, 20), mixed = frame.at(50, 20);
    EXPECT_EQ(red(over), 0u);  // the red background is gone
    EXPECT_EQ(blue(over), 255u);
    // Without blending the source alpha is written as it is: 0.5 * 255 = 127.5, hence a tolerance
    // of 1 around 128.
    EXPECT_NEAR(static_cast<int>(alpha(over)), 128, 1);
    EXPECT_NEAR(static_cast<int>(red(mixed)), 127, 2);  // the ordinary image blends
    EXPECT_NEAR(static_cast<int>(blue(mixed)), 128, 2);
    texture->dispose();
    half->dispose();
}

TEST(VelmoriaImagesTest, IdentifiedImageKeepsItsId) {
    env();
    auto pixmap = make<Pixmap>(2, 2, Pixmap::Format::RGBA8888);
    auto texture = make<ruv::graphics::Texture>(pixmap);
    ui::VelmoriaImage image(make<ruv::g2d::TextureRegion>(texture), u"trophy_7");
    EXPECT_EQ(image.getId(), String(u"trophy_7"));
    // No size was given, so the image takes the region's own 2 pixels.
    EXPECT_EQ(image.getWidth(), 2);
    texture->dispose();
    pixmap->dispose();
}

// ---- the text field ----

Ref<ui::TextFieldWithPlaceholder> field(const String& text) {
    auto cursor = make<ruv::scene2d::utils::BaseDrawable>();
    cursor->setMinWidth(2);
    ui::TextFieldWithPlaceholder::VelmoriaTextFieldStyle style(FontType::REGULAR_26, Color::WHITE, cursor, nullptr,
                                                               nullptr);
    auto f = make<ui::TextFieldWithPlaceholder>(text, style, u"Jméno");
    f->setBounds(20, 30, 200, 40);
    return f;
}

TEST(TextFieldWithPlaceholderTest, PlaceholderFollowsTheText) {
    auto stage = pixelStage();
    auto f = field(u"");
    stage->addActor(f);
    auto* ph = f->getPlaceholder();
    ASSERT_NE(ph, nullptr);
    // Over the field's box, drawn after it, grey, REGULAR_18, not touchable.
    EXPECT_EQ(ph->getParent(), f->getParent());
    EXPECT_EQ(f->getParent()->getChildren().indexOf(Ref<ruv::scene2d::Actor>(ph), true), 1);
    // These are the bounds given in field(), before the field was added to the stage.
    EXPECT_EQ(ph->getX(), 20);
    EXPECT_EQ(ph->getY(), 30);
    EXPECT_EQ(ph->getWidth(), 200);
    EXPECT_EQ(ph->getHeight(), 40);
    // Addresses are compared: the style must refer to the shared REGULAR_18 constant itself, not
    // to an equal copy.
    EXPECT_EQ(&ph->getVelmoriaLabelStyle().getFontType(), &FontType::REGULAR_18);
    EXPECT_EQ(ph->getVelmoriaLabelStyle().getColor(), ui::TextFieldWithPlaceholder::DEFAULT_PLACEHOLDER_COLOR);
    // The placeholder lies over the field, so a touchable one would be hit first and keep the
    // touch from the field beneath.
    EXPECT_FALSE(ph->isTouchable());

    // Typed keys go to the actor with the keyboard focus; without this the two typing steps would
    // not reach the field.
    stage->setKeyboardFocus(f.get());
    // The steps build on each other and must keep their order: the backspace removes the letter
    // typed just before it, and the empty text follows a text that hid the placeholder.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool visible;
    } steps[] = {
        {"empty at first", [] {}, true},
        {"a typed letter hides it", [&] { stage->keyTyped(u'a'); }, false},
        {"backspace empties", [&] { stage->keyTyped(u'\b'); }, true},
        {"text set", [&] { f->setText(u"Eva"); }, false},
        {"empty text set", [&] { f->setText(u""); }, true},
        {"null text set", [&] { f->setText(String()); }, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(ph->isVisible(), s.visible) << s.what;
    }
    // Removed from its group, the field leaves its placeholder there.
    auto* group = f->getParent();
    // The group is fetched before this call because a removed actor no longer has a parent to ask.
    f->remove();
    EXPECT_EQ(ph->getParent(), group);
}

TEST(TextFieldWithPlaceholderTest, EnterAsLineFeedOrReturnAndTabDropTheFocus) {
    auto stage = pixelStage();
    struct Case {
        char16_t c;
        bool drops;
    } cases[] = {{u'\n', true}, {u'\r', true}, {u'\t', true}, {u'a', false}, {u' ', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.c));
        // A new field for every key, since the check for a descent of 0 needs one that has not
        // seen a key yet.
        auto f = field(u"x");
        stage->addActor(f);
        stage->setKeyboardFocus(f.get());
        EXPECT_EQ(f->getTmpFontDescent(), 0.0f);  // nothing typed yet
        stage->keyTyped(c.c);
        EXPECT_EQ(stage->getKeyboardFocus() == f.get(), !c.drops);
        // The descent at the field's scale, measured on the key.
        auto& font = fontOf(FontType::REGULAR_26);
        // The shared font is back at scale 1 by now, so its descent has to be multiplied by the
        // type's scale to match what the field measured.
        EXPECT_FLOAT_EQ(f->getTmpFontDescent(), font.getDescent() * FontType::REGULAR_26.getScale());
        EXPECT_EQ(font.getData()->scaleX, 1.0f);
        f->remove();
    }
}

// The field's cursor geometry: glyph positions at scale 1 times size / 32, and never a
// negative index.
class CursorProbe : public ui::TextFieldWithPlaceholder {
public:
    using TextFieldWithPlaceholder::TextFieldWithPlaceholder;
    using TextFieldWithPlaceholder::glyphPositions;
};

TEST(TextFieldWithPlaceholderTest, LetterUnderCursorIsNeverNegative) {
    env();
    ui::TextFieldWithPlaceholder::VelmoriaTextFieldStyle style(FontType::REGULAR_16, Color::WHITE, nullptr, nullptr,
                                                               nullptr);
    auto f = make<CursorProbe>(u"abcd", style, u"p");
    const auto& p = f->glyphPositions;
    // Four letters give five positions: the start of each letter and the end of the last one.
    ASSERT_EQ(p.size, 5);
    // REGULAR_16 is drawn at 16 / 32, so a stored position of 20 lies 10 units from the left on
    // screen.
    const float k = 0.5f;
    // The cases sit 0.01 to either side of a glyph position, which shows that the index changes
    // right at that position and not halfway through a letter. Far left gives 0 and far right
    // gives the text length, 4.
    struct Case {
        float x;
        int32_t index;
    } cases[] = {{-50, 0}, {0, 0}, {p.items[1] * k - 0.01f, 0}, {p.items[1] * k + 0.01f, 1},
                 {p.items[3] * k + 0.01f, 3}, {p.items[4] * k + 0.01f, 4}, {1000, 4}};
    for (const auto& c : cases) EXPECT_EQ(f->letterUnderCursor(c.x), c.index) << c.x;
    // An empty text has the single index 0, whichever side the touch is on.
    auto empty = make<CursorProbe>(u"", style, u"p");
    EXPECT_EQ(empty->letterUnderCursor(-5), 0);
    EXPECT_EQ(empty->letterUnderCursor(50), 0);
}

TEST(TextFieldWithPlaceholderTest, TextIsDrawnWithTheDistanceFieldFontAtItsSize) {
    auto stage = pixelStage();
    auto small = field(u"HHHH");
    auto f = field(u"HHHH");
    ui::TextFieldWithPlaceholder::VelmoriaTextFieldStyle style16(FontType::REGULAR_16, Color::WHITE, nullptr, nullptr,
                                                                 nullptr);
    small->setVelmoriaTextFieldStyle(&style16);
    small->setVelmoriaTextFieldStyle(nullptr);  // ignored
    EXPECT_EQ(&small->getVelmoriaTextFieldStyle().getFontType(), &FontType::REGULAR_16);
    // Moves this field away from y 30, where field() puts both, so the two bands scanned below
    // hold one text each.
    small->setPosition(20, 200);
    Frame frame;
    frame.draw(*f);
    frame.draw(*small);
    frame.read();
    const Ink big = inkIn(frame, 0, 25, SCREEN_W, 80), little = inkIn(frame, 0, 195, SCREEN_W, 250);
    // Both counts are asserted first because the ratio below divides by the width of the small
    // text, which would be 0 without ink.
    ASSERT_GT(big.whites, 0);
    ASSERT_GT(little.whites, 0);
    // Both start at the left edge of the text area; 26 against 16 in width.
    EXPECT_NEAR(big.left, little.left, 2);
    // 26 / 16 = 1.625. The widths are whole pixel columns with soft edges, so the ratio is allowed
    // to be off by 0.15.
    EXPECT_NEAR(static_cast<float>(big.right - big.left) / static_cast<float>(little.right - little.left), 26.0f / 16, 0.15);
    EXPECT_EQ(fontOf(FontType::REGULAR_26).getData()->scaleX, 1.0f);
}

// The region is 64 x 32, so the missing side follows from the ratio 2 : 1: width 100 gives height
// 50, and height 16 gives width 32. The pixmap is left unpainted because sizes and types are all
// that is checked.
TEST(ScaleUtilFactoriesTest, GreyAndNoBlendingImagesAreSizedLikePlainOnes) {
    env();
    auto pixmap = make<Pixmap>(64, 32, Pixmap::Format::RGBA8888);
    auto texture = make<ruv::graphics::Texture>(pixmap);
    auto region = make<ruv::g2d::TextureRegion>(texture);
    struct Case {
        const char* what;
        Ref<ruv::ui::Image> image;
        float x, y, w, h;
    } cases[] = {
        {"grey to width", ui::ScaleUtil::createGreyScaleImageToWidth(region, 100), 0, 0, 100, 50},
        {"grey to height", ui::ScaleUtil::createGreyScaleImageToHeight(region, 16), 0, 0, 32, 16},
        {"plain to width", ui::ScaleUtil::createNoBlendingImageToWidth(region, 100), 0, 0, 100, 50},
        {"plain to height", ui::ScaleUtil::createNoBlendingImageToHeight(region, 16), 0, 0, 32, 16},
        {"placed", ui::ScaleUtil::createNoBlendingImageToWidthWithPosition(region, 32, 5, 7), 5, 7, 32, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.image->getX(), c.x);
        EXPECT_EQ(c.image->getY(), c.y);
        EXPECT_EQ(c.image->getWidth(), c.w);
        EXPECT_EQ(c.image->getHeight(), c.h);
    }
    // The indexes refer to rows of the table above: 0 is the first grey image and 2 the first one
    // without blending. Reordering the rows means changing them here.
    EXPECT_TRUE(dynamic_cast<ui::VelmoriaGreyScaleImage*>(cases[0].image.get()));
    EXPECT_TRUE(dynamic_cast<ui::VelmoriaNoBlendingImage*>(cases[2].image.get()));
    texture->dispose();
    pixmap->dispose();
}

}  // namespace
}  // namespace velmoria::widgets_test::test_labels_images
