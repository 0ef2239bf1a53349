// Scaling modes, and viewports mapping a world onto a screen rectangle: the rectangle
// each kind computes (with its pixel rounding), what apply hands to GL and the camera,
// project / unproject round trips and the gutters.
#include "engine/backend_ios/core/Graphics.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rectangle.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ExtendViewport.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace test_viewport {

using namespace ruv;
using ruv::math::Vector2;
using ruv::scene2d::utils::Scaling;
using namespace ruv::scene2d::viewport;

namespace {

// Packs the screen rectangle as x, y, width, height, the same order in which the tests read GL's
// viewport box, so one array comparison covers all four values and a failure shows the whole
// rectangle.
std::array<int32_t, 4> bounds(const Viewport& v) {
    return {v.getScreenX(), v.getScreenY(), v.getScreenWidth(), v.getScreenHeight()};
}

// A running application for GL and the window size; viewports hand pixels to GL as
// they are (HdpiUtils in pixel mode), so GL holds the exact rectangle.
class ViewportTest : public ::testing::Test {
public:
    // One GL application serves every test of the suite, so GL state left by one test is still
    // there in the next. A test has to set the bounds or call update itself before it reads the
    // box.
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        // The pixel mode is static and would outlive this suite, so it goes back to Logical here
        // for whatever runs later in the same process.
        graphics::HdpiUtils::setMode(backend::HdpiMode::Logical);
        delete gl;
        gl = nullptr;
    }
    void SetUp() override { graphics::HdpiUtils::setMode(backend::HdpiMode::Pixels); }

    static int32_t windowWidth() { return backend::Ruv::graphics->getWidth(); }
    static int32_t windowHeight() { return backend::Ruv::graphics->getHeight(); }

    // Owned by the suite: created in SetUpTestSuite, deleted and nulled in TearDownTestSuite. Only
    // valid in between.
    static test::TextureGL* gl;
};
test::TextureGL* ViewportTest::gl = nullptr;

}  // namespace

TEST(Scaling, EveryModeFitsTheSourceAsItsRuleSays) {
    struct Case {
        const char* name;
        // Held by reference, so a case points at the Scaling constant itself and apply runs on
        // that very object.
        const Scaling& scaling;
        float sw, sh, tw, th;
        float x, y;
    };
    // Fit takes the smaller of the two ratios and fill the larger: 100 x 50 into 300 x 300 has
    // ratios 3 and 6, giving 300 x 150 and 600 x 300. Contain is a fit that never enlarges, so its
    // factor stops at 1. FillX and fillY use one ratio and ignore the other target side, which is
    // why the 10 in those rows has no effect. The stretch modes replace a side without regard to
    // the ratio.
    const Case cases[] = {
        {"fit", Scaling::fit, 100, 50, 300, 300, 300, 150},
        {"fit, taller target", Scaling::fit, 100, 50, 300, 100, 200, 100},
        {"fit, shrinking", Scaling::fit, 400, 200, 100, 100, 100, 50},
        {"fit, same ratio", Scaling::fit, 100, 50, 200, 100, 200, 100},
        {"contain", Scaling::contain, 100, 50, 300, 300, 100, 50},
        {"contain, shrinking", Scaling::contain, 400, 200, 100, 100, 100, 50},
        {"fill", Scaling::fill, 100, 50, 300, 300, 600, 300},
        {"fill, wide target", Scaling::fill, 100, 50, 400, 100, 400, 200},
        {"fill, same ratio", Scaling::fill, 100, 50, 200, 100, 200, 100},
        {"fillX", Scaling::fillX, 100, 50, 300, 10, 300, 150},
        {"fillY", Scaling::fillY, 100, 50, 10, 300, 600, 300},
        {"stretch", Scaling::stretch, 100, 50, 30, 70, 30, 70},
        {"stretchX", Scaling::stretchX, 100, 50, 30, 70, 30, 50},
        {"stretchY", Scaling::stretchY, 100, 50, 30, 70, 100, 70},
        {"none", Scaling::none, 100, 50, 30, 70, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2& result = c.scaling.apply(c.sw, c.sh, c.tw, c.th);
        // Compares addresses, not values: apply hands back the shared vector, so its result has to
        // be read before the next apply, as this loop does.
        EXPECT_EQ(&result, &Scaling::temp);
        EXPECT_FLOAT_EQ(result.x, c.x);
        EXPECT_FLOAT_EQ(result.y, c.y);
    }
}

TEST(Scaling, EveryApplyOverwritesTheOneSharedResult) {
    Vector2& first = Scaling::fit.apply(100, 50, 300, 300);
    Vector2& second = Scaling::stretch.apply(1, 1, 7, 9);
    EXPECT_EQ(&first, &second);
    // The first call alone would leave 300 x 150. Reading 7 x 9 through the first reference shows
    // that the second call replaced it, so callers must copy a result they want to keep.
    EXPECT_EQ(first, Vector2(7, 9));
}

TEST_F(ViewportTest, ScalingViewportCentresTheScaledWorldWithHalvesRoundedUp) {
    struct Case {
        const char* name;
        const Scaling& scaling;
        float worldWidth, worldHeight;
        int32_t screenWidth, screenHeight;
        std::array<int32_t, 4> expected;
    };
    // The offset is half of what the already rounded size leaves over, in integer division. With
    // fit, 2 x 1 into 5 x 5 scales by 2.5 to 5 x 3, and (5 - 3) / 2 puts it at y 1. With none, 100
    // x 40 stays as it is and lands at (1024 - 100) / 2 = 462 and (768 - 40) / 2 = 364.
    const Case cases[] = {
        // 614.4 rounds to 614; the bars are (768 - 614) / 2 high.
        {"fit", Scaling::fit, 800, 480, 1024, 768, {0, 77, 1024, 614}},
        // 2.5 rounds up to 3.
        {"fit, half pixel", Scaling::fit, 2, 1, 5, 5, {0, 1, 5, 3}},
        // Overflowing: (2 - 5) / 2 truncates toward zero.
        {"fill", Scaling::fill, 1, 1, 5, 2, {0, -1, 5, 5}},
        {"stretch", Scaling::stretch, 800, 480, 1024, 768, {0, 0, 1024, 768}},
        {"none", Scaling::none, 100, 40, 1024, 768, {462, 364, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewport = make<ScalingViewport>(c.scaling, c.worldWidth, c.worldHeight);
        viewport->update(c.screenWidth, c.screenHeight);
        EXPECT_EQ(bounds(*viewport), c.expected);
        // Only the screen rectangle depends on the scaling; the world keeps the size given to the
        // constructor.
        EXPECT_EQ(viewport->getWorldWidth(), c.worldWidth);
        EXPECT_EQ(viewport->getWorldHeight(), c.worldHeight);
    }
}

TEST_F(ViewportTest, ExtendViewportGrowsTheWorldAlongTheAxisWithRoom) {
    struct Case {
        const char* name;
        float minW, minH, maxW, maxH;
        int32_t screenWidth, screenHeight;
        float worldWidth, worldHeight;
        std::array<int32_t, 4> expected;
    };
    // A maximum of 0 means no limit on that axis. The added world is computed from the rounded
    // pixel size: 154 * 0.78125 = 120.3125, whereas the unrounded 614.4 would give exactly 120. In
    // the capped width row the scale is 1, so 200 extra units make 1000 pixels and leave 300 on
    // each side.
    const Case cases[] = {
        // The fit gives 1024 x 614; (768 - 614) * (800 / 1024) world units are added.
        {"taller window", 800, 480, 0, 0, 1024, 768, 800, 600.3125f, {0, 0, 1024, 768}},
        // Capped at 80 units: 614 + round(80 * 1.28) = 716 pixels, centred.
        {"capped height", 800, 480, 0, 560, 1024, 768, 800, 560, {0, 26, 1024, 716}},
        {"wider window", 800, 480, 0, 0, 1600, 480, 1600, 480, {0, 0, 1600, 480}},
        {"capped width", 800, 480, 1000, 0, 1600, 480, 1000, 480, {300, 0, 1000, 480}},
        {"same ratio", 800, 480, 0, 0, 400, 240, 800, 480, {0, 0, 400, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewport = make<ExtendViewport>(c.minW, c.minH, c.maxW, c.maxH);
        // The third argument asks for the camera to be centred, which the position checks below
        // depend on.
        viewport->update(c.screenWidth, c.screenHeight, true);
        EXPECT_FLOAT_EQ(viewport->getWorldWidth(), c.worldWidth);
        EXPECT_FLOAT_EQ(viewport->getWorldHeight(), c.worldHeight);
        EXPECT_EQ(bounds(*viewport), c.expected);
        // Centring puts the camera in the middle of the world.
        EXPECT_FLOAT_EQ(viewport->getCamera()->position.x, c.worldWidth / 2);
        EXPECT_FLOAT_EQ(viewport->getCamera()->position.y, c.worldHeight / 2);
    }
}

TEST_F(ViewportTest, ApplySetsTheGlViewportAndTheCameraButTheBaseUpdateKeepsTheScreen) {
    auto camera = make<graphics::OrthographicCamera>();
    auto viewport = make<Viewport>();
    viewport->setCamera(camera);
    viewport->setWorldSize(30, 20);
    viewport->setScreenBounds(3, 4, 60, 40);
    // Deliberately away from the world's centre (15, 10), so that an unwanted centring would show.
    camera->position.set(7, 8, 0);
    // The base class ignores the size passed in and only applies the bounds already set; 999
    // matches none of them, so any use of it would fail the checks.
    viewport->update(999, 999);
    EXPECT_EQ(gl->box(backend::GL20::GL_VIEWPORT), (std::array<int32_t, 4>{3, 4, 60, 40}));
    EXPECT_EQ(bounds(*viewport), (std::array<int32_t, 4>{3, 4, 60, 40}));
    EXPECT_EQ(camera->viewportWidth, 30);
    EXPECT_EQ(camera->viewportHeight, 20);
    // Not centred: the camera stays where it was.
    EXPECT_EQ(camera->position.x, 7);

    test::RecordingScope recording;
    viewport->update(999, 999, true);
    EXPECT_EQ(camera->position.x, 15);
    EXPECT_EQ(camera->position.y, 10);
    // The world (0, 0) is now the screen rectangle's corner.
    Vector2 corner(0, 0);
    // Exact only after the centring above: a camera at (15, 10) seeing 30 x 20 has world (0, 0) at
    // its lower left, which maps to the rectangle's origin.
    EXPECT_EQ(viewport->project(corner), Vector2(3, 4));
}

TEST_F(ViewportTest, ProjectAndUnprojectMapBetweenWorldAndWindowPixels) {
    // A 32 x 32 world fitted into the window, centred, camera in the middle.
    const int32_t w = windowWidth(), h = windowHeight();
    // The expected values assume a landscape window, where the height limits the fit and the bars
    // are at the left and right. The test stops here otherwise.
    ASSERT_GT(w, h);
    auto viewport = make<ScalingViewport>(Scaling::fit, 32, 32);
    test::RecordingScope recording;
    viewport->update(w, h, true);
    // Pixels per world unit, the same on both axes because world and rectangle are square.
    const float scale = static_cast<float>(h) / 32;
    // Integer division, to match the viewport's own truncation when the difference is odd.
    const int32_t left = (w - h) / 2;
    EXPECT_EQ(bounds(*viewport), (std::array<int32_t, 4>{left, 0, h, h}));

    struct Case {
        float worldX, worldY;
        float windowX, windowY;  // origin bottom-left
    };
    // For a 480 x 320 window, left is 80 and scale is 10, so world (16, 8) is expected at window
    // (240, 80).
    const Case cases[] = {
        {0, 0, static_cast<float>(left), 0},
        {32, 32, static_cast<float>(left + h), static_cast<float>(h)},
        {16, 8, left + 16 * scale, 8 * scale},
    };
    for (const Case& c : cases) {
        Vector2 p(c.worldX, c.worldY);
        viewport->project(p);
        EXPECT_NEAR(p.x, c.windowX, 1e-3f);
        EXPECT_NEAR(p.y, c.windowY, 1e-3f);
        // Touches arrive with y down from the top of the window.
        Vector2 touch(c.windowX, static_cast<float>(h) - c.windowY);
        // Starts from the expected window point rather than from the projected p, so the two
        // directions are checked independently. Both calls change the vector in place.
        viewport->unproject(touch);
        EXPECT_NEAR(touch.x, c.worldX, 1e-3f);
        EXPECT_NEAR(touch.y, c.worldY, 1e-3f);
    }

    // Under a transform, to window pixels with y down.
    math::Matrix4 shift;
    shift.setToTranslation(4, 2, 0);
    Vector2 origin(0, 0);
    // The transform is applied before the projection: the origin becomes world (4, 2), which in a
    // 480 x 320 window is x 80 + 40 = 120 and y 320 - 20 = 300.
    viewport->toScreenCoordinates(origin, shift);
    EXPECT_NEAR(origin.x, left + 4 * scale, 1e-3f);
    EXPECT_NEAR(origin.y, h - 2 * scale, 1e-3f);

    // A clip area of the world in window pixels.
    math::Rectangle scissor;
    // The result is written to the last argument. The area runs from 8 to 24 on both axes of the
    // 32-unit world, so its margin is 8 units on every side.
    viewport->calculateScissors(math::Matrix4(), math::Rectangle(8, 8, 16, 16), scissor);
    EXPECT_NEAR(scissor.x, left + 8 * scale, 1e-3f);
    EXPECT_NEAR(scissor.y, 8 * scale, 1e-3f);
    EXPECT_NEAR(scissor.width, 16 * scale, 1e-3f);
    EXPECT_NEAR(scissor.height, 16 * scale, 1e-3f);
}

TEST_F(ViewportTest, GuttersAreMeasuredAgainstTheWindow) {
    auto viewport = make<ScalingViewport>(Scaling::none, 10, 10);
    // Sets the rectangle directly, without an update, so the gutters follow from these numbers and
    // the window size alone: the right one starts at 5 + 20 = 25, the top one at 7 + 30 = 37.
    viewport->setScreenBounds(5, 7, 20, 30);
    const int32_t w = windowWidth(), h = windowHeight();
    EXPECT_EQ(viewport->getLeftGutterWidth(), 5);
    EXPECT_EQ(viewport->getRightGutterX(), 25);
    EXPECT_EQ(viewport->getRightGutterWidth(), w - 25);
    EXPECT_EQ(viewport->getBottomGutterHeight(), 7);
    EXPECT_EQ(viewport->getTopGutterY(), 37);
    EXPECT_EQ(viewport->getTopGutterHeight(), h - 37);
}

// A base Viewport starts without a camera, so setCamera has to come before apply, and also before
// update, which applies. Forgetting it raises StateError.
TEST_F(ViewportTest, ApplyWithoutACameraIsAStateError) {
    auto viewport = make<Viewport>();
    test::RecordingScope recording;
    EXPECT_THROW(viewport->apply(), StateError);
}

}  // namespace test_viewport
