/*
 * Plane geometry on triangles and on polygons stored as flat x, y pairs. The polygon functions
 * take an offset and a count measured in floats, not vertices, and ignore an odd float at the end.
 * Area and winding both come from the signed sum in shoelace, which does no range check itself, so
 * its callers run checkRange first. The ensure functions build on that winding and reverse the
 * vertices in place when it is not the wanted one.
 */
#include "engine/math/GeometryUtils.h"

#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ruv::math {

void GeometryUtils::checkRange(size_t size, int32_t offset, int32_t count) {
    // The sum is taken in 64 bits so that a large offset plus count cannot overflow and pass the
    // test.
    const int64_t end = static_cast<int64_t>(offset) + count;
    if (offset < 0 || count < 0 || end > static_cast<int64_t>(size)) {
        // Reports the first negative argument, or else the last index wanted: offset 4, count 10
        // and size 12 report index 13. An empty range at offset == size passes.
        const int64_t bad = offset < 0 ? offset : (count < 0 ? count : end - 1);
        throw IndexError(String(u"Index ") + num::toString(bad) + u" out of bounds for length " +
                         num::toString(static_cast<int64_t>(size)));
    }
}

// Solves p - a = x * (b - a) + y * (c - a), so x is the weight of b and y that of c; fromBarycoord
// recovers the weight of a as the rest to 1. For a (0,0), b (4,0), c (0,4) and p (1,2) the result
// is (0.25, 0.5).
Vector2& GeometryUtils::toBarycoord(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c,
                                    Vector2& barycentricOut) noexcept {
    const Vector2 v0 = Vector2(b).sub(a);
    const Vector2 v1 = Vector2(c).sub(a);
    const Vector2 v2 = Vector2(p).sub(a);
    const float d00 = v0.dot(v0);
    const float d01 = v0.dot(v1);
    const float d11 = v1.dot(v1);
    const float d20 = v2.dot(v0);
    const float d21 = v2.dot(v1);
    // Zero when the triangle has no area; the divisions below then give no finite result.
    const float denom = d00 * d11 - d01 * d01;
    barycentricOut.x = (d11 * d20 - d01 * d21) / denom;
    barycentricOut.y = (d00 * d21 - d01 * d20) / denom;
    return barycentricOut;
}

Vector2& GeometryUtils::fromBarycoord(const Vector2& barycentric, const Vector2& a, const Vector2& b, const Vector2& c,
                                      Vector2& interpolatedOut) noexcept {
    const float u = 1 - barycentric.x - barycentric.y;
    // interpolatedOut must not be the same object as barycentric, because x is written here before
    // the next line reads barycentric.x.
    interpolatedOut.x = u * a.x + barycentric.x * b.x + barycentric.y * c.x;
    interpolatedOut.y = u * a.y + barycentric.x * b.y + barycentric.y * c.y;
    return interpolatedOut;
}

float GeometryUtils::lowestPositiveRoot(float a, float b, float c) noexcept {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const float det = b * b - 4 * a * c;
    if (det < 0) return nan;
    const float sqrtD = std::sqrt(det);
    // a must not be 0, as the formula divides by it.
    const float invA = 1 / (2 * a);
    float r1 = (-b - sqrtD) * invA;
    float r2 = (sqrtD - b) * invA;
    // A negative a makes the first root the larger one, so the two are put in order. For 1, -5, 6
    // the roots are 2 and 3 and the result is 2; a root of exactly 0 does not count as positive.
    if (r1 > r2) std::swap(r1, r2);
    if (r1 > 0) return r1;
    if (r2 > 0) return r2;
    return nan;
}

bool GeometryUtils::colinear(float x1, float y1, float x2, float y2, float x3, float y3) noexcept {
    const float dx21 = x2 - x1, dy21 = y2 - y1;
    const float dx32 = x3 - x2, dy32 = y3 - y2;
    // The determinant is twice the signed area of the triangle. The tolerance is therefore on
    // area, not distance, and does not scale with the coordinates.
    const float det = dx32 * dy21 - dx21 * dy32;
    return std::fabs(det) < MathUtils::FLOAT_ROUNDING_ERROR;
}

Vector2& GeometryUtils::triangleCentroid(float x1, float y1, float x2, float y2, float x3, float y3,
                                         Vector2& centroid) noexcept {
    centroid.x = (x1 + x2 + x3) / 3;
    centroid.y = (y1 + y2 + y3) / 3;
    return centroid;
}

Vector2& GeometryUtils::triangleCircumcenter(float x1, float y1, float x2, float y2, float x3, float y3,
                                             Vector2& circumcenter) {
    const float dx21 = x2 - x1, dy21 = y2 - y1;
    const float dx32 = x3 - x2, dy32 = y3 - y2;
    const float dx13 = x1 - x3, dy13 = y1 - y3;
    float det = dx32 * dy21 - dx21 * dy32;
    // Tested before det is used as a divisor below.
    if (std::fabs(det) < MathUtils::FLOAT_ROUNDING_ERROR) {
        throw ArgumentError(String(u"Triangle points must not be colinear."));
    }
    det *= 2;
    const float sqr1 = x1 * x1 + y1 * y1, sqr2 = x2 * x2 + y2 * y2, sqr3 = x3 * x3 + y3 * y3;
    // Winding does not matter, since it flips the sign of numerators and det alike. For (0,0),
    // (2,0), (0,2) det is -8 after doubling and the centre is (1, 1).
    circumcenter.set((sqr1 * dy32 + sqr2 * dy13 + sqr3 * dy21) / det, -(sqr1 * dx32 + sqr2 * dx13 + sqr3 * dx21) / det);
    return circumcenter;
}

// Intersects the perpendicular bisectors of sides 1-2 and 2-3, then measures from there to point
// 1. Colinear points are not rejected as in triangleCircumcenter, so the result can be infinite or
// NaN.
float GeometryUtils::triangleCircumradius(float x1, float y1, float x2, float y2, float x3, float y3) noexcept {
    float m1, m2, mx1, mx2, my1, my2, x, y;
    // A horizontal side has a vertical bisector without a finite slope, so x comes straight from
    // the side's midpoint. For (0,0), (4,0), (0,3) that gives x = 2, y = 1.5 and radius 2.5.
    if (std::fabs(y2 - y1) < MathUtils::FLOAT_ROUNDING_ERROR) {
        m2 = -(x3 - x2) / (y3 - y2);
        mx2 = (x2 + x3) * 0.5f;
        my2 = (y2 + y3) * 0.5f;
        x = (x2 + x1) * 0.5f;
        y = m2 * (x - mx2) + my2;
    } else if (std::fabs(y3 - y2) < MathUtils::FLOAT_ROUNDING_ERROR) {
        m1 = -(x2 - x1) / (y2 - y1);
        mx1 = (x1 + x2) * 0.5f;
        my1 = (y1 + y2) * 0.5f;
        x = (x3 + x2) * 0.5f;
        y = m1 * (x - mx1) + my1;
    } else {
        m1 = -(x2 - x1) / (y2 - y1);
        m2 = -(x3 - x2) / (y3 - y2);
        mx1 = (x1 + x2) * 0.5f;
        mx2 = (x2 + x3) * 0.5f;
        my1 = (y1 + y2) * 0.5f;
        my2 = (y2 + y3) * 0.5f;
        x = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
        y = m1 * (x - mx1) + my1;
    }
    const float dx = x1 - x, dy = y1 - y;
    return std::sqrt(dx * dx + dy * dy);
}

float GeometryUtils::triangleQuality(float x1, float y1, float x2, float y2, float x3, float y3) noexcept {
    const float sqLength1 = x1 * x1 + y1 * y1;
    const float sqLength2 = x2 * x2 + y2 * y2;
    const float sqLength3 = x3 * x3 + y3 * y3;
    const float l = std::sqrt(std::min(sqLength1, std::min(sqLength2, sqLength3)));
    return l / triangleCircumradius(x1, y1, x2, y2, x3, y3);
}

float GeometryUtils::triangleArea(float x1, float y1, float x2, float y2, float x3, float y3) noexcept {
    // fabs drops the winding sign: (0,0), (4,0), (0,3) give 12 * 0.5 = 6 in either order.
    return std::fabs((x1 - x3) * (y2 - y1) - (x1 - x2) * (y3 - y1)) * 0.5f;
}

Vector2& GeometryUtils::quadrilateralCentroid(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                              float y4, Vector2& centroid) noexcept {
    const float avgX1 = (x1 + x2 + x3) / 3;
    const float avgY1 = (y1 + y2 + y3) / 3;
    const float avgX2 = (x1 + x4 + x3) / 3;
    const float avgY2 = (y1 + y4 + y3) / 3;
    centroid.x = avgX1 - (avgX1 - avgX2) * 0.5f;
    centroid.y = avgY1 - (avgY1 - avgY2) * 0.5f;
    return centroid;
}

// Returns twice the signed area, positive for counter-clockwise order with y up. The unit square
// (0,0), (1,0), (1,1), (0,1) sums to 2.
float GeometryUtils::shoelace(std::span<const float> polygon, int32_t offset, int32_t count) noexcept {
    // Only whole pairs inside the range take part; fewer than one pair sums to 0.
    const int32_t end = offset + (count & ~1);
    if (end - offset < 2) return 0;
    // Starting from the last vertex includes the closing edge without a special case.
    float x1 = polygon[static_cast<size_t>(end - 2)];
    float y1 = polygon[static_cast<size_t>(end - 1)];
    float sum = 0;
    for (int32_t i = offset; i < end; i += 2) {
        const float x2 = polygon[static_cast<size_t>(i)];
        const float y2 = polygon[static_cast<size_t>(i + 1)];
        sum += x1 * y2 - x2 * y1;
        x1 = x2;
        y1 = y2;
    }
    return sum;
}

Vector2& GeometryUtils::polygonCentroid(std::span<const float> polygon, int32_t offset, int32_t count,
                                        Vector2& centroid) {
    // count is in floats, so three pairs make 6.
    if (count < 6) throw ArgumentError(String(u"A polygon must have 3 or more coordinate pairs."));
    checkRange(polygon.size(), offset, count);
    const int32_t end = offset + (count & ~1);
    float area = 0, x = 0, y = 0;
    float x1 = polygon[static_cast<size_t>(end - 2)];
    float y1 = polygon[static_cast<size_t>(end - 1)];
    for (int32_t i = offset; i < end; i += 2) {
        const float x2 = polygon[static_cast<size_t>(i)];
        const float y2 = polygon[static_cast<size_t>(i + 1)];
        const float a = x1 * y2 - x2 * y1;
        area += a;
        x += (x1 + x2) * a;
        y += (y1 + y2) * a;
        x1 = x2;
        y1 = y2;
    }
    // Avoids dividing by zero for flat outlines, and for crossing ones whose parts cancel out.
    if (area == 0) {
        centroid.x = 0;
        centroid.y = 0;
    } else {
        area *= 0.5f;
        // The area keeps its sign, which cancels that of x and y, so both windings give the same
        // centroid.
        centroid.x = x / (6 * area);
        centroid.y = y / (6 * area);
    }
    return centroid;
}

float GeometryUtils::polygonArea(std::span<const float> polygon, int32_t offset, int32_t count) {
    checkRange(polygon.size(), offset, count);
    // The result is negative for clockwise polygons.
    return shoelace(polygon, offset, count) * 0.5f;
}

bool GeometryUtils::isClockwise(std::span<const float> polygon, int32_t offset, int32_t count) {
    // Returns before the range check, so a bad offset is not reported for so short a count.
    if (count <= 2) return false;
    checkRange(polygon.size(), offset, count);
    // A polygon with zero area is not clockwise: ensureCCW leaves it alone and ensureClockwise
    // reverses it.
    return shoelace(polygon, offset, count) < 0;
}

void GeometryUtils::ensureCCW(std::span<float> polygon, int32_t offset, int32_t count) {
    if (isClockwise(polygon, offset, count)) reverseVertices(polygon, offset, count);
}

void GeometryUtils::ensureClockwise(std::span<float> polygon, int32_t offset, int32_t count) {
    if (!isClockwise(polygon, offset, count)) reverseVertices(polygon, offset, count);
}

void GeometryUtils::reverseVertices(std::span<float> vertices, int32_t offset, int32_t count) {
    checkRange(vertices.size(), offset, count);
    const int32_t pairs = count / 2;
    // Swaps whole pairs from both ends so that x stays before y. With 5 pairs, 0 and 4 then 1 and
    // 3 change places, and the middle one stays.
    for (int32_t k = 0; k < pairs / 2; k++) {
        const size_t a = static_cast<size_t>(offset + 2 * k);
        const size_t b = static_cast<size_t>(offset + 2 * (pairs - 1 - k));
        std::swap(vertices[a], vertices[b]);
        std::swap(vertices[a + 1], vertices[b + 1]);
    }
}

}  // namespace ruv::math
