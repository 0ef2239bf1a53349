#pragma once
// A parallel projection with a zoom factor: the camera of every stage and viewport.
// The view shows viewportWidth x viewportHeight world units times zoom around position.

#include "engine/graphics/Camera.h"

namespace ruv::math {
class Vector2;
}

namespace ruv::graphics {

class OrthographicCamera : public Camera {
public:
    float zoom = 1;

    // Viewport 0 x 0; nothing computed.
    OrthographicCamera();
    // The viewport, then update().
    OrthographicCamera(float viewportWidth, float viewportHeight);

    using Camera::rotate;
    using Camera::translate;

    void update() override;
    void update(bool updateFrustum) override;

    // The window size from Ruv::graphics.
    virtual void setToOrtho(bool yDown);
    // World (0, 0) at the bottom-left corner (top-left with yDown), then update().
    virtual void setToOrtho(bool yDown, float viewportWidth, float viewportHeight);
    // A roll about the viewing direction.
    virtual void rotate(float angle);
    virtual void translate(float x, float y);
    virtual void translate(const math::Vector2& vec);

private:
    math::Vector3 tmp;
};

}  // namespace ruv::graphics
