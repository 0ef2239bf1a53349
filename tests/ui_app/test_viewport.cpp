// The stage viewport: world height and band offset per screen, where the camera ends,
// and sizes that must be ignored.
#include "app/ui/XFillViewport.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "tests/ui_app/ui_app_test_support.h"

#include <gtest/gtest.h>

using velmoria::ui::XFillViewport;

namespace {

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
    EXPECT_FLOAT_EQ(v->getCamera()->position.y, 243 - 132);
    v->apply(true);
    EXPECT_FLOAT_EQ(v->getCamera()->position.y, 243);
}

}  // namespace
