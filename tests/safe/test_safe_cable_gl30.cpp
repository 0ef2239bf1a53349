// The straight cable's pixels again on an ES 3.0 context, where its mesh takes the
// vertex-array-object path (a process of its own: one context kind per process).
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/math/Matrix4.h"
#include "games/safe/Cable.h"
#include "tests/safe/CablePixels.h"
#include "tests/support/NullListener.h"

#include <cstdlib>

namespace test_safe_cable_gl30 {

TEST(SafeCableGl30, AStraightCableFillsItsBandAboveWhatWasQueuedBefore) {
    ::setenv("LP_NUM_THREADS", "0", 0);
    ruv::backend::IOSApplicationConfiguration config;
    config.useGL30 = true;
    ruv::backend::HeadlessHarness harness(ruv::make<ruv::test::NullListener>(), config);
    harness.launch();
    harness.step();
    ASSERT_NE(ruv::backend::Ruv::gl30, nullptr) << "no ES 3.0 context";
    const int32_t w = harness.graphics().getBackBufferWidth(), h = harness.graphics().getBackBufferHeight();
    {
        ruv::g2d::SpriteBatch batch;
        ruv::math::Matrix4 projection;
        projection.setToOrtho2D(0, 0, static_cast<float>(w), static_cast<float>(h));
        batch.setProjectionMatrix(projection);
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        safe_cable_pixels::checkStraightCable(harness, &batch, w, h);
        batch.dispose();
    }
    EXPECT_EQ(velmoria::safe::CableSpriteBatch::livePrograms(), 0);
}

}  // namespace test_safe_cable_gl30
