// The cable drawn for real on Mesa and read back: a straight cable fills its band with
// the tint times the texture, never shows the atlas neighbour of its region, is not
// hidden by a picture queued before it from the same page, and what its group draws
// after it (the plug) covers it. Also the part counts of the rebuild, checked against
// a textbook Catmull-Rom evaluator.
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "games/safe/Cable.h"
#include "tests/safe/CablePixels.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

namespace test_safe_cable {

using namespace velmoria;
using ruv::Ref;
using ruv::math::Vector2;

using safe_cable_pixels::Page;

class SafeCableTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ScreenHost::get();
        auto* g = ruv::backend::Ruv::graphics;
        w = g->getBackBufferWidth();
        h = g->getBackBufferHeight();
        batch = std::make_unique<ruv::g2d::SpriteBatch>();
        ruv::math::Matrix4 projection;
        projection.setToOrtho2D(0, 0, static_cast<float>(w), static_cast<float>(h));
        batch->setProjectionMatrix(projection);
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override { batch->dispose(); }
    int32_t w = 0, h = 0;
    std::unique_ptr<ruv::g2d::SpriteBatch> batch;
};

TEST_F(SafeCableTest, AStraightCableFillsItsBandAboveWhatWasQueuedBefore) {
    safe_cable_pixels::checkStraightCable(test::ScreenHost::get().harness(), batch.get(), w, h);
}

TEST_F(SafeCableTest, PartCountsFollowDistanceAndSplineLength) {
    Page page;
    struct Case {
        float distance;
        int parts, shaping;
    };
    // cableParts = distance / 20 + 1 (bounded by 18); shaping 24 below five parts.
    const Case cases[] = {{0, 1, 24}, {30, 2, 24}, {31, 2, 24}, {79, 4, 24}, {80, 5, 500}, {100, 6, 600}, {500, 18, 600}, {650, 18, 600}};
    for (const Case& c : cases) {
        auto cable = ruv::make<safe::Cable>(18, page.cable, ruv::graphics::Color::WHITE);
        const Vector2 from(0, 0), to(c.distance, 0);
        cable->setStartingPoint(&from);
        cable->setEndingPoint(&to);
        cable->setCableParts();
        EXPECT_EQ(cable->getCableParts(), c.parts) << c.distance;
        EXPECT_EQ(cable->getShapingByParts(), c.shaping) << c.distance;
        cable->buildCable();
        // Close ends: two parts; farther than 30: at least 24 while the spline is short.
        if (c.distance <= 30) EXPECT_EQ(cable->getBuiltParts(), 2) << c.distance;
        else if (c.distance < 600) EXPECT_EQ(cable->getBuiltParts(), 24) << c.distance;
        else EXPECT_EQ(cable->getBuiltParts(), 16) << c.distance;
        EXPECT_EQ(cable->getBatch()->getIdx(), cable->getBuiltParts() * 20);
        cable->dispose();
    }
    EXPECT_EQ(safe::CableSpriteBatch::livePrograms(), 0) << "the shared program goes with the last cable";
}

// The band's centre line follows the textbook Catmull-Rom curve through the guide points.
TEST_F(SafeCableTest, SamplesLieOnTheCatmullRomCurve) {
    Page page;
    auto cable = ruv::make<safe::Cable>(18, page.cable, ruv::graphics::Color::WHITE);
    const Vector2 from(10, 10), to(200, 90);
    cable->setStartingPoint(&from);
    cable->setEndingPoint(&to);
    cable->buildCable();
    const int n = cable->getBuiltParts();
    ASSERT_EQ(n, 24);
    const int32_t s = cable->getShapingByParts();
    const Vector2 P[4] = {{from.x - static_cast<float>(s), from.y}, from, to, {to.x + static_cast<float>(s), to.y}};
    const auto& v = cable->getBatch()->getVertices();
    // Inner sample i: vertices A (left edge) and B (right edge) of part i start it.
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        double point[2];
        for (int axis = 0; axis < 2; ++axis) {
            auto c = [&](int k) { return static_cast<double>(axis == 0 ? P[k].x : P[k].y); };
            point[axis] = 0.5 * (2 * c(1) + (-c(0) + c(2)) * t + (2 * c(0) - 5 * c(1) + 4 * c(2) - c(3)) * t * t +
                                 (-c(0) + 3 * c(1) - 3 * c(2) + c(3)) * t * t * t);
        }
        const size_t a = static_cast<size_t>(i) * 20;
        const double mx = (v[a] + v[a + 5]) / 2, my = (v[a + 1] + v[a + 6]) / 2;
        EXPECT_NEAR(mx, point[0], 0.05) << i;
        EXPECT_NEAR(my, point[1], 0.05) << i;
        EXPECT_NEAR(std::hypot(v[a] - v[a + 5], v[a + 1] - v[a + 6]), 20.0, 0.01) << i;
    }
    cable->dispose();
}

}  // namespace test_safe_cable
