// The 3D queries of Intersector: planes, rays against triangles, spheres and boxes,
// boxes against frustums, and splitting a triangle by a plane.

#include "engine/math/Frustum.h"
#include "engine/math/Intersector.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/math/collision/Ray.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace ruv::math {

using collision::BoundingBox;
using collision::Ray;

namespace {

// Computes where lines, segments and rays meet planes, triangles, spheres and boxes, and cuts a
// triangle along a plane. The queries keep no state between calls: answers leave through return
// values and caller-supplied vectors. The three list forms of intersectRayTriangles feed a local
// Nearest, which runs intersectRayTriangle on each triangle and hands out the closest hit at the
// end. splitTriangle sorts the corners by side, takes the crossing points from intersectLinePlane
// and writes both parts into a caller-owned SplitTriangle, which keeps one write position per
// side.
constexpr float kMaxFloat = std::numeric_limits<float>::max();

// Lets the box tests loop over axes 0, 1 and 2 for x, y and z; other values would read z too.
float component(const Vector3& v, int32_t axis) noexcept { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Keeps the first of equally near hits.
struct Nearest {
    // Holds a usable point only once hit is true.
    Vector3 best;
    float bestDist = kMaxFloat;
    bool hit = false;

    void consider(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c) noexcept {
        Vector3 point;
        if (!Intersector::intersectRayTriangle(ray, a, b, c, &point)) return;
        // Squared distance orders the hits just as the true distance would and saves a square root
        // per triangle.
        const float dist = ray.origin.dst2(point);
        if (dist < bestDist) {
            best.set(point);
            bestDist = dist;
            hit = true;
        }
    }
    // The caller's vector is written here and nowhere earlier, so a miss, or an exception part way
    // through a list, leaves it as it was.
    bool result(Vector3* intersection) const noexcept {
        if (hit && intersection) intersection->set(best);
        return hit;
    }
};

// Called from the constructor's initialiser list so that a negative count throws before the cast
// can turn it into a huge unsigned size. The six vertices per side are two triangles: 5 attributes
// give 30 floats in front and 30 in back.
std::size_t attributeCount(int32_t numAttributes) {
    if (numAttributes < 0) throw ArgumentError(u"negative array size: " + num::toString(numAttributes));
    return static_cast<std::size_t>(numAttributes);
}

// Zero passes, so an empty list is not an error; the callers then report no hit.
void requireTriangleList(std::size_t count) {
    if (count % 3 != 0) throw RuntimeError(u"triangle list size is not a multiple of 3");
}

}  // namespace

// --- SplitTriangle ---

Intersector::SplitTriangle::SplitTriangle(int32_t numAttributes)
    : front(attributeCount(numAttributes) * 6), back(front.size()), edgeSplit(attributeCount(numAttributes)) {}

// Appends at the write position of the side chosen by setSide. It does not touch numFront, numBack
// or total, which splitTriangle sets itself.
void Intersector::SplitTriangle::add(std::span<const float> vertex, int32_t offset, int32_t stride) {
    std::vector<float>& dst = frontCurrent ? front : back;
    int32_t& at = frontCurrent ? frontOffset : backOffset;
    if (offset < 0 || stride < 0) throw IndexError(u"negative offset or stride");
    // Both lengths are checked before anything is copied, so a throw leaves the buffers and
    // positions unchanged. Widening each operand before the sum keeps it from overflowing int32_t.
    detail::requireLength(vertex.size(), static_cast<std::size_t>(offset) + static_cast<std::size_t>(stride));
    detail::requireLength(dst.size(), static_cast<std::size_t>(at) + static_cast<std::size_t>(stride));
    std::memcpy(dst.data() + at, vertex.data() + offset, static_cast<std::size_t>(stride) * sizeof(float));
    at += stride;
}

// Rewinds the positions and counts but leaves the floats in place, so old values remain in the
// buffers. Readers must go by numFront and numBack, at three vertices per triangle, and not by the
// vector sizes.
void Intersector::SplitTriangle::reset() noexcept {
    frontCurrent = false;
    frontOffset = 0;
    backOffset = 0;
    numFront = 0;
    numBack = 0;
    total = 0;
}

// Prints both buffers at full capacity, including floats beyond the counted triangles.
String Intersector::SplitTriangle::toString() const {
    std::u16string s(u"SplitTriangle [front=");
    detail::appendFloats(s, u"[", u", ", u"]", std::span<const float>(front));
    s += u", back=";
    detail::appendFloats(s, u"[", u", ", u"]", std::span<const float>(back));
    s.append(u", numFront=").append(num::toString(numFront).view());
    s.append(u", numBack=").append(num::toString(numBack).view());
    s.append(u", total=").append(num::toString(total).view());
    s += u']';
    return String(s);
}

// --- points and planes ---

bool Intersector::isPointInTriangle(const Vector3& point, const Vector3& t1, const Vector3& t2,
                                    const Vector3& t3) noexcept {
    // The vectors run from the point to the corners, so each pair spans a sub-triangle with the
    // point as its apex.
    const Vector3 v0 = Vector3(t1).sub(point);
    const Vector3 v1 = Vector3(t2).sub(point);
    const Vector3 v2 = Vector3(t3).sub(point);
    const float ab = v0.dot(v1);
    const float ac = v0.dot(v2);
    const float bc = v1.dot(v2);
    const float cc = v2.dot(v2);
    // Equals (v1 x v2) . (v2 x v0) written out in dot products, which avoids the cross products. A
    // negative value means two sub-triangles wind in opposite directions, so the point is outside.
    // For corners (0,0,0), (4,0,0), (0,4,0) and point (4,4,0): bc = 0 and ab = ac = cc = 16,
    // giving -256 and false.
    if (bc * ac - cc * ab < 0) return false;
    const float bb = v1.dot(v1);
    // The same test for (v0 x v1) . (v1 x v2).
    if (ab * bc - ac * bb < 0) return false;
    return true;
}

bool Intersector::intersectSegmentPlane(const Vector3& start, const Vector3& end, const Plane& plane,
                                        Vector3& intersection) noexcept {
    Vector3 dir = Vector3(end).sub(start);
    const float denom = dir.dot(plane.getNormal());
    // Also taken by a segment lying in the plane, which therefore counts as no intersection.
    if (denom == 0) return false;
    // Solves normal . (start + t * dir) + d = 0. With normal (0,1,0), d = -2 and a segment from y
    // = 0 to y = 4, denom is 4 and t is 2 / 4 = 0.5.
    const float t = -(start.dot(plane.getNormal()) + plane.getD()) / denom;
    if (t < 0 || t > 1) return false;
    intersection.set(start).add(dir.scl(t));
    return true;
}

bool Intersector::intersectRayPlane(const Ray& ray, const Plane& plane, Vector3* intersection) noexcept {
    const float denom = ray.direction.dot(plane.getNormal());
    if (denom != 0) {
        const float t = -(ray.origin.dot(plane.getNormal()) + plane.getD()) / denom;
        // A negative t puts the crossing behind the origin, on the line but not on the ray.
        if (t < 0) return false;
        if (intersection) intersection->set(ray.origin).add(Vector3(ray.direction).scl(t));
        return true;
    }
    // Here the ray runs parallel to the plane, so it either lies in it entirely or never reaches
    // it; testing the origin decides which.
    if (plane.testPoint(ray.origin) == Plane::PlaneSide::OnPlane) {
        if (intersection) intersection->set(ray.origin);
        return true;
    }
    return false;
}

float Intersector::intersectLinePlane(float x, float y, float z, float x2, float y2, float z2, const Plane& plane,
                                      Vector3* intersection) noexcept {
    Vector3 direction(x2 - x, y2 - y, z2 - z);
    const Vector3 origin(x, y, z);
    const float denom = direction.dot(plane.getNormal());
    if (denom != 0) {
        // The direction is not normalised, so t counts in lengths of the given segment. A crossing
        // one such length before the first point also returns -1, but unlike the parallel case it
        // writes intersection.
        const float t = -(origin.dot(plane.getNormal()) + plane.getD()) / denom;
        if (intersection) intersection->set(origin).add(direction.scl(t));
        return t;
    }
    if (plane.testPoint(origin) == Plane::PlaneSide::OnPlane) {
        if (intersection) intersection->set(origin);
        return 0;
    }
    return -1;
}

bool Intersector::intersectPlanes(const Plane& a, const Plane& b, const Plane& c, Vector3& intersection) noexcept {
    Vector3 ab = Vector3(a.normal).crs(b.normal);
    Vector3 bc = Vector3(b.normal).crs(c.normal);
    Vector3 ca = Vector3(c.normal).crs(a.normal);
    // The triple product of the normals, near zero when they do not span space, as with two
    // parallel planes. It must be taken before bc is scaled below.
    const float f = -a.normal.dot(bc);
    if (std::fabs(f) < MathUtils::FLOAT_ROUNDING_ERROR) return false;
    // Each cross product is weighted by the d of the plane that is not part of it. For the planes
    // x = 1, y = 2, z = 3 (d = -1, -2, -3) the scaled vectors sum to (-1,-2,-3), f is -1, and the
    // result is (1,2,3).
    ab.scl(c.d);
    bc.scl(a.d);
    ca.scl(b.d);
    intersection.set(ab.x + bc.x + ca.x, ab.y + bc.y + ca.y, ab.z + bc.z + ca.z).scl(1 / f);
    return true;
}

bool Intersector::intersectBoundsPlaneFast(const Vector3& center, const Vector3& halfDimensions, const Vector3& normal,
                                           float distance) noexcept {
    // The box's half extent measured along the normal; the absolute values pick the corner
    // reaching furthest whatever the signs. Half sizes (1,2,3) and normal (0,1,0) give 2, so a
    // centre up to 2 from the plane intersects, touching included.
    const float radius = halfDimensions.x * std::fabs(normal.x) + halfDimensions.y * std::fabs(normal.y) +
                         halfDimensions.z * std::fabs(normal.z);
    const float s = normal.dot(center) - distance;
    return std::fabs(s) <= radius;
}

bool Intersector::intersectBoundsPlaneFast(const BoundingBox& box, const Plane& plane) noexcept {
    Vector3 center, half;
    box.getCenter(center);
    box.getDimensions(half).scl(0.5f);
    // The sign flips because Plane stores normal . x + d = 0 while the other overload expects
    // normal . x = distance.
    return intersectBoundsPlaneFast(center, half, plane.normal, -plane.d);
}

// --- rays ---

bool Intersector::intersectRayTriangle(const Ray& ray, const Vector3& t1, const Vector3& t2, const Vector3& t3,
                                       Vector3* intersection) noexcept {
    const Vector3 edge1 = Vector3(t2).sub(t1);
    const Vector3 edge2 = Vector3(t3).sub(t1);
    const Vector3 pvec = Vector3(ray.direction).crs(edge2);
    // Its sign tells which face the ray meets. Dividing by it below evens out that sign, which is
    // why both faces are hit.
    const float det = edge1.dot(pvec);
    if (MathUtils::isZero(det)) {
        // Parallel to the triangle's plane: only an origin lying in the triangle hits.
        const Plane p(t1, t2, t3);
        if (p.testPoint(ray.origin) == Plane::PlaneSide::OnPlane && isPointInTriangle(ray.origin, t1, t2, t3)) {
            if (intersection) intersection->set(ray.origin);
            return true;
        }
        return false;
    }
    const float invDet = 1.0f / det;
    // Starts as the offset from t1 to the origin and is later overwritten by its cross product
    // with edge1, so u has to be computed first.
    Vector3 i = Vector3(ray.origin).sub(t1);
    // u and v are the weights of t2 and t3 at the hit point. For corners (0,0,0), (1,0,0),
    // (0,1,0), origin (0.25,0.25,1) and direction (0,0,-1): det = 1, u = 0.25, v = 0.25 and t = 1,
    // a hit at (0.25,0.25,0).
    const float u = i.dot(pvec) * invDet;
    if (u < 0 || u > 1) return false;
    i.crs(edge1);
    const float v = ray.direction.dot(i) * invDet;
    if (v < 0 || u + v > 1) return false;
    const float t = edge2.dot(i) * invDet;
    if (t < 0) return false;
    if (intersection) {
        // A hit practically at the origin returns the origin exactly, free of rounding from the
        // end point calculation.
        if (t <= MathUtils::FLOAT_ROUNDING_ERROR) {
            intersection->set(ray.origin);
        } else {
            ray.getEndPoint(*intersection, t);
        }
    }
    return true;
}

bool Intersector::intersectRayTriangles(const Ray& ray, std::span<const float> triangles, Vector3* intersection) {
    if (triangles.size() % 9 != 0) throw RuntimeError(u"triangles array size is not a multiple of 9");
    Nearest nearest;
    for (std::size_t i = 0; i < triangles.size(); i += 9) {
        const float* t = triangles.data() + i;
        nearest.consider(ray, Vector3(t[0], t[1], t[2]), Vector3(t[3], t[4], t[5]), Vector3(t[6], t[7], t[8]));
    }
    return nearest.result(intersection);
}

bool Intersector::intersectRayTriangles(const Ray& ray, std::span<const float> vertices,
                                        std::span<const int16_t> indices, int32_t vertexSize, Vector3* intersection) {
    requireTriangleList(indices.size());
    // Indices are unsigned 16-bit vertex numbers: 32768..65535 are reachable too.
    auto corner = [&](std::size_t k) {
        // The product is formed in 64 bits because a large index times vertexSize can exceed
        // int32_t. An index stored as -1 is read as 65535.
        const int64_t start = static_cast<int64_t>(static_cast<uint16_t>(indices[k])) * vertexSize;
        // All three position floats must fit: index 3 with vertexSize 5 starts at 15 and needs at
        // least 18 floats. A negative vertexSize is caught by the first test for every index but
        // 0.
        if (start < 0 || static_cast<uint64_t>(start) + 2 >= vertices.size()) {
            throw IndexError(u"vertex index out of range: " + num::toString(static_cast<int32_t>(static_cast<uint16_t>(indices[k]))));
        }
        const float* v = vertices.data() + start;
        return Vector3(v[0], v[1], v[2]);
    };
    Nearest nearest;
    // The order in which the three corners are evaluated is unspecified, so with several bad
    // indices in one triangle the error may name any of them.
    for (std::size_t i = 0; i < indices.size(); i += 3) nearest.consider(ray, corner(i), corner(i + 1), corner(i + 2));
    return nearest.result(intersection);
}

bool Intersector::intersectRayTriangles(const Ray& ray, std::span<const Vector3> triangles, Vector3* intersection) {
    requireTriangleList(triangles.size());
    Nearest nearest;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        nearest.consider(ray, triangles[i], triangles[i + 1], triangles[i + 2]);
    }
    return nearest.result(intersection);
}

bool Intersector::intersectRaySphere(const Ray& ray, const Vector3& center, float radius,
                                     Vector3* intersection) noexcept {
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    // Distance along the ray to the point nearest the centre; this holds only for a unit
    // direction.
    const float len = d.dot(center.x - o.x, center.y - o.y, center.z - o.z);
    if (len < 0) return false;  // the centre lies behind the origin
    const float dst2 = center.dst2(o.x + d.x * len, o.y + d.y * len, o.z + d.z * len);
    const float r2 = radius * radius;
    if (dst2 > r2) return false;
    // Steps back from the nearest point by half the chord. With origin (0,0,0), direction (1,0,0),
    // centre (5,3,0) and radius 5: len = 5, dst2 = 9, half chord = 4, entry at (1,0,0). From an
    // origin inside the sphere the step goes past it, so the point lies behind the origin.
    if (intersection) intersection->set(d).scl(len - std::sqrt(r2 - dst2)).add(o);
    return true;
}

bool Intersector::intersectRayBounds(const Ray& ray, const BoundingBox& box, Vector3* intersection) noexcept {
    // Settled first because no face passes the facing test below for an origin strictly inside.
    if (box.contains(ray.origin)) {
        if (intersection) intersection->set(ray.origin);
        return true;
    }
    float lowest = 0;
    bool hit = false;
    // Faces in the order min x, max x, min y, max y, min z, max z.
    for (int32_t axis = 0; axis < 3; axis++) {
        const float o = component(ray.origin, axis);
        const float d = component(ray.direction, axis);
        const int32_t a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (int32_t maxFace = 0; maxFace < 2; maxFace++) {
            const float face = component(maxFace ? box.max : box.min, axis);
            // Only a face that the ray approaches from outside can be the entry. Requiring a
            // nonzero d here also protects the division that follows.
            const bool facing = maxFace ? (o >= face && d < 0) : (o <= face && d > 0);
            if (!facing) continue;
            const float t = (face - o) / d;
            if (t < 0) continue;
            Vector3 p = Vector3(ray.direction).scl(t).add(ray.origin);
            // Only the two other axes are checked, since the point is on the face by construction.
            // For a box from 0 to 2, origin (-1,-2,1) and direction (0.6,0.8,0), face min x is met
            // at y = -0.67 and rejected; face min y is met at t = 2.5 with x = 0.5 and accepted.
            const float p1 = component(p, a1), p2 = component(p, a2);
            if (p1 >= component(box.min, a1) && p1 <= component(box.max, a1) && p2 >= component(box.min, a2) &&
                p2 <= component(box.max, a2) && (!hit || t < lowest)) {
                hit = true;
                lowest = t;
            }
        }
    }
    if (hit && intersection) {
        intersection->set(ray.direction).scl(lowest).add(ray.origin);
        auto clampInto = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
        // Rounding can leave the computed point just off the face; clamping puts it back within
        // the box's bounds.
        intersection->set(clampInto(intersection->x, box.min.x, box.max.x),
                          clampInto(intersection->y, box.min.y, box.max.y),
                          clampInto(intersection->z, box.min.z, box.max.z));
    }
    return hit;
}

bool Intersector::intersectRayBoundsFast(const Ray& ray, const BoundingBox& box) noexcept {
    Vector3 center, dimensions;
    return intersectRayBoundsFast(ray, box.getCenter(center), box.getDimensions(dimensions));
}

bool Intersector::intersectRayBoundsFast(const Ray& ray, const Vector3& center, const Vector3& dimensions) noexcept {
    float lo[3], hi[3];
    for (int32_t axis = 0; axis < 3; axis++) {
        // A zero component gives an infinite div. An origin strictly between the two faces then
        // gets the range -infinity to +infinity, which constrains nothing; one outside gets the
        // same infinity at both ends, which fails the final test.
        const float div = 1.0f / component(ray.direction, axis);
        const float c = component(center, axis), h = component(dimensions, axis) * 0.5f;
        const float o = component(ray.origin, axis);
        lo[axis] = (c - h - o) * div;
        hi[axis] = (c + h - o) * div;
        // A negative direction meets the max face first, so the ends are swapped to keep lo as the
        // entry.
        if (lo[axis] > hi[axis]) {
            const float t = lo[axis];
            lo[axis] = hi[axis];
            hi[axis] = t;
        }
    }
    const float min = num::fmax(num::fmax(lo[0], lo[1]), lo[2]);
    const float max = num::fmin(num::fmin(hi[0], hi[1]), hi[2]);
    // The ray is inside all three slabs between min and max. min may be negative, which lets an
    // origin inside the box count as a hit.
    return max >= 0 && max >= min;
}

bool Intersector::intersectRayOrientedBoundsFast(const Ray& ray, const BoundingBox& bounds,
                                                 const Matrix4& transform) noexcept {
    // Starting at 0 rather than at a negative value discards the part of the line behind the
    // origin.
    float tMin = 0;
    float tMax = kMaxFloat;
    Vector3 delta;
    // Points from the ray's origin to the box frame's origin, so the projections below need no
    // inverse matrix.
    transform.getTranslation(delta).sub(ray.origin);
    const float* m = transform.val;
    for (int32_t axis = 0; axis < 3; axis++) {
        // The transform's columns are the box's axes.
        const Vector3 dir(m[axis * 4], m[axis * 4 + 1], m[axis * 4 + 2]);
        const float e = dir.dot(delta);
        const float f = ray.direction.dot(dir);
        const float lo = component(bounds.min, axis), hi = component(bounds.max, axis);
        if (std::fabs(f) > MathUtils::FLOAT_ROUNDING_ERROR) {
            // Distances along the ray to the two faces across this axis. With the box frame at
            // (10,0,0), bounds from -1 to 1 and a ray from (0,0,0) along x, e = 10 and f = 1 give
            // 9 and 11. The axes must have unit length, because lo and hi are not scaled by the
            // transform.
            float t1 = (e + lo) / f;
            float t2 = (e + hi) / f;
            if (t1 > t2) {
                const float t = t1;
                t1 = t2;
                t2 = t;
            }
            if (t2 < tMax) tMax = t2;
            if (t1 > tMin) tMin = t1;
            // The ranges of the axes handled so far no longer overlap, so further axes cannot
            // produce a hit.
            if (tMax < tMin) return false;
        } else if (-e + lo > 0 || -e + hi < 0) {
            return false;
        }
    }
    return true;
}

bool Intersector::intersectFrustumBounds(const Frustum& frustum, const BoundingBox& bounds) noexcept {
    // Scratch space that each getter overwrites; its value is used before the next call.
    Vector3 corner;
    Vector3& (BoundingBox::*const corners[8])(Vector3&) const noexcept = {
        &BoundingBox::getCorner000, &BoundingBox::getCorner001, &BoundingBox::getCorner010, &BoundingBox::getCorner011,
        &BoundingBox::getCorner100, &BoundingBox::getCorner101, &BoundingBox::getCorner110, &BoundingBox::getCorner111};
    for (const auto get : corners) {
        if (frustum.pointInFrustum((bounds.*get)(corner))) return true;
    }
    // Covers a frustum that reaches into or lies within a box whose own corners are all outside
    // it.
    for (const Vector3& p : frustum.planePoints) {
        if (bounds.contains(p)) return true;
    }
    return false;
}

// --- splitting ---

void Intersector::splitTriangle(std::span<const float> triangle, const Plane& plane, SplitTriangle& split) {
    const std::size_t stride = triangle.size() / 3;
    // The side test reads x, y and z of the third vertex, up to index 2 * stride + 2. These checks
    // come before reset, so a failure leaves split as the caller passed it.
    detail::requireLength(triangle.size(), 2 * stride + 3);
    detail::requireLength(split.edgeSplit.size(), stride);
    detail::requireLength(split.front.size(), 6 * stride);
    detail::requireLength(split.back.size(), 6 * stride);
    const int32_t s = static_cast<int32_t>(stride);
    auto isBack = [&](int32_t at) {
        return plane.testPoint(triangle[at], triangle[at + 1], triangle[at + 2]) == Plane::PlaneSide::Back;
    };
    const bool r[3] = {isBack(0), isBack(s), isBack(2 * s)};

    split.reset();
    // An uncut triangle is copied straight into the buffer without add, so both write positions
    // stay at 0.
    if (r[0] == r[1] && r[1] == r[2]) {
        split.total = 1;
        if (r[0]) {
            split.numBack = 1;
            std::memcpy(split.back.data(), triangle.data(), triangle.size() * sizeof(float));
        } else {
            split.numFront = 1;
            std::memcpy(split.front.data(), triangle.data(), triangle.size() * sizeof(float));
        }
        return;
    }

    split.total = 3;
    // Each side gets as many triangles as it has corners: a lone corner is cut off as one
    // triangle, and the pair leaves a quad made of two. A corner on the plane with both others
    // behind it still gives three triangles, the front one collapsed to a point.
    split.numFront = !r[0] + !r[1] + !r[2];
    split.numBack = split.total - split.numFront;
    split.setSide(!r[0]);
    // Walks the outline once, emitting each corner and, on a crossed edge, the split point to both
    // sides, so both parts keep the input winding. With only corner 2 behind, the front receives
    // v0, v1, s12, s20 and the back s12, v2, s20.
    for (int32_t k = 0; k < 3; k++) {
        const int32_t first = k * s, second = ((k + 1) % 3) * s;
        if (r[k] != r[(k + 1) % 3]) {
            Vector3 at;
            const float t = intersectLinePlane(triangle[first], triangle[first + 1], triangle[first + 2],
                                               triangle[second], triangle[second + 1], triangle[second + 2], plane, &at);
            split.edgeSplit[0] = at.x;
            split.edgeSplit[1] = at.y;
            split.edgeSplit[2] = at.z;
            for (int32_t i = 3; i < s; i++) {
                const float a = triangle[first + i], b = triangle[second + i];
                // The other attributes follow the same t as the position: 10 and 20 at t = 0.25
                // give 12.5.
                split.edgeSplit[i] = a + t * (b - a);
            }
            split.add(triangle, first, s);
            split.add(split.edgeSplit, 0, s);
            split.setSide(!split.getSide());
            split.add(split.edgeSplit, 0, s);
        } else {
            split.add(triangle, first, s);
        }
    }
    // The side with four vertices q0..q3 becomes (q0, q1, q2) and (q2, q3, q0).
    std::vector<float>& quad = split.numFront == 2 ? split.front : split.back;
    // Source and target overlap by one vertex, hence memmove. It turns q0 q1 q2 q3 into q0 q1 q2
    // q2 q3, and the copy of q0 into the sixth slot completes the second triangle.
    std::memmove(quad.data() + 3 * s, quad.data() + 2 * s, 2 * stride * sizeof(float));
    std::memcpy(quad.data() + 5 * s, quad.data(), stride * sizeof(float));
}

}  // namespace ruv::math
