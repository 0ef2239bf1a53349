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
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

namespace test_safe_cable {

using namespace velmoria;
using ruv::Ref;
using ruv::math::Vector2;

// One page: columns 0-7 the cable (white), 8-15 a magenta neighbour, 16-23 blue
// background, 24-31 green plug; 64 rows.
struct Page {
    Page() {
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(32, 64, ruv::graphics::Pixmap::Format::RGBA8888);
        const uint32_t colours[] = {0xffffffffu, 0xff00ffffu, 0x0000ffffu, 0x00ff00ffu};
        for (int c = 0; c < 4; ++c) {
            pixmap->setColor(static_cast<int32_t>(colours[c]));
            pixmap->fillRectangle(c * 8, 0, 8, 64);
        }
        texture = ruv::make<ruv::graphics::Texture>(pixmap);
        pixmap->dispose();
        cable = ruv::make<ruv::g2d::TextureRegion>(texture, 0, 0, 8, 64);
        background = ruv::make<ruv::g2d::TextureRegion>(texture, 17, 1, 6, 62);
        plug = ruv::make<ruv::g2d::TextureRegion>(texture, 25, 1, 6, 62);
    }
    Ref<ruv::graphics::Texture> texture;
    Ref<ruv::g2d::TextureRegion> cable, background, plug;
};

struct Rgb {
    int r, g, b;
};

Rgb pixel(int x, int y) {
    auto bytes = test::ScreenHost::get().harness().readPixels(x, y, 1, 1);
    return {bytes[0], bytes[1], bytes[2]};
}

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
    Page page;
    const float y = static_cast<float>(h) / 2;
    auto cable = ruv::make<safe::Cable>(18, page.cable, ruv::graphics::Color::RED);
    const Vector2 from(20, y), to(static_cast<float>(w) - 20, y);
    cable->setStartingPoint(&from);
    cable->setEndingPoint(&to);
    cable->setCableParts();
    cable->setEndingPoint(&to);
    cable->act(0.016f);
    ASSERT_GT(cable->getBuiltParts(), 0);

    batch->begin();
    batch->draw(*page.background, 0, 0, static_cast<float>(w), static_cast<float>(h));
    cable->draw(*batch, 1);
    batch->draw(*page.plug, to.x - 6, y - 6, 12, 12);
    batch->end();

    const int cy = static_cast<int>(y);
    // Inside the band: red (white texture times the tint), never the magenta neighbour.
    for (int x = 24; x < w - 30; x += 3) {
        const Rgb p = pixel(x, cy + 5);
        EXPECT_GT(p.r, 200) << x;
        EXPECT_LT(p.g, 40) << x;
        EXPECT_LT(p.b, 40) << x << ": the background queued before the cable covers it";
    }
    // Outside the band (more than half the width away): the background.
    const Rgb outside = pixel(w / 2, cy + 14);
    EXPECT_GT(outside.b, 200);
    EXPECT_LT(outside.r, 40);
    // The plug drawn after the cable covers the cable's end.
    const Rgb end = pixel(static_cast<int>(to.x), cy);
    EXPECT_GT(end.g, 200);
    EXPECT_LT(end.r, 40);
    cable->dispose();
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
