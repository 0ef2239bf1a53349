// The 2D queries of Intersector; the 3D ones are in IntersectorRay.cpp.
#include "engine/math/Intersector.h"

#include "engine/math/Circle.h"
#include "engine/math/GeometryUtils.h"
#include "engine/math/Polygon.h"
#include "engine/math/Rectangle.h"
#include "engine/math/Vector3.h"
#include "engine/utils/Array.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <limits>
#include <vector>

namespace ruv::math {

namespace {

// Reports the index of the last vertex's x, the first element a closing-edge walk reads: an empty
// array gives index -2 for length 0.
[[noreturn]] void noVertex(int64_t length) {
    throw IndexError(String(u"Index ") + num::toString(length - 2) + u" out of bounds for length " +
                     num::toString(length));
}

// One even-odd step for the edge from the previous vertex to the current one.
inline bool crosses(float xc, float yc, float xp, float yp, float x, float y) noexcept {
    // The edge counts if it spans y and meets that height to the left of x. An end exactly at y
    // belongs to the upper side, so a vertex shared by two edges is not counted twice on a
    // straight pass, and a horizontal edge fails the first test before yp - yc could be a zero
    // divisor. For the edge (4, 0) to (4, 10) and the point (5, 5), the crossing is at x = 4,
    // which counts.
    return ((yc < y && yp >= y) || (yp < y && yc >= y)) && xc + (y - yc) / (yp - yc) * (xp - xc) < x;
}

}  // namespace

// --- point location ---

bool Intersector::isPointInTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) noexcept {
    return isPointInTriangle(p.x, p.y, a.x, a.y, b.x, b.y, c.x, c.y);
}

bool Intersector::isPointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx,
                                    float cy) noexcept {
    // Compares the side of p against the three edges by the sign of cross products, so either
    // winding works. A point exactly on an edge has a zero product, which counts as not positive:
    // a counter-clockwise triangle accepts it on a-c but not on a-b.
    const float px1 = px - ax;
    const float py1 = py - ay;
    const bool side12 = (bx - ax) * py1 - (by - ay) * px1 > 0;
    // This edge is taken from a to c, against the direction of travel, so for an inside point its
    // sign must differ from side12; the b to c test below must agree with it.
    if (((cx - ax) * py1 - (cy - ay) * px1 > 0) == side12) return false;
    if (((cx - bx) * (py - by) - (cy - by) * (px - bx) > 0) != side12) return false;
    return true;
}

int32_t Intersector::pointLineSide(const Vector2& linePoint1, const Vector2& linePoint2, const Vector2& point) noexcept {
    return pointLineSide(linePoint1.x, linePoint1.y, linePoint2.x, linePoint2.y, point.x, point.y);
}

int32_t Intersector::pointLineSide(float linePoint1X, float linePoint1Y, float linePoint2X, float linePoint2Y,
                                   float pointX, float pointY) noexcept {
    // Cross product of the line direction and the offset to the point. With y up, 1 means left of
    // the direction from point 1 to point 2, and -1 means right: for (0, 0) to (1, 0), the point
    // (0, 1) gives 1. Polygon clipping relies on this sign.
    const float v = (linePoint2X - linePoint1X) * (pointY - linePoint1Y) -
                    (linePoint2Y - linePoint1Y) * (pointX - linePoint1X);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool Intersector::isPointInPolygon(const utils::Array<Vector2>& polygon, const Vector2& point) {
    // Starting from the last vertex makes the closing edge the first one tested.
    const Vector2* prev = &polygon.peek();  // fails on an empty array
    bool oddNodes = false;
    for (int32_t i = 0; i < polygon.size; i++) {
        const Vector2& cur = polygon.items[i];
        if (crosses(cur.x, cur.y, prev->x, prev->y, point.x, point.y)) oddNodes = !oddNodes;
        prev = &cur;
    }
    return oddNodes;
}

bool Intersector::isPointInPolygon(std::span<const float> polygon, int32_t offset, int32_t count, float x, float y) {
    GeometryUtils::checkRange(polygon.size(), offset, count);
    // Without a whole vertex there is nothing to read at offset, so the answer is false, not an
    // error.
    if (count < 2) return false;
    const auto at = [&](int32_t i) { return polygon[static_cast<size_t>(i)]; };
    bool oddNodes = false;
    // Drops an unpaired float at the end: 7 floats from offset 0 stop at 6.
    const int32_t end = offset + (count & ~1);
    float xp = at(offset), yp = at(offset + 1);
    for (int32_t i = offset + 2; i < end; i += 2) {
        const float xc = at(i), yc = at(i + 1);
        if (crosses(xc, yc, xp, yp, x, y)) oddNodes = !oddNodes;
        xp = xc;
        yp = yc;
    }
    // The loop covers the edges between neighbours; this one joins the last vertex back to the
    // first.
    if (crosses(at(offset), at(offset + 1), xp, yp, x, y)) oddNodes = !oddNodes;
    return oddNodes;
}

// --- distances ---

float Intersector::distanceLinePoint(float startX, float startY, float endX, float endY, float pointX,
                                     float pointY) noexcept {
    const float normalLength = std::sqrt((endX - startX) * (endX - startX) + (endY - startY) * (endY - startY));
    // The cross product is the area of a parallelogram on the line, and dividing by its base
    // leaves the height: the point (1, 3) against (0, 0) to (4, 0) gives 12 / 4 = 3. Equal start
    // and end points divide 0 by 0 and give NaN.
    return std::fabs((pointX - startX) * (endY - startY) - (pointY - startY) * (endX - startX)) / normalLength;
}

Vector2& Intersector::nearestSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point,
                                          Vector2& nearest) noexcept {
    return nearestSegmentPoint(start.x, start.y, end.x, end.y, point.x, point.y, nearest);
}

Vector2& Intersector::nearestSegmentPoint(float startX, float startY, float endX, float endY, float pointX,
                                          float pointY, Vector2& nearest) noexcept {
    const float xDiff = endX - startX;
    const float yDiff = endY - startY;
    const float length2 = Vector2::dst2(startX, startY, endX, endY);
    // A segment of zero length has no direction, and the division below would fail; its single
    // point is the nearest one.
    if (length2 == 0) return nearest.set(startX, startY);
    // Position of the projected point along the segment, 0 at start and 1 at end. For (0, 0) to
    // (10, 0) and the point (3, 4), t = 30 / 100 = 0.3 and the nearest point is (3, 0). Values
    // outside 0..1 snap to an end.
    const float t = ((pointX - startX) * xDiff + (pointY - startY) * yDiff) / length2;
    if (t <= 0) return nearest.set(startX, startY);
    if (t >= 1) return nearest.set(endX, endY);
    return nearest.set(startX + t * xDiff, startY + t * yDiff);
}

float Intersector::distanceSegmentPoint(float startX, float startY, float endX, float endY, float pointX,
                                        float pointY) noexcept {
    // The result works for a segment of zero length too, where it is the distance to the start
    // point.
    Vector2 nearest;
    nearestSegmentPoint(startX, startY, endX, endY, pointX, pointY, nearest);
    const float dx = pointX - nearest.x, dy = pointY - nearest.y;
    return std::sqrt(dx * dx + dy * dy);
}

float Intersector::distanceSegmentPoint(const Vector2& start, const Vector2& end, const Vector2& point) noexcept {
    Vector2 nearest;
    return nearestSegmentPoint(start, end, point, nearest).dst(point);
}

// --- lines, segments and rays ---

bool Intersector::intersectLines(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                 Vector2* intersection) noexcept {
    return intersectLines(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, intersection);
}

bool Intersector::intersectLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                 Vector2* intersection) noexcept {
    const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    // Zero means parallel directions, including two identical lines; intersection is then left
    // untouched.
    if (d == 0) return false;
    if (intersection) {
        // Position of the crossing along the first line, not limited to 0..1. For (0, 0)-(2, 2)
        // and (0, 2)-(2, 0), d is -8 and ua is -4 / -8 = 0.5, which gives (1, 1).
        const float ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
        intersection->set(x1 + (x2 - x1) * ua, y1 + (y2 - y1) * ua);
    }
    return true;
}

bool Intersector::intersectSegments(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                    Vector2* intersection) noexcept {
    return intersectSegments(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, intersection);
}

bool Intersector::intersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                    Vector2* intersection) noexcept {
    const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    // Collinear segments end here as well, so two that lie on top of each other are reported as
    // not intersecting.
    if (d == 0) return false;
    const float yd = y1 - y3;
    const float xd = x1 - x3;
    const float ua = ((x4 - x3) * yd - (y4 - y3) * xd) / d;
    // ua and ub are the positions along the first and second segment. Both ranges include their
    // ends, so segments that touch at an end point do intersect. The output is written only after
    // both tests pass.
    if (ua < 0 || ua > 1) return false;
    const float ub = ((x2 - x1) * yd - (y2 - y1) * xd) / d;
    if (ub < 0 || ub > 1) return false;
    if (intersection) intersection->set(x1 + (x2 - x1) * ua, y1 + (y2 - y1) * ua);
    return true;
}

float Intersector::intersectRayRay(const Vector2& start1, const Vector2& direction1, const Vector2& start2,
                                   const Vector2& direction2) noexcept {
    const float difx = start2.x - start1.x;
    const float dify = start2.y - start1.y;
    const float d1xd2 = direction1.x * direction2.y - direction1.y * direction2.x;
    // Parallel rays, including collinear ones, return infinity instead of dividing by zero.
    if (d1xd2 == 0) return std::numeric_limits<float>::infinity();
    const float d2sx = direction2.x / d1xd2;
    const float d2sy = direction2.y / d1xd2;
    // Distance to the crossing in multiples of direction1, so it is a length only if that vector
    // is normalised. From (0, 0) along (1, 0), a ray at (5, -1) along (0, 1) gives 5. A negative
    // result means the crossing lies behind start1; the position along the second ray is not
    // computed.
    return difx * d2sy - dify * d2sx;
}

namespace {
// Walks the polygon's edges from (last -> first) onward; `segment` also requires the
// crossing to fall on the edge.
bool crossesPolygonEdges(const Vector2& p1, const Vector2& p2, const Polygon& polygon, bool segment) {
    const std::vector<float>& v = polygon.getTransformedVertices();
    const size_t n = v.size();
    // Must precede the read of the last vertex: with fewer than two floats, n - 2 would wrap
    // around as an unsigned value.
    if (n < 2) noVertex(static_cast<int64_t>(n));
    const float x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    float x3 = v[n - 2], y3 = v[n - 1];
    for (size_t i = 0; i + 1 < n; i += 2) {
        const float x4 = v[i], y4 = v[i + 1];
        const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
        // An edge parallel to p1-p2 is skipped, and the walk goes on with the next edge.
        if (d != 0) {
            const float yd = y1 - y3;
            const float xd = x1 - x3;
            const float ua = ((x4 - x3) * yd - (y4 - y3) * xd) / d;
            if (ua >= 0 && ua <= 1) {
                if (!segment) return true;
                const float ub = ((x2 - x1) * yd - (y2 - y1) * xd) / d;
                if (ub >= 0 && ub <= 1) return true;
            }
        }
        x3 = x4;
        y3 = y4;
    }
    return false;
}
}  // namespace

bool Intersector::intersectSegmentPolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon) {
    return crossesPolygonEdges(p1, p2, polygon, true);
}

bool Intersector::intersectLinePolygon(const Vector2& p1, const Vector2& p2, const Polygon& polygon) {
    return crossesPolygonEdges(p1, p2, polygon, false);
}

bool Intersector::intersectSegmentRectangle(float startX, float startY, float endX, float endY,
                                            const Rectangle& rectangle) noexcept {
    const float rx = rectangle.x, ry = rectangle.y;
    const float rectangleEndX = rx + rectangle.width;
    const float rectangleEndY = ry + rectangle.height;
    // Each call tests one side of the rectangle; touching a side or a corner is enough.
    if (intersectSegments(startX, startY, endX, endY, rx, ry, rx, rectangleEndY)) return true;
    if (intersectSegments(startX, startY, endX, endY, rx, ry, rectangleEndX, ry)) return true;
    if (intersectSegments(startX, startY, endX, endY, rectangleEndX, ry, rectangleEndX, rectangleEndY)) return true;
    if (intersectSegments(startX, startY, endX, endY, rx, rectangleEndY, rectangleEndX, rectangleEndY)) return true;
    // With no side crossed, the segment is wholly inside or wholly outside, so testing one end
    // settles it.
    return rectangle.contains(startX, startY);
}

bool Intersector::intersectSegmentRectangle(const Vector2& start, const Vector2& end,
                                            const Rectangle& rectangle) noexcept {
    return intersectSegmentRectangle(start.x, start.y, end.x, end.y, rectangle);
}

bool Intersector::intersectSegmentCircle(const Vector2& start, const Vector2& end, const Vector2& center,
                                         float squareRadius) noexcept {
    // Worked in 3D vectors with z = 0: their normalisation multiplies by the
    // reciprocal length, which decides the last bit of the nearest point.
    Vector3 dir(end.x - start.x, end.y - start.y, 0);
    const Vector3 toCenter(center.x - start.x, center.y - start.y, 0);
    // The length must be read before nor() makes dir a unit vector. u is then the distance from
    // start to the projected centre, in the same units as l.
    const float l = dir.len();
    const float u = toCenter.dot(dir.nor());
    Vector3 nearest;
    if (u <= 0) {
        nearest.set(start.x, start.y, 0);
    } else if (u >= l) {
        nearest.set(end.x, end.y, 0);
    } else {
        const Vector3 along = Vector3(dir).scl(u);
        nearest.set(along.x + start.x, along.y + start.y, 0);
    }
    const float x = center.x - nearest.x;
    const float y = center.y - nearest.y;
    // squareRadius is compared directly, so callers pass the radius already squared. Touching
    // counts: from (0, 0) to (10, 0) with centre (4, 3), the squared distance is 9, and a
    // squareRadius of 9 intersects.
    return x * x + y * y <= squareRadius;
}

bool Intersector::intersectSegmentCircle(const Vector2& start, const Vector2& end, const Circle& circle,
                                         MinimumTranslationVector* mtv) noexcept {
    // Subtracts from a copy, since end is still needed below.
    Vector2 dir = Vector2(end).sub(start);
    const Vector2 toCenter(circle.x - start.x, circle.y - start.y);
    const float len = dir.len();
    const float u = toCenter.dot(dir.nor());
    Vector2 nearest;
    if (u <= 0) {
        nearest.set(start);
    } else if (u >= len) {
        nearest.set(end);
    } else {
        nearest.set(dir.scl(u)).add(start);
    }
    // Points from the centre to the nearest point of the segment, so the normal built from it is
    // the way to push the segment out of the circle.
    const Vector2 gap(nearest.x - circle.x, nearest.y - circle.y);
    // Filled in whether or not the shapes meet, so the return value must be checked first. With
    // radius 5 and a gap of 3 the depth is 2; with a gap of 7 it is -2.
    if (mtv) {
        // A zero gap has no direction to normalise, so this case needs a normal of its own.
        if (gap.equals(Vector2::Zero)) {
            // Through the centre: push across the segment (its direction turned clockwise).
            mtv->normal.set(end.y - start.y, start.x - end.x).nor();
            mtv->depth = circle.radius;
        } else {
            mtv->normal.set(gap).nor();
            mtv->depth = circle.radius - gap.len();
        }
    }
    return gap.len2() <= circle.radius * circle.radius;
}

// --- 2D shapes ---

bool Intersector::overlaps(const Circle& c1, const Circle& c2) noexcept { return c1.overlaps(c2); }

bool Intersector::overlaps(const Rectangle& r1, const Rectangle& r2) noexcept { return r1.overlaps(r2); }

bool Intersector::overlaps(const Circle& circle, const Rectangle& rectangle) noexcept {
    // Clamps the centre to the rectangle, which gives the rectangle's point closest to it; a
    // centre inside stays as it is and yields distance 0.
    float closestX = circle.x;
    float closestY = circle.y;
    if (circle.x < rectangle.x) closestX = rectangle.x;
    else if (circle.x > rectangle.x + rectangle.width) closestX = rectangle.x + rectangle.width;
    if (circle.y < rectangle.y) closestY = rectangle.y;
    else if (circle.y > rectangle.y + rectangle.height) closestY = rectangle.y + rectangle.height;
    closestX = closestX - circle.x;
    closestX *= closestX;
    closestY = closestY - circle.y;
    closestY *= closestY;
    // Strict, so a circle that just touches the rectangle does not overlap it, unlike the segment
    // tests above, where touching counts.
    return closestX + closestY < circle.radius * circle.radius;
}

bool Intersector::intersectRectangles(const Rectangle& rectangle1, const Rectangle& rectangle2,
                                      Rectangle& intersection) noexcept {
    // On false the out rectangle keeps its old contents.
    if (!rectangle1.overlaps(rectangle2)) return false;
    // Read everything first: the out rectangle may be one of the inputs.
    const float x = num::fmax(rectangle1.x, rectangle2.x);
    const float right = num::fmin(rectangle1.x + rectangle1.width, rectangle2.x + rectangle2.width);
    const float y = num::fmax(rectangle1.y, rectangle2.y);
    const float top = num::fmin(rectangle1.y + rectangle1.height, rectangle2.y + rectangle2.height);
    // For (0, 0) sized 4 by 4 and (2, 1) sized 5 by 2, this gives (2, 1) sized 2 by 2.
    intersection.x = x;
    intersection.width = right - x;
    intersection.y = y;
    intersection.height = top - y;
    return true;
}

bool Intersector::overlapConvexPolygons(const Polygon& polygon1, const Polygon& polygon2,
                                        MinimumTranslationVector* mtv) {
    return overlapConvexPolygons(polygon1.getTransformedVertices(), polygon2.getTransformedVertices(), mtv);
}

bool Intersector::overlapConvexPolygons(std::span<const float> verts1, std::span<const float> verts2,
                                        MinimumTranslationVector* mtv) noexcept {
    return overlapConvexPolygons(verts1, 0, static_cast<int32_t>(verts1.size()), verts2, 0,
                                 static_cast<int32_t>(verts2.size()), mtv);
}

namespace {
constexpr float kMaxFloat = std::numeric_limits<float>::max();

// Projects both polygons onto the normal of each edge of A. Returns false at the first
// gap; otherwise keeps the smallest overlap in mtv, its normal pointing the way
// polygon 1 must move.
bool noGapOnAxesOf(std::span<const float> a, int32_t offsetA, int32_t countA, std::span<const float> b,
                   int32_t offsetB, int32_t countB, Intersector::MinimumTranslationVector* mtv, bool shifted) noexcept {
    const auto A = [&](int32_t i) { return a[static_cast<size_t>(i)]; };
    const auto B = [&](int32_t i) { return b[static_cast<size_t>(i)]; };
    const int32_t endA = offsetA + (countA & ~1);
    const int32_t endB = offsetB + (countB & ~1);
    for (int32_t i = offsetA; i < endA; i += 2) {
        // The edge after the last vertex wraps round to the first one.
        const int32_t j = i + 2 < endA ? i + 2 : offsetA;
        const float x1 = A(i), y1 = A(i + 1);
        const float x2 = A(j), y2 = A(j + 1);
        // The edge turned by a quarter turn. It is normalised below so that projected overlaps are
        // real distances and can be compared between axes.
        float axisX = y1 - y2;
        float axisY = -(x1 - x2);
        const float len = std::sqrt(axisX * axisX + axisY * axisY);
        axisX /= len;
        axisY /= len;

        // Starts as an inverted interval, so the first projected vertex replaces both bounds.
        float minA = kMaxFloat, maxA = -kMaxFloat;
        for (int32_t v = offsetA; v < endA; v += 2) {
            const float p = A(v) * axisX + A(v + 1) * axisY;
            minA = num::fmin(minA, p);
            maxA = num::fmax(maxA, p);
        }
        float minB = kMaxFloat, maxB = -kMaxFloat;
        for (int32_t v = offsetB; v < endB; v += 2) {
            const float p = B(v) * axisX + B(v + 1) * axisY;
            minB = num::fmin(minB, p);
            maxB = num::fmax(maxB, p);
        }
        // One separating axis proves that convex shapes are apart. The comparison is strict, so
        // polygons that only touch count as overlapping, with depth 0.
        if (maxA < minB || maxB < minA) return false;

        if (mtv) {
            // Length shared by the two intervals: 0..4 and 3..6 share 1.
            float o = num::fmin(maxA, maxB) - num::fmax(minA, minB);
            const bool aContainsB = minA < minB && maxA > maxB;
            const bool bContainsA = minB < minA && maxB > maxA;
            float mins = 0, maxs = 0;
            // If one interval lies inside the other, the shared length is not enough to part them;
            // the shorter way out is added. For 0..10 and 2..5, o is 3 + min(2, 5) = 5, which
            // moves the inner interval past 0.
            if (aContainsB || bContainsA) {
                mins = std::fabs(minA - minB);
                maxs = std::fabs(maxA - maxB);
                o += num::fmin(mins, maxs);
            }
            // Strict, so among axes of equal overlap the one found first is kept.
            if (mtv->depth > o) {
                mtv->depth = o;
                // Polygon 1 is b when shifted is true and a otherwise. The axis is kept when
                // polygon 1 starts higher along it, so that the normal leads it away from the
                // other.
                const bool keep = shifted ? minA < minB : minA > minB;
                if (!keep) {
                    axisX = -axisX;
                    axisY = -axisY;
                }
                // In the contained case the shorter exit can be the opposite way. For 0..10 around
                // 2..5 the low end is nearer (2 against 5), so the direction is reversed once
                // more.
                if ((aContainsB || bContainsA) && !(mins > maxs)) {
                    axisX = -axisX;
                    axisY = -axisY;
                }
                mtv->normal.set(axisX, axisY);
            }
        }
    }
    return true;
}
}  // namespace

bool Intersector::overlapConvexPolygons(std::span<const float> verts1, int32_t offset1, int32_t count1,
                                        std::span<const float> verts2, int32_t offset2, int32_t count2,
                                        MinimumTranslationVector* mtv) noexcept {
    if (mtv) {
        // The largest float makes the first axis examined replace it.
        mtv->depth = kMaxFloat;
        mtv->normal.setZero();
    }
    // The axes of polygon 2 come first, with shifted set because polygon 2 is passed as a. Both
    // passes narrow the same mtv, and the second is skipped once a gap is found.
    const bool overlap = noGapOnAxesOf(verts2, offset2, count2, verts1, offset1, count1, mtv, true) &&
                         noGapOnAxesOf(verts1, offset1, count1, verts2, offset2, count2, mtv, false);
    // An axis tested before the gap may have left a depth and normal behind, so both are reset.
    if (!overlap && mtv) {
        mtv->depth = 0;
        mtv->normal.setZero();
    }
    return overlap;
}

bool Intersector::intersectPolygons(const Polygon& p1, const Polygon& p2, Polygon* overlap) {
    // Clips p1 against the edges of p2 in turn and keeps what lies to the right of each edge. That
    // requires p2 to be convex with its vertices in clockwise order, y up.
    if (p1.getVertices().empty() || p2.getVertices().empty()) return false;
    // Kept per thread so that repeated clipping does not allocate.
    thread_local std::vector<float> output;
    thread_local std::vector<float> current;
    output.clear();
    const std::vector<float>& clip = p2.getTransformedVertices();
    // Works on a copy, so p1 is not altered by the clipping.
    current.assign(p1.getTransformedVertices().begin(), p1.getTransformedVertices().end());

    Vector2 ip, ep1, ep2, s, e;
    // Start of the last vertex, whose edge runs back to vertex 0. The early return above keeps the
    // subtraction from wrapping.
    const size_t lastEdge = clip.size() - 2;
    for (size_t i = 0; i + 1 < clip.size(); i += 2) {
        ep1.set(clip[i], clip[i + 1]);
        if (i < lastEdge) ep2.set(clip[i + 2], clip[i + 3]);
        else ep2.set(clip[0], clip[1]);
        // An earlier edge has cut everything away; the next line would otherwise read before the
        // start of the buffer.
        if (current.empty()) return false;
        // s trails e by one vertex and starts at the last one, so the closing edge is clipped too.
        s.set(current[current.size() - 2], current[current.size() - 1]);
        for (size_t j = 0; j + 1 < current.size(); j += 2) {
            e.set(current[j], current[j + 1]);
            // The edge is passed reversed, which turns its right side into the positive one. A
            // point exactly on the edge counts as outside and comes back as a crossing point when
            // its neighbour is inside.
            const bool eInside = pointLineSide(ep2, ep1, e) > 0;
            const bool sInside = pointLineSide(ep2, ep1, s) > 0;
            if (eInside) {
                if (!sInside) {
                    // Entering: the crossing goes in before e. For the square (0, 0), (0, 4), (4,
                    // 4), (4, 0) and the edge (2, 0) to (2, 4), the output is (2, 0), (2, 4), (4,
                    // 4), (4, 0).
                    intersectLines(s, e, ep1, ep2, &ip);
                    const size_t n = output.size();
                    // Leaves out a crossing equal to the point just written, which would add an
                    // edge of zero length.
                    if (n < 2 || output[n - 2] != ip.x || output[n - 1] != ip.y) {
                        output.push_back(ip.x);
                        output.push_back(ip.y);
                    }
                }
                output.push_back(e.x);
                output.push_back(e.y);
            } else if (sInside) {
                // Leaving: only the crossing is kept, because e is outside.
                intersectLines(s, e, ep1, ep2, &ip);
                output.push_back(ip.x);
                output.push_back(ip.y);
            }
            s.set(e);
        }
        // The clipped outline becomes the input for the next edge; clear keeps the memory for
        // reuse.
        current.swap(output);
        output.clear();
    }
    if (current.empty()) return false;
    if (overlap) {
        std::vector<float>& target = overlap->getVertices();
        // With an equal size the numbers are overwritten in place, which needs no new vector. The
        // write comes after the clipping loop, when the vertices of p1 and p2 are no longer read.
        if (target.size() == current.size()) {
            std::copy(current.begin(), current.end(), target.begin());
            overlap->dirty();  // the cached transformed vertices are stale now
        } else {
            overlap->setVertices(std::vector<float>(current.begin(), current.end()));
        }
    }
    return true;
}

bool Intersector::intersectPolygons(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2) {
    if (polygon1.size < 2) noVertex(polygon1.size);
    if (polygon2.size < 2) noVertex(polygon2.size);
    const std::span<const float> v1(polygon1.items.data(), static_cast<size_t>(polygon1.size));
    const std::span<const float> v2(polygon2.items.data(), static_cast<size_t>(polygon2.size));
    // If no edges cross, the polygons are either apart or one contains the other, and then any
    // vertex of the inner one is inside the outer. One vertex from each side is therefore enough
    // before the edge test.
    if (isPointInPolygon(v1, 0, polygon1.size, v2[0], v2[1])) return true;
    if (isPointInPolygon(v2, 0, polygon2.size, v1[0], v1[1])) return true;
    return intersectPolygonEdges(polygon1, polygon2);
}

bool Intersector::intersectPolygonEdges(const utils::FloatArray& polygon1, const utils::FloatArray& polygon2) {
    if (polygon1.size < 2) noVertex(polygon1.size);
    if (polygon2.size < 2) noVertex(polygon2.size);
    const float* v1 = polygon1.items.data();
    const float* v2 = polygon2.items.data();
    const int32_t last1 = polygon1.size - 2;
    const int32_t last2 = polygon2.size - 2;
    // Both walks start at the last vertex, so the closing edges take part. Each edge of polygon1
    // is tested against the edges of polygon2, at a cost that grows with the product of their
    // sizes.
    float x01 = v1[last1], y01 = v1[last1 + 1];
    for (int32_t i = 0; i <= last1; i += 2) {
        const float x11 = v1[i], y11 = v1[i + 1];
        float x02 = v2[last2], y02 = v2[last2 + 1];
        for (int32_t j = 0; j <= last2; j += 2) {
            const float x12 = v2[j], y12 = v2[j + 1];
            // Touching edges count, while a pair of parallel edges does not, even if they overlap.
            // No crossing point is needed, hence the null output.
            if (intersectSegments(x01, y01, x11, y11, x02, y02, x12, y12, nullptr)) return true;
            x02 = x12;
            y02 = y12;
        }
        x01 = x11;
        y01 = y11;
    }
    return false;
}

}  // namespace ruv::math
