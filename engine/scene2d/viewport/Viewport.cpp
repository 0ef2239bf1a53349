/*
 * Stores a world size and a pixel rectangle, pushes them to GL and a camera, and converts points
 * between world and window through that camera. Setters only store numbers; apply() hands them on,
 * and the base update() applies whatever is stored. Conversions pass the stored rectangle to the
 * camera on each call, so a changed rectangle affects them at once, while GL and the camera's size
 * wait for apply(). A camera has to be set before applying, converting, picking or computing
 * scissors.
 */
#include "engine/scene2d/viewport/Viewport.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rectangle.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/utils/ScissorStack.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::viewport {

namespace {

backend::Graphics& graphicsService() { return *requireNonNull(backend::Ruv::graphics, u"Ruv::graphics"); }

// A default-constructed viewport holds no camera, so its first use ends in a StateError instead of
// a null dereference.
Viewport::Camera& requireCamera(const Ref<Viewport::Camera>& camera) {
    if (!camera) throw StateError(u"The viewport has no camera.");
    return *camera;
}

}  // namespace

int32_t Viewport::roundPixels(float value) { return num::round(value); }

void Viewport::apply() { apply(false); }

// The camera's fields are written before its update(), which has to see the new size and position.
// With centring, an 800 by 480 world puts the camera at (400, 240, 0); without it the position
// stays, so a scrolled view survives a resize.
void Viewport::apply(bool centerCamera) {
    graphics::HdpiUtils::glViewport(screenX, screenY, screenWidth, screenHeight);
    Camera& cam = requireCamera(camera);
    cam.viewportWidth = worldWidth;
    cam.viewportHeight = worldHeight;
    if (centerCamera) cam.position.set(worldWidth / 2, worldHeight / 2, 0);
    cam.update();
}

// Forwards to the virtual three-argument form, so a subclass that overrides only that one handles
// both calls.
void Viewport::update(int32_t screenWidth, int32_t screenHeight) { update(screenWidth, screenHeight, false); }

// The window size is ignored here: the screen rectangle stays as last set.
void Viewport::update(int32_t, int32_t, bool centerCamera) { apply(centerCamera); }

math::Vector3& Viewport::throughCamera(math::Vector3& coords, bool toScreen) {
    Camera& cam = requireCamera(camera);
    auto x = static_cast<float>(screenX), y = static_cast<float>(screenY);
    auto w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return toScreen ? cam.project(coords, x, y, w, h) : cam.unproject(coords, x, y, w, h);
}

math::Vector2& Viewport::unproject(math::Vector2& screenCoords) {
    // tmp is scratch space shared by the two-dimensional conversions, so the result is copied out
    // before returning and its z is dropped.
    tmp.set(screenCoords.x, screenCoords.y, 1);
    throughCamera(tmp, false);
    return screenCoords.set(tmp.x, tmp.y);
}

math::Vector2& Viewport::project(math::Vector2& worldCoords) {
    tmp.set(worldCoords.x, worldCoords.y, 1);
    throughCamera(tmp, true);
    return worldCoords.set(tmp.x, tmp.y);
}

math::Vector3& Viewport::unproject(math::Vector3& screenCoords) { return throughCamera(screenCoords, false); }

math::Vector3& Viewport::project(math::Vector3& worldCoords) { return throughCamera(worldCoords, true); }

math::collision::Ray& Viewport::getPickRay(float screenX, float screenY) {
    // The parameters hide the fields of the same name, hence this-> for the viewport's own corner.
    return requireCamera(camera).getPickRay(screenX, screenY, static_cast<float>(this->screenX),
                                            static_cast<float>(this->screenY), static_cast<float>(screenWidth),
                                            static_cast<float>(screenHeight));
}

void Viewport::calculateScissors(const math::Matrix4& batchTransform, const math::Rectangle& area,
                                 math::Rectangle& scissor) {
    utils::ScissorStack::calculateScissors(requireCamera(camera), static_cast<float>(screenX),
                                           static_cast<float>(screenY), static_cast<float>(screenWidth),
                                           static_cast<float>(screenHeight), batchTransform, area, scissor);
}

math::Vector2& Viewport::toScreenCoordinates(math::Vector2& worldCoords, const math::Matrix4& transformMatrix) {
    // The order matters: the transform yields world coordinates, the camera turns those into
    // pixels counted from the bottom, and the flip comes last. In a window 480 high, a projected y
    // of 100 becomes 380.
    tmp.set(worldCoords.x, worldCoords.y, 0);
    tmp.mul(transformMatrix);
    throughCamera(tmp, true);
    tmp.y = static_cast<float>(graphicsService().getHeight()) - tmp.y;
    worldCoords.x = tmp.x;
    worldCoords.y = tmp.y;
    return worldCoords;
}

void Viewport::setWorldSize(float worldWidth, float worldHeight) {
    this->worldWidth = worldWidth;
    this->worldHeight = worldHeight;
}

void Viewport::setScreenPosition(int32_t screenX, int32_t screenY) {
    this->screenX = screenX;
    this->screenY = screenY;
}

void Viewport::setScreenSize(int32_t screenWidth, int32_t screenHeight) {
    this->screenWidth = screenWidth;
    this->screenHeight = screenHeight;
}

void Viewport::setScreenBounds(int32_t screenX, int32_t screenY, int32_t screenWidth, int32_t screenHeight) {
    this->screenX = screenX;
    this->screenY = screenY;
    this->screenWidth = screenWidth;
    this->screenHeight = screenHeight;
}

// In a window 1000 wide, a rectangle at x 100 with width 800 leaves 1000 - 900 = 100. The result
// is negative when the rectangle reaches past the window's edge.
int32_t Viewport::getRightGutterWidth() const { return graphicsService().getWidth() - (screenX + screenWidth); }

int32_t Viewport::getTopGutterHeight() const { return graphicsService().getHeight() - (screenY + screenHeight); }

}  // namespace ruv::scene2d::viewport
