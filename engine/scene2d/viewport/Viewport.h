#pragma once
// Maps a world onto a rectangle of the window through a camera. Values set here take
// effect at the next apply(); subclasses compute the world size and screen rectangle in
// update(). Main thread only.

#include "engine/graphics/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::math {
class Matrix4;
class Rectangle;
class Vector2;
}  // namespace ruv::math

namespace ruv::scene2d::viewport {

class Viewport : public Object {
public:
    using Camera = graphics::Camera;

    Viewport() = default;

    virtual void apply();
    virtual void apply(bool centerCamera);
    virtual void update(int32_t screenWidth, int32_t screenHeight);
    virtual void update(int32_t screenWidth, int32_t screenHeight, bool centerCamera);
    // Window pixels (origin top-left, y down) to world coordinates, in place.
    virtual math::Vector2& unproject(math::Vector2& screenCoords);
    // World coordinates to window pixels (origin bottom-left), in place.
    virtual math::Vector2& project(math::Vector2& worldCoords);
    virtual math::Vector3& unproject(math::Vector3& screenCoords);
    virtual math::Vector3& project(math::Vector3& worldCoords);
    virtual math::collision::Ray& getPickRay(float screenX, float screenY);
    virtual void calculateScissors(const math::Matrix4& batchTransform, const math::Rectangle& area,
                                   math::Rectangle& scissor);
    // World coordinates under a transform to window pixels (origin top-left), in place.
    virtual math::Vector2& toScreenCoordinates(math::Vector2& worldCoords, const math::Matrix4& transformMatrix);

    virtual const Ref<Camera>& getCamera() const { return camera; }
    virtual void setCamera(const Ref<Camera>& camera) { this->camera = camera; }
    virtual float getWorldWidth() const { return worldWidth; }
    virtual void setWorldWidth(float worldWidth) { this->worldWidth = worldWidth; }
    virtual float getWorldHeight() const { return worldHeight; }
    virtual void setWorldHeight(float worldHeight) { this->worldHeight = worldHeight; }
    virtual void setWorldSize(float worldWidth, float worldHeight);
    virtual int32_t getScreenX() const { return screenX; }
    virtual void setScreenX(int32_t screenX) { this->screenX = screenX; }
    virtual int32_t getScreenY() const { return screenY; }
    virtual void setScreenY(int32_t screenY) { this->screenY = screenY; }
    virtual int32_t getScreenWidth() const { return screenWidth; }
    virtual void setScreenWidth(int32_t screenWidth) { this->screenWidth = screenWidth; }
    virtual int32_t getScreenHeight() const { return screenHeight; }
    virtual void setScreenHeight(int32_t screenHeight) { this->screenHeight = screenHeight; }
    virtual void setScreenPosition(int32_t screenX, int32_t screenY);
    virtual void setScreenSize(int32_t screenWidth, int32_t screenHeight);
    virtual void setScreenBounds(int32_t screenX, int32_t screenY, int32_t screenWidth, int32_t screenHeight);

    // Gutters in pixels, against the window's logical size.
    virtual int32_t getLeftGutterWidth() const { return screenX; }
    virtual int32_t getRightGutterX() const { return screenX + screenWidth; }
    virtual int32_t getRightGutterWidth() const;
    virtual int32_t getBottomGutterHeight() const { return screenY; }
    virtual int32_t getTopGutterY() const { return screenY + screenHeight; }
    virtual int32_t getTopGutterHeight() const;

protected:
    // Nearest integer, halves up, saturating.
    static int32_t roundPixels(float value);

private:
    // Projects (toScreen) or unprojects with the screen rectangle as the GL viewport.
    math::Vector3& throughCamera(math::Vector3& coords, bool toScreen);

private:
    Ref<Camera> camera;
    float worldWidth = 0, worldHeight = 0;
    int32_t screenX = 0, screenY = 0, screenWidth = 0, screenHeight = 0;
    math::Vector3 tmp;
};

}  // namespace ruv::scene2d::viewport
