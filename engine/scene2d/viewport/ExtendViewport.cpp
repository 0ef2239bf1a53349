/*
 * Fits a minimum world into the window, then lengthens the world to use the space left over. The
 * update method scales the minimum size to pixels, extends width and then height where pixels
 * remain, and stores the world size and centred screen bounds before applying them. Each update
 * starts again from the minimum, so extensions do not build up over repeated resizes.
 */
#include "engine/scene2d/viewport/ExtendViewport.h"

#include "engine/graphics/OrthographicCamera.h"

#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace ruv::scene2d::viewport {

namespace {

// Grows one axis by the missing pixels in world units (capped when limited), measured
// with the other axis's pixels per world unit.
void extend(int32_t& viewportSize, float& worldSize, int32_t screenSize, int32_t otherViewport, float otherWorld,
            float maxLengthen, bool limited) {
    // The two factors are inverses: a world height of 600 shown on 900 pixels gives 1.5 pixels per
    // unit. Using the other axis keeps the scale equal on both.
    float toViewportSpace = static_cast<float>(otherViewport) / otherWorld;
    float toWorldSpace = otherWorld / static_cast<float>(otherViewport);
    // With that scale, a 1200 pixel viewport in a 1600 pixel window lacks 400 pixels, or about
    // 266.7 world units.
    float lengthen = static_cast<float>(screenSize - viewportSize) * toWorldSpace;
    if (limited) lengthen = std::min(lengthen, maxLengthen);
    worldSize += lengthen;
    // Converted back from the possibly capped length. A cap of 200 units adds 300 pixels, giving
    // 1500 of 1600 and leaving 50 pixel bars.
    viewportSize += num::round(lengthen * toViewportSpace);
}

}  // namespace

ExtendViewport::ExtendViewport(float minWorldWidth, float minWorldHeight)
    : ExtendViewport(minWorldWidth, minWorldHeight, 0, 0, make<graphics::OrthographicCamera>()) {}

ExtendViewport::ExtendViewport(float minWorldWidth, float minWorldHeight, float maxWorldWidth, float maxWorldHeight)
    : ExtendViewport(minWorldWidth, minWorldHeight, maxWorldWidth, maxWorldHeight,
                     make<graphics::OrthographicCamera>()) {}

ExtendViewport::ExtendViewport(float minWorldWidth, float minWorldHeight, const Ref<Camera>& camera)
    : ExtendViewport(minWorldWidth, minWorldHeight, 0, 0, camera) {}

ExtendViewport::ExtendViewport(float minWorldWidth, float minWorldHeight, float maxWorldWidth, float maxWorldHeight,
                               const Ref<Camera>& camera)
    : minWorldWidth(minWorldWidth),
      minWorldHeight(minWorldHeight),
      maxWorldWidth(maxWorldWidth),
      maxWorldHeight(maxWorldHeight) {
    // No world size is set here; update works it out.
    setCamera(camera);
}

void ExtendViewport::update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) {
    float worldWidth = minWorldWidth;
    float worldHeight = minWorldHeight;
    math::Vector2& scaled =
        scaling->apply(worldWidth, worldHeight, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // Rounded to whole pixels first, so the comparisons with the window size below are exact.
    int32_t viewportWidth = roundPixels(scaled.x);
    int32_t viewportHeight = roundPixels(scaled.y);
    // Bars left and right: widen the world; then, with the new width, bars above and below.
    if (viewportWidth < screenWidth)
        extend(viewportWidth, worldWidth, screenWidth, viewportHeight, worldHeight, maxWorldWidth - minWorldWidth,
               maxWorldWidth > 0);
    // Works from the width as already extended, and runs after it only when the scaling left room
    // on both axes.
    if (viewportHeight < screenHeight)
        extend(viewportHeight, worldHeight, screenHeight, viewportWidth, worldWidth, maxWorldHeight - minWorldHeight,
               maxWorldHeight > 0);
    setWorldSize(worldWidth, worldHeight);
    // Integer halves: 51 spare pixels put 25 before the viewport and 26 after it.
    setScreenBounds((screenWidth - viewportWidth) / 2, (screenHeight - viewportHeight) / 2, viewportWidth,
                    viewportHeight);
    // Last, so that it works with the new world size and bounds.
    apply(centerCamera);
}

}  // namespace ruv::scene2d::viewport
