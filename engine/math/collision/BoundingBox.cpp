/*
 * Builds, grows, transforms and tests axis-aligned boxes. The extending methods compute candidate
 * corners and hand them to the two-corner set, which sorts them per axis, stores them and
 * refreshes the cached centre and size through update. Building from points or transforming starts
 * with inf, whose inverted corners lose to finite points, so the first extension replaces them.
 * The box overlap test reads the cached values while the containment tests read the corners, so
 * code that writes min or max directly must call update before testing.
 */
#include "engine/math/collision/BoundingBox.h"

#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Numbers.h"

#include <cmath>
#include <limits>

namespace ruv::math::collision {

namespace {
// The box's own min and max: a NaN in b wins only through the comparison's outcome.
inline float smaller(float a, float b) noexcept { return a > b ? b : a; }
// A comparison with NaN is false, so a NaN on either side gives b here but a in smaller.
inline float larger(float a, float b) noexcept { return a > b ? a : b; }
}  // namespace

BoundingBox::BoundingBox(const Vector3& minimum, const Vector3& maximum) noexcept { set(minimum, maximum); }

BoundingBox& BoundingBox::set(const Vector3& minimum, const Vector3& maximum) noexcept {
    // minimum and maximum may be this box's own corners: read them first.
    const float lx = minimum.x < maximum.x ? minimum.x : maximum.x;
    const float ly = minimum.y < maximum.y ? minimum.y : maximum.y;
    const float lz = minimum.z < maximum.z ? minimum.z : maximum.z;
    const float hx = minimum.x > maximum.x ? minimum.x : maximum.x;
    const float hy = minimum.y > maximum.y ? minimum.y : maximum.y;
    const float hz = minimum.z > maximum.z ? minimum.z : maximum.z;
    min.set(lx, ly, lz);
    max.set(hx, hy, hz);
    return update();
}

// With no points the box stays inverted and isValid() is false.
BoundingBox& BoundingBox::set(std::span<const Vector3> points) noexcept {
    inf();
    for (const Vector3& p : points) ext(p);
    return *this;
}

BoundingBox& BoundingBox::update() noexcept {
    // For min.x = 2 and max.x = 6 this gives cnt.x = 4 and dim.x = 4.
    cnt.set(min).add(max).scl(0.5f);
    dim.set(max).sub(min);
    return *this;
}

BoundingBox& BoundingBox::inf() noexcept {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Written directly: set would sort the inverted corners into an infinite valid box, and update
    // would compute inf + -inf, which is NaN.
    min.set(inf, inf, inf);
    max.set(-inf, -inf, -inf);
    cnt.set(0, 0, 0);
    dim.set(0, 0, 0);
    return *this;
}

// Unlike inf this is a valid box, so a later ext keeps the origin inside.
BoundingBox& BoundingBox::clr() noexcept { return set(Vector3::Zero, Vector3::Zero); }

// After inf, a point with x = 3 gives min.x = 3 and max.x = 3, so the first point becomes a box of
// zero size.
BoundingBox& BoundingBox::ext(const Vector3& point) noexcept {
    // The max side uses the standard maximum: NaN wins and +0 is above -0.
    return set(Vector3(smaller(min.x, point.x), smaller(min.y, point.y), smaller(min.z, point.z)),
               Vector3(num::fmax(max.x, point.x), num::fmax(max.y, point.y), num::fmax(max.z, point.z)));
}

BoundingBox& BoundingBox::ext(float x, float y, float z) noexcept {
    return set(Vector3(smaller(min.x, x), smaller(min.y, y), smaller(min.z, z)),
               Vector3(larger(max.x, x), larger(max.y, y), larger(max.z, z)));
}

// An inf box as b leaves a valid box unchanged: +inf loses to its min and -inf to its max.
BoundingBox& BoundingBox::ext(const BoundingBox& b) noexcept {
    return set(Vector3(smaller(min.x, b.min.x), smaller(min.y, b.min.y), smaller(min.z, b.min.z)),
               Vector3(larger(max.x, b.max.x), larger(max.y, b.max.y), larger(max.z, b.max.z)));
}

// Covers the sphere's enclosing cube: centre 5 and radius 2 extend the axis to 3..7.
BoundingBox& BoundingBox::ext(const Vector3& c, float radius) noexcept {
    return set(Vector3(smaller(min.x, c.x - radius), smaller(min.y, c.y - radius), smaller(min.z, c.z - radius)),
               Vector3(larger(max.x, c.x + radius), larger(max.y, c.y + radius), larger(max.z, c.z + radius)));
}

BoundingBox& BoundingBox::extCorners(const Vector3& lo, const Vector3& hi, const Matrix4& transform) noexcept {
    const float xs[2] = {lo.x, hi.x};
    const float ys[2] = {lo.y, hi.y};
    const float zs[2] = {lo.z, hi.z};
    Vector3 corner;
    // The bits of c pick the corner, x from bit 2, y from bit 1, z from bit 0: c = 5 (binary 101)
    // is hi.x, lo.y, hi.z. All eight are needed because a rotation can make any of them the
    // extreme one.
    for (int32_t c = 0; c < 8; c++) ext(corner.set(xs[c >> 2], ys[(c >> 1) & 1], zs[c & 1]).mul(transform));
    return *this;
}

BoundingBox& BoundingBox::ext(const BoundingBox& bounds, const Matrix4& transform) noexcept {
    // bounds may be this box: take its corners before extending.
    const Vector3 lo(bounds.min), hi(bounds.max);
    return extCorners(lo, hi, transform);
}

BoundingBox& BoundingBox::mul(const Matrix4& transform) noexcept {
    // Copied first, because inf overwrites both corners.
    const Vector3 lo(min), hi(max);
    inf();
    return extCorners(lo, hi, transform);
}

bool BoundingBox::contains(const BoundingBox& b) const noexcept {
    return !isValid() || (min.x <= b.min.x && min.y <= b.min.y && min.z <= b.min.z && max.x >= b.max.x &&
                          max.y >= b.max.y && max.z >= b.max.z);
}

bool BoundingBox::intersects(const BoundingBox& b) const noexcept {
    if (!isValid()) return false;
    // Boxes overlap on an axis when their centres are no further apart than half their summed
    // sizes. For 0..4 and 4..10 the centres 2 and 7 are 5 apart and the halves give 2 + 3 = 5, so
    // touching boxes intersect.
    const float lx = std::fabs(cnt.x - b.cnt.x);
    const float sx = dim.x * 0.5f + b.dim.x * 0.5f;
    const float ly = std::fabs(cnt.y - b.cnt.y);
    const float sy = dim.y * 0.5f + b.dim.y * 0.5f;
    const float lz = std::fabs(cnt.z - b.cnt.z);
    const float sz = dim.z * 0.5f + b.dim.z * 0.5f;
    return lx <= sx && ly <= sy && lz <= sz;
}

bool BoundingBox::contains(const Vector3& p) const noexcept {
    // An inf box needs no validity check here, as min.x = inf fails against a finite p.x.
    return min.x <= p.x && max.x >= p.x && min.y <= p.y && max.y >= p.y && min.z <= p.z && max.z >= p.z;
}

String BoundingBox::toString() const { return u"[" + min.toString() + u"|" + max.toString() + u"]"; }

}  // namespace ruv::math::collision
