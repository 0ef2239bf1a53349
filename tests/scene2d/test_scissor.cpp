// The scissor stack: rounding and normalising pushed rectangles, intersection with the
// top, the GL calls each push and pop makes, a real clipped draw read back, the clip
// area calculation; and the modifier queries of UIUtils.
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/utils/ScissorStack.h"
#include "engine/scene2d/utils/UIUtils.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_scissor {

using namespace ruv;
using backend::GL20;
using math::Rectangle;
using scene2d::utils::ScissorStack;
using scene2d::utils::UIUtils;
using Calls = std::vector<std::string>;

namespace {

// Puts the four floats in one string so that a single comparison checks them exactly. Whole values
// keep a decimal, as in "10.0,21.0 100.0x50.0", so expected strings must be written that way.
std::string describe(const Rectangle& r) {
    return num::toStdString(r.x) + "," + num::toStdString(r.y) + " " + num::toStdString(r.width) + "x" +
           num::toStdString(r.height);
}

// Compares part by part with a tolerance, for rectangles that come out of camera and matrix
// arithmetic and need not be exact.
void expectNear(const Rectangle& actual, const Rectangle& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

// The scissor stack and the HdpiUtils mode are static, so they outlast a test. The fixture
// therefore sets the mode before each test and empties the stack after it, while one TextureGL
// serves the whole suite.
class ScissorTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    // Puts the mode back to Logical, because the Pixels setting made in SetUp would otherwise
    // carry over into suites that run later in the same process.
    static void TearDownTestSuite() {
        graphics::HdpiUtils::setMode(backend::HdpiMode::Logical);
        delete gl;
        gl = nullptr;
    }
    // Pixel mode: the recorded GL calls carry the rectangles unscaled.
    void SetUp() override { graphics::HdpiUtils::setMode(backend::HdpiMode::Pixels); }
    // A test may end with a rectangle still pushed, as the calculateScissors test does. Left
    // there, it would clip the first push of the next test.
    void TearDown() override {
        test::RecordingScope recording;
        while (ScissorStack::size() > 0) ScissorStack::popScissors();
    }

    static test::TextureGL* gl;
};
test::TextureGL* ScissorTest::gl = nullptr;

}  // namespace

TEST_F(ScissorTest, APushIsRoundedNormalisedAndEnablesTheScissorTest) {
    using Box = std::array<int32_t, 4>;
    struct Case {
        const char* name;
        Rectangle in;
        const char* stored;
        Box box;
    };
    // Halves go up towards positive infinity: 99.5 becomes 100, -2.5 becomes -2 and -0.5 becomes
    // 0. A negative size moves the origin and turns positive: x 50 with width -30 becomes x 20
    // with width 30, and y 40 with height -10.6 becomes y 29 with height 11.
    const Case cases[] = {
        {"halves round up", Rectangle(10.4f, 20.6f, 99.5f, 50.2f), "10.0,21.0 100.0x50.0", {10, 21, 100, 50}},
        {"negative width", Rectangle(50, 5, -30, 10), "20.0,5.0 30.0x10.0", {20, 5, 30, 10}},
        {"negative height", Rectangle(0, 40, 8, -10.6f), "0.0,29.0 8.0x11.0", {0, 29, 8, 11}},
        {"negative halves", Rectangle(-2.5f, -0.5f, 4, 4), "-2.0,0.0 4.0x4.0", {-2, 0, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The push rewrites the rectangle it is given, so it gets a copy of the constant case.
        Rectangle rect = c.in;
        ASSERT_TRUE(ScissorStack::pushScissors(rect));
        EXPECT_EQ(describe(rect), c.stored);
        // The stack hands back the caller's own object, not a copy. A pushed rectangle therefore
        // has to stay alive and unmoved until it is popped.
        EXPECT_EQ(ScissorStack::peekScissors(), &rect);
        EXPECT_TRUE(gl->enabled(GL20::GL_SCISSOR_TEST));
        EXPECT_EQ(gl->box(GL20::GL_SCISSOR_BOX), c.box);
        EXPECT_EQ(ScissorStack::popScissors(), &rect);
        // Popping the last entry switches the scissor test off, which also gives the next case a
        // clean start.
        EXPECT_FALSE(gl->enabled(GL20::GL_SCISSOR_TEST));
    }
}

TEST_F(ScissorTest, NestedPushesIntersectWithTheTopAndPopsRestoreIt) {
    using Box = std::array<int32_t, 4>;
    Rectangle outer(0, 0, 100, 50);
    // Spans x 60..160 and y 40..140. Cut by the outer 0..100 and 0..50, that leaves x 60..100 and
    // y 40..50, which is 40 by 10.
    Rectangle inner(60, 40, 100, 100);
    ASSERT_TRUE(ScissorStack::pushScissors(outer));
    EXPECT_EQ(gl->box(GL20::GL_SCISSOR_BOX), (Box{0, 0, 100, 50}));
    ASSERT_TRUE(ScissorStack::pushScissors(inner));
    // The caller's rectangle now holds the intersection.
    EXPECT_EQ(describe(inner), "60.0,40.0 40.0x10.0");
    // With something pushed, the viewport is the top rectangle; the window size is reported for an
    // empty stack.
    EXPECT_EQ(ScissorStack::getViewport(), inner);
    EXPECT_EQ(gl->box(GL20::GL_SCISSOR_BOX), (Box{60, 40, 40, 10}));
    EXPECT_EQ(ScissorStack::popScissors(), &inner);
    // A pop that leaves an entry sets the GL box back to that entry and keeps the scissor test on.
    // It goes off with the last pop.
    EXPECT_EQ(gl->box(GL20::GL_SCISSOR_BOX), (Box{0, 0, 100, 50}));
    EXPECT_TRUE(gl->enabled(GL20::GL_SCISSOR_TEST));
    EXPECT_EQ(ScissorStack::popScissors(), &outer);
    EXPECT_FALSE(gl->enabled(GL20::GL_SCISSOR_TEST));
}

TEST_F(ScissorTest, AreasUnderOnePixelAreRefusedWithoutTouchingGl) {
    test::RecordingScope recording;
    Rectangle base(10, 10, 20, 20);
    ASSERT_TRUE(ScissorStack::pushScissors(base));
    // Drops the calls made by the base push, so that an empty record below speaks for the refused
    // push alone.
    recording.calls().clear();
    struct Case {
        const char* name;
        Rectangle rect;
        bool accepted;
    };
    // The base covers 10..30 on both axes. A rectangle starting at 30 shares an edge but no area,
    // one starting at 29 overlaps by exactly one pixel and is accepted, and a width of 0.4 rounds
    // to 0.
    const Case cases[] = {
        {"wholly outside", Rectangle(50, 50, 5, 5), false},
        {"touching the right edge", Rectangle(30, 10, 5, 5), false},
        {"touching the top edge", Rectangle(10, 30, 5, 5), false},
        {"one pixel overlap", Rectangle(29, 29, 5, 5), true},
        {"narrower than half a pixel", Rectangle(15, 15, 0.4f, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rectangle rect = c.rect;
        // A false result means nothing was pushed, so a caller must not pop after it. That is why
        // the pop below sits in the accepted branch.
        EXPECT_EQ(ScissorStack::pushScissors(rect), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(describe(rect), "29.0,29.0 1.0x1.0");
            EXPECT_EQ(ScissorStack::size(), 2);
            ScissorStack::popScissors();
        } else {
            EXPECT_TRUE(recording.calls().empty());
        }
        // Holds in both branches: a refusal leaves the top alone, and an accepted push has been
        // popped again by now.
        EXPECT_EQ(ScissorStack::peekScissors(), &base);
        recording.calls().clear();
    }
    ScissorStack::popScissors();

    // On an empty stack too.
    recording.calls().clear();
    // The height 0.3 rounds to 0, so the size check refuses it even with no top rectangle to
    // intersect with.
    Rectangle thin(0, 0, 10, 0.3f);
    EXPECT_FALSE(ScissorStack::pushScissors(thin));
    EXPECT_TRUE(recording.calls().empty());
    EXPECT_EQ(ScissorStack::peekScissors(), nullptr);
}

TEST_F(ScissorTest, AnEmptyStackReportsTheWindowAndRefusesAPop) {
    EXPECT_EQ(ScissorStack::peekScissors(), nullptr);
    const Rectangle& viewport = ScissorStack::getViewport();
    EXPECT_EQ(viewport, Rectangle(0, 0, static_cast<float>(backend::Ruv::graphics->getWidth()),
                                  static_cast<float>(backend::Ruv::graphics->getHeight())));
    test::RecordingScope recording;
    // The pop has to throw before it makes any GL call, so a stray pop leaves the GL state as it
    // was. The empty record after the catch checks that.
    try {
        ScissorStack::popScissors();
        FAIL() << "popped an empty stack";
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Array is empty.");
    }
    EXPECT_TRUE(recording.calls().empty());
}

TEST_F(ScissorTest, CalculateScissorsProjectsTheAreaAndAMirrorGivesANegativeWidth) {
    // A camera showing 0..64 x 0..48 on a 128 x 96 pixel viewport.
    graphics::OrthographicCamera camera;
    camera.setToOrtho(false, 64, 48);
    math::Matrix4 transform;
    transform.setToTranslation(4, 2, 0);
    Rectangle scissor;
    // The camera doubles units to pixels. The area's corner (1, 1) moves by (4, 2) to (5, 3),
    // which is pixel (10, 6), and the 10 by 5 size becomes 20 by 10.
    ScissorStack::calculateScissors(camera, 0, 0, 128, 96, transform, Rectangle(1, 1, 10, 5), scissor);
    expectNear(scissor, Rectangle(10, 6, 20, 10));

    // Maps x to 40 - x. The corner x = 1 lands at 39, pixel 78, and the far side x = 11 lands at
    // 29, pixel 58, so the width comes out as 58 - 78 = -20.
    transform.setToScaling(-1, 1, 1).trn(40, 0, 0);
    ScissorStack::calculateScissors(camera, 0, 0, 128, 96, transform, Rectangle(1, 1, 10, 5), scissor);
    expectNear(scissor, Rectangle(78, 2, -20, 10));
    test::RecordingScope recording;
    // calculateScissors leaves the negative width as it is and the push normalises it: x 78 with
    // width -20 becomes x 58 with width 20.
    ASSERT_TRUE(ScissorStack::pushScissors(scissor));
    EXPECT_EQ(describe(scissor), "58.0,2.0 20.0x10.0");
}

TEST_F(ScissorTest, OnlyTheIntersectionOfNestedClipsIsDrawn) {
    using graphics::Pixmap;
    // Replaces the Pixels mode from SetUp, so that the clips below are scaled from logical points
    // to back-buffer pixels.
    graphics::HdpiUtils::setMode(backend::HdpiMode::Logical);
    auto pixmap = make<Pixmap>(1, 1, Pixmap::Format::RGBA8888);
    // All bits set is opaque white in RGBA8888, so the batch colour alone decides what each draw
    // paints.
    pixmap->setColor(-1);
    pixmap->fill();
    auto white = make<graphics::Texture>(pixmap);
    pixmap->dispose();
    gl->gl().glClearColor(0, 0, 0, 1);
    gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);

    // Clips in logical points; the back buffer has twice as many pixels.
    const int32_t k = gl->width() / backend::Ruv::graphics->getWidth();
    ASSERT_EQ(k, 2);
    g2d::SpriteBatch batch;
    batch.begin();
    Rectangle outer(8, 8, 16, 8);
    Rectangle inner(16, 0, 32, 12);
    ASSERT_TRUE(ScissorStack::pushScissors(outer));
    batch.setColor(0, 1, 0, 1);
    // The quad reaches from -1000 to 2000 on both axes, far past the window, so every edge seen in
    // the result comes from the scissor box.
    batch.draw(white, -1000, -1000, 3000, 3000);
    // The batch holds its quads until a flush, and GL applies the scissor box in force at that
    // moment. Without this flush the green quad would be drawn under the narrower inner clip.
    batch.flush();
    ASSERT_TRUE(ScissorStack::pushScissors(inner));
    batch.setColor(1, 0, 0, 1);
    batch.draw(white, -1000, -1000, 3000, 3000);
    batch.flush();
    ScissorStack::popScissors();
    ScissorStack::popScissors();
    batch.setColor(0, 0, 1, 1);
    batch.end();
    batch.dispose();
    white->dispose();

    struct Probe {
        int32_t x, y;  // logical points
        uint32_t rgba;
    };
    // The outer clip covers x 8..24, y 8..16 and the inner x 16..48, y 0..12, so red may appear in
    // x 16..24, y 8..12 and green in the rest of the outer clip.
    const Probe probes[] = {
        {10, 10, 0x00ff00ffu},  // outer only
        {20, 10, 0xff0000ffu},  // both: the inner clip is outer ∩ inner
        {23, 11, 0xff0000ffu},
        {20, 13, 0x00ff00ffu},  // above the inner clip
        {30, 10, 0x000000ffu},  // inner only: outside the outer clip
        {4, 4, 0x000000ffu},
        {20, 17, 0x000000ffu},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // Point 10 covers pixels 20 and 21 at two pixels a point; the + 1 reads the second of
        // them.
        EXPECT_EQ(test::hex(gl->pixel(p.x * k + 1, p.y * k + 1)), test::hex(p.rgba));
    }
}

TEST(UIUtils, OnlyIosIsSetAndCtrlFollowsThePlatform) {
    EXPECT_TRUE(UIUtils::isIos);
    EXPECT_FALSE(UIUtils::isAndroid || UIUtils::isMac || UIUtils::isWindows || UIUtils::isLinux);

    struct Case {
        int32_t keycode;
        bool shift, alt, ctrlElsewhere, ctrlOnMac;
    };
    const Case cases[] = {
        {59, true, false, false, false},  {60, true, false, false, false},  {57, false, true, false, false},
        {58, false, true, false, false},  {129, false, false, true, false}, {130, false, false, true, false},
        {63, false, false, false, true},  {29, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keycode);
        EXPECT_EQ(UIUtils::shift(c.keycode), c.shift);
        EXPECT_EQ(UIUtils::alt(c.keycode), c.alt);
        EXPECT_EQ(UIUtils::ctrl(c.keycode), c.ctrlElsewhere);
        // isMac is a writable static, so one run can check both key layouts. It must be false
        // again before the next case, whose first ctrl check expects the other layout. Code 63
        // counts as ctrl with it on, 129 and 130 with it off.
        UIUtils::isMac = true;
        EXPECT_EQ(UIUtils::ctrl(c.keycode), c.ctrlOnMac);
        UIUtils::isMac = false;
    }
    EXPECT_TRUE(UIUtils::left(0) && UIUtils::right(1) && UIUtils::middle(2));
    EXPECT_FALSE(UIUtils::left(1) || UIUtils::right(2) || UIUtils::middle(0));
}

}  // namespace test_scissor
