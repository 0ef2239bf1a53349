// The stage viewport: world height and band offset per screen, where the camera ends,
// and sizes that must be ignored.
#include "app/ui/XFillViewport.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "tests/ui_app/ui_app_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_viewport {

using ruv::Ref;
using velmoria::ui::XFillViewport;

namespace {

// Fixture for tests that feed screen sizes to a new viewport and read back its world, screen and
// camera values. SetUp launches the shared application on first use, so the tests can rely on
// Ruv::app, and puts HdpiUtils in Pixels mode. That mode is static and outlives a test, so
// TearDown sets Logical again.
class ViewportTest : public ::testing::Test {
protected:
    void SetUp() override {
        velmoria::test::uiHarness();
        ruv::graphics::HdpiUtils::setMode(ruv::backend::HdpiMode::Pixels);
    }
    void TearDown() override { ruv::graphics::HdpiUtils::setMode(ruv::backend::HdpiMode::Logical); }
};

TEST_F(ViewportTest, WorldHeightFollowsTheScreenBetweenTheLimits) {
    struct Case {
        const char* name;
        int32_t w, h;
        float worldHeight, offset;
    };
    // The expected height is 1000 * h / w held between 486 and 1000, and the offset is half of
    // what exceeds 486. For 2048 x 1536 that is 750 and (750 - 486) / 2 = 132; for 2436 x 1125 the
    // ratio gives about 462, which is raised to 486 with no offset.
    const Case cases[] = {
        {"4:3 tablet", 2048, 1536, 750, 132},
        {"wider than the scene", 2436, 1125, 486, 0},
        {"exactly the scene's aspect", 1000, 486, 486, 0},
        {"square: the maximum", 1000, 1000, 1000, 257},
        {"taller than square: still the maximum", 1000, 2000, 1000, 257},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = ruv::make<XFillViewport>();
        v->update(c.w, c.h, true);
        EXPECT_FLOAT_EQ(v->getWorldWidth(), 1000);
        EXPECT_FLOAT_EQ(v->getWorldHeight(), c.worldHeight);
        EXPECT_FLOAT_EQ(v->getCameraYOffset(), c.offset);
        // The whole screen, no bars.
        EXPECT_EQ(v->getScreenX(), 0);
        EXPECT_EQ(v->getScreenY(), 0);
        EXPECT_EQ(v->getScreenWidth(), c.w);
        EXPECT_EQ(v->getScreenHeight(), c.h);
        // Centring keeps the scene's middle at the screen's middle.
        EXPECT_FLOAT_EQ(v->getCamera()->position.x, 500);
        // The same 243 for each row, since half the world height less the offset is 486 / 2: 375 -
        // 132 for the tablet, 500 - 257 for the square.
        EXPECT_FLOAT_EQ(v->getCamera()->position.y, 243);
        EXPECT_FLOAT_EQ(v->getCamera()->viewportWidth, 1000);
        EXPECT_FLOAT_EQ(v->getCamera()->viewportHeight, c.worldHeight);
    }
}

TEST_F(ViewportTest, NonPositiveSizesAreIgnored) {
    struct Case {
        const char* name;
        int32_t w, h;
    };
    const Case cases[] = {{"0 x 0", 0, 0}, {"no width", 0, 768}, {"no height", 1024, 0}, {"negative", -5, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = ruv::make<XFillViewport>();
        // A valid size comes first, so the ignored update has known state to leave untouched:
        // world, offset, screen size and camera.
        v->update(2048, 1536, true);
        v->update(c.w, c.h, true);
        EXPECT_FLOAT_EQ(v->getWorldHeight(), 750);
        EXPECT_FLOAT_EQ(v->getCameraYOffset(), 132);
        EXPECT_EQ(v->getScreenWidth(), 2048);
        EXPECT_EQ(v->getScreenHeight(), 1536);
        EXPECT_FLOAT_EQ(v->getCamera()->position.y, 243);
    }
}

TEST_F(ViewportTest, ApplyingWithoutCentringLowersTheCameraAgain) {
    auto v = ruv::make<XFillViewport>();
    v->update(2048, 1536, true);
    v->apply(false);
    // Without centring the offset is taken from where the camera already stands, so it counts
    // twice: 375 - 132 - 132 = 111.
    EXPECT_FLOAT_EQ(v->getCamera()->position.y, 243 - 132);
    // Centring starts from 375 again, so the offset counts once however often it is applied.
    v->apply(true);
    EXPECT_FLOAT_EQ(v->getCamera()->position.y, 243);
}

// Info lines as "tag: message".
class Lines : public ruv::backend::ApplicationLogger {
public:
    std::vector<std::string> lines;
    void log(const ruv::String& tag, const ruv::String& message) override {
        lines.push_back(tag.toUtf8() + ": " + message.toUtf8());
    }
    // Keeps the message under its tag and drops the exception.
    void log(const ruv::String& tag, const ruv::String& message, std::exception_ptr) override { log(tag, message); }
    void error(const ruv::String&, const ruv::String&) override {}
    void error(const ruv::String&, const ruv::String&, std::exception_ptr) override {}
    void debug(const ruv::String&, const ruv::String&) override {}
    void debug(const ruv::String&, const ruv::String&, std::exception_ptr) override {}
};

TEST_F(ViewportTest, LogsItsSizeAndEveryApply) {
    auto& app = *ruv::backend::Ruv::app;
    // The Ref keeps the previous logger alive while it is replaced.
    Ref<ruv::backend::ApplicationLogger> old(app.getApplicationLogger());
    const int32_t oldLevel = app.getLogLevel();
    auto lines = ruv::make<Lines>();
    app.setApplicationLogger(lines);
    app.setLogLevel(2);
    auto v = ruv::make<XFillViewport>();
    v->update(2048, 1536, true);
    // Logger and level go back before the check, so later tests get them even if it fails.
    app.setApplicationLogger(old);
    app.setLogLevel(oldLevel);
    // Comparing the whole list also fixes the order and shows that one update logs one apply.
    EXPECT_EQ(lines->lines, (std::vector<std::string>{
                                "XFillViewport: Viewport size: 1000x486",
                                "XFillViewport: New viewport size (min: 486) position: 0:0 - bounds: 2048:1536 - "
                                "world: 1000.0x750.0 - y offset: 132.0",
                            }));
}

}  // namespace

}  // namespace test_viewport
