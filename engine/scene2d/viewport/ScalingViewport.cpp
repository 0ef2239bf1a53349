/*
 * Shows a world of fixed size in the window under a chosen scaling rule. Each update scales the
 * world size to pixels, centres the result and applies it; the world size itself stays unchanged,
 * unlike in ExtendViewport.
 */
#include "engine/scene2d/viewport/ScalingViewport.h"

#include "engine/graphics/OrthographicCamera.h"

namespace ruv::scene2d::viewport {

ScalingViewport::ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight)
    : ScalingViewport(scaling, worldWidth, worldHeight, make<graphics::OrthographicCamera>()) {}

// Only the address of the scaling is kept, so it must outlive the viewport.
ScalingViewport::ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight,
                                 const Ref<Camera>& camera)
    : scaling(&scaling) {
    setWorldSize(worldWidth, worldHeight);
    setCamera(camera);
}

void ScalingViewport::update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) {
    math::Vector2& scaled = scaling->apply(getWorldWidth(), getWorldHeight(), static_cast<float>(screenWidth),
                                           static_cast<float>(screenHeight));
    // An 800x600 world fitted to 1600x900 becomes 1200x900 with an x offset of 200; filled, it
    // becomes 1600x1200 with a y offset of -150.
    int32_t viewportWidth = roundPixels(scaled.x);
    int32_t viewportHeight = roundPixels(scaled.y);
    // Centre the world; with fill the offsets go negative and the world overflows.
    setScreenBounds((screenWidth - viewportWidth) / 2, (screenHeight - viewportHeight) / 2, viewportWidth,
                    viewportHeight);
    apply(centerCamera);
}

}  // namespace ruv::scene2d::viewport
