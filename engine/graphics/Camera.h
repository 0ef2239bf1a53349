#pragma once
// The base of every camera: the eye (position, viewing direction, up), the projection,
// view and combined matrices with the combined inverse, the view frustum, the moves and
// the conversions between world and window coordinates. Moves leave the matrices stale
// until update(). Render thread only; nothing here allocates.

#include "engine/math/Frustum.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/math/collision/Ray.h"
#include "engine/utils/lang/Object.h"

namespace ruv::math {
class Quaternion;
}

namespace ruv::graphics {

class Camera : public Object {
public:
    math::Vector3 position{0, 0, 0};
    math::Vector3 direction{0, 0, -1};
    math::Vector3 up{0, 1, 0};
    math::Matrix4 projection;
    math::Matrix4 view;
    // projection * view.
    math::Matrix4 combined;
    math::Matrix4 invProjectionView;
    float near = 1;
    float far = 100;
    float viewportWidth = 0;
    float viewportHeight = 0;
    math::Frustum frustum;

    virtual void update() = 0;
    // updateFrustum: also invert the combined matrix and rebuild the frustum.
    virtual void update(bool updateFrustum) = 0;

    // Turns direction toward the point; nothing changes when it is the position itself.
    virtual void lookAt(float x, float y, float z);
    virtual void lookAt(const math::Vector3& target);
    // Makes up perpendicular to direction, in the plane they span.
    virtual void normalizeUp();
    // Turns direction and up about an axis through the origin; position stays.
    virtual void rotate(float angle, float axisX, float axisY, float axisZ);
    virtual void rotate(const math::Vector3& axis, float angle);
    // The upper 3x3 of the matrix turns direction and up.
    virtual void rotate(const math::Matrix4& transform);
    virtual void rotate(const math::Quaternion& quat);
    // Orbits the point: position and the viewing direction turn together.
    virtual void rotateAround(const math::Vector3& point, const math::Vector3& axis, float angle);
    virtual void transform(const math::Matrix4& transform);
    virtual void translate(float x, float y, float z);
    virtual void translate(const math::Vector3& vec);

    // Window coordinates (y down from the top of the window, z 0 near .. 1 far) to world
    // coordinates, in place. The window height comes from Ruv::graphics.
    virtual math::Vector3& unproject(math::Vector3& screenCoords, float viewportX, float viewportY,
                                     float viewportWidth, float viewportHeight);
    virtual math::Vector3& unproject(math::Vector3& screenCoords);
    // World coordinates to GL window coordinates (y up from the bottom), in place.
    virtual math::Vector3& project(math::Vector3& worldCoords);
    virtual math::Vector3& project(math::Vector3& worldCoords, float viewportX, float viewportY,
                                   float viewportWidth, float viewportHeight);
    // The camera's own ray, overwritten by the next call.
    virtual math::collision::Ray& getPickRay(float screenX, float screenY, float viewportX, float viewportY,
                                             float viewportWidth, float viewportHeight);
    virtual math::collision::Ray& getPickRay(float screenX, float screenY);

protected:
    Camera() = default;

    // The window size from Ruv::graphics (NullPointerError without one).
    static float windowWidth();
    static float windowHeight();

private:
    math::Vector3 tmpVec;
    math::collision::Ray ray;
};

}  // namespace ruv::graphics
