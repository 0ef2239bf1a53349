/*
 * Builds the planes and corners of a view volume and tests points, spheres and boxes against them.
 * update carries the clip-space cube's corners through the inverse matrix and spans each plane
 * over three of them. The queries read only the planes, so update must run again after the
 * camera's matrix changes. Each query rejects a shape as soon as one plane has it entirely behind,
 * and both box forms reduce to the same test on eight corners.
 */
#include "engine/math/Frustum.h"

#include "engine/math/Matrix4.h"
#include "engine/math/collision/BoundingBox.h"

namespace ruv::math {

// update picks corners by index, so this order and the flat array below must stay the same.
const Vector3 Frustum::clipSpacePlanePoints[8] = {
    Vector3(-1, -1, -1), Vector3(1, -1, -1), Vector3(1, 1, -1), Vector3(-1, 1, -1),
    Vector3(-1, -1, 1),  Vector3(1, -1, 1),  Vector3(1, 1, 1),  Vector3(-1, 1, 1)};

const float Frustum::clipSpacePlanePointsArray[24] = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,
                                                      -1, -1, 1,  1, -1, 1,  1, 1, 1,  -1, 1, 1};

void Frustum::update(const Matrix4& inverseProjectionView) noexcept {
    // The projection overwrites the array in place, so each update starts from a fresh copy of the
    // cube.
    for (int32_t i = 0; i < 24; i++) planePointsArray[i] = clipSpacePlanePointsArray[i];
    Matrix4::prj(inverseProjectionView.val, planePointsArray, 0, 8, 3);
    for (int32_t k = 0; k < 8; k++) {
        planePoints[k].set(planePointsArray[3 * k], planePointsArray[3 * k + 1], planePointsArray[3 * k + 2]);
    }
    const Vector3* p = planePoints;
    // The order of the three corners decides which way the normal faces. Swapping two of them
    // would turn the plane round and make the tests reject what is inside.
    planes[0].set(p[1], p[0], p[2]);
    planes[1].set(p[4], p[5], p[7]);
    planes[2].set(p[0], p[4], p[3]);
    planes[3].set(p[5], p[1], p[6]);
    planes[4].set(p[2], p[3], p[6]);
    planes[5].set(p[4], p[0], p[1]);
}

bool Frustum::pointInFrustum(const Vector3& point) const noexcept { return pointInFrustum(point.x, point.y, point.z); }

bool Frustum::pointInFrustum(float x, float y, float z) const noexcept {
    for (const Plane& plane : planes) {
        if (plane.testPoint(x, y, z) == Plane::PlaneSide::Back) return false;
    }
    return true;
}

bool Frustum::sphereOutside(int32_t firstPlane, float x, float y, float z, float radius) const noexcept {
    for (int32_t i = firstPlane; i < 6; i++) {
        const Vector3& n = planes[i].normal;
        // This is the signed distance n . c + d < -radius, rearranged; it needs unit-length
        // normals. With normal (1, 0, 0), d = 0 and radius 2, a centre at x = -2 is kept and one
        // at x = -2.5 is outside.
        if (n.x * x + n.y * y + n.z * z < -radius - planes[i].d) return true;
    }
    return false;
}

bool Frustum::sphereInFrustum(const Vector3& center, float radius) const noexcept {
    return !sphereOutside(0, center.x, center.y, center.z, radius);
}

bool Frustum::sphereInFrustum(float x, float y, float z, float radius) const noexcept {
    return !sphereOutside(0, x, y, z, radius);
}

bool Frustum::sphereInFrustumWithoutNearFar(const Vector3& center, float radius) const noexcept {
    // Starting at plane 2 skips near and far, which update stores at 0 and 1.
    return !sphereOutside(2, center.x, center.y, center.z, radius);
}

bool Frustum::sphereInFrustumWithoutNearFar(float x, float y, float z, float radius) const noexcept {
    return !sphereOutside(2, x, y, z, radius);
}

// One corner that is not behind settles a plane, hence the break. A box beyond an edge of the
// frustum can have corners behind different planes and still be accepted.
bool Frustum::cornersInFrustum(const Vector3 (&corners)[8]) const noexcept {
    for (const Plane& plane : planes) {
        bool allBack = true;
        for (const Vector3& c : corners) {
            if (plane.testPoint(c) != Plane::PlaneSide::Back) {
                allBack = false;
                break;
            }
        }
        if (allBack) return false;
    }
    return true;
}

bool Frustum::boundsInFrustum(const collision::BoundingBox& bounds) const noexcept {
    Vector3 corners[8];
    bounds.getCorner000(corners[0]);
    bounds.getCorner001(corners[1]);
    bounds.getCorner010(corners[2]);
    bounds.getCorner011(corners[3]);
    bounds.getCorner100(corners[4]);
    bounds.getCorner101(corners[5]);
    bounds.getCorner110(corners[6]);
    bounds.getCorner111(corners[7]);
    return cornersInFrustum(corners);
}

bool Frustum::boundsInFrustum(const Vector3& center, const Vector3& dimensions) const noexcept {
    // dimensions holds full sizes, while the overload called here takes half sizes.
    return boundsInFrustum(center.x, center.y, center.z, dimensions.x * 0.5f, dimensions.y * 0.5f,
                           dimensions.z * 0.5f);
}

bool Frustum::boundsInFrustum(float x, float y, float z, float halfWidth, float halfHeight,
                              float halfDepth) const noexcept {
    // The same x, y, z digit order as the box corners 000 .. 111.
    const float xs[2] = {x - halfWidth, x + halfWidth};
    const float ys[2] = {y - halfHeight, y + halfHeight};
    const float zs[2] = {z - halfDepth, z + halfDepth};
    Vector3 corners[8];
    // The bits of c choose low or high for x, y and z: c = 5 is binary 101 and gives high x, low
    // y, high z.
    for (int32_t c = 0; c < 8; c++) corners[c].set(xs[c >> 2], ys[(c >> 1) & 1], zs[c & 1]);
    return cornersInFrustum(corners);
}

}  // namespace ruv::math
