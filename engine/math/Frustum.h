#pragma once
// Frustum: the six clipping planes of a camera (0 near, 1 far, 2 left, 3 right,
// 4 top, 5 bottom) and its eight corners, rebuilt from the inverse
// projection-view matrix. Every normal points inward: a point is outside as soon as
// one plane reports Back.

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace ruv::math {

class Matrix4;
namespace collision {
class BoundingBox;
}

class Frustum {
public:
    // Corners of the clip-space cube: near face 0..3, far face 4..7.
    static const Vector3 clipSpacePlanePoints[8];
    static const float clipSpacePlanePointsArray[24];

    Plane planes[6];
    Vector3 planePoints[8];
    float planePointsArray[24] = {};

    Frustum() noexcept = default;

    void update(const Matrix4& inverseProjectionView) noexcept;

    // OnPlane counts as inside.
    bool pointInFrustum(const Vector3& point) const noexcept;
    bool pointInFrustum(float x, float y, float z) const noexcept;
    // A sphere touching a plane from outside counts as inside.
    bool sphereInFrustum(const Vector3& center, float radius) const noexcept;
    bool sphereInFrustum(float x, float y, float z, float radius) const noexcept;
    bool sphereInFrustumWithoutNearFar(const Vector3& center, float radius) const noexcept;
    bool sphereInFrustumWithoutNearFar(float x, float y, float z, float radius) const noexcept;
    // Conservative: false only when all corners lie behind one plane.
    bool boundsInFrustum(const collision::BoundingBox& bounds) const noexcept;
    bool boundsInFrustum(const Vector3& center, const Vector3& dimensions) const noexcept;
    bool boundsInFrustum(float x, float y, float z, float halfWidth, float halfHeight, float halfDepth) const noexcept;

private:
    bool cornersInFrustum(const Vector3 (&corners)[8]) const noexcept;
    bool sphereOutside(int32_t firstPlane, float x, float y, float z, float radius) const noexcept;
};

}  // namespace ruv::math
