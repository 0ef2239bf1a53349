/*
 * Moves and turns a camera and converts points between the window and the world. The movement
 * methods change only position, direction and up; project and unproject use the combined matrix
 * and its inverse as they stand, so those must be brought up to date after a move. Several methods
 * share tmpVec as scratch space, so its content does not survive a call to them.
 */
#include "engine/graphics/Camera.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/math/Quaternion.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>

namespace ruv::graphics {

using math::Matrix4;
using math::Vector3;

float Camera::windowWidth() {
    return static_cast<float>(requireNonNull(backend::Ruv::graphics, u"Ruv::graphics")->getWidth());
}

float Camera::windowHeight() {
    return static_cast<float>(requireNonNull(backend::Ruv::graphics, u"Ruv::graphics")->getHeight());
}

void Camera::lookAt(float x, float y, float z) {
    tmpVec.set(x, y, z).sub(position).nor();
    // A target at the camera's own position gives no direction, so the camera is left as it is.
    if (tmpVec.isZero()) return;
    const float dot = tmpVec.dot(up);
    // When the new direction lies along up, the cross product in normalizeUp would be zero, so up
    // is first taken from the old direction. Looking along (0,0,-1) with up (0,1,0) and turning to
    // a target straight above makes up (0,0,1). This has to happen before direction is
    // overwritten.
    if (std::abs(dot - 1) < 0.000000001f) {
        up.set(direction).scl(-1);
    } else if (std::abs(dot + 1) < 0.000000001f) {
        up.set(direction);
    }
    direction.set(tmpVec);
    normalizeUp();
}

void Camera::lookAt(const Vector3& target) { lookAt(target.x, target.y, target.z); }

void Camera::normalizeUp() {
    // The first cross product gives the sideways vector, the second an up at right angles to both.
    // Direction itself is not changed.
    tmpVec.set(direction).crs(up);
    up.set(tmpVec).crs(direction).nor();
}

void Camera::rotate(float angle, float axisX, float axisY, float axisZ) {
    direction.rotate(angle, axisX, axisY, axisZ);
    up.rotate(angle, axisX, axisY, axisZ);
}

void Camera::rotate(const Vector3& axis, float angle) {
    // The axis may be one of our own vectors: keep it fixed for both turns.
    const Vector3 a = axis;
    direction.rotate(a, angle);
    up.rotate(a, angle);
}

void Camera::rotate(const Matrix4& transform) {
    direction.rot(transform);
    up.rot(transform);
}

void Camera::rotate(const math::Quaternion& quat) {
    quat.transform(direction);
    quat.transform(up);
}

void Camera::rotateAround(const Vector3& point, const Vector3& axis, float angle) {
    // Steps onto the point, turns there, then steps back along the turned offset. From (0,0,10)
    // around the origin, half a turn about the y axis ends at (0,0,-10).
    tmpVec.set(point).sub(position);
    translate(tmpVec);
    rotate(axis, angle);
    tmpVec.rotate(axis, angle);
    translate(-tmpVec.x, -tmpVec.y, -tmpVec.z);
}

void Camera::transform(const Matrix4& transform) {
    position.mul(transform);
    rotate(transform);
}

void Camera::translate(float x, float y, float z) { position.add(x, y, z); }

void Camera::translate(const Vector3& vec) { position.add(vec); }

Vector3& Camera::unproject(Vector3& screenCoords, float viewportX, float viewportY, float viewportWidth,
                           float viewportHeight) {
    float x = screenCoords.x - viewportX;
    // Screen y counts down from the top of the window and viewport y up from the bottom, so the
    // whole window's height is used for the flip. In an 800 by 600 window with a full viewport,
    // (400,150) becomes (0,0.5).
    float y = windowHeight() - screenCoords.y - viewportY;
    screenCoords.x = (2 * x) / viewportWidth - 1;
    screenCoords.y = (2 * y) / viewportHeight - 1;
    screenCoords.z = 2 * screenCoords.z - 1;
    screenCoords.prj(invProjectionView);
    return screenCoords;
}

Vector3& Camera::unproject(Vector3& screenCoords) {
    return unproject(screenCoords, 0, 0, windowWidth(), windowHeight());
}

Vector3& Camera::project(Vector3& worldCoords) { return project(worldCoords, 0, 0, windowWidth(), windowHeight()); }

Vector3& Camera::project(Vector3& worldCoords, float viewportX, float viewportY, float viewportWidth,
                         float viewportHeight) {
    // Works in place and returns its argument. The resulting y counts up from the bottom, so it
    // has to be flipped before it is handed to unproject.
    worldCoords.prj(combined);
    worldCoords.x = viewportWidth * (worldCoords.x + 1) / 2 + viewportX;
    worldCoords.y = viewportHeight * (worldCoords.y + 1) / 2 + viewportY;
    worldCoords.z = (worldCoords.z + 1) / 2;
    return worldCoords;
}

math::collision::Ray& Camera::getPickRay(float screenX, float screenY, float viewportX, float viewportY,
                                         float viewportWidth, float viewportHeight) {
    // Depth 0 is the near plane and depth 1 the far plane; the ray starts at the first point and
    // heads for the second. The returned reference is to the camera's own ray, which the next call
    // overwrites.
    unproject(ray.origin.set(screenX, screenY, 0), viewportX, viewportY, viewportWidth, viewportHeight);
    unproject(ray.direction.set(screenX, screenY, 1), viewportX, viewportY, viewportWidth, viewportHeight);
    ray.direction.sub(ray.origin).nor();
    return ray;
}

math::collision::Ray& Camera::getPickRay(float screenX, float screenY) {
    return getPickRay(screenX, screenY, 0, 0, windowWidth(), windowHeight());
}

}  // namespace ruv::graphics
