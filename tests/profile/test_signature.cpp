// The signature pad: smoothing worked by hand from the 1/4-3/4 corner-cutting rule,
// the recorder's distance rule and its 1,000-point bound, the stored text (written by
// the engine's serialiser, read against the fixed shape), and drawing read back as
// pixels.

#include "app/menu/screen/createuser/CreateUserModule.h"
#include "app/menu/screen/createuser/form/SignatureInputPane.h"
#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/menu/screen/createuser/form/SignatureText.h"
#include "app/menu/screen/createuser/form/swipehandler/FixedList.h"
#include "app/menu/screen/createuser/form/swipehandler/ResolverRadialChaikin.h"
#include "app/menu/screen/createuser/form/swipehandler/SwipeHandler.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/profile/profile_test_support.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace test_signature {

namespace {

using namespace velmoria::menu::createuser;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::math::Vector2;
using Points = std::vector<Vector2>;

// Comparing points as text makes a failure show both lists in full. std::to_string writes six
// decimals, so smaller differences do not count.
std::string show(const Points& points) {
    std::string s;
    for (const auto& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// Each pass replaces a segment by the points at 1/4 and 3/4 of it and keeps both ends: (0,0)-(4,0)
// gives (1,0) and (3,0). Three points have two segments and become 2*2+2 = 6, and a second pass
// makes 5*2+2 = 12. In the four-point case thinning leaves 0, 50 and 100; the first pass gives
// 12.5, 37.5, 62.5 and 87.5 between the ends, the second the twelve values listed.
TEST(SignatureSmoothing, ChaikinPassesAndRadialThinning) {
    struct Case {
        const char* what;
        Points input;
        bool resolveAll;  // the resolver's two passes, else one smoothing pass
        Points expected;
    } cases[] = {
        {"a corner, one pass", {{0, 0}, {4, 0}, {4, 4}}, false, {{0, 0}, {1, 0}, {3, 0}, {4, 1}, {4, 3}, {4, 4}}},
        {"a segment, one pass", {{0, 0}, {4, 0}}, false, {{0, 0}, {1, 0}, {3, 0}, {4, 0}}},
        {"three points: two passes, never thinned",
         {{0, 0}, {4, 0}, {4, 4}},
         true,
         {{0, 0}, {0.25f, 0}, {0.75f, 0}, {1.5f, 0}, {2.5f, 0}, {3.25f, 0.25f}, {3.75f, 0.75f}, {4, 1.5f},
          {4, 2.5f}, {4, 3.25f}, {4, 3.75f}, {4, 4}}},
        {"four points: (10,0) is within 35 of the start and goes",
         {{0, 0}, {10, 0}, {50, 0}, {100, 0}},
         true,
         {{0, 0}, {3.125f, 0}, {9.375f, 0}, {18.75f, 0}, {31.25f, 0}, {43.75f, 0}, {56.25f, 0}, {68.75f, 0},
          {81.25f, 0}, {90.625f, 0}, {96.875f, 0}, {100, 0}}},
        {"two points are copied", {{1, 2}, {3, 4}}, true, {{1, 2}, {3, 4}}},
        {"one point is copied", {{7, 7}}, true, {{7, 7}}},
    };
    ResolverRadialChaikin resolver;
    for (const auto& c : cases) {
        // The output starts with a stray point, so a function that appended to it instead of
        // replacing its contents would fail.
        Points out{{99, 99}};
        if (c.resolveAll)
            resolver.resolve(c.input, out);
        else
            ResolverRadialChaikin::smooth(c.input, out);
        EXPECT_EQ(show(out), show(c.expected)) << c.what;
    }
}

// A point is kept when it is farther than the tolerance from the last kept one, and the final
// point is kept in any case. With 0, 30, 60, 61 the 30 goes, 60 is 60 away from 0 and stays, and
// 61 stays only because it is the end.
TEST(SignatureSmoothing, RadialSimplificationKeepsTheEnd) {
    struct Case {
        const char* what;
        Points input;
        Points expected;
    } cases[] = {
        {"all within the tolerance: the first and the last", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{0, 0}, {30, 0}}},
        {"exactly 35 away is not farther", {{0, 0}, {35, 0}, {36, 0}}, {{0, 0}, {36, 0}}},
        {"the last kept point is not added twice", {{0, 0}, {40, 0}, {80, 0}}, {{0, 0}, {40, 0}, {80, 0}}},
        {"distance counts from the last kept point", {{0, 0}, {30, 0}, {60, 0}, {61, 0}}, {{0, 0}, {60, 0}, {61, 0}}},
    };
    for (const auto& c : cases) {
        Points out;
        // The tolerance is passed squared, 1225 for 35 units, so distances can be compared without
        // a square root. A point exactly 35 away is not greater and is dropped.
        ResolverRadialChaikin::simplify(c.input, 35.0f * 35.0f, out);
        EXPECT_EQ(show(out), show(c.expected)) << c.what;
    }
}

TEST(SignatureFixedList, NewestFirstAndTheOldestPushedOut) {
    // With room for three, inserting 1 to 5 leaves 5, 4, 3. Index 0 is the newest, index 3 is out
    // of range, and a list without any room is refused on construction.
    FixedList<int> list(3);
    for (int i = 1; i <= 5; ++i) list.insert(i);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.get(0), 5);
    EXPECT_EQ(list.get(2), 3);
    EXPECT_THROW(list.get(3), ruv::IndexError);
    EXPECT_THROW(FixedList<int>(0), ruv::ArgumentError);
}

// Feeds touches straight to a recorder.
struct Recorder {
    // Uses the pad's own limit on points, so the long stroke below tests the bound that applies on
    // screen.
    SwipeHandler handler{SignatureInputPane::kMaxInputPoints};
    Ref<ruv::scene2d::InputEvent> event = make<ruv::scene2d::InputEvent>();
    // Returns whether the handler took the touch. The defaults are the first pointer and the
    // primary button.
    bool down(float x, float y, int pointer = 0, int button = 0) {
        return handler.touchDown(*event, x, y, pointer, button);
    }
    void drag(float x, float y, int pointer = 0) { handler.touchDragged(*event, x, y, pointer); }
    void up(float x, float y, int pointer = 0) { handler.touchUp(*event, x, y, pointer, 0); }
};

// The count includes the touch-down point. For 5, 9, 10: 5 is accepted, 9 is only 4 from it and
// dropped, 10 is 5 from it and accepted, which makes three with the start.
TEST(SignatureRecorder, AcceptsMovesOfFiveUnitsOrMore) {
    struct Case {
        const char* what;
        std::vector<float> moves;  // x of successive drags from x = 0
        int raw;
    } cases[] = {
        {"a tap is a stroke of one point", {}, 1},
        {"5 apart is accepted", {5, 10, 15}, 4},
        {"4 on the first move is dropped", {4}, 1},
        {"4 after an accepted point is dropped", {5, 9}, 2},
        {"distance counts from the last accepted point", {5, 9, 10}, 3},
    };
    for (const auto& c : cases) {
        Recorder r;
        ASSERT_TRUE(r.down(0, 0)) << c.what;
        for (float x : c.moves) r.drag(x, 0);
        // Lifting adds no point, even far from the last one: after 5, 10, 15 the finger lifts at 0
        // and the count stays 4. The recorded input can still be read afterwards.
        r.up(0, 0);
        EXPECT_EQ(r.handler.input().size(), c.raw) << c.what;
        ASSERT_EQ(r.handler.getPaths().size(), 1u) << c.what;
    }
}

TEST(SignatureRecorder, OnlyTheFirstPointerAndThePrimaryButtonDraw) {
    Recorder r;
    // A refused touch must not open a stroke either, which the empty path list below confirms.
    EXPECT_FALSE(r.down(0, 0, 0, 1)) << "the secondary button";
    EXPECT_FALSE(r.down(0, 0, 1, 0)) << "a second finger";
    EXPECT_TRUE(r.handler.getPaths().empty());
    ASSERT_TRUE(r.down(0, 0));
    r.drag(20, 0, 1);
    r.drag(20, 0);
    EXPECT_EQ(r.handler.input().size(), 2) << "the second finger's drag adds nothing";
    r.up(20, 0);
    // Earlier strokes are kept when a new one begins; a signature may consist of several.
    ASSERT_TRUE(r.down(50, 50));
    EXPECT_EQ(r.handler.getPaths().size(), 2u) << "each touch-down opens a stroke";
}

TEST(SignatureRecorder, AThousandPointsKeepTheEndOfTheStroke) {
    Recorder r;
    ASSERT_TRUE(r.down(0, 0));
    // Steps of 5 are the shortest moves accepted, so each drag counts: 1 + 1004 = 1005 points. The
    // bound of 1000 pushes out the oldest five, 0 to 20, and leaves 25 as the oldest.
    for (int i = 1; i <= 1004; ++i) r.drag(static_cast<float>(i * 5), 0);
    const auto& raw = r.handler.input();
    ASSERT_EQ(raw.size(), 1000);
    EXPECT_EQ(raw.get(0).x, 1004 * 5.0f) << "the newest point is first";
    EXPECT_EQ(raw.get(999).x, 5 * 5.0f) << "the first five points are gone";
    // The stroke is built from the newest-first input, and smoothing keeps both ends, so its front
    // is the latest finger position, 5020, and its back is 25.
    const auto& stroke = r.handler.getPaths().back();
    ASSERT_FALSE(stroke.empty());
    EXPECT_EQ(stroke.front().x, 1004 * 5.0f) << "the stroke runs from the finger back to the start";
    EXPECT_EQ(stroke.back().x, 5 * 5.0f);
}

class SignatureTextTest : public ::testing::Test {
protected:
    // The classes have to be registered before a signature is written or read, since the text
    // names the point's class.
    static void SetUpTestSuite() { registerCreateUserClasses(); }
};

TEST_F(SignatureTextTest, WritesTheSerialisersFormAndReadsItBack) {
    Signature one{{{0.61f, 0.42f}, {0.58f, 0.44f}}};
    EXPECT_EQ(SignatureText::write(one),
              u"[[{class:cz.pelnor.velmoria.util.Point,x:0.61,y:0.42},{class:cz.pelnor.velmoria.util.Point,x:0.58,"
              u"y:0.44}]]");
    EXPECT_EQ(SignatureText::write({}), u"[]");

    // Covers the awkward values: both ends of the range, a single zero coordinate, and a stroke
    // without points, which must come back as an empty stroke and not vanish.
    Signature edges{{{0, 0}, {1, 1}}, {{0.5f, 0}}, {}};
    String text = SignatureText::write(edges);
    auto back = SignatureText::read(text);
    ASSERT_TRUE(back.has_value()) << text.toUtf8();
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ(show((*back)[0]), show(edges[0])) << "a coordinate of 0 is left out and reads back as 0";
    EXPECT_EQ(show((*back)[1]), show(edges[1]));
    EXPECT_TRUE((*back)[2].empty());
}

// Builds the text for count equal strokes of pointsEach points: strokes(2, 1) gives [[p],[p]]. The
// comma goes in front of each item but the first.
std::string strokes(int count, int pointsEach) {
    std::string point = "{class:cz.pelnor.velmoria.util.Point,x:0.5,y:0.5}";
    std::string stroke = "[";
    for (int i = 0; i < pointsEach; ++i) stroke += (i ? "," : "") + point;
    stroke += "]";
    std::string all = "[";
    for (int i = 0; i < count; ++i) all += (i ? "," : "") + stroke;
    return all + "]";
}

// The limits are tried on both sides: 100 strokes and a stroke of 4000 points pass, 101 and 4001
// do not. Coordinates may be 0 to 1 inclusive. Names may be quoted but numbers may not, and an
// unknown field, another class or a missing class refuses the whole text. A left-out coordinate is
// allowed, so in the case with x given twice it is the repetition that is refused.
TEST_F(SignatureTextTest, RefusesEverythingButTheFixedShape) {
    // Ends with the comma, so each case only appends its fields and the closing brackets.
    const std::string P = "{class:cz.pelnor.velmoria.util.Point,";
    struct Case {
        std::string text;
        bool accepted;
    } cases[] = {
        {"[]", true},
        {"[[]]", true},
        {"[[" + P + "x:0.5,y:1}]]", true},
        {"[[{\"class\":\"cz.pelnor.velmoria.util.Point\",\"x\":0.25,\"y\":0.75}]]", true},
        {strokes(100, 1), true},
        {strokes(1, 4000), true},
        {strokes(101, 1), false},
        {strokes(1, 4001), false},
        {"", false},
        {"[[", false},
        {"{}", false},
        {"[1]", false},
        {"[[1]]", false},
        {"[[[]]]", false},
        {"[[{x:0.5,y:0.5}]]", false},
        {"[[{class:java.lang.Runtime,x:0.5,y:0.5}]]", false},
        {"[[{class:cz.pelnor.velmoria.model.User,x:0.5,y:0.5}]]", false},
        {"[[" + P + "x:1.5,y:0.5}]]", false},
        {"[[" + P + "x:-0.1,y:0.5}]]", false},
        {"[[" + P + "x:0.5,y:1e40}]]", false},
        {"[[" + P + "x:NaN,y:0.5}]]", false},
        {"[[" + P + "x:\"0.5\",y:0.5}]]", false},
        {"[[" + P + "x:0.5,y:0.5,name:a}]]", false},
        {"[[" + P + "x:0.5,x:0.7}]]", false},
        {"[[" + P + "x:0.5,y:{class:cz.pelnor.velmoria.util.Point}}]]", false},
    };
    for (const auto& c : cases) {
        String why;
        auto read = SignatureText::read(String::fromUtf8(c.text), &why);
        // The text is cut to 120 characters, because the cases at the point limit run to many
        // thousands.
        EXPECT_EQ(read.has_value(), c.accepted) << c.text.substr(0, 120) << " -> " << why.toUtf8();
    }
}

TEST_F(SignatureTextTest, AHostileTextEmptiesThePaneAndNoTextKeepsIt) {
    auto pane = make<SignaturePane>(String(u"[[{class:cz.pelnor.velmoria.util.Point,x:0.5,y:0.5}]]"));
    ASSERT_EQ(pane->getSignature().size(), 1u);
    // Null or empty means that there is no new text, so the stroke already shown stays. Text that
    // is present but refused clears the pane instead, as the last step shows.
    pane->setSignature(String());
    pane->setSignature(String(u""));
    EXPECT_EQ(pane->getSignature().size(), 1u) << "null and empty change nothing";
    pane->setSignature(String(u"[[{class:java.lang.ProcessBuilder,command:rm}]]"));
    EXPECT_TRUE(pane->getSignature().empty());
}

TEST(SignatureInput, StoresFractionsOfThePaneClampedToIt) {
    auto pane = make<SignatureInputPane>();
    // The size is set before the first touch because positions are stored as fractions of it:
    // (200, 50) in 400 by 100 becomes (0.5, 0.5).
    pane->setSize(400, 100);
    auto event = make<ruv::scene2d::InputEvent>();
    auto& handler = pane->getSwipeHandler();
    ASSERT_TRUE(handler.touchDown(*event, 200, 50, 0, 0));
    handler.touchUp(*event, 200, 50, 0, 0);
    ASSERT_TRUE(handler.touchDown(*event, 390, 50, 0, 0));
    // 450/400 = 1.125 is clamped to 1, and -20/100 to 0. The newest point comes first, so the
    // clamped one is s[1][0], and a stroke of two points is not smoothed, so its size stays 2.
    handler.touchDragged(*event, 450, -20, 0);
    handler.touchUp(*event, 450, -20, 0, 0);
    const Signature& s = pane->getSignature();
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(s[0].size(), 1u) << "a tap is part of the signature";
    EXPECT_EQ(s[0][0].x, 0.5f);
    EXPECT_EQ(s[0][0].y, 0.5f);
    ASSERT_EQ(s[1].size(), 2u);
    EXPECT_EQ(s[1][0].x, 1.0f) << "outside the pane: on its edge";
    EXPECT_EQ(s[1][0].y, 0.0f);
    // This test does not use the fixture that registers the classes, so it does so itself before
    // writing.
    registerCreateUserClasses();
    EXPECT_TRUE(SignatureText::read(SignatureText::write(s)).has_value()) << "what the pad writes reads back";
    EXPECT_EQ(SignatureText::write(make<SignatureInputPane>()->getSignature()), u"[]");
}

// A stage whose units are back-buffer pixels, on the program's one harness.
class SignatureDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The host must exist before the back-buffer size is read from the graphics object.
        velmoria::test::profile::profileHost();
        w = ruv::backend::Ruv::graphics->getBackBufferWidth();
        h = ruv::backend::Ruv::graphics->getBackBufferHeight();
        // The world is as large as the back buffer, so one stage unit is one pixel and the
        // coordinates used for drawing are also those for reading pixels.
        auto viewport = make<ruv::scene2d::viewport::ScalingViewport>(
            ruv::scene2d::utils::Scaling::stretch, static_cast<float>(w), static_cast<float>(h),
            make<ruv::graphics::OrthographicCamera>());
        stage = make<ruv::scene2d::Stage>(viewport);
        // The screen in points; the world in back-buffer pixels.
        stage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(), ruv::backend::Ruv::graphics->getHeight(),
                                     true);
    }
    void TearDown() override {
        stage->dispose();
        stage = nullptr;
    }
    void render() {
        ruv::backend::Ruv::gl->glClearColor(1, 1, 1, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->draw();
    }
    // Reads one pixel back and accepts a narrow range of dark blue. The white background fails on
    // red alone, so false means nothing was drawn there.
    bool blue(int x, int y) {
        auto rgba = velmoria::test::ScreenHost::get().harness().readPixels(x, y, 1, 1);
        return rgba[0] < 20 && rgba[1] < 40 && rgba[2] > 110 && rgba[2] < 160;
    }
    void drawAtFractions();
    int w = 0, h = 0;
    Ref<ruv::scene2d::Stage> stage;
};

TEST_F(SignatureDrawing, StrokesAreDrawnThreeUnitsWideAtTheirFractions) {
    // The pane below reaches to x = 90 and y = 50, so the back buffer must be at least this large
    // for its pixels to be read.
    ASSERT_GE(w, 100);
    ASSERT_GE(h, 60);
    std::printf("GL lines 3 units wide: %s\n", SignaturePane::wideLinesSupported() ? "yes" : "no, quads");
    // Both ways of drawing have to put the line on the same pixels. The setting is static and
    // outlives the test, hence the reset after the loop.
    for (bool quads : {false, true}) {
        SCOPED_TRACE(quads ? "quads" : "GL lines");
        SignaturePane::setForceQuads(quads);
        drawAtFractions();
    }
    SignaturePane::setForceQuads(false);
}

void SignatureDrawing::drawAtFractions() {
    // The method runs once for each way of drawing, so the pane of the previous run is removed
    // first.
    stage->clear();
    // The line runs at y = 10 + 0.5125 * 40 = 30.5 (pixel centres on both sides), x 18 to 82.
    auto pane = make<SignaturePane>(Signature{{{0.1f, 0.5125f}, {0.9f, 0.5125f}}, {{0.5f, 0.9f}}});
    pane->setBounds(10, 10, 80, 40);
    stage->addActor(pane);
    render();
    // A line three wide around 30.5 covers 29 to 32, which is the pixel rows 29, 30 and 31. Rows
    // 27 and 33 are tested as empty, leaving one row of tolerance on either side.
    EXPECT_TRUE(blue(50, 30));
    EXPECT_TRUE(blue(50, 29));
    EXPECT_TRUE(blue(50, 31)) << "three units wide";
    EXPECT_FALSE(blue(50, 33));
    EXPECT_FALSE(blue(50, 27));
    // x = 12 lies inside the pane, which starts at 10, but before the stroke, which starts at 10 +
    // 0.1 * 80 = 18.
    EXPECT_FALSE(blue(12, 30)) << "the stroke starts at 0.1 of the width";
    // The lone point would lie at x = 10 + 0.5 * 80 = 50 and y = 10 + 0.9 * 40 = 46.
    EXPECT_FALSE(blue(50, 46)) << "a stroke of one point draws nothing";

    // The line moves from 30.5 to 20.5, so pixel row 20 is covered and row 30 is clear.
    pane->setPointOffsetY(10);
    render();
    EXPECT_TRUE(blue(50, 20)) << "the offset moves the drawing down";
    EXPECT_FALSE(blue(50, 30));

    // The offset is taken back first, so that only the width differs. At 40 wide the stroke runs
    // from x = 14 to 46: 30 is on it and 50 is now beyond its end.
    pane->setPointOffsetY(0);
    pane->setWidth(40);
    render();
    EXPECT_TRUE(blue(30, 30)) << "a narrower pane draws the same fractions narrower";
    EXPECT_FALSE(blue(50, 30));
}

TEST_F(SignatureDrawing, TheInputPaneDrawsWhatTheFingerDraws) {
    auto pane = make<SignatureInputPane>();
    pane->setBounds(10, 10, 80, 40);
    stage->addActor(pane);
    auto event = make<ruv::scene2d::InputEvent>();
    auto& handler = pane->getSwipeHandler();
    // Touches are in the pane's own coordinates. The stroke from 10 to 70 at y = 20 appears on the
    // stage from x = 20 to 80 at y = 30, since the pane stands at (10, 10).
    ASSERT_TRUE(handler.touchDown(*event, 10, 20, 0, 0));
    for (float x = 15; x <= 70; x += 5) handler.touchDragged(*event, x, 20, 0);
    // Rendered without a touch-up, so the unfinished stroke itself must be visible.
    render();
    EXPECT_TRUE(blue(10 + 40, 10 + 20)) << "drawn while the finger is down";
    EXPECT_FALSE(blue(10 + 40, 10 + 30));
}

}  // namespace

}  // namespace test_signature
