#pragma once
// Stage tests of the trail game on the program's one screen host (the play-through uses
// it too): a stage over the screen, pixels read back, and an offscreen target of any
// size for pictures drawn at the game's own resolution.
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace velmoria::test {

inline ruv::backend::HeadlessHarness& trailHarness() { return ScreenHost::get().harness(); }

inline uint32_t rgbaAt(int32_t px, int32_t py) {
    auto p = trailHarness().readPixels(px, py, 1, 1);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A colour texture of w x h pixels bound as the frame buffer while it lives, cleared
// transparent; a pixel (x, y) counts from the bottom left.
class Offscreen : public velmoria::test::OffscreenFrame {
public:
    Offscreen(int32_t w, int32_t h) : OffscreenFrame(w, h, 0) {}
    uint32_t pixel(int32_t x, int32_t y) const { return rgbaAt(x, y); }
    std::vector<uint8_t> all() const { return read(trailHarness()); }
    // A batch whose world is the target's pixels.
    ruv::Ref<ruv::g2d::SpriteBatch> batch() const {
        auto b = ruv::make<ruv::g2d::SpriteBatch>();
        ruv::graphics::OrthographicCamera cam;
        cam.setToOrtho(false, static_cast<float>(width()), static_cast<float>(height()));
        cam.update();
        b->setProjectionMatrix(cam.combined);
        return b;
    }
};

// A stage whose world is the screen in points.
class TrailStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        trailHarness();
        auto viewport = ruv::make<ruv::scene2d::viewport::ScalingViewport>(
            ruv::scene2d::utils::Scaling::stretch, static_cast<float>(screenWidth()),
            static_cast<float>(screenHeight()), ruv::make<ruv::graphics::OrthographicCamera>());
        stage = ruv::make<ruv::scene2d::Stage>(viewport);
    }
    void TearDown() override {
        if (stage) stage->dispose();
        stage = nullptr;
    }
    static int32_t screenWidth() { return ruv::backend::Ruv::graphics->getWidth(); }
    static int32_t screenHeight() { return ruv::backend::Ruv::graphics->getHeight(); }
    static void clearScreen() {
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    }
    // RGBA of the back-buffer pixel under stage point (x, y).
    uint32_t pixelAt(float x, float y) {
        const float scale = static_cast<float>(ruv::backend::Ruv::graphics->getBackBufferWidth()) /
                            static_cast<float>(screenWidth());
        return rgbaAt(static_cast<int32_t>(std::floor(x * scale)), static_cast<int32_t>(std::floor(y * scale)));
    }
    void clockMs(int64_t ms) { trailHarness().advanceClock(ms * 1000000); }

    ruv::Ref<ruv::scene2d::Stage> stage;
};

}  // namespace velmoria::test
